#!/usr/bin/env python3
"""Draws the address screens' pictures into resources/: the list's add icon (a white plus in a
ring, for the red navigation bar), the forms' red save ground and the grey delete ground. Run by
hand when the set changes; the PNG files are kept.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_account_pictures import write_png  # noqa: E402  (the same PNG writer, into resources/)


def add_icon(x, y):
    d = ((x - 19.5) ** 2 + (y - 19.5) ** 2) ** 0.5
    ring = 16 <= d <= 19
    bar = (17 <= x <= 22 and 9 <= y <= 30) or (17 <= y <= 22 and 9 <= x <= 30)
    return (255, 255, 255, 255) if ring or bar else (0, 0, 0, 0)


def rounded(colour, w, h, r):
    def pixel(x, y):
        cx = min(max(x, r), w - 1 - r)
        cy = min(max(y, r), h - 1 - r)
        if ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 > r:
            return (0, 0, 0, 0)
        return colour + (255,)

    return pixel


def main():
    write_png("add_icon@2x.png", 40, 40, add_icon)
    write_png("save_btn@2x.png", 580, 88, rounded((227, 48, 61), 580, 88, 10))
    write_png("add_bg@3x.png", 870, 132, rounded((160, 160, 166), 870, 132, 15))


if __name__ == "__main__":
    main()
