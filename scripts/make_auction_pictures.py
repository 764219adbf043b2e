#!/usr/bin/env python3
"""Draws the auction tab's pictures into resources/: the waiting picture shown while no auction
is announced (a clock on a red ground), the winners row's trophy and the dotted marker that joins
one winner to the next. Run by hand when the set changes; the PNG files are kept.
"""
import math

from make_account_pictures import circle, everywhere, layered, ring, rounded, write_png


def hand(cx, cy, angle, length, width):
    """A stroke from the centre towards `angle` (degrees, 0 up, clockwise)."""
    ux, uy = math.sin(math.radians(angle)), -math.cos(math.radians(angle))

    def inside(x, y):
        t = (x - cx) * ux + (y - cy) * uy
        d = abs((x - cx) * uy - (y - cy) * ux)
        return -width <= t <= length and d <= width / 2

    return inside


def waiting(name="live_activity_wait_logo@2x.png", width=600, height=240):
    cx, cy, r = width / 2, height / 2, 92
    layers = [
        (rounded(0, 0, width, height, 24), (250, 236, 232, 255)),
        (circle(cx, cy, r), (228, 46, 46, 255)),
        (circle(cx, cy, r - 14), (255, 255, 255, 255)),
        (hand(cx, cy, 0, 58, 12), (60, 60, 60, 255)),
        (hand(cx, cy, 100, 44, 12), (60, 60, 60, 255)),
        (circle(cx, cy, 10), (228, 46, 46, 255)),
        (ring(cx - 150, cy, 26, 18), (240, 170, 160, 255)),
        (ring(cx + 150, cy, 26, 18), (240, 170, 160, 255)),
    ]
    write_png(name, width, height, layered(width, height, layers))


def trophy(name="qianggou_winners@2x.png", size=56):
    s = size / 56.0
    gold = (242, 178, 36, 255)
    layers = [
        (everywhere, (255, 244, 214, 255)),
        (lambda x, y: circle(28 * s, 22 * s, 14 * s)(x, y) and y >= 12 * s, gold),
        (rounded(16 * s, 10 * s, 40 * s, 16 * s, 2 * s), gold),
        (rounded(25 * s, 34 * s, 31 * s, 42 * s, 1 * s), gold),
        (rounded(19 * s, 41 * s, 37 * s, 46 * s, 2 * s), gold),
        (ring(15 * s, 20 * s, 6 * s, 3.5 * s), gold),
        (ring(41 * s, 20 * s, 6 * s, 3.5 * s), gold),
    ]
    write_png(name, size, size, layered(size, size, layers))


def marker(name="qianggou_down@2x.png", width=4, height=32):
    layers = [(lambda x, y: int(y) % 8 < 5, (220, 220, 220, 255))]
    write_png(name, width, height, layered(width, height, layers))


def main():
    waiting()
    trophy()
    marker()


if __name__ == "__main__":
    main()
