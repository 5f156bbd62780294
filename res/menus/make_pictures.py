#!/usr/bin/env python3
"""Draws the menus' and report trees' pictures as 24-bit BMP files.

logo_prn.bmp: 48 x 48, a grey printer with a sheet coming out and a red warning mark, beside the printer warning.
tri_cerrado.bmp, tri_abierto.bmp, tri_informe.bmp: 16 x 13 on white (the tree's transparent colour): a closed
folder, an open folder and a sheet with lines.
bmp_enable.bmp, bmp_readonly.bmp, bmp_disable.bmp: 16 x 13, a green tick, an amber eye-like dot, a red cross.
ti_run.bmp, pbmp_end.bmp: 24 x 24 button pictures, a green arrow (run) and a door (leave).
docadic.bmp, solucion.bmp, acerca.bmp, sabias.bmp: 16 x 16 help-menu pictures.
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


WHITE = (255, 255, 255)
FACE = (236, 233, 216)
FOLDER = (232, 190, 70)
FOLDER_DARK = (160, 120, 30)


def printer(x, y):
    if 12 <= x <= 35 and 4 <= y <= 20:
        return WHITE if 13 <= x <= 34 and y >= 5 else (90, 90, 90)
    if 4 <= x <= 43 and 18 <= y <= 34:
        return (110, 110, 120) if y < 33 else (60, 60, 70)
    if 12 <= x <= 35 and 34 <= y <= 44:
        return WHITE if 13 <= x <= 34 and y <= 43 else (90, 90, 90)
    if 36 <= x <= 46 and 34 <= y <= 46:
        if x == 41 and 36 <= y <= 42 or x == 41 and y == 44:
            return WHITE
        return (200, 30, 30)
    return FACE


def closed_folder(x, y):
    if 1 <= x <= 6 and 2 <= y <= 3:
        return FOLDER_DARK
    if 1 <= x <= 14 and 4 <= y <= 11:
        return FOLDER_DARK if x in (1, 14) or y in (4, 11) else FOLDER
    return WHITE


def open_folder(x, y):
    if 1 <= x <= 6 and 2 <= y <= 3:
        return FOLDER_DARK
    if 1 <= x <= 12 and 4 <= y <= 11:
        if 4 + (x - 1) // 3 <= y and 3 <= x:
            return (250, 215, 110)
        return FOLDER_DARK if x in (1, 12) or y in (4, 11) else FOLDER
    return WHITE


def sheet(x, y):
    if 3 <= x <= 12 and 0 <= y <= 12:
        if x in (3, 12) or y in (0, 12):
            return (80, 80, 100)
        if y % 3 == 0 and 5 <= x <= 10:
            return (60, 90, 170)
        return (250, 250, 250)
    return WHITE


def tick(x, y):
    on = (y == 7 + (x - 3) and 3 <= x <= 6) or (y == 10 - (x - 6) and 6 <= x <= 13)
    near = on or ((y - 1 == 7 + (x - 3) and 3 <= x <= 6) or (y - 1 == 10 - (x - 6) and 6 <= x <= 13))
    return (20, 150, 40) if near else WHITE


def read_only(x, y):
    d = (x - 7.5) ** 2 / 36 + (y - 6) ** 2 / 12
    if d <= 0.25:
        return (40, 40, 40)
    if d <= 1:
        return (230, 160, 20)
    return WHITE


def cross(x, y):
    if 3 <= x <= 12 and 1 <= y <= 11:
        if abs((x - 3) - (y - 1)) <= 1 or abs((12 - x) - (y - 1)) <= 1:
            return (200, 30, 30)
    return WHITE


def run_arrow(x, y):
    if 4 <= x <= 12 and 9 <= y <= 14:
        return (30, 150, 50)
    if 12 <= x <= 20 and abs(y - 11.5) <= (20 - x) * 0.8:
        return (30, 150, 50)
    return FACE


def door(x, y):
    if 6 <= x <= 17 and 3 <= y <= 21:
        if x in (6, 17) or y == 3:
            return (90, 60, 30)
        if x == 14 and 11 <= y <= 12:
            return (240, 220, 80)
        return (170, 110, 60)
    return FACE


def letter_icon(colour, glyph):
    rows = glyph.split("/")

    def pixel(x, y):
        if 1 <= x <= 14 and 1 <= y <= 14:
            gx, gy = (x - 3) // 2, (y - 3) // 2
            if 0 <= gy < len(rows) and 0 <= gx < len(rows[gy]) and rows[gy][gx] == "X":
                return WHITE
            return colour
        return FACE

    return pixel


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    write = bmp_writer()
    write(os.path.join(folder, "logo_prn.bmp"), 48, 48, printer)
    for name, pixel in (("tri_cerrado", closed_folder), ("tri_abierto", open_folder), ("tri_informe", sheet),
                        ("bmp_enable", tick), ("bmp_readonly", read_only), ("bmp_disable", cross)):
        write(os.path.join(folder, name + ".bmp"), 16, 13, pixel)
    write(os.path.join(folder, "ti_run.bmp"), 24, 24, run_arrow)
    write(os.path.join(folder, "pbmp_end.bmp"), 24, 24, door)
    for name, colour, glyph in (("docadic", (40, 90, 170), "XXX./X..X/X..X/X..X/XXX."),
                                ("solucion", (30, 140, 60), ".XXX/X.../.XX./...X/XXX."),
                                ("acerca", (60, 60, 160), "..X../...../..X../..X../..X.."),
                                ("sabias", (200, 140, 20), ".XX./X..X/..X./.X../.X..")):
        write(os.path.join(folder, name + ".bmp"), 16, 16, letter_icon(colour, glyph))


if __name__ == "__main__":
    main()
