#!/usr/bin/env bash
# Generates the demo site, serves it with nginx on a free port of 127.0.0.1,
# runs the plate fetch benchmark on its JPEGs (test server with and without
# delay, then nginx), stops the server.
#
#   bench/plates/run.sh [BUILD_DIR] [RUNS] [DELAY_MS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build="$root/build"
if [ $# -gt 0 ] && [ -d "$1" ]; then
    build=$(cd "$1" && pwd)
    shift
fi
runs="${1:-7}"
delay="${2:-30}"
site_tool="$build/tools/orvanel-site"
bench="$build/bench/plates/orvanel-bench-plates"
[ -x "$site_tool" ] && [ -x "$bench" ] ||
    { echo "run.sh: build orvanel-site and orvanel-bench-plates in $build first" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/orvanel-bench-plates.XXXXXX")
server_pid=""
cleanup() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

"$site_tool" generate "$work/site" --scale demo >/dev/null

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
password=qv7r2m4k
"$root/scripts/serve-site.sh" --root "$work/site" --port "$port" --password "$password" \
    --state "$work/server" --lifetime 600 >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 1 50); do
    curl -s -o /dev/null "http://127.0.0.1:$port/" && break
    sleep 0.1
done

"$bench" "$work/site" "$runs" "$delay" "127.0.0.1:$port" "$password"
