"""Level backdrops of every scenery style and their moving parts: the forests in three depths with their leaves, the
waterfall and its mist, the temple in the sky and its underside with the steam vents, the sea (deepening level by
level) with the satellite and the dolphin, the caves (one long picture per three levels), space with the station, the
planet and its surface, and the airship.

The backdrops sit behind the tiles and buildings, so they stay calm: soft gradients, few outlines, the lightest and
busiest parts away from the middle rows where the level is played. Depth layers of one backdrop are transparent
where the layer behind shows through.
"""

import math

import cairo

from artlib import *

W, H = 1024, 768
FOREST = palette("forest")
TEMPLE = palette("temple")
SEA = palette("sea")
CAVES = palette("caves")
SPACE = palette("space")

# --------------------------------------------------------------------------------------------------------------------
# Shared pieces


def paint_sky(ctx, w, h, stops):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vgradient(0, h, stops))
    ctx.fill()


def ridge(ctx, w, h, base, amp, bumps, seed, colour, ink=None, shade_to=0.8):
    ridge_path(ctx, w, h, base, amp, bumps, seed)
    ctx.set_source(vgradient(base - amp, h, [(0, shade(colour, 1.08)), (1, shade(colour, shade_to))]))
    ctx.fill_preserve()
    if ink:
        set_colour(ctx, ink, 0.35)
        ctx.set_line_width(2)
        ctx.stroke()
    ctx.new_path()


def soft_blob(ctx, cx, cy, r, colour, alpha, seed, bumps=7):
    blob_path(ctx, cx, cy, r, bumps, seed, 0.2)
    set_colour(ctx, colour, alpha)
    ctx.fill()


def round_tree(ctx, x, base, height, leaf, trunk, ink, seed, line=2.0):
    """A soft round-topped tree: trunk and three leafy lobes."""
    r = height * 0.3
    tw = max(4, height * 0.07)
    ctx.rectangle(x - tw / 2, base - height * 0.45, tw, height * 0.45 + 4)
    set_colour(ctx, trunk)
    ctx.fill_preserve()
    set_colour(ctx, ink, 0.5)
    ctx.set_line_width(line * 0.7)
    ctx.stroke()
    rng = Rng(seed)
    lobes = [(x - r * 0.55, base - height * 0.55, r * 0.75), (x + r * 0.55, base - height * 0.58, r * 0.7),
             (x + rng.uniform(-4, 4), base - height * 0.78, r)]
    for k, (lx, ly, lr) in enumerate(lobes):
        soft_fill(ctx, lambda c, lx=lx, ly=ly, lr=lr, k=k: blob_path(c, lx, ly, lr, 7, f"{seed}-{k}", 0.12), leaf, ink,
                  lx - lr, ly - lr, lx + lr, ly + lr, line=line, light=1.2, dark=0.78, outline_alpha=0.5)
    highlight(ctx, x - r * 0.3, base - height * 0.85, r * 0.35, r * 0.2, 0.25)


def pine(ctx, x, base, height, colour, ink, line=1.6):
    w = height * 0.42
    for k in range(3):
        top = base - height + k * height * 0.24
        bottom = top + height * 0.42
        half = w * (0.45 + 0.25 * k)

        def tier(c, top=top, bottom=bottom, half=half):
            polygon(c, [(x, top), (x + half, bottom), (x - half, bottom)])
        soft_fill(ctx, tier, colour, ink, x - half, top, x + half, bottom, line=line, light=1.15, dark=0.8,
                  outline_alpha=0.45)


def grass_edge(ctx, w, y, colour, ink, seed, height=14):
    rng = Rng(seed)
    ctx.move_to(-2, y + height)
    x = -2
    while x < w + 4:
        ctx.line_to(x, y + rng.uniform(0, height * 0.5))
        x += rng.uniform(6, 12)
        ctx.line_to(x, y + height * 0.7)
    ctx.line_to(w + 4, y + height)
    ctx.close_path()
    set_colour(ctx, colour)
    ctx.fill_preserve()
    set_colour(ctx, ink, 0.3)
    ctx.set_line_width(1.2)
    ctx.stroke()


def fluffy_cloud(ctx, cx, cy, w, h, seed, alpha=1.0, tint=(214, 226, 240)):
    rng = Rng(seed)
    puffs = []
    n = 6
    for k in range(n):
        x = cx - w * 0.38 + w * 0.76 * k / (n - 1) + rng.uniform(-5, 5)
        r = h * (0.28 + 0.2 * math.sin(math.pi * k / (n - 1))) + rng.uniform(-3, 3)
        puffs.append((x, cy - r * 0.3, r))

    def shape(c):
        for x, y, r in puffs:
            circle(c, x, y, r)
        rounded_rect(c, cx - w * 0.45, cy - h * 0.1, w * 0.9, h * 0.4, h * 0.2)

    ctx.push_group()
    shape(ctx)
    set_colour(ctx, (120, 140, 170), 0.4)
    ctx.set_line_width(3)
    ctx.stroke()
    shape(ctx)
    ctx.set_source(vgradient(cy - h * 0.5, cy + h * 0.35, [(0, (255, 255, 255)), (0.6, (246, 249, 252)), (1, tint)]))
    ctx.fill()
    for x, y, r in puffs[1:-1]:
        highlight(ctx, x - r * 0.25, y - r * 0.35, r * 0.4, r * 0.22, 0.5)
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(alpha)


# --------------------------------------------------------------------------------------------------------------------
# Forest 1 and 2: sky and far hills, a middle row of trees, and a frame of near foliage at the edges

