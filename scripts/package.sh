#!/usr/bin/env bash
# Builds the two Debian packages, orvanel and orvanel-site, in a build
# directory of its own, with Debian's hardening flags, and leaves the .deb
# files in OUTDIR. The deployment values are CMake options, given here:
#
#   package.sh [--build-dir DIR] [--out OUTDIR] [-DORVANEL_CONTENT_HOST=host:port]
#              [-DORVANEL_CONTENT_PASSWORD=...]
#
# Defaults: build-package/ and packages/ at the top of the tree; the
# deployment values then default to those of a plain build (the sample server).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-package"
out="$root/packages"
options=()

die() {
    echo "package.sh: $*" >&2
    exit 2
}
while [ $# -gt 0 ]; do
    case "$1" in
        --build-dir) build="${2:-}"; shift 2 || die "--build-dir needs a value" ;;
        --out) out="${2:-}"; shift 2 || die "--out needs a value" ;;
        -D*) options+=("$1"); shift ;;
        -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
        *) die "unknown argument: $1" ;;
    esac
done
for tool in dpkg-buildflags dpkg-shlibdeps cpack; do
    command -v "$tool" >/dev/null || die "$tool not found (bash scripts/setup.sh installs it)"
done

# The flags Debian builds its own packages with (fortify, stack protector,
# relro, bind now); the build type None adds nothing of CMake's own.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cxxflags=$(dpkg-buildflags --get CXXFLAGS)
ldflags=$(dpkg-buildflags --get LDFLAGS)

# Configure afresh each time, so that deployment values given to an earlier
# run do not linger in the cache; the objects are kept.
rm -f "$build/CMakeCache.txt"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    "${launcher[@]}" "${options[@]}" >/dev/null
# Only what the packages hold: not the tests nor the benchmarks.
cmake --build "$build" --target orvanel orvanel-site orvanel_package_files

mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/orvanel_*.deb "$out"/orvanel-site_*.deb
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
ls "$out"/*.deb
