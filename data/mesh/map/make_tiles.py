#!/usr/bin/env python3
"""Draws the textures of tiles.x into this folder: a stone face and its
normal map, a water face and its ripple layer, and four lamp frames. Run it
again after changing the art; the PNGs are checked in."""
import math
import struct
import zlib
from pathlib import Path

SIZE = 32


def png(name, pixels):
    h, w = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in pixels)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    (Path(__file__).parent / name).write_bytes(data)


def grid(fn):
    return [[fn(x, y) for x in range(SIZE)] for y in range(SIZE)]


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


png("tiles_stone.png", grid(stone))
png("tiles_stone_normal.png", grid(bumps))
png("tiles_water.png", grid(water))
png("tiles_ripples.png", grid(ripples))
for k in range(4):
    png("tiles_lamp%d.png" % k, grid(lamp(k)))
