#!/usr/bin/env python3
"""Draws shadow.png, the round shadow under characters, into this folder:
a 64x64 white disc whose alpha falls off smoothly toward its rim (the
shadow is subtracted from the scene by its alpha). Run it
again after changing the art; the PNG is checked in.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2]))
from png_file import write_png

SIZE = 64


def alpha(x, y):
    centre = (SIZE - 1) / 2
    r = math.hypot(x - centre, y - centre) / (SIZE / 2)
    return 0 if r >= 1 else round(255 * (1 - r * r) ** 1.5)


write_png(Path(__file__).with_name("shadow.png"), [[(255, 255, 255, alpha(x, y)) for x in range(SIZE)] for y in range(SIZE)])
