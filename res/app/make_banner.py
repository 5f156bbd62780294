#!/usr/bin/env python3
"""Draws the progress dialog's banner "ACTUA": 550 x 40 pixels, 256 colours (8-bit BMP).

A blue band darkening to the right, a light rule near the bottom, the title in a 5 x 7 pixel letter form drawn
at twice its size, and a row of squares growing to the right like a meter. The dialog shows the picture
unscaled in a smaller control, so everything drawn stays inside its first 440 x 34 pixels.
Run: python3 make_banner.py actua.bmp
"""
import struct
import sys

WIDTH, HEIGHT = 550, 40
TITLE = "ACTUALIZACION DE DATOS"
LETTERS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    " ": ["00000"] * 7,
}
# Palette: 0..199 the band's blues, 200 white, 201 the rule, 202 the squares; the rest black.
palette = []
for i in range(200):
    t = i / 199
    palette.append((int(150 - 110 * t), int(90 - 60 * t), int(40 + 20 * t)))  # BGR: light to dark blue
palette += [(255, 255, 255), (230, 200, 160), (0, 200, 255)]
palette += [(0, 0, 0)] * (256 - len(palette))

pixels = [[min(199, x * 200 // WIDTH) for x in range(WIDTH)] for _ in range(HEIGHT)]
for x in range(WIDTH):
    pixels[31][x] = 201
scale, left, top = 2, 12, 10
for n, letter in enumerate(TITLE):
    for row, bits in enumerate(LETTERS[letter]):
        for col, bit in enumerate(bits):
            if bit == "1":
                for dy in range(scale):
                    for dx in range(scale):
                        pixels[top + row * scale + dy][left + (n * 6 + col) * scale + dx] = 200
for n in range(8):
    size = 4 + n * 2
    x0, y0 = 300 + n * 17, 17 - size // 2
    for y in range(y0, y0 + size):
        for x in range(x0, x0 + size):
            pixels[y][x] = 202

row_bytes = (WIDTH + 3) // 4 * 4
image = b"".join(bytes(pixels[y]) + b"\0" * (row_bytes - WIDTH) for y in reversed(range(HEIGHT)))
offset = 14 + 40 + 256 * 4
header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 8, 0, len(image), 2835, 2835, 256, 0)
colours = b"".join(struct.pack("BBBB", b, g, r, 0) for b, g, r in palette)
with open(sys.argv[1], "wb") as out:
    out.write(header + info + colours + image)
