"""The story screens' pictures: postcard scenes of the journey from the forest to the moon and home again, told with
the characters of the level conversations (Chief Zevo, Elder Didude, Ziva, Duzer the builder and Rezoda in his
purple cloak), and two vignettes for the credits.

Every scene is a 560 x 330 postcard: a cream border with a soft ink outline round a painted picture, so that it reads
as one card while it slides, pops and fades in the story frame.
"""

import math

from artlib import *

SHELL = palette("shell")
INK = SHELL["ink"]
FOREST, TEMPLE, SEA, CAVES, SPACE = (palette(a) for a in ("forest", "temple", "sea", "caves", "space"))
W, H = 560, 330
BORDER = 9

# The characters' fur, as in the conversations.
FUR = {"zevo": None, "didude": (176, 170, 160), "ziva": (238, 140, 168), "duzer": (176, 120, 72),
       "rezoda": (150, 110, 190), "worker": (214, 160, 96)}
STONE_GLOW = (120, 230, 220)


# ---- The card ---------------------------------------------------------------------------------------------------

def card(sky):
    """A postcard recipe: the sky gradient (stops from top to bottom), then the scene painted by the function."""
    def wrap(paint):
        def draw(ctx, w, h):
            text_free(ctx)

            def shape(c):
                rounded_rect(c, 4, 4, w - 8, h - 8, 18)
            drop_shadow(ctx, shape, 3, 4, 0.25)
            shape(ctx)
            set_colour(ctx, SHELL["cream"])
            ctx.fill()
            ctx.save()
            rounded_rect(ctx, BORDER + 4, BORDER + 4, w - 2 * BORDER - 8, h - 2 * BORDER - 8, 10)
            ctx.clip()
            ctx.set_source(vgradient(0, h, sky))
            ctx.paint()
            paint(ctx, w, h)
            ctx.restore()
            rounded_rect(ctx, BORDER + 4, BORDER + 4, w - 2 * BORDER - 8, h - 2 * BORDER - 8, 10)
            set_colour(ctx, INK, 0.7)
            ctx.set_line_width(2.5)
            ctx.stroke()
            shape(ctx)
            set_colour(ctx, INK, 0.9)
            ctx.set_line_width(3)
            ctx.stroke()
            highlight(ctx, 70, 24, 50, 8, 0.5)
        draw.__name__ = paint.__name__
        return draw
    return wrap


def scene(path, sky):
    """Registers a postcard scene."""
    return lambda paint: image(path, W, H)(card(sky)(paint))


DUSK = [(0, (120, 150, 210)), (0.55, (250, 196, 150)), (1, (250, 226, 170))]
NIGHT = [(0, (16, 20, 52)), (0.7, (44, 56, 108)), (1, (70, 80, 130))]
MORNING = [(0, (130, 196, 240)), (0.7, (214, 236, 246)), (1, (246, 240, 214))]
HIGH_SKY = [(0, (96, 150, 226)), (0.6, (176, 214, 246)), (1, (236, 240, 250))]
SEA_SKY = [(0, (110, 178, 232)), (0.5, (200, 232, 246)), (1, (236, 246, 250))]
SUNRISE = [(0, (90, 110, 180)), (0.45, (246, 160, 140)), (0.7, (252, 214, 160)), (1, (252, 236, 200))]
CAVE = [(0, (36, 30, 38)), (0.6, (70, 58, 60)), (1, (96, 80, 74))]
DEEP = [(0, (18, 16, 26)), (0.6, (36, 30, 44)), (1, (58, 48, 60))]
SPACE_SKY = [(0, (8, 8, 24)), (0.6, (26, 24, 60)), (1, (48, 40, 90))]
EVENING = [(0, (34, 30, 80)), (0.5, (110, 80, 140)), (1, (240, 150, 120))]


# ---- The stand ---------------------------------------------------------------------------------------------------

# Where the pictures rest, 14 pixels of the stand showing round a card.
STAND_W, STAND_H = W + 28, H + 28


@image("story/stand.png", STAND_W + 8, STAND_H + 8)
def stand(ctx, w, h):
    """The wooden stand the postcards rest on, with a dark recess the size of a card: it frames each picture as it
    comes to rest, and waits empty between two."""
    text_free(ctx)

    def outer(c):
        rounded_rect(c, 2, 2, STAND_W, STAND_H, 22)
    drop_shadow(ctx, outer, 3, 4, 0.3)
    soft_fill(ctx, outer, SHELL["wood"], INK, 2, 2, 2 + STAND_W, 2 + STAND_H, line=3)
    rng = Rng("story-stand-grain")
    for k in range(9):
        y = 10 + k * (STAND_H - 16) / 8 + rng.uniform(-2, 2)
        stroke_line(ctx, [(16, y), (STAND_W - 12, y + rng.uniform(-3, 3))], SHELL["wood_dark"], 1.2, 0.35)
    inset = 12

    def recess(c):
        rounded_rect(c, 2 + inset, 2 + inset, STAND_W - 2 * inset, STAND_H - 2 * inset, 14)
    recess(ctx)
    ctx.set_source(vgradient(inset, STAND_H - inset, [(0, (66, 46, 34)), (1, (104, 76, 52))]))
    ctx.fill()
    recess(ctx)
    set_colour(ctx, INK, 0.9)
    ctx.set_line_width(2.5)
    ctx.stroke()
    highlight(ctx, 90, 9, 60, 4, 0.45)


# ---- Characters -------------------------------------------------------------------------------------------------

