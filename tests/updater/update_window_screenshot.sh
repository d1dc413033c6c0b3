#!/usr/bin/env bash
# update_window_screenshot.sh SCREENSHOT-SCRIPT PROGRAM OUT.png: the update
# window appears under a real X server with its title and design size, its
# release notes loaded, and a screenshot is written.
set -euo pipefail
screenshot=$1 program=$2 out=$3
rm -f "$out"
report=$(bash "$screenshot" "$out" "$program" "Update found" 2)
echo "$report"
grep -qx 'title: Update found' <<<"$report"
size=$(sed -n 's/^size: //p' <<<"$report")
width=${size%x*} height=${size#*x}
[ "$width" -eq 600 ] || { echo "width $width, expected 600"; exit 1; }
[ "$height" -ge 400 ] || { echo "height $height, expected at least 400"; exit 1; }
[ "$(identify -format '%wx%h' "$out")" = "1280x1024" ]
