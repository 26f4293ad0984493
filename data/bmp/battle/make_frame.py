#!/usr/bin/env python3
"""Draws waku02b.png, the frame laid around a rectangle of cells in battle,
into this folder: a 64x64 picture with a solid light band along its edges,
a glow fading inward from it and a clear middle. The band is solid enough to
pass the frame's alpha test; the glow is not. Run it again after changing the
art; the PNG is checked in.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2]))
from png_file import grid, write_png

SIZE = 64
BAND = 6
GLOW = 6


def pixel(x, y):
    edge = min(x, y, SIZE - 1 - x, SIZE - 1 - y)
    if edge < BAND:
        return (255, 244, 210, 255)
    inside = edge - BAND
    if inside < GLOW:
        return (255, 220, 150, round(0x50 * (GLOW - inside) / GLOW))
    return (0, 0, 0, 0)


write_png(Path(__file__).with_name("waku02b.png"), grid(SIZE, SIZE, pixel))