def character(ctx, who, cx, base, height, facing=1, pose="stand", hat=None):
    """One of the story's folk, feet on base: the worker creature in the character's fur with what marks them out."""
    r = height * 0.36
    body_cy = base - height * 0.12 - r
    if who == "rezoda":
        # The purple cloak behind him.
        polygon(ctx, [(cx - facing * r * 0.2, body_cy - r * 0.7), (cx - facing * r * 1.5, base),
                      (cx + facing * r * 0.4, base - height * 0.1)])
        set_colour(ctx, (110, 40, 110))
        ctx.fill_preserve()
        set_colour(ctx, INK, 0.8)
        ctx.set_line_width(2)
        ctx.stroke()
    if who == "duzer" and hat is None:
        hat = "hard"
    creature(ctx, cx, base, height, facing=facing, pose=pose, fur=FUR.get(who), hat=hat)
    lw = max(1.2, height / 40)
    if who == "zevo" and hat is None:
        soft_fill(ctx, lambda c: rounded_rect(c, cx - r * 0.6, body_cy - r * 0.86, r * 1.2, r * 0.16, r * 0.08),
                  SHELL["gold"], INK, cx - r * 0.6, body_cy - r * 0.86, cx + r * 0.6, body_cy - r * 0.7, line=lw)
    elif who == "didude":
        bx = cx + facing * r * 0.28
        soft_fill(ctx, lambda c: blob_path(c, bx, body_cy + r * 0.42, r * 0.36, 6, "story-beard", 0.15),
                  (246, 244, 236), INK, bx - r * 0.4, body_cy, bx + r * 0.4, body_cy + r * 0.8, line=lw)
    elif who == "ziva":
        fx, fy = cx - facing * r * 0.55, body_cy - r * 0.8
        for k in range(5):
            a = 2 * math.pi * k / 5
            circle(ctx, fx + math.cos(a) * r * 0.13, fy + math.sin(a) * r * 0.13, r * 0.11)
            set_colour(ctx, (250, 236, 120))
            ctx.fill()
        circle(ctx, fx, fy, r * 0.08)
        set_colour(ctx, SHELL["orange"])
        ctx.fill()
    elif who == "rezoda" and hat is None:
        for ex in (cx + facing * r * 0.02, cx + facing * r * 0.5):
            circle(ctx, ex, body_cy - r * 0.7, r * 0.15)
            set_colour(ctx, (150, 220, 240))
            ctx.fill_preserve()
            set_colour(ctx, INK)
            ctx.set_line_width(lw)
            ctx.stroke()


def crew(ctx, x0, base, height, step, names, facing=1, pose="stand"):
    for k, who in enumerate(names):
        character(ctx, who, x0 + k * step, base, height, facing, pose)


# ---- Things of the story ----------------------------------------------------------------------------------------

def wind_stone(ctx, cx, cy, r, shine=1.0):
    """The wind-stone: a six-sided sky-blue gem with a swirl of wind inside, glowing."""
    glow(ctx, cx, cy, r * 3.2 * shine, STONE_GLOW, 0.6 * shine, 0.2)
    pts = [(cx + math.cos(math.radians(60 * k + 30)) * r, cy + math.sin(math.radians(60 * k + 30)) * r * 1.15)
           for k in range(6)]
    soft_fill(ctx, lambda c: polygon(c, pts), (96, 200, 214), INK, cx - r, cy - r, cx + r, cy + r,
              line=max(1.5, r / 8), light=1.5)
    ctx.arc(cx, cy, r * 0.45, math.radians(200), math.radians(470))
    set_colour(ctx, (255, 255, 255), 0.85)
    ctx.set_line_width(max(1.2, r / 9))
    ctx.stroke()
    highlight(ctx, cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.18, 0.8)


def gust(ctx, x, y, length, seed, alpha=0.8):
    """A curl of wind: a long sweep ending in a little spiral."""
    rng = Rng(seed)
    bend = rng.uniform(-12, 12)
    ctx.move_to(x, y)
    ctx.curve_to(x + length * 0.3, y + bend, x + length * 0.6, y - bend, x + length, y)
    ctx.arc(x + length, y - 10, 10, math.pi / 2, math.pi * 2.2)
    set_colour(ctx, (255, 255, 255), alpha)
    ctx.set_line_width(3)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def ground(ctx, w, h, y, colour, ink, seed, amp=8):
    wavy_hills(ctx, w, h, y, amp, colour, ink, seed)


def cloud_at(ctx, cx, cy, cw, ch, seed, n=5):
    ctx.save()
    ctx.translate(cx - cw / 2, cy - ch / 2)
    puffy_cloud(ctx, cw, ch, seed, n=n)
    ctx.restore()


def bent_tree(ctx, x, base, s, seed, lean):
    ctx.save()
    ctx.translate(x, base)
    ctx.rotate(math.radians(lean))
    round_tree(ctx, 0, 0, s, seed)
    ctx.restore()


def plank(ctx, cx, cy, length, angle):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(angle))
    soft_fill(ctx, lambda c: rounded_rect(c, -length / 2, -5, length, 10, 3), SHELL["wood"], INK, -length / 2, -5,
              length / 2, 5, line=2)
    ctx.restore()


