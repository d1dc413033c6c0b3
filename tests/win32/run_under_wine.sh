#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Runs a Qt Test program of the Windows build under Wine with its TAP log on
# stdout, and passes on its log and exit status.
#   run_under_wine.sh PROGRAM.exe [ARGUMENTS...]
# Under load Wine now and then leaves a process standing whose main() has
# returned, its whole log written. Once the log's summary is out the program
# has 20 s to end; if it has not, it is ended and the summary decides.
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
wine "$@" -o -,tap >"$log" &
program=$!
summary_at=""
while kill -0 "$program" 2>/dev/null; do
    if [[ -z $summary_at ]] && grep -q '^# fail [0-9]' "$log"; then
        summary_at=$SECONDS
    fi
    if [[ -n $summary_at ]] && ((SECONDS - summary_at > 20)); then
        cat "$log"
        echo "run_under_wine.sh: $1 wrote its summary but did not end: ended" >&2
        kill -KILL "$program" 2>/dev/null
        wait "$program" 2>/dev/null
        [[ $(sed -n 's/^# fail //p' "$log") == 0 ]]
        exit
    fi
    sleep 0.2
done
wait "$program"
status=$?
cat "$log"
exit "$status"
