#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# window_screenshot.sh SCREENSHOT PROGRAM TITLE WIDTH MIN-HEIGHT OUT.png [SETTLE]:
# checks that the real program's window appears in a real X server with its
# title, at its design width and at least its design height (a menu bar adds
# to the height on systems that put it in the window), and that a screenshot of
# the screen was written.
set -euo pipefail
screenshot=$1 program=$2 title=$3 width=$4 min_height=$5 out=$6 settle=${7:-2}
rm -f "$out"
report=$(bash "$screenshot" "$out" "$program" "$title" "$settle")
echo "$report"
grep -qx "title: $title" <<<"$report"
size=$(sed -n 's/^size: //p' <<<"$report")
[ "${size%x*}" -eq "$width" ] || { echo "width ${size%x*}, expected $width"; exit 1; }
[ "${size#*x}" -ge "$min_height" ] || { echo "height ${size#*x}, expected at least $min_height"; exit 1; }
[ "$(identify -format '%wx%h' "$out")" = "1280x1024" ]
