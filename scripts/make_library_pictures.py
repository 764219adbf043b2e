#!/usr/bin/env python3
"""Draws the downloads rows' pictures into resources/: the paused sign over a cover, the
downloading arrow and the grey separator line. Run by hand when the set changes; the PNG
files are kept.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources")
SAMPLES = 3


def write_png(name, width, height, pixel):
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            row += bytes(pixel(x, y))
        rows.append(b"\x00" + bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    data += chunk(b"IEND", b"")
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def covered(inside, colour):
    def pixel(px, py):
        hits = 0
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                if inside(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES):
                    hits += 1
        a = hits / (SAMPLES * SAMPLES)
        return (colour[0], colour[1], colour[2], round(255 * a))

    return pixel


WHITE = (255, 255, 255)


# Paused: a white triangle pointing right (tap to go on), 50 x 50 pixels.
def play_sign(x, y):
    if x < 12 or x > 42:
        return False
    half = (x - 12) * 25 / 30
    return abs(y - 25) <= 25 - half - 2


# Downloading: a white arrow down, 30 x 50 pixels.
def arrow_down(x, y):
    if 9 <= x <= 21 and 4 <= y <= 30:
        return True
    if 30 <= y <= 46:
        return abs(x - 15) <= (46 - y) * 14 / 16
    return False


write_png("stop_icon@2x.png", 50, 50, covered(play_sign, WHITE))
write_png("down_icon@2x.png", 30, 50, covered(arrow_down, WHITE))
write_png("line_gary@2x.png", 4, 2, lambda x, y: (204, 204, 204, 255))
