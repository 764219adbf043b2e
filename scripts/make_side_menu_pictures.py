#!/usr/bin/env python3
"""Draws the side menu's and the personal information screen's pictures into resources/: the
menu's background, its row icons, the row arrow and foot line, the header's default avatar and
the log-out button ground. Run by hand when the set changes; the PNG files are kept.
"""
import math

from make_account_pictures import SAMPLES, button, circle, ring, rounded, silhouette, triangle, write_png

WHITE = True
SIZE = 44  # icons: 22 points at @2x


def background(name="userbgNEW@2x.png", width=640, height=1136):
    top, bottom = (38, 52, 84), (18, 22, 36)

    def pixel(x, y):
        t = y / (height - 1)
        glow = max(0.0, 1 - math.hypot(x - width * 0.2, y - height * 0.12) / (width * 0.9)) * 28
        return tuple(min(255, int(a + (b - a) * t + glow)) for a, b in zip(top, bottom)) + (255,)

    write_png(name, width, height, pixel)


def white_glyph(shapes):
    """shapes: (inside(x, y), paint) in order; paint True draws white, False cuts a hole."""

    def pixel(px, py):
        cover = 0
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                x, y = px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES
                on = False
                for inside, paint in shapes:
                    if inside(x, y):
                        on = paint
                cover += on
        return (255, 255, 255, int(255 * cover / (SAMPLES * SAMPLES)))

    return pixel


def icon(name, shapes):
    write_png(name, SIZE, SIZE, white_glyph(shapes))


def star(cx, cy, outer, inner):
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + k * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))

    def inside(x, y):
        hit = False
        for i in range(10):
            (x1, y1), (x2, y2) = points[i], points[i - 1]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                hit = not hit
        return hit

    return inside


def main():
    background()
    hole = False
    icon("left_menu11@2x.png", [(star(22, 23, 18, 8), WHITE)])
    icon("left_menu09@2x.png", [(rounded(8, 5, 36, 39, 4), WHITE)] +
         [((lambda y0: lambda x, y: 13 <= x <= 31 and y0 <= y <= y0 + 3)(y0), hole) for y0 in (12, 19, 26)])
    icon("left_menu08@2x.png", [(rounded(4, 11, 40, 33, 4), WHITE), (circle(4, 22, 5), hole), (circle(40, 22, 5), hole),
                                (lambda x, y: 27 <= x <= 29 and 14 <= y <= 30 and int(y) % 4 < 2, hole)])
    icon("left_menu07@2x.png", [(circle(22, 17, 12), WHITE), (triangle(12, 23, 32, 23, 22, 40), WHITE),
                                (circle(22, 17, 5), hole)])
    icon("left_menu06@2x.png", [(rounded(4, 7, 40, 31, 8), WHITE), (triangle(12, 28, 22, 28, 10, 39), WHITE),
                                (circle(14, 19, 2.5), hole), (circle(22, 19, 2.5), hole), (circle(30, 19, 2.5), hole)])
    icon("left_menu05@2x.png", [(circle(15, 17, 9), WHITE), (circle(29, 17, 9), WHITE),
                                (triangle(6.5, 20, 37.5, 20, 22, 38), WHITE)])
    icon("left_menu04@2x.png", [(ring(22, 22, 18, 14), WHITE),
                                (lambda x, y: 20.5 <= x <= 23.5 and 10 <= y <= 23, WHITE),
                                (lambda x, y: 20.5 <= x <= 31 and 20 <= y <= 23, WHITE)])
    icon("left_menu02@2x.png", [(rounded(4, 9, 40, 35, 4), WHITE), (lambda x, y: 4 <= x <= 40 and 14 <= y <= 19, hole),
                                (lambda x, y: 9 <= x <= 21 and 26 <= y <= 29, hole)])
    teeth = lambda x, y: (math.hypot(x - 22, y - 22) <= 19 and
                          (math.atan2(y - 22, x - 22) * 8 / math.pi) % 2 < 1)
    icon("left_menu01@2x.png", [(teeth, WHITE), (circle(22, 22, 14), WHITE), (circle(22, 22, 6), hole)])
    write_png("arrows@2x.png", 20, 28, white_glyph([
        (lambda x, y: abs(x - (16 - abs(y - 14) * 0.8)) < 2.2 and 2 <= y <= 26, WHITE)]))
    write_png("huilvse@2x.png", 4, 2, lambda x, y: (150, 150, 150, 255))
    silhouette("headphoto@2x.png", (92, 110, 150), (200, 210, 228), size=70)
    button("btn_logout_pressed@2x.png", (214, 48, 49), width=560, height=88, radius=10)


if __name__ == "__main__":
    main()
