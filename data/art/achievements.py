"""Pictures of the achievement board: the board behind the ropes, the ropes the flags hang on, the flag in its
looks and colours, the icons the reached flags carry, and the five carved totems of the challenges."""

import math

from artlib import *

P = palette("shell")
F = palette("forest")
SEA = palette("sea")
SP = palette("space")
INK = P["ink"]

# Where the top of each flag hangs, row by row (flag centres less half a flag): the ropes pass through them.
FLAG_TOPS = [
    [(54, 163), (150, 172), (260, 178), (370, 182), (650, 183), (760, 178), (870, 167), (970, 164)],
    [(56, 360), (155, 373), (265, 380), (375, 387), (655, 393), (765, 390), (875, 387), (972, 379)],
    [(54, 590), (150, 595), (260, 598), (370, 601), (700, 591), (900, 580)],
]
FLAG_W, FLAG_H = 96, 120
ROPE_ABOVE_CENTRE = 50


def rope_curve(points):
    """The parabola that best fits a row's hanging points: y = a x^2 + b x + c."""
    n = len(points)
    sx = [sum(x ** k for x, _ in points) for k in range(5)]
    sy = [sum(y * x ** k for x, y in points) for k in range(3)]
    m = [[sx[4], sx[3], sx[2], sy[2]], [sx[3], sx[2], sx[1], sy[1]], [sx[2], sx[1], n, sy[0]]]
    for i in range(3):
        pivot = m[i][i]
        m[i] = [v / pivot for v in m[i]]
        for j in range(3):
            if j != i:
                f = m[j][i]
                m[j] = [a - f * b for a, b in zip(m[j], m[i])]
    a, b, c = (m[i][3] for i in range(3))
    return lambda x: a * x * x + b * x + c


@image("frontend/achBackground.png", 1024, 768)
def board_background(ctx, w, h):
    text_free(ctx)
    ctx.set_source(vgradient(0, h, [(0, (104, 170, 226)), (0.6, (176, 216, 238)), (1, (232, 228, 196))]))
    ctx.paint()
    glow(ctx, 150, 90, 170, (255, 238, 170), 0.8, 0.2)
    for k, (x, y, s) in enumerate(((520, 60, 1.0), (820, 120, 0.8), (300, 250, 0.7))):
        ctx.save()
        ctx.translate(x - 110 * s, y - 45 * s)
        puffy_cloud(ctx, 220 * s, 90 * s, f"ach-sky{k}")
        ctx.restore()
    wavy_hills(ctx, w, h, 640, 26, (150, 200, 120), F["ink"], "ach-far", period=260)
    wavy_hills(ctx, w, h, 700, 18, F["base"], F["ink"], "ach-near", period=340)
    for x, s in ((70, 130), (960, 150), (250, 90), (800, 100)):
        round_tree(ctx, x, 712, s, f"ach-tree-{x}", colour=(120, 176, 96))
    # A plank stage the totems stand on.
    soft_fill(ctx, lambda c: rounded_rect(c, 412, 726, 200, 26, 8), P["wood"], INK, 412, 726, 612, 752, line=2.5)


@image("frontend/achRopes.png", 1024, 768)
def ropes(ctx, w, h):
    text_free(ctx)
    for row, tops in enumerate(FLAG_TOPS):
        curve = rope_curve([(x, y - ROPE_ABOVE_CENTRE) for x, y in tops])
        left, right = curve(8), curve(w - 8)
        for px, py in ((8, left), (w - 8, right)):
            soft_fill(ctx, lambda c, px=px, py=py: rounded_rect(c, px - 7, py - 18, 14, 40, 4), P["wood_dark"], INK,
                      px - 7, py - 18, px + 7, py + 22, line=2)
        points = [(x, curve(x)) for x in range(8, w - 7, 8)]
        inked_line(ctx, points, (222, 190, 128), INK, 4)
        # Twists of the rope.
        for x in range(20, w - 20, 14):
            y = curve(x)
            stroke_line(ctx, [(x - 3, y - 2), (x + 3, y + 2)], (150, 110, 64), 1.2, 0.7)


