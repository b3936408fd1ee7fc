"""Level pictures: the platform, ladder, cap and conveyor tiles of every scenery style, the stock bar with its
resource icons and pop-up corner, and the level clock.

Tiles are one 40 x 40 cell and repeat every 40 px: a platform's deck lies along the top of its cell (workers stand
on the cell above), so runs join without seams; ladders fill their cell from top to bottom. A platform cap sits in
the cell beside a run with its stub against the run: the right cap's stub starts at its left edge (the game mirrors
it for left caps), except the caves' own left cap, whose stub ends at its right edge.
"""

import math

from artlib import *

SHELL = palette("shell")
INK = SHELL["ink"]
T = 40  # one cell

DECK_TOP = 3
DECK_BOTTOM = 19

# --------------------------------------------------------------------------------------------------------------------
# Decks, caps and ladders shared by the styles


def deck(ctx, colour, ink, top=DECK_TOP, bottom=DECK_BOTTOM, light=1.3, dark=0.72):
    """A deck across the whole cell: gradient body with ink lines along its top and bottom only."""
    ctx.rectangle(0, top, T, bottom - top)
    ctx.set_source(vgradient(top, bottom, [(0, shade(colour, light)), (0.45, colour), (1, shade(colour, dark))]))
    ctx.fill()
    for y in (top, bottom):
        stroke_line(ctx, [(-2, y), (T + 2, y)], ink, 1.6, 0.9)
    stroke_line(ctx, [(-2, top + 2), (T + 2, top + 2)], shade(colour, 1.55), 1.2, 0.7)


def under_shadow(ctx, bottom=DECK_BOTTOM, depth=6, alpha=0.25):
    ctx.rectangle(0, bottom + 1, T, depth)
    ctx.set_source(vgradient(bottom + 1, bottom + 1 + depth, [(0, (0, 0, 0), alpha), (1, (0, 0, 0), 0)]))
    ctx.fill()


def cap(ctx, colour, ink, stub_on_left=True, top=DECK_TOP, bottom=DECK_BOTTOM, length=13):
    """The rounded end of a run; the flat side continues the deck of the next cell."""
    r = (bottom - top) / 2

    def path(c):
        if stub_on_left:
            c.move_to(-2, top)
            c.line_to(length - r, top)
            c.arc(length - r, top + r, r, -math.pi / 2, math.pi / 2)
            c.line_to(-2, bottom)
        else:
            c.move_to(T + 2, top)
            c.line_to(T - length + r, top)
            c.arc_negative(T - length + r, top + r, r, -math.pi / 2, math.pi / 2)
            c.line_to(T + 2, bottom)
    soft_fill(ctx, path, colour, ink, 0, top, T, bottom, line=1.6, light=1.3, dark=0.72)
    hx = length - r - 2 if stub_on_left else T - length + r + 2
    highlight(ctx, hx, top + 4, 3, 1.6, 0.4)


def rails_and_rungs(ctx, rail, rung, ink, left=9, right=31, rung_rows=(7, 20, 33), width=4.0):
    for y in rung_rows:
        inked_line(ctx, [(left, y), (right, y)], rung, ink, width - 0.8)
    for x in (left, right):
        inked_line(ctx, [(x, -2), (x, T + 2)], rail, ink, width)
        stroke_line(ctx, [(x - 0.8, -2), (x - 0.8, T + 2)], shade(rail, 1.4), 1.0, 0.6)


def rivets(ctx, points, colour, ink):
    studs(ctx, points, colour, ink, r=1.4)


# --------------------------------------------------------------------------------------------------------------------
# Forest (styles 0 to 3, the airship and any other style): wooden planks and ladders

WOOD = (186, 122, 64)
WOOD_INK = palette("forest")["ink"]


def wood_grain(ctx, seed):
    rng = Rng(seed)
    for k in range(3):
        y = DECK_TOP + 5 + k * 4 + rng.uniform(-0.8, 0.8)
        x0 = rng.uniform(-4, 10)
        stroke_line(ctx, [(x0, y), (x0 + rng.uniform(14, 30), y + rng.uniform(-0.6, 0.6))], shade(WOOD, 0.78), 0.9,
                    0.8)


@image("level/woodPlatform.png", T, T)
def wood_platform(ctx, w, h):
    under_shadow(ctx)
    deck(ctx, WOOD, WOOD_INK)
    wood_grain(ctx, "wood-deck")
    # The seam between two planks and their pegs.
    stroke_line(ctx, [(30, DECK_TOP + 1), (30, DECK_BOTTOM - 1)], shade(WOOD, 0.6), 1.2)
    rivets(ctx, [(26, DECK_TOP + 8), (34, DECK_TOP + 8)], shade(WOOD, 0.8), WOOD_INK)


