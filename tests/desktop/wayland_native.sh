#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# wayland_native.sh PROGRAM APP-ID: the program runs as a native Wayland client
# under a headless Weston: its main window becomes an xdg toplevel with its
# title and the application id as its app id (what compositors match with the
# desktop entry). Skips (status 77) where Weston or the Qt plug-in is missing.
set -euo pipefail
program=$1 id=$2
command -v weston >/dev/null || { echo "no weston"; exit 77; }
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$runtime/config
weston --backend=headless-backend.so --socket=wayland-test --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
trap 'kill $weston_pid 2>/dev/null; wait $weston_pid 2>/dev/null; rm -rf "$runtime"' EXIT
# Bounded generously: a loaded machine can take seconds to start either.
for _ in $(seq 300); do [ -S "$runtime/wayland-test" ] && break; sleep 0.1; done
[ -S "$runtime/wayland-test" ] || { cat "$runtime/weston.log"; exit 1; }

unset DISPLAY
WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    "$program" >"$runtime/program.log" 2>&1 &
program_pid=$!
# The main window's toplevel gets its title and app id as it is shown; wait
# for that, then a moment for the rest of the start-up, and stop the program.
for _ in $(seq 600); do
    grep -q 'set_title("Tavimo X")' "$runtime/program.log" && break
    kill -0 $program_pid 2>/dev/null || break
    sleep 0.1
done
sleep 1
kill -INT $program_pid 2>/dev/null || true
wait $program_pid 2>/dev/null || true
requests=$(grep -oE 'xdg_toplevel@[0-9]+\.set_(app_id|title)\("[^"]*"\)' "$runtime/program.log" || true)
echo "$requests" | sort -u
main=$(grep -oE 'xdg_toplevel@[0-9]+\.set_title\("Tavimo X"\)' <<<"$requests" | head -n 1 | cut -d. -f1)
[ -n "$main" ] || { echo "FAIL: no toplevel titled Tavimo X"; tail -20 "$runtime/program.log"; exit 1; }
grep -qF "$main.set_app_id(\"$id\")" <<<"$requests" || { echo "FAIL: app id is not $id"; exit 1; }
echo OK
