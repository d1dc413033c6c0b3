#!/usr/bin/env bash
# Screenshots of the Preferences and About windows under Xvfb, cut down to the
# window, plus one of Preferences with the buzzer list open.
#   make-screenshots-windows.sh [BUILD-DIR] [OUT-DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
out=$(realpath -m "${2:-$build/screenshots}")
mkdir -p "$out"
cmake --build "$build" --target tavimo_show_window tavimo_resources
show=$build/bin/tavimo_show_window
ui=$root/tests/ui/windows_screenshot.sh
bash "$ui" "$root/tools/screenshot.sh" "$show" settings Preferences 319 184 "$out/preferences.png"
bash "$ui" "$root/tools/screenshot.sh" "$show" about "About Tavimo" 365 192 "$out/about.png"

wrapper=$(mktemp)
trap 'rm -f "$wrapper"' EXIT
printf '#!/bin/sh\nexec "%s" settings\n' "$show" >"$wrapper"
chmod +x "$wrapper"
bash "$root/tools/screenshot.sh" "$out/preferences-buzzer-list.png" "$wrapper" Preferences 1 -- \
    'xdotool mousemove --window "$WINDOW" 200 87 click 1'
convert "$out/preferences-buzzer-list.png" -trim +repage "$out/preferences-buzzer-list.png"
echo "screenshots in $out"
