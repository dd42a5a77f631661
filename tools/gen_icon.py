#!/usr/bin/env python3
"""Draws the program's icon (assets/Icons/sugarworks.png, 256 x 256): a factory with a chimney
and a wrapped sweet on a rounded pink tile. Plain Python, no imaging library."""
import math
import os
import struct
import zlib

SIZE = 256
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "Icons", "sugarworks.png")


def inside_rounded(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def colour_at(x, y):
    if not inside_rounded(x, y, 8, 8, 248, 248, 48):
        return (0, 0, 0, 0)
    c = (246, 178, 196, 255)  # the tile
    if 150 <= y:
        c = (232, 150, 172, 255)  # the ground
    # The factory: a wall with a saw-tooth roof and a chimney.
    if 60 <= x <= 196 and 100 <= y <= 200:
        tooth = (x - 60) % 45
        if y >= 100 + (45 - tooth) * 0.6:
            c = (122, 74, 48, 255)
    if 160 <= x <= 184 and 50 <= y <= 110:
        c = (92, 56, 36, 255)
    for i, wx in enumerate((76, 112, 148)):
        if wx <= x <= wx + 22 and 150 <= y <= 172:
            c = (255, 214, 102, 255)
    if 46 <= y <= 60 and 150 <= x <= 196 and (x - 150) % 16 < 10:
        c = (255, 255, 255, 200)  # smoke puffs
    # The sweet in front: a round candy with twisted wrapper ends.
    dx, dy = x - 128, y - 212
    if dx * dx + dy * dy <= 26 * 26:
        c = (226, 64, 92, 255) if (math.atan2(dy, dx) * 3 / math.pi) % 2 < 1 else (255, 240, 244, 255)
    if abs(dy) <= 14 - abs(abs(dx) - 40) * 0.9 and 26 < abs(dx) <= 52:
        c = (226, 64, 92, 255)
    return c


def main():
    rows = []
    for y in range(SIZE):
        row = bytearray([0])
        for x in range(SIZE):
            row += bytes(colour_at(x + 0.5, y + 0.5))
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", raw) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
