"""The PNG writer of the picture scripts in the demo data: rows of (r, g, b, a)
tuples, top row first, as an 8-bit RGBA file."""
import struct
import zlib
from pathlib import Path


def write_png(path, pixels):
    h, w = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in pixels)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    Path(path).write_bytes(data)


def grid(w, h, fn):
    """A picture of w x h pixels, each fn(x, y)."""
    return [[fn(x, y) for x in range(w)] for y in range(h)]
