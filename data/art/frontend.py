"""Pictures of the front end: the main menu's backdrop, character, logo and boards; the world map with its five
areas, their boards and the level buttons with their merit looks; the drifting temple clouds."""

import math

import cairo

from artlib import *

P = palette("shell")
F = palette("forest")
T = palette("temple")
S = palette("sea")
C = palette("caves")
SP = palette("space")
INK = P["ink"]


# ---- Shared helpers -------------------------------------------------------------------------------------------

def plank_board(ctx, x, y, w, h, seed, radius=30, paper=True, inset=26):
    """A wooden board with grain, nails and a paper face; the frame most boards of the menu share."""
    soft_fill(ctx, lambda c: rounded_rect(c, x, y, w, h, radius), P["wood"], INK, x, y, x + w, y + h, line=3)
    rng = Rng(seed)
    for k in range(int(h / 22)):
        gy = y + 14 + k * 22 + rng.uniform(-3, 3)
        stroke_line(ctx, [(x + 16, gy), (x + w * rng.uniform(0.2, 0.45), gy + rng.uniform(-2, 2))], P["wood_dark"],
                    1, 0.35)
        stroke_line(ctx, [(x + w * rng.uniform(0.55, 0.8), gy), (x + w - 16, gy + rng.uniform(-2, 2))],
                    P["wood_dark"], 1, 0.35)
    if paper:
        soft_fill(ctx, lambda c: rounded_rect(c, x + inset, y + inset, w - 2 * inset, h - 2 * inset, radius * 0.7),
                  P["paper"], INK, x + inset, y + inset, x + w - inset, y + h - inset, line=2, light=1.1, dark=0.92)
        ctx.set_source(radial(x + w / 2, y + h / 2, max(w, h) * 0.6, [(0, P["cream"], 0.8), (1, P["cream"], 0)]))
        rounded_rect(ctx, x + inset + 2, y + inset + 2, w - 2 * inset - 4, h - 2 * inset - 4, radius * 0.6)
        ctx.fill()
    for nx, ny in ((x + 13, y + 13), (x + w - 13, y + 13), (x + 13, y + h - 13), (x + w - 13, y + h - 13)):
        circle(ctx, nx, ny, 4.5)
        set_colour(ctx, P["metal"])
        ctx.fill_preserve()
        set_colour(ctx, INK, 0.9)
        ctx.set_line_width(1.2)
        ctx.stroke()


def slate(ctx, x, y, w, h):
    """A dark chalk slate for names and scores written in chalk."""
    soft_fill(ctx, lambda c: rounded_rect(c, x - 6, y - 6, w + 12, h + 12, 12), P["wood_dark"], INK, x - 6, y - 6,
              x + w + 6, y + h + 6, line=2)
    rounded_rect(ctx, x, y, w, h, 8)
    ctx.set_source(vgradient(y, y + h, [(0, (58, 72, 64)), (1, (38, 50, 44))]))
    ctx.fill()
    rng = Rng(f"slate{w}{h}")
    for _ in range(10):
        sx, sy = x + rng.uniform(10, w - 40), y + rng.uniform(8, h - 8)
        stroke_line(ctx, [(sx, sy), (sx + rng.uniform(10, 40), sy + rng.uniform(-3, 3))], (255, 255, 255), 1, 0.06)


def leaf(ctx, x, y, rx, ry, angle, colour=None):
    colour = colour or F["base"]
    soft_fill(ctx, lambda c: (c.save(), c.translate(x, y), c.rotate(math.radians(angle)), ellipse(c, 0, 0, rx, ry),
                              c.restore()), colour, F["ink"], x - rx, y - rx, x + rx, y + rx, line=1.5)


# ---- Main menu -------------------------------------------------------------------------------------------------

@image("frontend/mmSky.png", 1024, 768)
def menu_sky(ctx, w, h):
    text_free(ctx)
    ctx.set_source(vgradient(0, h, [(0, (92, 160, 222)), (0.55, (170, 214, 240)), (1, (236, 232, 206))]))
    ctx.paint()
    glow(ctx, 860, 120, 190, (255, 236, 160), 0.9, 0.2)
    for k, (x, y, s) in enumerate(((120, 90, 1.3), (470, 60, 0.9), (700, 170, 1.1))):
        ctx.save()
        ctx.translate(x, y)
        puffy_cloud(ctx, 220 * s, 90 * s, f"sky{k}")
        ctx.restore()
    wavy_hills(ctx, w, h, 560, 30, (150, 200, 120), F["ink"], "far-hills", period=300)
    for x, s in ((60, 150), (180, 120), (330, 140), (470, 110)):
        round_tree(ctx, x, 600, s, f"far-{x}", colour=(120, 176, 96))


@image("frontend/mmTrees.png", 520, 768)
def menu_trees(ctx, w, h):
    text_free(ctx)
    # Two big trees framing the right side, a bush line at their feet.
    for x, s, seed in ((440, 380, "t1"), (230, 260, "t2"), (90, 200, "t3")):
        round_tree(ctx, x, 700, s, seed)
    wavy_hills(ctx, w, h, 690, 14, F["base"], F["ink"], "menu-ground", period=300)
    for x, r in ((40, 40), (250, 46), (480, 50)):
        soft_fill(ctx, lambda c, x=x, r=r: blob_path(c, x, 700, r, 9, f"mmbush{x}", 0.08), F["dark"], F["ink"],
                  x - r, 700 - r, x + r, 700 + r, line=2.5)


