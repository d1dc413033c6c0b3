#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Makes BUILD_DIR/TavimoSetup-VERSION.exe from BUILD_DIR/dist (build.sh) with
# Debian's NSIS; tavimo.nsi says what it installs.
#   tools/windows/installer.sh BUILD_DIR [VERSION]
# VERSION: the build's own (CMake's project version) unless given.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_dir=$(cd "$1" && pwd)
dist=$build_dir/dist
[[ -f $dist/tavimo.exe ]] || { echo "no $dist/tavimo.exe: run build.sh first" >&2; exit 1; }
version=${2:-$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")}
# The application id names the mutex every running Tavimo holds, which the
# installer waits for.
appid=$(sed -n 's/.*kApplicationId\[\] = "\(.*\)";/\1/p' "$build_dir/platform/common/BuildConfig.h")
[[ -n $appid ]] || { echo "no application id in $build_dir/platform/common/BuildConfig.h" >&2; exit 1; }
publisher=$(sed -n 's/^TAVIMO_COPYRIGHT:STRING=© [0-9]* //p' "$build_dir/CMakeCache.txt")
out=$build_dir/TavimoSetup-$version.exe

# The uninstaller removes exactly the files and folders that were shipped.
filelist=$build_dir/installer-files.nsh
(
    cd "$dist"
    find . -type f | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
    find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|'
) >"$filelist"

makensis -V2 -DVERSION="$version" -DDIST="$dist" -DOUTFILE="$out" \
    -DPUBLISHER="${publisher:-Orvane Software}" -DFILELIST="$filelist" \
    -DAPPID="$appid" "$here/tavimo.nsi"
echo "$out ($(du -h "$out" | cut -f1))"
