#!/usr/bin/env python3
"""Draws the account screens' pictures into resources/: the six built-in avatars, the two
fallback portraits, the log-in and confirm button grounds, the remember-password box, the
member badge, the registration forms' selected page tabs, their code and confirm buttons and
the agreement page's close button. Run by hand when the set changes; the PNG files are kept.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources")
SAMPLES = 3  # per axis, for smooth edges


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


def layered(width, height, layers):
    """layers: list of (inside(x, y) -> bool, rgba), painted in order with supersampled cover."""

    def pixel(px, py):
        r = g = b = a = 0.0
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                x = px + (sx + 0.5) / SAMPLES
                y = py + (sy + 0.5) / SAMPLES
                cr, cg, cb, ca = 0, 0, 0, 0
                for inside, (lr, lg, lb, la) in layers:
                    if inside(x, y):
                        t = la / 255.0
                        cr = lr * t + cr * (1 - t)
                        cg = lg * t + cg * (1 - t)
                        cb = lb * t + cb * (1 - t)
                        ca = 255 * t + ca * (1 - t)
                r += cr
                g += cg
                b += cb
                a += ca
        n = SAMPLES * SAMPLES
        if a == 0:
            return (0, 0, 0, 0)
        # Colours were mixed as if over black: undo that by the cover.
        return (min(255, int(r / a * 255)), min(255, int(g / a * 255)), min(255, int(b / a * 255)), int(a / n))

    return pixel


def circle(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def ring(cx, cy, outer, inner):
    return lambda x, y: inner ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= outer ** 2


def rounded(x0, y0, x1, y1, radius):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        dx = max(x0 + radius - x, 0, x - (x1 - radius))
        dy = max(y0 + radius - y, 0, y - (y1 - radius))
        return dx * dx + dy * dy <= radius * radius

    return inside


def triangle(ax, ay, bx, by, cx, cy):
    """Inside the triangle or on its edges, whichever way round its corners are given."""

    def side(px, py, qx, qy, x, y):
        return (qx - px) * (y - py) - (qy - py) * (x - px)

    def inside(x, y):
        d1 = side(ax, ay, bx, by, x, y)
        d2 = side(bx, by, cx, cy, x, y)
        d3 = side(cx, cy, ax, ay, x, y)
        return (d1 >= 0 and d2 >= 0 and d3 >= 0) or (d1 <= 0 and d2 <= 0 and d3 <= 0)

    return inside


def everywhere(x, y):
    return True


def avatar(name, ground, skin, hair, shirt, size=168):
    s = size / 168.0
    layers = [
        (everywhere, ground + (255,)),
        (circle(84 * s, 196 * s, 70 * s), shirt + (255,)),
        (circle(84 * s, 70 * s, 40 * s), hair + (255,)),
        (circle(84 * s, 78 * s, 34 * s), skin + (255,)),
        (lambda x, y: y < 64 * s and circle(84 * s, 70 * s, 40 * s)(x, y), hair + (255,)),
        (circle(71 * s, 80 * s, 4 * s), (40, 40, 40, 255)),
        (circle(97 * s, 80 * s, 4 * s), (40, 40, 40, 255)),
        (lambda x, y: ring(84 * s, 86 * s, 16 * s, 13 * s)(x, y) and y > 94 * s, (170, 60, 60, 255)),
    ]
    write_png(name, size, size, layered(size, size, layers))


def silhouette(name, ground, figure, size=168):
    s = size / 168.0
    layers = [
        (everywhere, ground + (255,)),
        (circle(84 * s, 190 * s, 70 * s), figure + (255,)),
        (circle(84 * s, 74 * s, 36 * s), figure + (255,)),
    ]
    write_png(name, size, size, layered(size, size, layers))


def button(name, fill, border=None, width=200, height=88, radius=10):
    layers = []
    if border:
        layers.append((rounded(0, 0, width, height, radius), border + (255,)))
        layers.append((rounded(3, 3, width - 3, height - 3, radius - 3), fill + (255,)))
    else:
        layers.append((rounded(0, 0, width, height, radius), fill + (255,)))
    write_png(name, width, height, layered(width, height, layers))


def wechat_button(name="login_weixin@2x.png", size=100):
    """The log-in form's WeChat button: a white talk bubble on a green disc."""
    c = size / 2.0

    def ellipse(cx, cy, rx, ry):
        return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1

    green = (46, 170, 90, 255)
    white = (255, 255, 255, 255)
    write_png(name, size, size, layered(size, size, [
        (circle(c, c, c - 1), green),
        (ellipse(50, 46, 28, 21), white),
        (lambda x, y: 30 <= x <= 44 and 58 <= y <= 76 and (x - 30) * 1.3 <= 76 - y, white),
        (lambda x, y: abs(y - 46) < 2.5 and 34 <= x <= 66, green),
    ]))


