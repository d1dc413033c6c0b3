#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# desktop_integration.sh BUILD-DIR APP-ID: the desktop entry, the metainfo and
# the manual page pass their validators and agree with the program; then
# `cmake --install` into a DESTDIR gives the FHS layout, a program without a
# RUNPATH into the build tree that finds its resources there, and whose window
# in a real X server has the class the desktop entry names and an icon.
set -euo pipefail
build=$1 id=$2
source=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*"; exit 1; }
entry=$build/desktop/$id.desktop metainfo=$build/desktop/$id.metainfo.xml

echo "== desktop-file-validate"
out=$(desktop-file-validate "$entry" 2>&1) || fail "$out"
[ -z "$out" ] || fail "$out"
grep -qx "Icon=$id" "$entry" || fail "the entry's icon is not $id"

echo "== appstreamcli validate --no-net"
out=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) || fail "$out"
echo "$out"
! grep -qE '^(E|W):' <<<"$out" || fail "errors or warnings"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "launchable"
# Every screenshot it names is one that tools/make-screenshots.sh makes.
shots=$(grep -oE '/screenshots/[a-z0-9.-]+\.png</image>' "$metainfo" | sed 's|/screenshots/||; s|</image>||')
[ -n "$shots" ] || fail "the metainfo names no screenshot"
for shot in $shots; do
    grep -qF "\"\$out/$shot\"" "$source/tools/make-screenshots.sh" || fail "no script makes $shot"
done

echo "== the entry and the metainfo in German and French"
for language in de fr; do
    # Every translated key of the entry has its line in each language.
    for key in GenericName Comment Keywords; do
        grep -q "^$key\[$language\]=." "$entry" || fail "no $key[$language] in the entry"
    done
    [ "$(grep -c "^Name\[$language\]=" "$entry")" -eq "$(grep -c '^\[Desktop Action ' "$entry")" ] ||
        fail "not every action is named in $language"
    for tag in summary caption p li keyword; do
        english=$(grep -c "<$tag>" "$metainfo") || true
        translated=$(grep -c "<$tag xml:lang=\"$language\">" "$metainfo") || true
        [ "$english" -eq "$translated" ] || fail "$translated of $english <$tag> in $language"
    done
done
# A text of the entry that the translations do not know stops the build.
scratch=$(mktemp -d)
sed 's/^Comment=.*/Comment=A text no translator has seen/' "$build/desktop/english/$id.desktop" \
    >"$scratch/in.desktop"
if out=$(python3 "$source/tools/translate-desktop-files.py" desktop "$scratch/in.desktop" \
         "$scratch/out.desktop" "$source"/translations/tavimo_{de,fr}.ts 2>&1); then
    rm -rf "$scratch"; fail "an unknown text was let through"
fi
rm -rf "$scratch"
grep -q "A text no translator has seen" <<<"$out" || fail "the refusal does not name the text: $out"

echo "== manual page"
out=$(LC_ALL=C.UTF-8 groff -man -ww -z "$build/desktop/tavimo.1" 2>&1)
[ -z "$out" ] || fail "groff: $out"
# Every option the program lists in --help is documented.
options=$(env -u DISPLAY -u QT_QPA_PLATFORM "$build/bin/tavimo" --help | grep -oE -- '--[a-z-]+' | sort -u)
[ -n "$options" ] || fail "no options in --help"
for option in $options; do
    grep -qF -- "$(sed 's/-/\\-/g' <<<"$option")" "$build/desktop/tavimo.1" || fail "$option is not in the manual page"
done
# So is every quick start of the desktop entry.
while read -r arguments; do
    grep -qF -- "$(sed 's/-/\\-/g' <<<"$arguments")" "$build/desktop/tavimo.1" ||
        fail "the quick start '$arguments' is not in the manual page"
done < <(sed -n 's/^Exec=tavimo \(.\)/\1/p' "$entry")

echo "== cmake --install with DESTDIR"
dest=$(mktemp -d)
runtime=$(mktemp -d)
trap 'rm -rf "$dest" "$runtime"' EXIT
DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null
prefix=$dest/usr
for file in bin/tavimo share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/scalable/apps/$id.svg share/man/man1/tavimo.1.gz \
            share/doc/tavimo/copyright "share/tavimo/resources/Aooga Horn.wav" \
            share/tavimo/resources/Hourglass100x100.png; do
    [ -f "$prefix/$file" ] || fail "$file not installed"
done
for size in 16 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "$png"
done
! readelf -d "$prefix/bin/tavimo" | grep -qE 'RUNPATH|RPATH' || fail "the installed program has a RUNPATH"

echo "== the installed program finds its resources"
log=$(cd / && env -u DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" \
      XDG_CONFIG_HOME="$runtime/config" QT_LOGGING_RULES="tavimo.resources.debug=true" \
      timeout -s INT 4 "$prefix/bin/tavimo" 2>&1) || true
grep -m1 "resources" <<<"$log" || true
grep -q "resources in \"$(realpath "$prefix/share/tavimo/resources")\"" <<<"$log" ||
    fail "resources not found: $log"

echo "== its window in a real X server"
export TAVIMO_INSTALLED=$prefix/bin/tavimo XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$runtime/config
unset QT_QPA_PLATFORM
report=$(bash "$source/tools/with-xvfb.sh" bash -c '
    "$TAVIMO_INSTALLED" >"$XDG_RUNTIME_DIR/log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        window=$(xdotool search --name "^Tavimo X\$" 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] && { xprop -id "$window" WM_CLASS; xprop -id "$window" _NET_WM_ICON | head -n 1; }
    kill $pid; wait $pid 2>/dev/null; true') || true
echo "$report"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
grep -q "^WM_CLASS(STRING) = .*\"$wm_class\"\$" <<<"$report" || fail "window class is not $wm_class"
grep -q "^_NET_WM_ICON(CARDINAL) = " <<<"$report" || fail "the window has no icon"
echo "OK"
