"""Pictures of the shell: building and worker buttons, bars, menu faces, fades and the little shared bits."""

import math

import cairo

from artlib import *

P = palette("shell")
INK = P["ink"]


# ---- Round buttons over buildings and obstacles (mid-handled; click radius 20 or 15) ---------------------------------

@image("shell/buttonBacking.png", 44, 44)
def button_backing(ctx, w, h):
    round_button(ctx, w / 2, h / 2, 20, P["wood_light"])


@image("shell/buildButton.png", 44, 44)
def build_button(ctx, w, h):
    round_button(ctx, w / 2, h / 2, 20, P["gold"])
    hammer_icon(ctx, w / 2, h / 2 + 1, 26, INK)


@image("shell/addButton.png", 40, 40)
def add_button(ctx, w, h):
    round_button(ctx, w / 2, h / 2, 18.5, P["green"])
    plus_icon(ctx, w / 2, h / 2, 18, P["white"], INK)


@image("shell/subButton.png", 30, 30)
def sub_button(ctx, w, h):
    round_button(ctx, w / 2, h / 2, 13.5, P["red"])
    minus_icon(ctx, w / 2, h / 2, 13, P["white"], INK)


@image("shell/clearButton.png", 40, 40)
def clear_button(ctx, w, h):
    round_button(ctx, w / 2, h / 2, 18.5, P["orange"])
    shovel_icon(ctx, w / 2, h / 2, 26, INK, angle=35)


@image("shell/constructButton.png", 40, 40)
def construct_button(ctx, w, h):
    round_button(ctx, w / 2, h / 2, 18.5, P["blue"])
    hammer_icon(ctx, w / 2 + 1, h / 2 + 1, 26, INK)


# The gather button is drawn in three layers: this opaque disc, the product's icon, then the rim overlay below.
@image("shell/gatherButton.png", 44, 44)
def gather_button(ctx, w, h):
    cx, cy = w / 2, h / 2
    soft_fill(ctx, lambda c: circle(c, cx, cy, 21), P["wood"], INK, 1, 1, 43, 43, line=2)
    ctx.set_source(radial(cx, cy - 3, 17, [(0, P["cream"]), (0.7, P["paper"]), (1, shade(P["paper"], 0.85))]))
    circle(ctx, cx, cy, 16.5)
    ctx.fill()


@image("shell/gatherButtonTop.png", 44, 44)
def gather_button_top(ctx, w, h):
    cx, cy = w / 2, h / 2
    circle(ctx, cx, cy, 21)
    circle(ctx, cx, cy, 16.5)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.set_source(vgradient(1, 43, [(0, shade(P["wood"], 1.3)), (0.5, P["wood"]), (1, shade(P["wood"], 0.75))]))
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    for r in (21, 16.5):
        circle(ctx, cx, cy, r)
        set_colour(ctx, INK, 0.9)
        ctx.set_line_width(2 if r > 20 else 1.3)
        ctx.stroke()
    # Nail heads on the rim and a glassy sheen over the icon.
    for a in (45, 135, 225, 315):
        circle(ctx, cx + math.cos(math.radians(a)) * 18.8, cy + math.sin(math.radians(a)) * 18.8, 1.1)
        set_colour(ctx, P["wood_dark"])
        ctx.fill()
    highlight(ctx, cx - 5, cy - 8, 9, 4.5, 0.5)


# ---- Worker counter icons ---------------------------------------------------------------------------------------

