#!/usr/bin/env python3
"""Draws the purchase window's and the package list's pictures into resources/: the prompt box,
the window's buy button, and the "恢复购买" button's two grounds. Run by hand when the set
changes; the PNG files are kept.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_account_pictures import write_png  # noqa: E402  (the same PNG writer, into resources/)


def rounded(w, h, r, fill, edge, edge_width=2):
    def pixel(x, y):
        cx = min(max(x, r), w - 1 - r)
        cy = min(max(y, r), h - 1 - r)
        d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
        if d > r:
            return (0, 0, 0, 0)
        near = d > r - edge_width or x < edge_width or x >= w - edge_width or y < edge_width or y >= h - edge_width
        return edge if near else fill(x, y)

    return pixel


def flat(colour):
    return lambda x, y: colour


def vertical(top, bottom, h):
    return lambda x, y: tuple(int(top[i] + (bottom[i] - top[i]) * y / (h - 1)) for i in range(4))


def main():
    # a white box with a soft grey frame, 234 x 118 pt
    write_png("prompt_box@2x.png", 468, 236, rounded(468, 236, 12, flat((255, 255, 255, 245)), (200, 200, 206, 255), 3))
    # the window's button: a rose band, 154 x 34 pt
    write_png("pay_btn@2x.png", 308, 68,
              rounded(308, 68, 10, vertical((246, 86, 120, 255), (226, 44, 86, 255), 68), (206, 36, 74, 255)))
    # "恢复购买": a light grey capsule and its pressed form, 60 x 28 pt
    write_png("btnF@2x.png", 120, 56, rounded(120, 56, 12, flat((248, 248, 250, 255)), (180, 180, 186, 255)))
    write_png("btn_pressedg@2x.png", 120, 56, rounded(120, 56, 12, flat((214, 214, 220, 255)), (160, 160, 166, 255)))


if __name__ == "__main__":
    main()