@image("frontend/mmGang.png", 556, 768)
def menu_gang(ctx, w, h):
    text_free(ctx)
    # The crew waiting for the player on the right, one waving.
    creature(ctx, 330, 735, 92, pose="wave", facing=-1)
    creature(ctx, 420, 742, 104, pose="stand", facing=-1, fur=(226, 170, 96))
    creature(ctx, 500, 738, 86, pose="stand", facing=-1, hat="hard")
    hut(ctx, 470, 640, 150, 140)


@image("frontend/mmMenuBoard.png", 360, 514)
def menu_board_main(ctx, w, h):
    text_free(ctx)
    for x in (70, w - 70):
        inked_line(ctx, [(x, 0), (x, 110)], (214, 176, 110), INK, 5)
    plank_board(ctx, 8, 100, w - 16, h - 110, "mm-board", radius=34)
    for x, s in ((40, 1), (w - 40, -1)):
        for k in range(3):
            leaf(ctx, x + s * k * 12, 112 + k * 3, 11, 5, s * (-30 + k * 30))


@image("frontend/mmNameBoard.png", 440, 340)
def name_board(ctx, w, h):
    text_free(ctx)
    plank_board(ctx, 6, 6, w - 12, h - 12, "name-board", radius=28)
    slate(ctx, 62, 140, w - 124, 56)


@image("frontend/mmUsersBoard.png", 800, 620)
def users_board(ctx, w, h):
    text_free(ctx)
    plank_board(ctx, 6, 6, w - 12, h - 12, "users-board", radius=40, inset=30)
    slate(ctx, 190, 205, w - 380, 255)
    for x, s in ((60, 1), (w - 60, -1)):
        for k in range(3):
            leaf(ctx, x + s * k * 14, 40 + k * 3, 14, 6, s * (-30 + k * 30))


@image("frontend/mmOptionsBoard.png", 800, 620)
def options_board(ctx, w, h):
    """The profile board's planks without its slate: the options are written on the wood's middle."""
    text_free(ctx)
    plank_board(ctx, 6, 6, w - 12, h - 12, "users-board", radius=40, inset=30)
    for x, s in ((60, 1), (w - 60, -1)):
        for k in range(3):
            leaf(ctx, x + s * k * 14, 40 + k * 3, 14, 6, s * (-30 + k * 30))


def arrow_button(ctx, w, h, direction):
    soft_fill(ctx, lambda c: rounded_rect(c, 3, 3, w - 6, h - 8, 16), P["gold"], INK, 3, 3, w - 3, h - 5, line=2.5,
              light=1.3, dark=0.75)
    highlight(ctx, w * 0.35, h * 0.28, w * 0.25, h * 0.14, 0.55)
    cx, cy = w / 2, (h - 5) / 2
    pts = [(cx + 12 * direction, cy), (cx - 9 * direction, cy - 15), (cx - 9 * direction, cy + 15)]
    soft_fill(ctx, lambda c: polygon(c, pts), P["white"], INK, cx - 12, cy - 15, cx + 12, cy + 15, line=2.5)


@image("frontend/mmLeft.png", 64, 58)
def arrow_left(ctx, w, h):
    arrow_button(ctx, w, h, -1)


@image("frontend/mmRight.png", 64, 58)
def arrow_right(ctx, w, h):
    arrow_button(ctx, w, h, 1)


# The menu's character: a big worker on a grassy mound, holding up a flower whose petals the wind takes.
# The flower's centre lands on screen (315, 285) and the eyes on (95, 312): the picture's top is screen y 148.
ZEVO_H = 400
ZEVO_R = 0.36 * ZEVO_H
ZEVO_BASE = 382
ZEVO_CX = 95 - 0.26 * ZEVO_R
ZEVO_BODY_CY = ZEVO_BASE - 0.12 * ZEVO_H - ZEVO_R
ZEVO_EYE_Y = ZEVO_BODY_CY - 0.18 * ZEVO_R


@image("frontend/mmZevo.png", 430, 620)
def zevo(ctx, w, h):
    text_free(ctx)
    ctx.move_to(0, 360)
    ctx.curve_to(120, 350, 300, 420, 430, 620)
    ctx.line_to(0, 620)
    ctx.close_path()
    ctx.set_source(vgradient(350, 620, [(0, F["light"]), (0.4, F["base"]), (1, F["dark"])]))
    ctx.fill_preserve()
    set_colour(ctx, F["ink"], 0.8)
    ctx.set_line_width(3.5)
    ctx.stroke()
    for k in range(14):
        gx = 10 + k * 24
        gy = 360 + (gx / 430) ** 2 * 200
        stroke_line(ctx, [(gx, gy + 4), (gx + 4, gy - 12)], F["dark"], 2, 0.7)
    creature(ctx, ZEVO_CX, ZEVO_BASE, ZEVO_H, pose="stand")
    # The stem from the raised hand up to the flower, with two leaves.
    hand = (ZEVO_CX + ZEVO_R * 1.3, ZEVO_BODY_CY + ZEVO_R * 0.1)
    ctx.move_to(*hand)
    ctx.curve_to(hand[0] + 60, hand[1] - 10, 290, 190, 315, 137)
    set_colour(ctx, F["ink"], 0.9)
    ctx.set_line_width(8)
    ctx.stroke_preserve()
    set_colour(ctx, F["dark"])
    ctx.set_line_width(4.5)
    ctx.stroke()
    leaf(ctx, 268, 205, 20, 8, -40)
    leaf(ctx, 300, 168, 16, 7, 35)
    inked_line(ctx, [(ZEVO_CX + ZEVO_R * 0.88, ZEVO_BODY_CY + ZEVO_R * 0.35), hand],
               shade(CREATURE["fur"], 0.92), CREATURE["ink"], ZEVO_H * 0.07)
    circle(ctx, hand[0], hand[1], ZEVO_H * 0.05)
    set_colour(ctx, shade(CREATURE["fur"], 0.92))
    ctx.fill_preserve()
    set_colour(ctx, CREATURE["ink"], 0.9)
    ctx.set_line_width(2)
    ctx.stroke()
    soft_fill(ctx, lambda c: circle(c, 315, 137, 13), P["gold"], INK, 302, 124, 328, 150, line=2.5)


