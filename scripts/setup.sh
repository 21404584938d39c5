#!/usr/bin/env bash
# Installs what the project needs (Debian 12), then configures and builds it
# into build/. Safe to run again: it installs only what is missing.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-translations-l10n qt6-webengine-dev libcurl4-openssl-dev libturbojpeg0-dev libcpp-httplib-dev
    libsqlite3-dev
    nginx-light openssl xvfb xauth openbox imagemagick fonts-dejavu-core clang-format ccache
    clang libclang-rt-14-dev
    dpkg-dev desktop-file-utils appstream lintian file xdotool x11-utils
    at-spi2-core python3-pyatspi dbus-daemon
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
fi

# ccache, where present, lets several work trees share their compiled objects.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build "$root/build"
