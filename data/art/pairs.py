"""The pair bonus level: the fish box in its looks. Frame 0 is the shut crate, frame 1 the crate with its lid thrown
back, and frames 2 to 7 the six sea creatures one of them hides, each drawn alone in the mouth of the open crate so
the game lays it over frame 1.

Every creature has its own shape and its own colour, so a pair reads at a glance even in the dark of the deep sea.
"""

import math

from artlib import *

SEA = palette("sea")
INK = SEA["ink"]
CRATE = (176, 128, 80)
BAND = (120, 132, 140)

BOX_W, BOX_H = 56, 64
# The crate's body: left, top, width, height.
BODY = (6, 34, 44, 28)


def crate_body(ctx, w, h):
    x, y, bw, bh = BODY
    drop_shadow(ctx, lambda c: rounded_rect(c, x, y, bw, bh, 3), 2, 2, 0.25)
    soft_fill(ctx, lambda c: rounded_rect(c, x, y, bw, bh, 3), CRATE, INK, x, y, x + bw, y + bh, line=1.6)
    for k in (1, 2, 3):
        py = y + k * bh / 4
        stroke_line(ctx, [(x + 2, py), (x + bw - 2, py)], shade(CRATE, 0.75), 0.9, 0.8)
    # Iron corner bands.
    for bx in (x + 5, x + bw - 5):
        stroke_line(ctx, [(bx, y + 1), (bx, y + bh - 1)], BAND, 3)
        stroke_line(ctx, [(bx, y + 1), (bx, y + bh - 1)], shade(BAND, 1.3), 1, 0.7)


def fish_mark(ctx, cx, cy, s, colour, alpha):
    """The stencilled fish on the crate's side."""
    ctx.save()
    ctx.translate(cx, cy)
    ellipse(ctx, 0, 0, s, s * 0.5)
    polygon(ctx, [(s * 0.8, 0), (s * 1.5, -s * 0.55), (s * 1.5, s * 0.55)])
    set_colour(ctx, colour, alpha)
    ctx.fill()
    ctx.restore()


def lid_closed(ctx, w, h):
    x, y, bw, _ = BODY
    soft_fill(ctx, lambda c: rounded_rect(c, x - 3, y - 7, bw + 6, 9, 3), shade(CRATE, 1.1), INK, x - 3, y - 7,
              x + bw + 3, y + 2, line=1.6)
    circle(ctx, x + bw / 2, y + 3, 2.4)
    set_colour(ctx, SHELL_GOLD)
    ctx.fill()


def crate_open(ctx, w, h):
    x, y, bw, bh = BODY
    # The lid thrown back behind the crate.
    soft_fill(ctx, lambda c: polygon(c, [(x - 1, y - 1), (x + 4, y - 16), (x + bw - 4, y - 16), (x + bw + 1, y - 1)]),
              shade(CRATE, 0.95), INK, x, y - 16, x + bw, y, line=1.4)
    crate_body(ctx, w, h)
    # The dark inside, seen over the front edge.
    soft_fill(ctx, lambda c: ellipse(c, x + bw / 2, y + 2, bw / 2 - 3, 4), (44, 30, 22), INK, x, y - 2, x + bw,
              y + 6, line=1.2, light=1.0, dark=0.9)


SHELL_GOLD = (240, 200, 90)


def creature_fish(ctx, cx, cy):
    colour = (250, 146, 60)
    soft_fill(ctx, lambda c: (ellipse(c, cx - 2, cy, 11, 7), polygon(c, [(cx + 6, cy), (cx + 15, cy - 8),
                                                                        (cx + 15, cy + 8)])),
              colour, INK, cx - 13, cy - 8, cx + 15, cy + 8, line=1.4)
    circle(ctx, cx - 7, cy - 2, 1.8)
    set_colour(ctx, INK)
    ctx.fill()


def creature_star(ctx, cx, cy):
    soft_fill(ctx, lambda c: star_path(c, cx, cy, 13, 5.5, 5), (250, 214, 70), INK, cx - 13, cy - 13, cx + 13,
              cy + 13, line=1.4)
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        circle(ctx, cx + 6 * math.cos(a), cy + 6 * math.sin(a), 1)
        set_colour(ctx, (200, 130, 40))
        ctx.fill()


def creature_shell(ctx, cx, cy):
    colour = (246, 150, 196)

    def fan(c):
        c.move_to(cx, cy + 9)
        c.arc(cx, cy + 9, 14, math.radians(200), math.radians(340))
        c.close_path()

    soft_fill(ctx, fan, colour, INK, cx - 14, cy - 5, cx + 14, cy + 9, line=1.4)
    for k in range(5):
        a = math.radians(210 + 30 * k)
        stroke_line(ctx, [(cx, cy + 8), (cx + 12 * math.cos(a), cy + 9 + 12 * math.sin(a))], shade(colour, 0.7), 1)


def creature_crab(ctx, cx, cy):
    colour = (222, 64, 54)
    for side in (-1, 1):
        stroke_line(ctx, [(cx + side * 6, cy + 2), (cx + side * 13, cy + 6)], shade(colour, 0.7), 2)
        soft_fill(ctx, lambda c, s=side: circle(c, cx + s * 12, cy - 7, 4.5), colour, INK, cx - 16, cy - 12,
                  cx + 16, cy - 2, line=1.2)
    soft_fill(ctx, lambda c: ellipse(c, cx, cy + 1, 10, 7), colour, INK, cx - 10, cy - 6, cx + 10, cy + 8, line=1.4)
    for ex in (cx - 3, cx + 3):
        circle(ctx, ex, cy - 3, 1.6)
        set_colour(ctx, (255, 255, 255))
        ctx.fill()


def creature_jelly(ctx, cx, cy):
    colour = (150, 120, 240)
    for k in range(4):
        x = cx - 6 + 4 * k
        stroke_line(ctx, [(x, cy + 2), (x - 2, cy + 8), (x + 1, cy + 13)], shade(colour, 0.8), 1.6, 0.9)

    def dome(c):
        c.move_to(cx - 11, cy + 3)
        c.arc(cx, cy + 3, 11, math.pi, 2 * math.pi)
        c.close_path()

    soft_fill(ctx, dome, colour, INK, cx - 11, cy - 8, cx + 11, cy + 3, line=1.4)
    highlight(ctx, cx - 4, cy - 3, 4, 2.5)


def creature_weed(ctx, cx, cy):
    colour = (84, 196, 96)
    for k, lean in enumerate((-1, 0, 1)):
        x = cx + 7 * lean
        pts = [(x, cy + 12)]
        for j in range(1, 6):
            pts.append((x + 3 * math.sin(j * 1.3 + k) + lean * j, cy + 12 - j * 5))
        inked_line(ctx, pts, colour, INK, 3)


CREATURE_SCALE = 1.45
CREATURES = [creature_fish, creature_star, creature_shell, creature_crab, creature_jelly, creature_weed]


@strip("bonus/fishBox.png", BOX_W, BOX_H, 8)
def fish_box(ctx, i, w, h):
    if i == 0:
        crate_body(ctx, w, h)
        fish_mark(ctx, w / 2 - 4, BODY[1] + BODY[3] / 2 + 1, 7, INK, 0.35)
        lid_closed(ctx, w, h)
    elif i == 1:
        crate_open(ctx, w, h)
    else:
        # Rising out of the crate's mouth, laid over the open crate; large enough to tell apart at a glance.
        ctx.save()
        ctx.translate(w / 2, 18)
        ctx.scale(CREATURE_SCALE, CREATURE_SCALE)
        CREATURES[i - 2](ctx, 0, 0)
        ctx.restore()