# At this size the full creature turns to mush: a plain head-and-body badge with two bright eyes reads better.
def tiny_creature(ctx, w, h, fur):
    ink = CREATURE["ink"]
    for x in (3.2, w - 3.2):
        circle(ctx, x, 4.2, 2.2)
        set_colour(ctx, shade(fur, 0.85))
        ctx.fill_preserve()
        set_colour(ctx, ink, 0.9)
        ctx.set_line_width(1)
        ctx.stroke()
    soft_fill(ctx, lambda c: ellipse(c, w / 2, 9.2, 5.8, 5.9), fur, ink, 1, 3, w - 1, 15, line=1.1)
    for x in (w / 2 - 2.2, w / 2 + 2.2):
        circle(ctx, x, 8.4, 1.7)
        set_colour(ctx, (255, 255, 255))
        ctx.fill()
        circle(ctx, x + 0.3, 8.7, 0.9)
        set_colour(ctx, CREATURE["pupil"])
        ctx.fill()
    ctx.arc(w / 2, 11, 1.6, math.radians(20), math.radians(160))
    set_colour(ctx, CREATURE["pupil"])
    ctx.set_line_width(0.9)
    ctx.stroke()


@image("shell/tinyWorker.png", 14, 16)
def tiny_worker(ctx, w, h):
    tiny_creature(ctx, w, h, CREATURE["fur"])


@image("shell/tinyWorkerOutline.png", 14, 16)
def tiny_worker_outline(ctx, w, h):
    tiny_creature(ctx, w, h, (206, 200, 192))


# ---- Bars -------------------------------------------------------------------------------------------------------

# Frame 0 the front (a rim drawn last), 1 the fill (shown from the left), 2 the back.
@strip("shell/progressBar.png", 60, 10, 3)
def progress_bar(ctx, i, w, h):
    if i == 0:
        rounded_rect(ctx, 1, 1, w - 2, h - 2, 4)
        set_colour(ctx, INK, 0.95)
        ctx.set_line_width(1.6)
        ctx.stroke()
        stroke_line(ctx, [(5, 2.8), (w - 5, 2.8)], P["white"], 1, 0.45)
    elif i == 1:
        rounded_rect(ctx, 1.5, 1.5, w - 3, h - 3, 3.5)
        ctx.set_source(vgradient(1.5, h - 1.5, [(0, (190, 236, 120)), (0.5, P["green"]), (1, (58, 130, 50))]))
        ctx.fill()
    else:
        rounded_rect(ctx, 1, 1, w - 2, h - 2, 4)
        ctx.set_source(vgradient(1, h - 1, [(0, (60, 44, 34)), (1, (100, 78, 60))]))
        ctx.fill()


@image("shell/bigProgressBottom.png", 304, 34)
def big_progress_bottom(ctx, w, h):
    rounded_rect(ctx, 4, 4, w - 8, h - 8, 11)
    ctx.set_source(vgradient(4, h - 4, [(0, (255, 226, 130)), (0.5, P["gold"]), (1, (200, 130, 40))]))
    ctx.fill()


@image("shell/bigProgressTop.png", 304, 34)
def big_progress_top(ctx, w, h):
    rounded_rect(ctx, 2, 2, w - 4, h - 4, 14)
    rounded_rect(ctx, 5, 5, w - 10, h - 10, 10)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.set_source(vgradient(2, h - 2, [(0, P["wood_light"]), (1, P["wood_dark"])]))
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    rounded_rect(ctx, 2, 2, w - 4, h - 4, 14)
    set_colour(ctx, INK, 0.9)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.set_source(vgradient(5, h / 2, [(0, P["white"], 0.4), (1, P["white"], 0)]))
    rounded_rect(ctx, 8, 6, w - 16, h / 2 - 6, 6)
    ctx.fill()


# ---- Fades ------------------------------------------------------------------------------------------------------

# Drawn 26 times enlarged at the screen centre, so 48 x 36 covers 1024 x 768 with room to spare.
@image("shell/blackScreen.png", 48, 36)
def black_screen(ctx, w, h):
    ctx.set_source_rgb(0, 0, 0)
    ctx.paint()


