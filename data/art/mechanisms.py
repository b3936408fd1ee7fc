"""The temple's mechanisms: zip-wire posts and their wire, levers and their arrow, the pipe line's pieces, the
power receptacle, the gate and the bridge.

Every picture stands on the bottom edge of its frame (the floor of its cell), like the buildings, except the
pieces that lie along a line (wire, pipe, bridge deck), which are centred on it. The arrow and the gear turn about
the centre of their frame.
"""

import math

from artlib import *

TEMPLE = palette("temple")
INK = TEMPLE["ink"]
STONE = (206, 182, 134)
METAL = (168, 178, 190)
BRASS = (214, 170, 84)
ROPE = (196, 160, 104)
CRYSTAL = (110, 230, 200)
PIPE = (150, 164, 150)


def bolts(ctx, points, colour=METAL, r=1.5):
    studs(ctx, points, colour, INK, r)


# --------------------------------------------------------------------------------------------------------------------
# Zip wire: a post with a pulley wheel at the height the wire hangs (20 px above the frame's centre).


ZIP_W, ZIP_H = 40, 80


def zip_post(ctx, w, h, lean):
    base = h - 2
    top = 16
    soft_fill(ctx, lambda c: rounded_rect(c, w / 2 - 12, base - 8, 24, 8, 3), STONE, INK, 0, base - 8, 0, base,
              line=1.3)
    inked_line(ctx, [(w / 2, base - 6), (w / 2 + lean, top)], TEMPLE["wood"], INK, 5)
    inked_line(ctx, [(w / 2 - 8, top + 8), (w / 2 + 8 + lean, top + 4)], shade(TEMPLE["wood"], 0.85), INK, 3)
    soft_fill(ctx, lambda c: circle(c, w / 2 + lean, top + 4, 5), BRASS, INK, 0, top - 1, 0, top + 9, line=1.2)
    circle(ctx, w / 2 + lean, top + 4, 1.4)
    set_colour(ctx, INK)
    ctx.fill()


@strip("buildings/zipwire.png", ZIP_W, ZIP_H, 4)
def zipwire(ctx, i, w, h):
    zip_post(ctx, w, h, (-2, -1, 1, 0)[i])


@image("buildings/zipwireWire.png", 1100, 8)
def zipwire_wire(ctx, w, h):
    stroke_line(ctx, [(0, h / 2), (w, h / 2)], INK, 3.2, 0.8)
    stroke_line(ctx, [(0, h / 2), (w, h / 2)], ROPE, 1.8)
    for x in range(0, w, 12):
        stroke_line(ctx, [(x, h / 2 - 1), (x + 4, h / 2 + 1)], shade(ROPE, 0.7), 0.8, 0.8)


# --------------------------------------------------------------------------------------------------------------------
# Levers: a handle on a stone base; the arrow plate sits 18 px below the frame's centre.


LEVER_W, LEVER_H = 40, 60


def lever_base(ctx, w, h, colour):
    base = h - 2
    soft_fill(ctx, lambda c: rounded_rect(c, w / 2 - 16, base - 20, 32, 20, 4), colour, INK, 0, base - 20, 0, base,
              line=1.4)
    circle(ctx, w / 2, base - 10, 7.5)
    set_colour(ctx, shade(colour, 0.7))
    ctx.fill()


def lever_handle(ctx, w, h, angle, colour):
    pivot = (w / 2, h - 24)
    tip = (pivot[0] + math.sin(angle) * 20, pivot[1] - math.cos(angle) * 20)
    inked_line(ctx, [pivot, tip], colour, INK, 3)
    soft_fill(ctx, lambda c: circle(c, tip[0], tip[1], 4.5), TEMPLE["accent"], INK, 0, tip[1] - 4.5, 0,
              tip[1] + 4.5, line=1.2)


