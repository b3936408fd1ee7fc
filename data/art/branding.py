"""Splash pictures shown one after another at start, each centred over black."""

import math

from artlib import *

P = palette("shell")
F = palette("forest")
INK = P["ink"]


def vignette(ctx, w, h, strength=0.75):
    ctx.set_source(radial(w / 2, h / 2, w * 0.72, [(0, (0, 0, 0), 0), (0.6, (0, 0, 0), 0), (1, (0, 0, 0), strength)]))
    ctx.paint()


# Our studio's card: a badge with a sunrise over a leafy hill and one of the creatures peeking over it.
@splash("splash1.jpg")
def studio_card(ctx, w, h):
    text_free(ctx)
    ctx.set_source(radial(w / 2, h / 2, w * 0.6, [(0, (44, 34, 30)), (1, (0, 0, 0))]))
    ctx.paint()
    cx, cy, r = w / 2, h / 2 - 10, 230
    glow(ctx, cx, cy, r * 1.5, (250, 190, 90), 0.35, 0.05)
    soft_fill(ctx, lambda c: circle(c, cx, cy, r + 18), P["wood"], INK, cx - r, cy - r, cx + r, cy + r, line=6)
    ctx.save()
    circle(ctx, cx, cy, r)
    ctx.clip()
    ctx.set_source(vgradient(cy - r, cy + r, [(0, (120, 186, 232)), (0.55, (250, 214, 150)), (1, (250, 170, 90))]))
    ctx.paint()
    glow(ctx, cx, cy + 40, 120, (255, 220, 120), 1.0, 0.4)
    for k in range(12):
        a = math.radians(180 + k * 15 + 7.5)
        ctx.move_to(cx, cy + 40)
        ctx.line_to(cx + math.cos(a) * r * 1.4, cy + 40 + math.sin(a) * r * 1.4)
        ctx.line_to(cx + math.cos(a + 0.06) * r * 1.4, cy + 40 + math.sin(a + 0.06) * r * 1.4)
        ctx.close_path()
        set_colour(ctx, (255, 240, 200), 0.25)
        ctx.fill()
    creature(ctx, cx + 10, cy + 120, 150, pose="wave")
    ctx.move_to(cx - r, cy + r)
    ctx.curve_to(cx - r * 0.6, cy + 60, cx + r * 0.5, cy + 70, cx + r, cy + 100)
    ctx.line_to(cx + r, cy + r)
    ctx.close_path()
    ctx.set_source(vgradient(cy + 60, cy + r, [(0, F["light"]), (1, F["dark"])]))
    ctx.fill_preserve()
    set_colour(ctx, F["ink"], 0.8)
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.restore()
    circle(ctx, cx, cy, r)
    set_colour(ctx, INK, 0.9)
    ctx.set_line_width(5)
    ctx.stroke()
    # Two leaves tucked under the badge like a ribbon, and a row of little stars.
    for s in (-1, 1):
        ctx.save()
        ctx.translate(cx + s * 150, cy + r + 10)
        ctx.rotate(math.radians(-s * 18))
        soft_fill(ctx, lambda c: ellipse(c, 0, 0, 110, 34), F["base"], F["ink"], -110, -34, 110, 34, line=4)
        stroke_line(ctx, [(-90 * s, 0), (90 * s, 0)], F["light"], 3, 0.8)
        ctx.restore()
    for k in range(5):
        x = cx + (k - 2) * 56
        y = cy + r + 80 + abs(k - 2) * -6
        soft_fill(ctx, lambda c, x=x, y=y: star_path(c, x, y, 17, 7.5), P["gold"], INK, x - 17, y - 17, x + 17,
                  y + 17, line=2.5)
    vignette(ctx, w, h, 0.5)


# The game's title art: a sunny clearing, huts on wooden platforms and the little workers busy at them.
@splash("splash2.jpg")
def title_art(ctx, w, h):
    text_free(ctx)
    ctx.set_source(vgradient(0, h, [(0, (110, 176, 230)), (0.6, (190, 226, 240)), (1, (240, 232, 200))]))
    ctx.paint()
    glow(ctx, w * 0.8, h * 0.18, 160, (255, 236, 160), 0.9, 0.25)
    for x, y, s, seed in ((150, 130, 1.0, "a"), (520, 90, 0.8, "b"), (760, 200, 0.7, "c")):
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(s * 1.4, s * 1.4)
        _title_cloud(ctx, seed)
        ctx.restore()
    wavy_hills(ctx, w, h, 470, 40, (150, 200, 110), F["ink"], "far")
    for x, s in ((90, 170), (230, 130), (840, 150), (960, 190)):
        round_tree(ctx, x, 520, s, f"tree-{x}")
    wavy_hills(ctx, w, h, 560, 24, F["base"], F["ink"], "near")

    # Platforms with a ladder, like the levels.
    def platform(x0, x1, y):
        soft_fill(ctx, lambda c: rounded_rect(c, x0, y, x1 - x0, 18, 6), P["wood"], INK, x0, y, x1, y + 18, line=3)
        for x in range(int(x0) + 30, int(x1) - 10, 40):
            stroke_line(ctx, [(x, y + 3), (x, y + 15)], P["wood_dark"], 2, 0.7)

    platform(560, 900, 430)
    for rail in (610, 650):
        inked_line(ctx, [(rail, 430), (rail, 600)], P["wood_light"], INK, 6)
    for y in range(455, 600, 28):
        inked_line(ctx, [(610, y), (650, y)], P["wood_light"], INK, 5)
    hut(ctx, 330, 600, 260, 250, chimney=True)
    hut(ctx, 800, 430, 170, 160)
    # Workers: one carrying wood, one climbing, one waving, one hammering.
    creature(ctx, 520, 640, 90, pose="walk", phase=0.25)
    resource_icon(ctx, "wood", 520, 520, 54, INK)
    creature(ctx, 630, 560, 80, pose="climb", phase=0.3)
    creature(ctx, 200, 660, 96, pose="wave", facing=1)
    creature(ctx, 700, 430, 76, pose="work", phase=0.8, facing=-1)
    hammer_icon(ctx, 660, 400, 40, INK, angle=-60)
    for x, y, r in ((420, 690, 30), (760, 700, 26), (880, 660, 22)):
        soft_fill(ctx, lambda c, x=x, y=y, r=r: blob_path(c, x, y, r, 9, f"bush-{x}", 0.08), F["dark"], F["ink"],
                  x - r, y - r, x + r, y + r, line=2.5)
    vignette(ctx, w, h, 0.35)


def _title_cloud(ctx, seed):
    rng = Rng(seed)
    for k in range(4):
        x = k * 34 + rng.uniform(-6, 6)
        r = 26 + 10 * math.sin(math.pi * k / 3) + rng.uniform(-3, 3)
        circle(ctx, x, 0, r)
    ctx.set_source(vgradient(-40, 30, [(0, (255, 255, 255), 0.95), (1, (226, 236, 246), 0.9)]))
    ctx.fill()
