#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# sound_at_first_need.sh PROGRAM MODULE: the audio stack is a module that the
# program loads when a sound is first due. The program does not link Qt
# Multimedia or the sound server's library; idle past its splash it maps
# neither them nor the module; a count (--start) loads them; and a program
# whose module cannot be found still counts, silently, and says so once.
set -euo pipefail
program=$1
module=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
found=$(echo "$needed" | grep -E 'Qt6Multimedia|libpulse|libsndfile' || true)
[ -z "$found" ] || fail "the program links the audio stack: $found"
readelf -d "$module" | grep -q 'Qt6Multimedia' || fail "the module does not link Qt Multimedia"

work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen
export QT_LOGGING_RULES="tavimo.startup.debug=true;qt.multimedia*=false"
export XDG_CONFIG_HOME=$work/config
# No sound server: the stack loads all the same, and finds no output.
export PULSE_SERVER=unix:$work/no-sound-server

# start NAME PROGRAM ARGS...: runs the program in the background, its output in
# $work/NAME.log, and waits until its window is shown.
start() {
    local name=$1
    shift
    "$@" >"$work/$name.log" 2>&1 &
    pid=$!
    for _ in $(seq 300); do
        grep -q 'main window shown' "$work/$name.log" && return 0
        kill -0 "$pid" 2>/dev/null || fail "$name: the program ended: $(cat "$work/$name.log")"
        sleep 0.1
    done
    fail "$name: no window shown"
}
stop() {
    kill -0 "$pid" 2>/dev/null || fail "the program ended by itself: $(cat "$work/$1.log")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
}
maps_stack() { grep -E 'tavimo-sound|libQt6Multimedia|libpulse' "/proc/$pid/maps" || true; }
# until_true SECONDS COMMAND...: polls COMMAND every 0.1 s for at most SECONDS.
until_true() {
    local tenths=$(($1 * 10))
    shift
    for _ in $(seq "$tenths"); do "$@" && return 0; sleep 0.1; done
    return 1
}

# Idle: the splash (100 ticks) closes, no sound is due.
start idle "$program"
sleep 3
[ -z "$(maps_stack)" ] || fail "idle, the program maps the audio stack: $(maps_stack | awk '{print $6}' | sort -u)"
stop idle

# A one-second count: its sounds load the stack.
start count "$program" --seconds 1 --start
stack_mapped() { grep -q tavimo-sound "/proc/$pid/maps" && grep -q libQt6Multimedia "/proc/$pid/maps"; }
until_true 20 stack_mapped || fail "the count's sounds did not load the audio stack"
stop count

# Without the module (the program alone in a folder of its own, with its
# resources): the count runs, silently, and the program says so once.
mkdir "$work/alone"
cp "$program" "$work/alone/"
cp -r "$(dirname "$program")/resources" "$work/alone/"
start alone "$work/alone/$(basename "$program")" --seconds 1 --start
said() { grep -q 'audio stack could not be loaded' "$work/alone.log"; }
until_true 20 said || fail "no word of the missing module: $(cat "$work/alone.log")"
# Past the count's end (its buzzer): the program is still there, still silent.
sleep 3
count=$(grep -c 'audio stack could not be loaded' "$work/alone.log")
[ "$count" -eq 1 ] || fail "the missing module was told $count times"
[ -z "$(maps_stack)" ] || fail "without the module, the program maps the audio stack"
stop alone
echo "the audio stack loads at the first sound; without it the program counts silently"