FLAG_COLOURS = [(214, 74, 58), (240, 146, 50), (246, 204, 70), (96, 178, 74), (74, 140, 214), (150, 96, 196)]


def flag_path(ctx):
    """A pennant hanging from its toggle: a straight top, long sides and a swallowtail."""
    top, bottom, notch = 14, FLAG_H - 6, FLAG_H - 30
    ctx.move_to(14, top)
    ctx.line_to(FLAG_W - 14, top)
    ctx.line_to(FLAG_W - 12, bottom)
    ctx.line_to(FLAG_W / 2, notch)
    ctx.line_to(12, bottom)
    ctx.close_path()


@strip("frontend/achFlags.png", FLAG_W, FLAG_H, 8)
def flags(ctx, i, w, h):
    text_free(ctx)
    # 0: just reached (a glowing white cloth), 1: still open (a pale cloth), 2-7: reached in its colour.
    if i == 0:
        glow(ctx, w / 2, h / 2, 56, (255, 246, 190), 0.9, 0.35)
        colour = (252, 248, 232)
    elif i == 1:
        colour = (206, 200, 186)
    else:
        colour = FLAG_COLOURS[i - 2]
    soft_fill(ctx, flag_path, colour, INK, 12, 14, w - 12, h - 6, line=2.5)
    if i == 1:
        # An empty badge waiting for its icon.
        circle(ctx, w / 2, h / 2 - 10, 18)
        set_colour(ctx, (170, 162, 148), 0.8)
        ctx.set_line_width(2)
        ctx.set_dash([5, 4])
        ctx.stroke()
        ctx.set_dash([])
    else:
        ctx.save()
        flag_path(ctx)
        ctx.clip()
        for y in (24, h - 38):
            stroke_line(ctx, [(14, y), (w - 14, y)], (255, 255, 255), 3, 0.35)
        ctx.restore()
    if i == 0:
        for k, (sx, sy) in enumerate(((30, 40), (66, 34), (48, 74), (28, 88), (70, 86))):
            spark(ctx, sx, sy, 6 + (k % 2) * 3, (255, 230, 120))
    # The toggle the cloth hangs from.
    soft_fill(ctx, lambda c: rounded_rect(c, 8, 4, w - 16, 12, 5), P["wood"], INK, 8, 4, w - 8, 16, line=2)


def icon_house(ctx, cx, cy, s):
    hut(ctx, cx, cy + s * 0.4, s * 0.8, s * 0.75)


def icon_airship(ctx, cx, cy, s):
    soft_fill(ctx, lambda c: ellipse(c, cx, cy - s * 0.12, s * 0.42, s * 0.24), (232, 96, 70), INK, cx - s * 0.42,
              cy - s * 0.36, cx + s * 0.42, cy + s * 0.12, line=2)
    for dx in (-0.18, 0.18):
        stroke_line(ctx, [(cx + s * dx, cy + s * 0.08), (cx + s * dx * 0.7, cy + s * 0.24)], INK, 1.5)
    soft_fill(ctx, lambda c: rounded_rect(c, cx - s * 0.18, cy + s * 0.22, s * 0.36, s * 0.14, 3), P["wood"], INK,
              cx - s * 0.18, cy + s * 0.22, cx + s * 0.18, cy + s * 0.36, line=1.5)


def icon_gate(ctx, cx, cy, s):
    for dx in (-0.34, 0.34):
        soft_fill(ctx, lambda c, dx=dx: rounded_rect(c, cx + s * dx - s * 0.08, cy - s * 0.4, s * 0.16, s * 0.8, 3),
                  P["stone"], INK, cx - s * 0.42, cy - s * 0.4, cx + s * 0.42, cy + s * 0.4, line=1.8)
    for k in range(4):
        x = cx - s * 0.2 + k * s * 0.13
        stroke_line(ctx, [(x, cy - s * 0.3), (x, cy + s * 0.36)], P["metal"], 3)
    stroke_line(ctx, [(cx - s * 0.26, cy - s * 0.12), (cx + s * 0.26, cy - s * 0.12)], INK, 2)


