"""The game's icon for the desktop's menus and launchers: one of our workers waving in front of the chief hut, on a
round-cornered tile of sky and meadow.

Not a picture of the game's archive: tools/art/make_icon.py draws it at each size of the icon theme, so that every
size is drawn sharp rather than scaled from another. Below 48 pixels the hut is left out and the worker fills the
tile, as the hut's planks and door would only blur there.
"""

import math

from artlib import *

SHELL = palette("shell")
FOREST = palette("forest")
INK = SHELL["ink"]


def game_icon(ctx, size):
    s = float(size)
    inset = s * 0.04
    lw = max(1.0, s / 64)

    def tile(c):
        rounded_rect(c, inset, inset, s - 2 * inset, s - 2 * inset, s * 0.2)

    # The tile: sky above rolling meadow, clipped to the round corners.
    drop_shadow(ctx, tile, 0, s * 0.015, 0.25)
    ctx.save()
    tile(ctx)
    ctx.clip()
    ctx.set_source(vgradient(0, s, [(0, shade(SHELL["sky"], 1.12)), (0.65, SHELL["sky"]), (1, SHELL["sky_dark"])]))
    ctx.paint()
    glow(ctx, s * 0.24, s * 0.24, s * 0.2, SHELL["gold"], 0.9, 0.3)
    ground = s * 0.7
    ctx.move_to(0, s)
    ctx.line_to(0, ground + s * 0.03)
    ctx.curve_to(s * 0.3, ground - s * 0.06, s * 0.7, ground - s * 0.02, s, ground - s * 0.06)
    ctx.line_to(s, s)
    ctx.close_path()
    ctx.set_source(vgradient(ground - s * 0.06, s, [(0, FOREST["light"]), (0.4, FOREST["base"]), (1, FOREST["dark"])]))
    ctx.fill_preserve()
    set_colour(ctx, FOREST["ink"], 0.6)
    ctx.set_line_width(lw)
    ctx.stroke()
    small = size < 48
    if not small:
        hut(ctx, s * 0.7, ground + s * 0.02, s * 0.46, s * 0.48)
    # The worker, waving; on the small tiles it is the whole picture.
    if small:
        creature(ctx, s * 0.5, s * 0.9, s * 0.78, facing=1, pose="wave")
    else:
        creature(ctx, s * 0.34, s * 0.9, s * 0.58, facing=1, pose="wave")
    ctx.restore()

    # The tile's rim.
    tile(ctx)
    set_colour(ctx, INK, 0.85)
    ctx.set_line_width(max(1.0, s / 48))
    ctx.stroke()
    highlight(ctx, s * 0.5, inset + s * 0.05, s * 0.34, s * 0.03, 0.35 if not small else 0.0)
