"""Obstacles and collectables: the piles and plants that block a cell until workers clear them, and the crates and
the dragon egg that workers fetch.

An obstacle strip has three frames, one per third of the clearing work: the whole pile, then less and less of it.
Every obstacle and collectable stands on the bottom edge of its frame, which the game puts on the floor of its cell.
A crate's contents picture is drawn over the crate's centre, 2 px lower.
"""

import math

from artlib import *

SHELL = palette("shell")
INK = SHELL["ink"]

OB_W, OB_H = 72, 60
FRAMES = 3
# The share of the pile left standing in each frame.
LEFT = [1.0, 0.62, 0.3]


def ground_shadow(ctx, w, h, width):
    ctx.save()
    ctx.translate(w / 2, h - 3)
    ctx.scale(width / 2, 3)
    ctx.set_source(radial(0, 0, 1, [(0, (0, 0, 0), 0.28), (1, (0, 0, 0), 0)]))
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def keep(items, frame):
    """The first part of a pile's pieces (the bottom ones come first), as many as the frame leaves."""
    return items[:max(1, round(len(items) * LEFT[frame]))]


# --------------------------------------------------------------------------------------------------------------------
# Piles


@strip("obstacles/woodPile.png", OB_W, OB_H, FRAMES)
def wood_pile(ctx, i, w, h):
    """Logs stacked end-on: three, two, one."""
    ground_shadow(ctx, w, h, w * 0.8)
    r = 9.5
    logs = [(w / 2 - 2 * r, h - 2 - r), (w / 2, h - 2 - r), (w / 2 + 2 * r, h - 2 - r),
            (w / 2 - r, h - 2 - 2.8 * r), (w / 2 + r, h - 2 - 2.8 * r), (w / 2, h - 2 - 4.6 * r)]
    bark, cut = (120, 74, 40), (226, 178, 112)
    for x, y in keep(logs, i):
        soft_fill(ctx, lambda c, x=x, y=y: circle(c, x, y, r), bark, INK, x - r, y - r, x + r, y + r, line=1.6)
        soft_fill(ctx, lambda c, x=x, y=y: circle(c, x, y, r - 2.6), cut, INK, x - r, y - r, x + r, y + r,
                  line=0.8, light=1.15)
        for k in (0.45, 0.75):
            circle(ctx, x, y, (r - 2.6) * k)
            set_colour(ctx, shade(cut, 0.75), 0.8)
            ctx.set_line_width(0.8)
            ctx.stroke()


@strip("obstacles/rockPile.png", OB_W, OB_H, FRAMES)
def rock_pile(ctx, i, w, h):
    ground_shadow(ctx, w, h, w * 0.85)
    rocks = [(w * 0.28, h - 12, 12), (w * 0.55, h - 13, 14), (w * 0.8, h - 10, 10), (w * 0.42, h - 30, 12),
             (w * 0.68, h - 30, 11), (w * 0.55, h - 45, 9)]
    for k, (x, y, r) in enumerate(keep(rocks, i)):
        colour = shade(SHELL["stone"], 0.9 + 0.08 * (k % 3))
        soft_fill(ctx, lambda c, x=x, y=y, r=r, k=k: blob_path(c, x, y, r, 7, f"rock-{k}", 0.16), colour, INK,
                  x - r, y - r, x + r, y + r, line=1.6)
        highlight(ctx, x - r * 0.35, y - r * 0.4, r * 0.35, r * 0.22, 0.5)


