#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Copies the checkout's source into DEST-DIR (made if missing): the tracked
# files as they are in the working tree and the untracked ones git does not
# ignore, so build folders and editor files stay out. What dpkg-buildpackage
# packs into the source package is then exactly the project's source.
#   export-source.sh DEST-DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dest=$1
mkdir -p "$dest"
# A tracked file deleted in the working tree is left out.
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf -) | tar -xf - -C "$dest"
