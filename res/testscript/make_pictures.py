#!/usr/bin/env python3
"""Draws the test-script recorder's pictures as 24-bit BMP files, 16 x 16.

The editor's bar (wizard, flash, save, undo, redo, cut, copy, paste, tab_left, tab_right, up, down, senten),
its statement menu (for, next, if, else, endif, dowhile, loop), its list (check, nocheck, lb_empty) and the
member types (type_*.bmp, small_bug, no_info). Each picture is an 8 x 8 drawing doubled; the letter pictures
are the menus' letter buttons.
Run: python3 make_pictures.py FOLDER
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
PALETTE = {
    ".": FACE,
    "k": (30, 30, 30),
    "w": (255, 255, 255),
    "y": (240, 200, 30),
    "b": (40, 90, 170),
    "g": (30, 140, 60),
    "r": (200, 40, 40),
    "s": (150, 150, 150),
}

DRAWINGS = {
    "wizard": ["......y.", ".....yyy", "......y.", ".....k..", "....k...", "...k....", "..k.....", ".k......"],
    "flash": ["....yy..", "...yy...", "..yy....", ".yyyyy..", "...yy...", "..yy....", ".yy.....", "y......."],
    "save": ["bbbbbbb.", "bwwwwwb.", "bwwwwwb.", "bbbbbbb.", "bbsssbb.", "bbskbbb.", "bbsssbb.", "bbbbbbb."],
    "undo": ["........", "..b.....", ".bbbbb..", "bbbbbbb.", ".bb...b.", "..b...b.", "......b.", "....bbb."],
    "redo": ["........", ".....b..", "..bbbbb.", ".bbbbbbb", ".b...bb.", ".b...b..", ".b......", ".bbb...."],
    "cut": ["k.....k.", ".k...k..", "..k.k...", "...k....", "..k.k...", "rr...rr.", "r.r.r.r.", "rr...rr."],
    "copy": ["kkkkk...", "kwwwk...", "kwkkkkk.", "kwkwwwk.", "kkkwwwk.", "..kwwwk.", "..kwwwk.", "..kkkkk."],
    "paste": ["..kkk...", "ssskssss", "s.....s.", "s.kkkkk.", "s.kwwwk.", "s.kwwwk.", "s.kwwwk.", "sskkkkk."],
    "tab_left": ["k.......", "k..b....", "k.bb....", "kbbbbbbb", "k.bb....", "k..b....", "k.......", "........"],
    "tab_right": [".......k", "....b..k", "....bb.k", "bbbbbbbk", "....bb.k", "....b..k", ".......k", "........"],
    "up": ["...gg...", "..gggg..", ".gggggg.", "gggggggg", "...gg...", "...gg...", "...gg...", "...gg..."],
    "down": ["...gg...", "...gg...", "...gg...", "...gg...", "gggggggg", ".gggggg.", "..gggg..", "...gg..."],
    "check": ["kkkkkkk.", "kwwwwgk.", "kwwwggk.", "kgwggwk.", "kggwwwk.", "kwgwwwk.", "kkkkkkk.", "........"],
    "nocheck": ["kkkkkkk.", "kwwwwwk.", "kwwwwwk.", "kwwwwwk.", "kwwwwwk.", "kwwwwwk.", "kkkkkkk.", "........"],
    "lb_empty": ["........"] * 8,
    "small_bug": ["..k..k..", "...kk...", "k.rrrr.k", ".rrkkrr.", "k.rrrr.k", ".rrkkrr.", "k.rrrr.k", "...rr..."],
}

# Letter buttons: colour and a 5-wide glyph, rows split by "/".
LETTERS = {
    "senten": ((90, 90, 90), ".XXX/X.../.XX./...X/XXX."),
    "for": ((40, 90, 170), "XXXX/X.../XXX./X.../X..."),
    "next": ((40, 90, 170), "X..X/XX.X/X.XX/X..X/X..X"),
    "if": ((200, 140, 20), "XXX/.X./.X./.X./XXX"),
    "else": ((200, 140, 20), "XXXX/X.../XXX./X.../XXXX"),
    "endif": ((200, 140, 20), "XXX./X..X/X..X/X..X/XXX."),
    "dowhile": ((30, 140, 60), "X...X/X...X/X.X.X/XX.XX/X...X"),
    "loop": ((30, 140, 60), "X.../X.../X.../X.../XXXX"),
    "type_array": ((60, 60, 160), ".XX./X..X/XXXX/X..X/X..X"),
    "type_block": ((60, 60, 160), "XXX./X..X/XXX./X..X/XXX."),
    "type_chain": ((60, 60, 160), ".XXX/X.../X.../X.../.XXX"),
    "type_date": ((60, 60, 160), "XXX./X..X/X..X/X..X/XXX."),
    "type_logic": ((60, 60, 160), "X.../X.../X.../X.../XXXX"),
    "type_number": ((60, 60, 160), "X..X/XX.X/X.XX/X..X/X..X"),
    "type_memo": ((60, 60, 160), "X...X/XX.XX/X.X.X/X...X/X...X"),
    "type_object": ((60, 60, 160), ".XX./X..X/X..X/X..X/.XX."),
    "type_undefined": ((60, 60, 160), "X..X/X..X/X..X/X..X/.XX."),
    "no_info": ((120, 120, 120), ".XX./X..X/..X./..../..X."),
}


def drawing(rows):
    def pixel(x, y):
        return PALETTE[rows[y // 2][x // 2]]

    return pixel


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    menus = menus_pictures()
    write = menus.bmp_writer()
    for name, rows in DRAWINGS.items():
        write(os.path.join(folder, name + ".bmp"), 16, 16, drawing(rows))
    for name, (colour, glyph) in LETTERS.items():
        write(os.path.join(folder, name + ".bmp"), 16, 16, menus.letter_icon(colour, glyph))


if __name__ == "__main__":
    main()
