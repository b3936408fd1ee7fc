"""The hazards of the deep levels and the machine's words: rocks that fall from the cave's ceiling (size 1, the small
one that hurts, to size 3; the biggest one's picture is also the fragment of a burst rock), the asteroid of a shower
(also its own fragment) and the circuit-breaker machine's speech bubble.

Every picture is drawn round its centre, where the game puts the falling thing.
"""

import math

from artlib import *

SHELL = palette("shell")
CAVES = palette("caves")
SPACE = palette("space")

# Size, outline bumps and colour of the three falling rocks.
ROCKS = {1: (11, 4, shade(CAVES["base"], 1.08)), 2: (16, 5, CAVES["base"]), 3: (22, 5, shade(CAVES["base"], 0.92))}


def falling_rock(ctx, w, h, size):
    r, bumps, colour = ROCKS[size]
    cx, cy = w / 2, h / 2
    path = lambda c: blob_path(c, cx, cy, r, bumps, f"falling-rock-{size}", 0.12)
    drop_shadow(ctx, path, 1.5, 2, 0.25)
    soft_fill(ctx, path, colour, CAVES["ink"], cx - r, cy - r, cx + r, cy + r, line=1.6 if size > 1 else 1.4)
    # A crack or two, and the light from above.
    rng = Rng(f"falling-rock-crack-{size}")
    for k in range(size):
        a = rng.uniform(0, 2 * math.pi)
        x0, y0 = cx + math.cos(a) * r * 0.2, cy + math.sin(a) * r * 0.2
        stroke_line(ctx, [(x0, y0), (x0 + math.cos(a + 0.5) * r * 0.45, y0 + math.sin(a + 0.5) * r * 0.45)],
                    shade(colour, 0.6), 1.0, 0.8)
    highlight(ctx, cx - r * 0.35, cy - r * 0.4, r * 0.4, r * 0.25, 0.5)


def make_rock(size):
    side = 2 * ROCKS[size][0] + 10

    @image(f"particles/rockFall{size}.png", side, side)
    def rock(ctx, w, h):
        falling_rock(ctx, w, h, size)
    rock.__name__ = f"falling_rock_{size}"
    return rock


for _size in ROCKS:
    make_rock(_size)


@image("particles/asteroid.png", 44, 44)
def asteroid(ctx, w, h):
    """A pitted space rock, glowing hot on every side as it comes down (it turns as it falls)."""
    cx, cy, r = w / 2, h / 2, 14
    glow(ctx, cx, cy, 21, (255, 150, 70), 0.9, 0.55)
    path = lambda c: blob_path(c, cx, cy, r, 6, "asteroid", 0.16)
    soft_fill(ctx, path, shade(SPACE["base"], 0.8), SPACE["ink"], cx - r, cy - r, cx + r, cy + r, line=1.6)
    for x, y, cr in ((-5, -3, 3.2), (5, 2, 2.4), (-1, 7, 2.0), (6, -6, 1.6)):
        circle(ctx, cx + x, cy + y, cr)
        set_colour(ctx, shade(SPACE["dark"], 0.8), 0.7)
        ctx.fill()
        circle(ctx, cx + x + 0.6, cy + y + 0.6, cr * 0.6)
        set_colour(ctx, shade(SPACE["base"], 1.1), 0.5)
        ctx.fill()
    highlight(ctx, cx - 5, cy - 6, 5, 3, 0.45)


BREAKER_W, BREAKER_H = 300, 120


@image("bonus/breakerBubble.png", BREAKER_W, BREAKER_H)
def breaker_speech_bubble(ctx, w, h):
    """The machine's speech bubble: a dark screen-blue board (the game's white lettering reads on it) with its pointer
    at the lower left, toward the machine; the text starts 36 px above the centre, so the board reaches well above
    it."""
    def shape(c):
        x0, y0, x1, y1, r = 6, 6, w - 6, h - 30, 22
        c.new_sub_path()
        c.arc(x1 - r, y0 + r, r, -math.pi / 2, 0)
        c.arc(x1 - r, y1 - r, r, 0, math.pi / 2)
        c.line_to(84, y1)
        c.line_to(40, h - 4)
        c.line_to(56, y1)
        c.arc(x0 + r, y1 - r, r, math.pi / 2, math.pi)
        c.arc(x0 + r, y0 + r, r, math.pi, 3 * math.pi / 2)
        c.close_path()
    drop_shadow(ctx, shape, 3, 4, 0.18)
    soft_fill(ctx, shape, (52, 86, 112), SPACE["ink"], 6, 6, w - 6, h - 6, line=3, light=1.25, dark=0.85)
    highlight(ctx, 60, 22, 40, 7, 0.3)