@image("frontend/mmZevoEyes.png", 140, 84)
def zevo_eyes(ctx, w, h):
    text_free(ctx)
    for ex in (ZEVO_CX + ZEVO_R * 0.02, ZEVO_CX + ZEVO_R * 0.5):
        x = ex - 95 + w / 2
        y = h / 2
        ellipse(ctx, x, y, ZEVO_R * 0.23, ZEVO_R * 0.28)
        set_colour(ctx, CREATURE["fur"])
        ctx.fill()
        ctx.arc(x, y - 4, ZEVO_R * 0.17, math.radians(25), math.radians(155))
        set_colour(ctx, CREATURE["pupil"])
        ctx.set_line_width(4)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()


@image("frontend/mmPetal.png", 14, 9)
def petal(ctx, w, h):
    text_free(ctx)
    ellipse(ctx, w / 2, h / 2, w / 2 - 0.8, h / 2 - 0.8)
    ctx.set_source(vgradient(0, h, [(0, (255, 240, 250)), (1, (246, 150, 196))]))
    ctx.fill_preserve()
    set_colour(ctx, (170, 70, 120), 0.7)
    ctx.set_line_width(0.8)
    ctx.stroke()


# The logo: a parchment banner painted with the village emblem (no lettering, so it suits every language).
@image("frontend/mmLogo.png", 320, 112)
def logo(ctx, w, h):
    text_free(ctx)
    soft_fill(ctx, lambda c: rounded_rect(c, 2, 8, w - 4, h - 16, 10), P["paper"], INK, 2, 8, w - 2, h - 8, line=3,
              light=1.1, dark=0.9)
    ctx.save()
    rounded_rect(ctx, 14, 20, w - 28, h - 40, 8)
    ctx.clip()
    ctx.set_source(vgradient(20, h - 20, [(0, (126, 188, 232)), (0.7, (236, 226, 180)), (1, (230, 210, 150))]))
    ctx.paint()
    glow(ctx, w - 70, 36, 36, (255, 230, 140), 0.9, 0.3)
    wavy_hills(ctx, w, h, 78, 6, F["base"], F["ink"], "logo-hill", period=300)
    hut(ctx, 84, 84, 66, 62)
    for x, s in ((26, 44), (150, 38), (282, 48)):
        round_tree(ctx, x, 84, s, f"logo{x}")
    creature(ctx, 196, 88, 38, pose="wave")
    creature(ctx, 238, 88, 34, pose="walk", phase=0.3, facing=-1)
    ctx.restore()
    rounded_rect(ctx, 14, 20, w - 28, h - 40, 8)
    set_colour(ctx, INK, 0.8)
    ctx.set_line_width(2)
    ctx.stroke()


@image("frontend/mmLogoRoll.png", 28, 134)
def logo_roll(ctx, w, h):
    text_free(ctx)
    soft_fill(ctx, lambda c: rounded_rect(c, 6, 8, w - 12, h - 16, 10), P["paper"], INK, 6, 8, w - 6, h - 8,
              line=2.5, light=1.2, dark=0.8)
    ctx.set_source(hgradient(6, w - 6, [(0, (0, 0, 0), 0.15), (0.4, (255, 255, 255), 0.35), (1, (0, 0, 0), 0.25)]))
    rounded_rect(ctx, 7, 9, w - 14, h - 18, 9)
    ctx.fill()
    for y in (2, h - 14):
        soft_fill(ctx, lambda c, y=y: rounded_rect(c, 3, y, w - 6, 12, 5), P["wood"], INK, 3, y, w - 3, y + 12,
                  line=2)


def temple_cloud(seed, n):
    def draw(ctx, w, h):
        text_free(ctx)
        puffy_cloud(ctx, w, h, seed, n=n, tint=(226, 218, 236), ink=(150, 140, 170))
    return draw


image("frontend/templeCloud1.png", 260, 110)(temple_cloud("tc1", 5))
image("frontend/templeCloud2.png", 200, 90)(temple_cloud("tc2", 4))
image("frontend/templeCloud3.png", 330, 124)(temple_cloud("tc3", 6))


# ---- World map --------------------------------------------------------------------------------------------------
# Map points of the areas (relative to the screen centre at rest) land on the picture at (x + 512, y + 780).

def stars(ctx, w, y0, y1, seed, count):
    rng = Rng(seed)
    for _ in range(count):
        x, y = rng.uniform(0, w), rng.uniform(y0, y1)
        r = rng.uniform(0.8, 2.2)
        glow(ctx, x, y, r * 3, (255, 250, 220), rng.uniform(0.5, 1.0), 0.3)