@strip("obstacles/scrapMetal.png", OB_W, OB_H, FRAMES)
def scrap_metal(ctx, i, w, h):
    """A heap of bent plates, a wheel and a pipe."""
    ground_shadow(ctx, w, h, w * 0.85)
    metal, rust = SHELL["metal"], (176, 104, 64)
    pieces = ["plate", "wheel", "pipe", "plate2", "bolt"]
    for piece in keep(pieces, i):
        if piece == "plate":
            pts = [(w * 0.12, h - 3), (w * 0.2, h - 24), (w * 0.55, h - 28), (w * 0.6, h - 3)]
            soft_fill(ctx, lambda c: polygon(c, pts), metal, INK, w * 0.1, h - 28, w * 0.6, h - 3, line=1.6)
            for x in (0.25, 0.4):
                circle(ctx, w * x, h - 12, 1.5)
                set_colour(ctx, shade(metal, 0.6))
                ctx.fill()
        elif piece == "wheel":
            cx, cy, r = w * 0.72, h - 15, 12
            soft_fill(ctx, lambda c: circle(c, cx, cy, r), shade(metal, 0.85), INK, cx - r, cy - r, cx + r, cy + r,
                      line=1.6)
            for k in range(6):
                a = k * math.pi / 3
                stroke_line(ctx, [(cx, cy), (cx + math.cos(a) * (r - 3), cy + math.sin(a) * (r - 3))],
                            shade(metal, 0.6), 1.4)
            circle(ctx, cx, cy, 3)
            set_colour(ctx, rust)
            ctx.fill()
        elif piece == "pipe":
            inked_line(ctx, [(w * 0.3, h - 30), (w * 0.62, h - 40)], shade(rust, 1.1), INK, 5)
        elif piece == "plate2":
            pts = [(w * 0.35, h - 30), (w * 0.5, h - 48), (w * 0.66, h - 38), (w * 0.58, h - 26)]
            soft_fill(ctx, lambda c: polygon(c, pts), rust, INK, w * 0.35, h - 48, w * 0.66, h - 26, line=1.4)
        else:
            soft_fill(ctx, lambda c: rounded_rect(c, w * 0.47, h - 54, 8, 8, 2), metal, INK, w * 0.47, h - 54,
                      w * 0.47 + 8, h - 46, line=1.2)


@strip("obstacles/crystal.png", OB_W, OB_H, FRAMES)
def crystal(ctx, i, w, h):
    """A clutch of pale blue crystals on a rock."""
    ground_shadow(ctx, w, h, w * 0.8)
    soft_fill(ctx, lambda c: blob_path(c, w / 2, h - 7, 16, 6, "crystal-base", 0.12), SHELL["stone"], INK,
              w / 2 - 16, h - 14, w / 2 + 16, h - 2, line=1.4)
    colour = (140, 216, 240)
    shards = [(w * 0.5, 48, 0), (w * 0.36, 36, -20), (w * 0.64, 38, 18), (w * 0.26, 24, -34), (w * 0.74, 26, 32)]
    for x, length, lean in reversed(keep(shards, i)):
        ctx.save()
        ctx.translate(x, h - 9)
        ctx.rotate(math.radians(lean))
        pts = [(-5, 0), (-5, -length * 0.75), (0, -length), (5, -length * 0.75), (5, 0)]
        soft_fill(ctx, lambda c: polygon(c, pts), colour, SHELL["sky_dark"], -5, -length, 5, 0, line=1.3, light=1.5)
        stroke_line(ctx, [(0, -2), (0, -length + 3)], shade(colour, 1.6), 1, 0.8)
        ctx.restore()


# --------------------------------------------------------------------------------------------------------------------
# Plants