@strip("buildings/lever.png", LEVER_W, LEVER_H, 2)
def lever(ctx, i, w, h):
    if i == 0:
        # Raised, at rest: hidden while the lever is thrown.
        lever_handle(ctx, w, h, -0.5, shade(TEMPLE["wood"], 0.9))
        return
    # The base and the thrown handle, lying forward, always shown.
    lever_handle(ctx, w, h, 1.1, shade(TEMPLE["wood"], 0.75))
    lever_base(ctx, w, h, STONE)


@strip("buildings/leverMetal.png", LEVER_W, LEVER_H, 2)
def lever_metal(ctx, i, w, h):
    # Frame 0 is drawn plain and mirrored over itself: at rest both handles stand, a pulled lever shows one.
    # Frame 1 is a bit lever thrown on: the handle over to the left and its lamp lit.
    lever_handle(ctx, w, h, 0.55 if i == 0 else -0.55, METAL)
    lever_base(ctx, w, h, METAL)
    bolts(ctx, [(w / 2 - 12, h - 18), (w / 2 + 12, h - 18)])
    if i == 1:
        glow(ctx, w / 2, h - 12, 7, (120, 230, 150), 0.8)
        circle(ctx, w / 2, h - 12, 3)
        set_colour(ctx, (150, 250, 170))
        ctx.fill()


@image("buildings/leverArrow.png", 16, 16)
def lever_arrow(ctx, w, h):
    soft_fill(ctx, lambda c: polygon(c, [(8, 1.5), (14.5, 9), (10.5, 9), (10.5, 14.5), (5.5, 14.5), (5.5, 9),
                                         (1.5, 9)]), (250, 236, 160), INK, 1, 1, 15, 15, line=1.1)


# --------------------------------------------------------------------------------------------------------------------
# Pipe pieces: 40 px along the axis, centred on it. The long line runs in the background behind the level, so its
# pieces (frames 0 and 1) are thin, dusky and soft-edged; the pipe's own piece (broken, frame 3, or mended, frame 2)
# is a full-bore section with a flange at each end, where the thin line joins it and the crew works.


PIPE_W, PIPE_H = 40, 20
LINE = (112, 122, 116)
LINE_INK = (58, 66, 62)


def line_body(ctx, w, h):
    soft_fill(ctx, lambda c: c.rectangle(-1, 7, w + 2, 6), LINE, LINE_INK, 0, 7, 0, 13, line=1.0, light=1.12,
              dark=0.88, outline_alpha=0.45)


def section_body(ctx, x0, x1, h, colour):
    soft_fill(ctx, lambda c: c.rectangle(x0, 4, x1 - x0, h - 8), colour, INK, x0, 4, x1, h - 4, line=1.3,
              light=1.4)


def flanges(ctx, w, h):
    for x in (1, w - 5):
        soft_fill(ctx, lambda c, x=x: rounded_rect(c, x, 2, 4, h - 4, 1.5), shade(PIPE, 0.85), INK, x, 2, x + 4,
                  h - 2, line=1.1)


@strip("buildings/pipes.png", PIPE_W, PIPE_H, 4)
def pipes(ctx, i, w, h):
    if i == 0:
        line_body(ctx, w, h)
    elif i == 1:
        line_body(ctx, w, h)
        # A joint: a thin collar round the line.
        soft_fill(ctx, lambda c: rounded_rect(c, w / 2 - 2.5, 5.5, 5, 9, 1.5), shade(LINE, 0.92), LINE_INK,
                  w / 2 - 2.5, 5.5, w / 2 + 2.5, 14.5, line=0.9, light=1.1, dark=0.9, outline_alpha=0.45)
    elif i == 2:
        section_body(ctx, 3, w - 3, h, PIPE)
        highlight(ctx, w / 2, 7.5, w / 2 - 6, 1.5, 0.35)
        # The mended place: a riveted patch of sheet metal.
        soft_fill(ctx, lambda c: rounded_rect(c, w / 2 - 9, 3, 18, h - 6, 2), METAL, INK, 0, 3, 0, h - 3, line=1.2,
                  light=1.5)
        bolts(ctx, [(w / 2 - 6, 6), (w / 2 + 6, 6), (w / 2 - 6, h - 6), (w / 2 + 6, h - 6)], METAL, 1.1)
        flanges(ctx, w, h)
    else:
        # Broken: two torn ends with a dark split between them.
        for x0, x1 in ((3, w / 2 - 3), (w / 2 + 3, w - 3)):
            section_body(ctx, x0, x1, h, shade(PIPE, 0.92))
        soft_fill(ctx, lambda c: polygon(c, [(w / 2 - 4, 3), (w / 2 + 2, 7), (w / 2 - 2, 11), (w / 2 + 4, h - 3),
                                             (w / 2 - 6, h - 4), (w / 2 - 2, 10), (w / 2 - 7, 6)]), (58, 44, 40), INK,
                  0, 3, 0, h - 3, line=1.0, light=1.0)
        flanges(ctx, w, h)


