"""Buildings of the village: the chief hut of every area, houses, and the producers of the forest levels.

A building strip's frames 0 to 3 are its build stages (a ruin: what is left of it, broken, with the whole building
faint over it; the lower third built; two thirds; finished); frame 4 is the
shut door alone, drawn over the finished building at the same place. The chief hut has two frames: the hut with
its door open, and the shut door. Every building stands on the bottom edge of its frame, which the game puts on
the floor of its cell; the windmill's sails (frame 4) turn about the frame's centre, so their hub is there.
"""

import math

from artlib import *

SHELL = palette("shell")
INK = SHELL["ink"]
STAGES = 4


# --------------------------------------------------------------------------------------------------------------------
# Shared shapes


def rubble(ctx, w, h, colour, seed):
    """Broken planks and stones heaped at the foot of what still stands, in the building's own colour."""
    rng = Rng(seed)
    base = h - 2
    for k in range(7):
        x = rng.uniform(w * 0.12, w * 0.88)
        r = rng.uniform(w * 0.035, w * 0.065)
        soft_fill(ctx, lambda c, x=x, r=r: ellipse(c, x, base - r * 0.5, r, r * 0.6),
                  SHELL["stone"] if k % 3 == 0 else colour, INK, x - r, base - r, x + r, base, line=1.2)
    for k in range(3):
        x0 = rng.uniform(w * 0.15, w * 0.55)
        y0 = base - rng.uniform(3, 9)
        inked_line(ctx, [(x0, y0), (x0 + rng.uniform(w * 0.15, w * 0.3), y0 - rng.uniform(-5, 5))],
                   shade(colour, 1.05), INK, 3)


def ghost(ctx, w, h, draw_full, alpha=0.24):
    """The finished building, faint, where it will stand again: each ruin shows what it is for."""
    ctx.push_group()
    draw_full(ctx, w, h)
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(alpha)


def remains(ctx, w, h, draw_full, seed, share=0.24):
    """The lowest part of the building still standing, broken off along a ragged line."""
    rng = Rng(seed + "-remains")
    base = h - 2
    top = base - (h - 4) * share
    ctx.save()
    ctx.move_to(-2, h)
    steps = 9
    for k in range(steps + 1):
        ctx.line_to(-2 + k * (w + 4) / steps, top + rng.uniform(-0.35, 0.35) * (base - top))
    ctx.line_to(w + 2, h)
    ctx.close_path()
    ctx.clip()
    draw_full(ctx, w, h)
    ctx.restore()


def scaffold(ctx, w, h, top, colour):
    """Poles and a cross brace standing around a building in progress, from the floor up to `top`."""
    base = h - 2
    for x in (w * 0.1, w * 0.9):
        inked_line(ctx, [(x, base), (x, top)], shade(colour, 0.8), INK, 3)
    inked_line(ctx, [(w * 0.1, top + 6), (w * 0.9, top + 6)], shade(colour, 0.9), INK, 2.5)
    inked_line(ctx, [(w * 0.1, base - 4), (w * 0.9, top + 10)], shade(colour, 0.75), INK, 2)


def staged(ctx, i, w, h, draw_full, colour, seed):
    """Frames 0 to 3 of a building: ruin, bare frame, half built (the lower part), finished. Until it is finished,
    its faint whole shape stands over what is there."""
    if i == 3:
        draw_full(ctx, w, h)
        return
    ghost(ctx, w, h, draw_full)
    if i == 0:
        remains(ctx, w, h, draw_full, seed)
        rubble(ctx, w, h, colour, seed)
        return
    share = 0.35 if i == 1 else 0.7
    cut = h - (h - 4) * share
    ctx.save()
    ctx.rectangle(0, cut, w, h)
    ctx.clip()
    draw_full(ctx, w, h)
    ctx.restore()
    scaffold(ctx, w, h, cut - 4, colour)


def door_shape(ctx, cx, base, dw, dh):
    ctx.move_to(cx - dw / 2, base)
    ctx.line_to(cx - dw / 2, base - dh + dw / 2)
    ctx.arc(cx, base - dh + dw / 2, dw / 2, math.pi, 2 * math.pi)
    ctx.line_to(cx + dw / 2, base)
    ctx.close_path()


def shut_door(ctx, cx, base, dw, dh, colour):
    soft_fill(ctx, lambda c: door_shape(c, cx, base, dw, dh), colour, INK, cx - dw / 2, base - dh, cx + dw / 2,
              base, line=1.4)
    for k in (1, 2):
        x = cx - dw / 2 + k * dw / 3
        stroke_line(ctx, [(x, base - dh + dw / 2), (x, base - 1)], shade(colour, 0.7), 0.9)
    circle(ctx, cx + dw * 0.28, base - dh * 0.45, 1.4)
    set_colour(ctx, SHELL["gold"])
    ctx.fill()


def open_door(ctx, cx, base, dw, dh):
    soft_fill(ctx, lambda c: door_shape(c, cx, base, dw, dh), (52, 34, 24), INK, cx - dw / 2, base - dh,
              cx + dw / 2, base, line=1.4, light=1.0, dark=0.8)