# The iris: black square with a soft-edged transparent disc. At scale 3 the hole is 1104 px across its radius,
# enough to clear the screen from almost anywhere the iris opens. The solid rim stays wider than a screen pixel
# while the hole is small, so the smoothed copy of the shrunk picture lets nothing of the level through it.
@image("shell/showCircle.png", 768, 768)
def show_circle(ctx, w, h):
    r = w / 2 - 16
    ctx.set_source(radial(w / 2, h / 2, r, [(0, P["black"], 0), (0.985, P["black"], 0), (1, P["black"], 1)]))
    ctx.paint()


# ---- Menus and panels -------------------------------------------------------------------------------------------

@image("shell/buttonSmall.png", 116, 46)
def button_small(ctx, w, h):
    # A mid-brown face: the light captions of every small button must stand out on it. Small buttons stand
    # 120 px apart (the world map's row, a bonus level's Skip and Menu, the tutorial question's tick and
    # cross), so the face stays narrower than that.
    pill_button(ctx, 2, 2, w - 4, h - 5, mix(P["wood"], P["wood_dark"], 0.5), INK, radius=14)


@image("shell/buttonBig1.png", 280, 62)
def button_big_1(ctx, w, h):
    pill_button(ctx, 2, 2, w - 4, h - 5, P["leaf"], INK, radius=20)


@image("shell/buttonBig2.png", 280, 62)
def button_big_2(ctx, w, h):
    pill_button(ctx, 2, 2, w - 4, h - 5, P["orange"], INK, radius=20)


# The pause menu board, centred on the screen: title at 200 px above the centre, buttons from 100 above to
# 125 below. A wooden frame round a paper panel, hung on two ropes.
@image("shell/menuBoard.png", 400, 540)
def menu_board(ctx, w, h):
    for x in (70, w - 70):
        inked_line(ctx, [(x, 0), (x, 30)], (214, 176, 110), INK, 5)
    soft_fill(ctx, lambda c: rounded_rect(c, 6, 22, w - 12, h - 30, 34), P["wood"], INK, 6, 22, w - 6, h - 8, line=3)
    # Grain
    rng = Rng("menu-board")
    for k in range(16):
        y = 34 + k * (h - 60) / 16 + rng.uniform(-3, 3)
        stroke_line(ctx, [(22, y), (w * rng.uniform(0.2, 0.4), y + rng.uniform(-2, 2))], P["wood_dark"], 1, 0.35)
        stroke_line(ctx, [(w * rng.uniform(0.6, 0.8), y), (w - 22, y + rng.uniform(-2, 2))], P["wood_dark"], 1, 0.35)
    soft_fill(ctx, lambda c: rounded_rect(c, 30, 50, w - 60, h - 86, 22), P["paper"], INK, 30, 50, w - 30, h - 36,
              line=2, light=1.1, dark=0.92)
    ctx.set_source(radial(w / 2, h / 2, w * 0.7, [(0, P["cream"], 0.8), (1, P["cream"], 0)]))
    rounded_rect(ctx, 32, 52, w - 64, h - 90, 20)
    ctx.fill()
    for x, y in ((20, 36), (w - 20, 36), (20, h - 22), (w - 20, h - 22)):
        circle(ctx, x, y, 4.5)
        set_colour(ctx, P["metal"])
        ctx.fill_preserve()
        set_colour(ctx, INK, 0.9)
        ctx.set_line_width(1.2)
        ctx.stroke()
    # A leafy sprig in the top corners, for warmth.
    for x, s in ((46, 1), (w - 46, -1)):
        for k in range(3):
            a = math.radians(-40 + k * 40) * s
            lx, ly = x + math.sin(a) * 12 * s, 56 - math.cos(a) * 4
            soft_fill(ctx, lambda c, lx=lx, ly=ly, a=a: (c.save(), c.translate(lx, ly), c.rotate(a),
                                                          ellipse(c, 0, 0, 9, 4.5), c.restore()),
                      P["leaf"], INK, lx - 9, ly - 5, lx + 9, ly + 5, line=1.2)


# ---- Little shared bits -----------------------------------------------------------------------------------------

