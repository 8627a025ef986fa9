#!/usr/bin/env python3
"""Draws the progress window's icon into runtime/progress.png (Python 3, standard library only).

48 x 48, 8-bit RGBA: a blue disc with a lighter rim, a white waveform across its middle and an
orange arc three quarters round it (work under way), on a transparent ground. Edges are smoothed
by drawing at four times the size and averaging. Run it again after changing the drawing.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 48
SCALE = 4

DISC = (40, 96, 190)
RIM = (120, 170, 235)
WAVE = (255, 255, 255)
ARC = (255, 160, 40)


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def sample(x, y):
    """The colour and cover (0 or 1) of one point of the big drawing, in icon pixels."""
    cx = cy = SIZE / 2
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    # The arc: a ring outside the disc from 12 o'clock clockwise through 270 degrees.
    angle = (math.degrees(math.atan2(dx, -dy)) + 360) % 360
    if 19.5 <= r <= 23 and angle <= 270:
        return ARC, 1
    if r > 18:
        return (0, 0, 0), 0
    wave_y = cy + 7 * math.sin((x - 8) / 32 * 2 * math.pi * 1.5) * math.cos((x - cx) / 22)
    if abs(y - wave_y) <= 1.6 and 9 <= x <= 39:
        return WAVE, 1
    return (RIM if r > 15.5 else DISC), 1


def main():
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            total = [0, 0, 0]
            cover = 0
            for sy in range(SCALE):
                for sx in range(SCALE):
                    colour, c = sample(px + (sx + 0.5) / SCALE, py + (sy + 0.5) / SCALE)
                    if c:
                        cover += 1
                        for i in range(3):
                            total[i] += colour[i]
            if cover:
                row += bytes(total[i] // cover for i in range(3))
            else:
                row += bytes(3)
            row.append(cover * 255 // (SCALE * SCALE))
        rows.append(bytes(row))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    png += chunk(b"IEND", b"")
    with open(os.path.join(HERE, "runtime", "progress.png"), "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()