FOREST_LOOKS = {
    1: dict(sky=[(0, (120, 190, 236)), (0.55, (186, 226, 240)), (1, (222, 240, 214))], far=(150, 196, 150),
            mid=(98, 162, 80), leaf=(86, 150, 62), near=(62, 120, 44), trunk=(120, 84, 52)),
    2: dict(sky=[(0, (246, 178, 120)), (0.5, (250, 214, 160)), (1, (232, 232, 190))], far=(186, 170, 130),
            mid=(140, 150, 70), leaf=(176, 140, 58), near=(110, 104, 44), trunk=(110, 74, 48)),
}


def forest_back(ctx, w, h, look, seed):
    paint_sky(ctx, w, h, look["sky"])
    glow(ctx, w * 0.78, h * 0.16, 70, (255, 250, 220), 0.55, 0.3)
    for k, (x, y, cw) in enumerate(((180, 110, 220), (620, 70, 180), (880, 170, 150))):
        fluffy_cloud(ctx, x, y, cw, cw * 0.42, f"{seed}-cloud-{k}", 0.8)
    ridge(ctx, w, h, h * 0.55, 60, 2.2, f"{seed}-far", shade(look["far"], 1.1))
    ridge(ctx, w, h, h * 0.68, 40, 3.1, f"{seed}-near", look["far"], FOREST["ink"])


def forest_middle(ctx, w, h, look, seed):
    rng = Rng(seed)
    ink = FOREST["ink"]
    x = -20
    while x < w + 40:
        height = rng.uniform(150, 230)
        base = h * 0.8 + rng.uniform(-10, 16)
        if rng.next() < 0.35:
            pine(ctx, x, base, height, shade(look["mid"], 0.9), ink)
        else:
            round_tree(ctx, x, base, height, look["mid"], look["trunk"], ink, f"{seed}-{int(x)}")
        x += rng.uniform(70, 120)
    ridge(ctx, w, h, h * 0.84, 10, 4, f"{seed}-floor", shade(look["mid"], 0.85), ink)


def forest_front(ctx, w, h, look, seed):
    """Near foliage: leafy boughs over the top corners and bushes and grass along the bottom. The middle rows stay
    clear, so the level in front reads well and the layer costs little to draw."""
    ink = FOREST["ink"]
    for side in (0, 1):
        rng = Rng(f"{seed}-{side}")
        # A bough reaching in from the edge, then its leaves.
        x0 = -10 if side == 0 else w + 10
        x1 = 200 if side == 0 else w - 200
        inked_line(ctx, [(x0, 40), ((x0 + x1) / 2, 70), (x1, 50)], look["trunk"], ink, 12)
        for k in range(10):
            cx = (rng.uniform(-40, 240) if side == 0 else w - rng.uniform(-40, 240))
            cy = rng.uniform(-40, 100)
            r = rng.uniform(36, 70)
            soft_fill(ctx, lambda c, cx=cx, cy=cy, r=r, k=k: blob_path(c, cx, cy, r, 8, f"{seed}-{side}-{k}", 0.15),
                      look["near"] if k % 2 else look["leaf"], ink, cx - r, cy - r, cx + r, cy + r, line=2.2,
                      light=1.2, dark=0.75, outline_alpha=0.5)
        for k in range(4):
            cx = (rng.uniform(-20, 160) if side == 0 else w - rng.uniform(-20, 160))
            r = rng.uniform(30, 54)
            cy = h - 30 - r * 0.4
            soft_fill(ctx, lambda c, cx=cx, cy=cy, r=r, k=k: blob_path(c, cx, cy, r, 7, f"{seed}-bush-{side}-{k}",
                                                                       0.14),
                      look["leaf"] if k % 2 else look["near"], ink, cx - r, cy - r, cx + r, cy + r, line=2,
                      light=1.2, dark=0.75, outline_alpha=0.5)
    ctx.rectangle(0, h - 40, w, 40)
    ctx.set_source(vgradient(h - 40, h, [(0, look["near"]), (1, shade(look["near"], 0.6))]))
    ctx.fill()
    grass_edge(ctx, w, h - 54, look["leaf"], ink, f"{seed}-grass")


@image("scenery/forest1Layer1.png", W, H)
def forest1_layer1(ctx, w, h):
    forest_back(ctx, w, h, FOREST_LOOKS[1], "f1")


@image("scenery/forest1Layer3.png", W, H)
def forest1_layer3(ctx, w, h):
    forest_middle(ctx, w, h, FOREST_LOOKS[1], "f1-mid")


@image("scenery/forest1Layer5.png", W, H)
def forest1_layer5(ctx, w, h):
    forest_front(ctx, w, h, FOREST_LOOKS[1], "f1-front")


@image("scenery/forest2Layer1.png", W, H)
def forest2_layer1(ctx, w, h):
    forest_back(ctx, w, h, FOREST_LOOKS[2], "f2")


@image("scenery/forest2Layer3.png", W, H)
def forest2_layer3(ctx, w, h):
    forest_middle(ctx, w, h, FOREST_LOOKS[2], "f2-mid")


@image("scenery/forest2Layer5.png", W, H)
def forest2_layer5(ctx, w, h):
    forest_front(ctx, w, h, FOREST_LOOKS[2], "f2-front")


