#!/usr/bin/env python3
"""Draws the pictures of the navigation bar's built-in skins (Python 3, standard library only).

One folder per colour scheme (blue, black, silver, vista) receives the same set of 8-bit RGBA
PNG files, drawn from the scheme's palette below. The skin descriptions (*.skin.ini) beside this
script name them; the build packs descriptions and pictures into the skin streams the program
carries. Run it again after changing the drawing.

Pictures hold one frame per state, stacked from top to bottom in the order the description's
States line lists them (normal, hot, pressed, ...), and elements with two images hold the
frames of the second image below those of the first.
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

CLEAR = (0, 0, 0, 0)


def rgb(value, alpha=255):
    return ((value >> 16) & 255, (value >> 8) & 255, value & 255, alpha)


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(4))


class Picture:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[CLEAR] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill(self, left, top, right, bottom, colour):
        for y in range(max(top, 0), min(bottom, self.height)):
            for x in range(max(left, 0), min(right, self.width)):
                self.pixels[y][x] = colour

    def gradient(self, left, top, right, bottom, first, last):
        rows = max(bottom - top - 1, 1)
        for y in range(top, bottom):
            colour = mix(first, last, (y - top) / rows)
            self.fill(left, y, right, y + 1, colour)

    def hgradient(self, left, top, right, bottom, first, last):
        columns = max(right - left - 1, 1)
        for x in range(left, right):
            colour = mix(first, last, (x - left) / columns)
            self.fill(x, top, x + 1, bottom, colour)

    def frame(self, left, top, right, bottom, colour, round_corners=False):
        self.fill(left, top, right, top + 1, colour)
        self.fill(left, bottom - 1, right, bottom, colour)
        self.fill(left, top, left + 1, bottom, colour)
        self.fill(right - 1, top, right, bottom, colour)
        if round_corners:
            for x, y in ((left, top), (right - 1, top), (left, bottom - 1), (right - 1, bottom - 1)):
                self.put(x, y, CLEAR)

    def save(self, path):
        raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", header))
            out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            out.write(chunk(b"IEND", b""))


# Per scheme: button face gradient, border, hot, pressed, checked and checked-hot gradients with
# their frame colour, the glyph colour and the pane header gradient.
SCHEMES = {
    "blue": dict(face=(0xE3EFFF, 0xB1D3FF), border=0x6593CF, glyph=0x15428B,
                 header=(0xDCE9FA, 0xB7D0F0), splitter=(0xC7DBF5, 0x9EBFEB),
                 track=(0xD5E4F7, 0xEEF4FD)),
    "black": dict(face=(0x8A8A8A, 0x4A4A4A), border=0x2B2B2B, glyph=0xFFFFFF,
                  header=(0x5E5E5E, 0x383838), splitter=(0x6A6A6A, 0x444444),
                  track=(0x404040, 0x5A5A5A)),
    "silver": dict(face=(0xF7F8FA, 0xD2D6DD), border=0xA5ACB5, glyph=0x3B3B3B,
                   header=(0xEEF0F3, 0xCBD0D8), splitter=(0xE0E3E8, 0xC2C7CF),
                   track=(0xE1E4E8, 0xF4F5F7)),
    "vista": dict(face=(0xF5FAFE, 0xD9EAF9), border=0x8DB2E3, glyph=0x1E395B,
                  header=(0xEAF3FC, 0xCFE2F6), splitter=(0xDDEBF8, 0xBCD5F0)),
}
WARM = dict(hot=((0xFFFBDA, 0xFFD865), 0xDBCE99), pressed=((0xFFBC6A, 0xFFA53D), 0xC2762B),
            checked=((0xFFD89A, 0xFFBA50), 0xC2762B), checkedhot=((0xFDAE66, 0xFB8D3B), 0xC2762B))
COOL = dict(hot=((0xEEF7FE, 0xD3EAFC), 0xB8D6FB), pressed=((0xCDE6FB, 0xA9D4F7), 0x7DA2CE),
            checked=((0xDCEEFD, 0xBEDFFA), 0x84ACDD), checkedhot=((0xC6E3FB, 0xA4D0F6), 0x6C96C9))


# The black scheme's white captions need a deeper orange under them.
DEEP = dict(WARM, checked=((0xE9A84E, 0xC77A22), 0x7A4A10),
            checkedhot=((0xEE9A45, 0xCF6A1E), 0x7A4A10))


def lit(scheme_name, kind):
    palette = {"vista": COOL, "black": DEEP}.get(scheme_name, WARM)
    (first, last), edge = palette[kind]
    return rgb(first), rgb(last), rgb(edge)


def stacked(width, height, frames):
    """A picture of frames drawn by the callables, from top to bottom."""
    picture = Picture(width, height * len(frames))
    for index, draw in enumerate(frames):
        if draw is not None:
            draw(picture, index * height, height)
    return picture


def box(first, last, edge, round_corners=True):
    def draw(picture, top, height):
        picture.gradient(0, top, picture.width, top + height, first, last)
        picture.frame(0, top, picture.width, top + height, edge, round_corners)
    return draw


def flat(first, last, top_line):
    def draw(picture, top, height):
        picture.gradient(0, top + 1, picture.width, top + height, first, last)
        picture.fill(0, top, picture.width, top + 1, top_line)
    return draw


def chevrons(size, direction, colour):
    """Two chevrons of two-pixel strokes pointing in the direction, centred."""
    picture = Picture(size, size)
    mid = size // 2
    for offset in (-2, 2):
        for step in range(4):
            for thick in (0, 1):
                if direction in ("up", "down"):
                    tip = mid + offset - (2 if direction == "down" else -1)
                    y = tip + (step if direction == "down" else -step) + thick
                    picture.put(mid - 4 + step, y, colour)
                    picture.put(mid + 3 - step, y, colour)
                else:
                    tip = mid + offset - (2 if direction == "right" else -1)
                    x = tip + (step if direction == "right" else -step) + thick
                    picture.put(x, mid - 4 + step, colour)
                    picture.put(x, mid + 3 - step, colour)
    return picture


def triangle(size, pointing_up, colour):
    picture = Picture(size, size)
    for row in range(4):
        y = size // 2 - 2 + row
        half = row if pointing_up else 3 - row
        picture.fill(size // 2 - half - 1, y, size // 2 + half, y + 1, colour)
    return picture


def grip(colour, light):
    picture = Picture(34, 4)
    for x in range(1, 34, 4):
        picture.fill(x + 1, 2, x + 3, 4, light)
        picture.fill(x, 1, x + 2, 3, colour)
    return picture


# The scroll bar's parts: the length of an arrow button and the bar's breadth, and the length
# of a thumb's picture, which is also the shortest a thumb gets.
SCROLL_SIZE = 17
THUMB_LENGTH = 16


def draw_scroll_parts(name, palette, save):
    """The scroll bar of the Office-style explorer bar: arrow buttons, track and thumbs, each
    drawn for a vertical and a horizontal bar (gradients run across the bar)."""
    track = tuple(rgb(c) for c in palette["track"])
    face = tuple(rgb(c) for c in palette["face"])
    border = rgb(palette["border"])
    glyph = rgb(palette["glyph"])
    hot = lit(name, "hot")
    pressed = lit(name, "pressed")
    faded = tuple(mix(c, rgb(0xFFFFFF), 0.5) for c in track)

    def across(vertical, colours):
        """A fill of the whole frame with the gradient across the bar."""
        first, last = colours

        def draw(picture, top, height):
            if vertical:
                picture.hgradient(0, top, picture.width, top + height, first, last)
            else:
                picture.gradient(0, top, picture.width, top + height, first, last)
        return draw

    def boxed(vertical, colours, edge, inset_across=1):
        """The track with a rounded box on it, inset across the bar."""
        first, last = colours

        def draw(picture, top, height):
            across(vertical, track)(picture, top, height)
            if vertical:
                left, right, box_top, box_bottom = inset_across, picture.width - inset_across, \
                    top, top + height
                picture.hgradient(left, box_top, right, box_bottom, first, last)
            else:
                left, right, box_top, box_bottom = 0, picture.width, top + inset_across, \
                    top + height - inset_across
                picture.gradient(left, box_top, right, box_bottom, first, last)
            picture.frame(left, box_top, right, box_bottom, edge, True)
            for x, y in ((left, box_top), (right - 1, box_top), (left, box_bottom - 1),
                         (right - 1, box_bottom - 1)):
                picture.put(x, y, track[0])
        return draw

    # Arrow buttons: image 0 up, 1 down (vertical bar), 2 left, 3 right (horizontal bar); the
    # frames normal (the track), hot, pressed and disabled.
    frames = []
    for vertical in (True, True, False, False):
        frames += [across(vertical, track), boxed(vertical, (hot[0], hot[1]), hot[2]),
                   boxed(vertical, (pressed[0], pressed[1]), pressed[2]),
                   across(vertical, faded)]
    save(stacked(SCROLL_SIZE, SCROLL_SIZE, frames), "scroll_button.png")
    # Their arrows, normal and disabled, in the same image order.
    arrows = Picture(9, 9 * 8)
    for index, direction in enumerate(("up", "down", "left", "right")):
        for state, colour in enumerate((glyph, mix(border, rgb(0xFFFFFF), 0.3))):
            top = (index * 2 + state) * 9
            for row in range(4):
                # Rows of 1, 3, 5 and 7 pixels from the tip.
                along = 2 + row if direction in ("up", "left") else 6 - row
                for spread in range(4 - row, 5 + row):
                    if direction in ("up", "down"):
                        arrows.put(spread, top + along, colour)
                    else:
                        arrows.put(along, top + spread, colour)
    save(arrows, "scroll_arrows.png")
    # The track between the arrows and the thumb: normal, hot, pressed, disabled.
    darker = tuple(mix(c, border, 0.25) for c in track)
    lighter = tuple(mix(c, rgb(0xFFFFFF), 0.25) for c in track)
    for vertical, file_name in ((True, "scroll_content_vert.png"),
                                (False, "scroll_content_horz.png")):
        width, height = (SCROLL_SIZE, 8) if vertical else (8, SCROLL_SIZE)
        save(stacked(width, height, [across(vertical, track), across(vertical, lighter),
                                     across(vertical, darker), across(vertical, faded)]),
             file_name)
    # Thumbs: a rounded box inset by a pixel across the bar, normal, hot and pressed, with a
    # grip of three short lines in its middle.
    for vertical, file_name in ((True, "scroll_thumb_vert.png"), (False, "scroll_thumb_horz.png")):
        width, height = (SCROLL_SIZE, THUMB_LENGTH) if vertical else (THUMB_LENGTH, SCROLL_SIZE)
        save(stacked(width, height, [boxed(vertical, face, border),
                                     boxed(vertical, (hot[0], hot[1]), hot[2]),
                                     boxed(vertical, (pressed[0], pressed[1]), pressed[2])]),
             file_name)
    grip_vert = Picture(7, 5)
    grip_horz = Picture(5, 7)
    for line in range(3):
        grip_vert.fill(0, line * 2, 7, line * 2 + 1, glyph)
        grip_horz.fill(line * 2, 0, line * 2 + 1, 7, glyph)
    save(grip_vert, "scroll_grip_vert.png")
    save(grip_horz, "scroll_grip_horz.png")


def draw_scheme(name, palette):
    folder = os.path.join(HERE, name)
    os.makedirs(folder, exist_ok=True)
    face = tuple(rgb(c) for c in palette["face"])
    border = rgb(palette["border"])
    glyph = rgb(palette["glyph"])
    hot = lit(name, "hot")
    pressed = lit(name, "pressed")
    checked = lit(name, "checked")
    checkedhot = lit(name, "checkedhot")

    def save(picture, file_name):
        picture.save(os.path.join(folder, file_name))

    # Group buttons of the pane: normal, hot, pressed; the active group's: the checked looks.
    save(stacked(8, 30, [flat(*face, border), flat(hot[0], hot[1], border),
                         flat(pressed[0], pressed[1], border)]), "button.png")
    save(stacked(8, 30, [flat(checked[0], checked[1], border),
                         flat(checkedhot[0], checkedhot[1], border),
                         flat(pressed[0], pressed[1], border)]), "button_selected.png")
    # The pane header and the splitter (image 0 collapsed, image 1 expanded).
    header = tuple(rgb(c) for c in palette["header"])
    save(stacked(8, 28, [flat(header[1], header[0], border)]), "caption.png")
    splitter = tuple(rgb(c) for c in palette["splitter"])
    save(stacked(8, 8, [flat(splitter[1], splitter[0], border),
                        flat(splitter[0], splitter[1], border)]), "splitter.png")
    save(grip(glyph, rgb(0xFFFFFF, 160)), "grip.png")
    # Links and other lit parts: nothing while normal, rounded boxes when hot or pressed.
    save(stacked(12, 20, [None, box(*hot), box(*pressed)]), "item.png")
    save(stacked(12, 20, [box(*checked), box(*checkedhot), box(*pressed)]), "item_selected.png")
    save(stacked(16, 18, [None, box(*hot), box(*pressed)]), "sign_back.png")
    # Overflow entries: image 0 ordinary groups, image 1 the active group.
    save(stacked(12, 24, [None, box(*hot), box(*pressed),
                          box(*checked), box(*checkedhot), box(*pressed)]), "overflow_item.png")
    # The explorer bar's group headers: rounded top corners, normal, hot, pressed.
    def header_frame(first, last, edge):
        def draw(picture, top, height):
            picture.gradient(0, top, picture.width, top + height, first, last)
            picture.frame(0, top, picture.width, top + height, edge)
            picture.put(0, top, CLEAR)
            picture.put(picture.width - 1, top, CLEAR)
        return draw
    save(stacked(12, 24, [header_frame(*face, border), header_frame(hot[0], hot[1], border),
                          header_frame(pressed[0], pressed[1], border)]), "group_header.png")
    # The group sign: a round button behind the chevrons.
    def round_button(first, last, edge):
        def draw(picture, top, height):
            size = picture.width
            centre = (size - 1) / 2
            for y in range(height):
                for x in range(size):
                    distance = ((x - centre) ** 2 + (y - centre) ** 2) ** 0.5
                    if distance <= centre - 0.5:
                        picture.put(x, top + y, mix(first, last, y / (height - 1)))
                    elif distance <= centre + 0.5:
                        picture.put(x, top + y, edge)
        return draw
    save(stacked(17, 17, [round_button(rgb(0xFFFFFF), face[0], border),
                          round_button(hot[0], hot[1], hot[2]),
                          round_button(pressed[0], pressed[1], pressed[2])]), "group_sign.png")
    save(chevrons(17, "up", glyph), "chevron_up.png")
    save(chevrons(17, "down", glyph), "chevron_down.png")
    save(chevrons(16, "left", glyph), "chevron_left.png")
    save(chevrons(16, "right", glyph), "chevron_right.png")
    save(triangle(9, True, glyph), "arrow_up.png")
    save(triangle(9, False, glyph), "arrow_down.png")
    # The drop mark between links: a 4-pixel band with a dark two-pixel line.
    mark = Picture(8, 4)
    mark.fill(0, 1, 8, 3, glyph)
    save(mark, "drop_mark.png")
    # The desktop-style skin has no scroll-bar parts: that view's scroll bar is the platform's.
    if "track" in palette:
        draw_scroll_parts(name, palette, save)


def main():
    for name, palette in SCHEMES.items():
        draw_scheme(name, palette)


if __name__ == "__main__":
    main()
