#!/usr/bin/env python3
"""Draws the area screen's pictures into resources/: the title's pull-down arrows (down and up)
and the grounds of the two daily hints, speech bubbles pointing up at the title and at the
filter button. Run by hand when the set changes; the PNG files are kept.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_account_pictures import layered, rounded, triangle, write_png  # noqa: E402


def bubble(name, width, height, tip_x, fill):
    notch = 12
    write_png(name, width, height, layered(width, height, [
        (triangle(tip_x - 10, notch + 1, tip_x, 0, tip_x + 10, notch + 1), fill),
        (rounded(0, notch, width, height, 12), fill),
    ]))


def main():
    # Arrows: 12 x 7 points at scale 2.
    w, h = 24, 14
    write_png("pull_down@2x.png", w, h, layered(w, h, [
        (triangle(2, 2, w - 2, 2, w / 2, h - 2), (68, 68, 68, 255)),
    ]))
    write_png("pull_down_pressed@2x.png", w, h, layered(w, h, [
        (triangle(2, h - 2, w - 2, h - 2, w / 2, 2), (200, 40, 40, 255)),
    ]))
    # Hints: 130 x 34 and 112 x 34 points.
    bubble("area_hint_title@2x.png", 260, 68, 130, (226, 96, 40, 235))
    bubble("area_hint_filter@2x.png", 224, 68, 184, (226, 96, 40, 235))


if __name__ == "__main__":
    main()
