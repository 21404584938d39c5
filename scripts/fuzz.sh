#!/usr/bin/env bash
# Runs each fuzz target of build-asan/ for SECONDS (default 600), seeded from
# a generated demo site and from fuzz/seeds/. A crash, a sanitizer report or
# a unit slower than 1 s fails the run. Builds with scripts/sanitize.sh first.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-600}
dir="$root/build-asan"
if [ ! -x "$dir/fuzz/fuzz_jpeg" ]; then
    echo "fuzz: no fuzz targets built (clang missing?); skipped"
    exit 0
fi

# Seeds: the demo site as the server would send it.
seeds="$dir/fuzz-seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{text_lines,descrambler,index_load,jpeg}
site=$(mktemp -d)
trap 'rm -rf "$site"' EXIT
"$root/build/tools/orvanel-site" generate "$site" --scale demo >/dev/null
q="$site/integral/quorvel"
order=(aN1 aN2 aN3 aO1 aO2 aL1 aL2)
for f in "${order[@]}"; do
    cp "$q/$f.txt" "$seeds/text_lines/$f"
    head -c 2000 "$site/plain/$f.txt" | iconv -f WINDOWS-1252 -t UTF-16LE > "$seeds/descrambler/$f"
done
# The whole index, the seven files joined by NUL; and a short one, each file cut to 20 lines.
for f in "${order[@]}"; do cat "$q/$f.txt"; printf '\0'; done > "$seeds/index_load/whole"
for f in "${order[@]}"; do head -n 20 "$q/$f.txt"; printf '\0'; done > "$seeds/index_load/short"
# sed reads to the end: a head that left early would kill sort with SIGPIPE,
# which pipefail turns into a silent failure of the whole run.
find "$q/jpgmod" -name '*.jpg' -size -12k | sort | sed -n '1,8p' | while read -r j; do
    cp "$j" "$seeds/jpeg/"
done

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp":print_suppressions=0
status=0
for target in text_lines descrambler index_load jpeg; do
    corpus="$dir/fuzz-corpus/$target"
    mkdir -p "$corpus" "$dir/fuzz-artifacts"
    extra=()
    [ -d "$root/fuzz/seeds/$target" ] && extra+=("$root/fuzz/seeds/$target")
    log="$dir/fuzz-$target.log"
    echo "fuzz_$target: ${seconds}s"
    if "$dir/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
        -max_len=131072 -print_final_stats=1 -artifact_prefix="$dir/fuzz-artifacts/$target-" "$corpus" "$seeds/$target" "${extra[@]}" \
        >"$log" 2>&1; then
        grep -E '^stat::(number_of_executed_units|average_exec_per_sec)' "$log" || true
    else
        echo "fuzz_$target FAILED:"
        tail -n 60 "$log"
        status=1
    fi
done
exit $status