def leaf(ctx, w, h, colour):
    cx, cy = w / 2, h / 2
    r = min(w, h) * 0.42

    def shape(c):
        c.move_to(cx - r, cy)
        c.curve_to(cx - r * 0.4, cy - r * 0.9, cx + r * 0.5, cy - r * 0.7, cx + r, cy)
        c.curve_to(cx + r * 0.5, cy + r * 0.7, cx - r * 0.4, cy + r * 0.9, cx - r, cy)
        c.close_path()
    soft_fill(ctx, shape, colour, FOREST["ink"], cx - r, cy - r, cx + r, cy + r, line=1.0, light=1.25, dark=0.75)
    stroke_line(ctx, [(cx - r * 0.9, cy), (cx + r * 0.8, cy)], shade(colour, 0.65), 0.8, 0.8)


@image("scenery/leaf1.png", 14, 14)
def leaf_1(ctx, w, h):
    leaf(ctx, w, h, (150, 180, 80))


@image("scenery/leaf2.png", 20, 20)
def leaf_2(ctx, w, h):
    leaf(ctx, w, h, (214, 150, 60))


@image("scenery/leaf3.png", 28, 28)
def leaf_3(ctx, w, h):
    leaf(ctx, w, h, (200, 96, 56))


# --------------------------------------------------------------------------------------------------------------------
# The waterfall forest: the water falls through a gap between two cliffs; its two layers repeat every 768 px

FALL_LEFT, FALL_RIGHT = 392, 632
FALL_W = FALL_RIGHT - FALL_LEFT


def water_streaks(ctx, w, h, seed, colour, alpha, count):
    rng = Rng(seed)
    for _ in range(count):
        x = rng.uniform(4, w - 4)
        y = rng.uniform(0, h)
        length = rng.uniform(40, 160)
        width = rng.uniform(2, 6)
        for shift in (-h, 0, h):  # drawn three times so the strip repeats without a seam
            stroke_line(ctx, [(x, y + shift), (x, y + shift + length)], colour, width, alpha)


@image("scenery/waterfallBack.png", FALL_W, H)
def waterfall_back(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(hgradient(0, w, [(0, (60, 130, 170)), (0.5, (110, 184, 220)), (1, (60, 130, 170))]))
    ctx.fill()
    water_streaks(ctx, w, h, "fall-back", (40, 100, 150), 0.5, 40)
    water_streaks(ctx, w, h, "fall-back-light", (180, 226, 246), 0.4, 30)


@image("scenery/waterfallFront.png", FALL_W, H)
def waterfall_front(ctx, w, h):
    water_streaks(ctx, w, h, "fall-front", (236, 250, 255), 0.65, 36)
    water_streaks(ctx, w, h, "fall-front-mid", (150, 210, 240), 0.5, 24)


FALL_TOP = 236  # where the water pours over the lip


def cliff(ctx, x0, x1, top, h, seed, colour, ink, look):
    """A rock face from the screen's edge x0 to the gap at x1, with ledges, strata and moss."""
    rng = Rng(seed)
    pts = [(x0, h + 4), (x0, top + 40)]
    steps = 8
    for k in range(1, steps):
        t = k / steps
        pts.append((x0 + (x1 - x0) * t, top + 40 * (1 - t) + rng.uniform(-12, 12)))
    y = top
    while y < h:
        pts.append((x1 + rng.uniform(-8, 8), y))
        y += 48
    pts.append((x1, h + 4))
    soft_fill(ctx, lambda c: polygon(c, pts), colour, ink, min(x0, x1), top, max(x0, x1), h, line=2.4,
              light=1.2, dark=0.62, outline_alpha=0.6)
    ctx.save()
    polygon(ctx, pts)
    ctx.clip()
    for k in range(9):  # strata
        yy = top + 50 + k * 56 + rng.uniform(-8, 8)
        xa = x0 + (x1 - x0) * rng.uniform(0.0, 0.3)
        xb = x0 + (x1 - x0) * rng.uniform(0.6, 1.0)
        stroke_line(ctx, [(xa, yy), ((xa + xb) / 2, yy + rng.uniform(-6, 6)), (xb, yy + rng.uniform(-6, 6))],
                    shade(colour, 0.72), 2.2, 0.55)
    for k in range(7):  # moss and little ferns on the ledges
        mx = x0 + (x1 - x0) * rng.uniform(0.1, 0.9)
        my = top + rng.uniform(60, h - top - 80)
        soft_blob(ctx, mx, my, rng.uniform(14, 26), look["mid"], 0.85, f"{seed}-moss-{k}")
    ctx.restore()


@image("scenery/waterfallLayer2.png", W, H)
def waterfall_layer2(ctx, w, h):
    look = FOREST_LOOKS[1]
    ink = FOREST["ink"]
    # Sky and hills everywhere but the gap the water falls through.
    ctx.save()
    ctx.rectangle(0, 0, w, h)
    ctx.rectangle(FALL_RIGHT, FALL_TOP, -FALL_W, h)  # the opposite winding cuts the gap out
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.clip()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)  # the clouds' puffs overlap
    forest_back(ctx, w, h, look, "wf")
    # The river above the falls, running toward the lip between the hills.
    polygon(ctx, [(FALL_LEFT + 40, FALL_TOP - 70), (FALL_RIGHT - 40, FALL_TOP - 70), (FALL_RIGHT, FALL_TOP),
                  (FALL_LEFT, FALL_TOP)])
    ctx.set_source(vgradient(FALL_TOP - 70, FALL_TOP, [(0, (150, 206, 230)), (1, (96, 170, 210))]))
    ctx.fill()
    rock = (168, 150, 124)
    cliff(ctx, -10, FALL_LEFT + 4, FALL_TOP - 20, h, "cliff-left", rock, ink, look)
    cliff(ctx, w + 10, FALL_RIGHT - 4, FALL_TOP - 10, h, "cliff-right", shade(rock, 0.92), ink, look)
    ctx.restore()
    # The lip the water pours over.
    soft_fill(ctx, lambda c: rounded_rect(c, FALL_LEFT - 24, FALL_TOP - 14, FALL_W + 48, 22, 10), (140, 126, 106),
              ink, FALL_LEFT, FALL_TOP - 14, FALL_RIGHT, FALL_TOP + 8, line=2)
    for x0, x1, y in ((-10, FALL_LEFT + 20, FALL_TOP + 14), (FALL_RIGHT - 20, w + 10, FALL_TOP + 24)):
        ctx.save()
        ctx.rectangle(x0, y - 30, x1 - x0, 50)
        ctx.clip()
        grass_edge(ctx, w, y - 24, look["mid"], ink, f"moss-{x0}")
        ctx.restore()


