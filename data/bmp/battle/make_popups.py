#!/usr/bin/env python3
"""Draws the battle HUD's pop-up pictures into this folder: popups.png, one
picture holding the picture pop-up (a gold star, 48x48, btImage 1014), four
status icons (32x32 each, btImage 1015 to 1018: a grey ring, a green drop,
a violet spiral of dots and a blue snowflake cross) and the exclamation mark
(24x72, btImage 1019). Run it again after changing the art; the PNG is
checked in.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2]))
from png_file import grid, write_png

CLEAR = (0, 0, 0, 0)
EDGE = (30, 20, 10, 255)

STAR = (0, 0, 48, 48)
STATUS_X, STATUS_Y, STATUS = 48, 0, 32
MARK = (176, 0, 24, 72)


def inside(rect, x, y):
    rx, ry, w, h = rect
    return rx <= x < rx + w and ry <= y < ry + h


def star(lx, ly):
    dx, dy = lx - 23.5, ly - 24.5
    r = math.hypot(dx, dy)
    a = math.atan2(dy, dx) + math.pi / 2
    reach = 12 + 10 * abs(math.cos(2.5 * a))
    if r > reach:
        return CLEAR
    return EDGE if r > reach - 2 else (250, 210, 60, 255)


def status(kind, lx, ly):
    dx, dy = lx - 15.5, ly - 15.5
    r = math.hypot(dx, dy)
    if kind == 0:
        return (200, 200, 200, 255) if 9 <= r <= 13 else EDGE if 13 < r <= 14.5 else CLEAR
    if kind == 1:
        inside_drop = r <= 10 and dy > -4 or abs(dx) <= (dy + 14) * 0.45 and -14 <= dy <= -4
        return (70, 200, 90, 255) if inside_drop else CLEAR
    if kind == 2:
        a = math.atan2(dy, dx) % (2 * math.pi)
        return (170, 90, 220, 255) if r <= 14 and abs(r - 2 - 2 * a) < 2.2 else CLEAR
    return (120, 180, 255, 255) if (abs(dx) <= 2 or abs(dy) <= 2 or abs(abs(dx) - abs(dy)) <= 2) and r <= 14 else CLEAR


def mark(lx, ly):
    body = 6 <= lx <= 17 and 2 <= ly <= 50 and abs(lx - 11.5) <= 6 - ly * 0.06
    dot = math.hypot(lx - 11.5, ly - 63) <= 6.5
    if body or dot:
        return (240, 60, 40, 255)
    near = any((6 <= lx + ox <= 17 and 2 <= ly + oy <= 50) or math.hypot(lx + ox - 11.5, ly + oy - 63) <= 6.5
               for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
    return EDGE if near else CLEAR


def atlas(x, y):
    if inside(STAR, x, y):
        return star(x - STAR[0], y - STAR[1])
    if STATUS_Y <= y < STATUS_Y + STATUS and STATUS_X <= x < STATUS_X + 4 * STATUS:
        return status((x - STATUS_X) // STATUS, (x - STATUS_X) % STATUS, y - STATUS_Y)
    if inside(MARK, x, y):
        return mark(x - MARK[0], y - MARK[1])
    return CLEAR


here = Path(__file__).parent
write_png(here / "popups.png", grid(200, 72, atlas))
