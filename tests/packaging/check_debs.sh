#!/usr/bin/env bash
# Checks the Debian packages that scripts/package.sh builds, one step per call
# so that each is its own test; `build` runs first and the others use its work
# directory.
#
#   check_debs.sh build    SOURCE_DIR WORK_DIR BUILD_DIR VERSION
#   check_debs.sh lintian  SOURCE_DIR WORK_DIR
#   check_debs.sh contents SOURCE_DIR WORK_DIR APP_ID
#   check_debs.sh run      SOURCE_DIR WORK_DIR APP_ID
#
# `build` makes the packages for a content host on a port free now, and a
# password of its own; `run` serves the sample site there and starts the
# installed program against it. Exit 77 means skipped.
set -euo pipefail
step=${1:?step}
source_dir=${2:?source dir}
work=${3:?work dir}
password=pk7test3
debs="$work/packages"

die() {
    echo "FAIL: $*"
    exit 1
}
port_answers() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}
# Sets program_deb and site_deb, the two packages in $debs.
find_debs() {
    local found
    for name in orvanel orvanel-site; do
        found=("$debs/$name"_*.deb)
        [ -f "${found[0]}" ] || die "no $name package in $debs (did package_build pass?)"
        if [ "$name" = orvanel ]; then program_deb=${found[0]}; else site_deb=${found[0]}; fi
    done
}