@image("level/woodPlatformEnd.png", T, T)
def wood_platform_end(ctx, w, h):
    cap(ctx, WOOD, WOOD_INK)
    # A tuft of leaves where the plank ends.
    for dx, dy, r in ((10, DECK_BOTTOM + 1, 4), (6, DECK_BOTTOM + 3, 3)):
        soft_fill(ctx, lambda c, dx=dx, dy=dy, r=r: ellipse(c, dx, dy, r, r * 0.7), palette("forest")["base"],
                  WOOD_INK, dx - r, dy - r, dx + r, dy + r, line=1.0)


@image("level/woodLadder.png", T, T)
def wood_ladder(ctx, w, h):
    rails_and_rungs(ctx, (170, 110, 58), (206, 150, 88), WOOD_INK)


# --------------------------------------------------------------------------------------------------------------------
# Temple: sandstone above, riveted metal in the deep rows

STONE = (206, 182, 134)
METAL = (168, 178, 190)
TEMPLE_INK = palette("temple")["ink"]


@image("level/templePlatform.png", T, T)
def temple_platform(ctx, w, h):
    under_shadow(ctx, 21)
    deck(ctx, STONE, TEMPLE_INK, bottom=21, light=1.2, dark=0.78)
    stroke_line(ctx, [(20, DECK_TOP + 1), (20, 21 - 1)], shade(STONE, 0.7), 1.2)
    for x in (6, 33):
        stroke_line(ctx, [(x, 12), (x + 4, 12)], shade(STONE, 0.82), 1.0)


@image("level/templePlatformEnd.png", T, T)
def temple_platform_end(ctx, w, h):
    cap(ctx, STONE, TEMPLE_INK, bottom=21, length=12)


@image("level/templeLadder.png", T, T)
def temple_ladder(ctx, w, h):
    rails_and_rungs(ctx, shade(STONE, 0.92), STONE, TEMPLE_INK, width=5.0)


@image("level/templePlatformMetal.png", T, T)
def temple_platform_metal(ctx, w, h):
    under_shadow(ctx)
    deck(ctx, METAL, TEMPLE_INK, light=1.35, dark=0.7)
    stroke_line(ctx, [(0, 11), (T, 11)], shade(METAL, 0.82), 1.0)
    rivets(ctx, [(5, 7), (15, 7), (25, 7), (35, 7), (5, 15), (15, 15), (25, 15), (35, 15)], METAL, TEMPLE_INK)


@image("level/templePlatformMetalEnd.png", T, T)
def temple_platform_metal_end(ctx, w, h):
    cap(ctx, METAL, TEMPLE_INK, length=11)
    rivets(ctx, [(4, 11)], METAL, TEMPLE_INK)


@image("level/templeLadderMetal.png", T, T)
def temple_ladder_metal(ctx, w, h):
    rails_and_rungs(ctx, shade(METAL, 0.9), METAL, TEMPLE_INK, width=3.6)


# --------------------------------------------------------------------------------------------------------------------
# Sea: a lashed boardwalk near the surface, rock ledges deeper down, rope ladders

SEA = palette("sea")
DRIFTWOOD = (164, 124, 86)
SEA_ROCK = (104, 118, 128)


@image("level/seaPlatform.png", T, T)
def sea_platform(ctx, w, h):
    under_shadow(ctx)
    deck(ctx, DRIFTWOOD, SEA["ink"])
    for x in (10, 30):
        inked_line(ctx, [(x - 3, DECK_TOP - 1), (x + 3, DECK_BOTTOM + 1)], (226, 204, 150), SEA["ink"], 2.2)


@image("level/seaPlatformEnd.png", T, T)
def sea_platform_end(ctx, w, h):
    cap(ctx, DRIFTWOOD, SEA["ink"])


