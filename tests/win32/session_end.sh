#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# The end of the Windows session ends Tavimo the way its Quit command does:
# the real program, on Windows' own platform plug-in, counting (so that its
# taskbar progress is set on the main window's button), gets WM_QUERYENDSESSION and WM_ENDSESSION from
# session_end.exe and must agree, then end by itself with status 0.
#   session_end.sh TAVIMO.exe SESSION_END.exe
set -uo pipefail
program=$1 sender=$2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
WINEQT_QPA_PLATFORM=windows WINEQT_FORCE_STDERR_LOGGING=1 \
    WINEQT_LOGGING_RULES=tavimo.taskbar.debug=true \
    wine "$program" --seconds 50 --start 2>"$log" &
tavimo=$!
# The count's first step reaches the taskbar (or says why it cannot) before the
# session ends; a bounded wait.
for _ in $(seq 600); do
    grep -q 'tavimo.taskbar' "$log" && break
    kill -0 "$tavimo" 2>/dev/null || break
    sleep 0.1
done
if ! grep -q 'SetProgressValue: HRESULT' "$log"; then
    echo "session_end.sh: the count's progress never reached the main window's taskbar button"
    kill "$tavimo" 2>/dev/null; wait "$tavimo" 2>/dev/null
    cat "$log"
    exit 1
fi
wine "$sender" "Tavimo X"
sent=$?
if ((sent != 0)); then
    echo "session_end.sh: the messages did not reach Tavimo (status $sent)"
    kill "$tavimo" 2>/dev/null; wait "$tavimo" 2>/dev/null
    cat "$log"
    exit 1
fi
# A bounded wait for the end, not a measure of it.
for _ in $(seq 600); do
    kill -0 "$tavimo" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$tavimo" 2>/dev/null; then
    echo "session_end.sh: Tavimo still runs 60 s after the session ended"
    kill "$tavimo" 2>/dev/null; wait "$tavimo" 2>/dev/null
    cat "$log"
    exit 1
fi
wait "$tavimo"
status=$?
cat "$log"
echo "session_end.sh: Tavimo ended with status $status"
exit "$status"
