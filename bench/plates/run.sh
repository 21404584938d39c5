#!/usr/bin/env bash
# Generates the demo site and runs the plate fetch benchmark on its JPEGs.
#
#   bench/plates/run.sh [BUILD_DIR] [RUNS] [DELAY_MS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build="$root/build"
if [ $# -gt 0 ] && [ -d "$1" ]; then
    build=$(cd "$1" && pwd)
    shift
fi
site_tool="$build/tools/orvanel-site"
bench="$build/bench/plates/orvanel-bench-plates"
[ -x "$site_tool" ] && [ -x "$bench" ] ||
    { echo "run.sh: build orvanel-site and orvanel-bench-plates in $build first" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/orvanel-bench-plates.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
"$site_tool" generate "$work/site" --scale demo >/dev/null
"$bench" "$work/site" "$@"
