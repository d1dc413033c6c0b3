#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Starts a program under a private Xvfb display, waits for its window, prints
# the window's title and size, and writes a PNG screenshot of the screen.
#   screenshot.sh OUT.png PROGRAM [WINDOW-TITLE] [SETTLE-SECONDS] [-- ACTIONS...]
# ACTIONS, when given, is a shell command run against the display once the
# window is up (for example xdotool key presses) before the screenshot.
set -euo pipefail
out=$1 program=$2 title=${3:-Tavimo X} settle=${4:-1}
shift $(( $# < 4 ? $# : 4 ))
[ "${1:-}" = "--" ] && shift
actions=${*:-}

export TAVIMO_SHOT_OUT=$(realpath -m "$out") TAVIMO_SHOT_PROGRAM=$program
export TAVIMO_SHOT_TITLE=$title TAVIMO_SHOT_SETTLE=$settle TAVIMO_SHOT_ACTIONS=$actions
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$runtime/config
unset QT_QPA_PLATFORM

bash "$(dirname "$0")/with-xvfb.sh" bash -c '
    set -u
    "$TAVIMO_SHOT_PROGRAM" >"$XDG_RUNTIME_DIR/program.log" 2>&1 &
    pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name "^${TAVIMO_SHOT_TITLE}\$" 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && break
        kill -0 $pid 2>/dev/null || break
        sleep 0.1
    done
    status=0
    if [ -z "$window" ]; then
        echo "no window titled \"$TAVIMO_SHOT_TITLE\" appeared" >&2
        cat "$XDG_RUNTIME_DIR/program.log" >&2
        status=1
    else
        sleep "$TAVIMO_SHOT_SETTLE"
        if [ -n "$TAVIMO_SHOT_ACTIONS" ]; then
            WINDOW=$window bash -c "$TAVIMO_SHOT_ACTIONS" || status=1
            sleep 0.5
        fi
        echo "title: $(xdotool getwindowname "$window")"
        xwininfo -id "$window" | awk "/Width:/ {w=\$2} /Height:/ {h=\$2} END {print \"size: \" w \"x\" h}"
        import -window root "$TAVIMO_SHOT_OUT"
    fi
    kill $pid 2>/dev/null
    wait $pid 2>/dev/null
    exit $status
'
