"""Particle pictures: sparks, chips, steam, bubbles, dust, stars, explosions and drifting clouds."""

import math

from artlib import *

P = palette("shell")
INK = P["ink"]


@image("particles/glowDot.png", 24, 24)
def glow_dot(ctx, w, h):
    glow(ctx, w / 2, h / 2, 11.5, (255, 226, 120), 1.0, 0.2)


# The sparks of the finished-building rings.
@image("particles/spark.png", 12, 12)
def spark_dot(ctx, w, h):
    spark(ctx, w / 2, h / 2, 5.8, (255, 214, 90))


# Chips thrown up by a working stroke: kind k uses frames 3k to 3k + 2.
CHIP_COLOURS = [(186, 124, 64),   # wood, rope and anything else
                (150, 146, 138),  # stone
                (178, 186, 198),  # scrap and sheet metal
                (250, 130, 90),   # coral
                (130, 214, 236),  # crystals
                (80, 204, 150),   # space leaf
                (64, 58, 56)]     # rubber


@strip("particles/chips.png", 12, 12, 21)
def chips(ctx, i, w, h):
    kind, variant = divmod(i, 3)
    colour = CHIP_COLOURS[kind]
    rng = Rng(f"chip-{i}")
    cx, cy = w / 2, h / 2
    ctx.translate(cx, cy)
    ctx.rotate(rng.uniform(0, math.pi))
    if kind == 0:  # splinter
        length = 4 + variant
        points = [(-length, -1.2), (length, -0.6), (length - 1, 1.4), (-length + 1, 1.6)]
    elif kind == 4:  # shard
        points = [(0, -4.5 - variant * 0.5), (2.5, 0), (0, 4 + variant * 0.5), (-2.5, 0)]
    elif kind == 5:  # leaf scrap
        ctx.scale(1, 0.55)
        points = [(math.cos(a) * (4 + variant * 0.6), math.sin(a) * 4.5) for a in
                  [k * math.pi / 4 for k in range(8)]]
    else:  # lumps
        n = 5 + variant
        points = []
        for k in range(n):
            a = 2 * math.pi * k / n
            r = rng.uniform(2.6, 4.3)
            points.append((math.cos(a) * r, math.sin(a) * r))
    soft_fill(ctx, lambda c: polygon(c, points), colour, INK, -5, -5, 5, 5, line=1.0, light=1.35)


# A white steam puff (tinted pink or grey for pipes and smoke).
@image("particles/steam.png", 40, 40)
def steam(ctx, w, h):
    for dx, dy, r, a in ((0, 2, 13, 0.55), (-7, -3, 9, 0.5), (7, -4, 9, 0.5), (0, -7, 8, 0.45)):
        ctx.set_source(radial(w / 2 + dx, h / 2 + dy, r, [(0, (255, 255, 255), a), (0.6, (246, 246, 246), a * 0.7),
                                                           (1, (240, 240, 240), 0)]))
        circle(ctx, w / 2 + dx, h / 2 + dy, r)
        ctx.fill()


def bubble(ctx, cx, cy, r):
    circle(ctx, cx, cy, r)
    ctx.set_source(radial(cx, cy, r, [(0, (200, 236, 250), 0.15), (0.8, (180, 226, 246), 0.35),
                                      (1, (230, 248, 255), 0.9)]))
    ctx.fill()
    circle(ctx, cx, cy, r - 0.4)
    set_colour(ctx, (40, 90, 130), 0.5)
    ctx.set_line_width(0.8)
    ctx.stroke()
    highlight(ctx, cx - r * 0.35, cy - r * 0.4, r * 0.35, r * 0.25, 0.95)


# Rising sea bubbles, four sizes.
@strip("particles/bubble.png", 12, 12, 4)
def sea_bubbles(ctx, i, w, h):
    bubble(ctx, w / 2, h / 2, 2.5 + i * 1.1)


# The bigger decorative bubble over deep buildings; frames are sizes.
@strip("particles/bigBubble.png", 24, 24, 3)
def big_bubbles(ctx, i, w, h):
    bubble(ctx, w / 2, h / 2, 10.5 - i * 2.5)


@image("particles/dust.png", 32, 32)
def dust(ctx, w, h):
    for dx, dy, r in ((0, 2, 11), (-6, -3, 8), (6, -3, 8)):
        ctx.set_source(radial(w / 2 + dx, h / 2 + dy, r, [(0, (226, 206, 170), 0.7), (1, (210, 190, 150), 0)]))
        circle(ctx, w / 2 + dx, h / 2 + dy, r)
        ctx.fill()


