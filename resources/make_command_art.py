#!/usr/bin/env python3
"""Draws the main window's command pictures into commands/ (Python 3, standard library only).

small.png holds 16 x 16 pictures side by side, large.png the same pictures at 32 x 32: first one
per command in the order of the action list (read from app/main_form/command_table.h), then one
per row of the bar-button table and one per pictured sub-menu (read from app/main_form/bar_buttons.h).
8-bit RGBA, not interlaced. Shapes are drawn in a 16-unit square as signed regions and
supersampled, so edges have soft alpha; the large pictures are the same drawings at twice the
scale. Run it again after changing the drawing or either table.
"""

import math
import os
import re
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# Colours of the Office-style pictures.
INK = (60, 60, 70)
PAPER = (255, 255, 255)
PAGE_EDGE = (110, 120, 140)
BLUE = (40, 95, 190)
LIGHT_BLUE = (150, 190, 240)
GREEN = (20, 140, 50)
RED = (205, 35, 30)
ORANGE = (235, 140, 20)
YELLOW = (245, 200, 60)
FOLDER = (235, 190, 80)
FOLDER_EDGE = (170, 120, 30)
GREY = (140, 140, 150)
LIGHT_GREY = (215, 215, 222)
PURPLE = (120, 60, 170)
TEAL = (20, 130, 140)
BROWN = (126, 82, 40)
LENS = (190, 220, 245)


# ---- PNG -------------------------------------------------------------------------------------

def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def write_png(path, width, height, pixels):
    rows = b"".join(b"\0" + bytes(v for px in pixels[y * width:(y + 1) * width] for v in px)
                    for y in range(height))
    data = (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


# ---- Shapes: functions (x, y) -> bool in the 16-unit square -----------------------------------

def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def frame(x0, y0, x1, y1, w=1.0):
    outer, inner = rect(x0, y0, x1, y1), rect(x0 + w, y0 + w, x1 - w, y1 - w)
    return lambda x, y: outer(x, y) and not inner(x, y)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, w=1.0):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= w / 2


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy or 1)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def line(ax, ay, bx, by, w=1.2):
    return lambda x, y: seg_dist(x, y, ax, ay, bx, by) <= w / 2


def polyline(points, w=1.2):
    parts = [line(*points[i], *points[i + 1], w) for i in range(len(points) - 1)]
    return lambda x, y: any(p(x, y) for p in parts)


def poly(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                hit = not hit
        return hit
    return inside


def arc(cx, cy, r, a0, a1, w=1.4):
    """An arc from angle a0 to a1 (degrees, clockwise on the screen from the +x axis)."""
    def inside(x, y):
        if abs(math.hypot(x - cx, y - cy) - r) > w / 2:
            return False
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        lo, hi = a0 % 360, a1 % 360
        return lo <= a <= hi if lo <= hi else a >= lo or a <= hi
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def sine(x0, x1, cy, amp, cycles, w=1.1, decay=0.0):
    def inside(x, y):
        if x < x0 - w or x > x1 + w:
            return False
        best = 9.0
        for k in range(-3, 4):
            t = min(max(x + k * 0.25, x0), x1)
            f = (t - x0) / (x1 - x0)
            a = amp * (1 - decay * f)
            yy = cy - a * math.sin(f * cycles * 2 * math.pi)
            best = min(best, math.hypot(x - t, y - yy))
        return best <= w / 2
    return inside


def triangle(cx, cy, size, direction):
    """A filled arrow head pointing "right", "left", "up" or "down"."""
    s = size
    pts = {"right": [(cx - s * 0.6, cy - s), (cx + s * 0.8, cy), (cx - s * 0.6, cy + s)],
           "left": [(cx + s * 0.6, cy - s), (cx - s * 0.8, cy), (cx + s * 0.6, cy + s)],
           "up": [(cx - s, cy + s * 0.6), (cx, cy - s * 0.8), (cx + s, cy + s * 0.6)],
           "down": [(cx - s, cy - s * 0.6), (cx, cy + s * 0.8), (cx + s, cy - s * 0.6)]}
    return poly(pts[direction])


def arrow(ax, ay, bx, by, w=1.4, head=2.6):
    ang = math.atan2(by - ay, bx - ax)
    ux, uy = math.cos(ang), math.sin(ang)
    px, py = -uy, ux
    tip = (bx, by)
    base = (bx - ux * head * 1.2, by - uy * head * 1.2)
    headp = poly([tip, (base[0] + px * head, base[1] + py * head),
                  (base[0] - px * head, base[1] - py * head)])
    return union(line(ax, ay, base[0] + ux * 0.3, base[1] + uy * 0.3, w), headp)


# ---- Motifs: lists of (colour, shape[, alpha]) layers ----------------------------------------

def L(colour, shape, alpha=1.0):
    return (colour, shape, alpha)


def page(x0=3, y0=1, x1=13, y1=15):
    fold = 3.5
    body = poly([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)])
    edge = polyline([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1), (x0, y0)], 1.0)
    corner = polyline([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)], 0.9)
    return [L(PAPER, body), L(PAGE_EDGE, edge), L(PAGE_EDGE, corner)]


def wave_on(x0, x1, cy, amp=3.0, colour=BLUE, cycles=2, w=1.2, decay=0.0):
    return [L(colour, sine(x0, x1, cy, amp, cycles, w, decay))]


def doc_wave():
    return page() + wave_on(4.5, 11.5, 9.5, 2.6, BLUE, 2)


