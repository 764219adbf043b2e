#!/usr/bin/env python3
"""Draws the discover tab's pictures into resources/: its tab icon (a compass, normal and
chosen), the ground of the older section title bar and the index strip's marker. Run by hand
when the set changes; the PNG files are kept.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_account_pictures import circle, everywhere, layered, ring, triangle, write_png  # noqa: E402


def compass(name, colour):
    # 25 x 25 points at scale 2: a ring with a needle turned a little off north.
    size, c = 50, 25
    angle = math.radians(35)
    tip = (c + 13 * math.sin(angle), c - 13 * math.cos(angle))
    tail = (c - 13 * math.sin(angle), c + 13 * math.cos(angle))
    left = (c - 5 * math.cos(angle), c - 5 * math.sin(angle))
    right = (c + 5 * math.cos(angle), c + 5 * math.sin(angle))
    write_png(name, size, size, layered(size, size, [
        (ring(c, c, 22, 18.5), colour),
        (triangle(*tip, *left, *right), colour),
        (triangle(*tail, *left, *right), colour[:3] + (110,)),
        (circle(c, c, 2.2), (255, 255, 255, 255)),
    ]))


def main():
    compass("mune_icon03_up@2x.png", (140, 140, 140, 255))
    compass("mune_icon03_down@2x.png", (233, 0, 75, 255))
    # The title bar's ground: white with a light rule along its foot, 320 x 36 points.
    w, h = 640, 72
    write_png("master_tittle@2x.png", w, h, layered(w, h, [
        (everywhere, (255, 255, 255, 255)),
        (lambda x, y: y >= h - 2, (225, 225, 225, 255)),
    ]))
    # The index strip's marker: a white disc, 20 x 20 points.
    write_png("choice_pressed@2x.png", 40, 40, layered(40, 40, [(circle(20, 20, 18), (255, 255, 255, 235))]))


if __name__ == "__main__":
    main()
