#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# with_atspi.sh COMMAND...: runs COMMAND in a private X server (Xvfb) with a
# private session bus and the AT-SPI accessibility bus, as a screen reader's
# desktop has them, and stops them all afterwards. Bounded in time.
set -euo pipefail
runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime
eval "$(dbus-launch --sh-syntax)"
launcher=""
cleanup() {
    [ -n "$launcher" ] && kill "$launcher" 2>/dev/null || true
    kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$runtime/atspi.log" 2>&1 &
launcher=$!
# The accessibility bus answers once the launcher has registered it.
for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.1
done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
timeout 110 bash "$(dirname "$0")/../../tools/with-xvfb.sh" "$@"