def rock_ledge(ctx, colour, ink, seed):
    rng = Rng(seed)
    top, bottom = DECK_TOP, DECK_BOTTOM + 2

    def path(c):
        c.move_to(-2, top)
        c.line_to(T + 2, top)
        c.line_to(T + 2, bottom - 3)
        for k in range(5, -1, -1):
            x = k * T / 5
            c.line_to(x, bottom + rng.uniform(-3, 2))
        c.line_to(-2, bottom - 3)
        c.close_path()
    soft_fill(ctx, path, colour, ink, 0, top, T, bottom, line=1.5, light=1.3, dark=0.7)
    stroke_line(ctx, [(-2, top + 2), (T + 2, top + 2)], shade(colour, 1.5), 1.2, 0.7)
    for _ in range(3):
        x, y = rng.uniform(4, 36), rng.uniform(top + 6, bottom - 4)
        circle(ctx, x, y, rng.uniform(1.2, 2.2))
        set_colour(ctx, shade(colour, 0.75), 0.8)
        ctx.fill()


@image("level/seaPlatformRock.png", T, T)
def sea_platform_rock(ctx, w, h):
    rock_ledge(ctx, SEA_ROCK, SEA["ink"], "sea-rock")


@image("level/seaPlatformRockEnd.png", T, T)
def sea_platform_rock_end(ctx, w, h):
    cap(ctx, SEA_ROCK, SEA["ink"], bottom=DECK_BOTTOM + 1, length=14)


@image("level/seaLadder.png", T, T)
def sea_ladder(ctx, w, h):
    rope = (222, 190, 128)
    for y in (7, 20, 33):
        inked_line(ctx, [(9, y), (20, y + 1.5), (31, y)], (170, 120, 72), SEA["ink"], 3.2)
    for x in (9, 31):
        inked_line(ctx, [(x, -2), (x, T + 2)], rope, SEA["ink"], 3.0)


# --------------------------------------------------------------------------------------------------------------------
# Caves: rock shelves (some with glowing crystals) and iron ladders, also used in space

CAVES = palette("caves")
CAVE_ROCK = (132, 114, 104)


@image("level/cavesPlatform.png", T, T)
def caves_platform(ctx, w, h):
    rock_ledge(ctx, CAVE_ROCK, CAVES["ink"], "cave-rock")


@image("level/cavesPlatform2.png", T, T)
def caves_platform_2(ctx, w, h):
    rock_ledge(ctx, CAVE_ROCK, CAVES["ink"], "cave-rock-2")
    glow(ctx, 24, DECK_TOP + 1, 9, CAVES["accent"], 0.5)
    for x, hgt in ((20, 7), (25, 10), (29, 6)):
        soft_fill(ctx, lambda c, x=x, hgt=hgt: polygon(c, [(x - 2, DECK_TOP + 2), (x, DECK_TOP + 2 - hgt),
                                                          (x + 2, DECK_TOP + 2)]),
                  CAVES["accent"], CAVES["ink"], x - 2, DECK_TOP - hgt, x + 2, DECK_TOP + 2, line=0.9, light=1.5)


@image("level/cavesPlatformEnd.png", T, T)
def caves_platform_end(ctx, w, h):
    cap(ctx, CAVE_ROCK, CAVES["ink"], stub_on_left=True, bottom=DECK_BOTTOM + 1, length=14)


@image("level/cavesPlatformEnd2.png", T, T)
def caves_platform_end_2(ctx, w, h):
    cap(ctx, CAVE_ROCK, CAVES["ink"], stub_on_left=False, bottom=DECK_BOTTOM + 1, length=14)
    glow(ctx, T - 9, DECK_TOP + 2, 5, CAVES["accent"], 0.6)


@image("level/cavesLadder.png", T, T)
def caves_ladder(ctx, w, h):
    rails_and_rungs(ctx, (112, 112, 120), (150, 150, 158), CAVES["ink"], width=3.6)
    rivets(ctx, [(9, 7), (31, 7), (9, 20), (31, 20), (9, 33), (31, 33)], (150, 150, 158), CAVES["ink"])


# --------------------------------------------------------------------------------------------------------------------
# Space: alternating hull panels, their cap, and the conveyor belt (every style's conveyor)

SPACE = palette("space")
HULL = (150, 158, 186)


def hull_panel(ctx, lights):
    under_shadow(ctx)
    deck(ctx, HULL, SPACE["ink"], light=1.35, dark=0.68)
    stroke_line(ctx, [(0.5, DECK_TOP + 1), (0.5, DECK_BOTTOM - 1)], shade(HULL, 0.6), 1.0)
    if lights:
        for x in (12, 28):
            glow(ctx, x, 13, 4, SPACE["accent"], 0.8)
            circle(ctx, x, 13, 1.6)
            set_colour(ctx, (230, 255, 240))
            ctx.fill()
    else:
        rivets(ctx, [(6, 8), (34, 8), (6, 15), (34, 15)], HULL, SPACE["ink"])
        stroke_line(ctx, [(12, 11.5), (28, 11.5)], shade(HULL, 0.75), 2.0)


