#!/usr/bin/env python3
"""Draws the widget images into this folder: bt_digits.png, the image font
of the battle's numbers (digits 0 to 9 and a plus sign, 12 x 16 pixels each,
side by side), close_button.png, the close button's idle, hover and
pressed images (16 x 16 each, side by side), and page_arrows.png, the idle,
hover and pressed images of the left and then the right page arrow of the
camp lists (16 x 16 each, side by side). Run it again after changing the
art; the PNGs are checked in.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from png_file import write_png

CLEAR = (0, 0, 0, 0)
INK = (255, 250, 225, 255)
EDGE = (40, 24, 8, 255)

# Segments a-g of a seven-segment digit, and the plus sign as glyph 10.
SEGMENTS = {
    0: "abcdef", 1: "bc", 2: "abdeg", 3: "abcdg", 4: "bcfg",
    5: "acdfg", 6: "acdefg", 7: "abc", 8: "abcdefg", 9: "abcdfg",
}


def segment_on(segments, x, y):
    """Whether (x, y) of a 12 x 16 cell lies on one of the segments."""
    horizontal = {"a": 2, "g": 7, "d": 12}
    for s, row in horizontal.items():
        if s in segments and 3 <= x <= 8 and row <= y <= row + 1:
            return True
    vertical = {"f": (2, 3, 7), "b": (8, 3, 7), "e": (2, 8, 12), "c": (8, 8, 12)}
    for s, (col, top, bottom) in vertical.items():
        if s in segments and col <= x <= col + 1 and top <= y <= bottom:
            return True
    return False


def plus_on(x, y):
    return (5 <= x <= 6 and 4 <= y <= 11) or (2 <= x <= 9 and 7 <= y <= 8)


def glyph(code, x, y):
    on = plus_on if code == 10 else (lambda gx, gy: segment_on(SEGMENTS[code], gx, gy))
    if on(x, y):
        return INK
    near = any(on(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1) if 0 <= x + dx < 12 and 0 <= y + dy < 16)
    return EDGE if near else CLEAR


def button(state, x, y):
    ring = {0: (150, 160, 190, 255), 1: (230, 200, 90, 255), 2: (250, 120, 60, 255)}[state]
    fill = {0: (30, 34, 60, 255), 1: (40, 110, 50, 255), 2: (140, 36, 24, 255)}[state]
    r = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
    if r > 7.5:
        return CLEAR
    if r > 6.0:
        return ring
    cross = abs((x - 7.5) - (y - 7.5)) < 1.2 or abs((x - 7.5) + (y - 7.5)) < 1.2
    return (255, 255, 255, 255) if cross and r < 4.5 else fill


def arrow(image, x, y):
    """A triangle pointing left (images 0 to 2) or right (3 to 5)."""
    state = image % 3
    fill = {0: (150, 160, 190, 255), 1: (230, 200, 90, 255), 2: (250, 120, 60, 255)}[state]
    gx = 15 - x if image >= 3 else x
    inside = 3 <= gx <= 12 and abs(y - 7.5) <= (gx - 3) * 0.65 + 0.5
    if inside:
        return fill
    near = any(3 <= gx + dx <= 12 and abs(y + dy - 7.5) <= (gx + dx - 3) * 0.65 + 0.5
               for dx in (-1, 0, 1) for dy in (-1, 0, 1))
    return EDGE if near else CLEAR


here = Path(__file__).parent
write_png(here / "bt_digits.png", [[glyph(x // 12, x % 12, y) for x in range(12 * 11)] for y in range(16)])
write_png(here / "close_button.png", [[button(x // 16, x % 16, y) for x in range(48)] for y in range(16)])
write_png(here / "page_arrows.png", [[arrow(x // 16, x % 16, y) for x in range(96)] for y in range(16)])