def island(ctx, cx, cy, rx, ry, seed, trees=6):
    soft_fill(ctx, lambda c: blob_path(c, cx, cy + ry * 0.1, rx * 1.08, 10, seed + "sand", 0.06), (236, 214, 150),
              INK, cx - rx, cy - ry, cx + rx, cy + ry, line=3)
    soft_fill(ctx, lambda c: blob_path(c, cx, cy, rx * 0.92, 10, seed, 0.08), F["base"], F["ink"], cx - rx,
              cy - ry, cx + rx, cy + ry, line=3)
    rng = Rng(seed + "t")
    for k in range(trees):
        a = rng.uniform(0, 6.28)
        d = rng.uniform(0.1, 0.6)
        round_tree(ctx, cx + math.cos(a) * rx * d, cy + math.sin(a) * ry * d * 0.5 + ry * 0.2,
                   rng.uniform(0.25, 0.4) * ry * 2, f"{seed}{k}")


def temple(ctx, cx, base_y, s):
    stone = T["base"]
    for k in range(3):
        wdt = s * (1.0 - 0.22 * k)
        y = base_y - s * 0.16 * (k + 1)
        soft_fill(ctx, lambda c, wdt=wdt, y=y: rounded_rect(c, cx - wdt / 2, y, wdt, s * 0.16, 3), stone, T["ink"],
                  cx - wdt / 2, y, cx + wdt / 2, y + s * 0.16, line=2)
    top = base_y - s * 0.48
    soft_fill(ctx, lambda c: polygon(c, [(cx - s * 0.3, top), (cx, top - s * 0.28), (cx + s * 0.3, top)]),
              T["accent"], T["ink"], cx - s * 0.3, top - s * 0.28, cx + s * 0.3, top, line=2)
    soft_fill(ctx, lambda c: rounded_rect(c, cx - s * 0.07, base_y - s * 0.3, s * 0.14, s * 0.14, 3), T["dark"],
              T["ink"], cx - s * 0.07, base_y - s * 0.3, cx + s * 0.07, base_y - s * 0.16, line=1.5)


def mountain(ctx, cx, base_y, wdt, hgt, colour, ink, snow=True):
    pts = [(cx - wdt / 2, base_y), (cx - wdt * 0.12, base_y - hgt * 0.85), (cx, base_y - hgt),
           (cx + wdt * 0.16, base_y - hgt * 0.8), (cx + wdt / 2, base_y)]
    soft_fill(ctx, lambda c: polygon(c, pts), colour, ink, cx - wdt / 2, base_y - hgt, cx + wdt / 2, base_y, line=3)
    if snow:
        soft_fill(ctx, lambda c: polygon(c, [(cx - wdt * 0.1, base_y - hgt * 0.84), (cx, base_y - hgt),
                                             (cx + wdt * 0.14, base_y - hgt * 0.82), (cx + wdt * 0.05,
                                                                                       base_y - hgt * 0.76)]),
                  (250, 250, 252), ink, cx - wdt * 0.1, base_y - hgt, cx + wdt * 0.14, base_y - hgt * 0.76, line=1.5)


def cave_mouth(ctx, cx, cy, s):
    soft_fill(ctx, lambda c: blob_path(c, cx, cy, s, 9, "rock" + str(s), 0.12), C["base"], C["ink"], cx - s, cy - s,
              cx + s, cy + s, line=3)
    ctx.save()
    ctx.translate(cx, cy + s * 0.25)
    ctx.scale(s * 0.5, s * 0.45)
    ctx.arc(0, 0, 1, math.pi, 2 * math.pi)
    ctx.line_to(1, 0.6)
    ctx.line_to(-1, 0.6)
    ctx.close_path()
    ctx.restore()
    ctx.set_source(vgradient(cy - s * 0.2, cy + s * 0.6, [(0, (24, 20, 26)), (1, (50, 40, 46))]))
    ctx.fill()
    for k in range(3):
        glow(ctx, cx + (k - 1) * s * 0.35, cy - s * 0.55 + abs(k - 1) * s * 0.12, s * 0.16, C["accent"], 0.9, 0.3)


def planet(ctx, cx, cy, r):
    def ring(start, end):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(math.radians(-18))
        ctx.scale(1, 0.28)
        ctx.arc(0, 0, r * 1.6, start, end)
        ctx.restore()
        set_colour(ctx, (240, 220, 170), 0.9)
        ctx.set_line_width(4)
        ctx.stroke()
    # The ring's far half passes behind the planet, its near half in front.
    ring(math.pi, 2 * math.pi)
    ctx.set_source(radial(cx - r * 0.3, cy - r * 0.3, r * 1.3, [(0, (250, 200, 150)), (0.6, (214, 120, 96)),
                                                                  (1, (120, 60, 70))]))
    circle(ctx, cx, cy, r)
    ctx.fill_preserve()
    set_colour(ctx, SP["ink"], 0.9)
    ctx.set_line_width(2.5)
    ctx.stroke()
    ring(0, math.pi)


def rocket(ctx, cx, cy, s, angle=20):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(angle))
    for side in (-1, 1):
        soft_fill(ctx, lambda c, side=side: polygon(c, [(side * s * 0.18, s * 0.1), (side * s * 0.38, s * 0.45),
                                                        (side * s * 0.15, s * 0.38)]), P["red"], SP["ink"], -s * 0.4,
                  0, s * 0.4, s * 0.45, line=2)
    glow(ctx, 0, s * 0.55, s * 0.25, (255, 170, 60), 0.9, 0.3)
    soft_fill(ctx, lambda c: ellipse(c, 0, 0, s * 0.2, s * 0.48), SP["light"], SP["ink"], -s * 0.2, -s * 0.48,
              s * 0.2, s * 0.48, line=2.5)
    soft_fill(ctx, lambda c: circle(c, 0, -s * 0.12, s * 0.09), SP["accent"], SP["ink"], -s * 0.09, -s * 0.21,
              s * 0.09, -s * 0.03, line=1.5)
    ctx.restore()


