#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# windows_screenshot.sh SCREENSHOT SHOW-WINDOW WHICH TITLE WIDTH HEIGHT OUT.png:
# shows one window in a real X server, checks its title and its fixed size,
# and keeps a screenshot cut down to the window.
set -euo pipefail
screenshot=$1 program=$2 which=$3 title=$4 width=$5 height=$6 out=$7
rm -f "$out"
wrapper=$(mktemp)
trap 'rm -f "$wrapper"' EXIT
printf '#!/bin/sh\nexec "%s" "%s"\n' "$program" "$which" >"$wrapper"
chmod +x "$wrapper"
report=$(bash "$screenshot" "$out" "$wrapper" "$title" 1)
echo "$report"
grep -qx "title: $title" <<<"$report"
grep -qx "size: ${width}x${height}" <<<"$report" || { echo "expected ${width}x${height}"; exit 1; }
# Without a window manager the window is the only thing on a black screen.
convert "$out" -trim +repage "$out"
[ "$(identify -format '%wx%h' "$out")" = "${width}x${height}" ]
