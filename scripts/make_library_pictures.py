#!/usr/bin/env python3
"""Draws the downloads rows' pictures into resources/: the paused sign over a cover, the
downloading arrow and the grey separator line. Run by hand when the set changes; the PNG
files are kept.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_account_pictures import write_png  # noqa: E402  (the same PNG writer, into resources/)
SAMPLES = 3


def covered(inside, colour):
    def pixel(px, py):
        hits = 0
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                if inside(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES):
                    hits += 1
        a = hits / (SAMPLES * SAMPLES)
        return (colour[0], colour[1], colour[2], round(255 * a))

    return pixel


WHITE = (255, 255, 255)


# Paused: a white triangle pointing right (tap to go on), 50 x 50 pixels.
def play_sign(x, y):
    if x < 12 or x > 42:
        return False
    half = (x - 12) * 25 / 30
    return abs(y - 25) <= 25 - half - 2


# Downloading: a white arrow down, 30 x 50 pixels.
def arrow_down(x, y):
    if 9 <= x <= 21 and 4 <= y <= 30:
        return True
    if 30 <= y <= 46:
        return abs(x - 15) <= (46 - y) * 14 / 16
    return False


write_png("stop_icon@2x.png", 50, 50, covered(play_sign, WHITE))
write_png("down_icon@2x.png", 30, 50, covered(arrow_down, WHITE))
write_png("line_gary@2x.png", 4, 2, lambda x, y: (204, 204, 204, 255))
