#!/usr/bin/env bash
# Generates the demo site, serves it with nginx on a free port of 127.0.0.1
# (and over TLS with HTTP/2 on another), runs the plate fetch benchmark on its
# JPEGs (test server with and without delay, then nginx, then nginx over TLS)
# and the names grid benchmark (test server, then nginx on the site's first
# names page, then the region change at full scale), stops the server.
#
#   bench/plates/run.sh [BUILD_DIR] [RUNS] [DELAY_MS]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../serve_site.bash"
build="$bench_root/build"
if [ $# -gt 0 ] && [ -d "$1" ]; then
    build=$(cd "$1" && pwd)
    shift
fi
runs="${1:-7}"
delay="${2:-30}"
site_tool="$build/tools/orvanel-site"
bench="$build/bench/plates/orvanel-bench-plates"
grid_bench="$build/bench/plates/bench_plate_grid"
bench_require "$site_tool" "$bench" "$grid_bench"

bench_start_work orvanel-bench-plates
"$site_tool" generate "$work/site" --scale demo >/dev/null
bench_serve "$work/site" 600 tls

echo "== fetches of one page (orvanel-bench-plates)"
"$bench" "$work/site" "$runs" "$delay" "127.0.0.1:$port" "$password" "127.0.0.1:$tls_port"
echo
echo "== the names grid build (bench_plate_grid, median of $runs)"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} \
    "$grid_bench" "$runs" "$work/site" "127.0.0.1:$port" "$password"