def temple_building(ctx, cx, base, s, broken=False):
    """A temple of pale stone: steps, four columns, a pediment; broken, a column has fallen and the roof is cracked."""
    stone = TEMPLE["light"]
    for k in range(2):
        wdt = s * (1.1 - 0.1 * k)
        y = base - s * 0.08 * (k + 1)
        soft_fill(ctx, lambda c, wdt=wdt, y=y: rounded_rect(c, cx - wdt / 2, y, wdt, s * 0.08, 2), stone,
                  TEMPLE["ink"], cx - wdt / 2, y, cx + wdt / 2, y + s * 0.08, line=2)
    top = base - s * 0.16
    col_h = s * 0.5
    for k in range(4):
        x = cx - s * 0.36 + k * s * 0.24
        if broken and k == 3:
            soft_fill(ctx, lambda c, x=x: rounded_rect(c, x - s * 0.05, top - s * 0.12, s * 0.1, s * 0.12, 2),
                      stone, TEMPLE["ink"], x, top - s * 0.12, x, top, line=2)
            continue
        soft_fill(ctx, lambda c, x=x: rounded_rect(c, x - s * 0.045, top - col_h, s * 0.09, col_h, 2), stone,
                  TEMPLE["ink"], x - s * 0.045, top - col_h, x + s * 0.045, top, line=2)
    beam_y = top - col_h - s * 0.08
    soft_fill(ctx, lambda c: rounded_rect(c, cx - s * 0.46, beam_y, s * 0.92, s * 0.08, 2), TEMPLE["base"],
              TEMPLE["ink"], cx - s * 0.46, beam_y, cx + s * 0.46, beam_y + s * 0.08, line=2)
    soft_fill(ctx, lambda c: polygon(c, [(cx - s * 0.5, beam_y), (cx, beam_y - s * 0.22), (cx + s * 0.5, beam_y)]),
              TEMPLE["accent"], TEMPLE["ink"], cx - s * 0.5, beam_y - s * 0.22, cx + s * 0.5, beam_y, line=2)
    if broken:
        stroke_line(ctx, [(cx + s * 0.05, beam_y - s * 0.2), (cx + s * 0.1, beam_y - s * 0.1),
                          (cx + s * 0.06, beam_y - s * 0.04), (cx + s * 0.12, beam_y + s * 0.06)], TEMPLE["ink"], 2)
        ctx.save()
        ctx.translate(cx + s * 0.55, base - s * 0.05)
        ctx.rotate(math.radians(-80))
        soft_fill(ctx, lambda c: rounded_rect(c, 0, -s * 0.045, col_h * 0.8, s * 0.09, 2), stone, TEMPLE["ink"], 0,
                  -s * 0.045, col_h * 0.8, s * 0.045, line=2)
        ctx.restore()


def plinth(ctx, cx, base, s):
    soft_fill(ctx, lambda c: rounded_rect(c, cx - s * 0.5, base - s, s, s, 3), TEMPLE["base"], TEMPLE["ink"],
              cx - s * 0.5, base - s, cx + s * 0.5, base, line=2)
    soft_fill(ctx, lambda c: rounded_rect(c, cx - s * 0.65, base - s * 1.15, s * 1.3, s * 0.18, 3), TEMPLE["light"],
              TEMPLE["ink"], cx - s * 0.65, base - s * 1.15, cx + s * 0.65, base - s * 0.97, line=2)


def sea(ctx, w, h, y, seed, colour=None):
    colour = colour or SEA["base"]
    ctx.rectangle(0, y, w, h - y)
    ctx.set_source(vgradient(y, h, [(0, shade(colour, 1.2)), (1, shade(colour, 0.65))]))
    ctx.fill()
    rng = Rng(seed)
    for _ in range(26):
        x, yy = rng.uniform(0, w), rng.uniform(y + 8, h)
        ctx.arc(x, yy, rng.uniform(6, 11), math.radians(200), math.radians(340))
        set_colour(ctx, (255, 255, 255), 0.5)
        ctx.set_line_width(2)
        ctx.stroke()


def isle(ctx, cx, y, rx, seed, trees=2):
    soft_fill(ctx, lambda c: (c.save(), c.translate(cx, y), c.scale(rx, rx * 0.3), c.arc(0, 0, 1, math.pi, 0),
                              c.restore()), (236, 214, 150), INK, cx - rx, y - rx * 0.3, cx + rx, y, line=2.5)
    for k in range(trees):
        round_tree(ctx, cx - rx * 0.4 + k * rx * 0.8 / max(1, trees - 1), y - rx * 0.2, rx * 0.7, f"{seed}{k}",
                   colour=(90, 170, 90))


def boat(ctx, cx, y, s, sail):
    soft_fill(ctx, lambda c: polygon(c, [(cx - s * 0.6, y - s * 0.2), (cx + s * 0.6, y - s * 0.2),
                                         (cx + s * 0.4, y + s * 0.1), (cx - s * 0.4, y + s * 0.1)]),
              SHELL["wood"], INK, cx - s * 0.6, y - s * 0.2, cx + s * 0.6, y + s * 0.1, line=2.5)
    inked_line(ctx, [(cx, y - s * 0.2), (cx, y - s * 1.2)], SHELL["wood_dark"], INK, 3)
    soft_fill(ctx, lambda c: polygon(c, [(cx + 3, y - s * 1.15), (cx + s * 0.6, y - s * 0.3), (cx + 3, y - s * 0.3)]),
              sail, INK, cx, y - s * 1.15, cx + s * 0.6, y - s * 0.3, line=2.5)