@image("scenery/waterfallMist.png", W, H)
def waterfall_mist(ctx, w, h):
    rng = Rng("mist")
    for k in range(28):
        x = (k + 0.5) * w / 28 + rng.uniform(-10, 10)
        y = h * 0.86 + rng.uniform(-30, 20)
        r = rng.uniform(50, 90)
        # Each puff is drawn on both edges too, so the band repeats every 1024 px without a seam.
        for shift in (-w, 0, w):
            ctx.set_source(radial(x + shift, y, r, [(0, (255, 255, 255), 0.5), (1, (255, 255, 255), 0)]))
            circle(ctx, x + shift, y, r)
            ctx.fill()


@image("scenery/waterfallLayer4.png", W, H)
def waterfall_layer4(ctx, w, h):
    look = FOREST_LOOKS[1]
    ink = FOREST["ink"]
    # The pool the water falls into, with foam, and the near foliage over it.
    ctx.save()
    ellipse(ctx, w / 2, h - 10, 330, 60)
    ctx.set_source(vgradient(h - 70, h, [(0, (120, 196, 226)), (1, (50, 120, 160))]))
    ctx.fill()
    ctx.restore()
    rng = Rng("foam")
    for k in range(16):
        x = FALL_LEFT + rng.uniform(0, FALL_W)
        soft_blob(ctx, x, h - 58 + rng.uniform(-8, 8), rng.uniform(14, 26), (255, 255, 255), 0.75, f"foam-{k}")
    forest_front(ctx, w, h, look, "wf-front")


# --------------------------------------------------------------------------------------------------------------------
# The temple in the sky and its underside

TEMPLE_SKY = [(0, (92, 150, 214)), (0.6, (160, 204, 236)), (1, (226, 238, 246))]


@image("scenery/templeSky.png", W, H)
def temple_sky(ctx, w, h):
    paint_sky(ctx, w, h, TEMPLE_SKY)
    glow(ctx, 140, 120, 90, (255, 248, 214), 0.6, 0.3)
    rng = Rng("temple-sky")
    for k in range(7):
        fluffy_cloud(ctx, rng.uniform(0, w), rng.uniform(h * 0.45, h * 0.95), rng.uniform(160, 300), 70,
                     f"temple-far-{k}", 0.55)


def floating_island(ctx, cx, top, w, depth, ink, seed):
    """An upside-down rocky cone with a grassy top."""
    rng = Rng(seed)
    pts = [(cx - w / 2, top)]
    for k in range(1, 8):
        t = k / 8
        pts.append((cx - w / 2 + w * t, top + rng.uniform(-4, 4)))
    pts.append((cx + w / 2, top))
    for k in range(1, 7):
        t = k / 7
        pts.append((cx + w / 2 * (1 - t) + rng.uniform(-16, 16), top + depth * math.sin(t * math.pi / 2) * (0.4 + 0.6 * t)))
    pts.append((cx, top + depth))
    for k in range(6, 0, -1):
        t = k / 7
        pts.append((cx - w / 2 * (1 - t) + rng.uniform(-16, 16), top + depth * math.sin(t * math.pi / 2) * (0.4 + 0.6 * t)))
    soft_fill(ctx, lambda c: polygon(c, pts), (150, 120, 92), ink, cx - w / 2, top, cx + w / 2, top + depth, line=2.4,
              light=1.1, dark=0.65, outline_alpha=0.6)
    soft_fill(ctx, lambda c: rounded_rect(c, cx - w / 2 - 6, top - 8, w + 12, 18, 9), FOREST["base"], ink,
              cx - w / 2, top - 8, cx + w / 2, top + 10, line=2)


def temple_building(ctx, cx, base, w, h, ink):
    stone = TEMPLE["base"]
    roof = TEMPLE["accent"]
    # Steps, columns, the pediment and a round roof.
    for k in range(3):
        soft_fill(ctx, lambda c, k=k: c.rectangle(cx - w / 2 - 16 + k * 10, base - 12 * (k + 1), w + 32 - k * 20, 12),
                  shade(stone, 1.05 - 0.05 * k), ink, cx - w / 2, base - 36, cx + w / 2, base, line=1.6)
    columns = 6
    col_top = base - 36 - h * 0.55
    for k in range(columns):
        x = cx - w / 2 + 14 + (w - 28) * k / (columns - 1)
        soft_fill(ctx, lambda c, x=x: c.rectangle(x - 9, col_top, 18, h * 0.55), stone, ink, x - 9, col_top, x + 9,
                  base - 36, line=1.6, light=1.3, dark=0.8)
    ctx.rectangle(cx - w / 2 + 20, col_top, w - 40, h * 0.55)
    set_colour(ctx, shade(stone, 0.55), 0.55)
    ctx.fill()
    for k in range(columns):
        x = cx - w / 2 + 14 + (w - 28) * k / (columns - 1)
        soft_fill(ctx, lambda c, x=x: c.rectangle(x - 9, col_top, 18, h * 0.55), stone, ink, x - 9, col_top, x + 9,
                  base - 36, line=1.6, light=1.3, dark=0.8)
    soft_fill(ctx, lambda c: polygon(c, [(cx - w / 2 - 10, col_top), (cx + w / 2 + 10, col_top), (cx, col_top - h * 0.28)]),
              shade(stone, 1.08), ink, cx - w / 2, col_top - h * 0.28, cx + w / 2, col_top, line=2)
    soft_fill(ctx, lambda c: ellipse(c, cx, col_top - h * 0.3, w * 0.16, h * 0.14), roof, ink, cx - w * 0.16,
              col_top - h * 0.44, cx + w * 0.16, col_top - h * 0.16, line=2)


