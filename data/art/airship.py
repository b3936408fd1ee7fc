"""The airship bonus level: the sea far below the flight, the airship seen from above in its three attitudes, the
storm cloud and the flying rocks on its course, the balloons it picks up, the speed dial and its needle, and the clouds
drifting past the deck.

Everything of the flight is seen from straight above, lit from the upper left like the rest of the game. The ship
and the course objects are drawn about their frame's centre, where the game puts them; the needle turns about its centre
and points up at rotation 0.
"""

import math

from artlib import *

SHELL = palette("shell")
SEA = palette("sea")
INK = SHELL["ink"]


# --------------------------------------------------------------------------------------------------------------------
# The sea below: repeats every 768 rows, as the level scrolls it


@image("bonus/airshipSea.png", 512, 768)
def airship_sea(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(hgradient(0, w, [(0, shade(SEA["base"], 0.82)), (0.5, SEA["base"]), (1, shade(SEA["base"], 0.8))]))
    ctx.fill()
    rng = Rng("airship-sea")
    # Bands of darker and lighter water whose phase runs whole turns down the picture, so its ends meet.
    for k in range(6):
        x = rng.uniform(0, w)
        r = rng.uniform(60, 140)
        turns = 1 + k % 2
        for y in range(0, h, 8):
            dx = 30 * math.sin(2 * math.pi * turns * y / h + k)
            ellipse(ctx, x + dx, y, r, 10)
        set_colour(ctx, shade(SEA["dark"], 1.05), 0.05)
        ctx.fill()
    # Wave crests: short white strokes, drawn again one picture higher and lower so none is cut at the seam.
    crests = [(rng.uniform(10, w - 10), rng.uniform(0, h), rng.uniform(8, 18)) for _ in range(150)]
    for x, y, s in crests:
        for off in (-h, 0, h):
            stroke_line(ctx, [(x - s, y + off), (x - s * 0.3, y + off - 3), (x + s * 0.4, y + off), (x + s, y + off - 2)],
                        SEA["light"], 2, 0.55)
    # A few small islands far below: flat and hazy, seen through the air the ship flies in, with pale shallows
    # round them and no ink, unlike the rocks and storms of the course, which are near, inked and shadowed.
    haze = (150, 196, 214)
    for k, (x, y, r) in enumerate([(120, 180, 30), (400, 520, 22), (260, 700, 17)]):
        rng_isle = Rng(f"isle-{k}")
        for off in (-h, 0, h):
            cy = y + off
            ctx.set_source(radial(x, cy, r * 1.9, [(0, mix(SEA["light"], haze, 0.3), 0.75),
                                                   (0.6, SEA["light"], 0.35), (1, SEA["light"], 0)]))
            circle(ctx, x, cy, r * 1.9)
            ctx.fill()
            blob_path(ctx, x, cy, r + 5, 5, f"reef-{k}")
            set_colour(ctx, mix((226, 214, 168), haze, 0.35))
            ctx.fill()
            blob_path(ctx, x, cy, r, 5, f"isle-{k}")
            ctx.set_source(radial(x - r * 0.3, cy - r * 0.3, r * 1.3,
                                  [(0, mix((126, 170, 96), haze, 0.3)), (1, mix((92, 140, 84), haze, 0.4))]))
            ctx.fill()
            # A few tiny trees, dots of darker green.
            for t in range(4):
                a = rng_isle.uniform(0, 2 * math.pi)
                d = rng_isle.uniform(0, r * 0.5)
                circle(ctx, x + math.cos(a) * d, cy + math.sin(a) * d, rng_isle.uniform(2, 3.5))
                set_colour(ctx, mix((70, 116, 70), haze, 0.3), 0.8)
                ctx.fill()


# --------------------------------------------------------------------------------------------------------------------
# The ship: an envelope with fins at its tail, the gondola's deck peeping out below; frames 0 level, 1 banking
# left, 2 banking right


SHIP_W, SHIP_H = 110, 140


@strip("bonus/airship.png", SHIP_W, SHIP_H, 3)
def airship(ctx, i, w, h):
    cx, cy = w / 2, h / 2
    lean = [0, -14, 14][i]
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(lean))
    # Shadow of the whole ship on the clouds far below.
    ctx.save()
    ctx.translate(6, 8)
    ellipse(ctx, 0, 0, 32, 56)
    set_colour(ctx, (0, 0, 0), 0.18)
    ctx.fill()
    ctx.restore()
    # Tail fins.
    for side in (-1, 1):
        soft_fill(ctx, lambda c, s=side: polygon(c, [(s * 10, 34), (s * 36, 56), (s * 30, 66), (s * 6, 54)]),
                  SHELL["red"], INK, -36, 34, 36, 66, line=1.6)
    # The propeller behind the tail.
    soft_fill(ctx, lambda c: rounded_rect(c, -18, 60, 36, 6, 3), SHELL["metal"], INK, -18, 60, 18, 66, line=1.2)
    # The gondola's deck shows at both sides of the envelope's waist.
    soft_fill(ctx, lambda c: rounded_rect(c, -38, -6, 76, 26, 8), SHELL["wood"], INK, -38, -6, 38, 20, line=1.8)
    # The envelope, lighter on the side that banks up.
    light = 1.35 if i == 2 else 1.2
    dark = 0.72 if i == 1 else 0.8
    soft_fill(ctx, lambda c: ellipse(c, 0, 0, 30, 58), SHELL["gold"], INK, -30, -58, 30, 58, line=2.4,
              light=light, dark=dark)
    # Seams and a red band round its middle.
    for k in (-14, 0, 14):
        stroke_line(ctx, [(k * 1.2, -56), (k * 1.45, 0), (k * 1.2, 56)], shade(SHELL["gold"], 0.75), 1.2, 0.7)
    soft_fill(ctx, lambda c: rounded_rect(c, -29, 8, 58, 9, 4), SHELL["red"], INK, -29, 8, 29, 17, line=1.2)
    highlight(ctx, -10 + lean * 0.4, -28, 9, 18, 0.45)
    ctx.restore()


