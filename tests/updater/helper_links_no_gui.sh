#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# helper_links_no_gui.sh PROGRAM: fails where the update helper needs a
# library of the desktop (Qt Gui, Widgets, D-Bus, Multimedia, X, OpenGL,
# PulseAudio): it runs the engine in its sandbox and shows nothing, and every
# library it loads is code the network's bytes might reach.
set -euo pipefail
program=$1
needed=$(objdump -p "$program" | awk '/NEEDED/ { print $2 }')
found=$(echo "$needed" | grep -E 'Qt6(Gui|Widgets|DBus|Multimedia)|libX|xcb|GL|pulse' || true)
if [ -n "$found" ]; then
    echo "the update helper pulls in:" >&2
    echo "$found" >&2
    exit 1
fi
for library in Qt6Core curl xml2 sodium; do
    echo "$needed" | grep -q "$library" || { echo "no $library among: $needed" >&2; exit 1; }
done
echo "$program needs only:" $needed
