#!/usr/bin/env python3
"""Draws trail.png, the sword trail's texture, into this folder: white
across the ribbon, clear at the grip side (u = 0) and brightest just short
of the blade's tip, fading along the ribbon's length (v) toward its tail.
Run it again after changing the art; the PNG is checked in.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2]))
from png_file import write_png

WIDTH, HEIGHT = 32, 64


def alpha(x, y):
    across = x / (WIDTH - 1)
    along = y / (HEIGHT - 1)
    return round(255 * min(1.0, across * 1.25) ** 1.5 * (0.35 + 0.65 * along))


write_png(Path(__file__).with_name("trail.png"), [[(255, 255, 255, alpha(x, y)) for x in range(WIDTH)] for y in range(HEIGHT)])
