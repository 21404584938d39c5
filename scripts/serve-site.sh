#!/usr/bin/env bash
# Serves a generated content site with nginx on 127.0.0.1, as an ordinary
# process with its own prefix, configuration, logs and temp dirs. Everything
# under /integral/ asks for the content account; the rest is public.
#
#   serve-site.sh --root DIR --port PORT [--password PW] [--state STATEDIR]
#                 [--lifetime SECONDS]
#                 [--tls-port PORT --certificate CERT.pem --key KEY.pem]
#
# With --tls-port, the same site is also served over TLS on that port, with
# HTTP/2 offered (ALPN) beside HTTP/1.1.
#
# Runs in the foreground until SIGTERM, SIGINT or SIGHUP, or until the
# lifetime runs out, then stops nginx. It never leaves an nginx behind.
set -euo pipefail

root=""
port=""
password="qv7r2m4k"
state=""
lifetime=""
tls_port=""
certificate=""
key=""
account="zazoreve"
nginx_bin="${NGINX:-/usr/sbin/nginx}"

die() {
    echo "serve-site.sh: $*" >&2
    exit 2
}

while [ $# -gt 0 ]; do
    case "$1" in
        --root) root="${2:-}"; shift 2 || die "--root needs a value" ;;
        --port) port="${2:-}"; shift 2 || die "--port needs a value" ;;
        --password) password="${2:-}"; shift 2 || die "--password needs a value" ;;
        --state) state="${2:-}"; shift 2 || die "--state needs a value" ;;
        --lifetime) lifetime="${2:-}"; shift 2 || die "--lifetime needs a value" ;;
        --tls-port) tls_port="${2:-}"; shift 2 || die "--tls-port needs a value" ;;
        --certificate) certificate="${2:-}"; shift 2 || die "--certificate needs a value" ;;
        --key) key="${2:-}"; shift 2 || die "--key needs a value" ;;
        -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
        *) die "unknown argument: $1" ;;
    esac
done

[ -n "$root" ] || die "--root is required"
[ -n "$port" ] || die "--port is required"
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
    die "bad port: $port"
fi
[ -z "$lifetime" ] || [[ "$lifetime" =~ ^[0-9]+$ ]] || die "bad lifetime: $lifetime"
if [ -n "$tls_port" ]; then
    if ! [[ "$tls_port" =~ ^[0-9]+$ ]] || [ "$tls_port" -lt 1 ] || [ "$tls_port" -gt 65535 ] ||
        [ "$tls_port" = "$port" ]; then
        die "bad TLS port: $tls_port"
    fi
    [ -f "$certificate" ] || die "--tls-port needs --certificate FILE"
    [ -f "$key" ] || die "--tls-port needs --key FILE"
    certificate=$(cd "$(dirname "$certificate")" && pwd)/$(basename "$certificate")
    key=$(cd "$(dirname "$key")" && pwd)/$(basename "$key")
elif [ -n "$certificate$key" ]; then
    die "--certificate and --key go with --tls-port"
fi
[ -d "$root" ] || die "no such directory: $root"
[ -x "$nginx_bin" ] || die "nginx not found at $nginx_bin"
# The password goes into a {PLAIN} user file line; keep it to one safe token.
[[ "$password" =~ ^[A-Za-z0-9._~-]+$ ]] || die "the password may hold only letters, digits and . _ ~ -"
root=$(cd "$root" && pwd)

if [ -z "$state" ]; then
    state=$(mktemp -d "${TMPDIR:-/tmp}/serve-site.XXXXXX")
else
    mkdir -p "$state"
    state=$(cd "$state" && pwd)
fi
# The paths go into nginx.conf inside double quotes.
for path in "$root" "$state" "$certificate" "$key"; do
    case "$path" in
        *[\"\$\;{}\\]* | *$'\n'*) die "unsupported character in path: $path" ;;
    esac
done
mkdir -p "$state/temp/client" "$state/temp/proxy" "$state/temp/fastcgi" "$state/temp/uwsgi" \
    "$state/temp/scgi"

# Workers run as the caller. Only root may (and must) name a user.
user_line=""
if [ "$(id -u)" -eq 0 ]; then
    user_line="user root;"
fi

printf '%s:{PLAIN}%s\n' "$account" "$password" >"$state/htpasswd"
chmod 600 "$state/htpasswd"

cat >"$state/site.conf" <<CONF
server_name localhost;
root "$root";
autoindex off;

# The plain copies of the index files are for tests, not for clients.
location ^~ /plain/ {
    return 404;
}
location ^~ /integral/ {
    auth_basic "Quorvel";
    auth_basic_user_file "$state/htpasswd";
    # aN1.txt ... are Windows-1252 bytes: no charset is claimed for them.
    location ~ \.txt\$ {
        charset off;
    }
}
location ~ \.txt\$ {
    charset off;
}
CONF

tls_server=""
if [ -n "$tls_port" ]; then
    tls_server="    server {
        listen 127.0.0.1:$tls_port ssl http2;
        ssl_certificate \"$certificate\";
        ssl_certificate_key \"$key\";
        include \"$state/site.conf\";
    }"
