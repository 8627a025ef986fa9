#!/usr/bin/env python3
"""Draws the recording window's skin pictures (Python 3, standard library only).

control.bmp: the one active picture of the skin, 138 x 193 pixels, 24 bits per pixel, bottom-up
rows. Every element is cut from it at the rectangles skin.ini names:

  gauge, empty and lit     0,0,19,193 and 21,0,40,193
  button hot, down, normal 44,0,93,29 / 44,30,93,59 / 44,78,93,107 (client 3,5,46,25); the
                           pressed face is cut one column narrower (44,30,92,59) and the
                           disabled one whole from the same place, so that face has its right
                           border twice, in columns 91 and 92
  check cells, 14 x 13     44,62 unchecked, 60,62 checked, 76,62 hot unchecked, 92,62 hot checked
  track bar track          99,0,117,49 (fixed 9 rows at each end, the 31 between are tiled)
  thumb and hot thumb      120,0,138,23 / 120,26,138,49

Unused pixels and the corners of the check cells are magenta, the skin's transparent colour. The
button faces are drawn opaque, so their rounded corners take the colour of the recording window's
panel they sit on (and the thumb's those of the track), never magenta.

glyphs/: the six 24 x 24 RGBA button glyphs (record, pause, delete, timer, mixer, settings), 8-bit,
not interlaced, with pHYs and iCCP chunks beside IHDR, IDAT and IEND.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 138, 193
MAGENTA = (255, 0, 255)
# The recording window's panel behind the buttons.
PANEL = (52, 110, 167)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


class Canvas:
    def __init__(self):
        self.px = [[MAGENTA] * W for _ in range(H)]

    def put(self, x, y, c):
        if 0 <= x < W and 0 <= y < H:
            self.px[y][x] = c

    def fill(self, l, t, r, b, c):
        for y in range(t, b):
            for x in range(l, r):
                self.put(x, y, c)

    def save_bmp(self, path):
        stride = (W * 3 + 3) & ~3
        rows = b""
        for y in range(H - 1, -1, -1):
            row = b"".join(bytes((c[2], c[1], c[0])) for c in self.px[y])
            rows += row + b"\0" * (stride - W * 3)
        header = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
        size = 14 + len(header) + len(rows)
        with open(path, "wb") as f:
            f.write(b"BM" + struct.pack("<IHHI", size, 0, 0, 14 + len(header)) + header + rows)


def gauge(cv, left, lit):
    for y in range(193):
        for x in range(left, left + 19):
            edge = x in (left, left + 18) or y in (0, 192)
            if edge:
                c = (40, 44, 52)
            elif (192 - y) % 4 == 0:
                c = (22, 24, 28)
            elif lit:
                t = (192 - y) / 192
                c = mix((40, 200, 70), (240, 220, 40), min(1, t * 1.4)) if t < 0.7 else \
                    mix((240, 220, 40), (235, 60, 40), (t - 0.7) / 0.3)
                shade = 1 - abs(x - left - 9) / 14
                c = mix((0, 0, 0), c, 0.7 + 0.3 * shade)
            else:
                c = (30, 34, 42)
            cv.put(x, y, c)


def face(cv, l, t, r, b, top, bottom, border, corner):
    for y in range(t, b):
        for x in range(l, r):
            if x in (l, r - 1) or y in (t, b - 1):
                c = border
            else:
                c = mix(top, bottom, (y - t) / max(1, b - t - 1))
            cv.put(x, y, c)
    # Rounded corners: the colour of what the face is drawn on.
    for x, y in ((l, t), (r - 1, t), (l, b - 1), (r - 1, b - 1)):
        cv.put(x, y, corner)


def check_cell(cv, l, t, checked, hot):
    border = (120, 170, 230) if hot else (150, 156, 168)
    for y in range(t, t + 13):
        for x in range(l, l + 14):
            inner = l + 1 <= x < l + 13 and t + 1 <= y < t + 12
            if not (l <= x < l + 13 and t <= y < t + 12):
                c = MAGENTA
            elif not inner:
                c = border
            else:
                c = mix((58, 64, 76), (38, 42, 50), (y - t) / 12)
            cv.put(x, y, c)
    if checked:
        mark = (255, 255, 255) if hot else (220, 230, 240)
        for i in range(3):
            for (x0, y0, x1, y1) in ((l + 3, t + 5 - i + 1, l + 5, t + 7 - i + 1),
                                     (l + 5, t + 7 - i + 1, l + 10, t + 2 - i + 1)):
                steps = max(abs(x1 - x0), abs(y1 - y0))
                for s in range(steps + 1):
                    cv.put(x0 + (x1 - x0) * s // steps, y0 + (y1 - y0) * s // steps, mark)
    cv.put(l, t + 12, MAGENTA)


def track(cv):
    l, t = 99, 0
    for y in range(t, t + 49):
        for x in range(l, l + 18):
            cv.put(x, y, (34, 38, 46))
    for y in range(t + 4, t + 45):
        for x in range(l + 7, l + 11):
            edge = x in (l + 7, l + 10)
            cv.put(x, y, (20, 22, 26) if edge else (70, 78, 92))
    for y in (t + 4, t + 44):
        for x in range(l + 7, l + 11):
            cv.put(x, y, (20, 22, 26))


def thumb(cv, t, hot):
    face(cv, 120, t, 138, t + 23, (200, 206, 216) if not hot else (225, 235, 250),
         (120, 128, 140) if not hot else (150, 175, 215), (30, 34, 40), (34, 38, 46))
    for y in (t + 9, t + 11, t + 13):
        for x in range(124, 134):
            cv.put(x, y, (70, 76, 88))


def down_face(cv):
    """The pressed face, 48 wide, and one more border column for the 49-wide disabled face."""
    border = (14, 18, 26)
    face(cv, 44, 30, 92, 59, (40, 50, 70), (62, 76, 100), border, PANEL)
    for y in range(30, 59):
        cv.put(92, y, PANEL if y in (30, 58) else border)


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def write_png(path, pixels):
    size = 24
    rows = b"".join(b"\0" + bytes(v for px in pixels[y * size:(y + 1) * size] for v in px)
                    for y in range(size))
    profile = zlib.compress(b"Quillon sRGB stand-in profile", 9)
    data = (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"iCCP", b"Quillon\0\0" + profile)
            + chunk(b"pHYs", struct.pack(">IIB", 3780, 3780, 1))
            + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def glyph(inside, colour):
    pixels = []
    for y in range(24):
        for x in range(24):
            hits = sum(inside(x + (i + 0.5) / 4, y + (j + 0.5) / 4) for i in range(4) for j in range(4))
            pixels.append(colour + (hits * 255 // 16,))
    return pixels


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def rects(*boxes):
    return lambda x, y: any(l <= x < r and t <= y < b for l, t, r, b in boxes)


def any_of(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def cross(x, y):
    d1 = abs((x - 12) - (y - 12)) / math.sqrt(2)
    d2 = abs((x - 12) + (y - 12)) / math.sqrt(2)
    inside = abs(x - 12) < 8 and abs(y - 12) < 8
    return inside and (d1 < 2 or d2 < 2)


def gear(x, y):
    a = math.atan2(y - 12, x - 12)
    r = math.hypot(x - 12, y - 12)
    outer = 8 + 2 * (math.cos(8 * a) > 0)
    return 4 <= r <= outer


def hand(x, y):
    return (11 <= x < 13 and 6 <= y < 13) or (12 <= x < 17 and 11 <= y < 13)


GLYPHS = [
    ("record", circle(12, 12, 7), (220, 40, 40)),
    ("pause", rects((6, 5, 10, 19), (14, 5, 18, 19)), (240, 240, 240)),
    ("delete", cross, (240, 240, 240)),
    ("timer", any_of(ring(12, 12, 7.5, 9.5), hand), (240, 240, 240)),
    ("mixer", rects((5, 4, 7, 20), (11, 4, 13, 20), (17, 4, 19, 20), (3, 13, 9, 16), (9, 7, 15, 10),
                    (15, 11, 21, 14)), (240, 240, 240)),
    ("settings", gear, (240, 240, 240)),
]


def main():
    cv = Canvas()
    gauge(cv, 0, False)
    gauge(cv, 21, True)
    face(cv, 44, 0, 93, 29, (96, 120, 160), (52, 70, 104), (20, 26, 36), PANEL)     # hot
    down_face(cv)
    face(cv, 44, 78, 93, 107, (78, 88, 108), (44, 50, 64), (20, 24, 32), PANEL)     # normal
    check_cell(cv, 44, 62, False, False)
    check_cell(cv, 60, 62, True, False)
    check_cell(cv, 76, 62, False, True)
    check_cell(cv, 92, 62, True, True)
    track(cv)
    thumb(cv, 0, False)
    thumb(cv, 26, True)
    cv.save_bmp(os.path.join(HERE, "control.bmp"))
    for name, shape, colour in GLYPHS:
        write_png(os.path.join(HERE, "glyphs", name + ".png"), glyph(shape, colour))


if __name__ == "__main__":
    main()
