"""The tune level: the bell on its stand, which the tune machine and the workers ring, and the satellite dish that
rises out of the ground when a tune has been rung back.

The bell's two frames share one box: frame 0 is the stand (two posts and a beam, drawn over the bell), frame 1 the
bell alone, hung from the centre of the box, which is where the game turns it as it swings. The dish stands on the
bottom edge of its picture, like the buildings.
"""

import math

from artlib import *

TEMPLE = palette("temple")
SHELL = palette("shell")
INK = TEMPLE["ink"]
BRONZE = (214, 164, 72)
METAL = (176, 184, 192)

BELL_W, BELL_H = 80, 90


def bell_stand(ctx, w, h):
    base = h - 2
    beam = h / 2 - 3
    # Two posts on stone feet, a beam across at the height the bell hangs from.
    for x in (8, w - 8):
        soft_fill(ctx, lambda c, x=x: rounded_rect(c, x - 7, base - 7, 14, 7, 2), TEMPLE["base"], INK, 0, base - 7, 0,
                  base, line=1.2)
        inked_line(ctx, [(x, base - 6), (x, beam - 4)], TEMPLE["wood"], INK, 5)
    inked_line(ctx, [(4, beam), (w - 4, beam)], shade(TEMPLE["wood"], 0.9), INK, 5)
    # The hanger at the pivot.
    soft_fill(ctx, lambda c: circle(c, w / 2, h / 2, 4), METAL, INK, 0, h / 2 - 4, 0, h / 2 + 4, line=1.1)


def bell_body(ctx, w, h):
    cx, top = w / 2, h / 2
    mouth = top + 34

    def shape(c):
        c.move_to(cx - 6, top + 2)
        c.curve_to(cx - 12, top + 4, cx - 13, top + 18, cx - 15, mouth - 6)
        c.curve_to(cx - 16, mouth - 2, cx - 20, mouth - 1, cx - 19, mouth)
        c.line_to(cx + 19, mouth)
        c.curve_to(cx + 20, mouth - 1, cx + 16, mouth - 2, cx + 15, mouth - 6)
        c.curve_to(cx + 13, top + 18, cx + 12, top + 4, cx + 6, top + 2)
        c.close_path()

    drop_shadow(ctx, shape, 1.5, 1.5)
    soft_fill(ctx, shape, BRONZE, INK, cx - 19, top, cx + 19, mouth, line=1.4)
    highlight(ctx, cx - 6, top + 14, 3, 8, 0.5)
    # A band round the waist and the clapper peeping out of the mouth.
    stroke_line(ctx, [(cx - 16, mouth - 7), (cx + 16, mouth - 7)], shade(BRONZE, 0.7), 1.6)
    soft_fill(ctx, lambda c: circle(c, cx, mouth + 3, 3.5), shade(METAL, 0.8), INK, 0, mouth, 0, mouth + 6, line=1)


@strip("buildings/melobot.png", BELL_W, BELL_H, 2)
def melobot(ctx, i, w, h):
    if i == 0:
        bell_stand(ctx, w, h)
    else:
        bell_body(ctx, w, h)


DISH_W, DISH_H = 90, 120


@image("buildings/antennae.png", DISH_W, DISH_H)
def antennae(ctx, w, h):
    base = h - 2
    cx = w / 2
    # A stone plinth and a lattice mast.
    soft_fill(ctx, lambda c: rounded_rect(c, cx - 22, base - 14, 44, 14, 3), TEMPLE["base"], INK, 0, base - 14, 0, base,
              line=1.4)
    mast_top = 46
    for dx in (-9, 9):
        inked_line(ctx, [(cx + dx * 1.6, base - 13), (cx + dx * 0.5, mast_top)], METAL, INK, 3)
    for k in range(5):
        y0 = base - 13 - k * (base - 13 - mast_top) / 5
        y1 = base - 13 - (k + 1) * (base - 13 - mast_top) / 5
        t0, t1 = 1.6 - 1.1 * k / 5, 1.6 - 1.1 * (k + 1) / 5
        stroke_line(ctx, [(cx - 9 * t0, y0), (cx + 9 * t1, y1)], shade(METAL, 0.7), 1.2)
        stroke_line(ctx, [(cx + 9 * t0, y0), (cx - 9 * t1, y1)], shade(METAL, 0.7), 1.2)

    # The dish, tilted up to the sky, with its feed on a thin arm.
    def dish(c):
        c.save()
        c.translate(cx, 36)
        c.rotate(-0.35)
        c.scale(1, 0.55)
        c.arc(0, 0, 38, 0, math.pi)
        c.restore()
        c.close_path()

    drop_shadow(ctx, dish, 1.5, 2)
    soft_fill(ctx, dish, SHELL["cream"], INK, cx - 38, 14, cx + 38, 60, line=1.5)
    highlight(ctx, cx - 12, 40, 10, 4, 0.4)
    arm_end = (cx + 8, 8)
    inked_line(ctx, [(cx, 40), arm_end], METAL, INK, 2)
    soft_fill(ctx, lambda c: circle(c, arm_end[0], arm_end[1], 4), SHELL["red"], INK, 0, 4, 0, 12, line=1)
    glow(ctx, arm_end[0], arm_end[1], 7, (255, 230, 150), 0.5)
