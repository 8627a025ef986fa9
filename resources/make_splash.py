#!/usr/bin/env python3
"""Draws Quillon's splash picture: a rounded card with a soft shadow, a waveform and the
program's name, written as an 8-bit RGBA PNG (colour type 6, no gamma chunk) with soft alpha
edges, because the splash window shows the picture with its per-pixel alpha.

Usage: make_splash.py [output]   (default: runtime/splash.png beside this script)
Only the standard library is used, and the output is the same on every run.
"""

import math
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 420, 240
CARD = (14, 10, WIDTH - 14, HEIGHT - 18)  # left, top, right, bottom
CARD_RADIUS = 26.0
SHADOW_OFFSET = 5.0
SHADOW_SPREAD = 12.0


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def rounded_rect_distance(x, y, rect, radius):
    """Signed distance to a rounded rectangle (negative inside)."""
    left, top, right, bottom = rect
    cx, cy = (left + right) / 2.0, (top + bottom) / 2.0
    hx, hy = (right - left) / 2.0 - radius, (bottom - top) / 2.0 - radius
    dx, dy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(dx, 0.0), max(dy, 0.0))
    inside = min(max(dx, dy), 0.0)
    return outside + inside - radius


def segment_distance(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    t = clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy))
    return math.hypot(px - ax - t * vx, py - ay - t * vy)


def arc_distance(px, py, cx, cy, r, start, end):
    """Distance to the arc of a circle from angle start to end (radians, y pointing down)."""
    angle = math.atan2(py - cy, px - cx)
    span = (end - start) % (2 * math.pi) or 2 * math.pi
    if (angle - start) % (2 * math.pi) <= span:
        return abs(math.hypot(px - cx, py - cy) - r)
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (start, end)]
    return min(math.hypot(px - ex, py - ey) for ex, ey in ends)


def name_strokes(x0, baseline):
    """The strokes of "Quillon" as (kind, parameters); letters are drawn from lines and arcs."""
    xh, cap, asc = 34.0, 52.0, 56.0  # x-height, capital and ascender heights
    strokes = []
    x = x0
    # Q: a ring with a tail.
    r = cap / 2.0
    cx, cy = x + r, baseline - r
    strokes.append(("arc", (cx, cy, r, 0.0, 2 * math.pi)))
    strokes.append(("line", (cx + 6, cy + 10, cx + r + 6, cy + r + 8)))
    x += 2 * r + 14
    # u: two stems joined by a half ring at the bottom.
    r = 13.0
    strokes.append(("line", (x, baseline - xh, x, baseline - r)))
    strokes.append(("arc", (x + r, baseline - r, r, 0.0, math.pi)))
    strokes.append(("line", (x + 2 * r, baseline - xh, x + 2 * r, baseline)))
    x += 2 * r + 16
    # i: a stem and a dot.
    strokes.append(("line", (x, baseline - xh, x, baseline)))
    strokes.append(("dot", (x, baseline - xh - 12)))
    x += 16
    # l, l: tall stems.
    for _ in range(2):
        strokes.append(("line", (x, baseline - asc, x, baseline)))
        x += 16
    # o: a ring.
    r = xh / 2.0
    strokes.append(("arc", (x + r, baseline - r, r, 0.0, 2 * math.pi)))
    x += 2 * r + 14
    # n: a stem, an arch and a second stem.
    r = 13.0
    strokes.append(("line", (x, baseline - xh, x, baseline)))
    strokes.append(("arc", (x + r, baseline - xh + r, r, math.pi, 2 * math.pi)))
    strokes.append(("line", (x + 2 * r, baseline - xh + r, x + 2 * r, baseline)))
    x += 2 * r
    return strokes, x - x0


def stroke_distance(px, py, strokes):
    best = 1e9
    for kind, p in strokes:
        if kind == "line":
            d = segment_distance(px, py, *p)
        elif kind == "arc":
            d = arc_distance(px, py, *p)
        else:
            d = math.hypot(px - p[0], py - p[1]) - 2.0
        best = min(best, d)
    return best


