#!/usr/bin/env python3
"""Draws the battle HUD's radar and screen-effect pictures into this folder:

- radar.png, 64x64, four 32x32 quarters in white for the radar to tint:
  upper left the ripple ring, upper right a round marker, lower left a
  square marker, lower right a diamond marker;
- hole.png, 64x64: white, opaque outside a soft-edged disc and clear inside;
  the scope mask stretches it over the hole and repeats its edge outward;
- alert.png, 1280x720: a red glow along the screen's edges;
- miasma.png, 1280x720: an even violet haze;
- anacoustic.png, 1280x720: a blue-grey glow along the screen's edges.

Run it again after changing the art; the PNGs are checked in.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2]))
from png_file import grid, write_png

HERE = Path(__file__).resolve().parent
WHITE = (255, 255, 255)


def coverage(inside, x, y, samples=4):
    """The share of the pixel's sub-samples for which inside(px, py) holds."""
    n = 0
    for i in range(samples):
        for j in range(samples):
            if inside(x + (i + 0.5) / samples, y + (j + 0.5) / samples):
                n += 1
    return n / (samples * samples)


def quarter(x, y):
    """The marker atlas pixel (x, y): which quarter and where inside it."""
    q = (x >= 32) + 2 * (y >= 32)
    u, v = x % 32, y % 32

    def shape(px, py):
        dx, dy = px - 16, py - 16
        r = math.hypot(dx, dy)
        if q == 0:
            return 11 <= r <= 15
        if q == 1:
            return r <= 13
        if q == 2:
            return abs(dx) <= 11 and abs(dy) <= 11
        return abs(dx) + abs(dy) <= 14

    return WHITE + (round(255 * coverage(shape, u, v)),)


def hole(x, y):
    r = math.hypot(x + 0.5 - 32, y + 0.5 - 32) / 32
    # Opaque well inside the edge, so that the repeated edge texels dim the
    # screen evenly.
    alpha = 0 if r < 0.75 else 255 if r >= 0.95 else round(255 * (r - 0.75) / 0.2)
    return WHITE + (alpha,)


def edge_glow(colour, width):
    def pixel(x, y):
        d = min(x, y, 1279 - x, 719 - y)
        alpha = 0 if d >= width else round(255 * (1 - d / width) ** 2)
        return colour + (alpha,)

    return pixel


write_png(HERE / "radar.png", grid(64, 64, quarter))
write_png(HERE / "hole.png", grid(64, 64, hole))
write_png(HERE / "alert.png", grid(1280, 720, edge_glow((230, 20, 20), 96)))
write_png(HERE / "miasma.png", grid(1280, 720, lambda x, y: (110, 40, 150, 160)))
write_png(HERE / "anacoustic.png", grid(1280, 720, edge_glow((90, 110, 160), 128)))
