# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Sourced by the scripts that hear sounds without a sound card (the audio test,
# the benchmarks' runner): a private PulseAudio server whose only sink is the
# null sink "ci_sink". Without norewinds=1 its monitor loses sounds and drifts.

# stop_process PID: asks the process to end, then makes it end; nothing for "".
stop_process() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill -INT "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# null_sink_start RUNTIME-DIR HOME-DIR LOG: starts the server with its socket in
# RUNTIME-DIR, points PULSE_SERVER at it and sets null_sink_pid; fails when the
# server does not answer within 10 s.
null_sink_start() {
    local runtime=$1 home=$2 log=$3
    export PULSE_SERVER=unix:$runtime/native
    unset PULSE_SINK PULSE_SOURCE
    HOME=$home XDG_RUNTIME_DIR=$runtime \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        --load="module-null-sink sink_name=ci_sink norewinds=1" \
        --load="module-native-protocol-unix auth-anonymous=1 socket=$runtime/native" \
        >"$log" 2>&1 &
    null_sink_pid=$!
    for _ in $(seq 100); do
        pactl info >/dev/null 2>&1 && return 0
        kill -0 "$null_sink_pid" 2>/dev/null || break
        sleep 0.1
    done
    pactl info >/dev/null 2>&1
}
