# Sourced by the benchmark scripts: a work folder removed on exit, and a
# generated site served by nginx on a free port of 127.0.0.1 until then.
#
#   bench_require EXECUTABLE...      # exits 2 unless each is built
#   bench_start_work NAME            # sets $work, removed on exit
#   bench_serve SITE_DIR LIFETIME [tls]  # sets $port and $password; stopped on exit;
#                                    # with tls, also $tls_port: the site over TLS,
#                                    # HTTP/2 offered, under a certificate of its own
#                                    # that SSL_CERT_FILE names
bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=""
server_pid=""
port=""
tls_port=""
password=qv7r2m4k

bench_require() {
    local exe
    for exe in "$@"; do
        [ -x "$exe" ] || { echo "$(basename "$0"): build $(basename "$exe") first ($exe)" >&2; exit 2; }
    done
}

bench_cleanup() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    [ -z "$work" ] || rm -rf "$work"
}

bench_start_work() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
    trap bench_cleanup EXIT INT TERM
}

bench_free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

bench_serve() {
    port=$(bench_free_port)
    local tls=()
    if [ "${3:-}" = tls ]; then
        tls_port=$(bench_free_port)
        openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 \
            -addext subjectAltName=IP:127.0.0.1 -keyout "$work/key.pem" \
            -out "$work/certificate.pem" 2>/dev/null
        export SSL_CERT_FILE="$work/certificate.pem"
        tls=(--tls-port "$tls_port" --certificate "$work/certificate.pem" --key "$work/key.pem")
    fi
    "$bench_root/scripts/serve-site.sh" --root "$1" --port "$port" --password "$password" \
        --state "$work/server" --lifetime "$2" "${tls[@]}" >"$work/server.log" 2>&1 &
    server_pid=$!
    local _
    for _ in $(seq 1 50); do
        curl -s -o /dev/null "http://127.0.0.1:$port/" && return 0
        sleep 0.1
    done
    echo "$(basename "$0"): nginx did not answer on port $port" >&2
    cat "$work/server.log" >&2
    exit 1
}
