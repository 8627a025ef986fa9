#!/usr/bin/env python3
"""Draws the batch converter's file-row icon into batch/ (Python 3, standard library only).

audio_file.bmp (16 x 16): a page with a folded corner and a blue waveform across it. A 24-bit
bottom-up BMP; magenta marks what is left out and sits in the lower-left pixel, which the file
list's image list takes as the transparent colour.
"""

import os

from make_slider_art import write_bmp

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "batch")

KEY = (255, 0, 255)
PAGE = (255, 255, 255)
EDGE = (96, 96, 96)
FOLD = (200, 200, 200)
WAVE = (40, 90, 200)

SIZE = 16
LEFT, RIGHT, TOP, BOTTOM = 2, 13, 0, 15  # the page's outline, inclusive
CORNER = 4  # the folded corner's size
# The waveform's height above and below its middle line, one value a column inside the page.
WAVE_HEIGHTS = [1, 3, 2, 4, 1, 3, 2, 1, 3, 1]
MIDDLE = 9


def audio_file(x, y):
    if x < LEFT or x > RIGHT or y < TOP or y > BOTTOM:
        return KEY
    fold_x = RIGHT - CORNER
    # Above the fold's diagonal the corner is cut away.
    if x > fold_x and y < x - fold_x:
        return KEY
    if x > fold_x and y == x - fold_x:
        return EDGE
    if x == fold_x and y <= CORNER or y == CORNER and x >= fold_x:
        return EDGE
    if x > fold_x and y < CORNER:
        return FOLD
    if x in (LEFT, RIGHT) or y in (TOP, BOTTOM):
        return EDGE
    column = x - LEFT - 1
    if 0 <= column < len(WAVE_HEIGHTS) and abs(y - MIDDLE) <= WAVE_HEIGHTS[column]:
        return WAVE
    return PAGE


def main():
    os.makedirs(OUT, exist_ok=True)
    write_bmp("audio_file.bmp", SIZE, SIZE, audio_file, OUT)


if __name__ == "__main__":
    main()