def icon_bridge(ctx, cx, cy, s):
    ctx.arc(cx, cy + s * 0.5, s * 0.46, math.pi, 2 * math.pi)
    set_colour(ctx, P["wood_dark"])
    ctx.set_line_width(s * 0.08)
    ctx.stroke()
    soft_fill(ctx, lambda c: rounded_rect(c, cx - s * 0.48, cy - s * 0.02, s * 0.96, s * 0.14, 3), P["wood"], INK,
              cx - s * 0.48, cy, cx + s * 0.48, cy + s * 0.12, line=1.8)
    for k in range(5):
        x = cx - s * 0.36 + k * s * 0.18
        stroke_line(ctx, [(x, cy - s * 0.02), (x, cy - s * 0.2)], INK, 1.5)
    stroke_line(ctx, [(cx - s * 0.44, cy - s * 0.2), (cx + s * 0.44, cy - s * 0.2)], INK, 1.5)


def icon_lamp(ctx, cx, cy, s):
    glow(ctx, cx, cy - s * 0.12, s * 0.45, (255, 236, 150), 0.8, 0.3)
    stroke_line(ctx, [(cx, cy + s * 0.05), (cx, cy + s * 0.42)], SEA["accent"], s * 0.09)
    soft_fill(ctx, lambda c: circle(c, cx, cy - s * 0.12, s * 0.18), (255, 232, 140), INK, cx - s * 0.18,
              cy - s * 0.3, cx + s * 0.18, cy + s * 0.06, line=1.8)


def icon_trophy(ctx, cx, cy, s):
    soft_fill(ctx, lambda c: (c.move_to(cx - s * 0.3, cy - s * 0.38), c.line_to(cx + s * 0.3, cy - s * 0.38),
                              c.curve_to(cx + s * 0.3, cy, cx + s * 0.1, cy + s * 0.08, cx, cy + s * 0.1),
                              c.curve_to(cx - s * 0.1, cy + s * 0.08, cx - s * 0.3, cy, cx - s * 0.3, cy - s * 0.38)),
              P["gold"], INK, cx - s * 0.3, cy - s * 0.38, cx + s * 0.3, cy + s * 0.1, line=2)
    stroke_line(ctx, [(cx, cy + s * 0.1), (cx, cy + s * 0.3)], P["gold"], s * 0.08)
    soft_fill(ctx, lambda c: rounded_rect(c, cx - s * 0.22, cy + s * 0.28, s * 0.44, s * 0.12, 3), P["wood"], INK,
              cx - s * 0.22, cy + s * 0.28, cx + s * 0.22, cy + s * 0.4, line=1.8)
    highlight(ctx, cx - s * 0.12, cy - s * 0.24, s * 0.06, s * 0.1)


def icon_fish(ctx, cx, cy, s):
    soft_fill(ctx, lambda c: polygon(c, [(cx + s * 0.2, cy), (cx + s * 0.44, cy - s * 0.2), (cx + s * 0.44,
                                                                                          cy + s * 0.2)]),
              SEA["accent"], INK, cx + s * 0.2, cy - s * 0.2, cx + s * 0.44, cy + s * 0.2, line=1.8)
    soft_fill(ctx, lambda c: ellipse(c, cx - s * 0.06, cy, s * 0.32, s * 0.2), SEA["accent"], INK, cx - s * 0.38,
              cy - s * 0.2, cx + s * 0.26, cy + s * 0.2, line=2)
    circle(ctx, cx - s * 0.22, cy - s * 0.04, s * 0.05)
    set_colour(ctx, INK)
    ctx.fill()


def icon_pipe(ctx, cx, cy, s):
    ctx.move_to(cx - s * 0.42, cy + s * 0.2)
    ctx.line_to(cx - s * 0.05, cy + s * 0.2)
    ctx.line_to(cx - s * 0.05, cy - s * 0.3)
    ctx.line_to(cx + s * 0.4, cy - s * 0.3)
    ctx.set_line_join(1)
    set_colour(ctx, INK)
    ctx.set_line_width(s * 0.24)
    ctx.stroke_preserve()
    set_colour(ctx, P["metal"])
    ctx.set_line_width(s * 0.16)
    ctx.stroke()
    for x, y in ((cx - s * 0.05, cy + s * 0.2), (cx - s * 0.05, cy - s * 0.3)):
        soft_fill(ctx, lambda c, x=x, y=y: circle(c, x, y, s * 0.12), (150, 160, 170), INK, x - s * 0.12,
                  y - s * 0.12, x + s * 0.12, y + s * 0.12, line=1.5)


