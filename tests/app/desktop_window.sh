#!/usr/bin/env bash
# The real program under Xvfb and openbox, as a user starts it: the main
# window opens maximised, with its whole frame (title bar included) on the
# screen and at least 1220 x 700. Without a window manager none of this can
# be seen, so the test runs one.
#
#   desktop_window.sh PROGRAM        (exit 77: skipped, a tool is missing)
set -u
program=${1:?usage: desktop_window.sh PROGRAM}
screen_w=1600
screen_h=1000

if [ "${2:-}" != --inside ]; then
    for tool in xvfb-run Xvfb openbox xprop xwininfo; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is missing (scripts/setup.sh installs it)"
            exit 77
        fi
    done
    exec xvfb-run -a -s "-screen 0 ${screen_w}x${screen_h}x24" bash "$0" "$program" --inside
fi

fail() {
    echo "FAIL: $*"
    exit 1
}

openbox >/dev/null 2>&1 &
wm=$!
app=""
trap '[ -n "$app" ] && kill "$app" 2>/dev/null; kill "$wm" 2>/dev/null; wait 2>/dev/null' EXIT
for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    fail "openbox did not start"

# The content server may well be unreachable: the window opens all the same.
QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1 "$program" >/dev/null 2>&1 &
app=$!

# The managed window whose title is the final caption.
find_window() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | sed -n 's/.*# //p' | tr -d ','); do
        if xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -q '= "ORVANEL"$'; then
            echo "$id"
            return
        fi
    done
}

window=""
state=""
deadline=$((SECONDS + 90))
while ((SECONDS < deadline)); do
    kill -0 "$app" 2>/dev/null || fail "the program ended before its window showed"
    [ -n "$window" ] || window=$(find_window)
    if [ -n "$window" ]; then
        state=$(xprop -id "$window" _NET_WM_STATE 2>/dev/null)
        [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]] &&
            break
    fi
    sleep 0.1
done
[ -n "$window" ] || fail "no window titled ORVANEL appeared"
echo "window $window: $state"
[[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* ]] || fail "not maximised vertically"
[[ $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]] || fail "not maximised horizontally"
sleep 1 # let the geometry settle after the state change

# The client area's place on the root window, and the frame around it.
info=$(xwininfo -id "$window")
x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
w=$(sed -n 's/^ *Width: *//p' <<<"$info")
h=$(sed -n 's/^ *Height: *//p' <<<"$info")
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
    sed -n 's/.*= *//p' | tr -d ',')
[ -n "${bottom:-}" ] || fail "openbox gave no frame extents"
fx=$((x - left))
fy=$((y - top))
fw=$((w + left + right))
fh=$((h + top + bottom))
echo "frame ${fw}x${fh} at ($fx, $fy), title bar $top high"
((top > 0)) || fail "no title bar"
((fx >= 0 && fy >= 0)) || fail "the frame starts off the screen at ($fx, $fy)"
((fx + fw <= screen_w && fy + fh <= screen_h)) || fail "the frame runs past the screen"
((fw == screen_w)) || fail "the maximised frame is $fw wide, not the screen's $screen_w"
((fw >= 1220 && fh >= 700)) || fail "the frame is smaller than 1220 x 700"
echo "PASS"
