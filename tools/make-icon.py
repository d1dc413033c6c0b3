#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
"""Draws Tavimo's application icon as SVG: the program's own clock face, a
disc with a wedge that has grown clockwise from twelve o'clock, twelve hour
marks and a rim. Plain text output from the standard library only, so a
re-run writes the same bytes.

Usage: make-icon.py OUTPUT.svg
"""

import math
import sys

SIZE = 256
CX = CY = SIZE / 2
RIM = 116.0  # outer radius of the rim
DIAL = 104.0  # radius of the dial inside the rim
WEDGE_DEGREES = 250.0  # how far the wedge has grown from twelve o'clock


def point(radius, degrees):
    """A point on a circle, angles clockwise from twelve o'clock."""
    angle = math.radians(degrees)
    return CX + radius * math.sin(angle), CY - radius * math.cos(angle)


def fmt(value):
    return f"{value:.2f}".rstrip("0").rstrip(".")


def wedge_path(radius, degrees):
    x0, y0 = point(radius, 0)
    x1, y1 = point(radius, degrees)
    large = 1 if degrees > 180 else 0
    return (f"M {fmt(CX)} {fmt(CY)} L {fmt(x0)} {fmt(y0)} "
            f"A {fmt(radius)} {fmt(radius)} 0 {large} 1 {fmt(x1)} {fmt(y1)} Z")


def marks():
    lines = []
    for hour in range(12):
        outer = DIAL - 4
        inner = DIAL - (18 if hour % 3 == 0 else 11)
        x0, y0 = point(inner, hour * 30)
        x1, y1 = point(outer, hour * 30)
        width = 7 if hour % 3 == 0 else 4
        lines.append(f'    <line x1="{fmt(x0)}" y1="{fmt(y0)}" x2="{fmt(x1)}" y2="{fmt(y1)}" '
                     f'stroke-width="{width}"/>')
    return "\n".join(lines)


def svg():
    hand_x, hand_y = point(DIAL - 26, WEDGE_DEGREES)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- Tavimo application icon. SPDX-License-Identifier: GPL-3.0-or-later -->
<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">
  <defs>
    <radialGradient id="rim" cx="50%" cy="38%" r="62%">
      <stop offset="0" stop-color="#5b6f86"/>
      <stop offset="1" stop-color="#25313f"/>
    </radialGradient>
    <radialGradient id="dial" cx="50%" cy="35%" r="70%">
      <stop offset="0" stop-color="#fdfcf7"/>
      <stop offset="1" stop-color="#dcd8cc"/>
    </radialGradient>
    <linearGradient id="wedge" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#f0803c"/>
      <stop offset="1" stop-color="#c8401e"/>
    </linearGradient>
  </defs>
  <circle cx="{fmt(CX)}" cy="{fmt(CY + 4)}" r="{fmt(RIM)}" fill="#000000" fill-opacity="0.18"/>
  <circle cx="{fmt(CX)}" cy="{fmt(CY)}" r="{fmt(RIM)}" fill="url(#rim)"/>
  <circle cx="{fmt(CX)}" cy="{fmt(CY)}" r="{fmt(DIAL)}" fill="url(#dial)"/>
  <path d="{wedge_path(DIAL - 6, WEDGE_DEGREES)}" fill="url(#wedge)"/>
  <g stroke="#25313f" stroke-linecap="round">
{marks()}
  </g>
  <line x1="{fmt(CX)}" y1="{fmt(CY)}" x2="{fmt(hand_x)}" y2="{fmt(hand_y)}" stroke="#25313f" stroke-width="9" stroke-linecap="round"/>
  <circle cx="{fmt(CX)}" cy="{fmt(CY)}" r="12" fill="#25313f"/>
</svg>
"""


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make-icon.py OUTPUT.svg")
    with open(sys.argv[1], "w", encoding="utf-8", newline="\n") as out:
        out.write(svg())


if __name__ == "__main__":
    main()