@image("scenery/templeFloating.png", 760, 560)
def temple_floating(ctx, w, h):
    ink = TEMPLE["ink"]
    floating_island(ctx, w / 2, h * 0.62, w * 0.9, h * 0.36, ink, "island")
    temple_building(ctx, w / 2, h * 0.62 - 6, w * 0.46, h * 0.52, ink)
    round_tree(ctx, w * 0.14, h * 0.62 - 4, 110, FOREST["base"], FOREST["wood"], ink, "isle-tree-1")
    round_tree(ctx, w * 0.86, h * 0.62 - 4, 90, FOREST["dark"], FOREST["wood"], ink, "isle-tree-2")


# The sky below the island is a layer of its own, so that the clouds drift between it and the island.
@image("scenery/templeUndersideSky.png", W, H)
def temple_underside_sky(ctx, w, h):
    paint_sky(ctx, w, h, [(0, (130, 180, 226)), (1, (214, 232, 246))])


@image("scenery/templeUnderside.png", W, H)
def temple_underside(ctx, w, h):
    ink = TEMPLE["ink"]
    rock = (140, 112, 88)
    # The underside of the island fills the top of the screen and hangs down into a point.
    pts = [(-10, -10), (w + 10, -10), (w + 10, 150)]
    rng = Rng("underside")
    for k in range(1, 12):
        t = k / 12
        x = w + 10 - (w + 20) * t
        y = 150 + 430 * math.sin(t * math.pi) ** 1.6 + rng.uniform(-14, 14)
        pts.append((x, y))
    pts.append((-10, 150))
    soft_fill(ctx, lambda c: polygon(c, pts), rock, ink, 0, 0, w, 600, line=3, light=1.1, dark=0.6, outline_alpha=0.6)
    for k in range(14):
        x, y = rng.uniform(60, w - 60), rng.uniform(30, 380)
        stroke_line(ctx, [(x, y), (x + rng.uniform(-40, 40), y + rng.uniform(20, 60))], shade(rock, 0.7), 3, 0.6)
    # Hanging roots and the metal works with their three vents (kind 0 blows right, 1 and 2 rise).
    for k in range(10):
        x = rng.uniform(100, w - 100)
        stroke_line(ctx, [(x, 200), (x + rng.uniform(-20, 20), 260 + rng.uniform(0, 120))], (96, 74, 50), 3, 0.8)
    metal = palette("shell")["metal"]
    for (vx, vy, kind) in ((737, 346, 0), (321, 206, 1), (677, 673, 2)):
        if kind == 0:
            soft_fill(ctx, lambda c: rounded_rect(c, vx - 90, vy - 16, 90, 32, 8), metal, ink, vx - 90, vy - 16, vx,
                      vy + 16, line=2)
            soft_fill(ctx, lambda c: rounded_rect(c, vx - 8, vy - 22, 16, 44, 5), shade(metal, 0.8), ink, vx - 8,
                      vy - 22, vx + 8, vy + 22, line=2)
        else:
            top = vy
            soft_fill(ctx, lambda c: rounded_rect(c, vx - 16, top, 32, 70, 6), metal, ink, vx - 16, top, vx + 16,
                      top + 70, line=2)
            soft_fill(ctx, lambda c: rounded_rect(c, vx - 22, top - 6, 44, 14, 5), shade(metal, 0.8), ink, vx - 22,
                      top - 6, vx + 22, top + 8, line=2)
    # The third vent stands on a little hanging platform near the bottom of the screen.
    soft_fill(ctx, lambda c: rounded_rect(c, 600, 740, 160, 40, 10), shade(metal, 0.9), ink, 600, 740, 760, 780,
              line=2)
    stroke_line(ctx, [(630, 560), (630, 740)], (90, 90, 100), 3, 0.8)
    stroke_line(ctx, [(730, 560), (730, 740)], (90, 90, 100), 3, 0.8)


# --------------------------------------------------------------------------------------------------------------------
# The sea: sky above the water line (464 px above the picture's centre), deepening blue, and the sea bed

SEA_H = 1616
SEA_SURFACE = SEA_H // 2 - 464


