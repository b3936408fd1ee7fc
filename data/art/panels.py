"""Pictures of the end-of-level result panel: its board, the time rainbow and the star at the rainbow's tip."""

import math

from artlib import *

P = palette("shell")
INK = P["ink"]

# The rainbow's arc: centred on the picture's x centre, 10 px above its bottom edge, its legs running on straight
# down to that edge; the star rides radius 370 (360 on the challenge panel), the panel's clipping reveals the legs
# left of x - 252 and right of x + 265 (at a time score of 0 only the left leg's 10 rows below the centre line),
# and the inner edge clears the score lines.
RAINBOW_W, RAINBOW_H = 840, 420
ARC_CX, ARC_CY = RAINBOW_W / 2, RAINBOW_H - 10
BANDS = [(214, 82, 58), (236, 136, 52), (246, 206, 72), (112, 186, 70), (84, 150, 214), (136, 104, 196)]
INNER, OUTER = 325, 398


# A board of the panel's size behind the scores: a wooden frame round a paper sheet, like the pause menu.
@image("panels/endLevelBacking.png", 920, 440)
def end_level_backing(ctx, w, h):
    soft_fill(ctx, lambda c: rounded_rect(c, 6, 6, w - 12, h - 12, 40), P["wood"], INK, 6, 6, w - 6, h - 6, line=3)
    rng = Rng("end-level-board")
    for k in range(14):
        y = 20 + k * (h - 40) / 14 + rng.uniform(-3, 3)
        stroke_line(ctx, [(24, y), (w * rng.uniform(0.15, 0.3), y + rng.uniform(-2, 2))], P["wood_dark"], 1, 0.35)
        stroke_line(ctx, [(w * rng.uniform(0.7, 0.85), y), (w - 24, y + rng.uniform(-2, 2))], P["wood_dark"], 1,
                    0.35)
    soft_fill(ctx, lambda c: rounded_rect(c, 34, 34, w - 68, h - 68, 26), P["paper"], INK, 34, 34, w - 34, h - 34,
              line=2, light=1.1, dark=0.92)
    ctx.set_source(radial(w / 2, h / 2, w * 0.55, [(0, P["cream"], 0.85), (1, P["cream"], 0)]))
    rounded_rect(ctx, 36, 36, w - 72, h - 72, 24)
    ctx.fill()
    for x, y in ((20, 20), (w - 20, 20), (20, h - 20), (w - 20, h - 20)):
        circle(ctx, x, y, 5)
        set_colour(ctx, P["metal"])
        ctx.fill_preserve()
        set_colour(ctx, INK, 0.9)
        ctx.set_line_width(1.2)
        ctx.stroke()


# Six soft bands over half a circle and down its straight feet, a little transparent so the board shows through,
# with inked edges.
@image("panels/endLevelRainbow.png", RAINBOW_W, RAINBOW_H)
def end_level_rainbow(ctx, w, h):
    step = (OUTER - INNER) / len(BANDS)
    foot = h - ARC_CY
    for k, colour in enumerate(BANDS):
        r_out = OUTER - k * step
        ctx.new_path()
        ctx.move_to(ARC_CX - r_out, h)
        ctx.line_to(ARC_CX - r_out, ARC_CY)
        ctx.arc(ARC_CX, ARC_CY, r_out, math.pi, 2 * math.pi)
        ctx.line_to(ARC_CX + r_out, h)
        ctx.line_to(ARC_CX + r_out - step, h)
        ctx.line_to(ARC_CX + r_out - step, ARC_CY)
        ctx.arc_negative(ARC_CX, ARC_CY, r_out - step, 2 * math.pi, math.pi)
        ctx.line_to(ARC_CX - r_out + step, h)
        ctx.close_path()
        set_colour(ctx, colour, 0.88)
        ctx.fill()
    # A light sheen along the top of each band.
    for k in range(len(BANDS)):
        r = OUTER - k * step - 4
        ctx.new_path()
        ctx.arc(ARC_CX, ARC_CY, r, math.pi, 2 * math.pi)
        set_colour(ctx, P["white"], 0.22)
        ctx.set_line_width(2)
        ctx.stroke()
    for r in (OUTER, INNER):
        ctx.new_path()
        ctx.move_to(ARC_CX - r, ARC_CY + foot)
        ctx.line_to(ARC_CX - r, ARC_CY)
        ctx.arc(ARC_CX, ARC_CY, r, math.pi, 2 * math.pi)
        ctx.line_to(ARC_CX + r, ARC_CY + foot)
        set_colour(ctx, INK, 0.8)
        ctx.set_line_width(2.5)
        ctx.stroke()
    # Caps on the two feet, along the picture's bottom edge.
    for sign in (-1, 1):
        ctx.new_path()
        ctx.move_to(ARC_CX + sign * INNER, h - 1.25)
        ctx.line_to(ARC_CX + sign * OUTER, h - 1.25)
        set_colour(ctx, INK, 0.8)
        ctx.set_line_width(2.5)
        ctx.stroke()


@image("panels/endLevelStar.png", 56, 56)
def end_level_star(ctx, w, h):
    glow(ctx, w / 2, h / 2, w / 2, P["gold"], 0.55)
    soft_fill(ctx, lambda c: star_path(c, w / 2, h / 2, 22, 10), P["gold"], INK, w / 2 - 22, h / 2 - 22, w / 2 + 22,
              h / 2 + 22, line=1.8)
    highlight(ctx, w / 2 - 4, h / 2 - 6, 5, 3)