def balloon_ship(ctx, cx, cy, s):
    """Duzer's airship: a striped balloon over a wooden gondola."""
    soft_fill(ctx, lambda c: ellipse(c, cx, cy, s * 0.75, s * 0.42), SHELL["red"], INK, cx - s * 0.75, cy - s * 0.42,
              cx + s * 0.75, cy + s * 0.42, line=3)
    for k in (-1, 0, 1):
        ctx.save()
        ctx.translate(cx + k * s * 0.3, cy)
        ctx.scale(s * 0.12, s * 0.41)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        set_colour(ctx, SHELL["gold"], 0.85)
        ctx.fill()
    highlight(ctx, cx - s * 0.3, cy - s * 0.22, s * 0.25, s * 0.1, 0.55)
    gy = cy + s * 0.62
    for x in (-0.35, 0.35):
        stroke_line(ctx, [(cx + x * s * 1.2, cy + s * 0.3), (cx + x * s, gy)], INK, 2)
    soft_fill(ctx, lambda c: rounded_rect(c, cx - s * 0.42, gy, s * 0.84, s * 0.22, 6), SHELL["wood"], INK,
              cx - s * 0.42, gy, cx + s * 0.42, gy + s * 0.22, line=2.5)
    return gy


def dolphin(ctx, cx, cy, s, angle=-25):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(angle))

    def body(c):
        c.move_to(-s * 0.6, 0)
        c.curve_to(-s * 0.3, -s * 0.3, s * 0.3, -s * 0.28, s * 0.6, -s * 0.02)
        c.line_to(s * 0.72, s * 0.02)
        c.curve_to(s * 0.4, s * 0.14, -s * 0.2, s * 0.18, -s * 0.6, 0)
        c.close_path()
    soft_fill(ctx, body, (120, 170, 200), SEA["ink"], -s * 0.6, -s * 0.3, s * 0.7, s * 0.2, line=2.5)
    soft_fill(ctx, lambda c: polygon(c, [(-s * 0.05, -s * 0.2), (s * 0.08, -s * 0.42), (s * 0.14, -s * 0.18)]),
              (100, 150, 186), SEA["ink"], 0, -s * 0.42, s * 0.14, -s * 0.18, line=2)
    soft_fill(ctx, lambda c: polygon(c, [(-s * 0.58, 0), (-s * 0.8, -s * 0.16), (-s * 0.74, s * 0.14)]),
              (100, 150, 186), SEA["ink"], -s * 0.8, -s * 0.16, -s * 0.58, s * 0.14, line=2)
    circle(ctx, s * 0.42, -s * 0.06, s * 0.035)
    set_colour(ctx, SEA["ink"])
    ctx.fill()
    ctx.restore()


def cliff(ctx, x0, x1, top, h, colour, ink, seed):
    rng = Rng(seed)
    pts = [(x0, h)]
    steps = 8
    for k in range(steps + 1):
        x = x0 + (x1 - x0) * k / steps
        pts.append((x, top + rng.uniform(-14, 14)))
    pts.append((x1, h))
    soft_fill(ctx, lambda c: polygon(c, pts), colour, ink, x0, top - 14, x1, h, line=3)


def cave_hole(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, math.pi, 2 * math.pi)
    ctx.line_to(1, 0.5)
    ctx.line_to(-1, 0.5)
    ctx.close_path()
    ctx.restore()
    set_colour(ctx, (22, 18, 26))
    ctx.fill_preserve()
    set_colour(ctx, CAVES["ink"], 0.8)
    ctx.set_line_width(3)
    ctx.stroke()


def crystal(ctx, cx, base, s, colour, lean=0):
    ctx.save()
    ctx.translate(cx, base)
    ctx.rotate(math.radians(lean))
    glow(ctx, 0, -s * 0.5, s * 1.1, colour, 0.55, 0.2)
    soft_fill(ctx, lambda c: polygon(c, [(-s * 0.18, 0), (-s * 0.2, -s * 0.7), (0, -s), (s * 0.2, -s * 0.7),
                                         (s * 0.18, 0)]), colour, CAVES["ink"], -s * 0.2, -s, s * 0.2, 0,
              line=2, light=1.6)
    ctx.restore()


def boot_print(ctx, x, y, s, angle):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(math.radians(angle))
    ellipse(ctx, 0, 0, s, s * 0.42)
    ellipse(ctx, -s * 1.35, 0, s * 0.45, s * 0.38)
    ctx.restore()
    set_colour(ctx, (20, 14, 18), 0.55)
    ctx.fill()


def starfield(ctx, w, h, seed, count=90):
    rng = Rng(seed)
    for _ in range(count):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        glow(ctx, x, y, rng.uniform(2, 5), (255, 250, 220), rng.uniform(0.5, 1.0), 0.3)


def space_rocket(ctx, cx, cy, s, angle, body=(220, 224, 232), patched=False):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(angle))
    glow(ctx, 0, s * 0.62, s * 0.32, (255, 170, 60), 0.95, 0.3)
    for side in (-1, 1):
        soft_fill(ctx, lambda c, side=side: polygon(c, [(side * s * 0.16, s * 0.1), (side * s * 0.36, s * 0.5),
                                                        (side * s * 0.14, s * 0.42)]), SHELL["red"], SPACE["ink"],
                  -s * 0.36, 0, s * 0.36, s * 0.5, line=2)
    soft_fill(ctx, lambda c: ellipse(c, 0, 0, s * 0.2, s * 0.5), body, SPACE["ink"], -s * 0.2, -s * 0.5, s * 0.2,
              s * 0.5, line=2.5)
    if patched:
        for k, (px, py) in enumerate(((-0.08, 0.12), (0.06, -0.25), (-0.02, 0.3))):
            soft_fill(ctx, lambda c, px=px, py=py: rounded_rect(c, px * s - s * 0.07, py * s - s * 0.05, s * 0.14,
                                                                s * 0.1, 2), (186, 160, 120), SPACE["ink"], 0, 0, 0,
                      s * 0.1, line=1.5)
    soft_fill(ctx, lambda c: circle(c, 0, -s * 0.14, s * 0.09), SPACE["accent"], SPACE["ink"], -s * 0.09,
              -s * 0.23, s * 0.09, -s * 0.05, line=1.5)
    ctx.restore()