@image("scenery/sea.png", W, SEA_H)
def sea_backdrop(ctx, w, h):
    s = SEA_SURFACE
    ctx.rectangle(0, 0, w, s)
    ctx.set_source(vgradient(0, s, [(0, (110, 180, 236)), (1, (206, 236, 248))]))
    ctx.fill()
    fluffy_cloud(ctx, 720, s - 220, 260, 100, "sea-cloud-1", 0.9)
    fluffy_cloud(ctx, 300, s - 120, 200, 80, "sea-cloud-2", 0.8)
    ctx.rectangle(0, s, w, h - s)
    ctx.set_source(vgradient(s, h, [(0, (90, 178, 214)), (0.35, (44, 120, 176)), (0.8, (24, 70, 126)),
                                    (1, (18, 52, 96))]))
    ctx.fill()
    # Waves along the water line and light rays below it.
    for k in range(0, w + 40, 40):
        ctx.arc(k, s, 20, 0, math.pi)
        set_colour(ctx, (230, 248, 255), 0.6)
        ctx.set_line_width(3)
        ctx.stroke()
    for k in range(7):
        x = 80 + k * 150
        polygon(ctx, [(x, s), (x + 40, s), (x + 160, s + 700), (x + 60, s + 700)])
        ctx.set_source(vgradient(s, s + 700, [(0, (255, 255, 255), 0.16), (1, (255, 255, 255), 0)]))
        ctx.fill()
    # The sea bed: sand, rocks, weed and coral.
    ridge(ctx, w, h, h - 110, 30, 2.5, "sea-bed", (196, 170, 120), SEA["ink"], 0.7)
    rng = Rng("sea-bed")
    for k in range(12):
        x = rng.uniform(0, w)
        base = h - 100 + rng.uniform(-10, 30)
        for j in range(3):
            stroke_line(ctx, [(x + j * 8, base), (x + j * 8 + rng.uniform(-20, 20), base - rng.uniform(60, 140))],
                        (70, 150, 90), 5, 0.8)
    for k in range(6):
        x = rng.uniform(40, w - 40)
        soft_fill(ctx, lambda c, x=x, k=k: blob_path(c, x, h - 80, 30, 6, f"coral-{k}", 0.3), SEA["accent"], SEA["ink"],
                  x - 30, h - 110, x + 30, h - 50, line=2)


# The sea's sky holds the pale daytime moon (the picture's name: the sky's own satellite) with two gulls
# passing beside it; nothing of the deep or of space belongs in it. The game hangs the picture's centre 113 px
# above the water line; the moon stands in its lower part, 64 px above the water, so that in every level whose
# sky shows it stands whole below the stock bar, and where the sky is too narrow it is wholly behind the bar.
SATELLITE_W, SATELLITE_H = 180, 200


@image("scenery/satellite.png", SATELLITE_W, SATELLITE_H)
def satellite(ctx, w, h):
    cx, cy, r = w * 0.42, h / 2 + 113 - 64, 22
    glow(ctx, cx, cy, r * 1.45, (236, 246, 255), 0.35, 0.55)
    ctx.set_source(radial(cx - 6, cy - 6, r, [(0, (252, 252, 246), 0.95), (1, (226, 232, 240), 0.9)]))
    circle(ctx, cx, cy, r)
    ctx.fill()
    # Grey seas on the moon's face, faint against the blue.
    for mx, my, mr in ((-7, -4, 6), (6, 3, 4.5), (-1, 9, 4), (9, -7, 3)):
        circle(ctx, cx + mx, cy + my, mr)
        set_colour(ctx, (196, 206, 220), 0.55)
        ctx.fill()
    circle(ctx, cx, cy, r)
    set_colour(ctx, (170, 190, 214), 0.5)
    ctx.set_line_width(1.2)
    ctx.stroke()
    # Two gulls: shallow open Ms.
    for gx, gy, gs in ((w * 0.8, cy - 6, 9), (w * 0.68, cy + 10, 6)):
        ctx.move_to(gx - gs, gy - gs * 0.2)
        ctx.curve_to(gx - gs * 0.6, gy - gs * 0.7, gx - gs * 0.2, gy - gs * 0.5, gx, gy)
        ctx.curve_to(gx + gs * 0.2, gy - gs * 0.5, gx + gs * 0.6, gy - gs * 0.7, gx + gs, gy - gs * 0.2)
        set_colour(ctx, (70, 86, 110), 0.85)
        ctx.set_line_width(1.6)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()


@strip("scenery/dolphin.png", 140, 70, 2)
def dolphin(ctx, i, w, h):
    ink = SEA["ink"]
    body = (120, 160, 200)
    tail = 8 if i == 0 else -8

    def shape(c):
        c.move_to(8, h / 2)
        c.curve_to(30, h * 0.15, 90, h * 0.18, 118, h / 2 - 4 + tail * 0.3)
        c.line_to(134, h / 2 - 14 + tail)
        c.line_to(130, h / 2 + tail * 0.5)
        c.line_to(136, h / 2 + 12 + tail)
        c.line_to(116, h / 2 + 4 + tail * 0.3)
        c.curve_to(90, h * 0.78, 30, h * 0.72, 8, h / 2)
        c.close_path()
    soft_fill(ctx, shape, body, ink, 0, h * 0.15, w, h * 0.8, line=2, light=1.3, dark=0.75)
    polygon(ctx, [(60, h * 0.24), (76, 4), (84, h * 0.26)])
    set_colour(ctx, shade(body, 0.85))
    ctx.fill_preserve()
    set_colour(ctx, ink, 0.8)
    ctx.set_line_width(1.6)
    ctx.stroke()
    circle(ctx, 26, h / 2 - 4, 3)
    set_colour(ctx, (30, 30, 40))
    ctx.fill()


# --------------------------------------------------------------------------------------------------------------------
# The caves: one long picture for every three levels, drawn at the level's place along it

