#!/usr/bin/env python3
"""Draws the effect images the effect runtime loads as "bmp\\effect\\<name>.png"
into this folder, each 64x64 and white so that a billboard's colour tints it:
circle_04 a soft glow, circle_11 a flat disc with a smooth rim, ball_02 a
shaded ball lit from the upper left, s_ring0 a thin ring. Run it again after
changing the art; the PNGs are checked in.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2]))
from png_file import grid, write_png

SIZE = 64


def radius(x, y):
    """Distance from the centre, 1 at the picture's edge."""
    centre = (SIZE - 1) / 2
    return math.hypot(x - centre, y - centre) / (SIZE / 2)


def rim(r, width=0.06):
    """Coverage of a disc of radius 1 - width/2 with a smooth edge."""
    return max(0.0, min(1.0, (1.0 - r) / width))


def byte(v):
    return max(0, min(255, round(255 * v)))


def glow(x, y):
    r = radius(x, y)
    return (255, 255, 255, byte(0 if r >= 1 else (1 - r) ** 2))


def disc(x, y):
    r = radius(x, y)
    return (255, 255, 255, byte(rim(r) * (0.75 + 0.25 * (1 - r))))


def ball(x, y):
    centre = (SIZE - 1) / 2
    nx, ny = (x - centre) / (SIZE / 2), (y - centre) / (SIZE / 2)
    r2 = nx * nx + ny * ny
    if r2 >= 1:
        return (255, 255, 255, 0)
    nz = math.sqrt(1 - r2)
    light = (-0.5, -0.5, 0.707)
    lambert = max(0.0, nx * light[0] + ny * light[1] + nz * light[2])
    shade = byte(0.35 + 0.65 * lambert)
    return (shade, shade, shade, byte(rim(math.sqrt(r2))))


def ring(x, y):
    r = radius(x, y)
    return (255, 255, 255, byte(math.exp(-(((r - 0.85) / 0.06) ** 2))))


folder = Path(__file__).resolve().parent
for name, fn in (("circle_04", glow), ("circle_11", disc), ("ball_02", ball), ("s_ring0", ring)):
    write_png(folder / f"{name}.png", grid(SIZE, SIZE, fn))


# Lightning: four 16-pixel columns, each a bolt's cross-section (u across the
# strip, which shows a quarter of the width) with a core that wavers and
# flickers along v. Every wave has a whole number of periods over the
# picture's height, so the bolt's sliding v window wraps without a seam.
def lightning(glow_colour, core_width):
    def texel(x, y):
        column, u = divmod(x, SIZE // 4)
        phase = 2 * math.pi * y / SIZE
        sway = 1.5 * math.sin(phase * (column + 1) + column)
        offset = abs(u + 0.5 - SIZE / 8 - sway) / (SIZE / 8)
        flicker = 0.8 + 0.2 * math.sin(phase * (3 + 2 * column))
        core = max(0.0, 1 - offset / core_width)
        glow = max(0.0, 1 - offset) ** 2
        mix = min(1.0, core * 1.5)
        colour = tuple(round(g + (255 - g) * mix) for g in glow_colour)
        return colour + (byte(min(1.0, (0.6 * glow + core) * flicker)),)
    return texel


for name, fn in (("thunder_00", lightning((110, 150, 255), 0.3)),
                 ("thunder_04", lightning((255, 150, 60), 0.3)),
                 ("thunder_10", lightning((190, 110, 255), 0.2))):
    write_png(folder / f"{name}.png", grid(SIZE, SIZE, fn))


def firefly(x, y):
    """A firefly: a hot core in a wide faint halo."""
    r = radius(x, y)
    core = math.exp(-((r / 0.25) ** 2))
    halo = 0.5 * (1 - r) ** 2 if r < 1 else 0.0
    return (255, 255, 255, byte(min(1.0, core + halo)))


write_png(folder / "firefly.png", grid(SIZE, SIZE, firefly))