def folder():
    back = poly([(1, 4), (6, 4), (7.5, 5.5), (14, 5.5), (14, 14), (1, 14)])
    front = poly([(1, 14), (3, 8), (16, 8), (14, 14)])
    return [L(FOLDER_EDGE, back), L(FOLDER, minus(back, frame(1, 4, 14, 14, 0.0))),
            L(YELLOW, front), L(FOLDER_EDGE, polyline([(1, 14), (3, 8), (15.5, 8), (14, 14), (1, 14)], 0.9))]


def disk(x0=2, y0=2, s=12):
    x1, y1 = x0 + s, y0 + s
    body = poly([(x0, y0), (x1 - 2, y0), (x1, y0 + 2), (x1, y1), (x0, y1)])
    return [L(BLUE, body),
            L(PAPER, rect(x0 + 2.5, y0, x1 - 3, y0 + s * 0.38)),
            L(LIGHT_GREY, rect(x0 + 2.5, y1 - s * 0.38, x1 - 2.5, y1)),
            L(BLUE, rect(x1 - 5.5, y0 + 0.8, x1 - 4.2, y0 + s * 0.3))]


def disc(cx=8, cy=8, r=6.5):
    return [L((200, 205, 215), circle(cx, cy, r)),
            L((170, 200, 240), minus(circle(cx, cy, r * 0.75), circle(cx, cy, r * 0.4)), 0.8),
            L(GREY, ring(cx, cy, r, 0.9)),
            L(PAPER, circle(cx, cy, r * 0.22)),
            L(GREY, ring(cx, cy, r * 0.25, 0.7))]


def magnifier(cx=6.5, cy=6.5, r=4.8):
    return [L(LENS, circle(cx, cy, r), 0.8),
            L(BROWN, line(cx + r * 0.72, cy + r * 0.72, 14.5, 14.5, 2.4)),
            L(INK, ring(cx, cy, r, 1.3))]


def plus(cx, cy, s, colour, w=1.6):
    return [L(colour, union(line(cx - s, cy, cx + s, cy, w), line(cx, cy - s, cx, cy + s, w)))]


def minus_sign(cx, cy, s, colour, w=1.6):
    return [L(colour, line(cx - s, cy, cx + s, cy, w))]


def selection_band(x0, x1, y0=2, y1=14):
    return [L(LIGHT_BLUE, rect(x0, y0, x1, y1), 0.85),
            L(BLUE, union(line(x0, y0, x0, y1, 0.9), line(x1, y0, x1, y1, 0.9)))]


def wave_box():
    return [L(PAPER, rect(1, 3, 15, 13)), L(PAGE_EDGE, frame(1, 3, 15, 13, 0.9))] + \
        wave_on(2.5, 13.5, 8, 3, BLUE, 2)


def badge(layers, dx=0, dy=0, scale=1.0):
    """Moves and shrinks a motif (for small marks in a corner)."""
    out = []
    for colour, shape, alpha in layers:
        out.append(L(colour, (lambda s: lambda x, y: s((x - dx) / scale, (y - dy) / scale))(shape), alpha))
    return out


def clipboard():
    return [L(BROWN, rect(3, 2.5, 13, 15)), L(PAPER, rect(4.5, 4, 11.5, 13.5)),
            L(GREY, rect(6, 1.2, 10, 4)), L(INK, frame(6, 1.2, 10, 4, 0.8))]


def two_pages():
    return page(1, 1, 10, 12) + page(6, 4, 15, 15)


def scissors():
    return [L(INK, line(4, 1.5, 10, 10, 1.3)), L(INK, line(12, 1.5, 6, 10, 1.3)),
            L(RED, ring(4.8, 12, 2.2, 1.4)), L(RED, ring(11.2, 12, 2.2, 1.4))]


def red_x(cx=8, cy=8, s=5, w=2.2):
    return [L(RED, union(line(cx - s, cy - s, cx + s, cy + s, w), line(cx + s, cy - s, cx - s, cy + s, w)))]


def curved_arrow(back):
    if back:
        return [L(BLUE, arc(8.5, 9, 4.5, 200, 360, 1.8)), L(BLUE, arc(8.5, 9, 4.5, 0, 90, 1.8)),
                L(BLUE, triangle(4.3, 7.0, 2.8, "up"))]
    return [L(BLUE, arc(7.5, 9, 4.5, 180, 340, 1.8)), L(BLUE, arc(7.5, 9, 4.5, 90, 180, 1.8)),
            L(BLUE, triangle(11.7, 7.0, 2.8, "up"))]


def play_triangle(cx=8.5, cy=8, s=5.5, colour=GREEN):
    return [L(colour, poly([(cx - s * 0.7, cy - s), (cx + s * 0.8, cy), (cx - s * 0.7, cy + s)]))]


def stop_square():
    return [L(INK, rect(3.5, 3.5, 12.5, 12.5))]


def pause_bars(colour=BLUE):
    return [L(colour, rect(4, 3, 6.8, 13)), L(colour, rect(9.2, 3, 12, 13))]


def record_dot():
    return [L(RED, circle(8, 8, 5.5)), L((255, 140, 130), circle(6.5, 6.2, 1.6), 0.8)]


def double_triangle(direction, colour=BLUE):
    if direction == "left":
        return [L(colour, poly([(8, 3), (8, 13), (1.5, 8)])), L(colour, poly([(14.5, 3), (14.5, 13), (8, 8)]))]
    return [L(colour, poly([(1.5, 3), (1.5, 13), (8, 8)])), L(colour, poly([(8, 3), (8, 13), (14.5, 8)]))]