# --------------------------------------------------------------------------------------------------------------------
# The course: a storm cloud, six rocks and the balloon


@image("bonus/storm.png", 110, 100)
def storm(ctx, w, h):
    rng = Rng("storm")
    cx, cy = w / 2, h / 2
    soft_fill(ctx, lambda c: blob_path(c, cx, cy, 40, 7, "storm-cloud", 0.22), (96, 92, 118), (40, 36, 56),
              10, 8, w - 10, h - 8, line=2.4, light=1.35, dark=0.7)
    for k in range(5):
        x, y = cx + rng.uniform(-22, 22), cy + rng.uniform(-18, 14)
        highlight(ctx, x, y, rng.uniform(8, 14), rng.uniform(5, 8), 0.18)
    # A lightning bolt off the side, which the mirroring flicks from one side to the other.
    bolt = [(cx + 6, cy - 8), (cx + 22, cy + 6), (cx + 14, cy + 8), (cx + 30, cy + 30), (cx + 8, cy + 12),
            (cx + 16, cy + 10)]
    glow(ctx, cx + 18, cy + 12, 24, (255, 240, 150), 0.5)
    soft_fill(ctx, lambda c: polygon(c, bolt), (255, 226, 80), (120, 80, 20), cx + 6, cy - 8, cx + 30, cy + 30,
              line=1.2, light=1.15)


ROCKS = [
    # picture, size, colour, bumps, moss
    ("rock1", 64, (150, 138, 124), 5, True),
    ("rock2", 72, (132, 124, 120), 6, False),
    ("rock3", 58, (164, 132, 100), 4, True),
    ("rock4", 80, (120, 114, 112), 7, True),
    ("rock5", 54, (142, 130, 108), 5, False),
    ("rock6", 68, (110, 104, 100), 6, False),
]


def flying_rock(name, size, colour, bumps, moss):
    @image(f"bonus/{name}.png", size + 16, size + 16)
    def draw(ctx, w, h):
        cx, cy, r = w / 2, h / 2, size * 0.4
        drop_shadow(ctx, lambda c: blob_path(c, cx, cy, r, bumps, name, 0.2), 4, 5, 0.25)
        soft_fill(ctx, lambda c: blob_path(c, cx, cy, r, bumps, name, 0.2), colour, INK, cx - r, cy - r, cx + r,
                  cy + r, light=1.3, dark=0.66)
        rng = Rng(name + "-cracks")
        for k in range(3):
            a = rng.uniform(0, 2 * math.pi)
            x0, y0 = cx + math.cos(a) * r * 0.2, cy + math.sin(a) * r * 0.2
            x1, y1 = cx + math.cos(a) * r * 0.75, cy + math.sin(a) * r * 0.75
            stroke_line(ctx, [(x0, y0), ((x0 + x1) / 2 + 3, (y0 + y1) / 2), (x1, y1)], shade(colour, 0.6), 1.4, 0.8)
        if moss:
            soft_fill(ctx, lambda c: blob_path(c, cx - r * 0.25, cy - r * 0.3, r * 0.42, 4, name + "-moss", 0.3),
                      SHELL["leaf"], INK, cx - r, cy - r, cx, cy, line=1.2)
        highlight(ctx, cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.18, 0.35)
    return draw


for rock in ROCKS:
    flying_rock(*rock)


def balloon(ctx, cx, cy, r, colour):
    stroke_line(ctx, [(cx, cy + r * 1.05), (cx - 3, cy + r * 1.4), (cx + 2, cy + r * 1.75)], INK, 1.4, 0.9)
    soft_fill(ctx, lambda c: polygon(c, [(cx - 4, cy + r * 1.1), (cx, cy + r * 0.95), (cx + 4, cy + r * 1.1)]),
              shade(colour, 0.8), INK, cx - 4, cy + r * 0.95, cx + 4, cy + r * 1.1, line=1)
    soft_fill(ctx, lambda c: ellipse(c, cx, cy, r * 0.9, r * 1.05), colour, INK, cx - r, cy - r, cx + r, cy + r,
              line=1.8, light=1.3, dark=0.75)
    highlight(ctx, cx - r * 0.32, cy - r * 0.42, r * 0.22, r * 0.32, 0.6)


