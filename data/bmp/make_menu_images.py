#!/usr/bin/env python3
"""Draws the save and load pages' images into this folder: the badges
new.png and quick.png, the page titles save.png and load.png, the bin
bin.png and thumbnail_empty.png, shown in a slot without a snapshot. Run it
again after changing the art; the PNGs are checked in.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from png_file import write_png, grid

CLEAR = (0, 0, 0, 0)

# Letters of a 3 x 5 pixel font, rows top first.
FONT = {
    "A": ["010", "101", "111", "101", "101"], "C": ["011", "100", "100", "100", "011"],
    "D": ["110", "101", "101", "101", "110"], "E": ["111", "100", "110", "100", "111"],
    "I": ["111", "010", "010", "010", "111"], "K": ["101", "101", "110", "101", "101"],
    "L": ["100", "100", "100", "100", "111"], "N": ["101", "111", "111", "111", "101"],
    "O": ["010", "101", "101", "101", "010"], "Q": ["010", "101", "101", "111", "011"],
    "S": ["011", "100", "010", "001", "110"], "U": ["101", "101", "101", "101", "111"],
    "V": ["101", "101", "101", "101", "010"], "W": ["101", "101", "111", "111", "101"],
}


def lettering(text, scale, ink, back, pad):
    """The text in the pixel font, `scale` pixels per dot, on a rounded plate."""
    w = (len(text) * 4 - 1) * scale + 2 * pad
    h = 5 * scale + 2 * pad

    def at(x, y):
        lx, ly = x - pad, y - pad
        if 0 <= lx < (len(text) * 4 - 1) * scale and 0 <= ly < 5 * scale:
            cell, dx = divmod(lx // scale, 4)
            if dx < 3 and FONT[text[cell]][ly // scale][dx] == "1":
                return ink
        corner = (x in (0, w - 1)) and (y in (0, h - 1))
        return CLEAR if corner else back

    return grid(w, h, at)


def bin_picture(x, y):
    lid = 8 <= y <= 11 and 6 <= x <= 41
    handle = 4 <= y <= 7 and 18 <= x <= 29 and not (6 <= y and 20 <= x <= 27)
    body_left, body_right = 9 + (y - 12) // 12, 38 - (y - 12) // 12
    body = 12 <= y <= 44 and body_left <= x <= body_right
    if lid or handle:
        return (200, 210, 220, 255)
    if body:
        return (150, 160, 175, 255) if (x - body_left) % 7 else (90, 100, 115, 255)
    return CLEAR


def empty_thumbnail(x, y):
    if x in (0, 159) or y in (0, 89):
        return (90, 90, 100, 255)
    return (40, 40, 48, 255) if (x + y) % 16 < 8 else (48, 48, 58, 255)


here = Path(__file__).parent
write_png(here / "new.png", lettering("NEW", 2, (60, 30, 0, 255), (255, 210, 60, 255), 2))
write_png(here / "quick.png", lettering("QUICK", 2, (255, 255, 255, 255), (40, 120, 220, 255), 2))
write_png(here / "save.png", lettering("SAVE", 5, (240, 250, 255, 255), (60, 90, 140, 230), 6))
write_png(here / "load.png", lettering("LOAD", 5, (255, 245, 240, 255), (140, 80, 80, 230), 6))
write_png(here / "bin.png", grid(48, 48, bin_picture))
write_png(here / "thumbnail_empty.png", grid(160, 90, empty_thumbnail))