def to_edge(direction):
    if direction == "left":
        return [L(BLUE, rect(2, 3, 3.8, 13)), L(BLUE, poly([(14, 3), (14, 13), (4, 8)]))]
    return [L(BLUE, rect(12.2, 3, 14, 13)), L(BLUE, poly([(2, 3), (2, 13), (12, 8)]))]


def star(cx, cy, r, colour=YELLOW, edge=ORANGE):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return [L(colour, poly(pts)), L(edge, polyline(pts + [pts[0]], 0.8))]


def gear(cx=8, cy=8):
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        teeth.append(line(cx + 4 * math.cos(a), cy + 4 * math.sin(a),
                          cx + 6.5 * math.cos(a), cy + 6.5 * math.sin(a), 2.2))
    return [L(GREY, union(circle(cx, cy, 5), *teeth)), L(PAPER, circle(cx, cy, 2)),
            L(INK, ring(cx, cy, 5, 0.7))]


def globe():
    return [L(LIGHT_BLUE, circle(8, 8, 6.5)), L(GREEN, poly([(4, 4), (8, 3), (9, 6), (6, 9), (3.5, 8)])),
            L(GREEN, poly([(10, 8), (13, 9), (11, 13), (9, 11)])), L(BLUE, ring(8, 8, 6.5, 1.0))]


def bookmark_flag(colour=RED):
    return [L(INK, line(4, 2, 4, 15, 1.2)), L(colour, poly([(4.5, 2), (13, 4.5), (4.5, 8)]))]


def region_brackets():
    return [L(LIGHT_BLUE, rect(4, 3, 12, 13), 0.8),
            L(ORANGE, polyline([(6, 2), (3, 2), (3, 14), (6, 14)], 1.6)),
            L(ORANGE, polyline([(10, 2), (13, 2), (13, 14), (10, 14)], 1.6))]


def spectrum():
    heights = [5, 9, 12, 8, 10, 6, 4]
    layers = [L(PAPER, rect(1, 1, 15, 15)), L(PAGE_EDGE, frame(1, 1, 15, 15, 0.8))]
    for i, h in enumerate(heights):
        x = 2.5 + i * 1.7
        layers.append(L(GREEN if h < 9 else ORANGE, rect(x, 14 - h, x + 1.2, 14)))
    return layers


def speaker():
    return [L(INK, poly([(1.5, 6), (4.5, 6), (8.5, 2.5), (8.5, 13.5), (4.5, 10), (1.5, 10)])),
            L(BLUE, arc(8.5, 8, 3, 300, 60, 1.2)), L(BLUE, arc(8.5, 8, 5.5, 300, 60, 1.2))]


def mixer_sliders():
    layers = []
    for i, knob in enumerate([10, 5, 8]):
        x = 3.5 + i * 4.5
        layers += [L(GREY, line(x, 2, x, 14, 1.0)), L(BLUE, rect(x - 1.7, knob - 1.2, x + 1.7, knob + 1.2))]
    return layers


def keyboard():
    layers = [L(LIGHT_GREY, rect(0.5, 4, 15.5, 12.5)), L(INK, frame(0.5, 4, 15.5, 12.5, 0.8))]
    for row, y in enumerate([5.5, 8]):
        for i in range(6):
            x = 1.8 + i * 2.2 + row * 0.6
            layers.append(L(INK, rect(x, y, x + 1.3, y + 1.4)))
    layers.append(L(INK, rect(4, 10.3, 12, 11.3)))
    return layers


def ruler(horizontal=True):
    if horizontal:
        layers = [L(YELLOW, rect(1, 5, 15, 11)), L(FOLDER_EDGE, frame(1, 5, 15, 11, 0.8))]
        for i in range(7):
            x = 2.5 + i * 1.8
            layers.append(L(INK, line(x, 5.2, x, 7.5 if i % 2 else 9, 0.7)))
        return layers
    layers = [L(YELLOW, rect(5, 1, 11, 15)), L(FOLDER_EDGE, frame(5, 1, 11, 15, 0.8))]
    for i in range(7):
        y = 2.5 + i * 1.8
        layers.append(L(INK, line(5.2, y, 7.5 if i % 2 else 9, y, 0.7)))
    return layers


def side_bar(left):
    layers = [L(PAPER, rect(1, 2, 15, 14)), L(PAGE_EDGE, frame(1, 2, 15, 14, 0.9))]
    x0, x1 = (1.5, 6) if left else (10, 14.5)
    layers.append(L(LIGHT_BLUE, rect(x0, 2.5, x1, 13.5)))
    for y in (4.5, 7, 9.5):
        layers.append(L(BLUE, rect(x0 + 0.8, y, x1 - 0.8, y + 1.2)))
    return layers


def window_with(bar_at):
    layers = [L(PAPER, rect(1, 2, 15, 14)), L(PAGE_EDGE, frame(1, 2, 15, 14, 0.9)),
              L(BLUE, rect(1, 2, 15, 4))]
    if bar_at == "bottom":
        layers.append(L(LIGHT_GREY, rect(1.5, 11.5, 14.5, 13.5)))
        layers.append(L(GREY, line(5.5, 11.5, 5.5, 13.5, 0.6)))
    elif bar_at == "status":
        layers.append(L(LIGHT_GREY, rect(1.5, 12, 14.5, 13.5)))
        layers.append(L(GREEN, rect(2, 12.3, 5, 13.2)))
    elif bar_at == "transport":
        layers.append(L(LIGHT_GREY, rect(1.5, 4.5, 14.5, 7.5)))
        layers += badge(play_triangle(), 2.5, 4.6, 0.18)
        layers += badge(stop_square(), 6.5, 4.6, 0.18)
    elif bar_at == "zoom":
        layers.append(L(LIGHT_GREY, rect(1.5, 4.5, 14.5, 7.5)))
        layers.append(L(INK, ring(4, 6, 1.1, 0.6)))
        layers.append(L(INK, ring(8, 6, 1.1, 0.6)))
    return layers


