#!/usr/bin/env python3
"""Draws the button grounds of the live programme list into resources/: the light ground of
the catch-up and reminder buttons and the red ground of the live button. Run by hand when the
set changes; the PNG files are kept.
"""
from make_account_pictures import button


def main():
    button("program_btn@2x.png", (255, 255, 255), border=(190, 190, 190), width=122, height=60, radius=10)
    button("play_live@2x.png", (226, 52, 52), width=122, height=60, radius=10)


if __name__ == "__main__":
    main()
