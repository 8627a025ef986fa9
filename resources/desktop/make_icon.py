#!/usr/bin/env python3
"""Draws Quillon's desktop icon: a rounded blue tile with a white waveform, as 8-bit RGBA PNGs
in the sizes the desktop's icon theme asks for (48, 128 and 256 pixels).

Usage: make_icon.py [folder]   (default: this script's folder; writes quillon-<size>.png)
Only the standard library is used, and the output is the same on every run.
"""

import math
import os
import struct
import sys
import zlib


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def rounded_distance(x, y, size, radius):
    """Signed distance to the tile's rounded edge (negative inside)."""
    half = size / 2.0
    qx = abs(x - half) - (half - radius)
    qy = abs(y - half) - (half - radius)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def wave(t):
    """The drawn waveform's half height (0..1) at t in 0..1: a burst that swells and fades."""
    envelope = math.sin(math.pi * t) ** 1.5
    return envelope * (0.55 + 0.45 * abs(math.sin(t * 23.0)))


def pixel(x, y, size):
    cx, cy = x + 0.5, y + 0.5
    margin = size * 0.06
    inner = size - 2 * margin
    d = rounded_distance(cx - margin, cy - margin, inner, inner * 0.22)
    alpha = clamp(0.5 - d)
    if alpha <= 0.0:
        return (0, 0, 0, 0)
    # Vertical gradient from a light to a deep blue.
    t = clamp((cy - margin) / inner)
    r, g, b = (64 + (20 - 64) * t, 140 + (80 - 140) * t, 230 + (170 - 230) * t)
    # The waveform: thin vertical bars across the middle of the tile.
    left, right = margin + inner * 0.14, margin + inner * 0.86
    if left <= cx <= right:
        u = (cx - left) / (right - left)
        bar = size / 24.0
        phase = ((cx - left) % (bar * 2.0)) / (bar * 2.0)
        half = wave(u) * inner * 0.36
        mid = size / 2.0
        if phase < 0.6 and abs(cy - mid) <= half + 0.5:
            cover = clamp(half + 0.5 - abs(cy - mid))
            r, g, b = (r + (255 - r) * cover, g + (255 - g) * cover, b + (255 - b) * cover)
    return (int(r + 0.5), int(g + 0.5), int(b + 0.5), int(alpha * 255 + 0.5))


def write_png(path, size):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel(x, y, size))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        out.write(chunk(b"IEND", b""))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for size in (48, 128, 256):
        write_png(os.path.join(folder, "quillon-%d.png" % size), size)


if __name__ == "__main__":
    main()
