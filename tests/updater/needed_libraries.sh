#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# needed_libraries.sh PROGRAM REFUSED [REQUIRED...]: fails where PROGRAM's
# dynamic section names a library that matches the extended regular
# expression REFUSED, or names none of one of the REQUIRED; prints what it
# needs otherwise. The update helper shows nothing, so it needs no desktop
# library (every library it loads is code the network's bytes might reach);
# the protocol the timer links needs no network, XML or cryptographic one.
set -euo pipefail
program=$1
refused=$2
shift 2
needed=$(objdump -p "$program" | awk '/NEEDED/ { print $2 }')
found=$(echo "$needed" | grep -E "$refused" || true)
if [ -n "$found" ]; then
    echo "$program pulls in:" >&2
    echo "$found" >&2
    exit 1
fi
for library in "$@"; do
    echo "$needed" | grep -q "$library" || { echo "no $library among: $needed" >&2; exit 1; }
done
echo "$program needs only:" $needed
