#!/usr/bin/env python3
"""Draws the welcome window's picture into runtime/welcome.png (Python 3, standard library only).

590 x 284, 8-bit RGB: a deep blue ground that lightens toward the top, a banner with a glowing
waveform across it, and three soft panels behind the window's three columns of white links
(start actions at x 28, recent files at x 214, tutorials at x 398, from y 70 down to 200), with
a thin rule above the row of the check box and the Close button. Run it again after changing the
drawing.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 590, 284

TOP = (46, 92, 170)
BOTTOM = (14, 34, 86)
PANEL = (255, 255, 255)
WAVE = (150, 205, 255)
RULE = (120, 160, 220)

# The three columns: left, top, right, bottom.
PANELS = [(18, 70, 196, 202), (204, 70, 382, 202), (388, 70, 586, 202)]


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def rounded_inside(x, y, box, radius):
    x0, y0, x1, y1 = box
    cx = min(max(x, x0 + radius), x1 - radius)
    cy = min(max(y, y0 + radius), y1 - radius)
    return math.hypot(x - cx, y - cy) <= radius


def wave_y(x):
    f = x / WIDTH
    envelope = 0.35 + 0.65 * math.sin(math.pi * f)
    return 34 - 16 * envelope * math.sin(f * 2 * math.pi * 9) * math.cos(f * 2 * math.pi * 1.3)


def pixel(x, y):
    colour = mix(TOP, BOTTOM, min(1.0, (y / HEIGHT) ** 0.8))
    # The banner: a glow along the waveform, brightest on the line.
    d = abs(y - wave_y(x))
    if y < 66:
        glow = max(0.0, 1.0 - d / 9.0) ** 2 * 0.45 + (1.0 if d < 1.2 else 0.0) * 0.5
        colour = mix(colour, WAVE, min(1.0, glow))
    # The panels behind the columns, faintly lighter, with a soft edge.
    for box in PANELS:
        hits = sum(rounded_inside(x + dx, y + dy, box, 8) for dx in (0.25, 0.75) for dy in (0.25, 0.75))
        if hits:
            colour = mix(colour, PANEL, 0.08 * hits / 4)
    if 232 <= y < 233 and 18 <= x < 576:
        colour = mix(colour, RULE, 0.6)
    return tuple(max(0, min(255, round(v))) for v in colour)


def main():
    rows = bytearray()
    for y in range(HEIGHT):
        rows.append(0)
        for x in range(WIDTH):
            rows.extend(pixel(x + 0.5, y + 0.5))
    data = (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))
    with open(os.path.join(HERE, "runtime", "welcome.png"), "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
