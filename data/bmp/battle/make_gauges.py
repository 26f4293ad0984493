#!/usr/bin/env python3
"""Draws the battle HUD's gauge pictures into this folder: gauges.png, one
picture holding the panels' backgrounds (player 260x40, valet 160x26, MP
200x34, DP 150x28, TP and floor 120x40), the DP bar frame (72x12), the
nine DP bar segments (24x10 each, three per bar: green, amber, red), the
level label "Lv" (14x9), the empty and full MP pips (10x10 each), the
frames (52x8, plain and pinched) and the five bar colours (48x4, plain and
pinched) of the HP gauges under the units, and ch001.png to ch003.png,
three 32x32 faces for the panels. The rectangles are those of btImage 1000,
1003, 1004, 1100 to 1109 and 1202 to 1231. Run it again after changing the
art; the PNGs are checked in.
The backgrounds carry what the numbers on them need to be read: the HP
panels a slash between the current and the maximum HP, the MP, TP and floor
panels their labels. The HP fonts leave the slash its room (btChCode).
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2]))
from png_file import grid, write_png

CLEAR = (0, 0, 0, 0)
PANEL = (16, 24, 56, 200)
EDGE = (150, 170, 220, 255)

# (x, y, width, height) in gauges.png.
PANELS = [(0, 0, 260, 40), (260, 0, 150, 28), (0, 40, 160, 26), (160, 40, 200, 34), (0, 80, 120, 40),
          (120, 80, 120, 40)]
BAR = (0, 120, 72, 12)
SEGMENT_X, SEGMENT_Y, SEGMENT_W, SEGMENT_H = 72, 120, 24, 10
BAR_COLOURS = [(60, 200, 90), (235, 180, 40), (225, 60, 50)]
LABEL = (0, 132, 14, 9)
# "Lv" in a 3x5 pixel font, doubled vertically less one row.
LABEL_ROWS = ["10000000000000",
              "10000000000000",
              "10000000000000",
              "10000001000100",
              "10000001000100",
              "10000000101000",
              "10000000101000",
              "11111000010000",
              "11111000010000"]
# Labels in a 3x5 pixel font drawn at twice its size, 8 pixels a letter.
LETTERS = {"M": ["101", "111", "111", "101", "101"], "P": ["110", "101", "110", "100", "100"],
           "T": ["111", "010", "010", "010", "010"], "F": ["111", "100", "110", "100", "100"],
           "L": ["100", "100", "100", "100", "111"], "O": ["111", "101", "101", "101", "111"],
           "R": ["110", "101", "110", "101", "101"]}
INK = (255, 250, 225, 255)
# (panel, text, left, top) of each label, in the panel's own pixels: the MP
# panel's left of its number, the TP and floor panels' left of theirs.
LABELS = [(PANELS[3], "MP", 12, 12), (PANELS[4], "TP", 12, 15), (PANELS[5], "FLOOR", 10, 15)]
# The HP slash, (left, top, width, height) in the panel: the player's right
# of its current HP, which ends at x 193, the valet's left of its maximum,
# which starts at x 114.
SLASHES = [(PANELS[0], (195, 22, 8, 14)), (PANELS[2], (104, 16, 8, 12))]
PIPS = [(20, 132), (30, 132)]
PIP_COLOURS = [(40, 50, 90), (90, 200, 255)]
# The gauges under the units: a dark frame with a light edge, plain at
# (300, 120) and pinched (amber edge) at (360, 120); the bars of the
# leader, a valet, any other unit, a mutant and a boss, plain along y 144
# and pinched along y 148, 50 pixels apart.
FOOTER_FRAMES = [((300, 120, 52, 8), EDGE), ((360, 120, 52, 8), (255, 190, 60, 255))]
FOOTER_BAR_COLOURS = [(70, 220, 90), (80, 200, 240), (235, 60, 50), (200, 90, 230), (255, 40, 40)]
FOOTER_BAR_ROWS = [144, 148]


def inside(rect, x, y):
    rx, ry, w, h = rect
    return rx <= x < rx + w and ry <= y < ry + h


def label_on(rect, lx, ly):
    for panel, text, left, top in LABELS:
        if panel != rect or not (top <= ly < top + 10):
            continue
        k, col = divmod(lx - left, 8)
        if 0 <= k < len(text) and col < 6 and LETTERS[text[k]][(ly - top) // 2][col // 2] == "1":
            return True
    return False


def slash_on(rect, lx, ly):
    for panel, (left, top, w, h) in SLASHES:
        if panel == rect and left <= lx < left + w and top <= ly < top + h:
            # From the bottom left to the top right, two pixels thick.
            along = (w - 1) * (top + h - 1 - ly) / (h - 1)
            return abs((lx - left) - along) < 1.0
    return False


def panel_pixel(rect, x, y):
    rx, ry, w, h = rect
    lx, ly = x - rx, y - ry
    if lx in (0, w - 1) or ly in (0, h - 1):
        return EDGE
    if label_on(rect, lx, ly) or slash_on(rect, lx, ly):
        return INK
    return PANEL


def atlas(x, y):
    for rect in PANELS:
        if inside(rect, x, y):
            return panel_pixel(rect, x, y)
    if inside(BAR, x, y):
        lx, ly = x - BAR[0], y - BAR[1]
        return EDGE if lx in (0, BAR[2] - 1) or ly in (0, BAR[3] - 1) else (8, 8, 16, 230)
    if SEGMENT_Y <= y < SEGMENT_Y + SEGMENT_H and SEGMENT_X <= x < SEGMENT_X + 9 * SEGMENT_W:
        k = (x - SEGMENT_X) // SEGMENT_W
        r, g, b = BAR_COLOURS[k // 3]
        shade = 1.0 - 0.35 * (y - SEGMENT_Y) / SEGMENT_H
        return (round(r * shade), round(g * shade), round(b * shade), 255)
    if inside(LABEL, x, y):
        return (255, 250, 225, 255) if LABEL_ROWS[y - LABEL[1]][x - LABEL[0]] == "1" else CLEAR
    for rect, edge in FOOTER_FRAMES:
        if inside(rect, x, y):
            lx, ly = x - rect[0], y - rect[1]
            return edge if lx in (0, rect[2] - 1) or ly in (0, rect[3] - 1) else (10, 10, 20, 230)
    for style, row in enumerate(FOOTER_BAR_ROWS):
        if row <= y < row + 4 and x < 50 * len(FOOTER_BAR_COLOURS) and x % 50 < 48:
            r, g, b = FOOTER_BAR_COLOURS[x // 50]
            if style == 1:
                r, g, b = (r + 255) // 2, (g + 190) // 2, b // 2
            return (r, g, b, 255)
    for (px, py), colour in zip(PIPS, PIP_COLOURS):
        if inside((px, py, 10, 10), x, y):
            d = abs(x - px - 4.5) + abs(y - py - 4.5)
            return EDGE if 4.0 < d <= 5.0 else colour + (255,) if d <= 4.0 else CLEAR
    return CLEAR


FACE_COLOURS = [(230, 160, 120), (140, 190, 240), (200, 150, 220)]


def face(number):
    skin = FACE_COLOURS[number - 1]

    def pixel(x, y):
        r = ((x - 15.5) ** 2 + (y - 16.5) ** 2) ** 0.5
        eye = (abs(x - 11) <= 1 or abs(x - 20) <= 1) and 12 <= y <= 15
        if r > 14.5:
            return CLEAR
        if r > 13.0:
            return EDGE
        if eye:
            return (30, 30, 40, 255)
        if 20 <= y <= 21 and 10 <= x <= 21:
            return (120, 40, 40, 255)
        return skin + (255,)

    return pixel


here = Path(__file__).parent
write_png(here / "gauges.png", grid(512, 152, atlas))
for n in (1, 2, 3):
    write_png(here / f"ch{n:03d}.png", grid(32, 32, face(n)))
