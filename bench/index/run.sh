#!/usr/bin/env bash
# Generates the full-scale sample site, serves it with nginx on a free port of
# 127.0.0.1, runs the index benchmark against it, stops the server.
#
#   bench/index/run.sh [BUILD_DIR] [--runs N]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../serve_site.bash"
build="$bench_root/build"
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
    build=$(cd "$1" && pwd)
    shift
fi
site_tool="$build/tools/orvanel-site"
bench="$build/bench/index/orvanel-bench-index"
bench_require "$site_tool" "$bench"

bench_start_work orvanel-bench-index
echo "generating the full-scale site in $work/site"
"$site_tool" generate "$work/site" --scale full >/dev/null
bench_serve "$work/site" 900

"$bench" --host "127.0.0.1:$port" --password "$password" "$@"
