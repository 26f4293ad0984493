#!/usr/bin/env python3
"""Draws the game window's icons that the program loads as
"bmp\\icon\\<name>.png" into this folder, each 48x48: program, the window's
own icon, a blue shield with a gold rim and a white star; notepad, the icon
the fake notepad of the screen disguise and the game window wear while it
runs, a ruled white sheet under a ringed binding; disguise, the icon of the
black screen and of the notification area, a plain window with a dark pane.
Run it again after changing the art; the PNGs are checked in.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2]))
from png_file import grid, write_png

SIZE = 48
# Sub-samples per pixel edge: edges come out smooth.
SAMPLES = 4

CLEAR = (0, 0, 0, 0)


def smooth(shape):
    """A pixel function that averages `shape` (a function of a point in
    pixel units giving (r, g, b, a)) over SAMPLES x SAMPLES points."""
    def pixel(x, y):
        total = [0.0, 0.0, 0.0, 0.0]
        for j in range(SAMPLES):
            for i in range(SAMPLES):
                r, g, b, a = shape(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES)
                total[0] += r * a
                total[1] += g * a
                total[2] += b * a
                total[3] += a
        n = SAMPLES * SAMPLES
        a = total[3] / n
        if a == 0:
            return CLEAR
        return tuple(round(c / total[3]) for c in total[:3]) + (round(a),)
    return pixel


def in_rounded_box(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 and left <= x <= right and top <= y <= bottom


def in_shield(x, y, inset):
    """A shield: a flat top with rounded corners, straight sides down to the
    middle, then two arcs meeting at a point at the bottom."""
    left, right, top = 7 + inset, 41 - inset, 5 + inset
    if y < top or x < left or x > right:
        return False
    if y < 26:
        return in_rounded_box(x, y, left, top, right, 30, 5 - inset * 0.5)
    # The lower half narrows along a circle through the side and the tip.
    half = (right - left) / 2
    depth = 43 - inset - 26
    t = (y - 26) / depth
    if t > 1:
        return False
    return abs(x - 24) <= half * math.sqrt(max(0.0, 1 - t * t))


def in_star(x, y, cx, cy, outer, inner):
    angle = math.atan2(x - cx, cy - y)
    distance = math.hypot(x - cx, y - cy)
    sector = math.pi / 5
    a = (angle % (2 * sector)) - sector
    # The star's edge between a point (outer) and a notch (inner), as a
    # straight line in polar form.
    p1 = (outer, 0.0)
    p2 = (inner * math.cos(sector), inner * math.sin(sector))
    ax, ay = distance * math.cos(abs(a)), distance * math.sin(abs(a))
    cross = (p2[0] - p1[0]) * (ay - p1[1]) - (p2[1] - p1[1]) * (ax - p1[0])
    return cross >= 0


def program(x, y):
    if in_star(x, y, 24, 21, 10, 4.2):
        return (255, 255, 255, 255)
    if in_shield(x, y, 2.2):
        shade = 1 - 0.35 * (y / SIZE)
        return (round(40 * shade), round(90 * shade), round(200 * shade), 255)
    if in_shield(x, y, 0):
        return (230, 180, 40, 255)
    return CLEAR


def notepad(x, y):
    left, right, top, bottom = 9, 39, 6, 44
    if not (left <= x <= right and top <= y <= bottom):
        return CLEAR
    if x < left + 1 or x > right - 1 or y > bottom - 1:
        return (110, 110, 120, 255)
    if y < top + 7:
        # The binding with its rings.
        for ring in range(13, 37, 6):
            if (x - ring) ** 2 + (y - (top + 3.5)) ** 2 <= 2.2 ** 2:
                return (40, 40, 50, 255)
        return (120, 170, 225, 255)
    if x > left + 6 and (y - top - 7) % 5 > 3.9:
        return (150, 180, 230, 255)
    if left + 4.5 <= x <= left + 5.3:
        return (230, 120, 120, 255)
    return (252, 252, 248, 255)


def disguise(x, y):
    left, right, top, bottom = 4, 44, 8, 40
    if not in_rounded_box(x, y, left, top, right, bottom, 3):
        return CLEAR
    if x < left + 1.5 or x > right - 1.5 or y > bottom - 1.5:
        return (150, 155, 165, 255)
    if y < top + 7:
        if y > top + 2.5 and y < top + 5 and right - 9 < x < right - 3:
            return (230, 232, 236, 255)
        return (95, 110, 135, 255)
    return (18, 18, 22, 255)


folder = Path(__file__).resolve().parent
for name, shape in (("program", program), ("notepad", notepad), ("disguise", disguise)):
    write_png(folder / f"{name}.png", grid(SIZE, SIZE, smooth(shape)))