def icon_cog(ctx, cx, cy, s):
    def cog(c):
        teeth = 8
        for k in range(teeth * 2):
            a = math.pi * k / teeth
            r = s * (0.42 if k % 2 == 0 else 0.32)
            for da in (-0.16, 0.16):
                x, y = cx + r * math.cos(a + da), cy + r * math.sin(a + da)
                c.line_to(x, y)
        c.close_path()
    soft_fill(ctx, cog, P["metal"], INK, cx - s * 0.42, cy - s * 0.42, cx + s * 0.42, cy + s * 0.42, line=2)
    soft_fill(ctx, lambda c: circle(c, cx, cy, s * 0.12), P["stone"], INK, cx - s * 0.12, cy - s * 0.12,
              cx + s * 0.12, cy + s * 0.12, line=1.5)


def icon_conveyor(ctx, cx, cy, s):
    soft_fill(ctx, lambda c: rounded_rect(c, cx - s * 0.46, cy - s * 0.04, s * 0.92, s * 0.26, s * 0.13),
              (90, 90, 96), INK, cx - s * 0.46, cy - s * 0.04, cx + s * 0.46, cy + s * 0.22, line=2)
    for k in range(4):
        x = cx - s * 0.32 + k * s * 0.21
        soft_fill(ctx, lambda c, x=x: circle(c, x, cy + s * 0.09, s * 0.07), P["metal"], INK, x - s * 0.07,
                  cy + s * 0.02, x + s * 0.07, cy + s * 0.16, line=1.2)
    soft_fill(ctx, lambda c: rounded_rect(c, cx - s * 0.16, cy - s * 0.36, s * 0.32, s * 0.3, 3), P["wood"], INK,
              cx - s * 0.16, cy - s * 0.36, cx + s * 0.16, cy - s * 0.06, line=1.8)


def icon_rocket(ctx, cx, cy, s):
    for side in (-1, 1):
        soft_fill(ctx, lambda c, side=side: polygon(c, [(cx + side * s * 0.12, cy + s * 0.1),
                                                        (cx + side * s * 0.3, cy + s * 0.4),
                                                        (cx + side * s * 0.1, cy + s * 0.32)]),
                  P["red"], INK, cx - s * 0.3, cy, cx + s * 0.3, cy + s * 0.4, line=1.5)
    glow(ctx, cx, cy + s * 0.44, s * 0.16, (255, 170, 60), 0.9, 0.3)
    soft_fill(ctx, lambda c: ellipse(c, cx, cy, s * 0.15, s * 0.42), SP["light"], INK, cx - s * 0.15, cy - s * 0.42,
              cx + s * 0.15, cy + s * 0.42, line=2)
    soft_fill(ctx, lambda c: circle(c, cx, cy - s * 0.1, s * 0.07), SP["accent"], INK, cx - s * 0.07, cy - s * 0.17,
              cx + s * 0.07, cy - s * 0.03, line=1.2)


def icon_dish(ctx, cx, cy, s):
    stroke_line(ctx, [(cx, cy + s * 0.05), (cx, cy + s * 0.4)], P["wood_dark"], s * 0.08)
    stroke_line(ctx, [(cx - s * 0.2, cy + s * 0.4), (cx + s * 0.2, cy + s * 0.4)], P["wood_dark"], s * 0.08)
    soft_fill(ctx, lambda c: (c.save(), c.translate(cx, cy - s * 0.05), c.rotate(math.radians(-30)),
                              c.arc(0, 0, s * 0.36, 0, math.pi), c.close_path(), c.restore()), P["metal"], INK,
              cx - s * 0.36, cy - s * 0.4, cx + s * 0.36, cy + s * 0.3, line=2)
    for r in (0.5, 0.62):
        ctx.arc(cx + s * 0.08, cy - s * 0.1, s * r * 0.6, math.radians(-80), math.radians(-20))
        set_colour(ctx, P["gold"])
        ctx.set_line_width(2.5)
        ctx.stroke()


