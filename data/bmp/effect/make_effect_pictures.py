#!/usr/bin/env python3
"""Draws the effect images the effect runtime loads as "bmp\\effect\\<name>.png"
into this folder, each 64x64 and white so that a billboard's colour tints it:
circle_04 a soft glow, circle_11 a flat disc with a smooth rim, ball_02 a
shaded ball lit from the upper left, s_ring0 a thin ring, and the glows,
rings, smoke, sparks, streaks, wind marks and bands of the hit effects. The battle
numbers' sheet "bt_number" (320x192: digits 0-9 in cells of 32x40, five rows
in their own tints, the last row cut to 32 pixels) and the captions "bt_miss"
and "B_lvup" are drawn with a small block font. Run it again after changing
the art; the PNGs are checked in.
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


def soft(r, power):
    return 0.0 if r >= 1 else (1 - r) ** power


def hashed(ix, iy, seed):
    """A repeatable value in [0, 1) for a lattice point."""
    n = (ix * 374761393 + iy * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65536.0


def value_noise(x, y, cell, seed, period):
    """Smooth noise with lattice cells of `cell` pixels, tiling every `period` cells."""
    gx, gy = x / cell, y / cell
    ix, iy = int(gx), int(gy)
    fx, fy = gx - ix, gy - iy
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)

    def at(i, j):
        return hashed(i % period, j % period, seed)
    top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx
    bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx
    return top + (bottom - top) * fy


def cloud(x, y, seed):
    return sum(value_noise(x, y, SIZE / 2 ** k, seed + k, 2 ** k) / 2 ** k for k in range(1, 5)) / 0.9375


def glow_ball(power, core):
    def texel(x, y):
        r = radius(x, y)
        return (255, 255, 255, byte(min(1.0, soft(r, power) + core * math.exp(-((r / 0.2) ** 2)))))
    return texel


def soft_ring(centre, width):
    def texel(x, y):
        r = radius(x, y)
        return (255, 255, 255, byte(math.exp(-(((r - centre) / width) ** 2)) * (1.0 if r < 1 else 0.0)))
    return texel


def smoke(seed):
    def texel(x, y):
        r = radius(x, y)
        shade = byte(0.75 + 0.25 * cloud(x, y, seed + 7))
        return (shade, shade, shade, byte(soft(r, 1.5) * (0.35 + 0.65 * cloud(x, y, seed))))
    return texel


def explosion(x, y):
    r = radius(x, y)
    heat = min(1.0, soft(r, 1.2) * (0.5 + 0.8 * cloud(x, y, 31)))
    return (255, byte(0.55 + 0.45 * heat), byte(0.2 + 0.8 * heat * heat), byte(heat))


def star(spikes, sharpness):
    """A bright core with `spikes` rays."""
    def texel(x, y):
        centre = (SIZE - 1) / 2
        r = radius(x, y)
        angle = math.atan2(y - centre, x - centre)
        ray = abs(math.cos(angle * spikes / 2)) ** sharpness
        return (255, 255, 255, byte(min(1.0, soft(r, 1) * ray + soft(r, 4) * 0.8)))
    return texel


def streak(x, y):
    """A streak along the picture's height, brightest in the middle."""
    u = abs(x + 0.5 - SIZE / 2) / (SIZE / 2)
    v = abs(y + 0.5 - SIZE / 2) / (SIZE / 2)
    return (255, 255, 255, byte(soft(u, 2) * (1 - v * v)))