build_step() {
    local build_dir=${1:?build dir} version=${2:?version}
    rm -rf "$work"
    mkdir -p "$work"
    local port=""
    for _ in $(seq 1 50); do
        local candidate=$((20000 + RANDOM % 30000))
        if ! port_answers "$candidate"; then
            port=$candidate
            break
        fi
    done
    [ -n "$port" ] || die "no free port found"
    echo "$port" >"$work/port"
    bash "$source_dir/scripts/package.sh" --build-dir "$build_dir" --out "$debs" \
        -DORVANEL_CONTENT_HOST="127.0.0.1:$port" -DORVANEL_CONTENT_PASSWORD="$password"

    find_debs
    local program=$program_deb site=$site_deb
    for deb in "$program" "$site"; do
        [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
            die "$deb: version $(dpkg-deb -f "$deb" Version), not $version"
        [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || die "$deb: no maintainer"
        [ "$(dpkg-deb -f "$deb" Description | wc -l)" -ge 3 ] || die "$deb: no long description"
    done
    # dpkg-shlibdeps found the libraries the executables link.
    local depends
    depends=$(dpkg-deb -f "$program" Depends)
    for lib in libqt6webenginewidgets6 libqt6widgets6 libcurl4 libturbojpeg0 libc6; do
        grep -q "\b$lib\b" <<<"$depends" || die "orvanel does not depend on $lib: $depends"
    done
    grep -q "\blibqt6webengine" <<<"$(dpkg-deb -f "$site" Depends)" &&
        die "orvanel-site depends on the web engine, which it does not use"
    dpkg-deb -f "$program" Package Version Depends
    echo "built for 127.0.0.1:$port"
}

lintian_step() {
    local report
    # Errors fail the test; warnings are printed for the reader.
    report=$(lintian -I --tag-display-limit 0 "$program_deb" "$site_deb" 2>&1) ||
        true
    echo "$report"
    if grep -q '^E: ' <<<"$report"; then
        die "lintian reports errors"
    fi
    echo "lintian: no error"
}

contents_step() {
    local id=${1:?application id}
    # Files only (dpkg-deb -c lists directories too), without the leading dot.
    listing() {
        local all
        all=$(dpkg-deb -c "$1")
        awk '$1 !~ /^d/ {print $6}' <<<"$all" | sed 's|^\./|/|' | sort
    }
    local expected_program expected_site
    expected_program=$(
        sort <<EOF
/usr/bin/orvanel
/usr/share/applications/$id.desktop
/usr/share/metainfo/$id.metainfo.xml
/usr/share/icons/hicolor/16x16/apps/$id.png
/usr/share/icons/hicolor/32x32/apps/$id.png
/usr/share/icons/hicolor/48x48/apps/$id.png
/usr/share/icons/hicolor/64x64/apps/$id.png
/usr/share/icons/hicolor/128x128/apps/$id.png
/usr/share/icons/hicolor/256x256/apps/$id.png
/usr/share/man/man1/orvanel.1.gz
/usr/share/man/fr/man1/orvanel.1.gz
/usr/share/doc/orvanel/copyright
/usr/share/doc/orvanel/changelog.gz
EOF
    )
    expected_site=$(
        sort <<EOF
/usr/bin/orvanel-site
/usr/share/man/man1/orvanel-site.1.gz
/usr/share/doc/orvanel-site/copyright
/usr/share/doc/orvanel-site/changelog.gz
EOF
    )
    local ok=1
    diff <(echo "$expected_program") <(listing "$program_deb") || ok=0
    diff <(echo "$expected_site") <(listing "$site_deb") || ok=0
    [ "$ok" -eq 1 ] || die "the packages do not hold the expected files (diff above: < expected, > found)"
    # Owned by root, the executables executable by all.
    local program_listing site_listing
    program_listing=$(dpkg-deb -c "$program_deb")
    site_listing=$(dpkg-deb -c "$site_deb")
    awk '$2 != "root/root" {bad=1} END {exit bad}' <<<"$program_listing$site_listing" ||
        die "files not owned by root"
    grep -q '^-rwxr-xr-x .* \./usr/bin/orvanel$' <<<"$program_listing" ||
        die "usr/bin/orvanel is not mode 755"
    grep -q '^-rwxr-xr-x .* \./usr/bin/orvanel-site$' <<<"$site_listing" ||
        die "usr/bin/orvanel-site is not mode 755"
    echo "contents: as expected"
}

# The sample server and xvfb-run of the run step, stopped however it ends.
server=""
xvfb=""
stop_all() {
    [ -z "$xvfb" ] || { kill -TERM "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
    [ -z "$server" ] || { kill -TERM "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; }
    xvfb=""
    server=""
}

run_step() {
    local id=${1:?application id}
    if [ "$(id -u)" -ne 0 ]; then
        echo "SKIPPED: installing the packages needs root (dpkg -i into a scratch root);" \
            "CI runs this step as root"
        exit 77
    fi
    local port
    port=$(cat "$work/port")
    if port_answers "$port"; then
        echo "SKIPPED: 127.0.0.1:$port, the port the package was built for, is now busy"
        exit 77
    fi

    # A scratch root whose dpkg database is a copy of this machine's: dpkg
    # checks the dependencies against what is really installed, and installs
    # nothing outside the scratch root.
    local root="$work/root"
    rm -rf "$root"
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
    cp /var/lib/dpkg/status "$root/var/lib/dpkg/status"
    touch "$root/var/lib/dpkg/available"
    # dpkg warns of every package whose file list was not copied: not of interest.
    dpkg --root="$root" --log=/dev/null -i "$program_deb" "$site_deb" \
        2> >(grep -v 'files list file for package' >&2) || die "dpkg -i failed"
    for pkg in orvanel orvanel-site; do
        dpkg --root="$root" -s "$pkg" | grep -x 'Status: install ok installed' >/dev/null ||
            die "$pkg is not installed"
    done
    local program="$root/usr/bin/orvanel"
    [ -x "$program" ] || die "$program missing after dpkg -i"

    local site="$work/site" state="$work/state"
    rm -rf "$site" "$state"
    "$root/usr/bin/orvanel-site" generate "$site" --scale demo >/dev/null ||
        die "the installed orvanel-site could not generate the demo site"

    trap stop_all EXIT
    bash "$source_dir/scripts/serve-site.sh" --root "$site" --port "$port" \
        --password "$password" --state "$state" --lifetime 300 >/dev/null &
    server=$!
    for _ in $(seq 1 100); do
        port_answers "$port" && break
        sleep 0.1
    done
    port_answers "$port" || die "the sample server did not start on $port"

    # The program under Xvfb, with the window system (not offscreen) this time.
    local report="$work/window.txt"
    rm -f "$report"
    QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1 \
        xvfb-run -a -s "-screen 0 1600x1000x24" \
        bash "$source_dir/tests/packaging/show_window.sh" "$program" "$report" &
    xvfb=$!
    wait "$xvfb" || true
    xvfb=""
    cat "$report" 2>/dev/null || true
    grep -q '^window ' "$report" 2>/dev/null || die "the installed orvanel showed no main window"

    # The window appeared after the program had loaded the index from our server.
    grep -q '"GET /integral/quorvel/aL2.txt" 200 .* "zazoreve"' "$state/access.log" ||
        die "the index was not loaded from 127.0.0.1:$port"
    # The desktop matches the window to the menu entry: by WM_CLASS on X11, by
    # the desktop file name (the application id) elsewhere.
    local wm_class
    wm_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$id.desktop")
    grep -qx "window class: $wm_class" "$report" ||
        die "the window's class is not \"$wm_class\", the desktop entry's StartupWMClass"
    # Qt string literals are UTF-16. grep reads to the end: with -q it would
    # leave at the first match and strings, still writing, would die of
    # SIGPIPE, failing the pipeline under pipefail (as it did once the
    # program held more texts).
    strings -el "$program" | grep -x "$id" >/dev/null ||
        die "the installed program does not carry the id $id (its desktop file name)"
    echo "run: the installed orvanel showed its window against 127.0.0.1:$port"
}

[ "$step" = build ] || find_debs
case "$step" in
    build) build_step "${@:4}" ;;
    lintian) lintian_step ;;
    contents) contents_step "${@:4}" ;;
    run) run_step "${@:4}" ;;
    *) die "unknown step $step" ;;
esac
