#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Writes the program's 31 sound effects into resources/ as 16-bit mono 44.1 kHz
# PCM WAV files. Everything is synthesised (tools/synth_sounds.py); the spoken
# sounds come from espeak-ng, resampled with sox. Seeds are fixed, so running it
# again gives the same files.
#
# Usage: tools/make-sounds.sh [SOUND NAME ...]   (default: all of them)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
resources="$here/../resources"

for tool in python3 sox espeak-ng; do
    command -v "$tool" >/dev/null || { echo "make-sounds: $tool is needed" >&2; exit 1; }
done

mkdir -p "$resources"
python3 "$here/synth_sounds.py" "$resources" "$@"
"$here/check-media.sh" --sounds-only "$resources" >/dev/null || {
    echo "make-sounds: the media check failed; run tools/check-media.sh --sounds-only for details" >&2
    exit 1
}