def walls(ctx, x, y, w, h, colour, planks=True):
    soft_fill(ctx, lambda c: rounded_rect(c, x, y, w, h, 3), colour, INK, x, y, x + w, y + h, line=1.6)
    if planks:
        for k in range(1, int(w // 12)):
            px = x + k * w / int(w // 12)
            stroke_line(ctx, [(px, y + 2), (px, y + h - 2)], shade(colour, 0.8), 0.8, 0.8)


def gable_roof(ctx, x0, x1, eave, peak, colour):
    cx = (x0 + x1) / 2
    soft_fill(ctx, lambda c: polygon(c, [(x0 - 6, eave), (cx, peak), (x1 + 6, eave)]), colour, INK, x0, peak, x1,
              eave, line=1.8)
    for k in range(1, 4):
        t = k / 4
        stroke_line(ctx, [(x0 - 6 + (cx - x0 + 6) * t, eave - (eave - peak) * t),
                          (x1 + 6 - (x1 + 6 - cx) * t, eave - (eave - peak) * t)], shade(colour, 0.8), 0.9, 0.7)


def window(ctx, x, y, s, frame_colour):
    soft_fill(ctx, lambda c: rounded_rect(c, x, y, s, s, 2), (250, 224, 140), INK, x, y, x + s, y + s, line=1.2,
              light=1.2, dark=0.9)
    stroke_line(ctx, [(x + s / 2, y), (x + s / 2, y + s)], frame_colour, 1.2)
    stroke_line(ctx, [(x, y + s / 2), (x + s, y + s / 2)], frame_colour, 1.2)


def make_staged_strips(looks, width, height, full_for, door_at):
    """One strip per look: the build stages of `full_for(look)`, then the shut door alone, at the
    (centre x, width, height) that `door_at(w)` gives for a frame of width w."""
    for name, look in looks.items():
        make_staged_strip(name, look, width, height, full_for(look), door_at)


def make_staged_strip(name, look, width, height, full, door_at):
    @strip(f"buildings/{name}.png", width, height, 5)
    def building(ctx, i, w, h):
        if i < STAGES:
            staged(ctx, i, w, h, full, look["wall"], name)
        else:
            cx, dw, dh = door_at(w)
            shut_door(ctx, cx, h - 2, dw, dh, shade(look["wall"], 0.75))

    building.__name__ = name.replace(".", "_")
    return building


# --------------------------------------------------------------------------------------------------------------------
# Chief huts: one per area look


HUT_W, HUT_H = 110, 96
HUT_LOOKS = {
    "hut": dict(wall=(186, 122, 64), roof=(214, 170, 84)),
    "hut.temple": dict(wall=(206, 182, 134), roof=(150, 120, 84)),
    "hut.sea": dict(wall=(150, 112, 76), roof=(88, 170, 150)),
    "hut.space": dict(wall=(168, 178, 190), roof=(110, 120, 160)),
}


def hut_door(w, h):
    return w / 2, h - 2, w * 0.2, (h * 0.5) * 0.7


def make_hut_strip(name, look):
    @strip(f"buildings/{name}.png", HUT_W, HUT_H, 2)
    def chief_hut(ctx, i, w, h):
        cx, base, dw, dh = hut_door(w, h)
        if i == 0:
            hut(ctx, cx, base, w - 8, h - 6, wall=look["wall"], roof=look["roof"], ink=INK, door_open=True,
                chimney=name == "hut")
        else:
            shut_door(ctx, cx, base, dw, dh, shade(look["wall"], 0.75))

    chief_hut.__name__ = "chief_" + name.replace(".", "_")
    return chief_hut


for _name, _look in HUT_LOOKS.items():
    make_hut_strip(_name, _look)


# --------------------------------------------------------------------------------------------------------------------
# Houses


HOUSE_W, HOUSE_H = 96, 96
HOUSE_LOOKS = {
    "house": dict(wall=(196, 132, 72), roof=(200, 86, 62)),
    "house.sea": dict(wall=(150, 112, 76), roof=(64, 150, 190)),
}


def house_full(look):
    def draw(ctx, w, h):
        base = h - 2
        walls(ctx, w * 0.16, base - h * 0.5, w * 0.68, h * 0.5, look["wall"])
        gable_roof(ctx, w * 0.16, w * 0.84, base - h * 0.5 + 2, 6, look["roof"])
        window(ctx, w * 0.22, base - h * 0.4, 14, shade(look["wall"], 0.6))
        cx, dw, dh = w * 0.62, 20, 32
        open_door(ctx, cx, base, dw, dh)

    return draw


make_staged_strips(HOUSE_LOOKS, HOUSE_W, HOUSE_H, house_full, lambda w: (w * 0.62, 20, 32))


# --------------------------------------------------------------------------------------------------------------------
# Sawmill (forest and space looks), with its blade drawn apart


SAW_W, SAW_H = 140, 100
SAW_LOOKS = {
    "sawmill": dict(wall=(176, 116, 62), roof=(112, 150, 70)),
    "sawmill.space": dict(wall=(168, 178, 190), roof=(110, 120, 160)),
}
SAW_DOOR = (0.3, 22, 34)


def sawmill_full(look):
    def draw(ctx, w, h):
        base = h - 2
        walls(ctx, w * 0.08, base - h * 0.52, w * 0.6, h * 0.52, look["wall"])
        gable_roof(ctx, w * 0.08, w * 0.68, base - h * 0.52 + 2, 10, look["roof"])
        # The open saw bench beside the shed: a log waiting on trestles.
        for x in (w * 0.74, w * 0.92):
            inked_line(ctx, [(x, base), (x, base - 22)], shade(look["wall"], 0.8), INK, 3)
        soft_fill(ctx, lambda c: rounded_rect(c, w * 0.7, base - 30, w * 0.28, 10, 5), (150, 96, 52), INK, 0,
                  base - 30, 0, base - 20, line=1.4)
        window(ctx, w * 0.46, base - h * 0.42, 14, shade(look["wall"], 0.6))
        open_door(ctx, w * SAW_DOOR[0], base, SAW_DOOR[1], SAW_DOOR[2])

    return draw


# The shut door is drawn 2 px right of the building's centre by the game.
make_staged_strips(SAW_LOOKS, SAW_W, SAW_H, sawmill_full, lambda w: (w * SAW_DOOR[0] - 2, SAW_DOOR[1], SAW_DOOR[2]))


# Twelve teeth (24 corners, tip and notch in turn): the blade looks the same every 30 degrees, the range the
# sawmill turns it through ahead of time.
@image("buildings/sawBlade.png", 34, 34)
def saw_blade(ctx, w, h):
    cx, cy, r = w / 2, h / 2, w / 2 - 2
    ctx.move_to(cx + r, cy)
    for k in range(1, 25):
        a = k * 2 * math.pi / 24
        rr = r if k % 2 == 0 else r * 0.82
        ctx.line_to(cx + rr * math.cos(a), cy + rr * math.sin(a))
    ctx.close_path()
    ctx.set_source(radial(cx, cy, r, [(0, (236, 240, 246)), (1, (150, 160, 172))]))
    ctx.fill_preserve()
    set_colour(ctx, INK, 0.9)
    ctx.set_line_width(1.2)
    ctx.stroke()
    circle(ctx, cx, cy, 3.5)
    set_colour(ctx, INK)
    ctx.fill()


# --------------------------------------------------------------------------------------------------------------------
# Windmill: the tower in frames 0-3, the sails alone in frame 4 with their hub on the frame's centre


MILL_W, MILL_H = 150, 150
MILL_WALL = (232, 220, 190)
MILL_ROOF = (168, 96, 60)


def windmill_full(ctx, w, h):
    base = h - 2
    top = h / 2 + 8
    soft_fill(ctx, lambda c: polygon(c, [(w * 0.32, base), (w * 0.4, top), (w * 0.6, top), (w * 0.68, base)]),
              MILL_WALL, INK, w * 0.32, top, w * 0.68, base, line=1.8)
    soft_fill(ctx, lambda c: polygon(c, [(w * 0.36, top + 2), (w / 2, h / 2 - 14), (w * 0.64, top + 2)]), MILL_ROOF,
              INK, w * 0.36, h / 2 - 14, w * 0.64, top, line=1.6)
    window(ctx, w / 2 - 6, top + 14, 12, shade(MILL_WALL, 0.6))
    open_door(ctx, w / 2, base, 18, 28)


@strip("buildings/windmill.png", MILL_W, MILL_H, 5)
def windmill(ctx, i, w, h):
    if i < STAGES:
        staged(ctx, i, w, h, windmill_full, MILL_WALL, "windmill")
        return
    cx, cy = w / 2, h / 2
    for k in range(4):
        a = math.radians(45 + 90 * k)
        ex, ey = cx + math.cos(a) * (w / 2 - 4), cy + math.sin(a) * (h / 2 - 4)
        inked_line(ctx, [(cx, cy), (ex, ey)], (150, 100, 60), INK, 3)
        nx, ny = -math.sin(a), math.cos(a)
        p0 = (cx + math.cos(a) * 18, cy + math.sin(a) * 18)
        sail = [p0, (ex, ey), (ex + nx * 14, ey + ny * 14), (p0[0] + nx * 10, p0[1] + ny * 10)]
        soft_fill(ctx, lambda c, s=sail: polygon(c, s), (246, 238, 220), INK, cx - 60, cy - 60, cx + 60, cy + 60,
                  line=1.2)
    circle(ctx, cx, cy, 5)
    set_colour(ctx, INK)
    ctx.fill()


# --------------------------------------------------------------------------------------------------------------------
# Bakery, tool shed and weather station


BAKERY_W, BAKERY_H = 130, 104
BAKERY_WALL = (224, 188, 140)


def bakery_full(ctx, w, h):
    base = h - 2
    walls(ctx, w * 0.1, base - h * 0.5, w * 0.8, h * 0.5, BAKERY_WALL, planks=False)
    gable_roof(ctx, w * 0.1, w * 0.9, base - h * 0.5 + 2, 12, (186, 90, 64))
    # The oven chimney the steam comes out of.
    soft_fill(ctx, lambda c: rounded_rect(c, w * 0.72, 14, 12, 30, 2), SHELL["stone"], INK, 0, 14, 0, 44, line=1.4)
    soft_fill(ctx, lambda c: ellipse(c, w * 0.3, base - h * 0.28, 13, 9), (236, 136, 52), INK, 0, base - 60, 0,
              base - 20, line=1.2)
    window(ctx, w * 0.62, base - h * 0.4, 14, shade(BAKERY_WALL, 0.6))
    open_door(ctx, w * 0.48, base, 20, 32)


@strip("buildings/bakery.png", BAKERY_W, BAKERY_H, 5)
def bakery(ctx, i, w, h):
    if i < STAGES:
        staged(ctx, i, w, h, bakery_full, BAKERY_WALL, "bakery")
    else:
        shut_door(ctx, w * 0.48, h - 2, 20, 32, (150, 100, 60))


SHED_W, SHED_H = 120, 90
SHED_WALL = (160, 110, 64)


def toolshed_full(ctx, w, h):
    base = h - 2
    walls(ctx, w * 0.12, base - h * 0.55, w * 0.76, h * 0.55, SHED_WALL)
    soft_fill(ctx, lambda c: polygon(c, [(w * 0.06, base - h * 0.55 + 4), (w * 0.94, base - h * 0.7),
                                         (w * 0.94, base - h * 0.62), (w * 0.06, base - h * 0.47)]),
              (120, 130, 140), INK, 0, base - h * 0.7, 0, base - h * 0.47, line=1.6)
    open_door(ctx, w * 0.38, base, 22, 34)


@strip("buildings/toolshed.png", SHED_W, SHED_H, 6)
def toolshed(ctx, i, w, h):
    if i < STAGES:
        staged(ctx, i, w, h, toolshed_full, SHED_WALL, "toolshed")
    elif i == 4:
        shut_door(ctx, w * 0.38, h - 2, 22, 34, shade(SHED_WALL, 0.8))
    else:
        # The hammer, turning about the frame's centre, its head up and right.
        hammer_icon(ctx, w / 2 + 10, h / 2 - 10, 26, ink=INK, angle=20)


STATION_W, STATION_H = 80, 120
STATION_WALL = (210, 200, 176)


def station_full(ctx, w, h):
    base = h - 2
    walls(ctx, w * 0.2, base - 44, w * 0.6, 44, STATION_WALL, planks=False)
    gable_roof(ctx, w * 0.2, w * 0.8, base - 42, base - 64, (96, 150, 200))
    inked_line(ctx, [(w / 2, base - 62), (w / 2, 20)], (150, 150, 160), INK, 3)
    open_door(ctx, w / 2, base, 16, 26)


@strip("buildings/weatherStation.png", STATION_W, STATION_H, 6)
def weather_station(ctx, i, w, h):
    if i < STAGES:
        staged(ctx, i, w, h, station_full, STATION_WALL, "station")
    elif i == 4:
        # The finished station's cups on top of its mast.
        for dx in (-12, 12):
            circle(ctx, w / 2 + dx, 16, 4)
            set_colour(ctx, SHELL["red"])
            ctx.fill()
        inked_line(ctx, [(w / 2 - 12, 16), (w / 2 + 12, 16)], (150, 150, 160), INK, 2)
    else:
        # The wind vane, scaled sideways about the frame's centre.
        soft_fill(ctx, lambda c: polygon(c, [(w / 2 - 26, h / 2 - 6), (w / 2 + 18, h / 2 - 2),
                                             (w / 2 + 26, h / 2), (w / 2 + 18, h / 2 + 2),
                                             (w / 2 - 26, h / 2 + 6)]),
                  SHELL["gold"], INK, w / 2 - 26, h / 2 - 6, w / 2 + 26, h / 2 + 6, line=1.2)


# --------------------------------------------------------------------------------------------------------------------
# The other producers. Frames 5 and 6 are parts the game draws at the building's centre: the foundry's fire glow,
# the helmeteers' lamp and the crystal cutter's laser head and rail, each drawn where it belongs in the frame.


def producer_strip(name, width, height, count, wall, full, door, extra=None):
    """Build stages of `full`, the shut door at `door` = (centre x, width, height), then extra frames."""

    @strip(f"buildings/{name}.png", width, height, count)
    def producer(ctx, i, w, h):
        if i < STAGES:
            staged(ctx, i, w, h, full, wall, name)
        elif i == STAGES:
            cx, dw, dh = door
            shut_door(ctx, cx, h - 2, dw, dh, shade(wall, 0.75))
        elif extra:
            extra(ctx, i, w, h)

    producer.__name__ = name.replace(".", "_")
    return producer


def chimney(ctx, x, top, width, height, colour=None):
    soft_fill(ctx, lambda c: rounded_rect(c, x, top, width, height, 2), colour or SHELL["stone"], INK, x, top,
              x + width, top + height, line=1.4)


def stone_walls(ctx, x, y, w, h, colour):
    soft_fill(ctx, lambda c: rounded_rect(c, x, y, w, h, 3), colour, INK, x, y, x + w, y + h, line=1.6)
    rng = Rng(f"stones{x:.0f}{y:.0f}")
    for row in range(int(h // 10)):
        yy = y + 5 + row * 10
        off = 0 if row % 2 == 0 else 7
        for k in range(int(w // 14)):
            xx = x + off + k * 14 + rng.uniform(-1, 1)
            if xx + 10 < x + w:
                stroke_line(ctx, [(xx, yy), (xx + 10, yy)], shade(colour, 0.75), 0.8, 0.7)


def dome_roof(ctx, cx, eave, r, colour, light=1.25):
    """A half-round roof standing on the eave line."""
    soft_fill(ctx, lambda c: (c.arc(cx, eave, r, math.pi, 2 * math.pi), c.close_path()), colour, INK, cx - r,
              eave - r, cx + r, eave, line=1.8, light=light)


FOUNDRY_W, FOUNDRY_H = 130, 104
FOUNDRY_WALL = (150, 140, 132)
FOUNDRY_DOOR = (FOUNDRY_W * 0.62, 20, 32)


def foundry_full(ctx, w, h):
    base = h - 2
    # The steam rises from the two flues over the left of the roof.
    chimney(ctx, w * 0.16, 18, 10, 40, (120, 112, 108))
    chimney(ctx, w * 0.34, 22, 10, 36, (120, 112, 108))
    stone_walls(ctx, w * 0.08, base - h * 0.5, w * 0.84, h * 0.5, FOUNDRY_WALL)
    gable_roof(ctx, w * 0.08, w * 0.92, base - h * 0.5 + 2, 36, (96, 92, 104))
    # The furnace mouth, dark until its fire glows.
    soft_fill(ctx, lambda c: (c.arc(w * 0.28, base - 16, 14, math.pi, 2 * math.pi), c.line_to(w * 0.28 + 14, base - 2),
                              c.line_to(w * 0.28 - 14, base - 2), c.close_path()), (60, 34, 26), INK, 0, base - 30,
              0, base, line=1.4, light=1.0, dark=0.8)
    open_door(ctx, FOUNDRY_DOOR[0], base, FOUNDRY_DOOR[1], FOUNDRY_DOOR[2])


def foundry_fire(ctx, i, w, h):
    base = h - 2
    glow(ctx, w * 0.28, base - 12, 22, (255, 170, 60), 0.9)
    soft_fill(ctx, lambda c: (c.arc(w * 0.28, base - 16, 12, math.pi, 2 * math.pi), c.line_to(w * 0.28 + 12, base - 3),
                              c.line_to(w * 0.28 - 12, base - 3), c.close_path()), (255, 150, 40), INK, 0, base - 28,
              0, base, line=0.1, light=1.4, dark=0.9, outline_alpha=0.0)
    for k, (fx, fh) in enumerate(((-6, 12), (0, 17), (6, 11))):
        x = w * 0.28 + fx
        soft_fill(ctx, lambda c, x=x, fh=fh: polygon(c, [(x - 4, base - 3), (x, base - 3 - fh), (x + 4, base - 3)]),
                  (255, 226, 110), INK, x - 4, base - 3 - fh, x + 4, base - 3, line=0.1, outline_alpha=0.0)


producer_strip("foundry", FOUNDRY_W, FOUNDRY_H, 6, FOUNDRY_WALL, foundry_full, FOUNDRY_DOOR, foundry_fire)


BALLOONAGE_W, BALLOONAGE_H = 140, 110
BALLOONAGE_WALL = (214, 180, 132)
BALLOONAGE_DOOR = (BALLOONAGE_W * 0.4, 22, 34)


def balloonage_full(ctx, w, h):
    base = h - 2
    # A gas tank on the right feeds the nozzle the balloon is filled from (its left edge at the frame's
    # centre + 46, half way down).
    soft_fill(ctx, lambda c: rounded_rect(c, w * 0.7, base - 48, 26, 46, 10), (120, 170, 196), INK, 0, base - 48, 0,
              base, line=1.4)
    inked_line(ctx, [(w * 0.76, base - 48), (w * 0.76, h / 2 - 4), (w / 2 + 44, h / 2 + 5)], (150, 150, 160), INK, 3)
    walls(ctx, w * 0.1, base - h * 0.48, w * 0.58, h * 0.48, BALLOONAGE_WALL)
    # A striped tent roof, like a balloon's cloth.
    x0, x1, eave, peak = w * 0.06, w * 0.72, base - h * 0.48 + 2, 14
    cx = (x0 + x1) / 2
    soft_fill(ctx, lambda c: polygon(c, [(x0, eave), (cx, peak), (x1, eave)]), SHELL["red"], INK, x0, peak, x1, eave,
              line=1.8)
    for k in (1, 3):
        t0, t1 = k / 5, (k + 1) / 5
        soft_fill(ctx, lambda c, t0=t0, t1=t1: polygon(c, [(x0 + (x1 - x0) * t0, eave), (cx, peak),
                                                            (x0 + (x1 - x0) * t1, eave)]),
                  SHELL["cream"], INK, x0, peak, x1, eave, line=0.8)
    window(ctx, w * 0.52, base - h * 0.36, 13, shade(BALLOONAGE_WALL, 0.6))
    open_door(ctx, BALLOONAGE_DOOR[0], base, BALLOONAGE_DOOR[1], BALLOONAGE_DOOR[2])


producer_strip("balloonage", BALLOONAGE_W, BALLOONAGE_H, 5, BALLOONAGE_WALL, balloonage_full, BALLOONAGE_DOOR)


@image("buildings/balloonageBalloon.png", 56, 40)
def balloonage_balloon(ctx, w, h):
    # Lying on its side: the knot at the left edge, where the nozzle holds it while it fills.
    soft_fill(ctx, lambda c: ellipse(c, w * 0.58, h / 2, w * 0.4, h * 0.46), SHELL["red"], INK, 0, 0, w, h, line=1.4)
    soft_fill(ctx, lambda c: polygon(c, [(1, h / 2 - 5), (w * 0.2, h / 2), (1, h / 2 + 5)]), shade(SHELL["red"], 0.8),
              INK, 0, h / 2 - 5, w * 0.2, h / 2 + 5, line=1.2)
    highlight(ctx, w * 0.64, h * 0.3, w * 0.16, h * 0.1, 0.6)


VAPOUR_W, VAPOUR_H = 140, 110
VAPOUR_WALL = (170, 184, 176)
VAPOUR_DOOR = (VAPOUR_W * 0.36, 20, 32)


def vapour_trap_full(ctx, w, h):
    base = h - 2
    # The intake funnel up on the right, where the clouds are drawn in (frame centre + (42, -35)).
    inked_line(ctx, [(w / 2 + 42, base - 40), (w / 2 + 42, h / 2 - 22)], (150, 160, 170), INK, 6)
    soft_fill(ctx, lambda c: polygon(c, [(w / 2 + 28, h / 2 - 40), (w / 2 + 56, h / 2 - 40), (w / 2 + 46, h / 2 - 22),
                                         (w / 2 + 38, h / 2 - 22)]), SHELL["metal"], INK, 0, h / 2 - 40, 0,
              h / 2 - 22, line=1.4)
    walls(ctx, w * 0.08, base - h * 0.46, w * 0.7, h * 0.46, VAPOUR_WALL, planks=False)
    dome_roof(ctx, w * 0.43, base - h * 0.46 + 2, w * 0.35, (110, 160, 190))
    # A glass tank of caught vapour.
    soft_fill(ctx, lambda c: rounded_rect(c, w * 0.56, base - 40, 18, 36, 6), (200, 236, 250), INK, 0, base - 40, 0,
              base - 4, line=1.2, light=1.1)
    open_door(ctx, VAPOUR_DOOR[0], base, VAPOUR_DOOR[1], VAPOUR_DOOR[2])


producer_strip("vapourTrap", VAPOUR_W, VAPOUR_H, 5, VAPOUR_WALL, vapour_trap_full, VAPOUR_DOOR)


DIVING_W, DIVING_H = 170, 120
DIVING_WALL = (120, 150, 150)
DIVING_DOOR = (DIVING_W * 0.42, 22, 34)


def diving_shop_full(ctx, w, h):
    base = h - 2
    # The air pump's pipe rises at the right to the top, where the bubbles leave (centre + (76, -55)).
    inked_line(ctx, [(w / 2 + 56, base - 20), (w / 2 + 76, base - 20), (w / 2 + 76, h / 2 - 52)], (180, 150, 70),
               INK, 5)
    soft_fill(ctx, lambda c: rounded_rect(c, w / 2 + 42, base - 30, 22, 28, 5), (200, 170, 80), INK, 0, base - 30, 0,
              base, line=1.4)
    walls(ctx, w * 0.1, base - h * 0.46, w * 0.6, h * 0.46, DIVING_WALL)
    dome_roof(ctx, w * 0.4, base - h * 0.46 + 2, w * 0.31, (226, 176, 70))
    # A round porthole window and a diving helmet on a sign.
    circle(ctx, w * 0.58, base - h * 0.3, 8)
    set_colour(ctx, (150, 214, 230))
    ctx.fill_preserve()
    set_colour(ctx, INK)
    ctx.set_line_width(2)
    ctx.stroke()
    resource_icon(ctx, "divingSuit", w * 0.24, base - h * 0.3, 22, INK)
    open_door(ctx, DIVING_DOOR[0], base, DIVING_DOOR[1], DIVING_DOOR[2])


producer_strip("divingShop", DIVING_W, DIVING_H, 5, DIVING_WALL, diving_shop_full, DIVING_DOOR)


CATCHER_W, CATCHER_H = 150, 110
CATCHER_WALL = (110, 140, 160)
CATCHER_DOOR = (CATCHER_W * 0.62, 20, 32)


def bubble_catcher_full(ctx, w, h):
    base = h - 2
    # The catching funnel on the left, its wide mouth downward over the bubbles rising at centre - 60.
    fx = w / 2 - 60
    soft_fill(ctx, lambda c: polygon(c, [(fx - 14, base), (fx + 14, base), (fx + 5, base - 18), (fx + 5, h / 2 - 10),
                                         (fx - 5, h / 2 - 10), (fx - 5, base - 18)]), (200, 220, 230), INK, fx - 14,
              h / 2 - 10, fx + 14, base, line=1.4, light=1.1)
    inked_line(ctx, [(fx, h / 2 - 8), (fx, h / 2 - 20), (w * 0.3, h / 2 - 20)], (180, 190, 200), INK, 5)
    walls(ctx, w * 0.28, base - h * 0.5, w * 0.64, h * 0.5, CATCHER_WALL, planks=False)
    dome_roof(ctx, w * 0.6, base - h * 0.5 + 2, w * 0.32, (230, 140, 110))
    for k, (bx, by, r) in enumerate(((0.42, 0.62, 5), (0.5, 0.7, 3.5), (0.8, 0.66, 4))):
        circle(ctx, w * bx, h * by, r)
        set_colour(ctx, (210, 240, 250), 0.9)
        ctx.fill_preserve()
        set_colour(ctx, INK, 0.8)
        ctx.set_line_width(1)
        ctx.stroke()
    open_door(ctx, CATCHER_DOOR[0], base, CATCHER_DOOR[1], CATCHER_DOOR[2])


producer_strip("bubbleCatcher", CATCHER_W, CATCHER_H, 5, CATCHER_WALL, bubble_catcher_full, CATCHER_DOOR)


HELMET_W, HELMET_H = 130, 104
HELMET_WALL = (176, 150, 120)
HELMET_DOOR = (HELMET_W * 0.5, 22, 34)


def helmeteers_full(ctx, w, h):
    base = h - 2
    stone_walls(ctx, w * 0.1, base - h * 0.5, w * 0.8, h * 0.5, HELMET_WALL)
    # The roof is a great hard hat.
    dome_roof(ctx, w / 2, base - h * 0.5 + 2, w * 0.36, SHELL["gold"])
    soft_fill(ctx, lambda c: rounded_rect(c, w * 0.04, base - h * 0.5 - 2, w * 0.92, 7, 3), shade(SHELL["gold"], 0.85),
              INK, 0, base - h * 0.5 - 2, 0, base - h * 0.5 + 5, line=1.4)
    # The lamp's housing over the door, dark until it blinks.
    circle(ctx, w / 2, base - h * 0.5 - 18, 7)
    set_colour(ctx, (90, 84, 76))
    ctx.fill_preserve()
    set_colour(ctx, INK)
    ctx.set_line_width(1.6)
    ctx.stroke()
    window(ctx, w * 0.18, base - h * 0.38, 14, shade(HELMET_WALL, 0.6))
    window(ctx, w * 0.7, base - h * 0.38, 14, shade(HELMET_WALL, 0.6))
    open_door(ctx, HELMET_DOOR[0], base, HELMET_DOOR[1], HELMET_DOOR[2])


def helmeteers_lamp(ctx, i, w, h):
    y = h - 2 - h * 0.5 - 18
    glow(ctx, w / 2, y, 20, (255, 236, 140), 0.85)
    circle(ctx, w / 2, y, 6)
    set_colour(ctx, (255, 250, 210))
    ctx.fill()


producer_strip("helmeteers", HELMET_W, HELMET_H, 6, HELMET_WALL, helmeteers_full, HELMET_DOOR, helmeteers_lamp)


ASTRO_W, ASTRO_H = 130, 110
ASTRO_WALL = (176, 186, 204)
ASTRO_DOOR = (ASTRO_W * 0.5, 22, 34)


def astro_outfitters_full(ctx, w, h):
    base = h - 2
    walls(ctx, w * 0.1, base - h * 0.42, w * 0.8, h * 0.42, ASTRO_WALL, planks=False)
    dome_roof(ctx, w / 2, base - h * 0.42 + 2, w * 0.4, (150, 200, 230), light=1.2)
    highlight(ctx, w * 0.38, base - h * 0.7, w * 0.1, h * 0.05, 0.6)
    # An antenna with a light, and a space suit in the shop window.
    inked_line(ctx, [(w * 0.74, base - h * 0.7), (w * 0.82, 8)], SHELL["metal"], INK, 2)
    circle(ctx, w * 0.82, 8, 4)
    set_colour(ctx, PALETTES["space"]["accent"])
    ctx.fill()
    soft_fill(ctx, lambda c: rounded_rect(c, w * 0.14, base - h * 0.36, 26, 26, 4), (40, 50, 80), INK, 0,
              base - h * 0.36, 0, base - h * 0.36 + 26, line=1.2)
    resource_icon(ctx, "spaceSuit", w * 0.14 + 13, base - h * 0.36 + 13, 22, INK)
    open_door(ctx, ASTRO_DOOR[0], base, ASTRO_DOOR[1], ASTRO_DOOR[2])


producer_strip("astroOutfitters", ASTRO_W, ASTRO_H, 5, ASTRO_WALL, astro_outfitters_full, ASTRO_DOOR)


CUTTER_W, CUTTER_H = 140, 110
CUTTER_WALL = (150, 130, 170)
CUTTER_DOOR = (CUTTER_W * 0.66, 20, 32)


def crystal_cutter_full(ctx, w, h):
    base = h - 2
    # The cutting bench on the left: the laser rides its rail at the frame's centre - 44.
    soft_fill(ctx, lambda c: rounded_rect(c, 2, base - 14, w * 0.36, 12, 3), (140, 96, 56), INK, 0, base - 14, 0,
              base - 2, line=1.4)
    resource_icon(ctx, "crystals", w / 2 - 58, base - 24, 22, INK)
    walls(ctx, w * 0.38, base - h * 0.55, w * 0.56, h * 0.55, CUTTER_WALL, planks=False)
    gable_roof(ctx, w * 0.38, w * 0.94, base - h * 0.55 + 2, 14, (90, 80, 120))
    window(ctx, w * 0.44, base - h * 0.44, 13, shade(CUTTER_WALL, 0.6))
    open_door(ctx, CUTTER_DOOR[0], base, CUTTER_DOOR[1], CUTTER_DOOR[2])


def crystal_cutter_parts(ctx, i, w, h):
    cx, cy = w / 2, h / 2
    if i == 5:
        # The laser head, drawn at the frame's centre; its beam points down onto the bench.
        soft_fill(ctx, lambda c: rounded_rect(c, cx - 9, cy - 7, 18, 14, 3), SHELL["metal"], INK, cx - 9, cy - 7,
                  cx + 9, cy + 7, line=1.2)
        stroke_line(ctx, [(cx, cy + 7), (cx, cy + 16)], (255, 60, 90), 2.5, 0.9)
        glow(ctx, cx, cy + 7, 5, (255, 90, 120), 0.8)
    else:
        # The rail the head rides up and down, 23 px either way.
        inked_line(ctx, [(cx + 11, cy - 32), (cx + 11, cy + 32)], (120, 124, 132), INK, 3)
        for y in (cy - 32, cy + 32):
            circle(ctx, cx + 11, y, 3)
            set_colour(ctx, INK)
            ctx.fill()


producer_strip("crystalCutter", CUTTER_W, CUTTER_H, 7, CUTTER_WALL, crystal_cutter_full, CUTTER_DOOR,
               crystal_cutter_parts)


# --------------------------------------------------------------------------------------------------------------------
# Deliveries: frame 0 is the front, drawn in every state; frame 1 is what the delivery puts behind it.


UMBRELLA_W, UMBRELLA_H = 64, 84


@strip("buildings/umbrella.png", UMBRELLA_W, UMBRELLA_H, 2)
def umbrella(ctx, i, w, h):
    base = h - 2
    if i == 0:
        # A stand: a post in a weighted foot.
        soft_fill(ctx, lambda c: rounded_rect(c, w / 2 - 16, base - 10, 32, 10, 4), SHELL["stone"], INK, 0,
                  base - 10, 0, base, line=1.4)
        inked_line(ctx, [(w / 2, base - 10), (w / 2, base - 34)], SHELL["wood_dark"], INK, 4)
        return
    inked_line(ctx, [(w / 2, base - 30), (w / 2, 14)], SHELL["wood_dark"], INK, 3)
    for k in range(4):
        x0, x1 = 4 + k * (w - 8) / 4, 4 + (k + 1) * (w - 8) / 4
        soft_fill(ctx, lambda c, x0=x0, x1=x1: (c.move_to(x0, 34), c.curve_to(x0, 18, w / 2, 10, w / 2, 10),
                                                 c.line_to(w / 2, 10), c.curve_to(w / 2, 10, x1, 18, x1, 34),
                                                 c.curve_to(x1 - 4, 30, x0 + 4, 30, x0, 34), c.close_path()),
                  SHELL["red"] if k % 2 == 0 else SHELL["cream"], INK, x0, 10, x1, 34, line=1.3)
    circle(ctx, w / 2, 9, 2.5)
    set_colour(ctx, INK)
    ctx.fill()


HOOK_W, HOOK_H = 64, 96


@strip("buildings/balloonHook.png", HOOK_W, HOOK_H, 2)
def balloon_hook(ctx, i, w, h):
    base = h - 2
    if i == 0:
        # A post with a ring at its top, pegged into the ground.
        inked_line(ctx, [(w / 2, base), (w / 2, base - 40)], SHELL["wood"], INK, 5)
        ctx.arc(w / 2 + 6, base - 42, 5, 0, 2 * math.pi)
        set_colour(ctx, INK)
        ctx.set_line_width(2.2)
        ctx.stroke()
        soft_fill(ctx, lambda c: rounded_rect(c, w / 2 - 12, base - 6, 24, 6, 3), SHELL["wood_dark"], INK, 0,
                  base - 6, 0, base, line=1.2)
        return
    # The tied balloon, floating over the post on its string.
    stroke_line(ctx, [(w / 2 + 6, base - 42), (w / 2 + 2, base - 56), (w / 2 + 4, 44)], INK, 1.2)
    soft_fill(ctx, lambda c: ellipse(c, w / 2 + 4, 26, 17, 20), SHELL["blue"], INK, 0, 6, 0, 46, line=1.4)
    soft_fill(ctx, lambda c: polygon(c, [(w / 2, 47), (w / 2 + 4, 43), (w / 2 + 8, 47)]), shade(SHELL["blue"], 0.8),
              INK, 0, 43, 0, 47, line=1)
    highlight(ctx, w / 2 - 2, 18, 5, 7, 0.6)


SHELTER_W, SHELTER_H = 96, 84


@strip("buildings/shelter.png", SHELTER_W, SHELTER_H, 2)
def dragon_shelter(ctx, i, w, h):
    base = h - 2
    if i == 1:
        # The back: a cave of stones with a mossy roof, the nest inside.
        soft_fill(ctx, lambda c: (c.move_to(6, base), c.curve_to(6, 20, w - 6, 20, w - 6, base), c.close_path()),
                  (140, 128, 116), INK, 6, 20, w - 6, base, line=1.8)
        soft_fill(ctx, lambda c: (c.move_to(18, base), c.curve_to(18, 40, w - 18, 40, w - 18, base),
                                  c.close_path()), (62, 44, 36), INK, 18, 40, w - 18, base, line=1.2, light=1.0)
        soft_fill(ctx, lambda c: (c.move_to(10, 44), c.curve_to(14, 16, w - 14, 16, w - 10, 44),
                                  c.curve_to(w * 0.6, 36, w * 0.4, 36, 10, 44), c.close_path()),
                  PALETTES["forest"]["base"], INK, 10, 16, w - 10, 44, line=1.4)
        return
    # The front: the nest's rim of straw and two stones, drawn over the egg's lower half.
    soft_fill(ctx, lambda c: ellipse(c, w / 2 + 10, base - 7, 30, 8), (214, 176, 96), INK, 0, base - 15, 0, base,
              line=1.4)
    for k in range(-3, 4):
        x = w / 2 + 10 + k * 8
        stroke_line(ctx, [(x - 4, base - 10), (x + 4, base - 4)], (170, 130, 60), 1.0, 0.8)
    for x, r in ((10, 9), (w - 12, 8)):
        soft_fill(ctx, lambda c, x=x, r=r: blob_path(c, x, base - r * 0.7, r, 5, f"shelter{x}", 0.12),
                  SHELL["stone"], INK, x - r, base - 2 * r, x + r, base, line=1.4)


# --------------------------------------------------------------------------------------------------------------------
# Coral lamp, trapped dolphin and shield


LAMP_W, LAMP_H = 72, 104
LAMP_CORAL = (236, 120, 110)


def coral_lamp_full(ctx, w, h, lit=False):
    base = h - 2
    soft_fill(ctx, lambda c: blob_path(c, w / 2, base - 8, 20, 6, "lampRock", 0.15), (110, 100, 110), INK, w / 2 - 22,
              base - 20, w / 2 + 22, base, line=1.4)
    for a, l in ((-0.5, 44), (0.0, 58), (0.45, 48)):
        x1 = w / 2 + math.sin(a) * l
        y1 = base - 12 - math.cos(a) * l
        inked_line(ctx, [(w / 2, base - 12), (x1, y1)], LAMP_CORAL, INK, 6)
    cx, cy = w / 2, 24
    if lit:
        glow(ctx, cx, cy, 30, (190, 255, 240), 0.9)
    soft_fill(ctx, lambda c: circle(c, cx, cy, 12), (220, 255, 246) if lit else (120, 150, 150), INK, cx - 12,
              cy - 12, cx + 12, cy + 12, line=1.4, light=1.3 if lit else 1.1)
    highlight(ctx, cx - 3, cy - 4, 4, 3, 0.7)


@strip("buildings/coralLamp.png", LAMP_W, LAMP_H, 5)
def coral_lamp(ctx, i, w, h):
    if i < STAGES:
        staged(ctx, i, w, h, coral_lamp_full, LAMP_CORAL, "coralLamp")
    else:
        coral_lamp_full(ctx, w, h, lit=True)


DOLPHIN_W, DOLPHIN_H = 120, 84
NET = (200, 190, 160)


def dolphin_body(ctx, cx, cy, tilt):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(tilt)
    body = (110, 150, 190)
    soft_fill(ctx, lambda c: (c.move_to(-40, 0), c.curve_to(-30, -18, 20, -20, 34, -4), c.curve_to(40, 2, 36, 8, 30, 8),
                              c.curve_to(10, 14, -20, 12, -40, 0), c.close_path()), body, INK, -40, -20, 40, 14,
              line=1.6)
    soft_fill(ctx, lambda c: polygon(c, [(-38, 0), (-52, -12), (-48, 0), (-52, 12)]), body, INK, -52, -12, -38, 12,
              line=1.4)
    soft_fill(ctx, lambda c: polygon(c, [(-4, -14), (4, -26), (10, -13)]), body, INK, -4, -26, 10, -13, line=1.2)
    soft_fill(ctx, lambda c: (c.move_to(-24, 8), c.curve_to(0, 16, 20, 12, 30, 8), c.curve_to(10, 8, -10, 8, -24, 8),
                              c.close_path()), (220, 230, 236), INK, -24, 6, 30, 14, line=0.8)
    circle(ctx, 22, -4, 2.4)
    set_colour(ctx, INK)
    ctx.fill()
    ctx.restore()


def net(ctx, w, h, sag):
    base = h - 2
    for k in range(8):
        x = 8 + k * (w - 16) / 7
        stroke_line(ctx, [(x, 10), (x + sag * 0.3, base - 6)], NET, 1.4, 0.9)
    for k in range(6):
        y = 10 + k * (base - 16) / 5
        stroke_line(ctx, [(8, y), (w / 2, y + sag), (w - 8, y)], NET, 1.4, 0.9)
    for x in (6, w - 6):
        inked_line(ctx, [(x, base), (x, 6)], SHELL["wood_dark"], INK, 4)


@strip("buildings/dolphin.png", DOLPHIN_W, DOLPHIN_H, 3)
def trapped_dolphin(ctx, i, w, h):
    if i == 0:
        dolphin_body(ctx, w / 2, h / 2 + 6, 0.05)
        net(ctx, w, h, 4)
    elif i == 1:
        dolphin_body(ctx, w / 2 + 2, h / 2 + 2, -0.25)
        net(ctx, w, h, 10)
    else:
        # The net, cut open, hanging loose from its posts.
        net(ctx, w, h, 2)
        stroke_line(ctx, [(w / 2 - 6, h / 2 - 10), (w / 2 + 4, h / 2 + 4), (w / 2 - 2, h / 2 + 18)], INK, 2.2, 0.8)


SHIELD_W, SHIELD_H = 96, 96
SHIELD_METAL = (150, 156, 176)


@strip("buildings/shield.png", SHIELD_W, SHIELD_H, 3)
def shield(ctx, i, w, h):
    base = h - 2
    cx, top = w / 2, 26
    if i > 0:
        # The dome of light, flickering between two strengths.
        strength = 0.55 if i == 1 else 0.8
        glow(ctx, cx, top, 40 if i == 1 else 44, (140, 230, 255), strength)
    soft_fill(ctx, lambda c: polygon(c, [(cx - 26, base), (cx - 8, top + 10), (cx + 8, top + 10), (cx + 26, base)]),
              SHIELD_METAL, INK, cx - 26, top, cx + 26, base, line=1.8)
    soft_fill(ctx, lambda c: rounded_rect(c, cx - 30, base - 8, 60, 8, 3), shade(SHIELD_METAL, 0.8), INK, 0,
              base - 8, 0, base, line=1.4)
    crystal = (110, 230, 200) if i > 0 else (100, 120, 130)
    soft_fill(ctx, lambda c: polygon(c, [(cx, top - 12), (cx + 9, top), (cx, top + 14), (cx - 9, top)]), crystal, INK,
              cx - 9, top - 12, cx + 9, top + 14, line=1.4, light=1.4)
    if i > 0:
        spark(ctx, cx + (4 if i == 1 else -4), top - 4, 6, (255, 255, 255))
