#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Installs the Debian packages Tavimo needs, when any is missing. Uses apt-get
# as root, sudo otherwise.
#   install-deps.sh run   what building and running the program need
#   install-deps.sh all   that, and everything the tests, fuzzers, benchmarks,
#                         the package and the generators of the media need
set -euo pipefail
what=${1:-all}

run_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-multimedia-dev libgl-dev libpulse-dev
    # the updater's: Ed25519 for the installer's signature
    libsodium-dev
    # and libxml2's HTML parser for the release notes
    libxml2-dev
    # and libcurl for its transfers
    libcurl4-openssl-dev
    # and libseccomp for its helper's sandbox (the system-call filter)
    libseccomp-dev
    # translations: lupdate and lrelease at build time, Qt's own texts (standard
    # buttons, field menus) in the user's language at run time
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    # at run time: native Wayland, and a font for machines without a desktop
    qt6-wayland fonts-dejavu-core
    # the desktop entry and the metainfo get their translations at build time
    python3
)
test_packages=(
    ccache clang-format
    # tests and tools
    xvfb xauth xdotool x11-utils imagemagick pulseaudio pulseaudio-utils sox espeak-ng tinyproxy
    # private namespaces for the silent name server test (unshare, ip)
    util-linux iproute2
    # a private session bus, and the screen-reader bus for the accessibility tests
    dbus dbus-daemon dbus-x11 at-spi2-core python3-pyatspi
    # benchmarks (bench_download compares with curl)
    curl
    # tools/sign-update and its test
    openssl
    # a SOCKS5 server on loopback for the proxy tests
    microsocks
    clang-14 libclang-rt-14-dev
    # the desktop entry, metainfo and manual page checks, the package and the icon
    desktop-file-utils appstream groff-base lintian dpkg-dev librsvg2-bin weston
    # the Debian package (dpkg-buildpackage), and its check in a clean root
    build-essential debhelper debootstrap
)
case $what in
run) packages=("${run_packages[@]}") ;;
all) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*) echo "usage: install-deps.sh [run|all]" >&2; exit 2 ;;
esac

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
