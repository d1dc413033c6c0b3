#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# The installer's pages, driven with xdotool as a user would (on the X server
# of the suite): Install, then Finish with "Run Tavimo" as it is checked by
# default starts the installed tavimo.exe (a stand-in that leaves a marker);
# Finish with it unchecked starts nothing. While the real tavimo.exe runs, the
# installer asks the user to close it once its wait is over (/WAIT=1): Cancel
# ends the installer with exit code 2 and the installed version as it was,
# Retry after Tavimo has ended installs.
#   installer_pages.sh TAVIMO.nsi APPLICATION_ID TAVIMO.exe SESSION_END.exe MARKER.exe
set -uo pipefail
nsi=$1 appid=$2 program=$3 ender=$4 marker_program=$5
work=$(mktemp -d)
tavimo=""
setup=""
trap '[[ -n $tavimo ]] && kill "$tavimo" 2>/dev/null; [[ -n $setup ]] && kill "$setup" 2>/dev/null
      rm -rf "$work"' EXIT
source "$(dirname "$0")/installer_rig.sh"
marker=$work/marker
export TAVIMO_TEST_MARKER
TAVIMO_TEST_MARKER=$(winepath -w "$marker")

# windows: the shown windows titled "Tavimo Setup" (the pages, a message box).
windows() { xdotool search --onlyvisible --name '^Tavimo Setup' 2>/dev/null; }
# press WINDOW KEY...: gives the window the keyboard (there is no window
# manager to do it) and presses the keys.
press() {
    local window=$1; shift
    xdotool windowfocus --sync "$window" && xdotool key --delay 100 "$@"
}
# wait_for COUNT: until COUNT such windows are shown ($window: the newest); bounded.
wait_for() {
    for _ in $(seq 300); do
        if (($(windows | wc -l) == $1)); then
            window=$(windows | tail -n 1)
            return 0
        fi
        sleep 0.2
    done
    fail "no $1 installer window(s) shown"
}
# run_setup VERSION [ARGUMENTS...]: the installer with its pages ($setup).
run_setup() {
    local version=$1; shift
    wine "$work/setup-$version.exe" "$@" "/D=$win_dir" &
    setup=$!
    wait_for 1
}
# setup_ended STATUS: the installer ends (bounded) with STATUS.
setup_ended() {
    for _ in $(seq 300); do
        kill -0 "$setup" 2>/dev/null || break
        sleep 0.2
    done
    kill -0 "$setup" 2>/dev/null && fail "the installer did not end"
    wait "$setup"
    local status=$?
    setup=""
    ((status == $1)) || fail "the installer ended with $status, not $1"
}
# installed_then_finish VERSION KEYS...: once VERSION is installed, the finish
# page is shown; KEYS on it.
installed_then_finish() {
    local version=$1; shift
    for _ in $(seq 300); do
        [[ $(installed) == "$version" && $(registered DisplayVersion) == "$version" ]] && break
        sleep 0.2
    done
    [[ $(installed) == "$version" ]] || fail "version $version was not installed"
    # The finish page follows the files at once; its keys go to whatever page
    # has the keyboard, so it must be there first: the shown "Run Tavimo" box.
    sleep 2
    press "$window" "$@"
}

make_installer 1 "$marker_program"
make_installer 2 "$marker_program"
make_installer 3 "$marker_program"

echo "=== Install, then Finish with \"Run Tavimo\" as it is: Tavimo starts"
run_setup 1
press "$window" Return
installed_then_finish 1 Return
setup_ended 0
for _ in $(seq 100); do
    [[ -s $marker ]] && break
    sleep 0.1
done
[[ -s $marker ]] || fail "Finish started nothing"
started=$(iconv -f UTF-16LE -t UTF-8 "$marker")
[[ ${started,,} == "${win_dir,,}\\tavimo.exe" ]] || fail "Finish started $started, not $win_dir\\tavimo.exe"

echo "=== Finish with \"Run Tavimo\" unchecked: nothing starts"
rm -f "$marker"
run_setup 2
press "$window" Return
installed_then_finish 2 space Return
setup_ended 0
# Time enough for a program started anyway to leave its marker.
sleep 2
[[ ! -e $marker ]] || fail "Finish started tavimo.exe though unchecked"

echo "=== Tavimo runs: Cancel on the question ends the installer, version 2 kept"
start_tavimo "$program"
run_setup 3 /WAIT=1
press "$window" Return
wait_for 2
press "$window" Escape
setup_ended 2
[[ $(installed) == 2 && $(registered DisplayVersion) == 2 ]] || fail "Cancel changed version 2"

echo "=== Tavimo runs: Retry on the question once it has ended installs"
run_setup 3 /WAIT=1
press "$window" Return
wait_for 2
question=$window
end_tavimo "$ender"
press "$question" Return
wait_for 1
installed_then_finish 3 space Return
setup_ended 0
[[ ! -e $marker ]] || fail "Finish started tavimo.exe though unchecked"
echo "PASS: the installer's pages"