def rock(ctx, cx, cy, r, seed, colour=(140, 128, 120)):
    soft_fill(ctx, lambda c: blob_path(c, cx, cy, r, 8, seed, 0.2), colour, SPACE["ink"], cx - r, cy - r, cx + r,
              cy + r, line=2)
    for k in range(2):
        circle(ctx, cx - r * 0.3 + k * r * 0.5, cy - r * 0.1 + k * r * 0.3, r * 0.18)
        set_colour(ctx, shade(colour, 0.75))
        ctx.fill()


def moon_ground(ctx, w, h, y, seed):
    wavy_hills(ctx, w, h, y, 6, (176, 176, 190), SPACE["ink"], seed)
    rng = Rng(seed + "craters")
    for _ in range(7):
        x, yy = rng.uniform(20, w - 20), rng.uniform(y + 16, h - 10)
        rx = rng.uniform(12, 26)
        ellipse(ctx, x, yy, rx, rx * 0.3)
        set_colour(ctx, (120, 120, 140), 0.8)
        ctx.fill()


def cage(ctx, x0, x1, top, base):
    wood = SHELL["wood_dark"]
    for k in range(6):
        x = x0 + (x1 - x0) * k / 5
        inked_line(ctx, [(x, top), (x, base)], wood, INK, 6)
    inked_line(ctx, [(x0 - 6, top), (x1 + 6, top)], wood, INK, 9)
    inked_line(ctx, [(x0 - 6, base), (x1 + 6, base)], wood, INK, 9)


def windmill(ctx, cx, base, s, turn):
    soft_fill(ctx, lambda c: polygon(c, [(cx - s * 0.18, base), (cx - s * 0.1, base - s * 0.8),
                                         (cx + s * 0.1, base - s * 0.8), (cx + s * 0.18, base)]),
              SHELL["paper"], INK, cx - s * 0.18, base - s * 0.8, cx + s * 0.18, base, line=2)
    hub = (cx, base - s * 0.8)
    for k in range(4):
        a = math.radians(turn + 90 * k)
        tip = (hub[0] + math.cos(a) * s * 0.55, hub[1] + math.sin(a) * s * 0.55)
        side = (math.cos(a + 1.57) * s * 0.08, math.sin(a + 1.57) * s * 0.08)
        soft_fill(ctx, lambda c, tip=tip, side=side: polygon(c, [hub, tip, (tip[0] + side[0], tip[1] + side[1]),
                                                                (hub[0] + side[0], hub[1] + side[1])]),
                  SHELL["cream"], INK, hub[0] - s * 0.5, hub[1] - s * 0.5, hub[0] + s * 0.5, hub[1] + s * 0.5,
                  line=1.5)
    circle(ctx, hub[0], hub[1], s * 0.05)
    set_colour(ctx, INK)
    ctx.fill()


def firework(ctx, cx, cy, r, colour):
    glow(ctx, cx, cy, r * 0.6, colour, 0.8, 0.3)
    for k in range(14):
        a = 2 * math.pi * k / 14
        stroke_line(ctx, [(cx + math.cos(a) * r * 0.3, cy + math.sin(a) * r * 0.3),
                          (cx + math.cos(a) * r, cy + math.sin(a) * r)], colour, 2.5, 0.9)
        circle(ctx, cx + math.cos(a) * r * 1.08, cy + math.sin(a) * r * 1.08, 2.5)
        set_colour(ctx, (255, 255, 240))
        ctx.fill()


def flag(ctx, x, base, s, colour):
    inked_line(ctx, [(x, base), (x, base - s)], SHELL["wood_dark"], INK, 3)
    soft_fill(ctx, lambda c: polygon(c, [(x + 2, base - s), (x + s * 0.55, base - s * 0.85), (x + 2, base - s * 0.7)]),
              colour, INK, x, base - s, x + s * 0.55, base - s * 0.7, line=2)


# ---- Scene 1: the Big Gust ----------------------------------------------------------------------------------------

@scene("story/s1_village.png", DUSK)
def s1_village(ctx, w, h):
    ground(ctx, w, h, 250, FOREST["base"], FOREST["ink"], "s1v-hills", 10)
    for k, x in enumerate((60, 150, 470, 520)):
        round_tree(ctx, x, 250, 110, f"s1v-tree{k}")
    hut(ctx, 210, 262, 110, 110)
    hut(ctx, 370, 256, 96, 96, wall=(170, 110, 60), chimney=True)
    character(ctx, "zevo", 270, 300, 70)
    character(ctx, "didude", 320, 300, 66, facing=-1)


@scene("story/s1_gust.png", NIGHT)
def s1_gust(ctx, w, h):
    starfield(ctx, w, 140, "s1g-stars", 30)
    ground(ctx, w, h, 262, FOREST["dark"], FOREST["ink"], "s1g-hills", 8)
    for k, x in enumerate((80, 200, 460)):
        bent_tree(ctx, x, 268, 110, f"s1g-tree{k}", -22)
    hut(ctx, 330, 272, 100, 70)
    plank(ctx, 300, 120, 60, -30)
    plank(ctx, 400, 80, 50, 20)
    plank(ctx, 150, 150, 40, 50)
    for k, (x, y) in enumerate(((480, 60), (420, 140), (500, 200), (360, 40), (260, 190))):
        gust(ctx, x - 240, y, 200, f"s1g-gust{k}")