def spark_columns(x, y):
    """Four 16-pixel columns, each one spark drawn along v with its own tail."""
    column, u = divmod(x, SIZE // 4)
    across = abs(u + 0.5 - SIZE / 8) / (SIZE / 8)
    along = y / (SIZE - 1)
    tail = along ** (1 + column)
    return (255, 255, 255, byte(soft(across, 2) * tail))


def blood(x, y):
    drops = ((0.0, 0.0, 0.45), (0.45, -0.3, 0.2), (-0.5, 0.35, 0.16), (0.3, 0.55, 0.12), (-0.35, -0.5, 0.1))
    centre = (SIZE - 1) / 2
    nx, ny = (x - centre) / (SIZE / 2), (y - centre) / (SIZE / 2)
    cover = max(rim(math.hypot(nx - dx, ny - dy) / r, 0.15) for dx, dy, r in drops)
    return (170, 20, 20, byte(cover))


def band(stripes, seed):
    """A band that wraps along u: streaks across, fading towards v = 1."""
    def texel(x, y):
        v = y / (SIZE - 1)
        streaks = 0.55 + 0.45 * math.sin(2 * math.pi * stripes * x / SIZE + 2 * math.sin(2 * math.pi * x / SIZE))
        grain = 0.7 + 0.3 * value_noise(x, y, 8, seed, SIZE // 8)
        return (255, 255, 255, byte(streaks * grain * (1 - v) ** 0.7))
    return texel


def swirl(x, y):
    """A wind mark: three arms curling around the centre."""
    centre = (SIZE - 1) / 2
    r = radius(x, y)
    angle = math.atan2(y - centre, x - centre)
    arms = 0.5 + 0.5 * math.cos(3 * (angle + 4 * r))
    return (255, 255, 255, byte(arms ** 3 * soft(r, 1) * min(1.0, r / 0.2)))


for name, fn in (("wind_00", swirl), ("ball_03", glow_ball(1.5, 0.9)), ("ball_05", glow_ball(2.5, 0.3)),
                 ("circle_18", soft_ring(0.8, 0.15)), ("circle_30", soft_ring(0.92, 0.05)),
                 ("smoke", smoke(3)), ("smoke_00", smoke(17)), ("explo_00", explosion),
                 ("spark_ball", spark_columns), ("shine_00", star(4, 24)), ("hit1", star(8, 8)),
                 ("hit2", streak), ("blood_00", blood), ("effect06", band(3, 5)), ("effect09", band(5, 11))):
    write_png(folder / f"{name}.png", grid(SIZE, SIZE, fn))


# The slash atlas "recite_0": a slash streak in the cell (0.6, 0.1)-(0.9, 0.4)
# and two flash shapes in the lower half, a four-pointed star on the right and
# a round burst on the left.
def recite(x, y):
    u, v = x / SIZE, y / SIZE
    if 0.6 <= u < 0.9 and 0.1 <= v < 0.4:
        su, sv = (u - 0.75) / 0.15, (v - 0.25) / 0.15
        across = abs(su + sv) / 1.414
        along = abs(su - sv) / 1.414
        return (255, 255, 255, byte(max(0.0, 1 - across / 0.18) * max(0.0, 1 - along)))
    if v >= 0.5:
        cu = 0.75 if u >= 0.5 else 0.25
        lx, ly = (u - cu) / 0.25, (v - 0.75) / 0.25
        r = math.hypot(lx, ly)
        if u >= 0.5:
            spikes = max(0.0, 1 - min(abs(lx), abs(ly)) * 6) * max(0.0, 1 - r)
            return (255, 255, 255, byte(max(spikes, soft(r, 3))))
        return (255, 255, 255, byte(soft(r, 1.5)))
    return (255, 255, 255, 0)


# Ice: "cross_00" a four-pointed sparkle and "cross_01" a soft cross bar;
# "ice_04" and "ice_05" sheets of four shards, one per quarter.
def shard_sheet(seed):
    def texel(x, y):
        qx, qy = x // 32, y // 32
        u, v = (x % 32) / 31 - 0.5, (y % 32) / 31 - 0.5
        turn = hashed(qx, qy, seed) * math.pi
        a = u * math.cos(turn) - v * math.sin(turn)
        b = u * math.sin(turn) + v * math.cos(turn)
        inside = abs(a) / 0.45 + abs(b) / 0.2 < 1
        return (255, 255, 255, byte(0.9 * (1 - abs(a) / 0.45) ** 0.3) if inside else 0)
    return texel


for name, fn in (("cross_00", star(4, 12)), ("cross_01", star(4, 40)), ("ice_04", shard_sheet(3)),
                 ("ice_05", shard_sheet(9))):
    write_png(folder / f"{name}.png", grid(SIZE, SIZE, fn))


for name, fn in (("circle_01", soft_ring(0.7, 0.25)), ("circle_02", soft_ring(0.6, 0.12)), ("circle_17", soft_ring(0.5, 0.4)),
                 ("ring00", soft_ring(0.88, 0.08)), ("recite_0", recite)):
    write_png(folder / f"{name}.png", grid(SIZE, SIZE, fn))


# Cut-in pictures: a figure's silhouette in a portrait picture, 128 x 256,
# each in its own colours; and the speed-line stripe "cutin" of the bands.
def figure(body, rim_colour, lean):
    def texel(x, y):
        u, v = x / 128, y / 256
        cx = 0.5 + lean * (v - 0.5)
        head = math.hypot((u - cx) / 0.14, (v - 0.2) / 0.07) < 1
        torso = abs(u - cx) < 0.24 - 0.1 * abs(v - 0.55) and 0.28 < v < 0.95
        if head or torso:
            edge = abs(u - cx) > 0.2 - 0.1 * abs(v - 0.55) and torso
            return (rim_colour if edge else body) + (255,)
        return (0, 0, 0, 0)
    return texel


for name, body, rim_colour, lean in (("cut010", (70, 110, 200), (230, 240, 255), 0.2),
                                     ("cut020", (200, 80, 90), (255, 230, 220), -0.2),
                                     ("cutin37a", (90, 170, 110), (235, 255, 235), 0.1),
                                     ("cutin38a", (180, 150, 60), (255, 250, 220), -0.1)):
    write_png(folder / f"{name}.png", grid(128, 256, figure(body, rim_colour, lean)))
write_png(folder / "cutin.png", grid(SIZE, SIZE, band(7, 23)))


# A block font of 5 x 7 cells: one string of five bits per row.
GLYPHS = {
    "0": ("01110", "10001", "10011", "10101", "11001", "10001", "01110"),
    "1": ("00100", "01100", "00100", "00100", "00100", "00100", "01110"),
    "2": ("01110", "10001", "00001", "00010", "00100", "01000", "11111"),
    "3": ("11110", "00001", "00001", "01110", "00001", "00001", "11110"),
    "4": ("00010", "00110", "01010", "10010", "11111", "00010", "00010"),
    "5": ("11111", "10000", "11110", "00001", "00001", "10001", "01110"),
    "6": ("00110", "01000", "10000", "11110", "10001", "10001", "01110"),
    "7": ("11111", "00001", "00010", "00100", "01000", "01000", "01000"),
    "8": ("01110", "10001", "10001", "01110", "10001", "10001", "01110"),
    "9": ("01110", "10001", "10001", "01111", "00001", "00010", "01100"),
    "M": ("10001", "11011", "10101", "10101", "10001", "10001", "10001"),
    "I": ("01110", "00100", "00100", "00100", "00100", "00100", "01110"),
    "S": ("01111", "10000", "10000", "01110", "00001", "00001", "11110"),
    "L": ("10000", "10000", "10000", "10000", "10000", "10000", "11111"),
    "E": ("11111", "10000", "10000", "11110", "10000", "10000", "11111"),
    "V": ("10001", "10001", "10001", "10001", "10001", "01010", "00100"),
    "U": ("10001", "10001", "10001", "10001", "10001", "10001", "01110"),
    "P": ("11110", "10001", "10001", "11110", "10000", "10000", "10000"),
    " ": ("00000",) * 7,
}


def lettering(text, width, height, colour):
    """The text centred in a width x height picture, with a dark outline."""
    scale = min(width // (6 * len(text)), height // 9)
    left = (width - scale * (6 * len(text) - 1)) // 2
    top = (height - scale * 7) // 2

    def ink(x, y):
        gx, gy = (x - left) // scale, (y - top) // scale
        if x < left or y < top or gy >= 7 or gx >= 6 * len(text):
            return False
        glyph, column = divmod(gx, 6)
        return column < 5 and GLYPHS[text[glyph]][gy][column] == "1"

    def texel(x, y):
        if ink(x, y):
            return colour + (255,)
        near = any(ink(x + dx, y + dy) for dx in (-2, 0, 2) for dy in (-2, 0, 2))
        return (20, 20, 20, 200) if near else (0, 0, 0, 0)
    return texel


# The number sheet's rows: white, green, yellow, red and blue digits.
NUMBER_ROWS = ((255, 255, 255), (120, 255, 120), (255, 230, 90), (255, 110, 90), (120, 190, 255))


def number_sheet(x, y):
    row, v = divmod(y, 40)
    digit, u = divmod(x, 32)
    cell_height = 40 if row < 4 else 32
    return lettering(str(digit), 32, cell_height, NUMBER_ROWS[row])(u, v)


write_png(folder / "bt_number.png", grid(320, 192, number_sheet))
write_png(folder / "bt_miss.png", grid(128, 64, lettering("MISS", 128, 64, (235, 235, 255))))
write_png(folder / "B_lvup.png", grid(256, 64, lettering("LEVEL UP", 256, 64, (255, 220, 80))))


# The aura pictures: "bubble_00" a 2x2 sheet of a bubble swelling and bursting
# (frames 0-3 left to right, top to bottom), the magic circles "magic_00" to
# "magic_02" and "mag_deff" (rings with a star or runes between them). The cone band
# "effect01" is the blade hits' whirl band below.
def bubble_sheet(x, y):
    frame = (y // 32) * 2 + x // 32
    u, v = (x % 32 - 15.5) / 16, (y % 32 - 15.5) / 16
    r = math.hypot(u, v) / (0.5 + 0.15 * frame)
    if frame == 3:
        spray = 0.5 + 0.5 * math.cos(8 * math.atan2(v, u))
        return (255, 255, 255, byte(spray * math.exp(-(((r - 0.9) / 0.15) ** 2))))
    film = math.exp(-(((r - 0.9) / 0.08) ** 2)) + 0.15 * soft(r, 1)
    shine = math.exp(-(((u + 0.25) ** 2 + (v + 0.25) ** 2) / 0.01))
    return (255, 255, 255, byte(min(1.0, film + shine)))


def magic_circle(points, step, runes):
    """Two rings and, between them, a star of `points` points joining every
    `step`-th point, or a band of rune marks."""
    def texel(x, y):
        centre = (SIZE - 1) / 2
        r = radius(x, y)
        angle = math.atan2(y - centre, x - centre)
        rings = math.exp(-(((r - 0.92) / 0.03) ** 2)) + math.exp(-(((r - 0.78) / 0.03) ** 2))
        marks = 0.0
        if runes and 0.8 < r < 0.9:
            marks = 1.0 if math.sin(angle * 24) > 0.6 else 0.0
        star = 0.0
        if r < 0.78:
            px, py = (x - centre) / (SIZE / 2), (y - centre) / (SIZE / 2)
            for k in range(points):
                a0 = -math.pi / 2 + 2 * math.pi * k / points
                a1 = -math.pi / 2 + 2 * math.pi * ((k + step) % points) / points
                ax, ay = 0.78 * math.cos(a0), 0.78 * math.sin(a0)
                bx, by = 0.78 * math.cos(a1), 0.78 * math.sin(a1)
                dx, dy = bx - ax, by - ay
                t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
                d = math.hypot(px - ax - t * dx, py - ay - t * dy)
                star = max(star, math.exp(-((d / 0.025) ** 2)))
        return (255, 255, 255, byte(min(1.0, rings + marks + star)))
    return texel


for name, fn in (("bubble_00", bubble_sheet), ("magic_00", magic_circle(5, 2, False)),
                 ("magic_01", magic_circle(6, 2, True)), ("magic_02", magic_circle(8, 3, True)),
                 ("mag_deff", magic_circle(4, 1, True))):
    write_png(folder / f"{name}.png", grid(SIZE, SIZE, fn))


# Blade hits: the whirl band "effect01" (soft streaks that wrap along u), a
# second blood splat, two light beams (a bright core across u that repeats
# along v, white and warm) and an ice shard.
def beam(tint):
    def texel(x, y):
        across = abs(x + 0.5 - SIZE / 2) / (SIZE / 2)
        ripple = 0.85 + 0.15 * math.sin(2 * math.pi * 2 * y / SIZE)
        core = max(0.0, 1 - across / 0.25)
        glow = max(0.0, 1 - across) ** 2
        mix = min(1.0, core * 1.5)
        colour = tuple(round(t + (255 - t) * mix) for t in tint)
        return colour + (byte(min(1.0, (0.7 * glow + core) * ripple)),)
    return texel


def blood_drops(x, y):
    drops = ((0.1, 0.05, 0.35), (-0.45, -0.2, 0.18), (0.5, 0.4, 0.14), (-0.2, 0.55, 0.12), (0.45, -0.5, 0.1))
    centre = (SIZE - 1) / 2
    nx, ny = (x - centre) / (SIZE / 2), (y - centre) / (SIZE / 2)
    cover = max(rim(math.hypot(nx - dx, ny - dy) / r, 0.15) for dx, dy, r in drops)
    return (150, 10, 15, byte(cover))


def ice_shard(x, y):
    centre = (SIZE - 1) / 2
    nx, ny = abs(x - centre) / (SIZE / 2), abs(y - centre) / (SIZE / 2)
    edge = nx / 0.35 + ny
    return (220, 240, 255, byte(max(0.0, 1 - edge) ** 0.5))


for name, fn in (("effect01", band(4, 23)), ("blood_01", blood_drops), ("beam_00", beam((140, 170, 255))),
                 ("beam_02", beam((255, 190, 120))), ("ice_01", ice_shard)):
    write_png(folder / f"{name}.png", grid(SIZE, SIZE, fn))


# Lightning and energy: "circle_19", a thin bright rim around a dark, faintly
# lit disc (the black hole's rim and the pillar's foot ring).
def dark_rim(x, y):
    r = radius(x, y)
    return (255, 255, 255, byte(min(1.0, math.exp(-(((r - 0.9) / 0.05) ** 2)) + 0.25 * soft(r, 2))))


write_png(folder / "circle_19.png", grid(SIZE, SIZE, dark_rim))


# "galaxy01": a spiral of two soft arms around a bright core.
def galaxy(x, y):
    centre = (SIZE - 1) / 2
    r = radius(x, y)
    angle = math.atan2(y - centre, x - centre)
    arms = 0.5 + 0.5 * math.cos(2 * (angle - 4 * r))
    return (255, 255, 255, byte(min(1.0, soft(r, 1.5) * (0.35 + 0.65 * arms ** 3) + soft(r / 0.25, 2))))


write_png(folder / "galaxy01.png", grid(SIZE, SIZE, galaxy))


# Wind and ice: "wind_03" a ring of wind whose rim curls in three arms, and
# "ice_00" a pale crystal surface of soft facets that tiles both ways.
def wind_ring(x, y):
    centre = (SIZE - 1) / 2
    r = radius(x, y)
    angle = math.atan2(y - centre, x - centre)
    arms = 0.4 + 0.6 * (0.5 + 0.5 * math.cos(3 * angle + 10 * r)) ** 2
    band = max(0.0, 1 - abs(r - 0.75) / 0.22)
    return (255, 255, 255, byte(arms * band))


def ice_surface(x, y):
    facets = value_noise(x, y, 16, 41, SIZE // 16)
    glints = value_noise(x, y, 4, 43, SIZE // 4) ** 4
    shade = 0.6 + 0.4 * facets
    return (round(160 + 60 * shade), round(200 + 50 * shade), 255, byte(0.55 + 0.35 * facets + 0.1 * glints))


for name, fn in (("wind_03", wind_ring), ("ice_00", ice_surface)):
    write_png(folder / f"{name}.png", grid(SIZE, SIZE, fn))


# Blunt hits: a rough grey stone fragment "stone_01" (the ice needles wrap
# themselves in "ice_00", the wind and ice crystal face above).
def stone(x, y):
    centre = (SIZE - 1) / 2
    nx, ny = (x - centre) / (SIZE / 2), (y - centre) / (SIZE / 2)
    angle = math.atan2(ny, nx)
    radius = 0.7 + 0.12 * math.sin(5 * angle) + 0.06 * math.sin(11 * angle + 1)
    shade = 0.75 + 0.25 * math.sin(7 * nx + 3 * ny)
    grey = round(150 * shade)
    return (grey, grey - 8, grey - 16, byte(rim(math.hypot(nx, ny) / radius, 0.1)))


write_png(folder / "stone_01.png", grid(SIZE, SIZE, stone))


# Bolts and sparks: "frypan", a dark iron pan seen from above with its
# handle to the right; "kyper0", a 4x4 sheet whose second row holds four
# sparks (a star, a cross, a diamond and a ring). The bolts' heads take the
# lower-left cell of the projectiles' "par01".
def frypan(x, y):
    centre = (SIZE - 1) / 2
    nx, ny = (x - (centre - 8)) / 22, (y - centre) / 22
    r = math.hypot(nx, ny)
    handle = x > centre + 10 and abs(y - centre) < 3
    if r >= 1 and not handle:
        return (0, 0, 0, 0)
    shade = 0.55 + 0.45 * (1 - r) if r < 0.85 else 0.9
    grey = round(70 * shade) if not handle else 90
    return (grey, grey, grey + 10, 255 if handle else byte(rim(r, 0.08)))


def spark_sheet(x, y):
    cell = SIZE // 4
    if y // cell != 1:
        return (255, 255, 255, 0)
    k = x // cell
    cx, cy = (x % cell - (cell - 1) / 2) / (cell / 2), (y % cell - (cell - 1) / 2) / (cell / 2)
    r = math.hypot(cx, cy)
    if k == 0:
        shape = max(0.0, 1 - r) * (0.3 + 0.7 * abs(math.cos(2 * math.atan2(cy, cx))) ** 4)
    elif k == 1:
        shape = max(0.0, 1 - min(abs(cx), abs(cy)) / 0.2) * max(0.0, 1 - r)
    elif k == 2:
        shape = max(0.0, 1 - (abs(cx) + abs(cy)))
    else:
        shape = max(0.0, 1 - abs(r - 0.6) / 0.2)
    return (255, 255, 255, byte(min(1.0, 1.5 * shape)))


for name, fn in (("frypan", frypan), ("kyper0", spark_sheet)):
    write_png(folder / f"{name}.png", grid(SIZE, SIZE, fn))


# Fire: "explo_16", an explosion played over a 4 x 4 sheet of 32-pixel cells
# (frame f at column f mod 4, row f div 4): a hot core that swells, cools from
# yellow to red and thins out into smoke; and "circle_10", a soft wide ring
# of flame around a clear middle.
EXPLO_CELL = 32


def explosion_sheet(x, y):
    column, cx = divmod(x, EXPLO_CELL)
    row, cy = divmod(y, EXPLO_CELL)
    age = (row * 4 + column) / 15
    centre = (EXPLO_CELL - 1) / 2
    r = math.hypot(cx - centre, cy - centre) / (EXPLO_CELL / 2) / (0.45 + 0.55 * age)
    billow = 0.6 + 0.4 * cloud(cx * 2 + 7 * column, cy * 2 + 5 * row, 53)
    body = soft(r, 1.0 + age) * billow
    heat = max(0.0, 1 - age) * soft(r, 0.6)
    return (255, byte(0.25 + 0.65 * heat), byte(0.08 + 0.5 * heat * heat),
            byte(min(1.0, 1.6 * body) * (1 - 0.85 * age ** 2)))


write_png(folder / "explo_16.png", grid(4 * EXPLO_CELL, 4 * EXPLO_CELL, explosion_sheet))
write_png(folder / "circle_10.png", grid(SIZE, SIZE, soft_ring(0.72, 0.22)))


# "heart_01": a white heart with a soft rim, its point down.
def heart(x, y):
    centre = (SIZE - 1) / 2
    nx, ny = 1.25 * (x - centre) / (SIZE / 2), -1.25 * (y - centre) / (SIZE / 2) + 0.15
    inside = (nx * nx + ny * ny - 1) ** 3 - nx * nx * ny ** 3
    return (255, 255, 255, byte(max(0.0, min(1.0, -inside / 0.02))))


write_png(folder / "heart_01.png", grid(SIZE, SIZE, heart))
# Traps: "s_spiderweb" a web of eight spokes and four sagging rings;
# "square01" a soft square shadow, "square02" a square frame and "square03" a
# square glow.
def spiderweb(x, y):
    centre = (SIZE - 1) / 2
    nx, ny = (x - centre) / (SIZE / 2), (y - centre) / (SIZE / 2)
    r = math.hypot(nx, ny)
    if r >= 1:
        return (255, 255, 255, 0)
    angle = math.atan2(ny, nx) % (math.pi / 4)
    spoke = max(0.0, 1 - math.sin(min(angle, math.pi / 4 - angle)) * r * 16)
    sag = r * (1 + 0.15 * math.sin(angle * 4))
    f = (sag * 4) % 1
    thread = max(0.0, 1 - min(f, 1 - f) * 8) if r > 0.15 else 0.0
    return (255, 255, 255, byte(max(spoke, thread) * (1 - r * 0.3)))


def square_shade(edge, soft):
    def texel(x, y):
        centre = (SIZE - 1) / 2
        d = max(abs(x - centre), abs(y - centre)) / (SIZE / 2)
        if edge is None:
            return (255, 255, 255, byte(max(0.0, 1 - d) ** soft))
        return (255, 255, 255, byte(max(0.0, 1 - abs(d - edge) / 0.08)))
    return texel


for name, fn in (("s_spiderweb", spiderweb), ("square01", square_shade(None, 0.6)),
                 ("square02", square_shade(0.85, 1)), ("square03", square_shade(None, 2))):
    write_png(folder / f"{name}.png", grid(SIZE, SIZE, fn))
# Projectiles: "par01" a 2x2 sheet of soft particles (the drain glow takes
# its lower-left one); "throw" the 128x128 sheet of thrown items (a knife, a
# bomb, a pot and a stone in their rectangles); "spear_p", "spear_n",
# "spear_f" and "sword_n" strips of eight 16x128 frames, tip at the top,
# whose glow flickers from frame to frame; "fuda" a 55x164 paper talisman.
def particle_sheet(x, y):
    half = SIZE // 2
    cx, cy = (x % half) - (half - 1) / 2, (y % half) - (half - 1) / 2
    r = math.hypot(cx, cy) / (half / 2)
    core = 1.0 if (x < half) == (y >= half) else 0.7
    return (255, 255, 255, byte(core * soft(r, 1.6)))


THROW = 128
THROW_ITEMS = (
    ((4, 6, 28, 33), (200, 205, 215)),   # knife
    ((36, 4, 61, 37), (60, 60, 70)),     # bomb
    ((3, 55, 54, 93), (190, 120, 70)),   # pot
    ((60, 44, 100, 95), (140, 130, 120)),  # stone
)


def throw_sheet(x, y):
    for (u0, v0, u1, v1), colour in THROW_ITEMS:
        if u0 <= x < u1 and v0 <= y < v1:
            nx = (x + 0.5 - (u0 + u1) / 2) / ((u1 - u0) / 2)
            ny = (y + 0.5 - (v0 + v1) / 2) / ((v1 - v0) / 2)
            cover = rim(math.hypot(nx, ny), 0.15)
            shade = 0.7 + 0.3 * max(0.0, -nx - ny) / 1.5
            return tuple(round(c * shade) for c in colour) + (byte(cover),)
    return (0, 0, 0, 0)


def spear_strip(shaft, glow_colour, blade_length):
    frame_width, height = 16, 128

    def texel(x, y):
        frame = x // frame_width
        across = abs(x % frame_width + 0.5 - frame_width / 2) / (frame_width / 2)
        along = y / height
        flicker = 0.75 + 0.25 * math.sin(frame * math.pi / 4 + along * 9)
        if along < blade_length:
            width = along / blade_length
            if across < 0.15 + 0.6 * width:
                return (235, 240, 250, 255)
        elif across < 0.22:
            return shaft + (255,)
        glow = max(0.0, 1 - across) ** 2 * flicker
        return glow_colour + (byte(0.6 * glow),)
    return texel, frame_width * 8, height


def talisman(x, y):
    w, h = 55, 164
    border = x < 3 or x >= w - 3 or y < 3 or y >= h - 3
    stroke = abs(x - w / 2) < 3 and 20 < y < h - 20 and (y // 12) % 3 != 2
    bar = abs(y - h / 3) < 3 and 10 < x < w - 10
    if border or stroke or bar:
        return (170, 30, 30, 255)
    return (245, 235, 205, 255)


write_png(folder / "par01.png", grid(SIZE, SIZE, particle_sheet))
write_png(folder / "throw.png", grid(THROW, THROW, throw_sheet))
for name, shaft, glow_colour, blade in (("spear_p", (120, 80, 50), (120, 140, 255), 0.25),
                                        ("spear_n", (110, 80, 60), (255, 200, 150), 0.25),
                                        ("spear_f", (120, 70, 40), (255, 120, 40), 0.25),
                                        ("sword_n", (60, 50, 40), (220, 220, 255), 0.7)):
    fn, w, h = spear_strip(shaft, glow_colour, blade)
    write_png(folder / f"{name}.png", grid(w, h, fn))
write_png(folder / "fuda.png", grid(55, 164, talisman))


# "sakura": a pale five-lobed blossom petal-pink at its rim, white at its heart.
def blossom(x, y):
    centre = (SIZE - 1) / 2
    nx, ny = (x - centre) / (SIZE / 2), (y - centre) / (SIZE / 2)
    angle = math.atan2(ny, nx)
    r = math.hypot(nx, ny) / (0.7 + 0.25 * abs(math.cos(2.5 * angle)))
    pink = min(1.0, r)
    return (255, round(255 - 70 * pink), round(255 - 40 * pink), byte(rim(r, 0.12)))


write_png(folder / "sakura.png", grid(SIZE, SIZE, blossom))


def unit(x, y, size=SIZE):
    """The pixel's centre in -1..1 across the picture, y pointing down."""
    centre = (size - 1) / 2
    return (x - centre) / (size / 2), (y - centre) / (size / 2)


# "maple": a red-orange five-pointed leaf with a short stem; "ginkgo": a
# golden fan on a stem; "plume": a pale feather along the diagonal;
# "leaf00": a green oval leaf with a midrib. All lit white enough that the
# effects' tints show.
def maple_leaf(x, y):
    nx, ny = unit(x, y)
    angle = math.atan2(nx, -ny)
    r = math.hypot(nx, ny)
    lobes = 0.55 + 0.35 * abs(math.cos(2.5 * angle)) ** 3
    stem = abs(nx) < 0.05 and 0.2 < ny < 0.95
    inside = rim(r / lobes, 0.15) if ny < 0.45 or r < lobes else 0.0
    vein = 0.8 if abs(math.sin(5 * angle)) < 0.08 else 1.0
    a = max(inside, 1.0 if stem else 0.0)
    return (round(235 * vein), round(110 * vein), 40, byte(a))


def ginkgo_leaf(x, y):
    nx, ny = unit(x, y)
    dx, dy = nx, ny - 0.6
    r = math.hypot(dx, dy)
    angle = math.atan2(dx, -dy)
    fan = rim(r / 1.3, 0.08) * rim(abs(angle) / 0.9, 0.1) * (1.0 if r > 0.2 else 0.0)
    notch = 0.0 if abs(angle) < 0.06 and r > 1.0 else 1.0
    stem = 1.0 if abs(dx) < 0.05 and 0.0 < dy < 0.35 else 0.0
    ribs = 0.85 + 0.15 * abs(math.cos(angle * 24))
    return (round(250 * ribs), round(205 * ribs), 60, byte(max(fan * notch, stem)))


def plume(x, y):
    nx, ny = unit(x, y)
    along = (nx - ny) / math.sqrt(2)
    across = (nx + ny) / math.sqrt(2)
    half = 0.32 * math.sqrt(max(0.0, 1 - along * along)) * (0.8 + 0.2 * along)
    vane = rim(abs(across) / half, 0.25) if half > 0 else 0.0
    shaft = 1.0 if abs(across) < 0.03 and abs(along) < 1.0 else 0.0
    barbs = 0.8 + 0.2 * abs(math.sin(40 * (along + abs(across))))
    return (round(250 * barbs), round(250 * barbs), 255, byte(max(vane * (0.3 + 0.7 * barbs), shaft)))


def green_leaf(x, y):
    nx, ny = unit(x, y)
    r = math.hypot(nx / 0.55, ny / 0.9)
    midrib = 0.75 if abs(nx) < 0.03 else 1.0
    return (round(110 * midrib), round(200 * midrib), round(80 * midrib), byte(rim(r, 0.1)))


# "yinyang": the emblem, black and white halves with their dots, in a rim.
def yin_yang(x, y):
    nx, ny = unit(x, y)
    r = math.hypot(nx, ny)
    if r > 0.95:
        return (255, 255, 255, byte(rim(r / 1.0, 0.05)))
    upper, lower = math.hypot(nx, ny + 0.45), math.hypot(nx, ny - 0.45)
    light = nx > 0
    if upper < 0.45:
        light = True
    if lower < 0.45:
        light = False
    if upper < 0.13:
        light = False
    if lower < 0.13:
        light = True
    shade = 245 if light else 25
    return (shade, shade, shade, 255)


# "shikigami": a white paper doll (a round head, spread arms, two legs) with
# a red seal on its chest.
def paper_doll(x, y):
    nx, ny = unit(x, y)
    head = math.hypot(nx, ny + 0.6) < 0.22
    body = abs(nx) < 0.25 + 0.15 * max(0.0, ny) and -0.4 < ny < 0.5
    arms = abs(ny + 0.25) < 0.1 and abs(nx) < 0.75
    legs = 0.45 < ny < 0.95 and 0.06 < abs(nx) < 0.24
    seal = math.hypot(nx, ny) < 0.1
    if seal:
        return (220, 40, 40, 255)
    return (250, 250, 245, 255 if head or body or arms or legs else 0)


# "musical01": sixteen notes in cells of 32 pixels, four to a row: a head
# with a stem and zero to three flags, or two heads beamed together.
NOTE_CELL = 32


def music_sheet(x, y):
    column, u = divmod(x, NOTE_CELL)
    row, v = divmod(y, NOTE_CELL)
    index = row * 4 + column
    flags = index % 4
    beamed = index >= 12
    hue = ((255, 230, 120), (140, 220, 255), (255, 150, 200), (180, 255, 160))[row]
    heads = (9, 22) if beamed else (12,)
    ink = 0.0
    for hx in heads:
        head = math.hypot((u - hx) / 5.0, (v - 24) / 3.6)
        ink = max(ink, rim(head, 0.25))
        if hx + 4 <= u <= hx + 6 and 6 <= v <= 24:
            ink = 1.0
    if beamed and 9 <= u <= 28 and 5 <= v <= 8:
        ink = 1.0
    if not beamed and flags and 16 <= u <= 22 and any(6 + 4 * f <= v <= 8 + 4 * f + (u - 16) // 2 for f in range(flags)):
        ink = 1.0
    return (*hue, byte(ink))


for name, fn in (("maple", maple_leaf), ("ginkgo", ginkgo_leaf), ("plume", plume), ("leaf00", green_leaf),
                 ("yinyang", yin_yang), ("shikigami", paper_doll)):
    write_png(folder / f"{name}.png", grid(SIZE, SIZE, fn))
write_png(folder / "musical01.png", grid(4 * NOTE_CELL, 4 * NOTE_CELL, music_sheet))
