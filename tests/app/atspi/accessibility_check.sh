#!/usr/bin/env bash
# The real program as a screen reader sees it: serves the demo site on the
# content host compiled into the program, starts a D-Bus session with the
# accessibility bus, Xvfb and openbox, runs the program and reads it through
# AT-SPI (check_atspi.py).
#
#   accessibility_check.sh PROGRAM SITE_TOOL SERVE_SCRIPT HOST:PORT PASSWORD
#
# Exits 77 (skipped) when the content host is not on 127.0.0.1 or its port is
# taken, or when a tool it needs is missing.
set -uo pipefail
[ $# -eq 5 ] || { echo "usage: $0 PROGRAM SITE_TOOL SERVE_SCRIPT HOST:PORT PASSWORD" >&2; exit 2; }
program=$1 site_tool=$2 serve=$3 host=$4 password=$5
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

case "$host" in
127.0.0.1:*) port=${host#127.0.0.1:} ;;
*) echo "the content host $host is not on 127.0.0.1: skipped"; exit 77 ;;
esac
for tool in xvfb-run openbox xdotool dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || { echo "at-spi-bus-launcher is missing: skipped"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "pyatspi is missing: skipped"; exit 77; }
if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    echo "port $port (the compiled-in content host) is taken: skipped"
    exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/atspi-check.XXXXXX")
server=""
cleanup() {
    [ -n "$server" ] && kill -TERM "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
"$site_tool" generate "$work/site" --scale demo >/dev/null || { echo "site generation failed"; exit 1; }
bash "$serve" --root "$work/site" --port "$port" --password "$password" --state "$work/state" \
    --lifetime 600 >"$work/serve.out" 2>&1 &
server=$!
for _ in $(seq 1 150); do
    grep -q '^Serving' "$work/serve.out" 2>/dev/null && break
    sleep 0.1
done
grep -q '^Serving' "$work/serve.out" || { echo "nginx did not start:"; cat "$work/serve.out"; exit 1; }

export QTWEBENGINE_DISABLE_SANDBOX=1
# Qt speaks to the accessibility bus only when a screen reader runs, or when told so.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM
timeout 300 dbus-run-session -- xvfb-run -a -s "-screen 0 1400x900x24" bash -c '
    "$1" --launch-immediately >/dev/null 2>&1 &
    bus=$!
    openbox >/dev/null 2>&1 &
    wm=$!
    for _ in $(seq 1 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
    "$2" >"$4/program.log" 2>&1 &
    prog=$!
    /usr/bin/python3 "$3"
    status=$?
    kill "$prog" "$wm" "$bus" 2>/dev/null
    wait "$prog" 2>/dev/null
    exit $status
' check "$launcher" "$program" "$here/check_atspi.py" "$work"
status=$?
if [ $status -ne 0 ]; then
    echo "the program said (last lines):"
    tail -n 20 "$work/program.log"
fi
exit $status
