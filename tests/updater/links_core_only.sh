#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# links_core_only.sh PROGRAM: fails where PROGRAM, which links the update
# helper's protocol and nothing else of the project, needs a library of the
# network, XML, cryptography or widgets: the timer links that protocol, and
# those belong in the helper.
set -euo pipefail
program=$1
needed=$(objdump -p "$program" | awk '/NEEDED/ { print $2 }')
found=$(echo "$needed" | grep -E 'Qt6(Network|Xml|Gui|Widgets|DBus)|curl|xml2|sodium|ssl|crypto|gumbo' || true)
if [ -n "$found" ]; then
    echo "the protocol pulls in:" >&2
    echo "$found" >&2
    exit 1
fi
echo "$needed" | grep -q 'Qt6Core' || { echo "no Qt Core among: $needed" >&2; exit 1; }
echo "$program needs only:" $needed
