#!/usr/bin/env bash
# Installs the Debian packages Tavimo needs to build, run and test, when any is
# missing. Uses apt-get as root, sudo otherwise.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-multimedia-dev libgl-dev qt6-tools-dev qt6-l10n-tools
    # Qt's own texts (standard buttons, field menus) in the user's language
    qt6-translations-l10n
    # tests and tools
    xvfb xauth xdotool x11-utils imagemagick fonts-dejavu-core pulseaudio pulseaudio-utils sox espeak-ng tinyproxy python3
    # private namespaces for the silent name server test (unshare, ip)
    util-linux iproute2
    dbus dbus-x11 at-spi2-core python3-pyatspi
    dbus-daemon
    clang-14 libclang-rt-14-dev
    # benchmarks (bench_download compares with curl)
    curl
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
