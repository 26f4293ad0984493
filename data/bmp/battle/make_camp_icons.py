#!/usr/bin/env python3
"""Draws the icon sheets of the camp's texts into this folder, in cells of
20 x 20 pixels: camp_icons.png (glyph 0 blank, 1 and 2 the faces of the two
player characters, 3 a sword, 4 a shield, 5 a ring, 6 a flame, 7 a drop)
and bt_icons16.png (16 x 4 cells of small marks; glyph 0x20 is the check
mark the menus use). Run it again after changing the art; the PNGs are
checked in.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2]))
from png_file import grid, write_png

CELL = 20
CLEAR = (0, 0, 0, 0)
EDGE = (30, 20, 10, 255)


def disc(cx, cy, r, x, y):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def face(skin, hair):
    def draw(x, y):
        if disc(10, 10, 8, x, y):
            if y < 8 and not disc(10, 12, 7, x, y):
                return hair
            if (x in (7, 12)) and y == 10:
                return EDGE
            return skin
        return CLEAR
    return draw


def sword(x, y):
    if x + y in (25, 26) and 4 <= x <= 16:
        return (200, 210, 220, 255)
    if x - y in (0, 1) and 3 <= x <= 7:
        return (120, 80, 30, 255)
    return CLEAR


def shield(x, y):
    if 4 <= x <= 15 and 3 <= y <= 12 or disc(10, 12, 6, x, y) and y >= 12:
        return (70, 110, 170, 255) if 6 <= x <= 13 else EDGE
    return CLEAR


# The ring ends well above the cell's foot: it stands in the status panel's
# last line, right over the panel's frame.
def ring(x, y):
    d = (x - 10) ** 2 + (y - 7) ** 2
    if 9 <= d <= 25:
        return (230, 190, 60, 255)
    if disc(10, 2, 1.5, x, y):
        return (120, 200, 255, 255)
    return CLEAR


def flame(x, y):
    return (240, 110, 30, 255) if disc(10, 12, 6, x, y) or (abs(x - 10) <= 12 - y and y >= 3) else CLEAR


def drop(x, y):
    return (60, 140, 240, 255) if disc(10, 13, 5, x, y) or (abs(x - 10) * 2 <= y - 3 and y >= 3) else CLEAR


def blank(x, y):
    return CLEAR


CAMP = [blank, face((240, 200, 170, 255), (60, 40, 30, 255)), face((230, 190, 160, 255), (200, 60, 40, 255)),
        sword, shield, ring, flame, drop]


def sheet(cells, columns, rows):
    def pixel(x, y):
        n = (y // CELL) * columns + x // CELL
        return cells[n](x % CELL, y % CELL) if n < len(cells) else CLEAR
    return grid(columns * CELL, rows * CELL, pixel)


def check(x, y):
    if (x - y == 6 and 7 <= x <= 16) or (x + y == 22 and 3 <= x <= 8) or (x - y == 5 and 7 <= x <= 16):
        return (40, 160, 60, 255)
    return CLEAR


def mark(n):
    colour = ((n * 53) % 200 + 40, (n * 97) % 200 + 40, (n * 31) % 200 + 40, 255)
    return lambda x, y: colour if disc(10, 10, 5, x, y) else CLEAR


def main():
    here = Path(__file__).resolve().parent
    write_png(here / "camp_icons.png", sheet(CAMP, 8, 1))
    marks = [blank] + [mark(n) for n in range(1, 64)]
    marks[0x20] = check
    write_png(here / "bt_icons16.png", sheet(marks, 16, 4))


if __name__ == "__main__":
    main()