def leaf(ctx, x, y, length, angle, colour, ink, width=0.42):
    """One pointed leaf from (x, y), `angle` degrees from upright."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(math.radians(angle))
    wdt = length * width

    def path(c):
        c.move_to(0, 0)
        c.curve_to(wdt, -length * 0.3, wdt * 0.8, -length * 0.8, 0, -length)
        c.curve_to(-wdt * 0.8, -length * 0.8, -wdt, -length * 0.3, 0, 0)
        c.close_path()

    soft_fill(ctx, path, colour, ink, -wdt, -length, wdt, 0, line=1.3)
    stroke_line(ctx, [(0, -1), (0, -length * 0.85)], shade(colour, 0.7), 0.9, 0.8)
    ctx.restore()


@strip("obstacles/vineBush.png", OB_W, OB_H, FRAMES)
def vine_bush(ctx, i, w, h):
    forest = palette("forest")
    ground_shadow(ctx, w, h, w * 0.85 * (0.6 + 0.4 * LEFT[i]))
    s = 0.45 + 0.55 * LEFT[i]
    r = 24 * s
    cy = h - 2 - r * 0.95
    soft_fill(ctx, lambda c: blob_path(c, w / 2, cy, r, 9, f"vine-{i}", 0.2), forest["dark"], forest["ink"],
              w / 2 - r, cy - r, w / 2 + r, cy + r, line=1.8)
    soft_fill(ctx, lambda c: blob_path(c, w / 2 - r * 0.2, cy - r * 0.15, r * 0.7, 8, f"vine-in-{i}", 0.2),
              forest["base"], forest["ink"], w / 2 - r, cy - r, w / 2 + r, cy + r, line=0)
    rng = Rng(f"vines-{i}")
    for k in range(int(3 + 4 * LEFT[i])):
        a = rng.uniform(0, 2 * math.pi)
        x0, y0 = w / 2 + math.cos(a) * r * 0.5, cy + math.sin(a) * r * 0.5
        x1, y1 = w / 2 + math.cos(a) * r * 1.15, cy + math.sin(a) * r * 1.05
        stroke_line(ctx, [(x0, y0), ((x0 + x1) / 2 + 3, (y0 + y1) / 2 - 3), (x1, min(y1, h - 3))],
                    (92, 140, 52), 1.6)
        circle(ctx, x1, min(y1, h - 3), 1.8)
        set_colour(ctx, forest["light"])
        ctx.fill()


@strip("obstacles/rubberPlant.png", OB_W, OB_H, FRAMES)
def rubber_plant(ctx, i, w, h):
    """A rubber plant: a stem of broad dark glossy leaves, with a drip of white sap."""
    ground_shadow(ctx, w, h, w * 0.5)
    green = (44, 110, 60)
    stem_top = h - 2 - 48 * (0.45 + 0.55 * LEFT[i])
    inked_line(ctx, [(w / 2, h - 2), (w / 2, stem_top)], (120, 86, 52), INK, 3)
    leaves = [(-62, 24), (62, 24), (-35, 22), (35, 22), (0, 20)]
    for k, (angle, length) in enumerate(keep(leaves, i)):
        y = h - 10 - k * (h - 12 - stem_top) / 5
        leaf(ctx, w / 2, y, length, angle, green, INK, 0.5)
        highlight(ctx, w / 2 + math.sin(math.radians(angle)) * length * 0.5,
                  y - math.cos(math.radians(angle)) * length * 0.55, 3, 2, 0.4)
    ellipse(ctx, w / 2 + 3, h - 16, 1.6, 2.6)
    set_colour(ctx, (250, 248, 240))
    ctx.fill()


@strip("obstacles/coral.png", OB_W, OB_H, FRAMES)
def coral(ctx, i, w, h):
    """A branching coral stem."""
    sea = palette("sea")
    ground_shadow(ctx, w, h, w * 0.55)
    colour = sea["accent"]
    s = 0.45 + 0.55 * LEFT[i]

    def branch(x, y, length, angle, depth):
        x1 = x + math.sin(math.radians(angle)) * length
        y1 = y - math.cos(math.radians(angle)) * length
        inked_line(ctx, [(x, y), (x1, y1)], colour, sea["ink"], 2.5 + depth * 1.8)
        if depth > 0:
            branch(x1, y1, length * 0.72, angle - 28, depth - 1)
            branch(x1, y1, length * 0.72, angle + 30, depth - 1)
        else:
            circle(ctx, x1, y1, 3)
            set_colour(ctx, shade(colour, 1.35))
            ctx.fill()

    branch(w / 2, h - 3, 24 * s, 0, 2 if i < 2 else 1)


@strip("obstacles/spaceWeed.png", OB_W, OB_H, FRAMES)
def space_weed(ctx, i, w, h):
    """Curling violet tendrils with glowing tips."""
    space = palette("space")
    ground_shadow(ctx, w, h, w * 0.7)
    colour = (150, 96, 190)
    tendrils = [(-40, 34), (40, 34), (-18, 42), (18, 42), (-60, 26), (60, 26), (0, 48)]
    for k, (angle, length) in enumerate(keep(tendrils, i)):
        pts = []
        for t in [j / 8 for j in range(9)]:
            a = math.radians(angle * t + 40 * math.sin(t * 3 + k))
            pts.append((w / 2 + math.sin(math.radians(angle)) * length * t + 4 * math.sin(a),
                        h - 2 - math.cos(math.radians(angle * 0.6)) * length * t))
        inked_line(ctx, pts, colour, space["ink"], 3 - 1.2 * (k % 2))
        glow(ctx, pts[-1][0], pts[-1][1], 5, space["accent"], 0.9)


@strip("obstacles/alphaLeaf.png", OB_W, OB_H, FRAMES)
def alpha_leaf(ctx, i, w, h):
    """Tall pale-green alien leaves that glow along their ribs."""
    space = palette("space")
    ground_shadow(ctx, w, h, w * 0.6)
    colour = space["accent"]
    leaves = [(-42, 34), (42, 34), (-20, 44), (20, 44), (0, 52)]
    for angle, length in keep(leaves, i):
        leaf(ctx, w / 2, h - 3, length, angle, colour, space["ink"], 0.36)


# --------------------------------------------------------------------------------------------------------------------
# Collectables


@image("collectables/crate.png", 44, 40)
def crate(ctx, w, h):
    """A wooden crate with a lighter panel in front, where the contents picture goes."""
    ground_shadow(ctx, w, h, w * 0.9)
    x, y, cw, ch = 3, 4, w - 6, h - 7
    soft_fill(ctx, lambda c: rounded_rect(c, x, y, cw, ch, 3), SHELL["wood"], INK, x, y, x + cw, y + ch, line=1.8)
    for yy in (y + 3, y + ch - 3):
        stroke_line(ctx, [(x + 2, yy), (x + cw - 2, yy)], SHELL["wood_dark"], 2)
    for xx in (x + 3, x + cw - 3):
        stroke_line(ctx, [(xx, y + 2), (xx, y + ch - 2)], SHELL["wood_dark"], 2)
    soft_fill(ctx, lambda c: rounded_rect(c, w / 2 - 12, h / 2 - 10, 24, 22, 3), SHELL["paper"], INK,
              w / 2 - 12, h / 2 - 10, w / 2 + 12, h / 2 + 12, line=1.0, light=1.1)
    for cx, cy in ((x + 3, y + 3), (x + cw - 3, y + 3), (x + 3, y + ch - 3), (x + cw - 3, y + ch - 3)):
        circle(ctx, cx, cy, 1.3)
        set_colour(ctx, SHELL["metal"])
        ctx.fill()


CRATE_CONTENTS = {"tools": "tools", "umbrellas": "umbrellas", "divingSuits": "divingSuit", "flour": "flour",
                  "hardhats": "hardHat", "spaceSuits": "spaceSuit"}


def make_crate_icon(name, resource):
    @image(f"collectables/icon.{name}.png", 22, 22)
    def icon(ctx, w, h):
        resource_icon(ctx, resource, w / 2, h / 2, 18, INK)

    icon.__name__ = f"crate_icon_{name}"
    return icon


for _name, _resource in CRATE_CONTENTS.items():
    make_crate_icon(_name, _resource)


@image("collectables/dragonEgg.png", 34, 42)
def dragon_egg(ctx, w, h):
    """A big speckled egg in a little nest of straw."""
    ground_shadow(ctx, w, h, w * 0.9)
    cx, cy, rx, ry = w / 2, h / 2 - 1, 12, 16

    def egg(c):
        c.save()
        c.translate(cx, cy)
        c.move_to(0, -ry)
        c.curve_to(rx * 0.95, -ry, rx * 1.05, ry * 0.45, 0, ry)
        c.curve_to(-rx * 1.05, ry * 0.45, -rx * 0.95, -ry, 0, -ry)
        c.close_path()
        c.restore()

    colour = (150, 206, 120)
    soft_fill(ctx, egg, colour, INK, cx - rx, cy - ry, cx + rx, cy + ry, line=1.6, light=1.4)
    rng = Rng("egg-spots")
    for _ in range(7):
        x, y = cx + rng.uniform(-7, 7), cy + rng.uniform(-10, 10)
        ellipse(ctx, x, y, rng.uniform(1.2, 2.4), rng.uniform(1.0, 1.8))
        set_colour(ctx, (86, 140, 70), 0.85)
        ctx.fill()
    highlight(ctx, cx - 4, cy - 8, 4, 5, 0.6)
    straw = SHELL["gold"]
    for k in range(9):
        a = math.pi * (0.1 + 0.8 * k / 8)
        x0 = cx - math.cos(a) * 15
        stroke_line(ctx, [(x0, h - 3), (x0 + 7 * math.cos(a + 1.2), h - 9 - 2 * math.sin(a))], shade(straw, 0.85),
                    1.6)