@image("bonus/balloon.png", 40, 56)
def collectable(ctx, w, h):
    balloon(ctx, w / 2, h * 0.38, 17, SHELL["red"])


# --------------------------------------------------------------------------------------------------------------------
# The speed dial: a brass gauge whose scale runs clockwise from the lower left (rest) to the lower right (full
# speed); the needle points up at rotation 0


DIAL = 120


@image("bonus/dialSpeed.png", DIAL, DIAL)
def dial_speed(ctx, w, h):
    cx, cy = w / 2, h / 2
    drop_shadow(ctx, lambda c: circle(c, cx, cy, 54), 3, 4, 0.3)
    soft_fill(ctx, lambda c: circle(c, cx, cy, 54), (206, 162, 84), INK, cx - 54, cy - 54, cx + 54, cy + 54, line=2.4)
    soft_fill(ctx, lambda c: circle(c, cx, cy, 45), SHELL["cream"], INK, cx - 45, cy - 45, cx + 45, cy + 45, line=1.6,
              light=1.05, dark=0.92)
    # The coloured scale, green at rest to red at full speed, and a mark for each of the four steps.
    colours = [SHELL["green"], (190, 200, 70), SHELL["orange"], SHELL["red"]]
    for step in range(3):
        a0, a1 = 225 + 90 * step, 225 + 90 * (step + 1)
        ctx.new_path()
        ctx.arc(cx, cy, 38, math.radians(a0 - 90), math.radians(a1 - 90))
        set_colour(ctx, mix(colours[step], colours[step + 1], 0.5), 0.9)
        ctx.set_line_width(8)
        ctx.stroke()
    for step in range(4):
        a = math.radians(225 + 90 * step - 90)
        stroke_line(ctx, [(cx + math.cos(a) * 33, cy + math.sin(a) * 33), (cx + math.cos(a) * 44, cy + math.sin(a) * 44)],
                    INK, 3, 0.9)
    highlight(ctx, cx - 18, cy - 26, 18, 8, 0.4)


@image("bonus/dialArrow.png", DIAL, DIAL)
def dial_arrow(ctx, w, h):
    cx, cy = w / 2, h / 2
    soft_fill(ctx, lambda c: polygon(c, [(cx - 4, cy + 8), (cx, cy - 40), (cx + 4, cy + 8)]), SHELL["red"], INK,
              cx - 4, cy - 40, cx + 4, cy + 8, line=1.2)
    soft_fill(ctx, lambda c: circle(c, cx, cy, 7), (206, 162, 84), INK, cx - 7, cy - 7, cx + 7, cy + 7, line=1.4)


# --------------------------------------------------------------------------------------------------------------------
# Clouds passing the deck: tall banks of puffs, round on every side and wholly inside the picture, so that
# neither against the screen's edge nor turned over against the flight area does a straight cut show.


# They pass over the deck in front of the levers and their buttons for seconds at a time: thin enough that a
# lever and its button show through.
SIDE_CLOUD_ALPHA = 0.55


def side_cloud(ctx, w, h, seed):
    rng = Rng(seed)
    # Puffs around an oval, each wholly inside the picture, and the oval itself as the cloud's body.
    rx, ry = w * 0.5 - 30, h * 0.5 - 30
    core = (w * 0.5, h * 0.5, rx)
    puffs = []
    for k in range(10):
        a = 2 * math.pi * (k + rng.uniform(-0.2, 0.2)) / 10
        r = rng.uniform(20, 27)
        x = min(max(w / 2 + math.cos(a) * rx, r + 3), w - r - 3)
        y = min(max(h / 2 + math.sin(a) * ry, r + 3), h - r - 3)
        puffs.append((x, y, r))

    def shape(c):
        for x, y, r in puffs:
            circle(c, x, y, r)
        ellipse(c, core[0], core[1], rx, ry)

    ctx.push_group()
    shape(ctx)
    set_colour(ctx, (120, 140, 170), 0.45)
    ctx.set_line_width(3)
    ctx.stroke()
    shape(ctx)
    ctx.set_source(hgradient(0, w, [(0, (236, 242, 250)), (0.6, (255, 255, 255)), (1, (244, 247, 251))]))
    ctx.fill()
    for x, y, r in puffs:
        highlight(ctx, x + r * 0.1, y - r * 0.3, r * 0.4, r * 0.22, 0.5)
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(SIDE_CLOUD_ALPHA)


@image("bonus/sideCloud1.png", 170, 260)
def side_cloud_1(ctx, w, h):
    side_cloud(ctx, w, h, "side-cloud-1")


@image("bonus/sideCloud2.png", 150, 220)
def side_cloud_2(ctx, w, h):
    side_cloud(ctx, w, h, "side-cloud-2")
