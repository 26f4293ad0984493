#!/usr/bin/env python3
"""Draws the texture of the demo character s_hinaro (s_hinaro/s_hinaro.png,
512 x 512 on a clear ground): her dress at (0, 0, 140, 270), face at
(140, 0, 260, 160), hair at (260, 0, 400, 180), one eye at (400, 0, 425, 25),
the mouth at (430, 0, 460, 15) and a blush at (0, 280, 90, 295). The model
description s_hinaro/s_hinaro.json cuts its parts from these places. Run it
again after changing the art; the PNG is checked in.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from png_file import write_png

HERE = Path(__file__).resolve().parent
CLEAR = (0, 0, 0, 0)


def inside_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def pixel(x, y):
    if x < 140 and y < 270:  # the dress: a collar over a blue body
        if y < 30 and abs(x - 70) < 40 - y:
            return (250, 250, 250, 255)
        if abs(x - 70) <= 40 + y // 6:
            return (70, 100, 190, 255)
        return CLEAR
    if 140 <= x < 260 and y < 160:  # the face
        return (252, 222, 200, 255) if inside_ellipse(x, y, 200, 82, 56, 76) else CLEAR
    if 260 <= x < 400 and y < 180:  # the hair, open where the face shows
        if not inside_ellipse(x, y, 330, 90, 70, 90):
            return CLEAR
        if y > 60 and inside_ellipse(x, y, 330, 110, 50, 70):
            return CLEAR
        return (120, 70, 40, 255)
    if 400 <= x < 425 and y < 25:  # an eye with its light
        if inside_ellipse(x, y, 414, 10, 3, 3):
            return (255, 255, 255, 255)
        return (60, 40, 90, 255) if inside_ellipse(x, y, 412, 12, 11, 12) else CLEAR
    if 430 <= x < 460 and y < 15:  # the mouth
        return (200, 60, 70, 255) if inside_ellipse(x, y, 445, 7, 14, 6) else CLEAR
    if x < 90 and 280 <= y < 295:  # the blush
        left = inside_ellipse(x, y, 15, 287, 14, 6)
        right = inside_ellipse(x, y, 75, 287, 14, 6)
        return (255, 120, 140, 150) if left or right else CLEAR
    return CLEAR


def main():
    write_png(HERE / "s_hinaro" / "s_hinaro.png", [[pixel(x, y) for x in range(512)] for y in range(512)])


if __name__ == "__main__":
    main()
