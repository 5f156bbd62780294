#!/usr/bin/env python3
"""Draws the look settings' pictures as 24-bit BMP files.

logo_kx.bmp: 64 x 64, the maker's mark: a dark blue rounded square with "KX" in white and a thin light edge,
shown in the "Entorno" dialog.
fondo_kx.bmp: 32 x 32, the house background tiled behind dialogs: the house colour (215, 211, 202) with
faint diagonal weave lines, light enough that texts and controls stay readable.
Run: python3 make_pictures.py FOLDER
"""
import os
import struct
import sys


def write_bmp(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b), y counted from the top."""
    row_size = (width * 3 + 3) // 4 * 4
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + data)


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
    write_bmp(os.path.join(folder, "logo_kx.bmp"), 64, 64, logo)
    write_bmp(os.path.join(folder, "fondo_kx.bmp"), 32, 32, background)


if __name__ == "__main__":
    main()
