#!/usr/bin/env bash
# Builds the content, index, ui, browse, plates and search layers and their tests with
# AddressSanitizer and UBSan into build-asan/ (clang when present, for the
# fuzz targets too) and runs those tests; any report fails the run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir="$root/build-asan"

compiler=()
fuzz=OFF
if command -v clang++ >/dev/null; then
    compiler=(-DCMAKE_CXX_COMPILER=clang++)
    fuzz=ON
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compiler[@]}" \
    "${launcher[@]}" -DORVANEL_SANITIZE=ON -DORVANEL_FUZZ=$fuzz >/dev/null

# Every test of these layers' folders.
layers=()
for d in content index ui browse plates search; do
    [ -f "$root/tests/$d/CMakeLists.txt" ] && layers+=("$d")
done
targets=()
for d in "${layers[@]}"; do targets+=("tests/$d/all"); done
[ "$fuzz" = ON ] && targets+=(fuzz_text_lines fuzz_descrambler fuzz_index_load fuzz_jpeg)
cmake --build "$dir" --target "${targets[@]}"

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp":print_suppressions=0
status=0
for d in "${layers[@]}"; do
    ctest --test-dir "$dir/tests/$d" --output-on-failure --timeout 900 || status=1
done
exit $status
