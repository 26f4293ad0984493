#!/usr/bin/env python3
"""Draws the title screen's pictures into the folder given as the argument:
the background (title_bg.png, 1280 x 720, with the word TRIAL), the four
menu buttons in one column of 240 x 48 cells (menu_buttons.png, and
menu_buttons_hover.png for the hover and selected states), the gallery's
eight thumbnails side by side (gallery_thumbs.png, 8 x 240 x 135), the
picture of a locked entry (gallery_locked.png), the gallery's three buttons
(gallery_buttons.png and gallery_buttons_hover.png, 160 x 48 cells: NEXT,
BACK, RETURN) and the staff roll's scrolling and fixed pictures
(staff_logo.png, staff_fixed.png). The build runs it.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2]))
from png_file import grid, write_png

# Five-by-seven capitals, one string of five bits per row.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "X": ["10001", "01010", "00100", "00100", "00100", "01010", "10001"],
    "Y": ["10001", "01010", "00100", "00100", "00100", "00100", "00100"],
    " ": ["00000"] * 7,
}
for digit, rows in {
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00110", "01000", "10000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["01110", "10000", "11110", "10001", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
}.items():
    GLYPHS[digit] = rows


def text_mask(text, scale):
    """The set of (x, y) pixels of the text at the scale, and its size."""
    points = set()
    for i, ch in enumerate(text):
        for row, bits in enumerate(GLYPHS[ch]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            points.add((i * 6 * scale + col * scale + dx, row * scale + dy))
    return points, (len(text) * 6 - 1) * scale, 7 * scale


def with_text(w, h, background, text, scale, ink, ox=None, oy=None):
    mask, tw, th = text_mask(text, scale)
    ox = (w - tw) // 2 if ox is None else ox
    oy = (h - th) // 2 if oy is None else oy

    def pixel(x, y):
        return ink if (x - ox, y - oy) in mask else background(x, y)

    return grid(w, h, pixel)


def stack(pictures):
    rows = []
    for p in pictures:
        rows.extend(p)
    return rows


def side_by_side(pictures):
    return [sum((p[y] for p in pictures), []) for y in range(len(pictures[0]))]


def button(w, h, text, fill, ink):
    def background(x, y):
        edge = x < 3 or y < 3 or x >= w - 3 or y >= h - 3
        return (255, 255, 255, 255) if edge else fill
    return with_text(w, h, background, text, 4, ink)


def sky(x, y):
    t = y / 720
    return (int(20 + 40 * t), int(30 + 60 * t), int(80 + 90 * t), 255)


THUMB_COLOURS = [(96, 160, 88), (230, 180, 60), (180, 90, 120), (80, 120, 200),
                 (60, 150, 150), (40, 40, 90), (120, 120, 120), (120, 120, 120)]


def main(out):
    out = Path(out)
    out.mkdir(parents=True, exist_ok=True)
    write_png(out / "title_bg.png", with_text(1280, 720, sky, "TRIAL", 16, (255, 240, 200, 255), oy=90))
    labels = ["START", "LOAD", "GALLERY", "STAFF"]
    write_png(out / "menu_buttons.png",
              stack([button(240, 48, t, (40, 60, 110, 230), (230, 230, 240, 255)) for t in labels]))
    write_png(out / "menu_buttons_hover.png",
              stack([button(240, 48, t, (230, 200, 90, 255), (40, 30, 10, 255)) for t in labels]))
    thumbs = [with_text(240, 135, lambda x, y, c=c: (c[0], c[1], c[2], 255), str(i + 1), 8, (255, 255, 255, 255))
              for i, c in enumerate(THUMB_COLOURS)]
    write_png(out / "gallery_thumbs.png", side_by_side(thumbs))
    write_png(out / "gallery_locked.png", with_text(240, 135, lambda x, y: (50, 50, 60, 255), "LOCKED", 4,
                                                    (140, 140, 150, 255)))
    nav = ["NEXT", "BACK", "RETURN"]
    write_png(out / "gallery_buttons.png",
              stack([button(160, 48, t, (40, 60, 110, 230), (230, 230, 240, 255)) for t in nav]))
    write_png(out / "gallery_buttons_hover.png",
              stack([button(160, 48, t, (230, 200, 90, 255), (40, 30, 10, 255)) for t in nav]))
    write_png(out / "staff_logo.png", with_text(400, 120, lambda x, y: (0, 0, 0, 0), "TRIAL", 12,
                                                (255, 220, 120, 255)))
    write_png(out / "staff_fixed.png", with_text(320, 180, lambda x, y: (60, 90, 140, 255), "THANKS", 6,
                                                 (255, 255, 255, 255)))


if __name__ == "__main__":
    main(sys.argv[1])
