#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Puts the licence and copyright lines at the top of source, script and CMake
# files, in each file's comment syntax and after a "#!" line; files that have
# them are left as they are, so running it twice changes nothing.
#   spdx-headers.sh [FILE...]   adds the lines to FILEs (all tracked files when none)
#   spdx-headers.sh --check     lists tracked files without them; fails if any
# The copyright text is TAVIMO_COPYRIGHT's default in CMakeLists.txt, or the
# environment variable of that name.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
copyright=${TAVIMO_COPYRIGHT:-$(sed -n 's/^set(TAVIMO_COPYRIGHT "\(.*\)" CACHE.*/\1/p' "$root/CMakeLists.txt")}
[ -n "$copyright" ] || { echo "no copyright value found" >&2; exit 2; }
licence="SPDX-License-Identifier: GPL-3.0-or-later"
owner="SPDX-FileCopyrightText: $copyright"

# The comment marker of a file, or nothing for files that carry no header
# (media, documents, data, generated templates of other formats).
marker() {
    case $1 in
    *.cpp | *.h | *.mm | *.h.in | *.c) echo "//" ;;
    *.sh | *.py | *.cmake | */CMakeLists.txt | CMakeLists.txt) echo "#" ;;
    *)
        # Scripts without an extension, e.g. .ci/run.
        if [ -f "$1" ] && head -c 2 "$1" | grep -q '^#!'; then echo "#"; fi ;;
    esac
}

has_lines() {
    local top
    top=$(head -n 6 "$1")
    [[ $top == *"$licence"* && $top == *"$owner"* ]]
}

add_lines() {
    local file=$1 comment=$2 tmp
    has_lines "$file" && return 0
    tmp=$(mktemp)
    {
        if head -n 1 "$file" | grep -q '^#!'; then head -n 1 "$file"; fi
        head -n 6 "$file" | grep -qF "$licence" || echo "$comment $licence"
        head -n 6 "$file" | grep -qF "$owner" || echo "$comment $owner"
        if head -n 1 "$file" | grep -q '^#!'; then tail -n +2 "$file"; else cat "$file"; fi
    } >"$tmp"
    chmod --reference="$file" "$tmp"
    mv "$tmp" "$file"
    echo "added: $file"
}

cd "$root"
if [ "${1:-}" = "--check" ]; then
    missing=0
    while IFS= read -r file; do
        [ -n "$(marker "$file")" ] || continue
        has_lines "$file" || { echo "no SPDX lines: $file"; missing=$((missing + 1)); }
    done < <(git ls-files)
    [ $missing -eq 0 ] && echo "every source, script and CMake file has its SPDX lines"
    exit $(( missing > 0 ))
fi

if [ $# -eq 0 ]; then mapfile -t files < <(git ls-files); else files=("$@"); fi
for file in "${files[@]}"; do
    comment=$(marker "$file")
    [ -n "$comment" ] && add_lines "$file" "$comment"
done
exit 0