def reef_dome(ctx, cx, cy, s):
    for k, colour in enumerate(((250, 130, 110), (246, 190, 90), (200, 110, 190))):
        x = cx + (k - 1) * s * 0.5
        soft_fill(ctx, lambda c, x=x, k=k: blob_path(c, x, cy + s * 0.2, s * 0.28, 7, f"coral{k}{s}", 0.2), colour,
                  S["ink"], x - s * 0.3, cy - s * 0.1, x + s * 0.3, cy + s * 0.5, line=2)
    ctx.arc(cx, cy + s * 0.1, s * 0.45, math.pi, 2 * math.pi)
    ctx.close_path()
    ctx.set_source(radial(cx - s * 0.15, cy - s * 0.15, s * 0.6, [(0, (255, 255, 255), 0.7),
                                                                   (1, (150, 214, 230), 0.35)]))
    ctx.fill_preserve()
    set_colour(ctx, S["ink"], 0.8)
    ctx.set_line_width(2.5)
    ctx.stroke()


def waves(ctx, w, y0, y1, seed, count=40):
    rng = Rng(seed)
    for _ in range(count):
        x, y = rng.uniform(0, w), rng.uniform(y0, y1)
        ctx.arc(x, y, 9, math.radians(200), math.radians(340))
        set_colour(ctx, (255, 255, 255), 0.45)
        ctx.set_line_width(2)
        ctx.stroke()


@image("frontend/worldMap.png", 1024, 1300)
def world_map(ctx, w, h):
    text_free(ctx)
    # A daylight sky (the space area's icon hangs in its top), the temple mountains, then the sea with the forest
    # island and the cave cliffs.
    ctx.set_source(vgradient(0, 720, [(0, (60, 112, 196)), (0.55, (104, 164, 226)), (1, (190, 226, 240))]))
    ctx.paint()
    ctx.set_source(vgradient(720, h, [(0, (96, 182, 214)), (0.5, (52, 130, 186)), (1, (30, 84, 150))]))
    ctx.rectangle(0, 720, w, h - 720)
    ctx.fill()
    waves(ctx, w, 760, 1280, "map-waves", 70)
    # Low enough that the map's title and instruction, top left, stand on the sky and not on a snowy peak.
    for x, wd, ht in ((250, 420, 180), (780, 460, 210), (512, 520, 220)):
        mountain(ctx, x, 740, wd, ht, T["dark"], T["ink"])
    wavy_hills(ctx, w, 790, 730, 10, T["base"], T["ink"], "temple-foot", period=300)
    ctx.set_source(vgradient(720, 790, [(0, (0, 0, 0), 0), (1, (0, 0, 0), 0)]))
    # The shore line below the mountains.
    ctx.rectangle(0, 788, w, 6)
    set_colour(ctx, (236, 214, 150))
    ctx.fill()
    island(ctx, 140, 900, 118, 84, "forest-isle", trees=6)
    # Cave cliffs in the south, with a spur to the west that carries the caves' name.
    soft_fill(ctx, lambda c: blob_path(c, 352, 1088, 108, 9, "cliffs-spur", 0.1), C["base"], C["ink"], 244, 980, 460,
              1196, line=3.5)
    soft_fill(ctx, lambda c: blob_path(c, 512, 1130, 170, 12, "cliffs", 0.12), C["base"], C["ink"], 342, 960, 682,
              1300, line=3.5)
    soft_fill(ctx, lambda c: blob_path(c, 512, 1150, 110, 9, "cliffs-top", 0.1), C["light"], C["ink"], 402, 1040,
              622, 1260, line=2)
    for k in range(6):
        x = 400 + k * 40
        stroke_line(ctx, [(x, 1010 + (k % 3) * 16), (x + 14, 1050 + (k % 2) * 20)], C["dark"], 2, 0.6)
    rng = Rng("map-fish")
    for _ in range(8):
        x, y = rng.uniform(560, 980), rng.uniform(860, 1080)
        ellipse(ctx, x, y, 8, 4)
        set_colour(ctx, (250, 170, 90), 0.8)
        ctx.fill()


def area_icon(draw, highlight_look=False):
    def recipe(ctx, w, h):
        text_free(ctx)
        if highlight_look:
            # A warm glowing rim over the icon: the hover look, drawn on top of the icon itself.
            rounded_rect(ctx, 5, 5, w - 10, h - 10, 24)
            set_colour(ctx, (255, 230, 120), 0.95)
            ctx.set_line_width(6)
            ctx.stroke()
            rounded_rect(ctx, 5, 5, w - 10, h - 10, 24)
            set_colour(ctx, (255, 255, 220), 0.25)
            ctx.fill()
            return
        soft_fill(ctx, lambda c: rounded_rect(c, 8, 8, w - 16, h - 16, 22), P["paper"], INK, 8, 8, w - 8, h - 8,
                  line=3, light=1.1, dark=0.9)
        ctx.save()
        rounded_rect(ctx, 14, 14, w - 28, h - 28, 18)
        ctx.clip()
        draw(ctx, w, h)
        ctx.restore()
        rounded_rect(ctx, 14, 14, w - 28, h - 28, 18)
        set_colour(ctx, INK, 0.8)
        ctx.set_line_width(2)
        ctx.stroke()
    return recipe


