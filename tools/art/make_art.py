#!/usr/bin/env python3
"""Draws every picture of the game from the recipes in data/art/ into the stage folder.

PNG pictures go to <stage>/imgs/<path>, splash pictures (JPEG) to <branding>/<path>. Pictures left in <stage>/imgs
by recipes that no longer exist are removed, so the archive holds exactly what the recipes draw.
"""

import argparse
import importlib.util
import os
import shutil
import sys
import time

sys.dont_write_bytecode = True  # keep the recipe folder free of caches (it is part of the data tree)
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import artlib  # noqa: E402


def load_recipes(folder):
    names = sorted(f for f in os.listdir(folder) if f.endswith(".py") and not f.startswith("_"))
    for name in names:
        found = importlib.util.spec_from_file_location("art_" + name[:-3], os.path.join(folder, name))
        module = importlib.util.module_from_spec(found)
        found.loader.exec_module(module)
    return names


def remove_stale(imgs_dir, keep):
    if not os.path.isdir(imgs_dir):
        return
    for root, _dirs, files in os.walk(imgs_dir, topdown=False):
        for f in files:
            rel = os.path.relpath(os.path.join(root, f), imgs_dir).replace(os.sep, "/")
            if rel not in keep:
                os.unlink(os.path.join(root, f))
                print(f"art: removed stale {rel}")
        if root != imgs_dir and not os.listdir(root):
            os.rmdir(root)


def remove_stale_splashes(folder, keep):
    # The game shows splash1.jpg, splash2.jpg, ... until one is missing, so a leftover would still be shown.
    if not os.path.isdir(folder):
        return
    for f in os.listdir(folder):
        if f.lower().startswith("splash") and f.lower().endswith(".jpg") and f not in keep:
            os.unlink(os.path.join(folder, f))
            print(f"art: removed stale {f}")


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--recipes", required=True, help="folder of recipe modules (data/art)")
    ap.add_argument("--stage", required=True, help="stage folder; pictures go to its imgs/")
    ap.add_argument("--branding", required=True, help="folder of the splash pictures")
    ap.add_argument("--convert", default=shutil.which("convert"), help="ImageMagick convert, for the JPEGs")
    ap.add_argument("--only", action="append", help="draw only these output paths (for trying a recipe)")
    args = ap.parse_args()

    modules = load_recipes(args.recipes)
    recipes = [r for r in artlib.REGISTRY.values() if not args.only or r.path in args.only]
    if any(r.kind == "splash" for r in recipes) and not args.convert:
        sys.exit("art: ImageMagick 'convert' is needed to write the splash pictures")

    imgs_dir = os.path.join(args.stage, "imgs")
    start = time.time()
    for r in recipes:
        surface = artlib.render(r)
        if r.kind == "splash":
            artlib.save_jpeg(surface, os.path.join(args.branding, r.path), args.convert)
        else:
            artlib.save_png(surface, os.path.join(imgs_dir, r.path))
    if not args.only:
        remove_stale(imgs_dir, {r.path for r in recipes if r.kind != "splash"})
        remove_stale_splashes(args.branding, {r.path for r in recipes if r.kind == "splash"})
    print(f"art: drew {len(recipes)} pictures from {len(modules)} recipe files in {time.time() - start:.1f} s")


if __name__ == "__main__":
    main()