@scene("story/s1_rebuild.png", MORNING)
def s1_rebuild(ctx, w, h):
    ground(ctx, w, h, 246, FOREST["base"], FOREST["ink"], "s1r-hills", 8)
    round_tree(ctx, 70, 250, 120, "s1r-tree1")
    round_tree(ctx, 500, 250, 110, "s1r-tree2")
    hut(ctx, 300, 262, 120, 80, door_open=False)
    for k, (x, a) in enumerate(((180, 10), (220, -15), (400, 30))):
        plank(ctx, x, 282 + k * 6, 60, a)
    character(ctx, "zevo", 130, 300, 72, pose="wave")
    character(ctx, "worker", 250, 306, 54, pose="work")
    character(ctx, "worker", 370, 300, 54, facing=-1, pose="work")
    character(ctx, "didude", 460, 300, 66, facing=-1)


# ---- Scene 2: up to the temple on the clouds ------------------------------------------------------------------------

@scene("story/s2_waterfall.png", HIGH_SKY)
def s2_waterfall(ctx, w, h):
    cloud_at(ctx, 280, 60, 200, 70, "s2w-cloud")
    temple_building(ctx, 280, 52, 60)
    cliff(ctx, 0, 220, 110, h, (150, 130, 110), INK, "s2w-left")
    cliff(ctx, 340, w, 100, h, (140, 122, 104), INK, "s2w-right")
    ctx.rectangle(220, 110, 120, h - 110)
    ctx.set_source(hgradient(220, 340, [(0, (150, 210, 240)), (0.5, (236, 248, 252)), (1, (150, 210, 240))]))
    ctx.fill()
    for k in range(7):
        x = 228 + k * 17
        stroke_line(ctx, [(x, 118), (x + 2, h)], (255, 255, 255), 2, 0.7)
    ellipse(ctx, 280, 300, 160, 26)
    set_colour(ctx, (236, 248, 252), 0.9)
    ctx.fill()
    crew(ctx, 80, 300, 50, 50, ["didude", "zevo", "duzer"])


@scene("story/s2_airship.png", HIGH_SKY)
def s2_airship(ctx, w, h):
    cloud_at(ctx, 110, 250, 220, 80, "s2a-cloud1")
    cloud_at(ctx, 470, 90, 180, 64, "s2a-cloud2", 4)
    cloud_at(ctx, 450, 280, 240, 80, "s2a-cloud3")
    gy = balloon_ship(ctx, 290, 110, 150)
    crew(ctx, 250, gy + 8, 34, 30, ["zevo", "duzer", "didude"])
    gust(ctx, 60, 140, 120, "s2a-gust", 0.7)


@scene("story/s2_temple.png", HIGH_SKY)
def s2_temple(ctx, w, h):
    for k, (x, y, cw) in enumerate(((90, 270, 260), (300, 290, 320), (480, 270, 240))):
        cloud_at(ctx, x, y, cw, 100, f"s2t-cloud{k}", 6)
    temple_building(ctx, 300, 250, 220, broken=True)
    plinth(ctx, 300, 250, 36)
    character(ctx, "zevo", 130, 262, 56)
    character(ctx, "didude", 470, 262, 56, facing=-1, pose="wave")


# ---- Scene 3: across the sea -----------------------------------------------------------------------------------

@scene("story/s3_signal.png", SEA_SKY)
def s3_signal(ctx, w, h):
    cloud_at(ctx, 120, 50, 160, 60, "s3s-cloud")
    temple_building(ctx, 120, 44, 50)
    sea(ctx, w, h, 200, "s3s-sea")
    soft_fill(ctx, lambda c: blob_path(c, 400, 260, 110, 9, "s3s-rock", 0.12), (236, 214, 150), INK, 290, 200, 510,
              320, line=3)
    character(ctx, "ziva", 400, 230, 70, facing=-1, pose="wave")
    flag(ctx, 450, 232, 60, SHELL["red"])


@scene("story/s3_cloak.png", SUNRISE)
def s3_cloak(ctx, w, h):
    glow(ctx, 420, 200, 90, (255, 230, 150), 0.9, 0.4)
    sea(ctx, w, h, 200, "s3c-sea", (80, 130, 180))
    boat(ctx, 260, 250, 120, (140, 60, 150))
    character(ctx, "rezoda", 230, 226, 54, facing=-1)
    wind_stone(ctx, 196, 180, 14)


@scene("story/s3_islands.png", SEA_SKY)
def s3_islands(ctx, w, h):
    sea(ctx, w, h, 170, "s3i-sea")
    isle(ctx, 110, 200, 90, "s3i-isle1")
    isle(ctx, 300, 186, 60, "s3i-isle2", 1)
    isle(ctx, 470, 206, 100, "s3i-isle3", 3)
    soft_fill(ctx, lambda c: rounded_rect(c, 180, 270, 200, 22, 6), SHELL["wood"], INK, 180, 270, 380, 292, line=2.5)
    crew(ctx, 205, 274, 44, 50, ["zevo", "ziva", "duzer", "didude"])


# ---- Scene 4: into the deep caves ------------------------------------------------------------------------------

@scene("story/s4_dolphin.png", SEA_SKY)
def s4_dolphin(ctx, w, h):
    cliff(ctx, 330, w, 70, h, CAVES["base"], CAVES["ink"], "s4d-cliff")
    cave_hole(ctx, 450, 220, 56, 60)
    sea(ctx, w, h, 230, "s4d-sea")
    dolphin(ctx, 200, 170, 150)
    for k in range(5):
        circle(ctx, 130 + k * 14, 226 - k * 9, 3)
        set_colour(ctx, (255, 255, 255), 0.8)
        ctx.fill()


