#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# The installer and the uninstaller touch nothing while Tavimo runs: the real
# tavimo.exe runs (and holds its mutex) while a newer installer runs silently;
# the installer waits, the installed version untouched, and installs once
# Tavimo has ended. Where Tavimo does not end, the silent installer and the
# uninstaller give up with exit code 2 and leave the installed version as it
# was. /WAIT=2 shortens their wait of 30 s for the rows that give up.
#   installer_wait.sh TAVIMO.nsi APPLICATION_ID TAVIMO.exe SESSION_END.exe
set -uo pipefail
nsi=$1 appid=$2 program=$3 ender=$4
work=$(mktemp -d)
tavimo=""
trap '[[ -n $tavimo ]] && kill "$tavimo" 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "$0")/installer_rig.sh"

make_installer 1 "$ender"
make_installer 2 "$ender"
echo "=== version 1 installed silently"
wine "$work/setup-1.exe" /S "/D=$win_dir" || fail "version 1 did not install"
[[ $(installed) == 1 && $(registered DisplayVersion) == 1 ]] || fail "version 1 is not installed"

echo "=== version 2 waits while Tavimo runs, then installs"
start_tavimo "$program"
wine "$work/setup-2.exe" /S "/D=$win_dir" &
installer=$!
# Time enough for an installer that does not wait to have done its work.
sleep 4
kill -0 "$installer" 2>/dev/null || fail "the installer ended while Tavimo ran (version $(installed))"
[[ $(installed) == 1 ]] || fail "the installer changed the installed files while Tavimo ran"
[[ $(registered DisplayVersion) == 1 ]] || fail "the installer registered a new version while Tavimo ran"
end_tavimo "$ender"
for _ in $(seq 600); do
    kill -0 "$installer" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$installer" 2>/dev/null && fail "the installer still waits after Tavimo ended"
wait "$installer"
status=$?
((status == 0)) || fail "the installer ended with $status"
[[ $(installed) == 2 && $(registered DisplayVersion) == 2 ]] || fail "version 2 is not installed"

echo "=== while Tavimo does not end, the silent installer and uninstaller give up"
start_tavimo "$program"
wine "$work/setup-1.exe" /S /WAIT=2 "/D=$win_dir"
status=$?
((status == 2)) || fail "the installer ended with $status, not 2"
[[ $(installed) == 2 && $(registered DisplayVersion) == 2 ]] || fail "the installer changed version 2"
# _?= keeps the uninstaller from running as a copy, so its status is seen.
wine "$dir/uninstall.exe" /S /WAIT=2 "_?=$win_dir"
status=$?
((status == 2)) || fail "the uninstaller ended with $status, not 2"
[[ $(installed) == 2 && -f $dir/uninstall.exe ]] || fail "the uninstaller removed files"
end_tavimo "$ender"
wine "$dir/uninstall.exe" /S "_?=$win_dir"
status=$?
((status == 0)) || fail "the uninstaller ended with $status once Tavimo had ended"
[[ ! -e $dir/version.txt ]] || fail "the uninstaller left version.txt"
wine reg query "$key" >/dev/null 2>&1 && fail "still registered"
echo "PASS: the installer waits for Tavimo"