def help_circle():
    return [L(BLUE, circle(8, 8, 7)), L(PAPER, arc(8, 6, 2.4, 180, 360, 1.6)),
            L(PAPER, arc(8, 6, 2.4, 0, 60, 1.6)), L(PAPER, line(9.2, 8.1, 8, 9.6, 1.6)),
            L(PAPER, circle(8, 12, 1.0))]


def info_circle():
    return [L(BLUE, circle(8, 8, 7)), L(PAPER, circle(8, 4.6, 1.1)), L(PAPER, rect(7, 6.8, 9, 12.5))]


def exit_door():
    return [L(BROWN, rect(3, 1.5, 10, 14.5)), L(INK, frame(3, 1.5, 10, 14.5, 0.8)),
            L(YELLOW, circle(8.3, 8, 0.8)), L(RED, arrow(8, 8, 15.5, 8, 1.6, 2.4))]


def tutorial_page():
    return page() + [L(BLUE, line(5, 6, 11, 6, 0.8)), L(BLUE, line(5, 8.5, 11, 8.5, 0.8)),
                     L(BLUE, line(5, 11, 9, 11, 0.8))] + badge(help_circle(), 8, 8, 0.5)


def merge_arrows():
    return [L(BLUE, polyline([(2, 3), (7, 8), (14, 8)], 1.6)), L(BLUE, line(2, 13, 7, 8, 1.6)),
            L(BLUE, triangle(13.5, 8, 2.4, "right"))]


def mirror(layers):
    """The motif flipped left to right."""
    return [L(colour, (lambda s: lambda x, y: s(16 - x, y))(shape), alpha)
            for colour, shape, alpha in layers]


# ---- The pictures by name ---------------------------------------------------------------------

def insert_mark(where, what):
    x = {"Begin": 2.5, "Current": 8, "End": 13.5}[where]
    base = [L(PAGE_EDGE, line(1, 11, 15, 11, 0.6))]
    if what == "silence":
        base += [L(BLUE, line(1, 11, 15, 11, 1.3))]
    else:
        base += wave_on(1, 15, 11, 2.5, BLUE, 3)
    return base + [L(GREEN, arrow(x, 1.5, x, 8.5, 1.6, 2.4))]


def effect_wave(extra, wave_colour=BLUE, amp=3.5, cycles=2, decay=0.0):
    return wave_on(1.5, 14.5, 8, amp, wave_colour, cycles, 1.2, decay) + extra


def filter_curve(points, colour=PURPLE):
    return [L(LIGHT_GREY, line(1, 14, 15, 14, 0.6)), L(colour, polyline(points, 1.5))]