@scene("story/s4_hardhats.png", CAVE)
def s4_hardhats(ctx, w, h):
    cliff(ctx, 0, w, 270, h, CAVES["dark"], CAVES["ink"], "s4h-floor")
    glow(ctx, 280, 190, 200, (255, 214, 140), 0.5, 0.3)
    for x in (70, 490):
        soft_fill(ctx, lambda c, x=x: polygon(c, [(x - 30, 0), (x + 30, 0), (x, 90)]), CAVES["base"], CAVES["ink"],
                  x - 30, 0, x + 30, 90, line=2)
    character(ctx, "zevo", 200, 290, 76, hat="hard")
    character(ctx, "duzer", 290, 290, 84, pose="wave")
    character(ctx, "didude", 380, 290, 72, facing=-1, hat="hard")


@scene("story/s4_crystals.png", DEEP)
def s4_crystals(ctx, w, h):
    cliff(ctx, 0, w, 240, h, (60, 50, 56), CAVES["ink"], "s4c-floor")
    for k, (x, s, c, lean) in enumerate(((70, 120, (120, 210, 220), -10), (150, 80, (190, 140, 230), 12),
                                         (430, 130, (190, 140, 230), 8), (500, 90, (120, 210, 220), -14),
                                         (300, 60, (120, 210, 220), 0))):
        crystal(ctx, x, 250 if k != 4 else 236, s, c, lean)
    for k in range(6):
        boot_print(ctx, 150 + k * 50, 300 - (k % 2) * 12, 9, -5)


# ---- Scene 5: to the stars --------------------------------------------------------------------------------------

@scene("story/s5_launchpad.png", CAVE)
def s5_launchpad(ctx, w, h):
    ellipse(ctx, 280, 20, 150, 60)
    ctx.set_source(vgradient(0, 80, [(0, (10, 10, 30)), (1, (50, 50, 100))]))
    ctx.fill()
    starfield(ctx, w, 60, "s5l-stars", 8)
    stroke_line(ctx, [(280, 250), (300, 150), (290, 40)], (236, 230, 220), 16, 0.6)
    wind_stone(ctx, 290, 36, 8)
    cliff(ctx, 0, w, 260, h, CAVES["dark"], CAVES["ink"], "s5l-floor")
    soft_fill(ctx, lambda c: rounded_rect(c, 200, 250, 160, 20, 4), SHELL["metal"], INK, 200, 250, 360, 270, line=2.5)
    crew(ctx, 90, 300, 56, 60, ["duzer", "zevo"], pose="stand")
    character(ctx, "didude", 450, 300, 56, facing=-1)


@scene("story/s5_rocket.png", MORNING)
def s5_rocket(ctx, w, h):
    ground(ctx, w, h, 262, FOREST["base"], FOREST["ink"], "s5r-hills", 6)
    space_rocket(ctx, 290, 160, 220, 0, patched=True)
    inked_line(ctx, [(380, 270), (380, 90)], SHELL["wood"], INK, 5)
    inked_line(ctx, [(410, 270), (410, 90)], SHELL["wood"], INK, 5)
    for y in range(110, 270, 30):
        inked_line(ctx, [(380, y), (410, y)], SHELL["wood"], INK, 4)
    character(ctx, "worker", 395, 140, 40, facing=-1, pose="work")
    character(ctx, "duzer", 160, 300, 64, pose="work")
    character(ctx, "ziva", 470, 300, 58, facing=-1, pose="wave")


@scene("story/s5_moon.png", SPACE_SKY)
def s5_moon(ctx, w, h):
    starfield(ctx, w, h, "s5m-stars", 80)
    soft_fill(ctx, lambda c: circle(c, 450, 230, 90), (196, 196, 210), SPACE["ink"], 360, 140, 540, 320, line=3)
    for x, y, r in ((420, 200, 16), (480, 260, 12), (440, 280, 9)):
        circle(ctx, x, y, r)
        set_colour(ctx, (150, 150, 170))
        ctx.fill()
    for k, (x, y, r) in enumerate(((80, 80, 22), (200, 250, 16), (300, 60, 12), (360, 120, 10))):
        rock(ctx, x, y, r, f"s5m-rock{k}")
    space_rocket(ctx, 200, 150, 110, 60, patched=True)


# ---- Scene 6: caught at last --------------------------------------------------------------------------------------

@scene("story/s6_cage.png", SPACE_SKY)
def s6_cage(ctx, w, h):
    starfield(ctx, w, 200, "s6c-stars", 60)
    moon_ground(ctx, w, h, 250, "s6c-moon")
    space_rocket(ctx, 460, 240, 100, 70)
    character(ctx, "rezoda", 270, 282, 80, pose="stand")
    cage(ctx, 210, 330, 160, 290)
    character(ctx, "zevo", 100, 300, 60, hat="bowl")


@scene("story/s6_sorry.png", SPACE_SKY)
def s6_sorry(ctx, w, h):
    starfield(ctx, w, 180, "s6s-stars", 50)
    moon_ground(ctx, w, h, 256, "s6s-moon")
    character(ctx, "rezoda", 360, 300, 120, facing=-1)
    cage(ctx, 280, 440, 120, 306)
    character(ctx, "zevo", 150, 306, 110, hat="bowl")
    for k in range(3):
        circle(ctx, 330 + k * 6, 200 + k * 14, 3 - k * 0.6)
        set_colour(ctx, (170, 220, 250), 0.9)
        ctx.fill()


