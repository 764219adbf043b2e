#!/usr/bin/env python3
"""Draws the order screens' pictures into resources/: the selected tab's ground, the grey
button, the order header's band and icon, and the two timeline dots. Run by hand when the set
changes; the PNG files are kept.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_account_pictures import write_png  # noqa: E402  (the same PNG writer, into resources/)


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(len(a)))


def select_menu_bg(x, y):
    # white with a rose bar along the bottom
    return (235, 38, 96, 255) if y >= 90 else (255, 255, 255, 255)


def gray_btn(x, y):
    w, h = 140, 60
    r = 8
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
    if d > r:
        return (0, 0, 0, 0)
    edge = d > r - 2 or x < 2 or x >= w - 2 or y < 2 or y >= h - 2
    return (190, 190, 196, 255) if edge else (246, 246, 248, 255)


def yfk_text_bg(x, y):
    top, bottom = (236, 53, 107, 255), (248, 120, 96, 255)
    return mix(top, bottom, x / 639)


def yfk_icon(x, y):
    # a clipboard: a white board with a clip and three lines
    board = 8 <= x < 62 and 12 <= y < 90
    clip = 22 <= x < 48 and 4 <= y < 18
    line = board and 18 <= x < 52 and any(a <= y < a + 5 for a in (34, 52, 70))
    if clip:
        return (255, 214, 120, 255)
    if line:
        return (236, 53, 107, 255)
    if board:
        return (255, 255, 255, 255)
    return (0, 0, 0, 0)


def dot(colour):
    def pixel(x, y):
        d = ((x - 15.5) ** 2 + (y - 15.5) ** 2) ** 0.5
        if d <= 13:
            return colour + (255,)
        if d <= 15:
            return mix(colour + (255,), (255, 255, 255, 255), 0.6)
        return (0, 0, 0, 0)

    return pixel


def main():
    write_png("select_menu_bg@2x.png", 160, 96, select_menu_bg)
    write_png("gray_btn@2x.png", 140, 60, gray_btn)
    write_png("yfk_text_bg@2x.png", 640, 160, yfk_text_bg)
    write_png("yfk_icon@2x.png", 70, 94, yfk_icon)
    write_png("red_circle@2x.png", 32, 32, dot((236, 53, 107)))
    write_png("gray_circle@2x.png", 32, 32, dot((194, 194, 194)))


if __name__ == "__main__":
    main()
