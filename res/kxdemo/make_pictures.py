#!/usr/bin/env python3
"""Draws kxdemo's bar pictures as 16 x 16, 24-bit BMP files, one glyph each on magenta (255, 0, 255), the
colour the kit's picture store takes as transparent (a picture's top-left pixel):

demo_listado.bmp   a sheet with lines (the sample listing)
demo_impresora.bmp a printer (printer set-up)
demo_mensajes.bmp  an envelope (messages from other programs)
demo_ganchos.bmp   a plug (the host's hooks)
demo_salir.bmp     a door with an arrow (exit)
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


COLOURS = {
    ".": (255, 0, 255),  # transparent
    "k": (0, 0, 0),
    "w": (255, 255, 255),
    "g": (128, 128, 128),
    "l": (192, 192, 192),
    "b": (0, 0, 160),
    "y": (255, 220, 90),
    "r": (200, 30, 30),
    "o": (150, 90, 40),
}

GLYPHS = {
    "demo_listado": [
        "................",
        "..kkkkkkkkkk....",
        "..kwwwwwwwwkk...",
        "..kwbbbbbbwkwk..",
        "..kwwwwwwwwkkkk.",
        "..kwgggggggwwk..",
        "..kwwwwwwwwwwk..",
        "..kwgggggggwwk..",
        "..kwwwwwwwwwwk..",
        "..kwgggggggwwk..",
        "..kwwwwwwwwwwk..",
        "..kwgggggwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kkkkkkkkkkkk..",
        "................",
        "................",
    ],
    "demo_impresora": [
        "................",
        "....kkkkkkkk....",
        "....kwwwwwwk....",
        "....kwwwwwwk....",
        "..kkkkkkkkkkkk..",
        ".kllllllllllllk.",
        ".klllllllllyylk.",
        ".kllllllllllllk.",
        ".kggggggggggggk.",
        ".kkkkkkkkkkkkkk.",
        "...kwwwwwwwwk...",
        "...kwggggggwk...",
        "...kwwwwwwwwk...",
        "...kkkkkkkkkk...",
        "................",
        "................",
    ],
    "demo_mensajes": [
        "................",
        "................",
        "................",
        ".kkkkkkkkkkkkkk.",
        ".kkwwwwwwwwwwkk.",
        ".kwkwwwwwwwwkwk.",
        ".kwwkwwwwwwkwwk.",
        ".kwwwkwwwwkwwwk.",
        ".kwwwwkkkkwwwwk.",
        ".kwwwkwwwwkwwwk.",
        ".kwwkwwwwwwkwwk.",
        ".kwkwwwwwwwwkwk.",
        ".kkkkkkkkkkkkkk.",
        "................",
        "................",
        "................",
    ],
    "demo_ganchos": [
        "................",
        "....k....k......",
        "....k....k......",
        "....k....k......",
        "..kkkkkkkkkk....",
        "..kllllllllk....",
        "..kllllllllk....",
        "..kggggggggk....",
        "...kggggggk.....",
        "....kkkkkk......",
        "......kk........",
        "......kk........",
        "......kkkkkkk...",
        "............k...",
        "............k...",
        "................",
    ],
    "demo_salir": [
        "................",
        "..kkkkkkkk......",
        "..kooooooko.....",
        "..kooooooko.....",
        "..kooooooko..r..",
        "..kooooooko..rr.",
        "..kooooyoorrrrrr",
        "..kooooyoorrrrrr",
        "..kooooooko..rr.",
        "..kooooooko..r..",
        "..kooooooko.....",
        "..kooooooko.....",
        "..kooooooko.....",
        "..kkkkkkkkk.....",
        "................",
        "................",
    ],
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    write_bmp = bmp_writer()
    for name, rows in GLYPHS.items():
        write_bmp(os.path.join(folder, name + ".bmp"), 16, 16, lambda x, y, rows=rows: COLOURS[rows[y][x]])


if __name__ == "__main__":
    main()
