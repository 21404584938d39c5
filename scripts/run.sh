#!/usr/bin/env bash
# Installs what is missing, builds, generates the demo site (again whenever
# orvanel-site has changed), serves it on 127.0.0.1:8737 (the content host
# compiled in by default) and runs the program against it. The server stops
# when the program closes.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
port=8737

"$root/scripts/setup.sh"

site="$root/site/demo"
if [ ! -f "$site/integral/quorvel/aN1.txt" ] ||
    [ "$root/build/tools/orvanel-site" -nt "$site/integral/quorvel/aN1.txt" ]; then
    echo "Generating the demo site into $site"
    rm -rf "$site"
    "$root/build/tools/orvanel-site" generate "$site"
fi

if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    echo "run.sh: port $port is already in use; stop whatever listens there first" >&2
    exit 1
fi

"$root/scripts/serve-site.sh" --root "$site" --port "$port" &
server=$!
stop_server() {
    kill -TERM "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
}
trap stop_server EXIT
trap 'exit 130' INT TERM HUP

for _ in $(seq 1 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    kill -0 "$server" 2>/dev/null || { echo "run.sh: the sample server did not start" >&2; exit 1; }
    sleep 0.1
done

# The embedded browser refuses its sandbox to root.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1

program="$root/build/app/orvanel"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "run.sh: running under xvfb-run instead: the window is not visible; close it with Ctrl+C." >&2
    xvfb-run -a -s "-screen 0 1600x1000x24" "$program"
else
    "$program"
fi
