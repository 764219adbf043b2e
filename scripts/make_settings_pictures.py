#!/usr/bin/env python3
"""Draws the settings screens' pictures into resources/: the selected option mark, the wide
red button ground of the about and feedback screens, and the about screen's logo. Run by hand
when the set changes; the PNG files are kept.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_account_pictures import write_png  # noqa: E402  (the same PNG writer, into resources/)

SAMPLES = 3  # per axis, for smooth edges
RED = (214, 40, 40)


def coverage(inside, x, y):
    hits = 0
    for i in range(SAMPLES):
        for j in range(SAMPLES):
            if inside(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES):
                hits += 1
    return hits / (SAMPLES * SAMPLES)


def rounded_rect(w, h, r):
    def inside(px, py):
        cx = min(max(px, r), w - r)
        cy = min(max(py, r), h - r)
        return (px - cx) ** 2 + (py - cy) ** 2 <= r * r
    return inside


def select_on():
    size = 44
    c = size / 2

    def ring(px, py):
        d = math.hypot(px - c, py - c)
        return d <= 20

    def dot(px, py):
        return math.hypot(px - c, py - c) <= 9

    def pixel(x, y):
        a = coverage(ring, x, y)
        d = coverage(dot, x, y)
        r, g, b = RED
        # white inner ring between the red disc's edge and its centre dot
        w = coverage(lambda px, py: 12 <= math.hypot(px - c, py - c) <= 15, x, y)
        mix = lambda v: int(v * (1 - w) + 255 * w)
        return (mix(r), mix(g), mix(b), int(255 * max(a, d)))

    write_png("select_on@2x.png", size, size, pixel)


def about_btn():
    w, h = 120, 90
    inside = rounded_rect(w, h, 10)

    def pixel(x, y):
        r, g, b = RED
        shade = 1.0 - 0.12 * (y / h)
        return (int(r * shade), int(g * shade), int(b * shade), int(255 * coverage(inside, x, y)))

    write_png("about_btn@2x.png", w, h, pixel)


def about_logo():
    size = 200
    inside = rounded_rect(size, size, 44)
    c = size / 2
    # a play triangle
    p1, p2, p3 = (c - 30, c - 42), (c - 30, c + 42), (c + 46, c)

    def tri(px, py):
        def side(a, b):
            return (b[0] - a[0]) * (py - a[1]) - (b[1] - a[1]) * (px - a[0])
        s1, s2, s3 = side(p1, p2), side(p2, p3), side(p3, p1)
        return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)

    def pixel(x, y):
        a = coverage(inside, x, y)
        t = coverage(tri, x, y)
        r, g, b = RED
        top = 1.0 - 0.25 * (y / size)
        r, g, b = int(r * top), int(g * top), int(b * top)
        return (int(r * (1 - t) + 255 * t), int(g * (1 - t) + 255 * t), int(b * (1 - t) + 255 * t), int(255 * a))

    write_png("about_logo@2x.png", size, size, pixel)


if __name__ == "__main__":
    select_on()
    about_btn()
    about_logo()
