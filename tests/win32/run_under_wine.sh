#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Runs a Qt Test program of the Windows build under Wine with its TAP log on
# stdout, and passes on its log and exit status.
#   run_under_wine.sh PROGRAM.exe [ARGUMENTS...]
# Under load Wine now and then leaves a process standing whose main() has
# returned, its whole log written. Once the log's summary is out the program
# has 20 s to end; if it has not, it is ended and the summary decides.
# While many tests start at once, Wine now and then fails to start one at all:
# it ends with a failure before the program has written a line. Such a run
# is started once more; a program that fails by itself fails again.
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# run_once PROGRAM ARGUMENTS...: the program's exit status, its log in $log.
run_once() {
    wine "$@" -o -,tap >"$log" &
    local program=$! summary_at=""
    while kill -0 "$program" 2>/dev/null; do
        if [[ -z $summary_at ]] && grep -q '^# fail [0-9]' "$log"; then
            summary_at=$SECONDS
        fi
        if [[ -n $summary_at ]] && ((SECONDS - summary_at > 20)); then
            echo "run_under_wine.sh: $1 wrote its summary but did not end: ended" >&2
            kill -KILL "$program" 2>/dev/null
            wait "$program" 2>/dev/null
            [[ $(sed -n 's/^# fail //p' "$log") == 0 ]]
            return
        fi
        sleep 0.2
    done
    wait "$program"
}

run_once "$@"
status=$?
if ((status != 0)) && [[ ! -s $log ]]; then
    echo "run_under_wine.sh: $1 ended with $status before writing anything: started again" >&2
    run_once "$@"
    status=$?
fi
cat "$log"
exit "$status"
