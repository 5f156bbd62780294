#!/usr/bin/env python3
"""Draws the online service's pictures as 24-bit BMP files.

nuvial.bmp: 48 x 48, a blue disc with a white "N" and a light ring, the service's mark beside its dialogs.
semaforo_verde.bmp, semaforo_amarillo.bmp, semaforo_rojo.bmp: 24 x 56, a dark housing with three lamps, the
named one lit and the others dim.
Run: python3 make_pictures.py FOLDER
"""
import math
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


FACE = (236, 233, 216)  # the dialogs' background


def nuvial(x, y):
    cx, cy = 23.5, 23.5
    d = math.hypot(x - cx, y - cy)
    if d > 23:
        return FACE
    if d > 20:
        return (120, 170, 230)
    # The "N": two uprights and a diagonal, inside a 20 x 24 box.
    inside = 14 <= x <= 33 and 12 <= y <= 35
    upright = inside and (14 <= x <= 17 or 30 <= x <= 33)
    diagonal = inside and abs((x - 14) - (y - 12) * 19 / 23) <= 2.2
    if upright or diagonal:
        return (255, 255, 255)
    shade = int(40 + 60 * (y / 48))
    return (20, shade, 150 + shade // 2)


def light(lit):
    colours = {"rojo": (230, 30, 30), "amarillo": (245, 200, 20), "verde": (30, 190, 60)}
    order = ["rojo", "amarillo", "verde"]

    def pixel(x, y):
        if x < 2 or x > 21 or y < 1 or y > 54:
            return FACE
        for i, name in enumerate(order):
            cx, cy = 11.5, 10 + i * 18
            if math.hypot(x - cx, y - cy) <= 7:
                r, g, b = colours[name]
                return (r, g, b) if name == lit else (r // 4 + 20, g // 4 + 20, b // 4 + 20)
        return (40, 40, 40)

    return pixel


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    write_bmp(os.path.join(folder, "nuvial.bmp"), 48, 48, nuvial)
    for name in ("verde", "amarillo", "rojo"):
        write_bmp(os.path.join(folder, "semaforo_%s.bmp" % name), 24, 56, light(name))


if __name__ == "__main__":
    main()