def icon_medal(ctx, cx, cy, s):
    for dx, colour in ((-0.12, P["blue"]), (0.12, P["red"])):
        soft_fill(ctx, lambda c, dx=dx: polygon(c, [(cx + s * dx - s * 0.1, cy - s * 0.44),
                                                    (cx + s * dx + s * 0.1, cy - s * 0.44),
                                                    (cx + s * dx * 0.3, cy)]), colour, INK, cx - s * 0.25,
                  cy - s * 0.44, cx + s * 0.25, cy, line=1.5)
    soft_fill(ctx, lambda c: circle(c, cx, cy + s * 0.12, s * 0.26), P["gold"], INK, cx - s * 0.26, cy - s * 0.14,
              cx + s * 0.26, cy + s * 0.38, line=2)
    soft_fill(ctx, lambda c: star_path(c, cx, cy + s * 0.12, s * 0.16, s * 0.07), (255, 236, 150), INK,
              cx - s * 0.16, cy - s * 0.04, cx + s * 0.16, cy + s * 0.28, line=1.2)


def icon_asteroid(ctx, cx, cy, s):
    ctx.arc(cx + s * 0.06, cy + s * 0.14, s * 0.4, math.radians(200), math.radians(340))
    set_colour(ctx, (120, 200, 255), 0.9)
    ctx.set_line_width(s * 0.08)
    ctx.stroke()
    for k in range(3):
        stroke_line(ctx, [(cx - s * 0.36 + k * s * 0.08, cy - s * 0.42 + k * s * 0.04),
                          (cx - s * 0.12 + k * s * 0.04, cy - s * 0.16 + k * s * 0.02)], (255, 190, 90), 2, 0.8)
    soft_fill(ctx, lambda c: blob_path(c, cx - s * 0.02, cy - s * 0.08, s * 0.2, 7, "ach-rock", 0.2), P["stone"],
              INK, cx - s * 0.22, cy - s * 0.28, cx + s * 0.18, cy + s * 0.12, line=1.8)
    spark(ctx, cx + s * 0.2, cy - s * 0.24, s * 0.14, (255, 240, 150))


def from_resource(name):
    return lambda ctx, cx, cy, s: resource_icon(ctx, name, cx, cy, s * 0.9)


# Frame by frame, as the achievements name them.
ICONS = [
    from_resource("spaceSuit"),   # 0 space suits
    icon_airship,                 # 1 airship bonus
    icon_gate,                    # 2 gates
    from_resource("balloons"),    # 3 balloons
    from_resource("bread"),       # 4 bread
    icon_bridge,                  # 5 bridges
    from_resource("umbrellas"),   # 6 umbrellas
    icon_lamp,                    # 7 coral lamps
    from_resource("coral"),       # 8 coral
    from_resource("crystals"),    # 9 crystal deposits
    icon_trophy,                  # 10 the whole campaign
    icon_fish,                    # 11 underwater bonus
    icon_house,                   # 12 houses
    from_resource("scrapMetal"),  # 13 scrap metal
    icon_pipe,                    # 14 pipes
    icon_cog,                     # 15 underground bonus
    icon_conveyor,                # 16 conveyor belts
    icon_rocket,                  # 17 final bonus
    icon_dish,                    # 18 signal bonus
    icon_medal,                   # 19 every challenge
    icon_asteroid,                # 20 asteroids
    from_resource("vapour"),      # 21 vapour
]


@strip("frontend/achIcons.png", 56, 56, 22)
def icons(ctx, i, w, h):
    text_free(ctx)
    # A pale badge behind every icon, so that it reads on any flag colour.
    soft_fill(ctx, lambda c: circle(c, w / 2, h / 2, 25), P["cream"], INK, 3, 3, w - 3, h - 3, line=2, light=1.1)
    ICONS[i](ctx, w / 2, h / 2, 40)


