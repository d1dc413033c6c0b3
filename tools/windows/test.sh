#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Runs the Windows build's test suite under Wine, in a prefix of the build's
# own (BUILD_DIR/wine, made on first use), on a private X server.
#   tools/windows/test.sh BUILD_DIR [CTEST-ARGUMENTS...]
set -euo pipefail
build_dir=$(cd "$1" && pwd)
tools=$(cd "$(dirname "$0")/.." && pwd)
shift
export WINEPREFIX=$build_dir/wine WINEDEBUG=-all
# The programs find every DLL beside them (build.sh put them there).
unset WINEPATH
if [[ ! -f $WINEPREFIX/system.reg ]]; then
    echo "=== $(date +%T) making the Wine prefix $WINEPREFIX"
    wineboot --init >/dev/null 2>&1
    wineserver -w
fi
# The updater's values an earlier run left in the prefix's registry (one key
# per feed address) would be read as a user's.
wine reg query 'HKCU\Software' 2>/dev/null | tr -d '\r' | grep -E '\\https?--' |
    while read -r key; do wine reg delete "$key" /f >/dev/null 2>&1; done || true
for value in LastUpdateVersion SecondLaunchFlag FeedSigningTime FeedSignature; do
    wine reg delete 'HKCU\Software' /v $value /f >/dev/null 2>&1 || true
done
# The server of these commands has no display; one lingering on into the
# tests would give the programs that show windows no place to show them. The
# tests' server and the prefix's own processes (services.exe and the like,
# which the first program starts and which live as long as the server) are
# started on the tests' display, their output nowhere: started by a test,
# they would hold its output open, and ctest would wait for it for ever.
wineserver -k 2>/dev/null || true
wineserver -w
cd "$build_dir"
status=0
bash "$tools/with-xvfb.sh" \
    bash -c 'wineserver -p; wine cmd /c exit </dev/null >/dev/null 2>&1; ctest --output-on-failure -j"${JOBS:-$(nproc)}" "$@"; s=$?; wineserver -k; exit $s' \
    ctest "$@" || status=$?
exit $status
