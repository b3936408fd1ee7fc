#!/usr/bin/env python3
"""Draws the game's desktop icon from its recipe (data/art/desktop_icon.py) at each size of the icon theme.

Writes <out>/<n>x<n>/apps/<name>.png for every size n, the layout of the hicolor icon theme.
"""

import argparse
import importlib.util
import os
import sys

import cairo

sys.dont_write_bytecode = True  # keep the recipe folder free of caches (it is part of the data tree)
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import artlib  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--recipe", required=True, help="the icon's recipe file")
    ap.add_argument("--out", required=True, help="folder of the icon theme's sizes")
    ap.add_argument("--name", required=True, help="the icon's file name, without .png")
    ap.add_argument("--sizes", default="32,48,64,128,256", help="sizes in pixels, comma-separated")
    args = ap.parse_args()

    found = importlib.util.spec_from_file_location("art_desktop_icon", args.recipe)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    for size in (int(n) for n in args.sizes.split(",")):
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
        ctx = cairo.Context(surface)
        ctx.set_antialias(cairo.ANTIALIAS_BEST)
        module.game_icon(ctx, size)
        surface.flush()
        artlib.save_png(surface, os.path.join(args.out, f"{size}x{size}", "apps", args.name + ".png"))


if __name__ == "__main__":
    main()
