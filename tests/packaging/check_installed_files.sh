#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR, as a package would (prefix /usr),
# and checks the desktop entry, the AppStream metadata and the icons with the
# distribution's own validators.
#
#   check_installed_files.sh BUILD_DIR WORK_DIR APP_ID
set -euo pipefail
build=${1:?build dir}
work=${2:?work dir}
id=${3:?application id}

dest="$work/dest"
rm -rf "$dest"
mkdir -p "$work"
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
share="$dest/usr/share"
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

[ -x "$dest/usr/bin/orvanel" ] || fail "usr/bin/orvanel missing"
[ -x "$dest/usr/bin/orvanel-site" ] || fail "usr/bin/orvanel-site missing"

desktop="$share/applications/$id.desktop"
if [ -f "$desktop" ]; then
    # The validator prints errors, warnings and hints; none is acceptable.
    report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed"
    [ -z "$report" ] || { echo "$report"; fail "desktop-file-validate has remarks"; }
    grep -qx "Name\[fr\]=.*" "$desktop" || fail "no French Name"
    grep -qx "Comment\[fr\]=.*" "$desktop" || fail "no French Comment"
    grep -qx "Name=.*" "$desktop" || fail "no fallback Name"
    grep -qx "Comment=.*" "$desktop" || fail "no fallback Comment"
    grep -qx "Icon=$id" "$desktop" || fail "the icon is not named by the application id"
    grep -qx "Exec=orvanel" "$desktop" || fail "Exec is not orvanel"
else
    fail "$desktop missing"
fi

metainfo="$share/metainfo/$id.metainfo.xml"
if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate failed"
    # The tree check also looks for the desktop entry and icons the metadata names.
    appstreamcli validate-tree --no-net "$dest" || fail "appstreamcli validate-tree failed"
    grep -q "<id>$id</id>" "$metainfo" || fail "metadata id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "metadata does not launch $id.desktop"
else
    fail "$metainfo missing"
fi

for size in 16 32 48 64 128 256; do
    icon="$share/icons/hicolor/${size}x${size}/apps/$id.png"
    if [ -f "$icon" ]; then
        file -b "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
            fail "$icon is not a ${size}x${size} RGBA PNG: $(file -b "$icon")"
    else
        fail "$icon missing"
    fi
done

[ "$failed" -eq 0 ] || exit 1
echo "installed files: desktop entry, metadata and icons valid"