def icon_island(ctx, w, h):
    ctx.set_source(vgradient(0, h, [(0, (150, 214, 236)), (1, (60, 140, 196))]))
    ctx.paint()
    island(ctx, w / 2, h * 0.55, w * 0.36, h * 0.28, "icon-isle", trees=4)


def icon_temple(ctx, w, h):
    ctx.set_source(vgradient(0, h, [(0, (126, 188, 232)), (1, (230, 220, 190))]))
    ctx.paint()
    mountain(ctx, w / 2, h, w * 0.9, h * 0.55, T["dark"], T["ink"], snow=False)
    temple(ctx, w / 2, h * 0.62, w * 0.42)


def icon_sea(ctx, w, h):
    ctx.set_source(vgradient(0, h, [(0, (96, 182, 214)), (1, (24, 76, 140))]))
    ctx.paint()
    reef_dome(ctx, w / 2, h * 0.58, w * 0.5)
    for k in range(5):
        circle(ctx, w * (0.2 + 0.15 * k), h * (0.3 + 0.08 * (k % 2)), 3 + k % 3)
        set_colour(ctx, (255, 255, 255), 0.6)
        ctx.set_line_width(1.5)
        ctx.stroke()


def icon_underground(ctx, w, h):
    ctx.set_source(vgradient(0, h, [(0, (150, 136, 126)), (1, (70, 60, 60))]))
    ctx.paint()
    cave_mouth(ctx, w / 2, h * 0.55, w * 0.34)


def icon_space(ctx, w, h):
    ctx.set_source(vgradient(0, h, [(0, (14, 14, 40)), (1, (60, 56, 110))]))
    ctx.paint()
    stars(ctx, w, 0, h, "icon-stars", 30)
    planet(ctx, w * 0.3, h * 0.62, h * 0.18)
    rocket(ctx, w * 0.66, h * 0.45, h * 0.55)


for _name, _draw in (("Island", icon_island), ("Temple", icon_temple), ("Sea", icon_sea),
                     ("Underground", icon_underground), ("Space", icon_space)):
    image(f"frontend/area{_name}Small.png", 150, 120)(area_icon(_draw))
    image(f"frontend/area{_name}SmallHighlight.png", 150, 120)(area_icon(_draw, highlight_look=True))


# The big pictures of the area boards, beside the level buttons.
@image("frontend/areaIsland.png", 560, 520)
def area_island(ctx, w, h):
    text_free(ctx)
    island(ctx, w / 2, h * 0.5, w * 0.4, h * 0.27, "board-isle", trees=5)
    hut(ctx, w * 0.42, h * 0.6, 90, 84)
    hut(ctx, w * 0.66, h * 0.7, 70, 64)
    creature(ctx, w * 0.55, h * 0.72, 40, pose="wave")
    creature(ctx, w * 0.3, h * 0.74, 36, pose="walk", phase=0.6)


@image("frontend/areaTemple.png", 480, 560)
def area_temple(ctx, w, h):
    text_free(ctx)
    mountain(ctx, w / 2, h * 0.95, w * 0.95, h * 0.6, T["dark"], T["ink"], snow=False)
    temple(ctx, w / 2, h * 0.5, w * 0.5)
    for x in (w * 0.2, w * 0.8):
        round_tree(ctx, x, h * 0.92, 80, f"temple-tree{x}")


@image("frontend/areaSea.png", 520, 500)
def area_sea(ctx, w, h):
    text_free(ctx)
    reef_dome(ctx, w / 2, h * 0.55, w * 0.55)
    rng = Rng("sea-bubbles")
    for _ in range(20):
        circle(ctx, rng.uniform(40, w - 40), rng.uniform(30, h * 0.5), rng.uniform(3, 8))
        set_colour(ctx, (255, 255, 255), 0.6)
        ctx.set_line_width(1.5)
        ctx.stroke()


@image("frontend/areaUnderground.png", 400, 460)
def area_underground(ctx, w, h):
    """The way into the caves: a rock face with its glowing mouth, crystals at its foot and a worker in a hard hat."""
    text_free(ctx)
    cave_mouth(ctx, w / 2, h * 0.45, w * 0.42)
    rng = Rng("board-cave-crystals")
    for k in range(7):
        x = w * (0.12 + 0.76 * k / 6) + rng.uniform(-8, 8)
        base = h * 0.9 + rng.uniform(-10, 10)
        size = rng.uniform(16, 30)
        glow(ctx, x, base - size, size * 1.4, C["accent"], 0.3, 0.2)
        soft_fill(ctx, lambda c, x=x, base=base, size=size: polygon(c, [(x - size * 0.4, base), (x, base - size * 2),
                                                                         (x + size * 0.4, base)]),
                  C["accent"], C["ink"], x - size * 0.4, base - size * 2, x + size * 0.4, base, line=2)
    creature(ctx, w * 0.72, h * 0.86, 70, facing=-1, pose="wave", hat="hard")


@image("frontend/areaSpace.png", 560, 560)
def area_space(ctx, w, h):
    text_free(ctx)
    # The stars behind the planet and the rocket.
    stars(ctx, w, 0, h, "space-board-stars", 40)
    planet(ctx, w * 0.4, h * 0.6, w * 0.22)
    rocket(ctx, w * 0.7, h * 0.35, w * 0.35, angle=30)


