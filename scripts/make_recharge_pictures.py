#!/usr/bin/env python3
"""Draws the wallet screens' pictures into resources/ (the recharge tile's head, the pay button and
the payment panel's heading; the buy button is another script's) and the stand-in's recommended-app covers into
tools/standin/data/images/. Run by hand when the set changes; the PNG files are kept.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "tools", "standin"))
from make_account_pictures import write_png  # noqa: E402  (RGBA, into resources/)
from make_images import png as standin_png  # noqa: E402  (RGB, any path)

CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)


def inside_rounded(x, y, w, h, r):
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    return ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 <= r


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(len(a)))


def zhifu_d_bg(x, y):
    # an orange band with a soft sheen and a few coins at the right
    w, h = 300, 90
    base = mix((255, 150, 40, 255), (238, 96, 20, 255), y / (h - 1))
    for cx, cy in ((255, 32), (272, 52), (240, 58)):
        d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
        if d <= 14:
            return (255, 214, 90, 255) if d <= 11 else (230, 170, 40, 255)
    return base


def rounded_button(w, h, r, top, bottom):
    def pixel(x, y):
        if not inside_rounded(x, y, w, h, r):
            return CLEAR
        return mix(top, bottom, y / (h - 1))
    return pixel


def zf_title_bg(x, y):
    w, h = 600, 80
    if y >= h - 2:
        return (220, 220, 224, 255)
    if 24 <= x < 32 and 24 <= y < 56:
        return (236, 90, 30, 255)
    return (250, 246, 242, 255)


def app_cover(index):
    palettes = [((220, 60, 60), (255, 170, 110)), ((40, 120, 220), (130, 210, 255)),
                ((30, 150, 90), (170, 235, 150))]
    top, bottom = palettes[index]
    w, h = 160, 120

    def pixel(x, y):
        base = mix(top, bottom, y / (h - 1))
        # a white rounded glyph in the middle, a different one per app
        cx, cy = x - 80, y - 60
        if index == 0 and ((cx / 34) ** 2 + (cy / 28) ** 2 <= 1) and not (-6 < cx < 14 and abs(cy) < 12 - abs(cx - 4) / 2):
            return (255, 255, 255)
        if index == 0 and -6 < cx < 14 and abs(cy) < 12 - abs(cx - 4) / 2:
            return base
        if index == 1 and abs(cx) < 30 and abs(cy) < 30 and (abs(cx) > 22 or abs(cy) > 22 or (abs(cx) < 8 and abs(cy) < 8)):
            return (255, 255, 255)
        if index == 2 and (cx * cx + cy * cy) ** 0.5 < 30 and ((cx * cx + cy * cy) ** 0.5 > 22 or abs(cx) < 5):
            return (255, 255, 255)
        return base

    return w, h, pixel


def main():
    write_png("Zhifu_d_bg@2x.png", 300, 90, zhifu_d_bg)
    write_png("zf_btn@2x.png", 240, 84, rounded_button(240, 84, 8, (246, 100, 40, 255), (226, 70, 20, 255)))
    write_png("zf_title_bg@2x.png", 600, 80, zf_title_bg)
    out = os.path.join(HERE, "..", "tools", "standin", "data", "images")
    for i in range(3):
        w, h, pixel = app_cover(i)
        standin_png(os.path.join(out, "app%d.png" % (i + 1)), w, h, pixel)


if __name__ == "__main__":
    main()