def main():
    avatars = [
        ((250, 214, 165), (255, 224, 189), (90, 60, 40), (220, 80, 70)),
        ((176, 224, 230), (241, 194, 125), (40, 40, 40), (60, 120, 200)),
        ((204, 235, 197), (255, 219, 172), (150, 90, 40), (70, 160, 90)),
        ((230, 210, 240), (224, 172, 105), (30, 30, 30), (140, 80, 170)),
        ((255, 240, 200), (255, 224, 189), (200, 150, 60), (230, 150, 40)),
        ((220, 220, 220), (198, 134, 66), (60, 40, 30), (80, 80, 90)),
    ]
    for i, (ground, skin, hair, shirt) in enumerate(avatars, start=1):
        avatar("DefaultHeaderImage%d@2x.png" % i, ground, skin, hair, shirt)
    silhouette("headphoto01@2x.png", (235, 235, 235), (180, 180, 185))
    silhouette("portrait@2x.png", (245, 240, 232), (200, 190, 176))
    button("red_btn@2x.png", (214, 48, 49))
    button("register_btn@2x.png", (255, 255, 255), border=(214, 48, 49))
    button("reg_confirm_btn@2x.png", (214, 48, 49))
    button("reg_confirm_btn_pressed@2x.png", (160, 30, 30))
    write_png("circle@2x.png", 40, 40, layered(40, 40, [(ring(20, 20, 18, 15), (150, 150, 150, 255))]))
    write_png("login_select@2x.png", 40, 40, layered(40, 40, [
        (circle(20, 20, 18), (214, 48, 49, 255)),
        (lambda x, y: abs((y - 24) - (x - 16) * -1) < 3 and 10 <= x <= 18, (255, 255, 255, 255)),
        (lambda x, y: abs((y - 26) + (x - 18) * 1.2) < 3 and 16 <= x <= 30, (255, 255, 255, 255)),
    ]))
    write_png("user_vip@2x.png", 72, 32, layered(72, 32, [
        (rounded(0, 0, 72, 32, 16), (232, 180, 40, 255)),
        (lambda x, y: abs(x - 36) / 12 + abs(y - 16) / 10 <= 1, (255, 250, 230, 255)),
    ]))

    blue = (41, 148, 237)
    # Selected page tabs: the left one rounded on the left, the right one on the right.
    write_png("zc_tag_left_blues@2x.png", 300, 60, layered(300, 60, [
        (lambda x, y: rounded(0, 0, 320, 60, 12)(x, y), blue + (255,))]))
    write_png("tag_right_blue@2x.png", 300, 60, layered(300, 60, [
        (lambda x, y: rounded(-20, 0, 300, 60, 12)(x, y), blue + (255,))]))
    write_png("reg_indicator@2x.png", 16, 10, layered(16, 10, [
        (lambda x, y: y >= 0 and abs(x - 8) <= y * 0.8, blue + (255,))]))
    button("blue_btn@2x.png", blue, width=170, height=52, radius=8)
    button("submitbtn@2x.png", blue)
    cross = lambda k: (lambda x, y: abs((x - 25) - (y - 25) * k) < 3.5 and abs(x - 25) < 11 and abs(y - 25) < 11)
    for name, ground in (("clear@2x.png", (120, 120, 120)), ("clear_pressed@2x.png", (60, 60, 60))):
        write_png(name, 50, 50, layered(50, 50, [
            (circle(25, 25, 24), ground + (230,)),
            (cross(1), (255, 255, 255, 255)),
            (cross(-1), (255, 255, 255, 255)),
        ]))
    wechat_button()


if __name__ == "__main__":
    main()