PICTURES = {
    "ActionUndo": lambda: curved_arrow(True),
    "ActionRedo": lambda: curved_arrow(False),
    "ActionCut": scissors,
    "ActionCopy": two_pages,
    "ActionCopyToNew": lambda: two_pages() + plus(12.5, 12.5, 2.4, GREEN, 1.5),
    "ActionPaste": lambda: clipboard() + page(7, 6, 15, 15),
    "ActionDelete": lambda: red_x(),
    "ActionSelectAll": lambda: wave_box() + [L(LIGHT_BLUE, rect(1.5, 3.5, 14.5, 12.5), 0.45),
                                             L(BLUE, frame(1, 3, 15, 13, 1.1))],
    "ActionSelectToStart": lambda: selection_band(1, 8) + wave_on(1, 15, 8, 3) + [L(GREEN, triangle(4.5, 8, 2.3, "left"))],
    "ActionSelectToEnd": lambda: selection_band(8, 15) + wave_on(1, 15, 8, 3) + [L(GREEN, triangle(11.5, 8, 2.3, "right"))],
    "ActionSelectSpecifiedTime": lambda: selection_band(4, 12) + [L(PAPER, circle(8, 8, 4.5)),
                                                                  L(INK, ring(8, 8, 4.5, 1.0)),
                                                                  L(INK, polyline([(8, 5), (8, 8), (10.5, 9)], 1.0))],
    "ActionMixFile": lambda: wave_on(1, 15, 5.5, 2.5, BLUE, 2) + wave_on(1, 15, 10.5, 2.5, GREEN, 3) + plus(13, 13, 2.2, ORANGE, 1.4),
    "ActionRepeatLoop": lambda: [L(GREEN, arc(8, 8, 5.5, 200, 340, 1.8)), L(GREEN, arc(8, 8, 5.5, 20, 160, 1.8)),
                                 L(GREEN, triangle(13.2, 8.2, 2.4, "down")), L(GREEN, triangle(2.8, 7.8, 2.4, "up"))],
    "ActionNewFile": lambda: page() + star(12, 4, 3.5),
    "ActionOpenFile": folder,
    "ActionLoadCD": lambda: disc() + [L(GREEN, arrow(13, 3, 13, 13.5, 1.6, 2.4))],
    "ActionSaveFile": disk,
    "ActionSaveAs": lambda: disk(1, 1, 11) + [L(ORANGE, line(9, 14.5, 15, 8.5, 1.8)), L(INK, line(8.5, 15, 9.5, 14, 1.0))],
    "ActionCloseFile": lambda: doc_wave() + badge(red_x(8, 8, 4, 2.4), 7, 7, 0.55),
    "ActionConvertSampleRate": lambda: wave_on(1, 7, 8, 3, BLUE, 1.5) + wave_on(9, 15, 8, 3, GREEN, 3) + [L(ORANGE, triangle(8, 8, 1.8, "right"))],
    "ActionEditID3": lambda: doc_wave() + [L(ORANGE, poly([(8, 9), (12, 9), (15.5, 12), (12, 15), (8, 15)])),
                                          L(PAPER, circle(9.7, 12, 0.9))],
    "ActionPasteMix": lambda: clipboard() + wave_on(5, 15, 10, 2.5, GREEN, 2) + plus(12.5, 4.5, 2, ORANGE, 1.3),
    "ActionTrim": lambda: selection_band(4, 12) + wave_on(4, 12, 8, 3, BLUE, 1.5) + [L(GREY, line(1, 8, 4, 8, 0.6)), L(GREY, line(12, 8, 15, 8, 0.6))] + red_x(2, 3, 1.5, 1.2) + red_x(14, 3, 1.5, 1.2),
    "ActionOptions": gear,
    "ActionExit": exit_door,
    "ActionBatch": lambda: page(1, 1, 9, 10) + page(4, 3.5, 12, 12.5) + page(7, 6, 15, 15) + wave_on(8, 14, 11, 1.8, BLUE, 2, 1.0),
    "ActionHelp": help_circle,
    "ActionAbout": info_circle,
    "ActionTrimStart": lambda: wave_on(6, 15, 8, 3) + [L(GREY, line(1, 8, 6, 8, 0.6)), L(RED, line(5.5, 1.5, 5.5, 14.5, 1.4))] + red_x(2.8, 3, 1.5, 1.2),
    "ActionTrimEnd": lambda: wave_on(1, 10, 8, 3) + [L(GREY, line(10, 8, 15, 8, 0.6)), L(RED, line(10.5, 1.5, 10.5, 14.5, 1.4))] + red_x(13.2, 3, 1.5, 1.2),
    "ActionSilenceSelect": lambda: selection_band(5, 11) + wave_on(1, 5, 8, 3, BLUE, 1) + [L(BLUE, line(5, 8, 11, 8, 1.3))] + wave_on(11, 15, 8, 3, BLUE, 1),
    "ActionSaveSelect": lambda: selection_band(3, 15) + badge(disk(), 0, 5, 0.62),
    "ActionInsertSilenceBegin": lambda: insert_mark("Begin", "silence"),
    "ActionInsertSilenceCurrent": lambda: insert_mark("Current", "silence"),
    "ActionInsertSilenceEnd": lambda: insert_mark("End", "silence"),
    "ActionInsertFileBegin": lambda: insert_mark("Begin", "file"),
    "ActionInsertFileCurrent": lambda: insert_mark("Current", "file"),
    "ActionInsertFileEnd": lambda: insert_mark("End", "file"),
    "ActionRecord": record_dot,
    "ActionPlay": play_triangle,
    "ActionPlayToEnd": lambda: play_triangle(6.5, 8, 5) + [L(GREEN, rect(12, 3, 14, 13))],
    "ActionLoopPlay": lambda: play_triangle(7.5, 8, 3.6) + [L(GREEN, arc(8, 8, 6.3, 200, 340, 1.4)), L(GREEN, arc(8, 8, 6.3, 20, 160, 1.4))],
    "ActionPause": pause_bars,
    "ActionStop": stop_square,
    "ActionStart": lambda: to_edge("left"),
    "ActionRewind": lambda: double_triangle("left"),
    "ActionForword": lambda: double_triangle("right"),
    "ActionEnd": lambda: to_edge("right"),
    "ActionAmplify": lambda: effect_wave([L(GREEN, triangle(13.5, 4, 2.2, "up"))], BLUE, 5.5, 2),
    "ActionNormalize": lambda: [L(ORANGE, line(1, 2, 15, 2, 0.9)), L(ORANGE, line(1, 14, 15, 14, 0.9))] + effect_wave([], BLUE, 5.6, 2),
    "ActionDynamicRangeCompressor": lambda: [L(GREY, line(1, 4, 15, 4, 0.6)), L(GREY, line(1, 12, 15, 12, 0.6))] + effect_wave([L(ORANGE, triangle(8, 2, 1.8, "down")), L(ORANGE, triangle(8, 14, 1.8, "up"))], BLUE, 3, 3),
    "ActionHighPass": lambda: filter_curve([(1, 13), (6, 13), (10, 4), (15, 4)]),
    "ActionEqualizer": mixer_sliders,
    "ActionEcho": lambda: wave_on(1, 6, 8, 4.5, BLUE, 1) + wave_on(6.5, 11, 8, 2.5, BLUE, 1) + wave_on(11.5, 15, 8, 1.2, LIGHT_BLUE, 1),
    "ActionReverb": lambda: effect_wave([], BLUE, 5, 4, 0.85) + [L(PURPLE, arc(2, 8, 4, 300, 60, 0.8))],
    "ActionReverse": lambda: effect_wave([], LIGHT_BLUE, 3, 2) + [L(ORANGE, arrow(14, 8, 2, 8, 1.6, 2.4))],
    "ActionFadeIn": lambda: mirror([L(LIGHT_BLUE, poly([(1, 2), (15, 8), (1, 14)]), 0.7)] + effect_wave([], BLUE, 5.5, 3, 1.0)),
    "ActionFadeOut": lambda: [L(LIGHT_BLUE, poly([(1, 2), (15, 8), (1, 14)]), 0.7)] + effect_wave([], BLUE, 5.5, 3, 1.0),
    "ActionFadeOutAndTrim": lambda: [L(LIGHT_BLUE, poly([(1, 2), (11, 8), (1, 14)]), 0.7)] + wave_on(1, 11, 8, 5.5, BLUE, 2, 1.0, 1.0) + red_x(13.5, 8, 1.6, 1.2),
    "ActionCrossFade": lambda: [L(BLUE, line(1, 3, 15, 13, 1.4)), L(GREEN, line(1, 13, 15, 3, 1.4))],
    "ActionEnvelope": lambda: effect_wave([], LIGHT_BLUE, 4, 3) + [L(ORANGE, polyline([(1, 10), (5, 4), (10, 6), (15, 3)], 1.2))] + [L(INK, rect(x - 1, y - 1, x + 1, y + 1)) for x, y in [(5, 4), (10, 6)]],
    "ActionMixStereo": lambda: wave_on(1, 15, 4.5, 2.2, BLUE, 2) + wave_on(1, 15, 11.5, 2.2, GREEN, 2) + [L(ORANGE, arrow(8, 6.5, 8, 10, 1.2, 1.8))],
    "ActionNoiseReduction": lambda: [L(GREY, polyline([(1 + i, 8 + (2.5 if i % 2 else -2.5)) for i in range(0, 8)], 0.7))] + wave_on(8, 15, 8, 3, BLUE, 1),
    "ActionSpeedChange": lambda: effect_wave([], BLUE, 3, 4) + [L(ORANGE, triangle(4, 13.5, 2, "right")), L(ORANGE, triangle(7, 13.5, 2, "right"))],
    "ActionPitchChange": lambda: effect_wave([], BLUE, 3, 2) + [L(ORANGE, arrow(13.5, 14, 13.5, 2, 1.4, 2.0))],
    "ActionPhaser": lambda: wave_on(1, 15, 8, 4, BLUE, 2) + wave_on(1, 15, 8, 4, PURPLE, 2.5),
    "ActionFlanger": lambda: wave_on(1, 15, 8, 4, BLUE, 3) + wave_on(2, 15, 8, 4, TEAL, 3),
    "ActionChorus": lambda: wave_on(1, 15, 6, 2.5, BLUE, 2) + wave_on(1, 15, 8, 2.5, PURPLE, 2) + wave_on(1, 15, 10, 2.5, TEAL, 2),
    "ActionSetBookmark": bookmark_flag,
    "ActionOpenBookmarkList": lambda: [L(PAPER, rect(1, 1, 15, 15)), L(PAGE_EDGE, frame(1, 1, 15, 15, 0.8))] + badge(bookmark_flag(), 1, 1, 0.55) + [L(INK, line(6, 4, 13, 4, 0.8)), L(INK, line(3, 10, 13, 10, 0.8)), L(INK, line(3, 13, 13, 13, 0.8))],
    "ActionAddRegion": lambda: region_brackets() + plus(8, 8, 2.4, GREEN, 1.6),
    "ActionOpenRegionList": lambda: [L(PAPER, rect(1, 1, 15, 15)), L(PAGE_EDGE, frame(1, 1, 15, 15, 0.8))] + badge(region_brackets(), 1, 1, 0.5) + [L(INK, line(6, 4, 13, 4, 0.8)), L(INK, line(3, 10, 13, 10, 0.8)), L(INK, line(3, 13, 13, 13, 0.8))],
    "ActionFrequencyAnalysis": spectrum,
    "ActionTextToSpeech": lambda: [L(PAPER, poly([(1, 2), (12, 2), (12, 9), (6, 9), (3, 12), (3.5, 9), (1, 9)])),
                                   L(PAGE_EDGE, polyline([(1, 2), (12, 2), (12, 9), (6, 9), (3, 12), (3.5, 9), (1, 9), (1, 2)], 0.8)),
                                   L(INK, line(3, 4.5, 10, 4.5, 0.8)), L(INK, line(3, 6.7, 8, 6.7, 0.8))] + wave_on(8, 15, 12.5, 2, BLUE, 2),
    "ActionShowCommandBar": lambda: side_bar(True),
    "ActionBarOntheLeft": lambda: side_bar(True) + [L(GREEN, triangle(10.5, 8, 2, "left"))],
    "ActionBarOntheRight": lambda: side_bar(False) + [L(GREEN, triangle(5.5, 8, 2, "right"))],
    "ActionZoomIn": lambda: magnifier() + plus(6.5, 6.5, 2.6, GREEN, 1.5),
    "ActionZoomOut": lambda: magnifier() + minus_sign(6.5, 6.5, 2.6, RED, 1.5),
    "ActionZoomToSelection": lambda: magnifier() + [L(BLUE, frame(4, 4, 9, 9, 0.9))],
    "ActionZoomFull": lambda: magnifier() + [L(BLUE, line(3.5, 6.5, 9.5, 6.5, 1.0)), L(BLUE, triangle(3.4, 6.5, 1.5, "left")), L(BLUE, triangle(9.6, 6.5, 1.5, "right"))],
    "ActionPlayAndPause": lambda: play_triangle(5.5, 8, 4.5) + [L(BLUE, rect(10, 3.5, 11.6, 12.5)), L(BLUE, rect(13, 3.5, 14.6, 12.5))],
    "ActionProductPage": lambda: globe() + badge(doc_wave(), 7, 7, 0.55),
    "ActionTechnicalSupport": lambda: globe() + badge(help_circle(), 7, 7, 0.55),
    "ActionCompanyHomepage": lambda: globe() + [L(BROWN, poly([(9, 15), (9, 11), (12, 8.5), (15, 11), (15, 15)])), L(RED, poly([(8.3, 11.3), (12, 8), (15.7, 11.3), (15.7, 10), (12, 6.8), (8.3, 10)]))],
    "ActionBottomBar": lambda: window_with("bottom"),
    "ActionStatusBar": lambda: window_with("status"),
    "ActionWelcomeWindow": lambda: [L(ORANGE, rect(1, 2, 15, 14)), L(PAPER, rect(2, 4.5, 14, 13)), L(BROWN, frame(1, 2, 15, 14, 0.8))] + wave_on(3, 13, 8.8, 2.5, BLUE, 2),
    "ActionWaveformMode": lambda: wave_box(),
    "ActionSpectralMode": spectrum,
    "ActionHorizontalFormatDecimcal": lambda: ruler(True) + [L(BLUE, circle(12.5, 12.5, 2.8)), L(PAPER, polyline([(12.5, 11), (12.5, 12.5), (13.7, 13.2)], 0.7))],
    "ActionHorizontalFormatSample": lambda: ruler(True) + [L(BLUE, circle(x, 13, 0.9)) for x in (9, 11.5, 14)],
    "ActionHorizontalFormatVisible": lambda: ruler(True),
    "ActionVerticalFormatSample": lambda: ruler(False) + [L(BLUE, circle(13.5, y, 0.9)) for y in (9, 11.5, 14)],
    "ActionVerticalFormatNormalized": lambda: ruler(False) + [L(BLUE, line(12, 3, 15, 3, 0.9)), L(BLUE, line(12, 13, 15, 13, 0.9)), L(BLUE, line(13.5, 3, 13.5, 13, 0.7))],
    "ActionVerticalFormatDecibel": lambda: ruler(False) + [L(BLUE, poly([(12, 14), (15.5, 14), (15.5, 4)]))],
    "ActionVerticalFormatVisiable": lambda: ruler(False),
    "ActionFileMerger": lambda: merge_arrows(),
    "ActionWmaInformation": lambda: doc_wave() + badge(info_circle(), 7, 7, 0.55),
    "ActionAudioCDBurner": lambda: disc() + [L(ORANGE, poly([(12, 15), (10, 11), (12, 12), (12.5, 8), (15, 12), (14.5, 15)])), L(RED, poly([(12.3, 14.8), (11.5, 12.5), (12.7, 13.2), (13.2, 11), (14.3, 13.5), (13.9, 14.8)]))],
    "ActionAudioCDRipper": lambda: disc() + wave_on(9, 15.5, 13.5, 1.8, GREEN, 2, 1.2),
    "ActionDiscEraser": lambda: disc() + [L(PAPER, rect(8.5, 9, 15.5, 15)), L(RED, poly([(9, 12), (12, 9), (15.5, 12.5), (12.5, 15.5)])), L(INK, polyline([(9, 12), (12, 9), (15.5, 12.5), (12.5, 15.5), (9, 12)], 0.6))],
    "ActionVerticalZoomIn": lambda: magnifier(7, 6.5, 4.5) + [L(GREEN, arrow(6.5, 10.5, 6.5, 1, 1.2, 1.8)), L(GREEN, arrow(6.5, 2.5, 6.5, 12, 1.2, 1.8))],
    "ActionVerticalZoomOut": lambda: magnifier(7, 6.5, 4.5) + [L(RED, arrow(6.5, 2, 6.5, 5.5, 1.2, 1.6)), L(RED, arrow(6.5, 11, 6.5, 7.5, 1.2, 1.6))],
    "ActionZoomToRight": lambda: magnifier() + [L(BLUE, arrow(3, 6.5, 10, 6.5, 1.2, 1.8))],
    "ActionZoomToLeft": lambda: magnifier() + [L(BLUE, arrow(10, 6.5, 3, 6.5, 1.2, 1.8))],
    "ActionWindowsMixer": speaker,
    "ActionTopTransportBar": lambda: window_with("transport"),
    "ActionTopZoomBar": lambda: window_with("zoom"),
    # Bar buttons and sub-menus without an action.
    "qxBarButtonQuickBar": lambda: side_bar(True),
    "qxBarButtonHorizontalScale": lambda: ruler(True),
    "qxBarButtonVerticalScale": lambda: ruler(False),
    "qxBarButtonLeftChannel": lambda: wave_on(1, 15, 5, 2.5, BLUE, 2) + wave_on(1, 15, 11.5, 2.5, LIGHT_GREY, 2) + [L(INK, rect(0.5, 2, 2.2, 8))],
    "qxBarButtonRightChannel": lambda: wave_on(1, 15, 5, 2.5, LIGHT_GREY, 2) + wave_on(1, 15, 11.5, 2.5, GREEN, 2) + [L(INK, rect(0.5, 8.5, 2.2, 14.5))],
    "qxBarButtonBothChannels": lambda: wave_on(1, 15, 5, 2.5, BLUE, 2) + wave_on(1, 15, 11.5, 2.5, GREEN, 2),
    "qxBarButtonFAQ": tutorial_page,
    "qxBarButtonKeyboard": keyboard,
    "qxBarButtonCassetteNoiseReduction": lambda: [L(INK, rect(1, 3, 15, 13)), L(LIGHT_GREY, rect(2, 4, 14, 9)), L(PAPER, ring(5, 6.5, 1.5, 1.0)), L(PAPER, ring(11, 6.5, 1.5, 1.0)), L(GREY, rect(4, 10, 12, 13))],
    "qxBarButtonVoiceBreathNoiseReduction": lambda: [L(INK, rect(6, 1, 10, 9)), L(INK, arc(8, 6, 4.5, 0, 180, 1.1)), L(INK, line(8, 10.5, 8, 14, 1.1)), L(INK, line(5, 14.5, 11, 14.5, 1.1))] + wave_on(10.5, 15.5, 3, 1.5, BLUE, 1.5, 1.0),
    "qxBarButtonVibrato": lambda: wave_on(1, 15, 8, 4, BLUE, 5, 1.1),
    "qxBarButtonPeakEQ": lambda: filter_curve([(1, 11), (5, 11), (8, 3), (11, 11), (15, 11)]),
    "qxBarButtonNotchFilter": lambda: filter_curve([(1, 4), (6, 4), (8, 13), (10, 4), (15, 4)]),
    "qxBarButtonBandPass": lambda: filter_curve([(1, 13), (5, 4), (11, 4), (15, 13)]),
    "qxBarButtonLowPass": lambda: filter_curve([(1, 4), (6, 4), (10, 13), (15, 13)]),
    "qxBarButtonLowShelf": lambda: filter_curve([(1, 4), (5, 4), (9, 9), (15, 9)]),
    "qxBarButtonHighShelf": lambda: filter_curve([(1, 9), (7, 9), (11, 4), (15, 4)]),
    "qxBarButtonInvert": lambda: wave_on(1, 15, 8, 3.5, BLUE, 1.5) + wave_on(1, 15, 8, -3.5, ORANGE, 1.5),
    "qxBarButtonFavorites": lambda: star(8, 8.5, 7),
    "qxBarButtonAddFavorite": lambda: star(7, 8.5, 6.5) + plus(12.5, 12.5, 2.5, GREEN, 1.7),
    "qxBarButtonEditFavorites": lambda: star(7, 7.5, 6.5) + [L(ORANGE, line(8, 15, 15, 8, 2.0)), L(INK, line(7.5, 15.5, 8.5, 14.5, 1.0))],
    "qxBarButtonShowCommandBar": lambda: side_bar(True),
    "qxBarButtonBarOntheLeft": lambda: side_bar(True) + [L(GREEN, triangle(10.5, 8, 2, "left"))],
    "qxBarButtonBarOntheRight": lambda: side_bar(False) + [L(GREEN, triangle(5.5, 8, 2, "right"))],
    "qxBarButtonSelect": lambda: selection_band(4, 12) + wave_on(1, 15, 8, 3),
    "qxBarButtonEffect": lambda: effect_wave([], BLUE, 3.5, 2) + star(12, 4, 3.4),
    "qxBarLargeButtonToolbarKey": keyboard,
    "qxBarSubItemInsertSilence": lambda: insert_mark("Current", "silence"),
    "qxBarSubItemInsertFile": lambda: insert_mark("Current", "file"),
    "qxBarSubItemHorizontal": lambda: ruler(True),
    "qxBarSubItemVertical": lambda: ruler(False),
}