@image("level/spacePlatform1.png", T, T)
def space_platform_1(ctx, w, h):
    hull_panel(ctx, True)


@image("level/spacePlatform2.png", T, T)
def space_platform_2(ctx, w, h):
    hull_panel(ctx, False)


@image("level/spacePlatformEnd.png", T, T)
def space_platform_end(ctx, w, h):
    cap(ctx, HULL, SPACE["ink"], length=12)
    glow(ctx, 6, 11, 3.5, (255, 120, 90), 0.8)


@strip("level/conveyer.png", T, T, 4)
def conveyer(ctx, i, w, h):
    belt = (70, 74, 92)
    top, bottom = DECK_TOP, DECK_BOTTOM
    under_shadow(ctx)
    deck(ctx, belt, SPACE["ink"], top, bottom, light=1.4, dark=0.7)
    # Chevrons move 10 px a frame toward higher columns, so the strip loops every 4 frames.
    ctx.save()
    ctx.rectangle(0, top + 1, T, bottom - top - 2)
    ctx.clip()
    for k in range(-1, 3):
        x = k * 20 + i * 5
        stroke_line(ctx, [(x, top + 4), (x + 5, (top + bottom) / 2), (x, bottom - 4)], SPACE["accent"], 2.2, 0.9)
    ctx.restore()
    for x in (4, 20, 36):
        circle(ctx, x, bottom + 3, 3)
        set_colour(ctx, (120, 124, 140))
        ctx.fill_preserve()
        set_colour(ctx, SPACE["ink"], 0.9)
        ctx.set_line_width(1.0)
        ctx.stroke()


# --------------------------------------------------------------------------------------------------------------------
# The stock bar, its icons and the pop-up corner


@image("level/backBar.png", 1024, 48)
def back_bar(ctx, w, h):
    def board(c):
        c.move_to(-4, -4)
        c.line_to(w + 4, -4)
        c.line_to(w + 4, 36)
        c.curve_to(w - 40, 44, w - 60, 40, w / 2, 41)
        c.curve_to(60, 40, 40, 44, -4, 36)
        c.close_path()
    ctx.save()
    ctx.translate(0, 3)
    board(ctx)
    set_colour(ctx, (0, 0, 0), 0.25)
    ctx.fill()
    ctx.restore()
    soft_fill(ctx, board, SHELL["wood"], INK, 0, 0, w, 42, line=2.0, light=1.25, dark=0.78)
    rng = Rng("bar-grain")
    for k in range(14):
        y = rng.uniform(6, 34)
        x0 = rng.uniform(0, w - 120)
        stroke_line(ctx, [(x0, y), (x0 + rng.uniform(60, 160), y + rng.uniform(-1, 1))], SHELL["wood_dark"], 1.0,
                    0.45)
    # Sunken slots behind the stock entries and the worker count.
    for k in range(11):
        cx = 144 + 85 * k
        rounded_rect(ctx, cx - 17, 5, 66, 30, 10)
        set_colour(ctx, SHELL["wood_dark"], 0.45)
        ctx.fill()
    rounded_rect(ctx, 6, 5, 66, 30, 10)
    set_colour(ctx, SHELL["wood_dark"], 0.45)
    ctx.fill()


ICON_NAMES = {
    "wood": "wood", "rock": "rock", "tools": "tools", "flour": "flour", "bread": "bread", "rope": "rope",
    "silk": "silk", "balloons": "balloons", "scrapMetal": "scrapMetal", "sheetMetal": "sheetMetal",
    "rubber": "rubber", "coral": "coral", "crystals": "crystals", "alphaLeaf": "alphaLeaf",
    "umbrellas": "umbrellas", "dragonEgg": "dragonEgg", "vapour": "vapour", "divingSuit": "divingSuit",
    "hardHat": "hardHat", "spaceSuit": "spaceSuit",
}


def _icon_recipe(key):
    @image(f"level/icons/{key}.png", 32, 32)
    def icon(ctx, w, h):
        resource_icon(ctx, ICON_NAMES[key], w / 2, h / 2, 28, INK)
    icon.__name__ = f"icon_{key}"
    return icon


for _key in ICON_NAMES:
    _icon_recipe(_key)