CAVE_W = 1858
CAVE_LOOKS = [
    dict(wall=(46, 40, 50), rock=(70, 62, 72), glow=(80, 110, 140), crystals=0.15),  # the dark cave
    dict(wall=(112, 96, 88), rock=(150, 130, 116), glow=(255, 210, 150), crystals=0.5),
    dict(wall=(96, 100, 108), rock=(136, 140, 150), glow=(140, 220, 230), crystals=0.8),
    dict(wall=(104, 84, 104), rock=(146, 120, 146), glow=(220, 160, 240), crystals=1.0),
    dict(wall=(90, 104, 90), rock=(126, 146, 120), glow=(170, 240, 170), crystals=1.2),
]


def cave(ctx, w, h, look, seed):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vgradient(0, h, [(0, shade(look["wall"], 0.7)), (0.5, look["wall"]), (1, shade(look["wall"], 0.6))]))
    ctx.fill()
    rng = Rng(seed)
    # Pools of light along the cave, far rock walls, stalactites from the roof and stalagmites from the floor.
    for k in range(8):
        glow(ctx, rng.uniform(0, w), rng.uniform(h * 0.3, h * 0.7), rng.uniform(120, 220), look["glow"], 0.18, 0.1)
    ridge(ctx, w, h, h * 0.75, 50, 9, f"{seed}-floor-far", shade(look["rock"], 0.8))
    ridge(ctx, w, h, h * 0.88, 30, 13, f"{seed}-floor", look["rock"], CAVES["ink"], 0.6)
    ctx.save()
    ctx.translate(0, h)
    ctx.scale(1, -1)
    ridge(ctx, w, h, h * 0.88, 40, 11, f"{seed}-roof", shade(look["rock"], 0.85), CAVES["ink"], 0.6)
    ctx.restore()
    for k in range(int(w / 60)):
        x = rng.uniform(0, w)
        length = rng.uniform(40, 140)
        top = h * 0.1
        polygon(ctx, [(x - 14, top), (x + 14, top), (x + rng.uniform(-4, 4), top + length)])
        set_colour(ctx, shade(look["rock"], 0.8))
        ctx.fill()
        x = rng.uniform(0, w)
        length = rng.uniform(30, 100)
        base = h * 0.88
        polygon(ctx, [(x - 16, base), (x + 16, base), (x + rng.uniform(-4, 4), base - length)])
        set_colour(ctx, shade(look["rock"], 0.9))
        ctx.fill()
    count = int(24 * look["crystals"])
    for k in range(count):
        x = rng.uniform(0, w)
        y = h * 0.88 - rng.uniform(0, 20) if k % 2 else h * 0.12 + rng.uniform(0, 20)
        size = rng.uniform(10, 22)
        up = -1 if k % 2 else 1
        polygon(ctx, [(x - size * 0.4, y), (x, y - up * size * 1.8), (x + size * 0.4, y)])
        set_colour(ctx, look["glow"], 0.85)
        ctx.fill()
        glow(ctx, x, y - up * size, size * 1.4, look["glow"], 0.35, 0.2)


for _index, _look in enumerate(CAVE_LOOKS):
    def _cave_recipe(ctx, w, h, look=_look, index=_index):
        cave(ctx, w, h, look, f"cave-{index}")
    _cave_recipe.__name__ = f"cave_{_index}"
    image(f"scenery/cave{_index}.png", CAVE_W, H)(_cave_recipe)


# --------------------------------------------------------------------------------------------------------------------
# Space: the station, the planet and its surface (the starfield behind them is the space board's picture)


def station_part(ctx, w, h, ink, rings):
    metal = palette("shell")["metal"]
    soft_fill(ctx, lambda c: rounded_rect(c, 10, h / 2 - 18, w - 20, 36, 12), metal, ink, 10, h / 2 - 18, w - 10,
              h / 2 + 18, line=2)
    for k in range(rings):
        x = 30 + (w - 60) * k / max(1, rings - 1)
        soft_fill(ctx, lambda c, x=x: rounded_rect(c, x - 14, h / 2 - 40, 28, 80, 8), shade(metal, 0.9), ink, x - 14,
                  h / 2 - 40, x + 14, h / 2 + 40, line=2)
        for y in (h / 2 - 24, h / 2 + 24):
            circle(ctx, x, y, 4)
            set_colour(ctx, (255, 230, 140), 0.9)
            ctx.fill()


@image("scenery/stationBack.png", 300, 140)
def station_back(ctx, w, h):
    ink = SPACE["ink"]
    panel = (60, 90, 170)
    for y0 in (4, h - 40):
        soft_fill(ctx, lambda c, y0=y0: c.rectangle(30, y0, w - 60, 36), panel, ink, 30, y0, w - 30, y0 + 36, line=1.6)
        for k in range(1, 8):
            x = 30 + (w - 60) * k / 8
            stroke_line(ctx, [(x, y0), (x, y0 + 36)], shade(panel, 1.5), 1, 0.5)
    stroke_line(ctx, [(w / 2, 40), (w / 2, h - 40)], (150, 150, 170), 4)


@image("scenery/stationCentre.png", 260, 200)
def station_centre(ctx, w, h):
    ink = SPACE["ink"]
    station_part(ctx, w, h, ink, 3)
    soft_fill(ctx, lambda c: circle(c, w / 2, h / 2, 46), palette("shell")["metal"], ink, w / 2 - 46, h / 2 - 46,
              w / 2 + 46, h / 2 + 46, line=2.4)
    circle(ctx, w / 2, h / 2, 20)
    set_colour(ctx, SPACE["accent"], 0.9)
    ctx.fill()
    glow(ctx, w / 2, h / 2, 30, SPACE["accent"], 0.5, 0.3)