@scene("story/s6_stone.png", SPACE_SKY)
def s6_stone(ctx, w, h):
    starfield(ctx, w, h, "s6t-stars", 50)
    moon_ground(ctx, w, h, 260, "s6t-moon")
    for k in range(12):
        a = 2 * math.pi * k / 12
        stroke_line(ctx, [(280 + math.cos(a) * 40, 110 + math.sin(a) * 40),
                          (280 + math.cos(a) * 110, 110 + math.sin(a) * 110)], STONE_GLOW, 3, 0.5)
    wind_stone(ctx, 280, 110, 26)
    character(ctx, "zevo", 280, 300, 100, pose="wave", hat="bowl")
    character(ctx, "ziva", 150, 300, 70, hat="bowl")
    character(ctx, "duzer", 420, 300, 74, facing=-1, hat="bowl")


# ---- Scene 7: home again ----------------------------------------------------------------------------------------

@scene("story/s7_return.png", HIGH_SKY)
def s7_return(ctx, w, h):
    for k, colour in enumerate(((240, 90, 80), (250, 170, 70), (250, 230, 90), (110, 200, 110), (90, 150, 230))):
        ctx.arc(280, 300, 250 - k * 12, math.pi, 2 * math.pi)
        set_colour(ctx, colour, 0.45)
        ctx.set_line_width(12)
        ctx.stroke()
    for k, (x, y, cw) in enumerate(((100, 280, 260), (300, 300, 320), (470, 280, 240))):
        cloud_at(ctx, x, y, cw, 100, f"s7r-cloud{k}", 6)
    temple_building(ctx, 280, 262, 220)
    plinth(ctx, 280, 262, 36)
    wind_stone(ctx, 280, 200, 16)
    for k, y in enumerate((80, 130)):
        gust(ctx, 40 + k * 360, y, 110, f"s7r-gust{k}", 0.6)


@scene("story/s7_villages.png", EVENING)
def s7_villages(ctx, w, h):
    for x, y, r, c in ((120, 70, 46, (250, 120, 110)), (300, 50, 40, (250, 230, 110)), (450, 90, 50,
                                                                                       (140, 220, 250))):
        firework(ctx, x, y, r, c)
    ground(ctx, w, h, 240, FOREST["base"], FOREST["ink"], "s7v-hills", 8)
    hut(ctx, 130, 256, 110, 110)
    hut(ctx, 430, 256, 110, 110, wall=(170, 110, 60), chimney=True)
    flag(ctx, 280, 250, 70, SHELL["gold"])
    crew(ctx, 200, 306, 52, 40, ["didude", "ziva", "zevo", "duzer", "rezoda"])


@scene("story/s7_windmills.png", MORNING)
def s7_windmills(ctx, w, h):
    ground(ctx, w, h, 230, FOREST["light"], FOREST["ink"], "s7w-hills", 14)
    windmill(ctx, 140, 236, 150, 15)
    windmill(ctx, 400, 226, 170, 40)
    gust(ctx, 230, 80, 100, "s7w-gust", 0.7)
    character(ctx, "rezoda", 270, 300, 74, pose="work")
    character(ctx, "worker", 350, 304, 56, facing=-1, pose="work")
    character(ctx, "duzer", 460, 300, 60, facing=-1, pose="wave")


# ---- The credits ------------------------------------------------------------------------------------------------

@image("story/credits_crew.png", 560, 200)
def credits_crew(ctx, w, h):
    """The cast in a row on a strip of grass, with nothing behind them."""
    text_free(ctx)
    soft_fill(ctx, lambda c: ellipse(c, w / 2, h - 30, w * 0.48, 22), FOREST["base"], FOREST["ink"], 10, h - 52,
              w - 10, h - 8, line=3)
    for k, who in enumerate(["didude", "ziva", "zevo", "duzer", "rezoda"]):
        x = 80 + k * 100
        character(ctx, who, x, h - 28, 130 if who == "zevo" else 110, facing=1 if k < 2 else -1,
                  pose="wave" if who == "zevo" else "stand")


@image("story/credits_workshop.png", 420, 240)
def credits_workshop(ctx, w, h):
    """Our tools on the workbench: a brush and paints, a tuning fork with its notes, a hammer and a letter block."""
    card([(0, (236, 214, 170)), (1, (214, 180, 130))])(workbench)(ctx, w, h)


def workbench(ctx, w, h):
    soft_fill(ctx, lambda c: rounded_rect(c, 10, h - 80, w - 20, 40, 6), SHELL["wood"], INK, 10, h - 80, w - 10,
              h - 40, line=3)
    # Paints and a brush
    for k, colour in enumerate((SHELL["red"], SHELL["gold"], SHELL["blue"], SHELL["green"])):
        circle(ctx, 70 + k * 22, h - 96, 10)
        set_colour(ctx, colour)
        ctx.fill_preserve()
        set_colour(ctx, INK, 0.8)
        ctx.set_line_width(2)
        ctx.stroke()
    inked_line(ctx, [(60, h - 140), (150, h - 100)], SHELL["wood_light"], INK, 6)
    # A tuning fork and two notes
    stroke_line(ctx, [(230, h - 86), (230, h - 130)], SHELL["metal"], 6)
    stroke_line(ctx, [(222, h - 130), (222, h - 170)], SHELL["metal"], 5)
    stroke_line(ctx, [(238, h - 130), (238, h - 170)], SHELL["metal"], 5)
    for x, y in ((262, 60), (292, 44)):
        ellipse(ctx, x, y, 9, 7)
        set_colour(ctx, INK)
        ctx.fill()
        stroke_line(ctx, [(x + 8, y), (x + 8, y - 34)], INK, 3)
    hammer_icon(ctx, 340, h - 110, 60)
