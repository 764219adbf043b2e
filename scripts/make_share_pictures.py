#!/usr/bin/env python3
"""Draws the activity coupon tab's pictures into resources/: the redeem button's ground, the
three share buttons (WeChat chat, WeChat moments, Weibo; the coupon wallet shows the first and
the last too) and the small picture a share sends while the commodity's picture has not arrived. Run by hand when the set changes; the PNG files are kept.
"""
import math

from make_account_pictures import button, circle, layered, ring, rounded, write_png


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def chat(name="wx_icon@2x.png", size=140):
    """Two talk bubbles on a green disc."""
    s = size / 140.0
    green = (46, 170, 90, 255)
    white = (255, 255, 255, 255)
    write_png(name, size, size, layered(size, size, [
        (circle(70 * s, 70 * s, 68 * s), green),
        (ellipse(60 * s, 60 * s, 36 * s, 28 * s), white),
        (lambda x, y: 38 * s <= x <= 52 * s and 80 * s <= y <= 98 * s and (x - 38 * s) * 1.3 <= 98 * s - y, white),
        (ellipse(86 * s, 84 * s, 28 * s, 22 * s), (220, 245, 228, 255)),
        (circle(48 * s, 56 * s, 5 * s), green),
        (circle(72 * s, 56 * s, 5 * s), green),
    ]))


def moments(name="pyq@2x.png", size=140):
    """A six-bladed aperture of colours on white."""
    s = size / 140.0
    colours = [(240, 80, 70), (250, 170, 40), (240, 220, 60), (90, 190, 90), (60, 150, 230), (150, 90, 210)]

    def blade(k):
        def inside(x, y):
            dx, dy = x - 70 * s, y - 70 * s
            r = math.hypot(dx, dy)
            if r > 56 * s or r < 18 * s:
                return False
            a = (math.degrees(math.atan2(dy, dx)) + 360) % 360
            return int(a // 60) == k

        return inside

    layers = [(circle(70 * s, 70 * s, 68 * s), (255, 255, 255, 255)),
              (ring(70 * s, 70 * s, 68 * s, 64 * s), (225, 225, 225, 255))]
    layers += [(blade(k), colours[k] + (255,)) for k in range(6)]
    write_png(name, size, size, layered(size, size, layers))


def weibo(name="sina_icon@2x.png", size=140):
    """An eye with a red iris on an orange disc."""
    s = size / 140.0
    write_png(name, size, size, layered(size, size, [
        (circle(70 * s, 70 * s, 68 * s), (245, 130, 40, 255)),
        (ellipse(66 * s, 78 * s, 42 * s, 30 * s), (255, 255, 255, 255)),
        (circle(62 * s, 80 * s, 16 * s), (214, 40, 40, 255)),
        (circle(58 * s, 76 * s, 5 * s), (40, 40, 40, 255)),
        (ring(96 * s, 40 * s, 22 * s, 15 * s), (255, 230, 200, 255)),
    ]))


def placeholder(name="Icon@2x.png", size=120):
    """A play mark on a rounded red tile."""
    s = size / 120.0

    def triangle(x, y):
        return 46 * s <= x and abs(y - 60 * s) <= (84 * s - x) * 0.62

    write_png(name, size, size, layered(size, size, [
        (rounded(0, 0, size, size, 22 * s), (214, 48, 49, 255)),
        (triangle, (255, 255, 255, 255)),
    ]))


def main():
    button("buy_btn@2x.png", (228, 62, 50), width=560, height=100, radius=12)
    chat()
    moments()
    weibo()
    placeholder()


if __name__ == "__main__":
    main()