def picture(name):
    key = re.sub(r"^(qxBarButtonFAQ)\d$", r"\1", name)
    if key not in PICTURES:
        raise SystemExit(f"no picture for {name}")
    return PICTURES[key]()


# ---- Rendering --------------------------------------------------------------------------------

def render(layers, size, samples):
    scale = size / 16.0
    pixels = []
    offsets = [(i + 0.5) / samples for i in range(samples)]
    n = samples * samples
    for py in range(size):
        for px in range(size):
            acc_r = acc_g = acc_b = acc_a = 0.0
            for oy in offsets:
                for ox in offsets:
                    x = (px + ox) / scale
                    y = (py + oy) / scale
                    r = g = b = a = 0.0
                    for colour, inside, alpha in layers:
                        if alpha > 0 and inside(x, y):
                            r = colour[0] * alpha + r * (1 - alpha)
                            g = colour[1] * alpha + g * (1 - alpha)
                            b = colour[2] * alpha + b * (1 - alpha)
                            a = alpha + a * (1 - alpha)
                    acc_r += r
                    acc_g += g
                    acc_b += b
                    acc_a += a
            if acc_a > 0:
                pixels.append((round(acc_r / acc_a), round(acc_g / acc_a), round(acc_b / acc_a),
                               round(acc_a / n * 255)))
            else:
                pixels.append((0, 0, 0, 0))
    return pixels