@image("shell/flagPole.png", 40, 80)
def flag_pole(ctx, w, h):
    soft_fill(ctx, lambda c: rounded_rect(c, 8, 6, 4, h - 10, 2), P["wood"], INK, 8, 6, 12, h - 4, line=1.4)
    circle(ctx, 10, 6, 3.5)
    set_colour(ctx, P["gold"])
    ctx.fill_preserve()
    set_colour(ctx, INK)
    ctx.set_line_width(1.2)
    ctx.stroke()

    def flag(c):
        c.move_to(12, 10)
        c.curve_to(22, 6, 28, 16, 37, 12)
        c.line_to(37, 32)
        c.curve_to(28, 36, 22, 26, 12, 30)
        c.close_path()

    soft_fill(ctx, flag, P["red"], INK, 12, 8, 37, 34, line=1.5)
    soft_fill(ctx, lambda c: ellipse(c, 5 + w / 4, h - 5, 10, 3.5), P["stone"], INK, 0, h - 9, 20, h - 1, line=1.2)


@image("shell/zipWireHook.png", 16, 26)
def zip_wire_hook(ctx, w, h):
    cx = w / 2
    soft_fill(ctx, lambda c: circle(c, cx, 6, 5), P["metal"], INK, cx - 5, 1, cx + 5, 11, line=1.3)
    circle(ctx, cx, 6, 1.6)
    set_colour(ctx, INK)
    ctx.fill()
    inked_line(ctx, [(cx, 10), (cx, 18)], P["metal"], INK, 2)
    ctx.arc(cx - 3, 19, 3.5, 0, math.pi)
    set_colour(ctx, INK, 0.9)
    ctx.set_line_width(3.4)
    ctx.stroke()
    ctx.arc(cx - 3, 19, 3.5, 0, math.pi)
    set_colour(ctx, P["metal"])
    ctx.set_line_width(1.8)
    ctx.stroke()


# Power cable beads, 5 px apart along the cable: 0 dark, 1 lit.
@strip("shell/cablePiece.png", 8, 8, 2)
def cable_piece(ctx, i, w, h):
    if i == 0:
        soft_fill(ctx, lambda c: circle(c, 4, 4, 3), (70, 66, 80), INK, 1, 1, 7, 7, line=1)
    else:
        glow(ctx, 4, 4, 4, (120, 230, 255), 1.0, 0.3)
        circle(ctx, 4, 4, 2.2)
        set_colour(ctx, (230, 252, 255))
        ctx.fill()


# The hut's beacon: two opposite white beams (tinted red in the game), turning about the centre.
@image("shell/beamLight.png", 128, 128)
def beam_light(ctx, w, h):
    cx, cy = w / 2, h / 2
    for a in (0, math.pi):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(a)
        ctx.move_to(0, -3)
        ctx.line_to(62, -16)
        ctx.curve_to(64, -6, 64, 6, 62, 16)
        ctx.line_to(0, 3)
        ctx.close_path()
        ctx.set_source(hgradient(0, 62, [(0, P["white"], 0.95), (1, P["white"], 0)]))
        ctx.fill()
        ctx.restore()
    glow(ctx, cx, cy, 14, P["white"], 1.0, 0.4)


# Resource pictures in kind order: frame = kind - 1 for the 17 goods, then diving suits, hard hats, space suits.
@strip("shell/resourceParts.png", 24, 24, len(RESOURCE_ICONS))
def resource_parts(ctx, i, w, h):
    resource_icon(ctx, RESOURCE_ICONS[i], w / 2, h / 2, 21, INK)


# What a worker does at a switch, shown on its gather button where a producer shows its product: a lever
# thrown over along its arc, a lid lifting off a box, a finger on a panel's push button, a bell ringing.
BUTTON_ACTIONS = ["pull", "open", "press", "ring"]


