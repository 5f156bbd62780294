#!/usr/bin/env python3
"""Draws the users' pictures: 24-bit BMP files and the users window's icon.

bmp_enable.bmp, bmp_readonly.bmp, bmp_disable.bmp, bmp_open.bmp, bmp_close.bmp: 16 x 13, the access pictures
and the submenus' folders, drawn as the menus' own.
bmp_accesos.bmp: 48 x 48, a gold key on the dialogs' background, beside the access map.
pbmp_sel.bmp, pbmp_add.bmp, pbmp_mod.bmp, pbmp_del.bmp, pbmp_map.bmp, pbmp_fon.bmp, pbmp_zoo.bmp, pbmp_fin.bmp,
pbmp_con.bmp, ti_informe.bmp, gusuario.bmp: 16 x 16 letter buttons; pbmp_end.bmp: 24 x 24, the menus' door;
semverde.bmp: 16 x 16, a traffic light showing green (freeing a user).
bmp_verde.bmp, bmp_rojo.bmp: 12 x 12, a green and a red lamp on white (white is see-through in the lists):
the users lists' state marks.
bmp_entrada_zenda.bmp, bmp_entrada_mirto.bmp: 88 x 96, a padlock on the edition's colour, beside the older
login's list.
libreria_usuarios.ico: 32 x 32, two people, the users window's icon.
Run: python3 make_pictures.py FOLDER
"""
import importlib.util
import os
import sys


def sibling_module(folder, name):
    """Another library's picture script, shared rather than copied."""
    here = os.path.dirname(os.path.abspath(__file__))
    found = importlib.util.spec_from_file_location(folder + "_" + name, os.path.join(here, "..", folder, name))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


FACE = (236, 233, 216)
WHITE = (255, 255, 255)
GOLD = (210, 160, 30)
GOLD_DARK = (140, 100, 10)
GREEN = (30, 170, 60)
RED = (210, 40, 40)


def key(x, y):
    d = ((x - 14) ** 2 + (y - 24) ** 2) ** 0.5
    if d <= 10:
        return FACE if d <= 4 else (GOLD_DARK if d >= 9 else GOLD)
    if 22 <= x <= 44 and 21 <= y <= 27:
        return GOLD_DARK if y in (21, 27) else GOLD
    if (34 <= x <= 36 or 40 <= x <= 42) and 27 <= y <= 33:
        return GOLD
    return FACE


def lamp(colour):
    """A lit round lamp with a dark rim and a highlight."""
    dark = tuple(c // 2 for c in colour)
    light = tuple(min(255, c + 110) for c in colour)

    def pixel(x, y):
        d = ((x - 5.5) ** 2 + (y - 5.5) ** 2) ** 0.5
        if d > 5.6:
            return WHITE
        if d > 4.6:
            return dark
        return light if (x - 4) ** 2 + (y - 4) ** 2 <= 2 else colour

    return pixel


def traffic_light(x, y):
    if 4 <= x <= 11 and 0 <= y <= 15:
        for cy, lit in ((3, False), (7.5, False), (12, True)):
            if (x - 7.5) ** 2 + (y - cy) ** 2 <= 4.5:
                return (60, 200, 90) if lit else (90, 90, 90)
        return (40, 40, 45)
    return FACE


def entrance(colour):
    """A padlock on a panel of the edition's colour."""
    dark = tuple(c * 2 // 3 for c in colour)

    def pixel(x, y):
        if not (2 <= x <= 85 and 2 <= y <= 93):
            return FACE
        if x in (2, 85) or y in (2, 93):
            return dark
        shackle = ((x - 43.5) ** 2 + (y - 40) ** 2) ** 0.5
        if 12 <= shackle <= 17 and y <= 40 or (26 <= x <= 31 or 56 <= x <= 61) and 40 <= y <= 48:
            return (200, 200, 210)
        if 20 <= x <= 67 and 48 <= y <= 82:
            if (x - 43.5) ** 2 + (y - 60) ** 2 <= 16 or 42 <= x <= 45 and 60 <= y <= 72:
                return (60, 40, 10)
            return GOLD_DARK if x in (20, 67) or y in (48, 82) else GOLD
        return colour

    return pixel


def people(x, y):
    """Two people, the one in front in blue and the one behind in green; None is see-through."""
    for cx, top, colour in ((20, 4, (40, 140, 70)), (12, 9, (40, 90, 190))):
        if (x - cx) ** 2 + (y - (top + 5)) ** 2 <= 25:
            return (240, 200, 160)
        if top + 11 <= y <= top + 22 and abs(x - cx) <= 3 + (y - top - 11) * 0.6:
            return colour
    return None


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    menus = sibling_module("menus", "make_pictures.py")
    write = menus.bmp_writer()
    for name, pixel in (("bmp_enable", menus.tick), ("bmp_readonly", menus.read_only), ("bmp_disable", menus.cross),
                        ("bmp_open", menus.open_folder), ("bmp_close", menus.closed_folder)):
        write(os.path.join(folder, name + ".bmp"), 16, 13, pixel)
    write(os.path.join(folder, "bmp_accesos.bmp"), 48, 48, key)
    write(os.path.join(folder, "pbmp_end.bmp"), 24, 24, menus.door)
    for name, colour, glyph in (("pbmp_sel", (30, 140, 60), ".XXX/X.../.XX./...X/XXX."),
                                ("pbmp_add", (40, 90, 170), "..X../..X../XXXXX/..X../..X.."),
                                ("pbmp_mod", (60, 60, 160), "X...X/XX.XX/X.X.X/X...X/X...X"),
                                ("pbmp_del", (200, 40, 40), "...../...../XXXXX/...../....."),
                                ("pbmp_map", (200, 140, 20), "XXX./X..X/XXX./X.../X..."),
                                ("pbmp_fon", (90, 90, 90), "XXXX/X.../XXX./X.../X..."),
                                ("pbmp_zoo", (40, 130, 150), "XXXX/..X./.X../X.../XXXX"),
                                ("pbmp_fin", (110, 70, 150), "X.../X.../X.../X.../XXXX"),
                                ("pbmp_con", (120, 100, 60), ".XXX/X.../X.../X.../.XXX"),
                                ("ti_informe", (40, 110, 110), ".X./.../.X./.X./.X."),
                                ("gusuario", (150, 60, 110), ".XXX/X.../X.XX/X..X/.XXX")):
        write(os.path.join(folder, name + ".bmp"), 16, 16, menus.letter_icon(colour, glyph))
    write(os.path.join(folder, "semverde.bmp"), 16, 16, traffic_light)
    write(os.path.join(folder, "bmp_verde.bmp"), 12, 12, lamp(GREEN))
    write(os.path.join(folder, "bmp_rojo.bmp"), 12, 12, lamp(RED))
    write(os.path.join(folder, "bmp_entrada_zenda.bmp"), 88, 96, entrance((40, 80, 160)))
    write(os.path.join(folder, "bmp_entrada_mirto.bmp"), 88, 96, entrance((50, 130, 80)))
    sibling_module("agenda", "make_pictures.py").write_icon(os.path.join(folder, "libreria_usuarios.ico"), 32,
                                                           people)


if __name__ == "__main__":
    main()