fi

cat >"$state/nginx.conf" <<CONF
$user_line
worker_processes 1;
daemon off;
master_process on;
pid "$state/nginx.pid";
error_log "$state/error.log" warn;

events {
    worker_connections 256;
}

http {
    types {
        text/html                 html htm;
        text/plain                txt;
        image/jpeg                jpg jpeg;
        image/png                 png;
        text/css                  css;
        application/javascript    js;
    }
    default_type application/octet-stream;
    charset utf-8;
    sendfile on;

    # Path and status of every request, in order: tests read it. Then the
    # protocol and the connection's serial number.
    log_format site '\$remote_addr [\$time_local] "\$request_method \$request_uri" \$status \$body_bytes_sent "\$remote_user" \$server_protocol \$connection';
    access_log "$state/access.log" site;

    client_body_temp_path "$state/temp/client";
    proxy_temp_path "$state/temp/proxy";
    fastcgi_temp_path "$state/temp/fastcgi";
    uwsgi_temp_path "$state/temp/uwsgi";
    scgi_temp_path "$state/temp/scgi";

    server {
        listen 127.0.0.1:$port;
        include "$state/site.conf";
    }
$tls_server
}
CONF

nginx_pid=""
stopping=0
stop_nginx() {
    [ -n "$nginx_pid" ] || return 0
    if kill -0 "$nginx_pid" 2>/dev/null; then
        kill -QUIT "$nginx_pid" 2>/dev/null || true
        for _ in $(seq 1 50); do
            kill -0 "$nginx_pid" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$nginx_pid" 2>/dev/null; then
            # Workers outlive a killed master: take them first, by parent id.
            workers=$(pgrep -P "$nginx_pid" 2>/dev/null || true)
            # shellcheck disable=SC2086 # one pid per word
            kill -KILL "$nginx_pid" $workers 2>/dev/null || true
        fi
    fi
    wait "$nginx_pid" 2>/dev/null || true
    rm -f "$state/nginx.pid"
    nginx_pid=""
}
# shellcheck disable=SC2317 # called by the trap
on_signal() {
    stopping=1
}
trap stop_nginx EXIT
trap on_signal TERM INT HUP

port_answers() {
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null
}
# Someone else's server on the port would answer for us: refuse at once.
if port_answers; then
    echo "serve-site.sh: 127.0.0.1:$port is already in use" >&2
    exit 1
fi

rm -f "$state/nginx.pid"
"$nginx_bin" -p "$state" -c "$state/nginx.conf" -e "$state/error.log" &
nginx_pid=$!

# Ready when nginx has written its pid file (it does so once its socket is
# bound) and the port answers; give up if nginx dies or after ten seconds.
ready=0
for _ in $(seq 1 100); do
    if ! kill -0 "$nginx_pid" 2>/dev/null; then
        break
    fi
    if [ -s "$state/nginx.pid" ] && port_answers; then
        ready=1
        break
    fi
    sleep 0.1
done
if [ "$ready" -ne 1 ]; then
    echo "serve-site.sh: nginx did not start on 127.0.0.1:$port; see $state/error.log" >&2
    cat "$state/error.log" >&2 2>/dev/null || true
    exit 1
fi

echo "Serving $root on http://127.0.0.1:$port/ (log: $state/access.log)"
[ -z "$tls_port" ] || echo "and on https://127.0.0.1:$tls_port/ (HTTP/2 offered)"

now_ms() {
    local t=${EPOCHREALTIME/[.,]/}
    echo $((t / 1000))
}
deadline=""
[ -z "$lifetime" ] || deadline=$(($(now_ms) + lifetime * 1000))
while [ "$stopping" -eq 0 ]; do
    if ! kill -0 "$nginx_pid" 2>/dev/null; then
        echo "serve-site.sh: nginx stopped on its own; see $state/error.log" >&2
        exit 1
    fi
    if [ -n "$deadline" ] && [ "$(now_ms)" -ge "$deadline" ]; then
        break
    fi
    # A short sleep in the background keeps the traps responsive.
    sleep 0.2 &
    wait $! 2>/dev/null || true
done
stop_nginx
exit 0