@image("scenery/planet.png", 360, 360)
def planet(ctx, w, h):
    cx, cy, r = w / 2, h / 2, w / 2 - 24
    ctx.set_source(radial(cx, cy, r + 22, [(0, (120, 220, 200), 0.0), (0.85, (120, 220, 200), 0.0),
                                            (0.9, (120, 220, 200), 0.35), (1, (120, 220, 200), 0)]))
    circle(ctx, cx, cy, r + 22)
    ctx.fill()
    circle(ctx, cx, cy, r)
    ctx.set_source(radial(cx - r * 0.3, cy - r * 0.3, r * 1.4, [(0, (150, 210, 170)), (0.6, (70, 140, 130)),
                                                               (1, (30, 60, 80))]))
    ctx.fill()
    ctx.save()
    circle(ctx, cx, cy, r)
    ctx.clip()
    rng = Rng("planet")
    for k in range(9):
        y = cy - r + (2 * r) * (k + 0.5) / 9
        stroke_line(ctx, [(cx - r, y + rng.uniform(-6, 6)), (cx + r, y + rng.uniform(-6, 6))], (200, 220, 160),
                    rng.uniform(4, 12), 0.25)
    ctx.restore()
    circle(ctx, cx, cy, r)
    set_colour(ctx, SPACE["ink"], 0.6)
    ctx.set_line_width(2.5)
    ctx.stroke()


@image("scenery/spaceSurface.png", 2048, 300)
def space_surface(ctx, w, h):
    ink = SPACE["ink"]
    ground = (150, 140, 170)
    ridge(ctx, w, h, 60, 24, 6, "surface", ground, ink, 0.55)
    rng = Rng("craters")
    for k in range(22):
        x = rng.uniform(20, w - 20)
        y = rng.uniform(90, h - 20)
        r = rng.uniform(14, 40)
        ellipse(ctx, x, y, r, r * 0.35)
        set_colour(ctx, shade(ground, 0.65), 0.8)
        ctx.fill()
        ellipse(ctx, x, y - r * 0.06, r * 0.8, r * 0.24)
        set_colour(ctx, shade(ground, 0.5), 0.8)
        ctx.fill()


# --------------------------------------------------------------------------------------------------------------------
# The airship: the sky it flies through and its hull


@image("scenery/airshipSky.png", W, H)
def airship_sky(ctx, w, h):
    paint_sky(ctx, w, h, [(0, (246, 196, 140)), (0.5, (250, 226, 190)), (1, (150, 200, 230))])
    rng = Rng("airship-sky")
    for k in range(8):
        fluffy_cloud(ctx, rng.uniform(0, w), rng.uniform(60, h - 60), rng.uniform(180, 320), 80, f"as-{k}", 0.7)


@image("scenery/airshipHull.png", 512, 768)
def airship_hull(ctx, w, h):
    """The ship's deck seen from above along the left half of the screen: planks between two rails, a mast, coiled
    ropes and barrels, and the bow rounding off at the top."""
    ink = FOREST["ink"]
    wood = palette("shell")["wood"]
    dark = palette("shell")["wood_dark"]
    left, right = 70, w - 70

    def deck(c):
        c.move_to(left, h + 10)
        c.line_to(left, 220)
        c.curve_to(left, 90, w / 2 - 60, 20, w / 2, 10)
        c.curve_to(w / 2 + 60, 20, right, 90, right, 220)
        c.line_to(right, h + 10)
        c.close_path()
    drop_shadow(ctx, deck, 14, 10, 0.25)
    soft_fill(ctx, deck, wood, ink, left, 10, right, h, line=4, light=1.12, dark=0.78)
    ctx.save()
    deck(ctx)
    ctx.clip()
    rng = Rng("planks")
    for k in range(1, 10):
        x = left + (right - left) * k / 10
        stroke_line(ctx, [(x, 0), (x, h)], shade(wood, 0.68), 1.6, 0.8)
        for j in range(5):
            y = rng.uniform(80, h)
            stroke_line(ctx, [(x - (right - left) / 10 + 2, y), (x - 2, y)], shade(wood, 0.7), 1.2, 0.6)
    ctx.restore()
    # Rails with their posts.
    for x in (left + 8, right - 8):
        inked_line(ctx, [(x, h + 10), (x, 220)], dark, ink, 10)
        for y in range(240, h, 70):
            soft_fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 9), shade(dark, 1.2), ink, x - 9, y - 9, x + 9, y + 9,
                      line=1.6)
    # The mast, ropes and barrels.
    cx, cy = w / 2, 380
    soft_fill(ctx, lambda c: circle(c, cx, cy, 34), dark, ink, cx - 34, cy - 34, cx + 34, cy + 34, line=3)
    highlight(ctx, cx - 10, cy - 12, 12, 8, 0.4)
    for k in range(3):
        ctx.arc(180, 600, 20 + k * 9, 0, 2 * math.pi)
        set_colour(ctx, (214, 190, 140))
        ctx.set_line_width(5)
        ctx.stroke()
    for bx, by in ((330, 560), (360, 610), (310, 620)):
        soft_fill(ctx, lambda c, bx=bx, by=by: circle(c, bx, by, 24), (170, 110, 60), ink, bx - 24, by - 24, bx + 24,
                  by + 24, line=2.4)
        ctx.arc(bx, by, 16, 0, 2 * math.pi)
        set_colour(ctx, (90, 90, 100), 0.8)
        ctx.set_line_width(3)
        ctx.stroke()
