#!/usr/bin/env python3
"""Draws the area rows' pictures into resources/: the tab button grounds (normal and pressed),
the "free" tag of the live tiles and the headline banner's placeholder. Run by hand when the
set changes; the PNG files are kept.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_account_pictures import everywhere, layered, rounded, write_png  # noqa: E402


def main():
    # Tab buttons: 94 x 40 points at scale 2.
    w, h = 188, 80
    write_png("btn_normal@2x.png", w, h, layered(w, h, [
        (everywhere, (150, 150, 150, 255)),
        (lambda x, y: y < h / 2, (170, 170, 170, 255)),
    ]))
    write_png("master_btn_pressed@2x.png", w, h, layered(w, h, [
        (everywhere, (196, 36, 36, 255)),
        (lambda x, y: y < h / 2, (220, 60, 60, 255)),
    ]))
    # The "free" tag: a green ribbon with a notched right end, 63 x 23 points.
    w, h = 126, 46
    write_png("free_air_tag@2x.png", w, h, layered(w, h, [
        (lambda x, y: x < w - 16 or abs(y - h / 2) > (x - (w - 16)) * 1.4, (46, 170, 90, 235)),
        (rounded(10, 16, 70, 30, 7), (255, 255, 255, 235)),
    ]))
    # Headline placeholder: 307 x 77 points.
    w, h = 614, 154
    write_png("banner_bg@2x.png", w, h, layered(w, h, [
        (everywhere, (226, 226, 226, 255)),
        (rounded(257, 47, 357, 107, 12), (206, 206, 206, 255)),
    ]))


if __name__ == "__main__":
    main()