def names():
    table = open(os.path.join(ROOT, "app/main_form/command_table.h"), encoding="utf-8").read()
    commands = ["Action" + name for name in re.findall(r"^\s*X\((\w+), u\"", table, re.M)]
    buttons_h = open(os.path.join(ROOT, "app/main_form/bar_buttons.h"), encoding="utf-8").read()
    buttons = ["qxBar" + kind + name
               for kind, name in re.findall(r"^\s*X\((Button|LargeButton), (\w+),", buttons_h, re.M)]
    sub_menus = re.search(r"#define QUILLON_PICTURED_SUB_MENUS\(X\)(.*)", buttons_h).group(1)
    buttons += ["qxBarSubItem" + name for name in re.findall(r"X\((\w+)\)", sub_menus)]
    return commands + buttons


def strip(all_names, size, samples):
    pictures = [render(picture(name), size, samples) for name in all_names]
    width = size * len(pictures)
    pixels = []
    for y in range(size):
        for p in pictures:
            pixels.extend(p[y * size:(y + 1) * size])
    return width, pixels


def main():
    out = os.path.join(HERE, "commands")
    os.makedirs(out, exist_ok=True)
    all_names = names()
    for file, size, samples in (("small.png", 16, 4), ("large.png", 32, 3)):
        width, pixels = strip(all_names, size, samples)
        write_png(os.path.join(out, file), width, size, pixels)
    print(f"{len(all_names)} pictures")


if __name__ == "__main__":
    main()
