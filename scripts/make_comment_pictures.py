#!/usr/bin/env python3
"""Draws the comment thread's pictures into resources/: the speech bubbles (plain, square and
green, each with its pressed form), the input bar and its field, the send button, the more
button, the empty-comments picture, and the short sound played after a comment is sent. Run by
hand when the set changes; the files are kept.
"""
import aifc
import math
import os
import struct

from make_account_pictures import OUT, circle, layered, ring, rounded, write_png


def bubble(name, fill, border, outgoing, width=88, height=68, radius=16, tail_y=26):
    """A speech bubble at @2x with its tail near the top, on the left or on the right."""
    body_x0, body_x1 = (0, width - 12) if outgoing else (12, width)

    def tail(x, y):
        # A small triangle pointing out of the bubble's side.
        if outgoing:
            if x < body_x1 - 2 or x > width:
                return False
            d = x - (body_x1 - 2)
        else:
            if x > body_x0 + 2 or x < 0:
                return False
            d = (body_x0 + 2) - x
        return abs(y - tail_y) <= 9 * (1 - d / 14.0)

    def inner(x, y):
        return rounded(body_x0 + 2, 2, body_x1 - 2, height - 2, radius - 2)(x, y) or (
            tail(x + (-2 if outgoing else 2), y) and 3 < y < height - 3)

    layers = [
        (lambda x, y: rounded(body_x0, 0, body_x1, height, radius)(x, y) or tail(x, y), border + (255,)),
        (inner, fill + (255,)),
    ]
    write_png(name, width, height, layered(width, height, layers))


def square_bubble(name, fill, border, outgoing, width=104, height=68):
    body_x0, body_x1 = (0, width - 12) if outgoing else (12, width)

    def tail(x, y):
        edge = body_x1 if outgoing else body_x0
        d = (x - edge) if outgoing else (edge - x)
        return 0 <= d <= 12 and y >= height - 20 and (height - y) >= d

    layers = [
        (lambda x, y: rounded(body_x0, 0, body_x1, height, 4)(x, y) or tail(x, y), border + (255,)),
        (lambda x, y: rounded(body_x0 + 2, 2, body_x1 - 2, height - 2, 3)(x, y), fill + (255,)),
    ]
    write_png(name, width, height, layered(width, height, layers))


def input_bar():
    w, h = 14, 80
    layers = [
        (lambda x, y: True, (246, 246, 246, 255)),
        (lambda x, y: y < 2, (200, 200, 204, 255)),
    ]
    write_png("input-bar@2x.png", w, h, layered(w, h, layers))


def input_field():
    w, h = 74, 80
    # Only the rim: the field lies over the text, which shows through.
    outer, inner = rounded(2, 6, w - 2, h - 6, 14), rounded(4, 8, w - 4, h - 8, 12)
    layers = [(lambda x, y: outer(x, y) and not inner(x, y), (190, 190, 196, 255))]
    write_png("input-field@2x.png", w, h, layered(w, h, layers))


def send_button(name, fill):
    w, h = 54, 52
    layers = [(rounded(0, 0, w, h, 12), fill + (255,))]
    write_png(name, w, h, layered(w, h, layers))


def more_button():
    s = 56
    layers = [
        (ring(28, 28, 26, 23), (120, 120, 128, 255)),
        (circle(17, 28, 4), (120, 120, 128, 255)),
        (circle(28, 28, 4), (120, 120, 128, 255)),
        (circle(39, 28, 4), (120, 120, 128, 255)),
    ]
    write_png("icon00@2x.png", s, s, layered(s, s, layers))


def no_comment():
    s = 70
    grey = (190, 190, 190, 255)
    layers = [
        (rounded(4, 6, 66, 50, 12), grey),
        (rounded(8, 10, 62, 46, 9), (0, 0, 0, 0)),
        (lambda x, y: 16 <= x <= 30 and 46 <= y <= 62 and (x - 16) <= (62 - y), grey),
        (circle(22, 28, 4), grey),
        (circle(35, 28, 4), grey),
        (circle(48, 28, 4), grey),
    ]
    write_png("nocomment@2x.png", s, s, layered(s, s, layers))


def sent_sound():
    """A short rising chirp, 0.18 s, mono, 16 bits at 22.05 kHz."""
    rate = 22050
    frames = int(rate * 0.18)
    samples = bytearray()
    for i in range(frames):
        t = i / rate
        f = 880 + 1200 * t / 0.18
        envelope = math.sin(math.pi * i / frames)
        samples += struct.pack(">h", int(9000 * envelope * math.sin(2 * math.pi * f * t)))
    with aifc.open(os.path.join(OUT, "messageSent.aiff"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(samples))


def main():
    white, grey_border = (255, 255, 255), (205, 208, 214)
    blue, blue_border = (206, 232, 255), (150, 190, 230)
    bubble("discuss_box@2x.png", white, grey_border, False)
    bubble("discuss_box_pressed@2x.png", (222, 224, 228), (170, 174, 182), False)
    bubble("my_discuss_box@2x.png", blue, blue_border, True)
    bubble("my_discuss_box_pressed@2x.png", (160, 200, 238), (110, 150, 200), True)
    bubble("bubble-default-incoming-green@2x.png", (226, 248, 214), (160, 210, 140), False)
    bubble("bubble-default-outgoing-green@2x.png", (150, 220, 120), (110, 180, 90), True)
    square_bubble("bubble-square-incoming@2x.png", white, grey_border, False)
    square_bubble("bubble-square-incoming-selected@2x.png", (222, 224, 228), (170, 174, 182), False)
    square_bubble("bubble-square-outgoing@2x.png", blue, blue_border, True)
    square_bubble("bubble-square-outgoing-selected@2x.png", (160, 200, 238), (110, 150, 200), True)
    input_bar()
    input_field()
    send_button("send@2x.png", (40, 130, 230))
    send_button("send-highlighted@2x.png", (20, 90, 180))
    more_button()
    no_comment()
    sent_sound()


if __name__ == "__main__":
    main()
