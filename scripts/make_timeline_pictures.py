#!/usr/bin/env python3
"""Draws the programme time line's pictures into resources/: the axis tile and its half-hour
mark, the present-moment marker, the title bar, the date button with its arrow, the day panel
and its chosen-day ground, the back button, the live and coming badges of the programme blocks
and the channel row's arrow. Run by hand when the set changes; the PNG files are kept.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_account_pictures import circle, everywhere, layered, rounded, triangle, write_png  # noqa: E402


def main():
    # The axis tile: dark slate with a faint grain, 20 x 36 points.
    w, h = 40, 72
    write_png("pitch_on1@2x.png", w, h, layered(w, h, [
        (everywhere, (62, 70, 84, 255)),
        (lambda x, y: (int(x) + int(y)) % 8 == 0, (68, 76, 90, 255)),
    ]))
    # The chosen day's ground, tiled or stretched: 59 x 36 points of red.
    w, h = 118, 72
    write_png("pitch_on@2x.png", w, h, layered(w, h, [
        (rounded(0, 0, w, h, 8), (200, 40, 46, 255)),
        (rounded(0, 0, w, h / 2, 8), (216, 58, 62, 255)),
    ]))
    # A half-hour mark: 92 x 22 points, a tall tick at the hour side and a short one halfway.
    w, h = 184, 44
    write_png("mark@2x.png", w, h, layered(w, h, [
        (lambda x, y: x < 3 and y > 20, (220, 224, 230, 255)),
        (lambda x, y: 90 <= x < 93 and y > 32, (160, 168, 180, 255)),
    ]))
    # The present-moment marker: a red line with a knob on top, 28 points wide.
    w, h = 56, 200
    write_png("live@2x.png", w, h, layered(w, h, [
        (lambda x, y: 26 <= x < 30 and y > 8, (226, 40, 40, 230)),
        (circle(28, 12, 10), (226, 40, 40, 255)),
        (circle(28, 12, 4), (255, 255, 255, 255)),
    ]))
    # The title bar: 320 x 44 points, light grey fading down.
    w, h = 640, 88
    write_png("tittle@2x.png", w, h, layered(w, h, [
        (everywhere, (228, 228, 228, 255)),
        (lambda x, y: y > h - 3, (190, 190, 190, 255)),
    ]))
    # The date button: 69 x 36 points.
    w, h = 138, 72
    write_png("time@2x.png", w, h, layered(w, h, [
        (everywhere, (236, 236, 236, 255)),
        (lambda x, y: x > w - 2 or y > h - 2, (190, 190, 190, 255)),
    ]))
    # The arrow of the date button: 8 x 5 points.
    w, h = 16, 10
    write_png("pull_downhei@2x.png", w, h, layered(w, h, [
        (triangle(0, 0, 16, 0, 8, 10), (60, 60, 60, 255)),
    ]))
    # The day panel: 69 x 147 points, dark with a notch on top.
    w, h = 138, 294
    write_png("pull_down_panel@2x.png", w, h, layered(w, h, [
        (rounded(0, 8, w, h, 10), (48, 52, 60, 240)),
        (triangle(56, 8, 82, 8, 69, 0), (48, 52, 60, 240)),
    ]))
    # The back button: 52 x 29 points, a light pill with its left end pointed.
    w, h = 104, 58
    write_png("back@2x.png", w, h, layered(w, h, [
        (lambda x, y: rounded(14, 0, w, h, 10)(x, y) or triangle(0, h / 2, 16, 0, 16, h)(x, y), (176, 176, 176, 255)),
        (lambda x, y: rounded(16, 2, w - 2, h - 2, 8)(x, y) or triangle(4, h / 2, 18, 3, 18, h - 3)(x, y),
         (246, 246, 246, 255)),
    ]))
    # The coming badge: 57 x 18 points, a blue pill with a clock.
    w, h = 114, 36
    write_png("tagjj@2x.png", w, h, layered(w, h, [
        (rounded(0, 0, w, h, 18), (52, 120, 206, 255)),
        (circle(18, 18, 10), (255, 255, 255, 255)),
        (circle(18, 18, 7), (52, 120, 206, 255)),
        (lambda x, y: 17 <= x < 19 and 11 <= y <= 18, (255, 255, 255, 255)),
        (lambda x, y: 18 <= x <= 23 and 17 <= y < 19, (255, 255, 255, 255)),
        (rounded(38, 15, 100, 21, 3), (255, 255, 255, 200)),
    ]))
    # The live badge, 24 x 24 points: a red disc with a play mark; darker while pressed.
    for name, ground in (("live_btn@2x.png", (222, 44, 44)), ("live_btn_pressed@2x.png", (150, 24, 24))):
        w, h = 48, 48
        write_png(name, w, h, layered(w, h, [
            (circle(24, 24, 23), ground + (255,)),
            (triangle(18, 13, 18, 35, 36, 24), (255, 255, 255, 255)),
        ]))
    # The channel row's picture: a small arrow at the right, 69 x 56 points.
    w, h = 138, 112
    write_png("iconlist_right@2x.png", w, h, layered(w, h, [
        (triangle(124, 46, 124, 66, 134, 56), (170, 170, 170, 255)),
    ]))


if __name__ == "__main__":
    main()
