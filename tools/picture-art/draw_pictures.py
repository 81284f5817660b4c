#!/usr/bin/env python3
"""Draws the first versions of the program's pictures as four-colour indexed
PNG files (one PNG pixel per picture pixel: two screen pixels wide).

The PNG files under content/pictures are the sources that the build encodes;
this script is how they were first drawn, kept so that a whole family (the
answer-grid rulings, say) can be redrawn at once after a layout change.
Edit a single picture in any editor that keeps the four-colour palette.

Usage: draw_pictures.py OUTDIR [--preview DIR]
  --preview also writes each picture as an RGB PNG at 4:3 proportions.
"""

import math
import os
import struct
import sys
import zlib

# Palette 1 on black, as the adapter shows it at low intensity.
PALETTE = [(0, 0, 0), (0, 0xAA, 0xAA), (0xAA, 0, 0xAA), (0xAA, 0xAA, 0xAA)]
K, C, M, W = 0, 1, 2, 3  # black, cyan, magenta, white
CHARS = {".": K, "c": C, "m": M, "w": W}


class Canvas:
    def __init__(self, width, height):
        assert width % 4 == 0 and 4 <= width <= 160 and 1 <= height <= 192
        self.w, self.h = width, height
        self.px = [[K] * width for _ in range(height)]

    def set(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x]
        return K

    def hline(self, x0, x1, y, c):
        for x in range(int(x0), int(x1) + 1):
            self.set(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(int(y0), int(y1) + 1):
            self.set(x, y, c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            self.hline(x0, x1, y, c)

    def frame(self, x0, y0, x1, y1, c):
        self.hline(x0, x1, y0, c)
        self.hline(x0, x1, y1, c)
        self.vline(x0, y0, y1, c)
        self.vline(x1, y0, y1, c)

    def line(self, x0, y0, x1, y1, c):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(n + 1):
            t = i / n
            self.set(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, c)

    def art(self, x0, y0, rows):
        """Copies ASCII art (. c m w; space leaves the pixel as it is)."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch != " ":
                    self.set(x0 + dx, y0 + dy, CHARS[ch])

    def shape(self, inside, fill, outline=None, box=None):
        """Fills the pixels for which inside(x, y) holds; outlines the edge."""
        x0, y0, x1, y1 = box or (0, 0, self.w - 1, self.h - 1)
        mask = {(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)
                if inside(x + 0.5, y + 0.5)}
        for (x, y) in mask:
            edge = any((x + dx, y + dy) not in mask
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            self.set(x, y, outline if (edge and outline is not None) else fill)
        return mask

    def blit(self, other, x0, y0, transparent=True):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y][x]
                if c != K or not transparent:
                    self.set(x0 + x, y0 + y, c)


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def write_png(path, canvas):
    raw = b"".join(b"\0" + bytes(row) for row in canvas.px)
    chunks = [
        (b"IHDR", struct.pack(">IIBBBBB", canvas.w, canvas.h, 8, 3, 0, 0, 0)),
        (b"PLTE", b"".join(bytes(c) for c in PALETTE)),
        (b"IDAT", zlib.compress(raw, 9)),
        (b"IEND", b""),
    ]
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        for kind, data in chunks:
            f.write(struct.pack(">I", len(data)) + kind + data)
            f.write(struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def write_preview(path, canvas):
    """An RGB PNG with each picture pixel 10 x 6: about right at 4:3."""
    rows = []
    for row in canvas.px:
        line = b"".join(bytes(PALETTE[c]) * 10 for c in row)
        rows.extend([line] * 6)
    raw = b"".join(b"\0" + r for r in rows)
    chunks = [
        (b"IHDR", struct.pack(">IIBBBBB", canvas.w * 10, canvas.h * 6, 8, 2, 0, 0, 0)),
        (b"IDAT", zlib.compress(raw, 6)),
        (b"IEND", b""),
    ]
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        for kind, data in chunks:
            f.write(struct.pack(">I", len(data)) + kind + data)
            f.write(struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


# ---------------------------------------------------------------------------
# Menu icons: 16 x 15, drawn in the left 15 columns (the last one stays dark,
# so that a neighbouring frame or text never touches the drawing).

ICON_W, ICON_H = 16, 15


def icon_intro():
    """A light bulb, lit: an idea to start with."""
    p = Canvas(ICON_W, ICON_H)
    p.shape(ellipse(7.5, 5.0, 4.0, 5.2), C, W, (0, 0, 14, 10))
    p.art(6, 2, ["w", "w"])  # highlight from the upper left
    p.rect(5, 9, 10, 13, M)
    p.hline(5, 10, 10, W)
    p.hline(5, 10, 12, W)
    p.set(5, 13, K)
    p.set(10, 13, K)
    # Rays.
    p.hline(0, 1, 5, W)
    p.hline(13, 14, 5, W)
    p.set(1, 1, W)
    p.set(2, 2, W)
    p.set(14, 1, W)
    p.set(13, 2, W)
    return p

def icon_learn():
    """An open book."""
    p = Canvas(ICON_W, ICON_H)
    for x in range(0, 7):  # left page: its top rises towards the spine
        top = 3 + (6 - x) // 3
        p.vline(x, top, 11, W)
    for x in range(8, 15):
        top = 3 + (x - 8) // 3
        p.vline(x, top, 11, W)
    p.vline(7, 4, 12, M)  # spine
    p.hline(0, 14, 12, M)  # cover under the pages
    p.hline(1, 13, 13, M)
    for y in (6, 8, 10):  # lines of text
        p.hline(1, 5, y, C)
        p.hline(9, 13, y, C)
    p.hline(1, 3, 4 + 2, C)
    return p


def icon_solve():
    """A pencil on a sheet of paper."""
    p = Canvas(ICON_W, ICON_H)
    p.rect(1, 2, 10, 13, W)  # the sheet
    for y in (4, 6, 8):
        p.hline(2, 8, y, C)
    p.hline(2, 5, 10, C)
    # The pencil, from its point at the lower left up to the right.
    for i in range(9):
        x, y = 5 + i, 12 - i
        p.set(x, y, M)
        p.set(x + 1, y, M)
        p.set(x, y - 1, C)
    p.set(4, 13, K)
    p.set(5, 13, W)  # the point: the lead writes on the page
    p.set(13, 3, W)
    p.set(14, 3, W)
    p.set(14, 2, W)
    return p


def icon_quit():
    """A door, ajar, with the way out pointed at."""
    p = Canvas(ICON_W, ICON_H)
    p.frame(1, 0, 9, 13, W)  # door frame
    p.rect(2, 1, 8, 12, K)
    # The door leaf swung open towards the viewer, hinged on the left.
    for x in range(2, 7):
        top = 1 + (x - 2) // 2
        bottom = 12 - (x - 2) // 2
        p.vline(x, top, bottom, M)
    p.set(5, 7, W)  # knob
    p.vline(7, 1, 12, C)  # light through the opening
    p.vline(8, 1, 12, C)
    p.art(10, 5, ["..w..", "wwww.", "wwwww", "wwww.", "..w.."])  # arrow out
    p.art(10, 5, [".....", "....."])
    p.art(10, 5, ["..w", "..ww", "wwwww", "..ww", "..w"])
    return p


def icon_updw():
    """The up and down arrow keys."""
    p = Canvas(ICON_W, ICON_H)
    for x0, up in ((0, True), (8, False)):
        p.rect(x0, 0, x0 + 6, 13, W)  # key cap, lit from the upper left
        p.rect(x0 + 1, 1, x0 + 6, 13, C)
        p.hline(x0 + 1, x0 + 6, 13, M)
        p.vline(x0 + 6, 1, 13, M)
        p.set(x0, 13, C)
        arrow = ["..w..", ".www.", "wwwww", "..w..", "..w..", "..w..", "..w.."]
        if not up:
            arrow = arrow[::-1]
        p.art(x0 + 1, 3, [r.replace(".", " ") for r in arrow])
    return p


def icon_numb():
    """An abacus."""
    p = Canvas(ICON_W, ICON_H)
    p.frame(0, 0, 14, 13, W)
    p.frame(1, 0, 13, 13, W)
    for y in (3, 7, 10):
        p.hline(2, 12, y, C)
    beads = {3: (2, 4, 10), 7: (2, 8, 10), 10: (2, 4, 6)}
    for y, xs in beads.items():
        for x in xs:
            p.art(x, y - 1, ["mm", "mm", "mm"])
            p.set(x, y - 1, W)
    return p


def icon_age():
    """An hourglass."""
    p = Canvas(ICON_W, ICON_H)
    p.art(0, 0, [
        "...wwwwwwwww...",
        "....mmmmmmm....",
        "....w.....w....",
        "....wcccccw....",
        ".....wcccw.....",
        "......wcw......",
        "......wcw......",
        "......wcw......",
        ".....w.c.w.....",
        "....w..c..w....",
        "....w.ccc.w....",
        "....wcccccw....",
        "....mmmmmmm....",
        "...wwwwwwwww...",
    ])
    p.set(5, 2, W)
    return p


def icon_dist():
    """A car on the road."""
    p = Canvas(ICON_W, ICON_H)
    p.art(0, 2, [
        "....wwwwww.....",
        "...wcccwcccm...",
        "..wcccmmccccm..",
        ".wwwwwwwwwwwwm.",
        "wmmmmmmmmmmmmmw",
        "mmmmmmmmmmmmmmm",
        "mmm.ww.mmm.ww.m",
        "...wwww...wwww.",
        "....ww.....ww..",
    ])
    for x in range(1, 15, 4):  # the road's dashes
        p.hline(x, x + 1, 13, C)
    return p


def icon_coin():
    """Coins: a stack and one standing beside it."""
    p = Canvas(ICON_W, ICON_H)
    p.art(0, 2, [
        "..wwwww..",
        ".wwwwwww.",
        "cwwwwwwwc",
        "ccwwwwwcc",
        "ccccccccc",
        ".........",
        "ccccccccc",
        "cmmmmmmmc",
        ".........",
        "ccccccccc",
        "cmmmmmmmc",
        ".ccccccc.",
    ])
    p.art(1, 9, ["ccccccc"])
    p.shape(ellipse(12, 7.0, 3.0, 6.0), W, C, (9, 0, 15, 13))
    p.art(11, 4, [".m", "mmm", "m", "mmm", "  m", "mmm", ".m"])
    p.vline(15, 0, 14, K)
    return p


def icon_mixt():
    """A beaker with a mixture in it."""
    p = Canvas(ICON_W, ICON_H)
    p.hline(5, 10, 0, W)  # rim
    p.vline(6, 1, 4, W)
    p.vline(9, 1, 4, W)
    for i in range(8):  # the flask widens below its neck
        y = 5 + i
        hw = 1 + (i * 5) // 7
        p.set(7 - hw - 0, y, W)
        p.set(8 + hw + 0, y, W)
    p.hline(2, 13, 13, W)
    for y in range(9, 13):  # the liquid
        hw = 1 + ((y - 5) * 5) // 7
        p.hline(8 - hw, 7 + hw, y, M)
    p.hline(4, 11, 9, C)  # its surface
    p.set(6, 11, W)
    p.set(9, 12, W)
    p.set(8, 7, C)
    p.set(7, 5, C)
    return p


# ---------------------------------------------------------------------------
# Letter pictures of the names pages: 16 x 15 emblems beside each pair of
# names (a: lessons, b: program, c: pictures, d: music, e: testing, f: thanks).


def letter_a():
    """A quill and a scroll: the lessons."""
    p = Canvas(ICON_W, ICON_H)
    p.rect(1, 3, 9, 12, W)
    p.hline(0, 10, 2, C)
    p.hline(0, 10, 13, C)
    for y in (5, 7, 9):
        p.hline(2, 7, y, M)
    for i in range(8):  # the feather
        p.set(7 + i, 11 - i, C)
        p.set(8 + i, 11 - i, C)
        if i > 2:
            p.set(8 + i, 12 - i, M)
    p.set(6, 12, W)
    return p


def letter_b():
    """A floppy disk: the program."""
    p = Canvas(ICON_W, ICON_H)
    p.rect(1, 0, 13, 14, C)
    p.rect(4, 0, 10, 4, W)  # shutter
    p.rect(8, 1, 9, 3, C)
    p.rect(3, 8, 11, 14, W)  # label
    p.hline(4, 10, 10, M)
    p.hline(4, 8, 12, M)
    p.set(13, 0, K)
    return p


def letter_c():
    """A palette and brush: the pictures."""
    p = Canvas(ICON_W, ICON_H)
    p.shape(ellipse(7, 7.5, 7.0, 6.8), W, None, (0, 0, 14, 14))
    p.shape(ellipse(9.5, 10.5, 1.6, 1.6), K)  # thumb hole
    p.art(3, 4, ["cc", "cc"])
    p.art(7, 2, ["mm", "mm"])
    p.art(11, 5, ["cc", "cc"])
    p.art(3, 8, ["mm", "mm"])
    return p


def letter_d():
    """Two notes: the music."""
    p = Canvas(ICON_W, ICON_H)
    p.hline(6, 13, 1, W)
    p.hline(6, 13, 2, W)
    p.vline(6, 1, 11, W)
    p.vline(13, 1, 9, W)
    p.shape(ellipse(4.0, 11.5, 2.8, 2.2), C, None, (0, 9, 6, 14))
    p.shape(ellipse(11.0, 9.5, 2.8, 2.2), C, None, (7, 7, 13, 12))
    return p


def letter_e():
    """A magnifying glass over a tick: the testing."""
    p = Canvas(ICON_W, ICON_H)
    p.shape(ellipse(6, 6, 5.2, 6.2), W, None, (0, 0, 12, 12))
    p.shape(ellipse(6, 6, 3.8, 4.6), K)
    p.art(3, 5, ["c", "cc", " cc ", "  c c", "    c"])
    for i in range(4):
        p.set(10 + i, 11 + i // 2 + (i % 2), M)
        p.set(11 + i, 11 + i // 2 + (i % 2), M)
    return p


def letter_f():
    """A star: the thanks."""
    p = Canvas(ICON_W, ICON_H)
    pts = []
    for k in range(10):
        r = 7.4 if k % 2 == 0 else 3.0
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((7 + r * math.cos(a) * 1.0, 7.6 + r * math.sin(a) * 1.0 * 1.0))

    def inside(x, y):
        # point in polygon, with x squeezed by the pixel's width
        xs = 7 + (x - 7.5) * 1.0
        n, hit = len(pts), False
        for i in range(n):
            (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % n]
            if (y1 > y) != (y2 > y):
                xi = x1 + (y - y1) * (x2 - x1) / (y2 - y1)
                if xs < xi:
                    hit = not hit
        return hit

    p.shape(inside, C, W, (0, 0, 14, 14))
    p.set(6, 5, W)
    return p


# ---------------------------------------------------------------------------
# The program's emblem over the welcome screen and the main menu: a
# calculator with a rule that runs across the screen.


def picture_math():
    p = Canvas(160, 15)
    p.rect(2, 0, 11, 14, W)  # the case, lit from the upper left
    p.rect(3, 1, 11, 14, C)
    p.vline(11, 1, 14, M)
    p.hline(3, 11, 14, M)
    p.rect(4, 2, 9, 4, K)  # display
    p.hline(6, 8, 3, C)
    for row in range(3):
        for col in range(3):
            p.hline(4 + 2 * col, 4 + 2 * col, 6 + 3 * row, W)
            p.hline(4 + 2 * col, 4 + 2 * col, 7 + 3 * row, W)
    p.vline(10, 6, 7, M)
    p.vline(10, 9, 13, M)
    # The rule: white over magenta, from the calculator to the right edge,
    # broken by the four operations and the equals sign.
    p.hline(15, 159, 6, W)
    p.hline(15, 159, 8, M)
    signs = [
        ["..c..", "..c..", "..c..", "ccccc", "..c..", "..c..", "..c.."],  # plus
        [".....", ".....", ".....", "ccccc", ".....", ".....", "....."],  # minus
        ["c...c", ".c.c.", ".c.c.", "..c..", ".c.c.", ".c.c.", "c...c"],  # times
        ["..c..", ".....", ".....", "ccccc", ".....", ".....", "..c.."],  # divided by
        [".....", ".....", "ccccc", ".....", "ccccc", ".....", "....."],  # equals
    ]
    for i, sign in enumerate(signs):
        x = 36 + 25 * i
        p.rect(x - 3, 4, x + 7, 10, K)
        p.art(x, 4, sign)
    return p


# ---------------------------------------------------------------------------
# The title: a wise owl over the name, and a tally of five under it.

LETTERS = {
    "T": ["wwwwwww", "wwwwwww", "..www..", "..www..", "..www..", "..www..", "..www..",
          "..www..", "..www..", "..www..", "..www.."],
    "A": [".wwwww.", "wwwwwww", "www.www", "www.www", "www.www", "wwwwwww", "wwwwwww",
          "www.www", "www.www", "www.www", "www.www"],
    "L": ["www....", "www....", "www....", "www....", "www....", "www....", "www....",
          "www....", "www....", "wwwwwww", "wwwwwww"],
    "Y": ["www.www", "www.www", "www.www", "www.www", "wwwwwww", ".wwwww.", "..www..",
          "..www..", "..www..", "..www..", "..www.."],
    "W": ["ww...ww", "ww...ww", "ww...ww", "ww...ww", "ww.w.ww", "ww.w.ww", "wwwwwww",
          "wwwwwww", "www.www", "ww...ww", "w.....w"],
    "I": ["wwwww", "wwwww", ".www.", ".www.", ".www.", ".www.", ".www.", ".www.", ".www.",
          "wwwww", "wwwww"],
    "S": [".wwwwww", "wwwwwww", "www....", "www....", "wwwwww.", ".wwwwww", "....www",
          "....www", "....www", "wwwwwww", "wwwwww."],
    "E": ["wwwwwww", "wwwwwww", "www....", "www....", "wwwwww.", "wwwwww.", "www....",
          "www....", "www....", "wwwwwww", "wwwwwww"],
}


def draw_word(p, word, x0, y0, sx, sy, gap):
    """Big letters: white faces with a magenta drop shadow to the lower right."""
    face = set()
    x = x0
    for ch in word:
        rows = LETTERS[ch]
        for r, row in enumerate(rows):
            for c, v in enumerate(row):
                if v == "w":
                    for dy in range(sy):
                        for dx in range(sx):
                            face.add((x + c * sx + dx, y0 + r * sy + dy))
        x += len(rows[0]) * sx + gap
    for (fx, fy) in face:
        for (dx, dy) in ((1, 1), (1, 2), (1, 3)):
            if (fx + dx, fy + dy) not in face:
                p.set(fx + dx, fy + dy, M)
    for (fx, fy) in face:
        p.set(fx, fy, W)
    # A cyan line through the middle of every face, like a ruled page.
    return face


def draw_owl(p, cx, top):
    """A friendly owl in a mortarboard, sitting on a branch."""
    # Body.
    p.shape(ellipse(cx, top + 36, 15.5, 27), C, W)
    # Belly, lighter, with a few magenta feather marks.
    p.shape(ellipse(cx, top + 44, 9.5, 17), W)
    for (dx, dy) in ((-3, 39), (3, 39), (0, 45), (-3, 51), (3, 51)):
        p.art(cx + dx - 1, top + dy, ["m.m", ".m."])
    # Ear tufts and the top of the head.
    p.shape(lambda x, y: abs(x - cx) < 14 and top + 13 < y < top + 22, C, None)
    p.line(cx - 14, top + 12, cx - 9, top + 16, W)
    p.line(cx + 14, top + 12, cx + 9, top + 16, W)
    # Eyes: big white discs, dark pupils, a glint from the upper left.
    for side in (-1, 1):
        ex = cx + side * 6.5
        p.shape(ellipse(ex, top + 24, 5.6, 7.5), W, M)
        p.shape(ellipse(ex + side * 0.5, top + 25, 2.4, 3.6), K)
        p.set(ex - 1 + side * 0.5, top + 23, W)
    # Beak.
    p.art(cx - 2, top + 30, ["mmmm", "mmmm", ".mm.", ".mm."])
    # Mortarboard: a flat board seen from the front and its tassel.
    for i in range(5):
        p.hline(cx - 10 - 2 * i, cx + 9 + 2 * i, top + 4 + i, M)
    for i in range(5):
        p.hline(cx - 19 + 2 * i, cx + 18 - 2 * i, top + 9 + i, M)
    p.hline(cx - 19, cx + 18, top + 8, W)
    p.rect(cx - 9, top + 13, cx + 8, top + 16, M)
    # The tassel: a button on top, a cord to the right corner, hanging down.
    p.hline(cx - 1, cx + 1, top + 5, C)
    p.line(cx + 1, top + 5, cx + 19, top + 7, C)
    p.vline(cx + 20, top + 8, top + 17, C)
    p.rect(cx + 19, top + 17, cx + 21, top + 20, C)
    # Feet on the branch.
    p.hline(cx - 26, cx + 26, top + 64, M)
    p.hline(cx - 24, cx + 28, top + 65, M)
    p.line(cx + 22, top + 64, cx + 30, top + 60, M)
    for fx in (cx - 7, cx - 5, cx - 3, cx + 2, cx + 4, cx + 6):
        p.vline(fx, top + 62, top + 64, W)


def draw_tally(p, x0, y0, height, colour):
    """Four strokes and the fifth across them."""
    for i in range(4):
        p.vline(x0 + 3 * i, y0, y0 + height - 1, colour)
    p.line(x0 - 2, y0 + height - 3, x0 + 11, y0 + 2, W)


def picture_title():
    p = Canvas(160, 176)
    # A double frame around the whole picture.
    p.frame(0, 0, 159, 175, C)
    p.frame(2, 2, 157, 173, M)
    draw_owl(p, 80, 10)
    draw_word(p, "TALLYWISE", 7, 94, 2, 3, 3)
    # Under the name: tallies of five, like marks counted on a slate.
    for i in range(6):
        x = 16 + i * 23
        draw_tally(p, x, 140, 14, C)
    return p


# ---------------------------------------------------------------------------
# Answer-grid rulings. Each grid picture covers the 40 x 9 cell grid window
# and one more text row, 160 x 80, and rules the boxes of the cells of its
# layout: a box edge runs along the middle of the row or column between two
# cells, so a cell's text never touches its ruling.

def table_layout(columns, widths, rows=(0, 2, 4, 6)):
    cells = []
    for r in rows:
        for c, w in zip(columns, widths):
            cells.append((c, r, w))
    cells.append((1, 8, 38))
    return cells


LAYOUTS = {
    "g01": (table_layout((0, 9, 18, 27, 36), (8, 8, 8, 8, 4)), True),
    "g02": (table_layout((0, 11, 22, 33), (10, 10, 10, 7)), True),
    "g03": (table_layout((0, 13, 27), (12, 13, 13)), True),
    "g04": (table_layout((0, 6, 13, 24, 35), (5, 6, 10, 10, 5)), True),
    "g05": (table_layout((0, 7, 17, 29), (6, 9, 11, 11)), True),
    "g06": ([(8, 1, 30), (8, 3, 28), (20, 5, 16), (8, 7, 8), (20, 7, 18)], False),
    "g07": ([(1, 0, 10), (12, 0, 10), (23, 0, 10), (34, 0, 5), (1, 2, 10), (12, 2, 10),
             (23, 2, 10), (34, 2, 5), (1, 4, 38), (1, 6, 38), (1, 8, 38)], False),
    "g08": ([(1, r, 38) for r in (0, 2, 4, 6, 8)], False),
    "g09": (table_layout((0, 13, 22, 31), (12, 8, 8, 9)), True),
    "g10": ([(11, 0, 14), (26, 0, 14), (0, 2, 10), (11, 2, 14), (26, 2, 14), (0, 4, 10),
             (11, 4, 14), (26, 4, 14), (0, 6, 10), (11, 6, 10), (24, 6, 2), (29, 6, 10),
             (1, 8, 38)], True),
    "g11": ([(1, 8, 38)], False),
}

GRID_W, GRID_H = 160, 80


def rule_x(gap_column):
    """The picture column of a vertical rule in a gap of text columns."""
    return 4 * gap_column + 1


def rule_y(gap_row):
    """The pixel row of a horizontal rule in a gap of text rows."""
    return 8 * gap_row + 3


def picture_grid(cells, headed):
    p = Canvas(GRID_W, GRID_H)
    for (col, row, width) in cells:
        left = rule_x(col - 1) if col > 0 else 0
        right = rule_x(col + width) if col + width < 40 else GRID_W - 1
        top = rule_y(row - 1) if row > 0 else 0
        bottom = rule_y(row + 1)
        colour = C
        if row > 0:
            p.hline(left, right, top, colour)
        p.hline(left, right, bottom, colour)
        if col > 0:
            p.vline(rule_x(col - 1), top, bottom, colour)
        if col + width < 40:
            p.vline(rule_x(col + width), top, bottom, colour)
    if headed:
        # The rule under the column headings is doubled in white.
        y = rule_y(1)
        for x in range(GRID_W):
            if p.get(x, y) == C:
                p.set(x, y, W)
                p.set(x, y - 2, W)
        for x in range(GRID_W):
            if p.get(x, y - 2) == W and p.get(x, y - 1) == K and p.get(x, y - 3) == C:
                p.set(x, y - 1, C)
    # The answer line across the bottom: its box in magenta.
    for (col, row, width) in cells:
        if (col, row, width) == (1, 8, 38):
            y0, y1 = rule_y(7), rule_y(9)
            p.hline(0, GRID_W - 1, y0, M)
            p.hline(0, GRID_W - 1, y1, M)
            p.vline(rule_x(0), y0, y1, M)
            p.vline(rule_x(39), y0, y1, M)
    return p


# ---------------------------------------------------------------------------

PICTURES = {
    "title": picture_title,
    "math": picture_math,
    "intro": icon_intro,
    "learn": icon_learn,
    "solve": icon_solve,
    "quit": icon_quit,
    "updw": icon_updw,
    "numb": icon_numb,
    "age": icon_age,
    "dist": icon_dist,
    "coin": icon_coin,
    "mixt": icon_mixt,
}


def on_window(draw):
    """The names pages print on cyan: black and cyan change places there."""
    def swapped():
        p = draw()
        p.px = [[{K: C, C: K}.get(v, v) for v in row] for row in p.px]
        return p
    return swapped


for _name, _draw in (("a", letter_a), ("b", letter_b), ("c", letter_c), ("d", letter_d),
                     ("e", letter_e), ("f", letter_f)):
    PICTURES[_name] = on_window(_draw)
for _name, (_cells, _headed) in LAYOUTS.items():
    PICTURES[_name] = (lambda cells=_cells, headed=_headed: picture_grid(cells, headed))


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__)
        return 2
    out = args[0]
    preview = args[args.index("--preview") + 1] if "--preview" in args else None
    os.makedirs(out, exist_ok=True)
    if preview:
        os.makedirs(preview, exist_ok=True)
    for name, draw in PICTURES.items():
        canvas = draw()
        write_png(os.path.join(out, name + ".png"), canvas)
        if preview:
            write_preview(os.path.join(preview, name + ".png"), canvas)
    return 0


if __name__ == "__main__":
    sys.exit(main())