# --------------------------------------------------------------------------------------------------------------------
# Power receptacle: a stone pedestal with a socket; the crystal in it, and its glow alone.


REC_W, REC_H = 50, 64


def receptacle_crystal(ctx, cx, cy, colour):
    soft_fill(ctx, lambda c: polygon(c, [(cx, cy - 14), (cx + 8, cy - 2), (cx + 4, cy + 10), (cx - 4, cy + 10),
                                         (cx - 8, cy - 2)]), colour, INK, cx - 8, cy - 14, cx + 8, cy + 10, line=1.3,
              light=1.45)
    stroke_line(ctx, [(cx, cy - 14), (cx - 1, cy + 10)], shade(colour, 1.4), 0.8, 0.7)


@strip("buildings/receptical.png", REC_W, REC_H, 3)
def receptical(ctx, i, w, h):
    base = h - 2
    cx, cy = w / 2, 22
    if i == 2:
        glow(ctx, cx, cy, 22, (160, 255, 230), 0.85)
        return
    soft_fill(ctx, lambda c: polygon(c, [(cx - 14, base), (cx - 9, 34), (cx + 9, 34), (cx + 14, base)]), STONE, INK,
              cx - 14, 34, cx + 14, base, line=1.6)
    soft_fill(ctx, lambda c: rounded_rect(c, cx - 19, base - 7, 38, 7, 3), shade(STONE, 0.85), INK, 0, base - 7, 0,
              base, line=1.3)
    # The socket: a brass cup with a dark hollow.
    soft_fill(ctx, lambda c: (c.move_to(cx - 13, 30), c.curve_to(cx - 13, 40, cx + 13, 40, cx + 13, 30),
                              c.close_path()), BRASS, INK, cx - 13, 30, cx + 13, 38, line=1.4)
    soft_fill(ctx, lambda c: ellipse(c, cx, 30, 13, 3.5), (60, 46, 36), INK, 0, 26, 0, 34, line=1.1, light=1.0)
    for k in (-1, 1):
        stroke_line(ctx, [(cx + k * 6, 46), (cx + k * 6, base - 10)], TEMPLE["accent"], 1.6, 0.8)
    if i == 1:
        receptacle_crystal(ctx, cx, cy + 4, CRYSTAL)


# --------------------------------------------------------------------------------------------------------------------
# Gate: a stone arch round a 30 x 65 opening centred 0.5 px below the frame's centre; the door that fills it.


GATE_W, GATE_H = 64, 80


