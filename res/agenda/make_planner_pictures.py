#!/usr/bin/env python3
"""Draws the planner's colour pictures: one 24 x 12 swatch with a dark border per concept colour
(bm_<name>.bmp).
Run: python3 make_planner_pictures.py FOLDER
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


# Windows colour references (0x00BBGGRR) of the concepts.
COLOURS = {
    "negro": 0, "rosa": 8388736, "rosaclaro": 16711935, "cyan": 8421376, "cyanclaro": 16776960,
    "rojoclaro": 255, "verde": 32768, "verdeclaro": 65280, "blanco": 16777215, "gris": 12632256,
    "marron": 32896, "rojo": 128, "amarillo": 65535, "grisclaro": 8421504, "azul": 8388608,
    "azulclaro": 16711680,
}


def rgb(reference):
    return reference & 0xFF, (reference >> 8) & 0xFF, (reference >> 16) & 0xFF


def swatch(colour):
    def pixel(x, y):
        return (64, 64, 64) if x in (0, 23) or y in (0, 11) else rgb(colour)
    return pixel


def main(folder):
    write_bmp = bmp_writer()
    for name, colour in COLOURS.items():
        write_bmp(os.path.join(folder, "bm_%s.bmp" % name), 24, 12, swatch(colour))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