# The backdrops of the area boards: each covers the whole screen in its own area's look, with quiet ground where the
# level buttons stand (the right of the forest, temple and sea boards, the top left of the caves).

def skyline(ctx, w, h, base, amp, bumps, seed, colour, ink=None, step=16):
    """A wavy ridge from edge to edge, filled down to the bottom of the picture."""
    ridge_path(ctx, w, h, base, amp, bumps, seed, step)
    ctx.set_source(vgradient(base - amp, h, [(0, shade(colour, 1.08)), (1, shade(colour, 0.8))]))
    ctx.fill_preserve()
    if ink:
        set_colour(ctx, ink, 0.45)
        ctx.set_line_width(2.5)
        ctx.stroke()
    ctx.new_path()


@image("frontend/boardForest.png", 1024, 768)
def board_forest(ctx, w, h):
    """The sea round the forest island, seen from above as on the map."""
    text_free(ctx)
    ctx.set_source(vgradient(0, h, [(0, (110, 196, 226)), (0.5, (70, 156, 206)), (1, (40, 110, 172))]))
    ctx.paint()
    # Shallow water round the island on the left.
    ctx.set_source(radial(360, 420, 420, [(0, (150, 226, 226), 0.8), (0.6, (120, 206, 222), 0.35),
                                          (1, (100, 190, 220), 0)]))
    ctx.paint()
    waves(ctx, w, 20, h - 20, "board-forest-waves", 90)
    rng = Rng("board-forest-glints")
    for _ in range(26):
        x, y = rng.uniform(20, w - 20), rng.uniform(20, h - 20)
        stroke_line(ctx, [(x - 6, y), (x + 6, y)], (255, 255, 255), 1.5, 0.35)


@image("frontend/boardTemple.png", 1024, 768)
def board_temple(ctx, w, h):
    """A daylight sky over the temple mountains, far peaks and the green foothills below."""
    text_free(ctx)
    ctx.set_source(vgradient(0, h, [(0, (84, 150, 222)), (0.55, (160, 206, 240)), (1, (226, 236, 236))]))
    ctx.paint()
    glow(ctx, 880, 130, 200, (255, 240, 180), 0.85, 0.18)
    for x, wd, ht in ((130, 420, 260), (560, 520, 230), (960, 460, 300)):
        mountain(ctx, x, 700, wd, ht + 60, mix(T["dark"], (170, 190, 214), 0.55), mix(T["ink"], (120, 130, 160), 0.5))
    skyline(ctx, w, h, 650, 22, 5, "board-temple-foot", T["base"], T["ink"])
    skyline(ctx, w, h, 712, 14, 7, "board-temple-grass", (150, 196, 110), F["ink"])


@image("frontend/boardSea.png", 1024, 768)
def board_sea(ctx, w, h):
    """Under the sea: light from the surface, rays down through the water and a sandy floor with weed."""
    text_free(ctx)
    ctx.set_source(vgradient(0, h, [(0, (96, 190, 214)), (0.45, (44, 126, 180)), (1, (20, 64, 120))]))
    ctx.paint()
    for k, x in enumerate((160, 420, 690, 900)):
        ctx.move_to(x - 40, 0)
        ctx.line_to(x + 40, 0)
        ctx.line_to(x + 150 + k * 10, h * 0.8)
        ctx.line_to(x + 40 + k * 10, h * 0.8)
        ctx.close_path()
        ctx.set_source(vgradient(0, h * 0.8, [(0, (220, 250, 255), 0.22), (1, (220, 250, 255), 0)]))
        ctx.fill()
    skyline(ctx, w, h, 700, 16, 4, "board-sea-floor", (196, 178, 130), S["ink"])
    rng = Rng("board-sea-weed")
    for k in range(14):
        x = rng.uniform(10, w - 10)
        base = 712 + rng.uniform(0, 30)
        tall = rng.uniform(50, 110)
        points = [(x + 8 * math.sin(t * 0.9 + k), base - tall * t / 6) for t in range(7)]
        stroke_line(ctx, points, (70, 150, 96), 6, 0.9)
    rng = Rng("board-sea-bubbles")
    for _ in range(40):
        circle(ctx, rng.uniform(20, w - 20), rng.uniform(20, 640), rng.uniform(2, 7))
        set_colour(ctx, (255, 255, 255), 0.45)
        ctx.set_line_width(1.5)
        ctx.stroke()


