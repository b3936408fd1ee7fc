"""The final bonus level: the machine mind's breaker board (its backing, the fixing it hangs from, the five row
blocks, the ports and the breakers), the consoles in their three looks, the mind itself and the five control panels.

The board pieces are drawn about their frame's centre, where the game puts them; the consoles, the mind and the
panels stand on the bottom edge of their frame like every building. Everything is steel lit from the upper left,
with the mind's screen-green glow.
"""

import math

from artlib import *

SPACE = palette("space")
INK = SPACE["ink"]
STEEL = (150, 158, 176)
DARK_STEEL = (88, 94, 116)
GLOW = SPACE["accent"]
WARN = (236, 92, 70)
AMBER = (240, 190, 80)
ROW_COLOURS = [(236, 92, 70), (240, 190, 80), (120, 210, 110), (90, 170, 240), (190, 120, 230)]


def rivets(ctx, points, r=1.8):
    studs(ctx, points, STEEL, INK, r, light=1.4)


# --------------------------------------------------------------------------------------------------------------------
# The board: rows 32 px apart from 64 px above its centre; ports at 93 px either side, breakers at 45 px


BACK_W, BACK_H = 260, 190


@image("bonus/breakerBack.png", BACK_W, BACK_H)
def breaker_back(ctx, w, h):
    shape = lambda c: rounded_rect(c, 4, 4, w - 8, h - 8, 14)
    drop_shadow(ctx, shape, 3, 4, 0.22)
    soft_fill(ctx, shape, DARK_STEEL, INK, 4, 4, w - 4, h - 4, line=2.6)
    # The inner panel the rows sit on.
    soft_fill(ctx, lambda c: rounded_rect(c, 16, 14, w - 32, h - 28, 8), shade(DARK_STEEL, 0.7), INK, 16, 14,
              w - 16, h - 14, line=1.4, light=1.1)
    # The two side channels the ports plug into.
    for x in (w / 2 - 93, w / 2 + 94):
        soft_fill(ctx, lambda c, x=x: rounded_rect(c, x - 14, 20, 28, h - 40, 6), shade(DARK_STEEL, 0.5), INK,
                  x - 14, 20, x + 14, h - 20, line=1.0, light=1.05)
    rivets(ctx, [(12, 12), (w - 12, 12), (12, h - 12), (w - 12, h - 12)])
    highlight(ctx, 60, 18, 40, 5, 0.25)


@image("bonus/breakerFixing.png", 140, 50)
def breaker_fixing(ctx, w, h):
    # Cables rising out of the frame above the board, and the bracket that holds it.
    for x, c in ((w / 2 - 40, WARN), (w / 2 - 14, AMBER), (w / 2 + 14, GLOW), (w / 2 + 40, (90, 170, 240))):
        inked_line(ctx, [(x, 0), (x, h - 16)], c, INK, 5)
    soft_fill(ctx, lambda c: rounded_rect(c, 10, h - 22, w - 20, 18, 5), STEEL, INK, 10, h - 22, w - 10, h - 4,
              line=1.6)
    rivets(ctx, [(20, h - 13), (w - 20, h - 13)])


BLOCK_W, BLOCK_H = 130, 26


@strip("bonus/breakerBlocks.png", BLOCK_W, BLOCK_H, 5)
def breaker_blocks(ctx, i, w, h):
    # A row's rail between the two breaker places, with its colour band in the middle.
    soft_fill(ctx, lambda c: rounded_rect(c, 3, 5, w - 6, h - 10, 5), STEEL, INK, 3, 5, w - 3, h - 5, line=1.3)
    soft_fill(ctx, lambda c: rounded_rect(c, w / 2 - 14, 3, 28, h - 6, 5), ROW_COLOURS[i], INK, w / 2 - 14, 3,
              w / 2 + 14, h - 3, line=1.2)
    # The row's number as dots, so rows can be told apart at a glance.
    for k in range(i + 1):
        circle(ctx, w / 2 - 2 * i + 4 * k, h / 2, 1.3)
        set_colour(ctx, INK, 0.8)
        ctx.fill()


PORT_W, PORT_H = 30, 28


@strip("bonus/breakerPort.png", PORT_W, PORT_H, 2)
def breaker_port(ctx, i, w, h):
    # A socket that opens toward the board's middle: frame 0 sits on the left, frame 1 on the right.
    face = 1 if i == 0 else -1
    soft_fill(ctx, lambda c: rounded_rect(c, 3, 3, w - 6, h - 6, 5), AMBER, INK, 3, 3, w - 3, h - 3, line=1.4)
    hole_x = w / 2 + face * 5
    soft_fill(ctx, lambda c: rounded_rect(c, hole_x - 5, h / 2 - 6, 10, 12, 3), shade(INK, 1.3), INK,
              hole_x - 5, h / 2 - 6, hole_x + 5, h / 2 + 6, line=0.8)


CONN_W, CONN_H = 46, 28


@strip("bonus/breakerConnection.png", CONN_W, CONN_H, 2)
def breaker_connection(ctx, i, w, h):
    # The breaker: green and lit when it sits on its port's side (frame 0), red and dark when it does not.
    colour = (110, 210, 120) if i == 0 else WARN
    soft_fill(ctx, lambda c: rounded_rect(c, 4, 3, w - 8, h - 6, 7), colour, INK, 4, 3, w - 4, h - 3, line=1.6)
    # The handle across it.
    inked_line(ctx, [(w / 2 - 8, h / 2), (w / 2 + 8, h / 2)], shade(colour, 1.3), INK, 4)
    if i == 0:
        glow(ctx, w / 2, h / 2, 12, (200, 255, 200), 0.35)
    else:
        stroke_line(ctx, [(8, 6), (w - 8, h - 6)], INK, 1.4, 0.35)
    highlight(ctx, w / 2 - 8, 8, 8, 2.5, 0.4)


