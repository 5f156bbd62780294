#!/usr/bin/env python3
"""Draws the groups window's and the access-map editor's pictures as 24-bit BMP files.

bmp_enable.bmp, bmp_readonly.bmp, bmp_disable.bmp, bmp_open.bmp, bmp_close.bmp: 16 x 13, the access pictures
and the submenus' folders, drawn as the menus' own.
bmp_accesos.bmp: 48 x 48, a gold key on the dialogs' background, beside the access map.
pbmp_sel.bmp, pbmp_add.bmp, pbmp_mod.bmp, pbmp_del.bmp, pbmp_map.bmp, pbmp_fon.bmp: 16 x 16 letter buttons;
pbmp_end.bmp: 24 x 24, the menus' door.
Run: python3 make_group_pictures.py FOLDER
"""
import importlib.util
import os
import sys


def menus_pictures():
    """The menus' drawings and the web library's BMP writer, shared rather than copied."""
    here = os.path.dirname(os.path.abspath(__file__))
    found = importlib.util.spec_from_file_location("menus_pictures", os.path.join(here, "..", "menus", "make_pictures.py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


FACE = (236, 233, 216)
GOLD = (210, 160, 30)
GOLD_DARK = (140, 100, 10)


def key(x, y):
    d = ((x - 14) ** 2 + (y - 24) ** 2) ** 0.5
    if d <= 10:
        return FACE if d <= 4 else (GOLD_DARK if d >= 9 else GOLD)
    if 22 <= x <= 44 and 21 <= y <= 27:
        return GOLD_DARK if y in (21, 27) else GOLD
    if (34 <= x <= 36 or 40 <= x <= 42) and 27 <= y <= 33:
        return GOLD
    return FACE


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    menus = menus_pictures()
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
                                ("pbmp_fon", (90, 90, 90), "XXXX/X.../XXX./X.../X...")):
        write(os.path.join(folder, name + ".bmp"), 16, 16, menus.letter_icon(colour, glyph))


if __name__ == "__main__":
    main()