def waveform_amplitude(x, left, right):
    """A speech-like envelope of a few mixed sines, 0 at both ends."""
    t = (x - left) / (right - left)
    envelope = math.sin(math.pi * t) ** 0.7 * (0.55 + 0.45 * math.sin(7.3 * t + 0.4) ** 2)
    tone = abs(
        0.6 * math.sin(x * 0.71)
        + 0.3 * math.sin(x * 1.93 + 1.1)
        + 0.25 * math.sin(x * 0.23 + 2.0)
    )
    return envelope * (0.25 + 0.75 * clamp(tone))


def over(dst, rgb, alpha):
    """Composites a straight colour with coverage alpha over a premultiplied pixel."""
    r, g, b, a = dst
    return (
        rgb[0] * alpha + r * (1 - alpha),
        rgb[1] * alpha + g * (1 - alpha),
        rgb[2] * alpha + b * (1 - alpha),
        alpha + a * (1 - alpha),
    )


def render():
    strokes, name_width = name_strokes(0.0, 0.0)
    name_x = (WIDTH - name_width) / 2.0
    name_strokes_placed, _ = name_strokes(name_x, 196.0)
    wave_left, wave_right, wave_mid, wave_height = CARD[0] + 34, CARD[2] - 34, 88.0, 48.0
    top_colour, bottom_colour = (0.09, 0.20, 0.33), (0.04, 0.09, 0.17)
    rows = []
    for y in range(HEIGHT):
        row = bytearray()
        for x in range(WIDTH):
            px, py = x + 0.5, y + 0.5
            pixel = (0.0, 0.0, 0.0, 0.0)
            # A soft shadow below the card.
            d = rounded_rect_distance(px, py - SHADOW_OFFSET, CARD, CARD_RADIUS)
            shadow = 0.45 * clamp(1.0 - d / SHADOW_SPREAD) ** 2 if d > 0 else 0.45
            pixel = over(pixel, (0.0, 0.0, 0.0), shadow)
            # The card with an antialiased edge and a vertical gradient.
            coverage = clamp(0.5 - rounded_rect_distance(px, py, CARD, CARD_RADIUS))
            if coverage > 0:
                t = (py - CARD[1]) / (CARD[3] - CARD[1])
                card = tuple(a + (b - a) * t for a, b in zip(top_colour, bottom_colour))
                pixel = over(pixel, card, coverage)
                # A thin light rim just inside the edge.
                rim = clamp(1.0 - abs(rounded_rect_distance(px, py, CARD, CARD_RADIUS) + 1.5))
                pixel = over(pixel, (0.45, 0.75, 0.95), 0.35 * rim * coverage)
                # The waveform: bars around the middle line, antialiased at their ends.
                if wave_left <= px <= wave_right:
                    amp = wave_height * waveform_amplitude(px, wave_left, wave_right)
                    cover = clamp(amp + 0.5 - abs(py - wave_mid))
                    shade = 0.55 + 0.45 * (1.0 - abs(py - wave_mid) / wave_height)
                    pixel = over(pixel, (0.30 * shade, 0.85 * shade, 0.95), 0.9 * cover * coverage)
                # The name, in strokes 7 pixels wide.
                cover = clamp(4.0 - stroke_distance(px, py, name_strokes_placed))
                pixel = over(pixel, (0.96, 0.97, 1.0), cover * coverage)
            r, g, b, a = pixel
            if a > 0:
                r, g, b = r / a, g / a, b / a
            row += bytes(int(round(clamp(c) * 255)) for c in (r, g, b, a))
        rows.append(bytes(row))
    return rows


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in rows)
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", header)
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "runtime", "splash.png")
    with open(output, "wb") as f:
        f.write(png(render()))


if __name__ == "__main__":
    main()
