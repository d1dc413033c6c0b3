#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Proves the Debian packaging on clean systems, as a distribution's build
# daemon and a new user would meet it:
#  1. builds the source package (dpkg-source -b) from a clean copy of the
#     checkout;
#  2. makes a clean Debian 12 root (debootstrap, minbase variant), installs
#     into it only what the .dsc declares (apt-get build-dep, which adds
#     build-essential) and builds the binary packages there with
#     dpkg-buildpackage, as a build daemon does;
#  3. installs both binary packages with apt into a second clean root (a copy
#     of the first, taken before anything was installed), so that their
#     dependencies come from the archive;
#  4. starts the installed program under Xvfb with its desktop entry's Exec
#     line and checks that the main window appears with the window class the
#     entry names and an icon, finds its sounds (from tavimo-data), and stores
#     no updater values (the package is built without the self-updater).
# Needs root, debootstrap and Debian's mirror; takes several minutes, so it is
# run by hand before a release rather than by CI.
#   check-deb-install.sh [WORK-DIR]
# WORK-DIR (made in /var/tmp unless given) holds the two roots and the
# packages; it is removed at the end unless KEEP_ROOT is set to anything
# non-empty (KEEP_ROOT=1), which leaves it for a look inside (chroot
# WORK-DIR/build-root or WORK-DIR/run-root); the exit status is the check's
# either way. DEBIAN_MIRROR chooses the mirror; BUILD_JOBS the build's
# parallel jobs (default: the number of processors).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(realpath -m "${1:-$(mktemp -d /var/tmp/tavimo-check.XXXXXX)}")
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
jobs=${BUILD_JOBS:-$(nproc)}
build_root=$work/build-root
run_root=$work/run-root
start=$(date +%s)
say() { echo "[$(( $(date +%s) - start ))s] $*"; }

mounted=()
# Keeps the script's exit status: the trap's last command would set it.
cleanup() {
    local status=$?
    for (( i=${#mounted[@]}-1; i>=0; i-- )); do umount -l "${mounted[$i]}" 2>/dev/null || true; done
    if [ -z "${KEEP_ROOT:-}" ]; then
        rm -rf --one-file-system "$work"
    else
        echo "kept: $work"
    fi
    exit "$status"
}
trap cleanup EXIT
mkdir -p "$work"

version=$(cd "$root" && dpkg-parsechangelog -S Version)
say "source package tavimo $version"
bash "$root/tools/export-source.sh" "$work/source/tavimo-$version"
(cd "$work/source" && dpkg-source -b "tavimo-$version" >/dev/null)
dsc=tavimo_$version.dsc
ls "$work/source/$dsc" >/dev/null

say "debootstrap --variant=minbase bookworm"
debootstrap --variant=minbase bookworm "$build_root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; exit 1; }
# The second root starts as the same clean system.
cp -a "$build_root" "$run_root"

in_root() {
    local target=$1
    shift
    chroot "$target" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}
mount_system() {
    local fs
    for fs in proc sys dev; do
        mount --bind "/$fs" "$1/$fs"
        mounted+=("$1/$fs")
    done
}
apt_log() { tail -30 "$1"; say "FAILED: $2"; exit 1; }

mount_system "$build_root"
mkdir -p "$build_root/build"
cp "$work/source/"tavimo_"$version"* "$build_root/build/"
say "build root: apt-get build-dep on $dsc (build-essential and the declared Build-Depends only)"
in_root "$build_root" apt-get update -qq
in_root "$build_root" apt-get build-dep -y -qq --no-install-recommends "/build/$dsc" \
    >"$work/build-dep.log" 2>&1 || apt_log "$work/build-dep.log" "the build dependencies do not install"
say "build root: $(in_root "$build_root" dpkg-query -W -f='${binary:Package}\n' | wc -l) packages installed"
say "build root: dpkg-source -x and dpkg-buildpackage -us -uc (parallel=$jobs)"
in_root "$build_root" sh -c "cd /build && dpkg-source -x $dsc src >/dev/null &&
    cd src && DEB_BUILD_OPTIONS=parallel=$jobs dpkg-buildpackage -us -uc" \
    >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; say "FAILED: the package does not build"; exit 1; }
debs=()
for deb in "$build_root"/build/tavimo_"$version"_*.deb "$build_root"/build/tavimo-data_"$version"_all.deb; do
    debs+=("$(basename "$deb")")
    cp "$deb" "$run_root/tmp/"
    say "built $(basename "$deb"): $(stat -c %s "$deb") bytes"
done

mount_system "$run_root"
say "run root: apt-get install ${debs[*]} and Xvfb with its tools"
in_root "$run_root" apt-get update -qq
in_root "$run_root" apt-get install -y -qq --no-install-recommends "${debs[@]/#//tmp/}" \
    xvfb xauth xdotool x11-utils >"$work/install.log" 2>&1 ||
    apt_log "$work/install.log" "the packages do not install"
in_root "$run_root" dpkg-query -W -f='installed: ${Package} ${Version} ${Architecture}\n' tavimo tavimo-data

entry=$(ls "$run_root"/usr/share/applications/*.desktop)
exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -n 1)
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
say "desktop entry $(basename "$entry"): Exec=$exec_line, StartupWMClass=$wm_class"

say "starting it under Xvfb"
report=$(in_root "$run_root" env EXEC_LINE="$exec_line" QT_LOGGING_RULES=tavimo.resources.debug=true \
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh -c '
    export XDG_RUNTIME_DIR=$(mktemp -d) HOME=$(mktemp -d)
    sh -c "$EXEC_LINE" >/tmp/tavimo.log 2>&1 &
    pid=$!
    for _ in $(seq 150); do
        window=$(xdotool search --name "^Tavimo X\$" 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then echo "no window"; cat /tmp/tavimo.log; kill $pid; exit 1; fi
    echo "window: $(xdotool getwindowname "$window")"
    xprop -id "$window" WM_CLASS
    xprop -id "$window" _NET_WM_ICON | head -c 60; echo
    # Past the splash, when a self-updating build would have stored its values.
    sleep 3
    if [ -e "$HOME/.config/Orvane/Tavimo.conf" ]; then echo "stored: $(cat "$HOME/.config/Orvane/Tavimo.conf")"
    else echo "stored: nothing"; fi
    kill $pid; wait $pid 2>/dev/null
    sed "s/^/log: /" /tmp/tavimo.log
    exit 0
') || { echo "$report"; say "FAILED: the window did not appear"; exit 1; }
echo "$report"
grep -q "^WM_CLASS(STRING) = .*\"$wm_class\"\$" <<<"$report" ||
    { say "FAILED: the window class is not $wm_class"; exit 1; }
grep -q "_NET_WM_ICON(CARDINAL) = " <<<"$report" || { say "FAILED: the window has no icon"; exit 1; }
grep -q "^log: .*/usr/share/tavimo/resources" <<<"$report" ||
    { say "FAILED: the program did not find the sounds of tavimo-data"; exit 1; }
# The package leaves updating to the distribution: the updater stores nothing.
grep -qx "stored: nothing" <<<"$report" || { say "FAILED: the package's program stored updater values"; exit 1; }
say "OK: built from its Build-Depends in a clean Debian 12 root, installed into another, the window appeared from the desktop entry"
