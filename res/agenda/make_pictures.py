#!/usr/bin/env python3
"""Draws the agenda's pictures: 24 x 24 bar buttons as 24-bit BMP files and the window's 32 x 32 icon.

pbmp_add.bmp a green plus, pbmp_mod.bmp a pencil, pbmp_del.bmp a red cross, pbmp_zoo.bmp a card with a
magnifier, pbmp_fin.bmp a magnifier, pbmp_imp.bmp a printer, pbmp_eti.bmp a sheet of labels, pbmp_fon.bmp a
letter on a page, pbmp_por.bmp an arrow into a card box, pbmp_sel.bmp a tick, pbmp_fil.bmp a funnel;
bmp_checked.bmp and bmp_unchecked.bmp 16 x 16 check boxes; bmp_informacion.bmp and bmp_interrogacion.bmp
32 x 32 signs; bmp_vert.bmp and bmp_horz.bmp the measure arrows of the sheet drawing; libreria_agenda.ico: a
blue address book.
Run: python3 make_pictures.py FOLDER
"""
import importlib.util
import math
import os
import struct
import sys


def bmp_writer():
    """The web library's 24-bit BMP writer, shared rather than copied."""
    here = os.path.dirname(os.path.abspath(__file__))
    found = importlib.util.spec_from_file_location("web_pictures", os.path.join(here, "..", "web", "make_pictures.py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module.write_bmp


FACE = (236, 233, 216)
WHITE = (255, 255, 255)
DARK = (60, 60, 70)


def plus(x, y):
    if (9 <= x <= 14 and 3 <= y <= 20) or (3 <= x <= 20 and 9 <= y <= 14):
        return (30, 160, 50)
    return FACE


def pencil(x, y):
    d = (x - y)
    along = x + y
    if abs(d) <= 2 and 8 <= along <= 38:
        return (230, 180, 40) if along > 12 else DARK
    return FACE


def cross(x, y):
    if (abs(x - y) <= 2 or abs(x + y - 23) <= 2) and 3 <= x <= 20 and 3 <= y <= 20:
        return (200, 30, 30)
    return FACE


def lens(cx, cy, r):
    def pixel(x, y):
        d = math.hypot(x - cx, y - cy)
        if r - 2 <= d <= r:
            return DARK
        if d < r - 2:
            return (190, 220, 250)
        if x > cx and y > cy and abs((x - cx) - (y - cy)) <= 1.5 and d < r + 8:
            return (120, 80, 40)
        return None
    return pixel


def zoom(x, y):
    found = lens(14, 14, 6)(x, y)
    if found:
        return found
    if 2 <= x <= 14 and 2 <= y <= 18:
        return DARK if x in (2, 14) or y in (2, 18) else WHITE
    return FACE


def find(x, y):
    return lens(10, 10, 7)(x, y) or FACE


def printer(x, y):
    if 6 <= x <= 17 and 2 <= y <= 9:
        return WHITE if 7 <= x <= 16 and y >= 3 else DARK
    if 2 <= x <= 21 and 9 <= y <= 17:
        return (110, 110, 120)
    if 6 <= x <= 17 and 17 <= y <= 21:
        return WHITE
    return FACE


def labels(x, y):
    if 3 <= x <= 20 and 2 <= y <= 21:
        inner = (4 <= x <= 10 or 13 <= x <= 19) and (y % 6) in (3, 4, 5, 0) and 3 <= y <= 20
        return (250, 240, 170) if inner else WHITE
    return FACE


def font(x, y):
    if 4 <= x <= 19 and 2 <= y <= 21:
        a_left = abs((x - 12) + (y - 4) * 0.4) <= 1 and 4 <= y <= 18
        a_right = abs((x - 12) - (y - 4) * 0.4) <= 1 and 4 <= y <= 18
        bar = 12 <= y <= 13 and 8 <= x <= 16
        return (30, 60, 160) if a_left or a_right or bar else WHITE
    return FACE


def import_(x, y):
    if 3 <= x <= 20 and 13 <= y <= 21:
        return (170, 120, 60)
    if 10 <= x <= 13 and 2 <= y <= 9:
        return (30, 160, 50)
    if 10 - (y - 8) <= x <= 13 + (y - 8) and 8 <= y <= 12:
        return (30, 160, 50)
    return FACE


def tick(x, y):
    if 3 <= x <= 20 and 3 <= y <= 20:
        on = (abs(y - (x + 8)) <= 1.5 and 4 <= x <= 9) or (abs(y - (23 - x)) <= 1.5 and 9 <= x <= 19)
        return (30, 150, 40) if on else WHITE
    return FACE


def funnel(x, y):
    if 3 <= y <= 10 and 3 + (y - 3) <= x <= 20 - (y - 3):
        return (60, 110, 200)
    if 10 <= y <= 20 and 10 <= x <= 13:
        return (60, 110, 200)
    return FACE


def box(checked):
    def pixel(x, y):
        if x in (1, 14) or y in (1, 14):
            return DARK
        if 1 < x < 14 and 1 < y < 14:
            if checked and ((abs(y - (x + 4)) <= 1 and 3 <= x <= 6) or (abs(y - (16 - x)) <= 1 and 6 <= x <= 12)):
                return (20, 20, 20)
            return WHITE
        return WHITE
    return pixel


def sign(letter_colour, disc_colour, question):
    def pixel(x, y):
        d = math.hypot(x - 15.5, y - 15.5)
        if d > 15:
            return FACE
        if question:
            hook = abs(math.hypot(x - 15.5, y - 11) - 5) <= 1.5 and (y <= 11 or x >= 15)
            stem = 15 <= x <= 17 and 15 <= y <= 19
            dot = 15 <= x <= 17 and 23 <= y <= 25
            on = hook or stem or dot
        else:
            on = 14 <= x <= 17 and (7 <= y <= 9 or 12 <= y <= 25)
        return letter_colour if on else disc_colour
    return pixel


def arrows(vertical):
    def pixel(x, y):
        a, b = (y, x) if vertical else (x, y)
        if 7 <= b <= 8 and 2 <= a <= 29:
            return DARK
        if (a <= 6 or a >= 25) and abs(b - 7.5) <= (6 - a if a <= 6 else a - 25):
            return DARK
        return WHITE
    return pixel


def book(x, y):
    if 5 <= x <= 27 and 2 <= y <= 29:
        if x <= 7:
            return (20, 40, 110)
        if 11 <= x <= 23 and 8 <= y <= 12:
            return WHITE
        return (40, 90, 190)
    return None


def write_icon(path, size, pixel):
    """A 32-bit icon with one image; pixel(x, y) -> (r, g, b) or None for transparent."""
    rows = bytearray()
    mask = bytearray()
    mask_row = (size + 31) // 32 * 4
    for y in range(size - 1, -1, -1):
        bits = 0
        for x in range(size):
            colour = pixel(x, y)
            if colour is None:
                rows += bytes((0, 0, 0, 0))
                bits |= 1 << (size - 1 - x)
            else:
                r, g, b = colour
                rows += bytes((b, g, r, 255))
        mask += bits.to_bytes(size // 8, "big") + b"\0" * (mask_row - size // 8)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(rows) + len(mask), 0, 0, 0, 0)
    image = info + rows + mask
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 22)
    with open(path, "wb") as out:
        out.write(header + entry + image)


def main(folder):
    write = bmp_writer()
    for name, pixel in [("pbmp_add", plus), ("pbmp_mod", pencil), ("pbmp_del", cross), ("pbmp_zoo", zoom),
                        ("pbmp_fin", find), ("pbmp_imp", printer), ("pbmp_eti", labels), ("pbmp_fon", font),
                        ("pbmp_por", import_)]:
        write(os.path.join(folder, name + ".bmp"), 24, 24, pixel)
    write(os.path.join(folder, "pbmp_sel.bmp"), 24, 24, tick)
    write(os.path.join(folder, "pbmp_fil.bmp"), 24, 24, funnel)
    write(os.path.join(folder, "bmp_checked.bmp"), 16, 16, box(True))
    write(os.path.join(folder, "bmp_unchecked.bmp"), 16, 16, box(False))
    write(os.path.join(folder, "bmp_informacion.bmp"), 32, 32, sign(WHITE, (40, 90, 190), False))
    write(os.path.join(folder, "bmp_interrogacion.bmp"), 32, 32, sign(WHITE, (40, 90, 190), True))
    write(os.path.join(folder, "bmp_vert.bmp"), 16, 32, arrows(True))
    write(os.path.join(folder, "bmp_horz.bmp"), 32, 16, arrows(False))
    write_icon(os.path.join(folder, "libreria_agenda.ico"), 32, book)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