@image("frontend/boardCaves.png", 1024, 768)
def board_caves(ctx, w, h):
    """Inside the caves: a rock wall lit by crystals, stalactites from the roof and a rocky floor."""
    text_free(ctx)
    wall = (92, 80, 82)
    ctx.set_source(vgradient(0, h, [(0, shade(wall, 0.6)), (0.5, wall), (1, shade(wall, 0.65))]))
    ctx.paint()
    rng = Rng("board-caves-light")
    for _ in range(7):
        glow(ctx, rng.uniform(0, w), rng.uniform(h * 0.2, h * 0.7), rng.uniform(140, 240), C["accent"], 0.16, 0.1)
    rng = Rng("board-caves-stones")
    for k in range(60):
        x, y = rng.uniform(0, w), rng.uniform(60, h - 120)
        r = rng.uniform(18, 46)
        blob_path(ctx, x, y, r, 9, f"board-cave-stone{k}", 0.08)
        set_colour(ctx, shade(wall, rng.uniform(0.85, 1.1)), 0.4)
        ctx.fill()
    skyline(ctx, w, h, 670, 34, 9, "board-caves-floor", C["base"], C["ink"])
    ctx.save()
    ctx.translate(0, h)
    ctx.scale(1, -1)
    skyline(ctx, w, h, h - 30, 18, 11, "board-caves-roof", shade(C["dark"], 0.9), C["ink"])
    ctx.restore()
    rng = Rng("board-caves-stalactites")
    for _ in range(22):
        x = rng.uniform(0, w)
        length = rng.uniform(30, 90)
        soft_fill(ctx, lambda c, x=x, length=length: polygon(c, [(x - 13, 20), (x + 13, 20), (x + 2, 20 + length)]),
                  C["dark"], C["ink"], x - 13, 20, x + 13, 20 + length, line=2)
    for k in range(18):
        x = rng.uniform(10, w - 10)
        base = 700 + rng.uniform(0, 40)
        size = rng.uniform(10, 20)
        polygon(ctx, [(x - size * 0.45, base), (x, base - size * 1.9), (x + size * 0.45, base)])
        set_colour(ctx, C["accent"], 0.9)
        ctx.fill_preserve()
        set_colour(ctx, C["ink"], 0.6)
        ctx.set_line_width(1.5)
        ctx.stroke()
        glow(ctx, x, base - size, size * 1.6, C["accent"], 0.35, 0.2)


@image("frontend/spaceBackground.png", 1024, 768)
def space_background(ctx, w, h):
    text_free(ctx)
    ctx.set_source(vgradient(0, h, [(0, (10, 10, 30)), (0.6, (34, 30, 72)), (1, (70, 50, 100))]))
    ctx.paint()
    ctx.set_source(radial(w * 0.7, h * 0.4, w * 0.5, [(0, (120, 80, 170), 0.35), (1, (60, 40, 90), 0)]))
    ctx.paint()
    stars(ctx, w, 0, h, "space-bg", 260)


# ---- Level buttons: blue open, wood / silver / gold by the merit won, with a tick or stars --------------------

def level_face(colours, seed):
    def recipe(ctx, w, h):
        text_free(ctx)
        top, mid, bottom, rim = colours
        rounded_rect(ctx, 4, 4, w - 8, h - 8, 22)
        ctx.set_source(vgradient(4, h - 4, [(0, top), (0.5, mid), (1, bottom)]))
        ctx.fill_preserve()
        set_colour(ctx, INK, 0.95)
        ctx.set_line_width(3)
        ctx.stroke()
        rounded_rect(ctx, 10, 10, w - 20, h - 20, 17)
        set_colour(ctx, rim, 0.8)
        ctx.set_line_width(2.5)
        ctx.stroke()
        if seed == "wood":
            rng = Rng("button-wood")
            for k in range(6):
                y = 18 + k * 12 + rng.uniform(-2, 2)
                stroke_line(ctx, [(16, y), (w - 16, y + rng.uniform(-2, 2))], P["wood_dark"], 1, 0.4)
        highlight(ctx, w * 0.35, h * 0.26, w * 0.26, h * 0.13, 0.55)
    return recipe


image("frontend/levelBlue.png", 96, 96)(level_face(((150, 206, 250), (70, 146, 220), (40, 96, 170), (200, 230, 255)),
                                                    "blue"))
image("frontend/levelWood.png", 96, 96)(level_face(((230, 176, 110), (186, 122, 64), (130, 80, 40), (240, 200, 140)),
                                                    "wood"))
image("frontend/levelSilver.png", 96, 96)(level_face(((250, 252, 255), (186, 194, 206), (120, 130, 146),
                                                      (255, 255, 255)), "silver"))
image("frontend/levelGold.png", 96, 96)(level_face(((255, 240, 160), (246, 196, 72), (196, 130, 30), (255, 246, 200)),
                                                    "gold"))


@image("frontend/levelTick.png", 40, 34)
def level_tick(ctx, w, h):
    """A small badge in the picture's lower right, so that it sits in the button's corner clear of its number."""
    text_free(ctx)
    soft_fill(ctx, lambda c: circle(c, 28, 22, 11), P["green"], INK, 17, 11, 39, 33, line=2)
    stroke_line(ctx, [(22.5, 22), (26.5, 26), (33.5, 18)], P["white"], 3.5)


def star_badge(count):
    def recipe(ctx, w, h):
        text_free(ctx)
        for k in range(count):
            x = w / 2 + (k - (count - 1) / 2) * 17
            soft_fill(ctx, lambda c, x=x: star_path(c, x, h / 2, 13, 5.8), P["gold"], INK, x - 13, h / 2 - 13,
                      x + 13, h / 2 + 13, line=2)
    return recipe


image("frontend/levelStar1.png", 40, 34)(star_badge(1))
image("frontend/levelStar2.png", 48, 34)(star_badge(2))


@image("frontend/levelFilm.png", 40, 34)
def level_film(ctx, w, h):
    text_free(ctx)
    soft_fill(ctx, lambda c: rounded_rect(c, 3, 5, w - 6, h - 10, 4), (60, 56, 70), INK, 3, 5, w - 3, h - 5, line=2)
    for x in range(7, w - 5, 7):
        for y in (8, h - 11):
            rounded_rect(ctx, x, y, 3.5, 3, 0.8)
            set_colour(ctx, (236, 232, 220))
            ctx.fill()
    polygon(ctx, [(16, 12), (16, 22), (25, 17)])
    set_colour(ctx, P["gold"])
    ctx.fill()
