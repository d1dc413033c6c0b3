#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# check_translations.sh LUPDATE LRELEASE TS-FOLDER -- LUPDATE-OPTIONS... -- SOURCES...
# Every text of the sources is in each translation and translated: lupdate run
# on copies of the .ts files finds nothing new and changes nothing, and
# lrelease reports no unfinished entry.
set -euo pipefail
lupdate=$1 lrelease=$2 folder=$3
shift 3
[ "$1" = "--" ] && shift
options=()
while [ "$1" != "--" ]; do options+=("$1"); shift; done
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$folder"/*.ts; do
    name=$(basename "$ts")
    cp "$ts" "$work/$name"
    # English has the texts of the code already; its file holds the plural forms.
    only=()
    [[ $name == *_en.ts ]] && only=(-pluralonly)
    report=$("$lupdate" "${options[@]}" "${only[@]}" "$@" -ts "$work/$name" 2>&1)
    echo "$name: $(grep Found <<<"$report")"
    if [[ $name != *_en.ts ]]; then
        grep -q "(0 new and" <<<"$report" || { echo "$name lacks texts of the sources"; status=1; }
    fi
    if ! diff -u "$ts" "$work/$name"; then
        echo "$name is out of date with the sources (texts changed or gone)"
        status=1
    fi
    if grep -n 'type="unfinished"\|type="vanished"\|type="obsolete"' "$work/$name"; then
        echo "$name has unfinished entries"
        status=1
    fi
    release=$("$lrelease" "$work/$name" -qm "$work/${name%.ts}.qm" 2>&1)
    echo "$release"
    grep -q " 0 unfinished" <<<"$release" || { echo "$name: lrelease finds unfinished entries"; status=1; }
done
exit $status