# Stars of goal lines and fireworks: frame = colour index (0 gold, 1 red, 2 blue, 3 green, 4 white).
STAR_COLOURS = [(250, 204, 64), (238, 90, 70), (90, 160, 240), (110, 210, 90), (250, 248, 240)]


@strip("particles/star.png", 32, 32, len(STAR_COLOURS))
def star(ctx, i, w, h):
    colour = STAR_COLOURS[i]
    glow(ctx, w / 2, h / 2, 15, colour, 0.5, 0.1)
    soft_fill(ctx, lambda c: star_path(c, w / 2, h / 2 + 0.5, 12, 5.2, 5), colour, shade(colour, 0.45), 4, 4, 28, 28,
              line=1.6, light=1.4)
    highlight(ctx, w / 2 - 3, h / 2 - 3, 4, 3, 0.7)


# Sixteen frames, 40 ms each: a flash, a cartoon fireball that swells, then smoke puffs that drift apart and fade.
@strip("particles/explosion.png", 96, 96, 16)
def explosion(ctx, i, w, h):
    t = i / 15
    cx, cy = w / 2, h / 2
    fire_ink = (110, 40, 20)
    if i >= 3:
        s = (i - 3) / 12
        ctx.push_group()
        for k in range(7):
            a = 2 * math.pi * k / 7 + 0.4
            d = 12 + 22 * s
            x, y = cx + math.cos(a) * d, cy + math.sin(a) * d * 0.8 - 12 * s
            r = 13 + 8 * s
            soft_fill(ctx, lambda c, x=x, y=y, r=r, k=k: blob_path(c, x, y, r, 5, f"smoke-{k}", 0.1),
                      (176, 168, 160), (90, 80, 76), x - r, y - r, x + r, y + r, line=1.6, light=1.2)
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(max(0.0, 1 - s) ** 0.8 * 0.85)
    if i < 10:
        grow = min(1.0, (i + 1) / 5)
        fade = 1.0 if i < 6 else 1 - (i - 5) / 5
        r = 12 + 26 * grow
        ctx.push_group()
        glow(ctx, cx, cy, r * 1.25, (255, 190, 80), 0.8, 0.2)
        soft_fill(ctx, lambda c: blob_path(c, cx, cy, r, 7, f"fire-{i}", 0.16), (240, 110, 40), fire_ink, cx - r,
                  cy - r, cx + r, cy + r, line=2.2, light=1.2)
        soft_fill(ctx, lambda c: blob_path(c, cx, cy + 2, r * 0.68, 6, f"fire-in-{i}", 0.18), (255, 200, 70),
                  fire_ink, cx - r, cy - r, cx + r, cy + r, line=0, light=1.3)
        glow(ctx, cx, cy + 2, r * 0.45, (255, 250, 210), 0.95, 0.3)
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(fade)
    if i < 6:
        for k in range(8):
            a = 2 * math.pi * k / 8 + 0.3
            d = 10 + 50 * t
            spark(ctx, cx + math.cos(a) * d, cy + math.sin(a) * d, 4 * (1 - t), (255, 210, 90))


@image("particles/cloud1.png", 200, 96)
def cloud_1(ctx, w, h):
    puffy_cloud(ctx, w, h, "cloud-1")


@image("particles/cloud2.png", 160, 84)
def cloud_2(ctx, w, h):
    puffy_cloud(ctx, w, h, "cloud-2")


@image("particles/cloud3.png", 240, 104)
def cloud_3(ctx, w, h):
    puffy_cloud(ctx, w, h, "cloud-3")


# Little cloud puffs (the vapour trap's cloud and the temple's puffs): four shapes.
@strip("particles/poofs.png", 48, 48, 4)
def poofs(ctx, i, w, h):
    blob_path(ctx, w / 2, h / 2, 15 + i, 5 + i % 2, f"poof-{i}", 0.16)
    ctx.set_source(radial(w / 2 - 4, h / 2 - 6, 22, [(0, (255, 255, 255)), (0.7, (238, 244, 250)),
                                                      (1, (206, 220, 236))]))
    ctx.fill_preserve()
    set_colour(ctx, (120, 140, 170), 0.6)
    ctx.set_line_width(2)
    ctx.stroke()
