#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# The installer under Wine, in a prefix of its own: a silent install for the
# user, the installed tavimo.exe starting with nothing else on the path (and a
# newer installer giving up while it runs), a newer installer upgrading in
# place, the uninstaller removing it all.
#   tools/windows/check-installer.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all
unset WINEPATH
cleanup() { wineserver -k 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
say() { echo "=== $*"; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
newer=$version.99
bash "$here/installer.sh" "$build_dir" "$version" >/dev/null
bash "$here/installer.sh" "$build_dir" "$newer" >/dev/null

say "a fresh Wine prefix"
wineboot --init >/dev/null 2>&1
wineserver -w
appdata=$(winepath -u "$(wine cmd /c 'echo %LOCALAPPDATA%' | tr -d '\r')")
programs=$(winepath -u "$(wine cmd /c 'echo %APPDATA%' | tr -d '\r')")/Microsoft/Windows/Start\ Menu/Programs
dir=$appdata/Programs/Tavimo
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavimo'
registered() { wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_SZ *//p"; }

say "silent install of $version"
wine "$build_dir/TavimoSetup-$version.exe" /S
[[ -f $dir/tavimo.exe ]] || fail "no tavimo.exe in $dir"
[[ -f $programs/Tavimo.lnk ]] || fail "no Start-menu shortcut"
[[ $(registered DisplayVersion) == "$version" ]] || fail "not registered as $version"

say "the installed program starts"
log=$work/start.log
WINEQT_QPA_PLATFORM=windows WINEQT_FORCE_STDERR_LOGGING=1 WINEQT_LOGGING_RULES=tavimo.startup.debug=true \
    wine "$dir/tavimo.exe" 2>"$log" &
for _ in $(seq 600); do
    grep -q "main window shown" "$log" && break
    sleep 0.1
done
grep -q "main window shown" "$log" || { cat "$log" >&2; fail "tavimo.exe showed no window"; }

say "while it runs, the silent installer gives up"
status=0
wine "$build_dir/TavimoSetup-$newer.exe" /S /WAIT=2 || status=$?
((status == 2)) || fail "the installer ended with $status while Tavimo ran, not 2"
[[ $(registered DisplayVersion) == "$version" ]] || fail "the installer changed $version while Tavimo ran"
wineserver -k; wineserver -w

say "upgrade to $newer in place"
touch "$dir/left-by-the-user.txt"
wine "$build_dir/TavimoSetup-$newer.exe" /S
[[ $(registered DisplayVersion) == "$newer" ]] || fail "not registered as $newer"
[[ -f $dir/tavimo.exe ]] || fail "no tavimo.exe after the upgrade"
[[ -f $dir/left-by-the-user.txt ]] || fail "the upgrade removed a file it did not install"

say "uninstall"
rm "$dir/left-by-the-user.txt"
wine "$dir/uninstall.exe" /S
# The uninstaller runs from a copy of itself and returns at once.
for _ in $(seq 300); do [[ -e $dir ]] || break; sleep 0.2; done
wineserver -w
[[ ! -e $dir ]] || { find "$dir" >&2; fail "$dir is still there"; }
[[ ! -e $programs/Tavimo.lnk ]] || fail "the shortcut is still there"
wine reg query "$key" >/dev/null 2>&1 && fail "still registered"
echo "PASS: installer"