@strip("buildings/gate.png", GATE_W, GATE_H, 3)
def gate(ctx, i, w, h):
    cx = w / 2
    if i == 2:
        # The door: metal-bound planks filling the opening (x 17-47, y 8-73 of the frame).
        soft_fill(ctx, lambda c: c.rectangle(cx - 15, 8, 30, 65), shade(TEMPLE["wood"], 0.9), INK, 0, 8, 0, 73,
                  line=1.3)
        for x in (cx - 5, cx + 5):
            stroke_line(ctx, [(x, 9), (x, 72)], shade(TEMPLE["wood"], 0.65), 1.0)
        for y in (18, 62):
            soft_fill(ctx, lambda c, y=y: c.rectangle(cx - 15, y - 3, 30, 6), METAL, INK, 0, y - 3, 0, y + 3,
                      line=1.0)
            bolts(ctx, [(cx - 10, y), (cx, y), (cx + 10, y)], METAL, 1.1)
        return

    def arch(c):
        c.move_to(4, h - 2)
        c.line_to(4, 14)
        c.curve_to(4, 2, w - 4, 2, w - 4, 14)
        c.line_to(w - 4, h - 2)
        c.close_path()
        # The opening, cut out.
        c.move_to(cx - 15, 73)
        c.line_to(cx + 15, 73)
        c.line_to(cx + 15, 8)
        c.line_to(cx - 15, 8)
        c.close_path()

    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    soft_fill(ctx, arch, STONE, INK, 4, 2, w - 4, h - 2, line=1.8)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    for y in (26, 48):
        for x0, x1 in ((4, cx - 15), (cx + 15, w - 4)):
            stroke_line(ctx, [(x0 + 1, y), (x1 - 1, y)], shade(STONE, 0.75), 1.0)
    soft_fill(ctx, lambda c: rounded_rect(c, cx - 18, h - 8, 36, 6, 2), shade(STONE, 0.8), INK, 0, h - 8, 0, h - 2,
              line=1.2)
    # The power lamp over the door: dark red without power, teal with it.
    lamp = (120, 60, 50) if i == 0 else CRYSTAL
    if i == 1:
        glow(ctx, cx, 4.5, 8, (160, 255, 230), 0.8)
    soft_fill(ctx, lambda c: circle(c, cx, 4.5, 3.5), lamp, INK, 0, 1, 0, 8, line=1.0, light=1.5)


# --------------------------------------------------------------------------------------------------------------------
# Bridge: 40 x 40 frames centred on the platform row: the deck piece (at the height of a platform's deck), the
# gear, and a support end (the bracket on the frame's right side).


BRIDGE_T = 40


@strip("buildings/bridge.png", BRIDGE_T, BRIDGE_T, 3)
def bridge(ctx, i, w, h):
    if i == 0:
        soft_fill(ctx, lambda c: c.rectangle(-1, 3, w + 2, 16), shade(TEMPLE["wood"], 1.05), INK, 0, 3, 0, 19,
                  line=1.4)
        for x in (10, 30):
            stroke_line(ctx, [(x, 4), (x, 18)], shade(TEMPLE["wood"], 0.7), 1.0)
        stroke_line(ctx, [(-1, 5), (w + 1, 5)], shade(TEMPLE["wood"], 1.5), 1.0, 0.7)
        bolts(ctx, [(5, 11), (20, 11), (35, 11)], METAL, 1.1)
    elif i == 1:
        cx, cy = w / 2, h / 2
        teeth = 10

        def gear_path(c):
            for k in range(teeth * 2):
                a = math.pi * k / teeth
                r = 13 if k % 2 == 0 else 10
                c.line_to(cx + math.cos(a) * r, cy + math.sin(a) * r)
            c.close_path()

        soft_fill(ctx, gear_path, BRASS, INK, cx - 13, cy - 13, cx + 13, cy + 13, line=1.3)
        circle(ctx, cx, cy, 4)
        set_colour(ctx, shade(BRASS, 0.6))
        ctx.fill()
        for k in range(4):
            a = math.pi * k / 2
            stroke_line(ctx, [(cx + math.cos(a) * 4, cy + math.sin(a) * 4),
                              (cx + math.cos(a) * 8.5, cy + math.sin(a) * 8.5)], shade(BRASS, 0.7), 1.4)
    else:
        soft_fill(ctx, lambda c: polygon(c, [(w - 16, 18), (w - 2, 18), (w - 4, h - 2), (w - 12, h - 2)]), METAL,
                  INK, w - 16, 18, w - 2, h - 2, line=1.3)
        bolts(ctx, [(w - 9, 24), (w - 8, 33)], METAL, 1.1)
