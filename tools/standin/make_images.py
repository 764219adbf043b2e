#!/usr/bin/env python3
"""Draws the stand-in's sample pictures (banners, posters, logos, channel badges, goods) as small PNG
files.

Run by hand when the set changes; the PNG files are kept in data/images.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "data", "images")


def png(path, width, height, pixel):
    rows = []
    previous = None
    for y in range(height):
        row = bytearray()
        for x in range(width):
            row += bytes(pixel(x, y))
        if previous is None:
            rows.append(b"\x00" + bytes(row))
        else:  # "up" filter: rows that repeat the one above shrink to nothing
            rows.append(b"\x02" + bytes((a - b) & 0xFF for a, b in zip(row, previous)))
        previous = row

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    data += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


PALETTES = [
    ((32, 64, 160), (120, 200, 255)),
    ((150, 40, 60), (255, 170, 90)),
    ((20, 110, 80), (170, 240, 160)),
    ((90, 50, 150), (230, 160, 250)),
    ((140, 100, 20), (255, 230, 120)),
    ((40, 40, 40), (160, 170, 190)),
]


def banner(index):
    top, bottom = PALETTES[index % len(PALETTES)]
    w, h = 640, 260

    def pixel(x, y):
        base = mix(top, bottom, y / (h - 1))
        # a light band across the middle third, placed differently per banner
        band = (x // 40 + index) % 4 == 0
        return mix(base, (255, 255, 255), 0.25) if band else base

    return w, h, pixel


def poster(index):
    top, bottom = PALETTES[index % len(PALETTES)]
    w, h = 180, 260

    def pixel(x, y):
        base = mix(bottom, top, y / (h - 1))
        frame = x < 6 or x >= w - 6 or y < 6 or y >= h - 6
        return mix(base, (255, 255, 255), 0.5) if frame else base

    return w, h, pixel


def logo(index):
    top, bottom = PALETTES[index % len(PALETTES)]
    w, h = 96, 96

    def pixel(x, y):
        inside = (x - 48) ** 2 + (y - 48) ** 2 < 36 ** 2
        return top if inside else mix(bottom, (255, 255, 255), 0.6)

    return w, h, pixel


def wide(index):
    top, bottom = PALETTES[(index + 2) % len(PALETTES)]
    w, h = 510, 227

    def pixel(x, y):
        base = mix(top, bottom, x / (w - 1))
        # a sun low on the left and a line of hills
        sun = (x - 110 - 60 * index) ** 2 + (y - 80) ** 2 < 34 ** 2
        hill = y > h - 60 - 25 * ((x // 70 + index) % 3)
        if sun:
            return (255, 236, 170)
        return mix(base, (20, 20, 30), 0.45) if hill else base

    return w, h, pixel


def still(index):
    top, bottom = PALETTES[(index + 1) % len(PALETTES)]
    w, h = 300, 260

    def pixel(x, y):
        base = mix(top, bottom, y / (h - 1))
        stripe = ((x + y + 13 * index) // 24) % 5 == 0
        stage = y > 190 and 40 < x < 260
        if stage:
            return mix(base, (255, 255, 255), 0.35)
        return mix(base, (0, 0, 0), 0.2) if stripe else base

    return w, h, pixel


def channel(index):
    """A round channel badge with a white mark that differs per channel (13 of them)."""
    top, bottom = PALETTES[index % len(PALETTES)]
    w = h = 98
    c = 49

    def pixel(x, y):
        dx, dy = x - c, y - c
        r2 = dx * dx + dy * dy
        if r2 >= 46 ** 2:
            return (255, 255, 255)
        base = mix(top, bottom, y / (h - 1))
        kind = index % 4
        if kind == 0:  # a play triangle
            mark = -18 < dx < 22 and abs(dy) < (22 - dx) * 0.55
        elif kind == 1:  # a ring
            mark = 16 ** 2 < r2 < 24 ** 2
        elif kind == 2:  # three bars
            mark = abs(dy) < 22 and any(abs(dx - off) < 5 for off in (-14, 0, 14)) and dy > -22 + 9 * ((dx + 14) // 14)
        else:  # a diamond
            mark = abs(dx) + abs(dy) < 24
        # the inner ring of dots tells channels of one kind apart
        dots = (index // 4) + 1
        dot = any((dx - 30 * (i - (dots - 1) / 2) / 2) ** 2 + (dy - 34) ** 2 < 4 ** 2 for i in range(dots))
        return (255, 255, 255) if mark or dot else base

    return w, h, pixel


def goods(index):
    top, bottom = PALETTES[(index + 3) % len(PALETTES)]
    w, h = 160, 160

    def pixel(x, y):
        # a parcel on a light table: the box, its lid and a ribbon
        box = 36 <= x < 124 and 52 <= y < 132
        lid = 30 <= x < 130 and 40 <= y < 56
        ribbon = (72 + 4 * index <= x < 86 + 4 * index) and 40 <= y < 132
        if ribbon:
            return (196, 38, 64)
        if lid:
            return mix(top, (0, 0, 0), 0.15)
        if box:
            return mix(top, bottom, (y - 52) / 80)
        return mix(bottom, (255, 255, 255), 0.75)

    return w, h, pixel


def activity(index):
    """An activity tile of the highlights list, 1020 x 454 at half size: a warm sky with confetti
    and a ribbon across it."""
    top, bottom = PALETTES[(index + 1) % len(PALETTES)]
    w, h = 510, 227

    def pixel(x, y):
        base = mix(top, bottom, (x + y) / (w + h - 2))
        ribbon = abs(y - 150 + (x - 255) * 0.12) < 22
        edge = abs(abs(y - 150 + (x - 255) * 0.12) - 22) < 2
        confetti = ((x * 7 + y * 13 + 31 * index) % 97) < 3 and ((x // 9 + y // 9) % 3 == 0)
        if edge:
            return (255, 245, 220)
        if ribbon:
            return (214, 40, 60)
        if confetti:
            return (255, 255, 255)
        return base

    return w, h, pixel


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, maker, count in (("banner", banner, 3), ("poster", poster, 6), ("logo", logo, 3),
                                ("wide", wide, 4), ("still", still, 6),
                                ("channel", channel, 13), ("goods", goods, 9), ("activity", activity, 4)):
        for i in range(count):
            w, h, pixel = maker(i)
            png(os.path.join(OUT, "%s%d.png" % (name, i + 1)), w, h, pixel)


if __name__ == "__main__":
    main()
