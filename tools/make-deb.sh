#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Builds the Debian package tavimo_<version>_amd64.deb in BUILD-DIR (default
# build-deb): installed under /usr, without the built-in updater, tests and
# benchmarks off; its dependencies come from dpkg-shlibdeps. Then runs lintian
# on it and fails on any error.
#   make-deb.sh [BUILD-DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-deb}")
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
    -DTAVIMO_SELF_UPDATE=OFF -DTAVIMO_DEBIAN_PACKAGE=ON \
    -DTAVIMO_BUILD_TESTS=OFF -DTAVIMO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/tavimo_*_amd64.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Depends
# Errors fail the build; warnings and notes are printed for whoever reads them.
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "lintian: no errors"
