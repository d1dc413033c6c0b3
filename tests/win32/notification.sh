#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# The end-of-count notification on Windows: the real program, on Windows' own
# platform plug-in, counts while its main window is minimized; at the end its
# notification-area icon is shown with the message "Time is up" naming the
# length (seen in the log, tavimo.notification: Wine shows no balloon on a
# bare X server); a click on the message, as the shell reports it, brings
# the main window back to the front and takes the icon away. Then the
# session's end quits it.
#   notification.sh TAVIMO.exe WINDOW_TOOL.exe SESSION_END.exe
set -uo pipefail
program=$1 tool=$2 ender=$3
log=$(mktemp)
tavimo=""
trap '[[ -n $tavimo ]] && kill "$tavimo" 2>/dev/null; rm -f "$log"' EXIT
fail() {
    echo "FAIL: $*" >&2
    cat "$log" >&2
    exit 1
}
# wait_for TEXT: until the log holds TEXT, while the program runs; bounded.
wait_for() {
    for _ in $(seq 600); do
        grep -qF "$1" "$log" && return 0
        kill -0 "$tavimo" 2>/dev/null || break
        sleep 0.1
    done
    return 1
}

WINEQT_QPA_PLATFORM=windows WINEQT_FORCE_STDERR_LOGGING=1 \
    WINEQT_LOGGING_RULES='tavimo.notification.debug=true;tavimo.startup.debug=true' \
    wine "$program" --seconds 8 --start 2>"$log" &
tavimo=$!
wait_for "main window shown" || fail "tavimo.exe showed no window"
wine "$tool" minimize "Tavimo X" || fail "no main window to minimize"
[[ $(wine "$tool" state "Tavimo X" | tr -d '\r') == "minimized "* ]] || fail "the main window is not minimized"
grep -q "tavimo.notification" "$log" && fail "a notification came before the count ended"
[[ $(wine "$tool" tray-icon | tr -d '\r') == none ]] || fail "an icon in the notification area while counting"

wait_for "tavimo.notification: message" || fail "no notification at the end of the count"
grep -qF 'message "Time is up" ("0 minutes, 8 seconds"), icon shown: yes' "$log" ||
    fail "not the notification of an 8-second count, or no icon shown"
[[ $(wine "$tool" tray-icon | tr -d '\r') == shown ]] || fail "no icon in the notification area"

wine "$tool" click-message || fail "no notification-area icon to click"
wait_for "tavimo.notification: clicked" || fail "the click did not reach the notification"
state=""
for _ in $(seq 100); do
    state=$(wine "$tool" state "Tavimo X" | tr -d '\r')
    [[ $state == "normal foreground" ]] && break
    sleep 0.1
done
[[ $state == "normal foreground" ]] || fail "the main window is $state after the click, not in front"
[[ $(wine "$tool" tray-icon | tr -d '\r') == none ]] || fail "the icon stayed after the click"

wine "$ender" "Tavimo X" || fail "tavimo.exe did not agree to end"
for _ in $(seq 600); do
    kill -0 "$tavimo" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$tavimo" 2>/dev/null && fail "tavimo.exe did not end"
wait "$tavimo"
status=$?
tavimo=""
((status == 0)) || fail "tavimo.exe ended with $status"
grep "tavimo.notification" "$log"
echo "PASS: the notification"
