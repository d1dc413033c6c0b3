#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Runs a command with a private PulseAudio server whose only sink is a null
# sink, as the benchmarks need to hear sounds played without a sound card:
#   bench/with_null_sink.sh build/bin/bench_countdown 60
# With RECORD=FILE.wav set, the sink is recorded meanwhile.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: with_null_sink.sh COMMAND [ARGUMENTS...]" >&2; exit 2; }

source "$(dirname "$0")/../tools/null-sink.sh"

work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
null_sink_pid=""
recorder=""
cleanup() {
    stop_process "$recorder"
    stop_process "$null_sink_pid"
    rm -rf "$work"
}
trap cleanup EXIT

null_sink_start "$work/runtime" "$work" "$work/pulseaudio.log" ||
    { cat "$work/pulseaudio.log" >&2; exit 1; }

if [ -n "${RECORD:-}" ]; then
    parecord --latency-msec=5 --device=ci_sink.monitor --file-format=wav "$RECORD" &
    recorder=$!
    sleep 0.5
fi
status=0
"$@" || status=$?
sleep 0.3
exit $status
