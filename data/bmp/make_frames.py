#!/usr/bin/env python3
"""Draws the menu frame images frame0.png ... frame5.png into this folder.

Roles: 0 background (tiled), 1 vertical edges (left half for the left
border, right half for the right), 2 horizontal edges (top half, bottom
half), 3 corners (one per quadrant), each border 18 pixels wide with its
lines on the inner side, so that a frame of wider borders (the save and
load pages ask for 18) keeps its lines against the menu it frames, 4 scroll-bar caps and thumb in its
upper half and the down and up arrows in its lower half, 5 the left and
right arrows. It also draws balloon.png, the speech balloon: the nine
pieces of its frame in cells of 16 pixels in the left three columns and the
two-cell tail in the right column, its point at the bottom. Run it again
after changing the art; the PNGs are checked in.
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


# The borders' width in the images; the art lies in its inner 8 pixels.
BORDER = 18
OUTER = BORDER - 8


def border(d):
    """Colour at distance d (pixels) from the art's outer side."""
    if d in (5, 6):
        return EDGE
    if d in (4, 7):
        return GLOW
    return FILL if d > 7 else CLEAR


def background(x, y):
    shade = 6 if (x // 4 + y // 4) % 2 else 0
    return (FILL[0] + shade, FILL[1] + shade, FILL[2] + shade, FILL[3])


def vertical(x, y):
    return border((x if x < BORDER else 2 * BORDER - 1 - x) - OUTER)


def horizontal(x, y):
    return border((y if y < BORDER else 2 * BORDER - 1 - y) - OUTER)


def corner(x, y):
    centre = BORDER - 0.5
    dx = centre - x if x < BORDER else x - centre
    dy = centre - y if y < BORDER else y - centre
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


INK = (40, 40, 56, 255)
PAPER = (250, 250, 244, 240)


def balloon_frame(x, y):
    """The nine pieces: a rounded box 48 pixels wide with a 2-pixel outline."""
    dx = min(x, 47 - x)
    dy = min(y, 47 - y)
    if dx < 6 and dy < 6:
        r = ((6 - dx) ** 2 + (6 - dy) ** 2) ** 0.5
        if r > 6.5:
            return CLEAR
        return INK if r > 4.5 else PAPER
    if dx < 2 or dy < 2:
        return INK
    return PAPER


def balloon_tail(x, y):
    """A wedge from the full width at the top down to a point."""
    half = 8 * (1 - y / 32)
    d = abs(x + 0.5 - 8)
    if d > half:
        return CLEAR
    if y < 2:
        return PAPER
    return INK if d > half - 2 else PAPER


def balloon(x, y):
    if x >= 48:
        return balloon_tail(x - 48, y) if y < 32 else CLEAR
    return balloon_frame(x, y) if y < 48 else CLEAR


here = Path(__file__).parent
write_png(here / "frame0.png", grid(16, 16, background))
write_png(here / "frame1.png", grid(2 * BORDER, 2 * BORDER, vertical))
write_png(here / "frame2.png", grid(2 * BORDER, 2 * BORDER, horizontal))
write_png(here / "frame3.png", grid(2 * BORDER, 2 * BORDER, corner))
write_png(here / "frame4.png", grid(32, 32, scroll))
write_png(here / "frame5.png", grid(32, 16, horizontal_arrows))
write_png(here / "balloon.png", grid(64, 64, balloon))
