#!/usr/bin/env python3
"""Draws the pictures of a live channel's activity bar into resources/: the auction, rules,
coupon, goods and my-records items, each grey and in the selected red (the selected goods item
is the records screen's cart, drawn by make_wallet_pictures.py). Run by hand when the set changes;
the PNG files are kept.
"""
from make_account_pictures import circle, layered, ring, rounded, write_png

SIZE = 50
GREY = (190, 190, 194, 255)
RED = (224, 0, 73, 255)
BAR = (43, 43, 44, 255)


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def auction(c):
    # A gavel over its block.
    return [(rect(12, 10, 32, 20), c), (rect(20, 20, 24, 36), c), (rounded(8, 38, 42, 44, 2), c)]


def rules(c):
    # A page with lines of text.
    return [(rounded(12, 6, 38, 44, 3), c), (rounded(15, 9, 35, 41, 2), BAR)] + [
        (rect(18, y, 32, y + 2.5), c) for y in (14, 21, 28, 35)]


def ticket(c):
    # A coupon with its notches and a dashed tear line.
    return [(rounded(5, 13, 45, 37, 4), c), (circle(5, 25, 5), BAR), (circle(45, 25, 5), BAR)] + [
        (rect(31, y, 33, y + 3), BAR) for y in (15, 21, 27, 33)]


def goods(c):
    # A shopping bag with its handle.
    return [(ring(25, 16, 9, 6), c), (rounded(9, 16, 41, 44, 4), c), (circle(18, 22, 2), BAR), (circle(32, 22, 2), BAR)]


def mine(c):
    # A person.
    return [(circle(25, 16, 9), c), (lambda x, y: y >= 30 and (x - 25) ** 2 + (y - 44) ** 2 <= 16 ** 2 and y <= 44, c)]


def main():
    for name, shape in (("auction", auction), ("rule", rules), ("ticket", ticket), ("product", goods), ("my", mine)):
        write_png("live_interact_%s_tab@2x.png" % name, SIZE, SIZE, layered(SIZE, SIZE, shape(GREY)))
        if name != "product":
            write_png("live_interact_%s_tab_selected@2x.png" % name, SIZE, SIZE, layered(SIZE, SIZE, shape(RED)))


if __name__ == "__main__":
    main()