TOTEM_LOOKS = [
    # wood, face paint, crest
    ((176, 116, 62), F["base"], "leaves"),
    ((198, 174, 128), (96, 168, 150), "wings"),
    ((120, 150, 170), SEA["accent"], "fins"),
    ((140, 116, 100), (120, 210, 220), "horns"),
    ((150, 150, 176), SP["accent"], "star"),
]
TOTEM_W, TOTEM_H = 120, 100


def totem(ctx, wood, paint, crest, seed):
    w, h = TOTEM_W, TOTEM_H
    x0, x1, y0, y1 = 22, w - 22, 10, h - 4
    if crest == "wings":
        for side in (-1, 1):
            soft_fill(ctx, lambda c, side=side: polygon(c, [(w / 2 + side * 36, 30), (w / 2 + side * 58, 18),
                                                            (w / 2 + side * 52, 56)]), paint, INK, 0, 18, w, 56,
                      line=2)
    elif crest == "fins":
        for side in (-1, 1):
            soft_fill(ctx, lambda c, side=side: polygon(c, [(w / 2 + side * 36, 40), (w / 2 + side * 58, 62),
                                                            (w / 2 + side * 36, 74)]), paint, INK, 0, 40, w, 74,
                      line=2)
    soft_fill(ctx, lambda c: rounded_rect(c, x0, y0, x1 - x0, y1 - y0, 12), wood, INK, x0, y0, x1, y1, line=3)
    rng = Rng(seed)
    for k in range(5):
        gx = x0 + 8 + rng.uniform(0, x1 - x0 - 16)
        stroke_line(ctx, [(gx, y0 + 6), (gx + rng.uniform(-3, 3), y1 - 6)], shade(wood, 0.8), 1, 0.4)
    # The face: painted brows, round eyes and a wide mouth.
    for side in (-1, 1):
        ex = w / 2 + side * 17
        stroke_line(ctx, [(ex - 10, 32 - side * 0), (ex + 10, 28)], paint, 5)
        soft_fill(ctx, lambda c, ex=ex: circle(c, ex, 44, 9), (252, 244, 224), INK, ex - 9, 35, ex + 9, 53, line=2)
        circle(ctx, ex, 45, 4)
        set_colour(ctx, INK)
        ctx.fill()
    soft_fill(ctx, lambda c: rounded_rect(c, w / 2 - 20, 62, 40, 18, 8), shade(paint, 0.7), INK, w / 2 - 20, 62,
              w / 2 + 20, 80, line=2)
    for k in range(4):
        x = w / 2 - 14 + k * 9.5
        soft_fill(ctx, lambda c, x=x: rounded_rect(c, x - 3, 64, 7, 7, 2), (252, 244, 224), INK, x - 3, 64, x + 4,
                  71, line=1)
    if crest == "leaves":
        for k, a in enumerate((-40, -10, 20, 50)):
            ctx.save()
            ctx.translate(w / 2 - 24 + k * 16, 12)
            ctx.rotate(math.radians(a))
            soft_fill(ctx, lambda c: ellipse(c, 0, -6, 5, 10), paint, INK, -5, -16, 5, 4, line=1.5)
            ctx.restore()
    elif crest == "horns":
        for side in (-1, 1):
            soft_fill(ctx, lambda c, side=side: polygon(c, [(w / 2 + side * 20, 14), (w / 2 + side * 34, 2),
                                                            (w / 2 + side * 30, 18)]), (236, 228, 206), INK, 0, 0, w,
                      18, line=1.5)
    elif crest == "star":
        soft_fill(ctx, lambda c: star_path(c, w / 2, 14, 12, 5), P["gold"], INK, w / 2 - 12, 2, w / 2 + 12, 26,
                  line=1.5)


def make_totem(t):
    wood, paint, crest = TOTEM_LOOKS[t - 1]

    @image(f"frontend/achTotem{t}.png", TOTEM_W, TOTEM_H)
    def draw(ctx, w, h):
        text_free(ctx)
        totem(ctx, wood, paint, crest, f"ach-totem{t}")

    return draw


for _t in range(1, 6):
    make_totem(_t)
