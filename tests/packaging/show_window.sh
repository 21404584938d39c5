#!/usr/bin/env bash
# Run inside xvfb-run: starts PROGRAM, waits for its main window (caption
# "ORVANEL", shown once the start-up is done) to be mapped, writes what it
# found into REPORT, then ends the program.
#
#   show_window.sh PROGRAM REPORT
set -uo pipefail
program=${1:?program}
report=${2:?report}

"$program" >"$report.out" 2>&1 &
pid=$!
trap 'kill -TERM "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT

visible_window() {
    xdotool search --onlyvisible --name '^ORVANEL$' 2>/dev/null | head -n 1
}
# Qt may replace the first native window (the web panes want an OpenGL
# surface): wait until the same window is still there a second later.
window=""
for _ in $(seq 1 120); do
    kill -0 "$pid" 2>/dev/null || break
    found=$(visible_window)
    if [ -n "$found" ]; then
        sleep 1
        if [ "$(visible_window)" = "$found" ] && xwininfo -id "$found" >/dev/null 2>&1; then
            window=$found
            break
        fi
    else
        sleep 1
    fi
done
{
    if [ -z "$window" ]; then
        if kill -0 "$pid" 2>/dev/null; then
            echo "no main window after 120 s"
        else
            wait "$pid"
            echo "the program ended with status $? before showing its main window"
        fi
        echo "--- program output:"
        cat "$report.out"
        exit 0
    fi
    echo "window $window $(xdotool getwindowgeometry "$window" | grep -o 'Geometry: .*')"
    # WM_CLASS(STRING) = "orvanel", "Orvanel": the class is what StartupWMClass names.
    xprop -id "$window" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/window class: \1/p'
} >"$report"
