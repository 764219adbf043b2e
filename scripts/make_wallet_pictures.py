#!/usr/bin/env python3
"""Draws the interaction records' and the wallet forms' pictures into resources/: the records'
result badges (a tick for a bid placed or won, a cross for a lost one), the shop mark of a lost
record's button, the wallet and telephone pictures of the forms, the large wide red button (the smaller one is the coupon tab's), the
tiled grey ground of the code buttons and the grey button of an
order that is over. Run by hand when the set changes; the PNG files are kept.
"""
from make_account_pictures import button, circle, layered, rounded, write_png


def stroke(x0, y0, x1, y1, width):
    """A straight stroke between two points."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2

    return inside


def badge(name, ground, mark, size=40):
    s = size / 40.0
    layers = [(circle(20 * s, 20 * s, 19 * s), ground + (255,))]
    if mark == "tick":
        layers += [(stroke(11 * s, 21 * s, 17 * s, 27 * s, 4 * s), (255, 255, 255, 255)),
                   (stroke(17 * s, 27 * s, 29 * s, 13 * s, 4 * s), (255, 255, 255, 255))]
    else:
        layers += [(stroke(13 * s, 13 * s, 27 * s, 27 * s, 4 * s), (255, 255, 255, 255)),
                   (stroke(27 * s, 13 * s, 13 * s, 27 * s, 4 * s), (255, 255, 255, 255))]
    write_png(name, size, size, layered(size, size, layers))


def wallet(name="wallet_icon@2x.png", size=220):
    s = size / 220.0
    layers = [
        (circle(110 * s, 110 * s, 108 * s), (255, 255, 255, 255)),
        (rounded(40 * s, 62 * s, 170 * s, 92 * s, 10 * s), (250, 190, 90, 255)),
        (rounded(34 * s, 76 * s, 186 * s, 166 * s, 16 * s), (236, 84, 60, 255)),
        (rounded(130 * s, 104 * s, 192 * s, 138 * s, 10 * s), (200, 56, 44, 255)),
        (circle(150 * s, 121 * s, 8 * s), (255, 214, 120, 255)),
    ]
    write_png(name, size, size, layered(size, size, layers))


def phone(name="phone_icon@3x.png", size=330):
    s = size / 330.0
    layers = [
        (circle(165 * s, 165 * s, 162 * s), (255, 255, 255, 255)),
        (rounded(110 * s, 60 * s, 220 * s, 270 * s, 20 * s), (70, 130, 210, 255)),
        (rounded(120 * s, 86 * s, 210 * s, 232 * s, 6 * s), (220, 236, 252, 255)),
        (circle(165 * s, 251 * s, 10 * s), (220, 236, 252, 255)),
        (rounded(148 * s, 70 * s, 182 * s, 76 * s, 3 * s), (220, 236, 252, 255)),
    ]
    write_png(name, size, size, layered(size, size, layers))


def cart(name="live_interact_product_tab_selected@2x.png", size=32):
    s = size / 32.0
    red = (230, 16, 52, 255)
    layers = [
        (stroke(3 * s, 6 * s, 8 * s, 6 * s, 2.5 * s), red),
        (stroke(8 * s, 6 * s, 11 * s, 21 * s, 2.5 * s), red),
        (rounded(10 * s, 10 * s, 28 * s, 19 * s, 2 * s), red),
        (stroke(11 * s, 21 * s, 26 * s, 21 * s, 2.5 * s), red),
        (circle(13 * s, 26 * s, 2.5 * s), red),
        (circle(24 * s, 26 * s, 2.5 * s), red),
    ]
    write_png(name, size, size, layered(size, size, layers))


def main():
    badge("bq_icon01@2x.png", (245, 159, 41), "tick")
    badge("bq_icon02@2x.png", (160, 160, 168), "cross")
    wallet()
    phone()
    cart()
    button("buy_btn@3x.png", (228, 40, 60), width=300, height=135, radius=15)
    button("gray_btn2@2x.png", (176, 176, 182), width=150, height=60, radius=8)
    # The code button's ground is tiled from the top left: one tile covers the whole button.
    button("gray_btn@3x.png", (236, 236, 240), border=(200, 200, 206), width=270, height=90, radius=12)


if __name__ == "__main__":
    main()
