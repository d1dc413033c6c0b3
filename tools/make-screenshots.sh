#!/usr/bin/env bash
# Screenshots under Xvfb: the start-up splash over the main window, the main
# window with its File menu open, the Preferences and About windows cut down to
# the window, and Preferences with the buzzer list open.
#   make-screenshots.sh [BUILD-DIR] [OUT-DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
out=$(realpath -m "${2:-$build/screenshots}")
mkdir -p "$out"
cmake --build "$build" --target tavimo tavimo_show_window tavimo_resources
bash "$root/tools/screenshot.sh" "$out/splash.png" "$build/bin/tavimo" "About Tavimo" 0.3
bash "$root/tools/screenshot.sh" "$out/main-window-file-menu.png" "$build/bin/tavimo" "Tavimo X" 3 -- \
    'xdotool mousemove --window "$WINDOW" 18 10 click 1'
convert "$out/main-window-file-menu.png" -trim +repage "$out/main-window-file-menu.png"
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
