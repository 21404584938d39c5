#!/usr/bin/env bash
# Runs every driver scenario of a folder against nginx serving the demo site.
#
#   run-scenarios.sh DRIVE SITE_TOOL SERVE_SCRIPT SCENARIO_DIR [NAME...]
#
# A scenario is NAME.drive (the commands, on orvanel-drive's standard input)
# and NAME.out (its expected standard output, with @HOST@ for the server's
# host:port and @TODAY@ for the day's date in French, "13 décembre 2026"),
# plus optionally:
#   NAME.log   request lines "PATH STATUS" the server must have seen during the
#              run, in this order; other requests in between are ignored.
#   NAME.rc    the expected exit status (0 when absent).
#   NAME.err   a text the standard error must contain.
# Prints a diff for each difference and exits 1 if any scenario failed.
set -uo pipefail

[ $# -ge 4 ] || { echo "usage: $0 DRIVE SITE_TOOL SERVE_SCRIPT SCENARIO_DIR [NAME...]" >&2; exit 2; }
drive=$1 site_tool=$2 serve=$3 dir=$4
shift 4
password="drv5test"

work=$(mktemp -d "${TMPDIR:-/tmp}/drive-scenarios.XXXXXX")
server_pid=""
cleanup() {
    if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
        kill -TERM "$server_pid" 2>/dev/null
        wait "$server_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

"$site_tool" generate "$work/site" --scale demo >/dev/null || { echo "site generation failed" >&2; exit 1; }

port_answers() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# A free port: try a few at random; serve-site.sh refuses a busy one.
port=""
for _ in 1 2 3 4 5 6 7 8; do
    candidate=$((20000 + RANDOM % 40000))
    port_answers "$candidate" && continue
    rm -rf "$work/state"
    bash "$serve" --root "$work/site" --port "$candidate" --password "$password" \
        --state "$work/state" --lifetime 1200 >"$work/serve.out" 2>&1 &
    server_pid=$!
    for _ in $(seq 1 150); do
        grep -q '^Serving' "$work/serve.out" 2>/dev/null && break
        kill -0 "$server_pid" 2>/dev/null || break
        sleep 0.1
    done
    if grep -q '^Serving' "$work/serve.out"; then
        port=$candidate
        break
    fi
    wait "$server_pid" 2>/dev/null
    server_pid=""
done
[ -n "$port" ] || { echo "nginx did not start:" >&2; cat "$work/serve.out" >&2; exit 1; }
log="$work/state/access.log"
host="127.0.0.1:$port"

# "PATH STATUS" of each request logged after line $1.
requests_after() {
    tail -n "+$(($1 + 1))" "$log" | sed -n 's/.*"GET \([^ "]*\)" \([0-9]*\).*/\1 \2/p'
}

# Whether the expected lines ($1, a file) occur in order among the requests.
in_order() {
    awk 'BEGIN { i = 0; n = 0 }
         NR == FNR { want[n++] = $0; next }
         i < n && $0 == want[i] { i++ }
         END { exit i < n ? 1 : 0 }' "$1" -
}

# The day's date as the program writes it in French: "1 janvier 2027".
french_date() {
    local months=(janvier février mars avril mai juin juillet août septembre octobre novembre
        décembre)
    echo "$(date +%-d) ${months[$(($(date +%-m) - 1))]} $(date +%Y)"
}

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for f in "$dir"/*.drive; do
        names+=("$(basename "$f" .drive)")
    done
fi

failed=0
for name in "${names[@]}"; do
    base="$dir/$name"
    problems=()
    before=$(wc -l <"$log")
    day_before=$(french_date)
    timeout 300 "$drive" --host "$host" --password "$password" <"$base.drive" \
        >"$work/$name.stdout" 2>"$work/$name.stderr"
    rc=$?
    want_rc=0
    [ -f "$base.rc" ] && want_rc=$(tr -d '[:space:]' <"$base.rc")
    [ "$rc" = "$want_rc" ] || problems+=("exit status $rc, expected $want_rc")

    day_after=$(french_date)
    sed -e "s/127\.0\.0\.1:$port/@HOST@/g" -e "s/$day_before/@TODAY@/g" \
        -e "s/$day_after/@TODAY@/g" "$work/$name.stdout" >"$work/$name.actual"
    if ! diff -u --label "$name.out (expected)" --label "$name (output)" \
        "$base.out" "$work/$name.actual" >"$work/$name.diff"; then
        problems+=("standard output differs:")
        problems+=("$(cat "$work/$name.diff")")
    fi
    if grep -qF "$password" "$work/$name.stdout" "$work/$name.stderr"; then
        problems+=("the password was printed")
    fi
    if [ -f "$base.err" ] && ! grep -qF "$(cat "$base.err")" "$work/$name.stderr"; then
        problems+=("standard error lacks: $(cat "$base.err")")
    fi
    if [ -f "$base.log" ]; then
        # nginx writes a line once the response has gone: give late lines a moment.
        ok=1
        for _ in $(seq 1 50); do
            requests_after "$before" | in_order "$base.log" && { ok=0; break; }
            sleep 0.1
        done
        if [ "$ok" -ne 0 ]; then
            problems+=("the server did not see these requests in this order:")
            problems+=("$(sed 's/^/  /' "$base.log")")
            problems+=("it saw:")
            problems+=("$(requests_after "$before" | sed 's/^/  /')")
        fi
    fi

    if [ ${#problems[@]} -eq 0 ]; then
        echo "PASS $name"
    else
        failed=1
        echo "FAIL $name"
        printf '%s\n' "${problems[@]}" | sed 's/^/    /'
        echo "    standard error (last lines):"
        tail -n 5 "$work/$name.stderr" | sed 's/^/      /'
    fi
done
exit "$failed"