@strip("shell/buttonActions.png", 24, 24, len(BUTTON_ACTIONS))
def button_actions(ctx, i, w, h):
    cx, cy = w / 2, h / 2
    metal = P["metal"]
    lw = 1.4
    deed = BUTTON_ACTIONS[i]
    if deed == "pull":
        # The lever's base, its handle leaning right with a knob, and the arc it is thrown along.
        soft_fill(ctx, lambda c: rounded_rect(c, cx - 7, cy + 5, 14, 5, 2), shade(metal, 0.9), INK,
                  cx - 7, cy + 5, cx + 7, cy + 10, line=lw)
        inked_line(ctx, [(cx, cy + 6), (cx + 5, cy - 6)], (150, 150, 160), INK, 3)
        soft_fill(ctx, lambda c: circle(c, cx + 5, cy - 7, 3.2), P["red"], INK, cx + 2, cy - 10, cx + 8, cy - 4,
                  line=lw)
        ctx.arc_negative(cx, cy + 6, 13, math.radians(-60), math.radians(-140))
        set_colour(ctx, INK, 0.9)
        ctx.set_line_width(1.6)
        ctx.stroke()
        polygon(ctx, [(cx - 13, cy - 1), (cx - 7, cy - 4), (cx - 12, cy - 8)])
        ctx.fill()
    elif deed == "open":
        soft_fill(ctx, lambda c: rounded_rect(c, cx - 8, cy - 1, 16, 10, 1.5), (176, 112, 58), INK,
                  cx - 8, cy - 1, cx + 8, cy + 9, line=lw)
        ctx.save()
        ctx.translate(cx - 8, cy - 3)
        ctx.rotate(math.radians(-30))
        soft_fill(ctx, lambda c: rounded_rect(c, 0, -3, 16, 4, 1.5), (200, 136, 70), INK, 0, -3, 16, 1, line=lw)
        ctx.restore()
        stroke_line(ctx, [(cx + 4, cy - 6), (cx + 4, cy - 11)], INK, 1.6, 0.9)
        polygon(ctx, [(cx + 1, cy - 9), (cx + 4, cy - 12.5), (cx + 7, cy - 9)])
        set_colour(ctx, INK, 0.9)
        ctx.fill()
    elif deed == "press":
        soft_fill(ctx, lambda c: rounded_rect(c, cx - 9, cy + 2, 18, 8, 2), shade(metal, 0.9), INK,
                  cx - 9, cy + 2, cx + 9, cy + 10, line=lw)
        soft_fill(ctx, lambda c: ellipse(c, cx, cy + 2, 5, 2.5), P["red"], INK, cx - 5, cy, cx + 5, cy + 5,
                  line=lw)
        stroke_line(ctx, [(cx, cy - 11), (cx, cy - 3)], INK, 1.6, 0.9)
        polygon(ctx, [(cx - 3, cy - 5), (cx, cy - 1.5), (cx + 3, cy - 5)])
        set_colour(ctx, INK, 0.9)
        ctx.fill()
    else:
        def bell(c):
            c.move_to(cx - 7, cy + 5)
            c.curve_to(cx - 6, cy - 2, cx - 5, cy - 8, cx, cy - 8)
            c.curve_to(cx + 5, cy - 8, cx + 6, cy - 2, cx + 7, cy + 5)
            c.close_path()
        soft_fill(ctx, bell, P["gold"], INK, cx - 7, cy - 8, cx + 7, cy + 5, line=lw)
        soft_fill(ctx, lambda c: circle(c, cx, cy + 6.5, 2), shade(P["gold"], 0.7), INK, cx - 2, cy + 4,
                  cx + 2, cy + 9, line=1)
        for side in (-1, 1):
            ctx.arc(cx, cy - 1, 10, math.radians(-90 + side * 55) - 0.35, math.radians(-90 + side * 55) + 0.35)
            set_colour(ctx, INK, 0.85)
            ctx.set_line_width(1.4)
            ctx.stroke()
