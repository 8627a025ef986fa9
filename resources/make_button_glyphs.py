#!/usr/bin/env python3
"""Draws the PNG speed buttons' glyphs into glyphs/ (Python 3, standard library only).

Four 20 x 20 magnifier glyphs for the zoom buttons (in, out, to the selection, whole document)
and one 24 x 24 glyph for the disc-lookup button: 8-bit RGBA, not interlaced, with a pHYs chunk
beside IHDR, IDAT and IEND, and no gAMA. Shapes are drawn as signed distances and supersampled, so
edges have soft alpha.
"""

import math
import os
import struct
import zlib

SAMPLES = 4
HERE = os.path.dirname(os.path.abspath(__file__))

RING = (38, 64, 110)
LENS = (170, 205, 240)
HANDLE = (126, 82, 40)
MARK = (20, 110, 40)
MINUS = (170, 40, 30)
SELECT = (60, 60, 60)
ARROW = (30, 80, 160)


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def write_png(path, size, pixels):
    rows = b"".join(b"\0" + bytes(v for px in pixels[y * size:(y + 1) * size] for v in px)
                    for y in range(size))
    data = (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"pHYs", struct.pack(">IIB", 3780, 3780, 1))
            + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def render(size, layers):
    """Each layer is (colour, alpha, inside(x, y)); later layers go over earlier ones."""
    pixels = []
    for y in range(size):
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    fx = x + (sx + 0.5) / SAMPLES
                    fy = y + (sy + 0.5) / SAMPLES
                    r = g = b = a = 0.0
                    for colour, alpha, inside in layers:
                        if inside(fx, fy):
                            r = colour[0] * alpha + r * (1 - alpha)
                            g = colour[1] * alpha + g * (1 - alpha)
                            b = colour[2] * alpha + b * (1 - alpha)
                            a = alpha + a * (1 - alpha)
                    if a > 0:
                        acc[0] += r / a * a
                        acc[1] += g / a * a
                        acc[2] += b / a * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                colour = [round(acc[i] / acc[3]) for i in range(3)]
            else:
                colour = [0, 0, 0]
            pixels.append((colour[0], colour[1], colour[2], round(alpha * 255)))
    return pixels


def magnifier(extra):
    cx, cy, radius = 8.0, 8.0, 6.0
    layers = [
        (LENS, 0.45, lambda x, y: math.hypot(x - cx, y - cy) < radius - 0.5),
        (HANDLE, 1.0, lambda x, y: segment_distance(x, y, 12.6, 12.6, 18.0, 18.0) < 1.7),
        (RING, 1.0, lambda x, y: abs(math.hypot(x - cx, y - cy) - radius) < 1.1),
    ]
    return layers + extra


def bar(ax, ay, bx, by, width):
    return lambda x, y: segment_distance(x, y, ax, ay, bx, by) < width


GLYPHS = {
    "zoom_in.png": magnifier([(MARK, 1.0, bar(5.2, 8, 10.8, 8, 1.0)),
                              (MARK, 1.0, bar(8, 5.2, 8, 10.8, 1.0))]),
    "zoom_out.png": magnifier([(MINUS, 1.0, bar(5.2, 8, 10.8, 8, 1.0))]),
    "zoom_selection.png": magnifier([
        (SELECT, 1.0, lambda x, y: (abs(x - 8) < 3.2 and abs(y - 8) < 3.2)
         and not (abs(x - 8) < 2.2 and abs(y - 8) < 2.2)
         and (int(x * 2 + y * 2) % 3 != 0)),
    ]),
    "zoom_full.png": magnifier([
        (ARROW, 1.0, bar(4.6, 8, 11.4, 8, 0.8)),
        (ARROW, 1.0, lambda x, y: abs(y - 8) < (x - 3.6) * 0.9 and x < 6.2),
        (ARROW, 1.0, lambda x, y: abs(y - 8) < (12.4 - x) * 0.9 and x > 9.8),
    ]),
}


def disc_lookup():
    cx, cy = 11.0, 11.0
    layers = [
        (
            (196, 200, 212),
            1.0,
            lambda x, y: 2.2 < math.hypot(x - cx, y - cy) < 10.0,
        ),
        (
            (150, 170, 220),
            0.8,
            lambda x, y: 4.0 < math.hypot(x - cx, y - cy) < 7.5
            and (math.atan2(y - cy, x - cx) % (math.pi / 2)) < 0.5,
        ),
        ((90, 96, 110), 1.0, lambda x, y: abs(math.hypot(x - cx, y - cy) - 10.0) < 0.6),
        ((90, 96, 110), 1.0, lambda x, y: abs(math.hypot(x - cx, y - cy) - 2.2) < 0.5),
        (LENS, 0.6, lambda x, y: math.hypot(x - 16.5, y - 16.5) < 4.0),
        (RING, 1.0, lambda x, y: abs(math.hypot(x - 16.5, y - 16.5) - 4.3) < 0.9),
        (HANDLE, 1.0, bar(19.6, 19.6, 23.2, 23.2, 1.3)),
    ]
    return layers


def main():
    out = os.path.join(HERE, "glyphs")
    os.makedirs(out, exist_ok=True)
    for name, layers in GLYPHS.items():
        write_png(os.path.join(out, name), 20, render(20, layers))
    write_png(os.path.join(out, "disc_lookup.png"), 24, render(24, disc_lookup()))


if __name__ == "__main__":
    main()
