"""Buildings of the village: the chief hut of every area, houses, and the producers of the forest levels.

A building strip's frames 0 to 3 are its build stages (a ruin, bare posts, half built, finished); frame 4 is the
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
    """The ruined stage: a heap of broken planks and stones with two leaning posts."""
    rng = Rng(seed)
    base = h - 2
    for k in range(9):
        x = rng.uniform(w * 0.12, w * 0.88)
        r = rng.uniform(w * 0.04, w * 0.08)
        soft_fill(ctx, lambda c, x=x, r=r: ellipse(c, x, base - r * 0.5, r, r * 0.6),
                  SHELL["stone"] if k % 3 == 0 else colour, INK, x - r, base - r, x + r, base, line=1.2)
    for x, lean in ((w * 0.3, -0.25), (w * 0.68, 0.3)):
        top = base - h * 0.38
        inked_line(ctx, [(x, base - 2), (x + lean * h * 0.3, top)], shade(colour, 0.85), INK, 4)
    for k in range(3):
        x0 = rng.uniform(w * 0.15, w * 0.55)
        y0 = base - rng.uniform(4, 12)
        inked_line(ctx, [(x0, y0), (x0 + rng.uniform(w * 0.15, w * 0.3), y0 - rng.uniform(-6, 6))],
                   shade(colour, 1.05), INK, 3)


def scaffold(ctx, w, h, top, colour):
    """Poles and a cross brace standing around a building in progress, from the floor up to `top`."""
    base = h - 2
    for x in (w * 0.1, w * 0.9):
        inked_line(ctx, [(x, base), (x, top)], shade(colour, 0.8), INK, 3)
    inked_line(ctx, [(w * 0.1, top + 6), (w * 0.9, top + 6)], shade(colour, 0.9), INK, 2.5)
    inked_line(ctx, [(w * 0.1, base - 4), (w * 0.9, top + 10)], shade(colour, 0.75), INK, 2)


def staged(ctx, i, w, h, draw_full, colour, seed):
    """Frames 0 to 3 of a building: ruin, bare frame, half built (the lower part), finished."""
    if i == 0:
        rubble(ctx, w, h, colour, seed)
        return
    if i == 3:
        draw_full(ctx, w, h)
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
