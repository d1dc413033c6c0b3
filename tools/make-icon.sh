#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Draws the application icon: desktop/icons/tavimo.svg (tools/make-icon.py)
# and PNG renderings of it at the sizes desktops ask for (rsvg-convert from
# librsvg2-bin). Re-running writes the same files.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$here/../desktop/icons"
mkdir -p "$out"
python3 "$here/make-icon.py" "$out/tavimo.svg"
for size in 16 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --format png \
        --output "$out/tavimo-$size.png" "$out/tavimo.svg"
done
