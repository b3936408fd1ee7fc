"""The binary-switch bonus level: the two bar displays (a riveted stone board with a 4 by 4 grid of sockets), the
glowing bar that fills a socket, the lamps over the cave door and the cave door itself (dark doorway, carved frame,
upper and lower leaf).

The displays and the door are drawn about their frame's centre, where the game puts them. A display's sockets sit
on 40-px cells whose centres are 60 and 20 px either side of the centre. The door's frames all share one centre:
the leaves meet at the middle and slide apart up and down behind the frame.
"""

import math

from artlib import *

CAVES = palette("caves")
INK = CAVES["ink"]
METAL = (168, 178, 190)
GLOW = (120, 230, 150)
AMBER = (250, 196, 84)


def rivets(ctx, points):
    # Domed rivets of the boards and the door leaves.
    for x, y in points:
        soft_fill(ctx, lambda c: circle(c, x, y, 2.4), METAL, INK, 0, y - 2.4, 0, y + 2.4, line=0.8, light=1.5)


# --------------------------------------------------------------------------------------------------------------------
# A display: 180 px square, sockets on the 40-px grid


DISPLAY = 180


@image("bonus/binaryReadout.png", DISPLAY, DISPLAY)
def binary_readout(ctx, w, h):
    drop_shadow(ctx, lambda c: rounded_rect(c, 4, 4, w - 8, h - 8, 14), 3, 4, 0.3)
    soft_fill(ctx, lambda c: rounded_rect(c, 3, 3, w - 8, h - 8, 14), shade(CAVES["dark"], 0.9), INK, 0, 3, 0, h - 5,
              line=2.2)
    soft_fill(ctx, lambda c: rounded_rect(c, 11, 11, w - 24, h - 24, 8), shade(CAVES["dark"], 0.55), INK, 0, 11, 0,
              h - 13, line=1.4, light=1.1)
    rivets(ctx, [(11, 11), (w - 15, 11), (11, h - 15), (w - 15, h - 15)])
    c0 = w / 2 - 2
    for row in range(4):
        for col in range(4):
            x = c0 - 60 + 40 * col
            y = c0 - 60 + 40 * row
            rounded_rect(ctx, x - 15, y - 15, 30, 30, 5)
            set_colour(ctx, (22, 26, 30))
            ctx.fill_preserve()
            set_colour(ctx, shade(CAVES["light"], 0.8), 0.6)
            ctx.set_line_width(1.2)
            ctx.stroke()


@image("bonus/binaryBar.png", 36, 36)
def binary_bar(ctx, w, h):
    glow(ctx, w / 2, h / 2, 17, GLOW, 0.45)
    soft_fill(ctx, lambda c: rounded_rect(c, 5, 5, w - 10, h - 10, 5), GLOW, shade(GLOW, 0.45), 0, 5, 0, h - 5,
              line=1.2, light=1.35)
    highlight(ctx, w / 2 - 3, 11, 7, 3, 0.6)


# --------------------------------------------------------------------------------------------------------------------
# The lamps over the door: off (dark glass) and on (amber glow)


@strip("bonus/binaryLight.png", 26, 26, 2)
def binary_light(ctx, i, w, h):
    cx, cy = w / 2, h / 2
    if i == 1:
        glow(ctx, cx, cy, 12, AMBER, 0.6)
    soft_fill(ctx, lambda c: circle(c, cx, cy, 8), METAL, INK, 0, cy - 8, 0, cy + 8, line=1.2)
    colour = AMBER if i == 1 else (70, 60, 52)
    soft_fill(ctx, lambda c: circle(c, cx, cy, 5.5), colour, shade(colour, 0.5), 0, cy - 5.5, 0, cy + 5.5, line=0.8,
              light=1.5 if i == 1 else 1.2)
    highlight(ctx, cx - 2, cy - 2.5, 2.5, 1.5, 0.7 if i == 1 else 0.35)


# --------------------------------------------------------------------------------------------------------------------
# The cave door: 210 x 190, four frames about one centre


DOOR_W, DOOR_H = 210, 190
# The opening the leaves fill, about the centre.
OPEN_W, OPEN_H = 130, 150


def door_opening(ctx, w, h):
    x0 = (w - OPEN_W) / 2
    y0 = (h - OPEN_H) / 2
    ctx.new_path()
    ctx.move_to(x0, y0 + OPEN_H)
    ctx.line_to(x0, y0 + 30)
    ctx.arc(w / 2, y0 + 30, OPEN_W / 2, math.pi, 2 * math.pi)
    ctx.line_to(x0 + OPEN_W, y0 + OPEN_H)
    ctx.close_path()


@strip("bonus/caveDoor.png", DOOR_W, DOOR_H, 4)
def cave_door(ctx, i, w, h):
    x0 = (w - OPEN_W) / 2
    y0 = (h - OPEN_H) / 2
    if i == 0:
        # The dark doorway, a glimmer of the passage beyond.
        door_opening(ctx, w, h)
        ctx.set_source(vgradient(y0, y0 + OPEN_H, [(0, (12, 10, 14)), (1, (40, 34, 40))]))
        ctx.fill()
        glow(ctx, w / 2, y0 + OPEN_H - 20, 40, CAVES["accent"], 0.25)
        return
    if i == 1:
        # The carved frame: a stone arch around the opening, its keystone on top, drawn in front of the leaves.
        soft_fill(ctx, lambda c: (c.new_path(), c.rectangle(8, 10, w - 16, h - 12)), CAVES["base"], INK, 0, 10, 0,
                  h - 2, line=2.0)
        ctx.save()
        door_opening(ctx, w, h)
        ctx.set_operator(0)  # clear the opening
        ctx.fill()
        ctx.restore()
        # A rim around the opening and the keystone.
        door_opening(ctx, w, h)
        set_colour(ctx, INK, 0.9)
        ctx.set_line_width(3)
        ctx.stroke()
        soft_fill(ctx, lambda c: polygon(c, [(w / 2 - 13, 11), (w / 2 + 13, 11), (w / 2 + 9, y0 + 8),
                                             (w / 2 - 9, y0 + 8)]), CAVES["light"], INK, 0, 11, 0, y0 + 8,
                  line=1.4)
        rng = Rng("cave-door-frame")
        for _ in range(26):
            x = rng.uniform(14, w - 14)
            y = rng.uniform(16, h - 8)
            if x0 - 6 < x < x0 + OPEN_W + 6 and y > y0 - 36:
                continue
            stroke_line(ctx, [(x, y), (x + rng.uniform(-7, 7), y + rng.uniform(3, 8))], shade(CAVES["dark"], 0.9), 1.1,
                        0.7)
        return
    # The leaves: the upper one hangs from the middle up, the lower one stands from the middle down.
    top = i == 2
    ya, yb = (y0 - 4, h / 2) if top else (h / 2, y0 + OPEN_H + 4)
    colour = shade(METAL, 0.8 if top else 0.72)
    soft_fill(ctx, lambda c: c.rectangle(x0 - 4, ya, OPEN_W + 8, yb - ya), colour, INK, 0, ya, 0, yb, line=1.6)
    for k in range(1, 4):
        y = ya + (yb - ya) * k / 4
        stroke_line(ctx, [(x0 + 2, y), (x0 + OPEN_W - 2, y)], shade(colour, 0.7), 1.4, 0.8)
    edge = yb - 3 if top else ya + 3
    stroke_line(ctx, [(x0 - 4, edge), (x0 + OPEN_W + 4, edge)], AMBER, 3, 0.9)
    rivets(ctx, [(x0 + 8, (ya + yb) / 2), (x0 + OPEN_W - 8, (ya + yb) / 2)])
