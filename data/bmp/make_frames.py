#!/usr/bin/env python3
"""Draws the menu frame images frame0.png ... frame5.png into this folder.

Roles: 0 background (tiled), 1 vertical edges (left half for the left
border, right half for the right), 2 horizontal edges (top half, bottom
half), 3 corners (one per quadrant), 4 scroll-bar caps and thumb in its
upper half and the down and up arrows in its lower half, 5 the left and
right arrows. Run it again after changing the art; the PNGs are checked in.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from png_file import write_png, grid

EDGE = (150, 190, 255, 255)
GLOW = (70, 110, 200, 200)
FILL = (12, 20, 48, 200)
CLEAR = (0, 0, 0, 0)
ARROW = (220, 235, 255, 255)


def border(d):
    """Colour at distance d (pixels) from the frame's outer side."""
    if d in (5, 6):
        return EDGE
    if d in (4, 7):
        return GLOW
    return FILL if d > 7 else CLEAR


def background(x, y):
    shade = 6 if (x // 4 + y // 4) % 2 else 0
    return (FILL[0] + shade, FILL[1] + shade, FILL[2] + shade, FILL[3])


def vertical(x, y):
    return border(x if x < 8 else 15 - x)


def horizontal(x, y):
    return border(y if y < 8 else 15 - y)


def corner(x, y):
    dx = 7.5 - x if x < 8 else x - 7.5
    dy = 7.5 - y if y < 8 else y - 7.5
    # Distance from the outer rim of a quarter circle around the quadrant's inner corner.
    r = (dx * dx + dy * dy) ** 0.5
    return border(int(8 - r + 0.5)) if r <= 8 else CLEAR


def arrow_cell(x, y, direction):
    """An arrow inside a 16x16 cell; direction 'up', 'down', 'left' or 'right'."""
    if x in (0, 15) or y in (0, 15):
        return CLEAR
    u, v = {"up": (x, y), "down": (x, 15 - y), "left": (y, x), "right": (y, 15 - x)}[direction]
    return ARROW if 4 <= v <= 11 and abs(u - 7.5) <= (v - 3) * 0.6 else CLEAR


def scroll(x, y):
    if y < 16:
        if x < 16:
            # Caps: the leading cap in rows 0-7, the trailing cap in rows 8-15.
            inside = abs(x - 7.5) <= 3 and (y >= 4 if y < 8 else y <= 11)
            return EDGE if inside else CLEAR
        return EDGE if abs(x - 23.5) <= 3 else CLEAR
    return arrow_cell(x % 16, y - 16, "down" if x < 16 else "up")


def horizontal_arrows(x, y):
    return arrow_cell(x % 16, y, "left" if x < 16 else "right")


here = Path(__file__).parent
write_png(here / "frame0.png", grid(16, 16, background))
write_png(here / "frame1.png", grid(16, 16, vertical))
write_png(here / "frame2.png", grid(16, 16, horizontal))
write_png(here / "frame3.png", grid(16, 16, corner))
write_png(here / "frame4.png", grid(32, 32, scroll))
write_png(here / "frame5.png", grid(32, 16, horizontal_arrows))
