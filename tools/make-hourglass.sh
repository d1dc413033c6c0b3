#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Draws resources/Hourglass100x100.png, the picture of the About window:
# a 100 x 100 RGBA hourglass on a transparent background (tools/hourglass.py).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$here/../resources"
python3 "$here/hourglass.py" "$here/../resources/Hourglass100x100.png"