# --------------------------------------------------------------------------------------------------------------------
# The consoles: three looks, a desk with a screen; the mind: a tall cabinet with a great eye


CONSOLE_W, CONSOLE_H = 80, 80


@strip("buildings/console.png", CONSOLE_W, CONSOLE_H, 3)
def console(ctx, i, w, h):
    base = h - 2
    soft_fill(ctx, lambda c: rounded_rect(c, 8, base - 40, w - 16, 40, 5), STEEL, INK, 8, base - 40, w - 8, base,
              line=1.8)
    screen = [GLOW, AMBER, (90, 170, 240)][i]
    soft_fill(ctx, lambda c: rounded_rect(c, 14, base - 74, w - 28, 36, 5), DARK_STEEL, INK, 14, base - 74,
              w - 14, base - 38, line=1.6)
    ctx.rectangle(20, base - 68, w - 40, 24)
    set_colour(ctx, shade(screen, 0.45))
    ctx.fill()
    # Each look shows something of its own on its screen: a wave, bars or a grid of dots.
    if i == 0:
        pts = [(20 + k * 2, base - 56 + 7 * math.sin(k * 0.5)) for k in range(21)]
        stroke_line(ctx, pts, screen, 1.8)
    elif i == 1:
        for k, v in enumerate((10, 18, 7, 15, 20)):
            ctx.rectangle(23 + k * 7, base - 46 - v, 5, v)
            set_colour(ctx, screen)
            ctx.fill()
    else:
        for r in range(3):
            for k in range(6):
                circle(ctx, 24 + k * 6.5, base - 62 + r * 7, 1.5)
                set_colour(ctx, screen, 0.6 + 0.4 * ((r + k) % 2))
                ctx.fill()
    # Buttons on the desk.
    for k, c in enumerate((WARN, AMBER, GLOW)):
        soft_fill(ctx, lambda cc, k=k: circle(cc, 24 + k * 16, base - 22, 4), c, INK, 20 + k * 16, base - 26,
                  28 + k * 16, base - 18, line=1.0)
    highlight(ctx, 26, base - 36, 10, 2, 0.35)


AI_W, AI_H = 120, 140


@image("buildings/ai.png", AI_W, AI_H)
def machine_mind(ctx, w, h):
    base = h - 2
    shape = lambda c: rounded_rect(c, 10, 8, w - 20, base - 8, 14)
    drop_shadow(ctx, shape, 3, 3, 0.2)
    soft_fill(ctx, shape, DARK_STEEL, INK, 10, 8, w - 10, base, line=2.4)
    # The eye: a ring of steel round a green lens.
    soft_fill(ctx, lambda c: circle(c, w / 2, 52, 30), STEEL, INK, w / 2 - 30, 22, w / 2 + 30, 82, line=2)
    circle(ctx, w / 2, 52, 20)
    ctx.set_source(radial(w / 2 - 5, 46, 22, [(0, (220, 255, 230)), (0.4, GLOW), (1, shade(GLOW, 0.35))]))
    ctx.fill()
    circle(ctx, w / 2, 52, 6)
    set_colour(ctx, INK)
    ctx.fill()
    glow(ctx, w / 2, 52, 34, GLOW, 0.3)
    # Vents and lamps below it.
    for k in range(4):
        inked_line(ctx, [(28, 94 + k * 8), (w - 28, 94 + k * 8)], shade(DARK_STEEL, 0.6), INK, 3)
    for k, c in enumerate((WARN, AMBER, GLOW, WARN)):
        circle(ctx, 30 + k * 20, 20 + 0 * k, 3)
        set_colour(ctx, c)
        ctx.fill()
    rivets(ctx, [(18, 16), (w - 18, 16), (18, base - 8), (w - 18, base - 8)])
    highlight(ctx, 40, 18, 16, 4, 0.3)


PANEL_W, PANEL_H = 44, 64


@strip("buildings/controlPanel.png", PANEL_W, PANEL_H, 5)
def control_panel(ctx, i, w, h):
    # A stand with a slanted board, its row's colour and number of lamps; frame i flips row i + 1.
    base = h - 2
    soft_fill(ctx, lambda c: rounded_rect(c, w / 2 - 5, base - 30, 10, 30, 2), STEEL, INK, 0, base - 30, 0, base,
              line=1.2)
    soft_fill(ctx, lambda c: rounded_rect(c, 8, base - 6, w - 16, 6, 2), DARK_STEEL, INK, 0, base - 6, 0, base,
              line=1.2)
    soft_fill(ctx, lambda c: polygon(c, [(3, base - 34), (w - 3, base - 40), (w - 3, base - 60), (3, base - 54)]),
              ROW_COLOURS[i], INK, 3, base - 60, w - 3, base - 34, line=1.6)
    for k in range(i + 1):
        circle(ctx, 9 + k * 6.5, base - 46 - k * 0.6, 2.2)
        set_colour(ctx, (255, 255, 240))
        ctx.fill_preserve()
        set_colour(ctx, INK, 0.8)
        ctx.set_line_width(0.6)
        ctx.stroke()