@image("level/boxCorner.png", 11, 11)
def box_corner(ctx, w, h):
    # The top-left corner of a pop-up box: drawn tinted, so the fill is white and the rim black. The rim is two
    # pixels wide, as the box's straight edges are.
    circle(ctx, 11, 11, 11)
    set_colour(ctx, (0, 0, 0))
    ctx.fill()
    circle(ctx, 11, 11, 9)
    set_colour(ctx, (255, 255, 255))
    ctx.fill()


# --------------------------------------------------------------------------------------------------------------------
# The level clock: a wheel (good time above, late time below), the hand, and the dial's frame over both

DIAL_R = 74


@image("level/timerWheel.png", 2 * DIAL_R + 4, 2 * DIAL_R + 4)
def timer_wheel(ctx, w, h):
    cx, cy = w / 2, h / 2
    ctx.move_to(cx, cy)
    ctx.arc(cx, cy, DIAL_R, math.pi, 2 * math.pi)
    ctx.close_path()
    ctx.set_source(radial(cx, cy, DIAL_R, [(0, (200, 240, 150)), (1, (96, 178, 74))]))
    ctx.fill()
    ctx.move_to(cx, cy)
    ctx.arc(cx, cy, DIAL_R, 0, math.pi)
    ctx.close_path()
    ctx.set_source(radial(cx, cy, DIAL_R, [(0, (250, 200, 140)), (1, (214, 82, 58))]))
    ctx.fill()
    for k in range(24):
        a = k * math.pi / 12
        r0 = DIAL_R - (10 if k % 3 == 0 else 6)
        stroke_line(ctx, [(cx + math.cos(a) * r0, cy + math.sin(a) * r0),
                          (cx + math.cos(a) * (DIAL_R - 2), cy + math.sin(a) * (DIAL_R - 2))], INK, 1.4, 0.6)
    circle(ctx, cx, cy, DIAL_R)
    set_colour(ctx, INK, 0.9)
    ctx.set_line_width(2.0)
    ctx.stroke()


@image("level/timerArrow.png", 14, 2 * DIAL_R)
def timer_arrow(ctx, w, h):
    # Points up from the centre of the picture, which is the axis it turns about. It is drawn over the dial's
    # frame, so it carries the hub that holds it.
    cx, axis = w / 2, h / 2
    tip = axis - DIAL_R + 12
    soft_fill(ctx, lambda c: polygon(c, [(cx - 4, axis), (cx, tip), (cx + 4, axis)]), (70, 48, 36), INK,
              cx - 4, tip, cx + 4, axis, line=1.0, light=1.6)
    soft_fill(ctx, lambda c: circle(c, cx, axis, 5), SHELL["gold"], INK, cx - 5, axis - 5, cx + 5, axis + 5,
              line=1.4, light=1.5)


@image("level/timerTop.png", 2 * DIAL_R + 28, 120)
def timer_top(ctx, w, h):
    cx, axis = w / 2, 80  # the axis sits 20 px below the picture's centre
    outer, inner = DIAL_R + 12, DIAL_R - 1

    def ring(c):
        c.arc(cx, axis, outer, math.pi, 2 * math.pi)
        c.line_to(cx + inner, axis)
        c.arc_negative(cx, axis, inner, 2 * math.pi, math.pi)
        c.close_path()
    soft_fill(ctx, ring, SHELL["wood"], INK, cx - outer, axis - outer, cx + outer, axis, line=2.0)
    for k in range(7):
        a = math.pi + k * math.pi / 6
        rivets(ctx, [(cx + math.cos(a) * (outer + inner) / 2, axis + math.sin(a) * (outer + inner) / 2)],
               SHELL["gold"], INK)
    # The plate under the wheel that carries the clock's caption (its light letters are written from 5 px
    # below the axis): a dark inlay wholly below the hub, so neither covers the other.
    soft_fill(ctx, lambda c: rounded_rect(c, cx - outer, axis - 4, 2 * outer, 40, 10), SHELL["wood_dark"], INK,
              cx - outer, axis - 4, cx + outer, axis + 36, line=2.0)
    soft_fill(ctx, lambda c: rounded_rect(c, cx - 34, axis + 7, 68, 21, 7), shade(SHELL["wood_dark"], 0.7), INK,
              cx - 34, axis + 7, cx + 34, axis + 28, line=1.4)
    soft_fill(ctx, lambda c: circle(c, cx, axis, 5), SHELL["gold"], INK, cx - 5, axis - 5, cx + 5, axis + 5,
              line=1.4, light=1.5)
