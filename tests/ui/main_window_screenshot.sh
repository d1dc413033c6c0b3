#!/usr/bin/env bash
# screenshot.sh TAVIMO OUT.png: checks that the real main window appears with
# its title, at its design width and at least its design height (the menu bar
# adds to the height on systems that put it in the window), and that a
# screenshot of the screen was written.
set -euo pipefail
screenshot=$1 program=$2 out=$3
rm -f "$out"
report=$(bash "$screenshot" "$out" "$program" "Tavimo X" 3)
echo "$report"
grep -qx 'title: Tavimo X' <<<"$report"
size=$(sed -n 's/^size: //p' <<<"$report")
width=${size%x*} height=${size#*x}
[ "$width" -eq 303 ] || { echo "width $width, expected 303"; exit 1; }
[ "$height" -ge 370 ] || { echo "height $height, expected at least 370"; exit 1; }
[ "$(identify -format '%wx%h' "$out")" = "1280x1024" ]
