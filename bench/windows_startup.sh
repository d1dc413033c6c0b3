#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Figures of the Windows build (tools/windows/build.sh, installer.sh): the size
# of dist/ and of the installer, and the time from starting dist/tavimo.exe
# under Wine to its main window being shown (median of RUNS, default 5; the
# first run, which warms Wine's caches, is not counted). Run under an X server
# (tools/with-xvfb.sh).
#   bench/windows_startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build_dir=$(cd "$1" && pwd)
runs=${2:-5}
export WINEPREFIX=${WINEPREFIX:-$build_dir/wine} WINEDEBUG=-all
unset WINEPATH
[[ -f $WINEPREFIX/system.reg ]] || { wineboot --init >/dev/null 2>&1; wineserver -w; }
wineserver -p
trap 'wineserver -k' EXIT

echo "dist/: $(du -sk "$build_dir/dist" | cut -f1) KiB in $(find "$build_dir/dist" -type f | wc -l) files"
for setup in "$build_dir"/TavimoSetup-*.exe; do
    [[ -f $setup ]] && echo "$(basename "$setup"): $(du -k "$setup" | cut -f1) KiB"
done

log=$(mktemp)
times=()
for run in $(seq 0 "$runs"); do
    start=$(date +%s%N)
    WINEQT_QPA_PLATFORM=windows WINEQT_FORCE_STDERR_LOGGING=1 WINEQT_LOGGING_RULES=tavimo.startup.debug=true \
        wine "$build_dir/dist/tavimo.exe" 2>"$log" &
    pid=$!
    until grep -q "main window shown" "$log"; do
        kill -0 $pid 2>/dev/null || { cat "$log" >&2; exit 1; }
        sleep 0.01
    done
    ms=$((($(date +%s%N) - start) / 1000000))
    kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true
    ((run == 0)) && continue
    times+=("$ms")
done
rm -f "$log"
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start-up to the main window under Wine: median ${sorted[$((${#sorted[@]} / 2))]} ms" \
     "(runs: ${times[*]} ms)"
