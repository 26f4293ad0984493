#!/usr/bin/env python3
"""Draws shadow.png, the round shadow under characters, into this folder:
a 64x64 white disc whose alpha falls off smoothly toward its rim (the
shadow is subtracted from the scene by its alpha). Run it
again after changing the art; the PNG is checked in.
"""
import math
import struct
import zlib
from pathlib import Path

SIZE = 64


def png(path, pixels):
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in pixels)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path.write_bytes(data)


def alpha(x, y):
    centre = (SIZE - 1) / 2
    r = math.hypot(x - centre, y - centre) / (SIZE / 2)
    return 0 if r >= 1 else round(255 * (1 - r * r) ** 1.5)


png(Path(__file__).with_name("shadow.png"), [[(255, 255, 255, alpha(x, y)) for x in range(SIZE)] for y in range(SIZE)])
