#!/usr/bin/env python3
"""Draws the coupon wallet's and the checkout's pictures into resources/: the add button's
ground and plus, the red and grey coupon tickets, the empty wallet's ticket, the payment
service's icon and the unchosen mark (its share icons come from make_share_pictures.py). Run by
hand when the set changes; the PNG files are kept.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_account_pictures import write_png  # noqa: E402  (the same PNG writer, into resources/)

CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)


def inside_rounded(x, y, w, h, r):
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    return ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 <= r


def add_bg(x, y):
    w, h, r = 580, 90, 12
    if not inside_rounded(x, y, w, h, r):
        return CLEAR
    edge = not inside_rounded(x - 3 if x > w / 2 else x + 3, y - 3 if y > h / 2 else y + 3, w, h, r) \
        or x < 3 or x >= w - 3 or y < 3 or y >= h - 3
    if edge and ((x + y) // 10) % 2 == 0:
        return (196, 196, 200, 255)
    return WHITE


def add_gray_btn(x, y):
    bar = (10 <= x <= 13 and 2 <= y <= 21) or (10 <= y <= 13 and 2 <= x <= 21)
    return (170, 170, 176, 255) if bar else CLEAR


def ticket(stub):
    w, h, r, cut = 600, 156, 14, 200

    def pixel(x, y):
        if not inside_rounded(x, y, w, h, r):
            return CLEAR
        # the notches where the stub is torn off
        for ny in (0, h - 1):
            if ((x - cut) ** 2 + (y - ny) ** 2) ** 0.5 < 14:
                return CLEAR
        if cut - 1 <= x <= cut + 1 and (y // 10) % 2 == 0 and 16 < y < h - 16:
            return (210, 210, 214, 255)
        if x < cut:
            return stub + (255,)
        return WHITE

    return pixel


def dhq_icon(x, y):
    d = ((x - 109.5) ** 2 + (y - 109.5) ** 2) ** 0.5
    if d > 108:
        return CLEAR
    in_ticket = 40 <= x < 180 and 70 <= y < 150
    notch = ((x - 110) ** 2 + (y - 70) ** 2) ** 0.5 < 10 or ((x - 110) ** 2 + (y - 150) ** 2) ** 0.5 < 10
    if in_ticket and not notch:
        if 60 <= x < 95 and 100 <= y < 106 or 74 <= x < 81 and 90 <= y < 130:
            return WHITE
        if 125 <= x < 165 and any(a <= y < a + 6 for a in (92, 108, 124)):
            return (255, 214, 224, 255)
        return (236, 53, 107, 255)
    return (253, 236, 240, 255)


def zfb_icon(x, y):
    w = 78
    if not inside_rounded(x, y, w, w, 16):
        return CLEAR
    bar = 18 <= x < 60 and 22 <= y < 28
    bar2 = 14 <= x < 64 and 36 <= y < 42
    stem = 36 <= x < 42 and 14 <= y < 46
    curve = 20 <= x < 58 and 52 <= y < 58 and x - 20 < (y - 40) * 3
    if bar or bar2 or stem or curve:
        return WHITE
    return (0, 160, 233, 255)


def select_no(x, y):
    d = ((x - 21.5) ** 2 + (y - 21.5) ** 2) ** 0.5
    if 18 <= d <= 21:
        return (190, 190, 196, 255)
    return CLEAR


def main():
    write_png("add_bg@2x.png", 580, 90, add_bg)
    write_png("add_gray_btn@2x.png", 24, 24, add_gray_btn)
    write_png("dhq_red_bg@2x.png", 600, 156, ticket((236, 53, 107)))
    write_png("dhq_gary_bg@2x.png", 600, 156, ticket((186, 186, 192)))
    write_png("dhq_icon@2x.png", 220, 220, dhq_icon)
    write_png("zfb_icon@2x.png", 78, 78, zfb_icon)
    write_png("select_no@2x.png", 44, 44, select_no)


if __name__ == "__main__":
    main()
