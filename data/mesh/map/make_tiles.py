#!/usr/bin/env python3
"""Draws the textures of tiles.x into this folder: a stone face and its
normal map, a water face and its ripple layer, and four lamp frames. Run it
again after changing the art; the PNGs are checked in."""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2]))
from png_file import write_png, grid

HERE = Path(__file__).parent

SIZE = 32


def tile(fn):
    return grid(SIZE, SIZE, fn)


def stone(x, y):
    v = 150 + (17 * x + 31 * y) % 23
    return (v, v - 10, v - 25, 255)


def bumps(x, y):
    # Rounded studs: each leans its normal away from its centre.
    cx, cy = (x % 8) - 3.5, (y % 8) - 3.5
    nx, ny = cx / 6.0, cy / 6.0
    nz = math.sqrt(max(0.0, 1.0 - nx * nx - ny * ny))
    return (int(128 + 127 * nx), int(128 + 127 * ny), int(128 + 127 * nz), 255)


def water(x, y):
    return (40, 90 + (x * 3) % 40, 200, 160)


def ripples(x, y):
    v = int(200 + 55 * math.sin((x + y) * math.pi / 8))
    return (v, v, 255, 255)


def lamp(k):
    colours = [(255, 200, 60), (255, 140, 40), (255, 230, 120), (255, 170, 50)]
    r, g, b = colours[k]
    return lambda x, y: (r, g, b, 255)


write_png(HERE / "tiles_stone.png", tile(stone))
write_png(HERE / "tiles_stone_normal.png", tile(bumps))
write_png(HERE / "tiles_water.png", tile(water))
write_png(HERE / "tiles_ripples.png", tile(ripples))
for k in range(4):
    write_png(HERE / ("tiles_lamp%d.png" % k), tile(lamp(k)))
