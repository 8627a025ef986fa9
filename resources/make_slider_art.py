#!/usr/bin/env python3
"""Draws the image slider's four default bitmaps into slider/ (Python 3, standard library only).

hthumb.bmp (40 x 13: the normal and the pressed thumb side by side), hruler.bmp (10 x 8: the
horizontal ruler pattern, 2-pixel end caps), vthumb.bmp (26 x 20: two 13 x 20 thumbs) and
vruler.bmp (8 x 10). 24-bit bottom-up BMP files; magenta marks what is left out, and every
picture has it in its lower-left pixel, which the slider takes as the transparent colour.
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "slider")

KEY = (255, 0, 255)
FACE = (212, 208, 200)
LIGHT = (255, 255, 255)
SHADOW = (128, 128, 128)
DARK = (64, 64, 64)
PRESSED = (190, 200, 225)
GROOVE = (236, 233, 216)


def write_bmp(name, width, height, pixel, folder=OUT):
    """A 24-bit bottom-up BMP of pixel(x, y) -> (r, g, b) named `name` in `folder`."""
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (stride - width * 3)
        rows.append(bytes(row))
    body = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(header + info + body)


def thumb(w, h, pressed):
    """A raised box with cut corners; the pressed picture is sunken and tinted."""
    def pixel(x, y):
        if (x, y) in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
            return KEY
        top_left = x == 0 or y == 0
        bottom_right = x == w - 1 or y == h - 1
        inner_br = x == w - 2 or y == h - 2
        if pressed:
            if top_left:
                return DARK
            if bottom_right:
                return LIGHT
            return PRESSED
        if bottom_right:
            return DARK
        if top_left:
            return LIGHT
        if inner_br:
            return SHADOW
        if w > h and x == w // 2 and 3 <= y <= h - 4:
            return SHADOW
        if h > w and y == h // 2 and 3 <= x <= w - 4:
            return SHADOW
        return FACE
    return pixel


def side_by_side(w, h):
    normal = thumb(w, h, False)
    pressed = thumb(w, h, True)
    return lambda x, y: normal(x, y) if x < w else pressed(x - w, y)


def ruler(length, across, horizontal):
    """A sunken groove across rows (or columns) 2 to 5, with 2-pixel rounded end caps."""
    def pixel(x, y):
        along, cross = (x, y) if horizontal else (y, x)
        if cross < 2 or cross > 5:
            return KEY
        cap = along < 2 or along >= length - 2
        if cap and (cross == 2 or cross == 5) and (along == 0 or along == length - 1):
            return KEY
        if cross == 2 or (cap and along == 0):
            return SHADOW
        if cross == 5:
            return LIGHT
        if cross == 3:
            return DARK
        return GROOVE
    return pixel


def main():
    os.makedirs(OUT, exist_ok=True)
    write_bmp("hthumb.bmp", 40, 13, side_by_side(20, 13))
    write_bmp("hruler.bmp", 10, 8, ruler(10, 8, True))
    write_bmp("vthumb.bmp", 26, 20, side_by_side(13, 20))
    write_bmp("vruler.bmp", 8, 10, ruler(10, 8, False))


if __name__ == "__main__":
    main()
