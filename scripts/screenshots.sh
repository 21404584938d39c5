#!/usr/bin/env bash
# Takes screenshots of the program under Xvfb and openbox against the demo site: the
# splash part way through a slowed load, the selection screen with each of the
# three view headers, the About tab, a register page and the plate screen (names
# page 1, a thumbnail's hint, the detail after a click, page 2, a grid of wide
# thumbnails, the classes view), the search box on both screens, a hit opened,
# the completion of a list and the keys' list (F1). The keyboard's focus ring
# shows on the first list of each view, where each change of view puts it.
#
#   screenshots.sh OUTDIR        (BUILD=build dir, default build/)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:?usage: screenshots.sh OUTDIR}
build=${BUILD:-$root/build}
password=qv7r2m4k

cmake --build "$build" --target orvanel_screenshot_driver orvanel-site >/dev/null
site="$root/site/demo"
# Made again when orvanel-site has changed since, so that the shots show what
# the generator now writes (plate sizes, texts), not an old site.
if [ ! -f "$site/integral/quorvel/aN1.txt" ] ||
    [ "$build/tools/orvanel-site" -nt "$site/integral/quorvel/aN1.txt" ]; then
    rm -rf "$site"
    "$build/tools/orvanel-site" generate "$site" >/dev/null
fi

# A free port of our own, so that a running demo is left alone.
port=""
for _ in $(seq 1 50); do
    candidate=$((20000 + RANDOM % 30000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then
        port=$candidate
        break
    fi
done
[ -n "$port" ] || { echo "screenshots.sh: no free port found" >&2; exit 1; }

"$root/scripts/serve-site.sh" --root "$site" --port "$port" --password "$password" \
    --lifetime 300 >/dev/null &
server=$!
trap 'kill -TERM "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
done

mkdir -p "$out"
export QTWEBENGINE_DISABLE_SANDBOX=1
# Under a window manager, as a user sees it: the frame, the title bar and the
# maximised state only exist there.
command -v openbox >/dev/null || { echo "screenshots.sh: openbox is missing" >&2; exit 1; }
xvfb-run -a -s "-screen 0 1400x900x24" bash -c '
    openbox >/dev/null 2>&1 &
    wm=$!
    for _ in $(seq 1 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
    "$@" 2>/dev/null
    status=$?
    kill "$wm" 2>/dev/null
    exit $status
' screenshots "$build/tools/screenshots/orvanel_screenshot_driver" "$out" "127.0.0.1:$port" "$password"
