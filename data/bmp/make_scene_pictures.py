#!/usr/bin/env python3
"""Draws the scenario's scene pictures into the folders below this one: the
background visual/meadow.png (1280 x 720: sky, hills and grass), the two
animation pages of its sun (visual/sun0.png and visual/sun1.png, 96 x 96,
pasted at (1120, 40): the sun with short and with long rays) and the
standing pictures under stand/ (240 x 480 figures on a clear ground):
s_aria01 and its variant s_aria02 (a different coat), and s_bran in a left
and a right form (s_branl, s_branr) that look towards the middle; the
meadow at dusk (visual/dusk.png) and the rule picture trans/wipe.png
(320 x 180; its alpha, repeated in grey, rises from the lower left to the
upper right along soft waves; a rule transition shows the high end first,
so it sweeps in from the upper right). Run
it again after changing the art; the PNGs are checked in.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from png_file import grid, write_png

HERE = Path(__file__).resolve().parent
CLEAR = (0, 0, 0, 0)


def meadow(x, y):
    if y < 400:
        t = y / 400
        return (int(90 + 80 * t), int(150 + 70 * t), int(230 - 20 * t), 255)
    hill = 430 + ((x - 640) ** 2) // 9000
    if y < hill:
        return (96, 160, 88, 255)
    t = (y - 400) / 320
    return (int(70 - 30 * t), int(140 - 50 * t), int(60 - 20 * t), 255)


def dusk(x, y):
    """The meadow under an evening sky, the land darkened."""
    if y < 400:
        t = y / 400
        return (int(70 + 170 * t), int(50 + 80 * t), int(110 - 40 * t), 255)
    r, g, b, a = meadow(x, y)
    return (r * 3 // 5, g * 1 // 2, b * 3 // 5, a)


def wipe(x, y):
    """Higher towards the upper right, with waves along the sweep."""
    t = (x / 320 + (180 - y) / 180) / 2
    wave = 0.04 * math.sin(y / 9) + 0.03 * math.sin(x / 13)
    v = max(0, min(255, int((t + wave) * 255)))
    return (v, v, v, v)


def sun(ray):
    """The sun on the sky of the meadow at (1120, 40), rays of that length."""
    def pixel(x, y):
        dx, dy = x - 48, y - 48
        r2 = dx * dx + dy * dy
        if r2 <= 22 * 22:
            return (255, 220, 80, 255)
        if r2 <= (26 + ray) ** 2 and (abs(dx) <= 2 or abs(dy) <= 2 or abs(abs(dx) - abs(dy)) <= 2):
            return (255, 240, 150, 255)
        return meadow(1120 + x, 40 + y)

    return grid(96, 96, pixel)


def figure(coat, hair, facing):
    """A figure: head, hair, body in the coat colour; facing -1 left, 1 right
    (the eye side), 0 straight."""
    skin = (250, 220, 190, 255)
    eye = (40, 30, 30, 255)

    def pixel(x, y):
        dx, dy = x - 120, y - 90
        if dx * dx + dy * dy <= 60 * 60:
            if dy < -20 or (dy < 10 and abs(dx) > 48):
                return hair
            ex = 120 + 22 * facing
            for cx in (ex - 18, ex + 18):
                if (x - cx) ** 2 + (y - 95) ** 2 <= 25:
                    return eye
            return skin
        if 150 <= y < 470:
            half = 40 + (y - 150) * 60 // 320
            if abs(x - 120) <= half:
                return coat
        return CLEAR

    return grid(240, 480, pixel)


def main():
    (HERE / "visual").mkdir(exist_ok=True)
    (HERE / "stand").mkdir(exist_ok=True)
    (HERE / "trans").mkdir(exist_ok=True)
    write_png(HERE / "visual" / "meadow.png", grid(1280, 720, meadow))
    write_png(HERE / "visual" / "sun0.png", sun(6))
    write_png(HERE / "visual" / "sun1.png", sun(20))
    write_png(HERE / "visual" / "dusk.png", grid(1280, 720, dusk))
    write_png(HERE / "trans" / "wipe.png", grid(320, 180, wipe))
    write_png(HERE / "stand" / "s_aria01.png", figure((200, 60, 70, 255), (120, 60, 30, 255), 0))
    write_png(HERE / "stand" / "s_aria02.png", figure((60, 90, 200, 255), (120, 60, 30, 255), 0))
    write_png(HERE / "stand" / "s_branl.png", figure((70, 150, 80, 255), (30, 30, 40, 255), 1))
    write_png(HERE / "stand" / "s_branr.png", figure((70, 150, 80, 255), (30, 30, 40, 255), -1))


if __name__ == "__main__":
    main()
