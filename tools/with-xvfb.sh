#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# with-xvfb.sh [-s "SERVER-ARGS"] COMMAND...: runs COMMAND with DISPLAY set to
# a private Xvfb server, then stops the server and exits with COMMAND's status.
# The server chooses its own free display number (-displayfd) and tells it once
# it accepts clients; xvfb-run -a guesses a number first, so two started at
# once can pick the same one and a client finds no server there.
set -euo pipefail
server_args="-screen 0 1280x1024x24"
if [ "${1:-}" = -s ]; then
    server_args=$2
    shift 2
fi
[ $# -gt 0 ] || { echo "usage: with-xvfb.sh [-s SERVER-ARGS] COMMAND..." >&2; exit 2; }

state=$(mktemp -d)
server=""
stop_server() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$state"
}
trap stop_server EXIT
trap 'exit 143' TERM INT

# shellcheck disable=SC2086 # the server's arguments are words by design
Xvfb -displayfd 3 -nolisten tcp $server_args 3>"$state/display" 2>"$state/server.log" &
server=$!
display=""
for _ in $(seq 200); do
    if [ "$(wc -l <"$state/display")" -gt 0 ]; then
        display=$(head -n 1 "$state/display")
        break
    fi
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
if [ -z "$display" ]; then
    echo "with-xvfb.sh: Xvfb did not start" >&2
    cat "$state/server.log" >&2
    exit 1
fi

status=0
DISPLAY=:$display "$@" || status=$?
exit "$status"
