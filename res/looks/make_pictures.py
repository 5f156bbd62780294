#!/usr/bin/env python3
"""Draws the look settings' pictures as 24-bit BMP files.

logo_kx.bmp: 64 x 64, the maker's mark: a dark blue rounded square with "KX" in white and a thin light edge,
shown in the "Entorno" dialog.
fondo_kx.bmp: 32 x 32, the house background tiled behind dialogs: the house colour (215, 211, 202) with
faint diagonal weave lines, light enough that texts and controls stay readable.
Run: python3 make_pictures.py FOLDER
"""
import importlib.util
import os
import sys


def bmp_writer():
    """The web library's 24-bit BMP writer, shared rather than copied."""
    here = os.path.dirname(os.path.abspath(__file__))
    found = importlib.util.spec_from_file_location("web_pictures", os.path.join(here, "..", "web", "make_pictures.py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module.write_bmp


HOUSE = (215, 211, 202)  # a dialog's background in the house look

# "K" and "X" on a 7 x 9 grid each.
GLYPHS = {
    "K": ["X....X.", "X...X..", "X..X...", "X.X....", "XX.....", "X.X....", "X..X...", "X...X..", "X....X."],
    "X": ["X.....X", ".X...X.", "..X.X..", "...X...", "...X...", "...X...", "..X.X..", ".X...X.", "X.....X"],
}


def in_rounded_square(x, y, size, radius):
    cx = min(max(x, radius), size - 1 - radius)
    cy = min(max(y, radius), size - 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def logo(x, y):
    if not in_rounded_square(x, y, 64, 10):
        return HOUSE
    if not in_rounded_square(x - 2, y - 2, 60, 8) or x < 2 or y < 2:
        return (150, 180, 225)
    # Letters of 3 x 3 pixel cells: "K" from x 8, "X" from x 34, rows from y 18.
    for letter, left in (("K", 8), ("X", 34)):
        gx, gy = (x - left) // 3, (y - 18) // 3
        if 0 <= gx < 7 and 0 <= gy < 9 and GLYPHS[letter][gy][gx] == "X":
            return (255, 255, 255)
    shade = int(30 + 50 * y / 64)
    return (15, shade, 110 + shade)


def background(x, y):
    r, g, b = HOUSE
    if (x + y) % 8 == 0:
        return (r + 6, g + 6, b + 6)
    if (x - y) % 16 == 0:
        return (r - 5, g - 5, b - 4)
    return HOUSE


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    write_bmp = bmp_writer()
    write_bmp(os.path.join(folder, "logo_kx.bmp"), 64, 64, logo)
    write_bmp(os.path.join(folder, "fondo_kx.bmp"), 32, 32, background)


if __name__ == "__main__":
    main()
