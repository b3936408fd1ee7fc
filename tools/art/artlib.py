"""Drawing library of the art tool: every picture of the game is drawn from a recipe built on these helpers.

Recipes live in data/art/<area>.py and register one function per output file:

    @image("shell/addButton.png", 40, 40)
    def add_button(ctx, w, h): ...              # one picture

    @strip("shell/progressBar.png", 60, 10, 3)
    def progress_bar(ctx, i, w, h): ...         # called once per frame i, already clipped to its cell

    @splash("splash1.jpg")
    def studio_card(ctx, w, h): ...             # a 1024 x 768 splash picture, flattened on black

Strip layout: frames run left to right in ONE row, so a strip of n frames of fw x fh is exactly fw * n wide and
fh high; frame i occupies x from i * fw. (The game cuts strips row by row, so a strip given `columns` wraps onto
further rows; use that only for strips too wide for one texture.)

House style: soft dark outlines (the area's ink, never pure black), warm palettes, a light top-left highlight, readable
silhouettes, and no lettering at all (text-free: every caption comes from the game's fonts, so pictures suit every
language). The mask colour (255, 73, 233) turns transparent in the game; pictures here use real transparency and the
writer nudges any stray mask-coloured pixel off that colour.
"""

import contextlib
import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

import cairo

MASK = (255, 73, 233)

# --------------------------------------------------------------------------------------------------------------------
# Registry


class Recipe:
    """One output file and the function that draws it."""

    def __init__(self, path, kind, width, height, func, count=1, columns=None):
        self.path = path.replace("\\", "/")
        self.kind = kind  # "image", "strip" or "splash"
        self.width = width  # frame width for strips
        self.height = height
        self.count = count
        self.columns = columns or count
        self.func = func
        self.module = func.__module__

    @property
    def rows(self):
        return (self.count + self.columns - 1) // self.columns

    @property
    def size(self):
        return self.width * self.columns, self.height * self.rows


REGISTRY = {}


def _register(recipe):
    if recipe.path in REGISTRY:
        other = REGISTRY[recipe.path]
        raise ValueError(f"{recipe.path} is drawn twice: by {other.module}.{other.func.__name__} and "
                         f"{recipe.module}.{recipe.func.__name__}")
    REGISTRY[recipe.path] = recipe
    return recipe.func


def image(path, width, height):
    """Registers a one-frame picture; the function gets (ctx, w, h)."""
    return lambda func: _register(Recipe(path, "image", width, height, func))


def strip(path, frame_width, frame_height, count, columns=None):
    """Registers an animation strip; the function gets (ctx, i, w, h) for every frame i, clipped to the frame."""
    return lambda func: _register(Recipe(path, "strip", frame_width, frame_height, func, count, columns))


def splash(path, width=1024, height=768):
    """Registers a splash picture (JPEG in the branding folder); drawn over black."""
    return lambda func: _register(Recipe(path, "splash", width, height, func))


# --------------------------------------------------------------------------------------------------------------------
# Colours and palettes (0-255 tuples; alpha optional as a fourth value 0-1)

PALETTES = {
    # Menus, buttons, boards and the shared bits of the shell.
    "shell": dict(ink=(58, 36, 24), wood=(186, 122, 64), wood_dark=(120, 74, 40), wood_light=(224, 170, 104),
                  cream=(252, 238, 204), paper=(238, 216, 170), leaf=(112, 176, 70), leaf_dark=(62, 120, 44),
                  sky=(126, 188, 232), sky_dark=(60, 112, 180), gold=(246, 196, 72), orange=(236, 136, 52),
                  red=(214, 82, 58), green=(96, 178, 74), blue=(84, 150, 214), stone=(156, 150, 140),
                  metal=(176, 184, 192), white=(255, 255, 255), black=(0, 0, 0)),
    "forest": dict(ink=(50, 38, 22), base=(112, 176, 70), dark=(62, 120, 44), light=(176, 214, 110),
                   wood=(176, 116, 62), accent=(246, 196, 72)),
    "temple": dict(ink=(56, 44, 34), base=(198, 174, 128), dark=(140, 116, 82), light=(232, 214, 170),
                   wood=(160, 110, 64), accent=(96, 168, 150)),
    "sea": dict(ink=(24, 44, 66), base=(64, 150, 190), dark=(30, 90, 140), light=(150, 214, 230),
                wood=(150, 112, 76), accent=(250, 150, 96)),
    "caves": dict(ink=(40, 34, 40), base=(120, 104, 96), dark=(76, 64, 62), light=(170, 156, 140),
                  wood=(150, 104, 60), accent=(120, 210, 220)),
    "space": dict(ink=(30, 30, 52), base=(120, 128, 160), dark=(66, 70, 104), light=(186, 196, 222),
                  wood=(150, 150, 164), accent=(110, 230, 170)),
}

# Our worker creatures: round, furry, big-eyed, with a leaf sprout on the head.
CREATURE = dict(fur=(236, 148, 66), fur_dark=(186, 98, 40), belly=(252, 214, 150), eye=(255, 255, 255),
                pupil=(40, 28, 24), cheek=(240, 120, 90), sprout=(112, 176, 70), ink=(70, 40, 24))


def palette(area):
    return PALETTES[area]


def mix(a, b, t):
    """Blend of two colours, t = 0 gives a."""
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(3))


def shade(c, f):
    """f < 1 darkens, f > 1 lightens toward white."""
    if f <= 1:
        return tuple(v * f for v in c[:3])
    return mix(c, (255, 255, 255), min(1.0, f - 1))


def set_colour(ctx, c, alpha=1.0):
    if len(c) > 3:
        alpha *= c[3]
    ctx.set_source_rgba(c[0] / 255, c[1] / 255, c[2] / 255, alpha)


def _stop(g, offset, c, alpha=1.0):
    g.add_color_stop_rgba(offset, c[0] / 255, c[1] / 255, c[2] / 255, alpha)


def vgradient(y0, y1, stops):
    """Vertical gradient from y0 to y1; stops are (offset, colour) or (offset, colour, alpha)."""
    g = cairo.LinearGradient(0, y0, 0, y1)
    for s in stops:
        _stop(g, *s)
    return g


def hgradient(x0, x1, stops):
    g = cairo.LinearGradient(x0, 0, x1, 0)
    for s in stops:
        _stop(g, *s)
    return g


def radial(cx, cy, r, stops, fx=None, fy=None):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, 0, cx, cy, r)
    for s in stops:
        _stop(g, *s)
    return g


# --------------------------------------------------------------------------------------------------------------------
# Paths


def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def studs(ctx, points, colour, ink, r=1.5, light=1.5):
    # Small rivets or bolts: a lit dot of the metal with a thin dark rim.
    for x, y in points:
        circle(ctx, x, y, r)
        set_colour(ctx, shade(colour, light))
        ctx.fill_preserve()
        set_colour(ctx, ink, 0.7)
        ctx.set_line_width(0.6)
        ctx.stroke()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 1e-3), max(ry, 1e-3))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.close_path()


def polygon(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def star_path(ctx, cx, cy, r_out, r_in, points=5, turn=-90):
    pts = []
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(turn + k * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    polygon(ctx, pts)


def blob_path(ctx, cx, cy, r, bumps, seed, wobble=0.18):
    """A lumpy round outline (clouds, bushes, puffs): r varies smoothly around the centre."""
    rng = Rng(seed)
    phases = [rng.uniform(0, 2 * math.pi) for _ in range(3)]
    n = 72
    pts = []
    for k in range(n):
        a = 2 * math.pi * k / n
        f = 1 + wobble * (0.6 * math.sin(bumps * a + phases[0]) + 0.3 * math.sin((bumps + 2) * a + phases[1]) +
                          0.1 * math.sin((bumps * 2 + 1) * a + phases[2]))
        pts.append((cx + r * f * math.cos(a), cy + r * f * math.sin(a)))
    polygon(ctx, pts)


# --------------------------------------------------------------------------------------------------------------------
# Filling in the house style


def outline_width(size):
    """Outline thickness that reads well at this picture size."""
    return max(1.2, min(3.5, size / 18))


def soft_fill(ctx, path, colour, ink, x0, y0, x1, y1, line=None, light=1.25, dark=0.8, outline_alpha=0.9):
    """Fills the path with a top-light / bottom-dark gradient of colour and strokes it with a soft ink outline.

    path(ctx) builds the path; (x0, y0)-(x1, y1) is its bounding box for the gradient.
    """
    path(ctx)
    ctx.set_source(vgradient(y0, y1, [(0, shade(colour, light)), (0.55, colour), (1, shade(colour, dark))]))
    ctx.fill_preserve()
    if line is None:
        line = outline_width(max(x1 - x0, y1 - y0))
    if line > 0:
        set_colour(ctx, ink, outline_alpha)
        ctx.set_line_width(line)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
    else:
        ctx.new_path()


def drop_shadow(ctx, path, dx, dy, alpha=0.2):
    """The shape of `path` in soft black, offset by (dx, dy): drawn first, it lifts the shape off the picture."""
    ctx.save()
    ctx.translate(dx, dy)
    path(ctx)
    set_colour(ctx, (0, 0, 0), alpha)
    ctx.fill()
    ctx.restore()


def highlight(ctx, cx, cy, rx, ry, alpha=0.45):
    """Glossy light spot, usually on the top-left of a shape."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 1e-3), max(ry, 1e-3))
    ctx.set_source(radial(0, 0, 1, [(0, (255, 255, 255), alpha), (1, (255, 255, 255), 0)]))
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def glow(ctx, cx, cy, r, colour, alpha=1.0, core=0.15):
    """Soft round light fading to nothing at r."""
    ctx.set_source(radial(cx, cy, r, [(0, (255, 255, 255), alpha), (core, colour, alpha),
                                      (0.5, colour, alpha * 0.45), (1, colour, 0)]))
    circle(ctx, cx, cy, r)
    ctx.fill()


def stroke_line(ctx, points, colour, width, alpha=1.0):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    set_colour(ctx, colour, alpha)
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def inked_line(ctx, points, colour, ink, width):
    """A line with a soft outline: drawn wide in ink, then narrower in colour."""
    stroke_line(ctx, points, ink, width + outline_width(width * 6) * 1.4, 0.9)
    stroke_line(ctx, points, colour, width)


# --------------------------------------------------------------------------------------------------------------------
# Primitives shared by many recipes


def round_button(ctx, cx, cy, r, colour, ink=None):
    """Round button disc: rim, domed face and gloss. Icons go on top."""
    ink = ink or PALETTES["shell"]["ink"]
    soft_fill(ctx, lambda c: circle(c, cx, cy, r), colour, ink, cx - r, cy - r, cx + r, cy + r,
              line=outline_width(2 * r))
    ctx.set_line_width(max(1.0, r / 10))
    set_colour(ctx, shade(colour, 1.45), 0.8)
    ctx.arc(cx, cy, r * 0.78, math.radians(200), math.radians(320))
    ctx.stroke()
    highlight(ctx, cx - r * 0.3, cy - r * 0.38, r * 0.5, r * 0.3, 0.55)


def pill_button(ctx, x, y, w, h, colour, ink=None, radius=None):
    """Rectangular button face with rounded ends, a light top lip, a darker bottom and gloss."""
    ink = ink or PALETTES["shell"]["ink"]
    r = h * 0.45 if radius is None else radius
    lw = outline_width(h)
    soft_fill(ctx, lambda c: rounded_rect(c, x, y, w, h, r), colour, ink, x, y, x + w, y + h, line=lw,
              light=1.3, dark=0.75)
    # Inner bevel: light lip on top, darker band at the bottom.
    ctx.save()
    rounded_rect(ctx, x + lw, y + lw, w - 2 * lw, h - 2 * lw, r - lw)
    ctx.clip()
    ctx.set_source(vgradient(y, y + h, [(0, (255, 255, 255), 0.45), (0.35, (255, 255, 255), 0.0),
                                        (0.75, (0, 0, 0), 0.0), (1, (0, 0, 0), 0.22)]))
    ctx.paint()
    highlight(ctx, x + w * 0.3, y + h * 0.28, w * 0.25, h * 0.16, 0.5)
    ctx.restore()


def plus_icon(ctx, cx, cy, s, colour=(255, 255, 255), ink=(58, 36, 24)):
    t = s * 0.34
    path = lambda c: (rounded_rect(c, cx - s / 2, cy - t / 2, s, t, t / 3),
                      rounded_rect(c, cx - t / 2, cy - s / 2, t, s, t / 3))
    _icon_fill(ctx, path, colour, ink, s)


def minus_icon(ctx, cx, cy, s, colour=(255, 255, 255), ink=(58, 36, 24)):
    t = s * 0.34
    _icon_fill(ctx, lambda c: rounded_rect(c, cx - s / 2, cy - t / 2, s, t, t / 3), colour, ink, s)


def _icon_fill(ctx, path, colour, ink, s):
    path(ctx)
    set_colour(ctx, ink, 0.9)
    ctx.set_line_width(max(1.5, s / 7))
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke_preserve()
    set_colour(ctx, colour)
    ctx.fill()


@contextlib.contextmanager
def _turned_tool(ctx, cx, cy, s, angle):
    """Draws a tool icon of size `s` about (cx, cy), turned by `angle` degrees; gives its outline width."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(angle))
    try:
        yield max(1.2, s / 12)
    finally:
        ctx.restore()


def _tool_bar(ctx, x, y, w, h, r, colour, ink, top, bottom, lw):
    """A rounded part of a tool icon (handle, head, grip), shaded from `top` to `bottom`."""
    soft_fill(ctx, lambda c: rounded_rect(c, x, y, w, h, r), colour, ink, 0, top, 0, bottom, line=lw)


def hammer_icon(ctx, cx, cy, s, ink=(58, 36, 24), angle=-35):
    """A wooden-handled hammer, head up-left."""
    with _turned_tool(ctx, cx, cy, s, angle) as lw:
        # Handle
        _tool_bar(ctx, -s * 0.08, -s * 0.25, s * 0.16, s * 0.75, s * 0.06, (200, 140, 80), ink, -s * 0.25, s * 0.5, lw)
        # Head
        _tool_bar(ctx, -s * 0.38, -s * 0.48, s * 0.76, s * 0.28, s * 0.07, (170, 178, 190), ink, -s * 0.48, -s * 0.2,
                  lw)


def shovel_icon(ctx, cx, cy, s, ink=(58, 36, 24), angle=30):
    """A spade for clearing: blade down."""
    with _turned_tool(ctx, cx, cy, s, angle) as lw:
        _tool_bar(ctx, -s * 0.07, -s * 0.5, s * 0.14, s * 0.62, s * 0.05, (200, 140, 80), ink, -s * 0.5, s * 0.1, lw)
        _tool_bar(ctx, -s * 0.2, -s * 0.56, s * 0.4, s * 0.12, s * 0.05, (200, 140, 80), ink, -s * 0.56, -s * 0.44, lw)

        def blade(c):
            c.move_to(-s * 0.22, s * 0.08)
            c.line_to(s * 0.22, s * 0.08)
            c.line_to(s * 0.2, s * 0.32)
            c.curve_to(s * 0.15, s * 0.46, s * 0.05, s * 0.5, 0, s * 0.52)
            c.curve_to(-s * 0.05, s * 0.5, -s * 0.15, s * 0.46, -s * 0.2, s * 0.32)
            c.close_path()

        soft_fill(ctx, blade, (176, 184, 196), ink, 0, s * 0.08, 0, s * 0.52, line=lw)


def basket_icon(ctx, cx, cy, s, ink=(58, 36, 24)):
    """A woven basket: gathering."""
    lw = max(1.2, s / 12)

    def body(c):
        c.move_to(cx - s * 0.48, cy - s * 0.1)
        c.line_to(cx + s * 0.48, cy - s * 0.1)
        c.line_to(cx + s * 0.36, cy + s * 0.42)
        c.line_to(cx - s * 0.36, cy + s * 0.42)
        c.close_path()

    ctx.arc(cx, cy - s * 0.1, s * 0.32, math.pi, 2 * math.pi)
    set_colour(ctx, ink, 0.9)
    ctx.set_line_width(lw * 2.2)
    ctx.stroke()
    soft_fill(ctx, body, (214, 160, 90), ink, cx, cy - s * 0.1, cx, cy + s * 0.42, line=lw)
    for k in range(1, 4):
        y = cy - s * 0.1 + k * s * 0.13
        stroke_line(ctx, [(cx - s * 0.44 + k * 0.03 * s, y), (cx + s * 0.44 - k * 0.03 * s, y)], (150, 100, 50),
                    max(0.8, lw * 0.6))


def creature(ctx, cx, base_y, height, facing=1, pose="stand", phase=0.0, fur=None, blink=False, sprout=True,
             suit=None, hat=None):
    """One of our little workers, feet on base_y, about `height` tall.

    pose: "stand", "walk" (phase 0-1 swings the feet), "climb" (back view, arms up; phase swaps the arms),
          "work" (phase 0-1 swings an arm down), "hang" (arms up holding on), "wave".
    suit: None, or a colour for a suit over the whole body; hat: None, "hard" or "bowl" (a glass helmet).
    """
    c = dict(CREATURE)
    if fur:
        c["fur"] = fur
        c["fur_dark"] = shade(fur, 0.75)
    ink = c["ink"]
    h = height
    r = h * 0.36  # body radius
    body_cy = base_y - h * 0.12 - r
    lw = outline_width(h) * 0.9
    back = pose == "climb"

    ctx.save()
    ctx.translate(cx, 0)
    ctx.scale(facing, 1)

    def limb(x0, y0, x1, y1, colour):
        inked_line(ctx, [(x0, y0), (x1, y1)], colour, ink, max(1.2, h * 0.09))

    body_colour = suit or c["fur"]
    # Feet
    swing = math.sin(phase * 2 * math.pi) if pose == "walk" else 0.0
    for side in (-1, 1):
        fx = side * r * 0.45 + (swing * r * 0.35 * side if pose == "walk" else 0)
        lift = max(0.0, -swing * side) * h * 0.06 if pose == "walk" else 0
        soft_fill(ctx, lambda cc, fx=fx, lift=lift: ellipse(cc, fx, base_y - h * 0.06 - lift, r * 0.32, h * 0.065),
                  shade(body_colour, 0.85), ink, fx - r * 0.3, base_y - h * 0.13, fx + r * 0.3, base_y, line=lw)

    # Arms behind the body for climbing / hanging
    arm_col = shade(body_colour, 0.92)
    if pose in ("climb", "hang"):
        up = math.sin(phase * 2 * math.pi) if pose == "climb" else 1
        for side in (-1, 1):
            reach = h * (0.62 + 0.12 * up * side) if pose == "climb" else h * 0.66
            limb(side * r * 0.7, body_cy - r * 0.2, side * r * 1.05, body_cy - reach, arm_col)

    # Body
    soft_fill(ctx, lambda cc: ellipse(cc, 0, body_cy, r, r * 1.02), body_colour, ink, -r, body_cy - r, r,
              body_cy + r, line=lw)
    if not back:
        belly = c["belly"] if not suit else shade(suit, 1.35)
        ellipse(ctx, r * 0.18, body_cy + r * 0.28, r * 0.52, r * 0.5)
        set_colour(ctx, belly, 0.9)
        ctx.fill()
    # Ears
    for side in (-1, 1):
        ex, ey = side * r * 0.72, body_cy - r * 0.78
        soft_fill(ctx, lambda cc, ex=ex, ey=ey: ellipse(cc, ex, ey, r * 0.24, r * 0.3), shade(c["fur"], 0.95), ink,
                  ex - r * 0.2, ey - r * 0.3, ex + r * 0.2, ey + r * 0.3, line=lw)
    # Sprout: a short stem with two leaves
    if sprout and hat is None:
        top = body_cy - r * 1.0
        stem_top = body_cy - r * 1.32
        stroke_line(ctx, [(0, top + r * 0.05), (r * 0.02, stem_top)], shade(c["sprout"], 0.7), max(1.0, h * 0.045))
        for side in (-1, 1):
            lx = side * r * 0.2
            soft_fill(ctx, lambda cc, lx=lx, side=side: (cc.save(), cc.translate(lx, stem_top),
                                                         cc.rotate(math.radians(-25 * side)),
                                                         ellipse(cc, 0, 0, r * 0.22, r * 0.11), cc.restore()),
                      c["sprout"], ink, lx - r * 0.2, stem_top - r * 0.1, lx + r * 0.2, stem_top + r * 0.1,
                      line=lw * 0.7)
    highlight(ctx, -r * 0.35, body_cy - r * 0.45, r * 0.42, r * 0.3, 0.4)

    if not back:
        # Face: big eyes looking the way we face, rosy cheeks, a small smile.
        eye_y = body_cy - r * 0.18
        for ex in (r * 0.02, r * 0.5):
            if blink:
                stroke_line(ctx, [(ex - r * 0.16, eye_y), (ex + r * 0.16, eye_y)], c["pupil"], max(1.0, h * 0.04))
                continue
            ellipse(ctx, ex, eye_y, r * 0.2, r * 0.25)
            set_colour(ctx, c["eye"])
            ctx.fill_preserve()
            set_colour(ctx, ink, 0.8)
            ctx.set_line_width(lw * 0.7)
            ctx.stroke()
            circle(ctx, ex + r * 0.06, eye_y + r * 0.03, r * 0.11)
            set_colour(ctx, c["pupil"])
            ctx.fill()
            circle(ctx, ex + r * 0.02, eye_y - r * 0.04, r * 0.04)
            set_colour(ctx, (255, 255, 255))
            ctx.fill()
        ellipse(ctx, r * 0.68, body_cy + r * 0.12, r * 0.12, r * 0.07)
        set_colour(ctx, c["cheek"], 0.6)
        ctx.fill()
        ctx.arc(r * 0.28, body_cy + r * 0.08, r * 0.16, math.radians(20), math.radians(160))
        set_colour(ctx, c["pupil"])
        ctx.set_line_width(max(0.8, h * 0.03))
        ctx.stroke()

    # Front arms
    if pose in ("stand", "walk"):
        sw = swing * r * 0.3
        limb(r * 0.75, body_cy + r * 0.05, r * 0.95 - sw, body_cy + r * 0.55, arm_col)
    elif pose == "work":
        a = math.radians(-70 + 140 * phase)
        limb(r * 0.7, body_cy, r * 0.7 + math.cos(a) * r * 0.9, body_cy + math.sin(a) * r * 0.9, arm_col)
    elif pose == "wave":
        limb(r * 0.75, body_cy - r * 0.1, r * 1.15, body_cy - r * 0.9, arm_col)

    if hat == "hard":
        soft_fill(ctx, lambda cc: (cc.arc(0, body_cy - r * 0.55, r * 0.78, math.pi, 2 * math.pi), cc.close_path()),
                  (246, 196, 72), ink, -r, body_cy - r * 1.4, r, body_cy - r * 0.5, line=lw)
        stroke_line(ctx, [(-r * 0.95, body_cy - r * 0.55), (r * 0.95, body_cy - r * 0.55)], (210, 160, 50),
                    max(1.2, h * 0.05))
    elif hat == "bowl":
        circle(ctx, 0, body_cy - r * 0.05, r * 1.25)
        ctx.set_source(radial(-r * 0.4, body_cy - r * 0.5, r * 1.6, [(0, (255, 255, 255), 0.45),
                                                                      (0.4, (190, 230, 255), 0.15),
                                                                      (1, (150, 200, 240), 0.3)]))
        ctx.fill_preserve()
        set_colour(ctx, (220, 236, 250), 0.9)
        ctx.set_line_width(lw)
        ctx.stroke()
    ctx.restore()


def hut(ctx, cx, base_y, w, h, wall=(186, 122, 64), roof=(214, 170, 84), ink=(58, 36, 24), door_open=True,
        chimney=False):
    """A round-walled wooden hut with a thatched roof; base_y is the ground line."""
    lw = outline_width(w) * 0.8
    wall_h = h * 0.5
    wx, wy = cx - w * 0.38, base_y - wall_h
    soft_fill(ctx, lambda c: rounded_rect(c, wx, wy, w * 0.76, wall_h, w * 0.06), wall, ink, wx, wy,
              wx + w * 0.76, base_y, line=lw)
    # Planks
    for k in range(1, 5):
        x = wx + k * w * 0.76 / 5
        stroke_line(ctx, [(x, wy + lw), (x, base_y - lw)], shade(wall, 0.78), max(0.8, lw * 0.5))
    # Door
    dw, dh = w * 0.2, wall_h * 0.7
    soft_fill(ctx, lambda c: (c.move_to(cx - dw / 2, base_y), c.line_to(cx - dw / 2, base_y - dh + dw / 2),
                              c.arc(cx, base_y - dh + dw / 2, dw / 2, math.pi, 2 * math.pi),
                              c.line_to(cx + dw / 2, base_y), c.close_path()),
              (64, 40, 28) if door_open else shade(wall, 0.7), ink, cx - dw / 2, base_y - dh, cx + dw / 2, base_y,
              line=lw)
    if chimney:
        soft_fill(ctx, lambda c: rounded_rect(c, cx + w * 0.18, base_y - h * 0.95, w * 0.1, h * 0.3, 2),
                  (156, 150, 140), ink, 0, base_y - h * 0.95, 0, base_y - h * 0.65, line=lw)

    # Roof: a fat rounded cone of thatch
    def roof_path(c):
        c.move_to(cx - w * 0.5, wy + h * 0.06)
        c.curve_to(cx - w * 0.38, wy - h * 0.25, cx - w * 0.1, base_y - h * 0.98, cx, base_y - h)
        c.curve_to(cx + w * 0.1, base_y - h * 0.98, cx + w * 0.38, wy - h * 0.25, cx + w * 0.5, wy + h * 0.06)
        c.curve_to(cx + w * 0.2, wy + h * 0.12, cx - w * 0.2, wy + h * 0.12, cx - w * 0.5, wy + h * 0.06)
        c.close_path()

    soft_fill(ctx, roof_path, roof, ink, cx - w / 2, base_y - h, cx + w / 2, wy + h * 0.1, line=lw)
    for k in range(-3, 4):
        x = cx + k * w * 0.11
        stroke_line(ctx, [(cx + k * w * 0.02, base_y - h * 0.9), (x, wy + h * 0.05)], shade(roof, 0.8),
                    max(0.8, lw * 0.5), 0.8)


def puffy_cloud(ctx, w, h, seed, n=5, tint=(214, 226, 240), ink=(120, 140, 170)):
    """A white cloud of n puffs over a flat base, filling a w by h picture."""
    rng = Rng(seed)
    puffs = []
    for k in range(n):
        x = w * (0.2 + 0.6 * k / (n - 1)) + rng.uniform(-6, 6)
        r = h * (0.22 + 0.16 * math.sin(math.pi * k / (n - 1))) + rng.uniform(-3, 3)
        puffs.append((x, h * 0.62 - r * 0.5, r))

    def shape(c):
        for x, y, r in puffs:
            circle(c, x, y, r)
        rounded_rect(c, w * 0.12, h * 0.5, w * 0.76, h * 0.3, h * 0.15)

    shape(ctx)
    set_colour(ctx, ink, 0.55)
    ctx.set_line_width(3)
    ctx.stroke()
    shape(ctx)
    ctx.set_source(vgradient(h * 0.1, h * 0.8, [(0, (255, 255, 255)), (0.7, (244, 248, 252)), (1, tint)]))
    ctx.fill()
    for x, y, r in puffs[1:-1]:
        highlight(ctx, x - r * 0.25, y - r * 0.35, r * 0.45, r * 0.25, 0.6)


def round_tree(ctx, x, base_y, s, seed, colour=None, trunk=None):
    """A leafy tree of three round crowns on a trunk, about s tall."""
    forest = PALETTES["forest"]
    colour = colour or forest["base"]
    inked_line(ctx, [(x, base_y), (x, base_y - s * 0.55)], trunk or PALETTES["shell"]["wood"], PALETTES["shell"]["ink"],
               s * 0.09)
    rng = Rng(seed)
    for k in range(3):
        cx = x + rng.uniform(-0.15, 0.15) * s
        cy = base_y - s * (0.6 + 0.18 * k)
        r = s * (0.32 - 0.06 * k)
        soft_fill(ctx, lambda c, cx=cx, cy=cy, r=r: blob_path(c, cx, cy, r, 6, f"{seed}-{k}", 0.1), colour,
                  forest["ink"], cx - r, cy - r, cx + r, cy + r, line=2.5, light=1.3, dark=0.7)


def wavy_hills(ctx, w, h, y, amp, colour, ink, seed, period=None, x0=0):
    """Rolling ground from height y (waves of amp) down to the bottom of the picture; period sets the wave length."""
    period = period or w
    rng = Rng(seed)
    phases = [rng.uniform(0, 6.28) for _ in range(2)]
    ctx.move_to(x0, h)
    for x in range(int(x0), w + 9, 8):
        ctx.line_to(x, y - amp * (0.6 * math.sin(x / period * 5 + phases[0]) +
                                  0.4 * math.sin(x / period * 11 + phases[1])))
    ctx.line_to(w, h)
    ctx.close_path()
    ctx.set_source(vgradient(y - amp, h, [(0, shade(colour, 1.15)), (1, shade(colour, 0.7))]))
    ctx.fill_preserve()
    set_colour(ctx, ink, 0.6)
    ctx.set_line_width(3)
    ctx.stroke()


def ridge_path(ctx, w, h, base, amp, bumps, seed, step=16):
    """A wavy skyline from the left to the right edge, closed along the bottom of the picture."""
    rng = Rng(seed)
    phases = [rng.uniform(0, 2 * math.pi) for _ in range(3)]
    ctx.move_to(-4, h + 4)
    x = -4
    while x <= w + 4:
        t = x / w
        y = base - amp * (0.55 * math.sin(t * bumps * math.pi + phases[0]) +
                          0.3 * math.sin(t * bumps * 2.3 * math.pi + phases[1]) +
                          0.15 * math.sin(t * bumps * 5.1 * math.pi + phases[2]))
        ctx.line_to(x, y)
        x += step
    ctx.line_to(w + 4, h + 4)
    ctx.close_path()


def spark(ctx, cx, cy, r, colour, rays=4):
    """A bright twinkle: glow plus thin rays."""
    glow(ctx, cx, cy, r, colour, 1.0, 0.2)
    for k in range(rays):
        a = math.pi * k / rays
        dx, dy = math.cos(a) * r, math.sin(a) * r
        ctx.move_to(cx - dx, cy - dy)
        ctx.line_to(cx + dx, cy + dy)
    set_colour(ctx, (255, 255, 255), 0.8)
    ctx.set_line_width(max(0.8, r / 8))
    ctx.stroke()


RESOURCE_ICONS = ["wood", "rock", "tools", "flour", "bread", "rope", "silk", "balloons", "scrapMetal",
                  "sheetMetal", "rubber", "coral", "crystals", "alphaLeaf", "umbrellas", "dragonEgg", "vapour",
                  "divingSuit", "hardHat", "spaceSuit"]
"""Resource pictures in the order of the game's resource kinds (kind 1 first), then the three outfits."""


def resource_icon(ctx, name, cx, cy, s, ink=(58, 36, 24)):
    """Draws the resource picture `name` (one of RESOURCE_ICONS) filling about s x s around (cx, cy)."""
    lw = max(1.0, s / 16)
    h = s / 2

    def fill(path, colour, box=None, light=1.3, dark=0.75):
        x0, y0, x1, y1 = box or (cx - h, cy - h, cx + h, cy + h)
        soft_fill(ctx, path, colour, ink, x0, y0, x1, y1, line=lw, light=light, dark=dark)

    if name == "wood":
        for k, (dx, dy) in enumerate([(-0.18, 0.2), (0.18, 0.2), (0, -0.12)]):
            x, y = cx + dx * s, cy + dy * s
            fill(lambda c, x=x, y=y: rounded_rect(c, x - s * 0.34, y - s * 0.14, s * 0.6, s * 0.28, s * 0.12),
                 (176, 112, 58))
            fill(lambda c, x=x, y=y: ellipse(c, x + s * 0.26, y, s * 0.1, s * 0.14), (232, 190, 130))
            circle(ctx, x + s * 0.26, y, s * 0.04)
            set_colour(ctx, (170, 120, 70))
            ctx.fill()
    elif name == "rock":
        fill(lambda c: blob_path(c, cx + s * 0.12, cy + s * 0.1, s * 0.3, 5, "rock-a", 0.12), (150, 146, 138))
        fill(lambda c: blob_path(c, cx - s * 0.16, cy + s * 0.16, s * 0.24, 4, "rock-b", 0.12), (172, 166, 156))
        highlight(ctx, cx + s * 0.02, cy - s * 0.06, s * 0.12, s * 0.07, 0.5)
    elif name == "tools":
        hammer_icon(ctx, cx - s * 0.08, cy, s * 0.95, ink, angle=-35)
        shovel_icon(ctx, cx + s * 0.1, cy, s * 0.9, ink, angle=35)
    elif name == "flour":
        def sack(c):
            c.move_to(cx - s * 0.18, cy - s * 0.3)
            c.curve_to(cx - s * 0.46, cy - s * 0.05, cx - s * 0.46, cy + s * 0.44, cx, cy + s * 0.44)
            c.curve_to(cx + s * 0.46, cy + s * 0.44, cx + s * 0.46, cy - s * 0.05, cx + s * 0.18, cy - s * 0.3)
            c.close_path()
        fill(sack, (244, 236, 218))
        fill(lambda c: ellipse(c, cx, cy - s * 0.36, s * 0.2, s * 0.1), (232, 222, 200))
        stroke_line(ctx, [(cx - s * 0.17, cy - s * 0.28), (cx + s * 0.17, cy - s * 0.28)], (180, 120, 60), lw * 1.5)
        star_path(ctx, cx, cy + s * 0.1, s * 0.13, s * 0.06, 4, -90)
        set_colour(ctx, (226, 180, 80))
        ctx.fill()
    elif name == "bread":
        fill(lambda c: ellipse(c, cx, cy + s * 0.05, s * 0.46, s * 0.28), (214, 150, 70))
        for k in (-1, 0, 1):
            x = cx + k * s * 0.2
            stroke_line(ctx, [(x - s * 0.06, cy - s * 0.1), (x + s * 0.06, cy + s * 0.1)], (246, 214, 150), lw * 1.3)
        highlight(ctx, cx - s * 0.15, cy - s * 0.08, s * 0.18, s * 0.08, 0.5)
    elif name == "rope":
        for k, r in enumerate((0.42, 0.3, 0.18)):
            ellipse(ctx, cx, cy + s * 0.05, s * r, s * r * 0.75)
            set_colour(ctx, ink, 0.9)
            ctx.set_line_width(lw * 3.2)
            ctx.stroke_preserve()
            set_colour(ctx, (214, 176, 110))
            ctx.set_line_width(lw * 1.8)
            ctx.stroke()
        stroke_line(ctx, [(cx + s * 0.42, cy + s * 0.05), (cx + s * 0.46, cy + s * 0.4)], (214, 176, 110), lw * 1.8)
    elif name == "silk":
        for a in (200, 340):
            x, y = cx + math.cos(math.radians(a)) * s * 0.3, cy + s * 0.25
            fill(lambda c, x=x, y=y: ellipse(c, x, y, s * 0.18, s * 0.1), (112, 176, 70))
        for dx, dy, r in ((-0.16, 0.0, 0.2), (0.16, 0.0, 0.2), (0, -0.16, 0.22), (0, 0.1, 0.2)):
            fill(lambda c, dx=dx, dy=dy, r=r: circle(c, cx + dx * s, cy + dy * s, r * s), (250, 248, 240),
                 light=1.1, dark=0.88)
    elif name == "balloons":
        for dx, col in ((-0.16, (222, 80, 60)), (0.16, (80, 150, 220))):
            x = cx + dx * s
            stroke_line(ctx, [(x, cy + s * 0.1), (cx, cy + s * 0.48)], ink, lw)
            fill(lambda c, x=x: ellipse(c, x, cy - s * 0.12, s * 0.22, s * 0.28), col)
            highlight(ctx, x - s * 0.07, cy - s * 0.22, s * 0.07, s * 0.09, 0.7)
    elif name == "scrapMetal":
        fill(lambda c: polygon(c, [(cx - s * 0.44, cy + s * 0.3), (cx - s * 0.2, cy - s * 0.3),
                                   (cx + s * 0.08, cy - s * 0.1), (cx - s * 0.02, cy + s * 0.36)]), (150, 156, 166))
        fill(lambda c: polygon(c, [(cx - s * 0.06, cy + s * 0.38), (cx + s * 0.12, cy - s * 0.2),
                                   (cx + s * 0.44, cy - s * 0.02), (cx + s * 0.36, cy + s * 0.38)]), (186, 140, 100))
        for x, y in ((-0.2, 0.05), (0.22, 0.15)):
            circle(ctx, cx + x * s, cy + y * s, s * 0.05)
            set_colour(ctx, ink, 0.8)
            ctx.fill()
    elif name == "sheetMetal":
        for k in range(3):
            y = cy + s * (0.22 - k * 0.17)
            fill(lambda c, y=y: polygon(c, [(cx - s * 0.44, y + s * 0.08), (cx - s * 0.2, y - s * 0.1),
                                            (cx + s * 0.44, y - s * 0.1), (cx + s * 0.2, y + s * 0.08)]),
                 (190, 200, 212), light=1.4)
    elif name == "rubber":
        circle(ctx, cx, cy, s * 0.42)
        circle(ctx, cx, cy, s * 0.18)
        ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        ctx.set_source(vgradient(cy - h, cy + h, [(0, (96, 90, 86)), (1, (40, 36, 36))]))
        ctx.fill_preserve()
        ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
        set_colour(ctx, ink, 0.9)
        ctx.set_line_width(lw)
        ctx.stroke()
        highlight(ctx, cx - s * 0.2, cy - s * 0.22, s * 0.1, s * 0.06, 0.5)
    elif name == "coral":
        colour = (250, 124, 84)
        branches = [[(0, 0.44), (0, 0.0), (-0.22, -0.32)], [(0, 0.1), (0.24, -0.22), (0.26, -0.4)],
                    [(-0.1, -0.12), (-0.36, -0.08)], [(0.12, -0.05), (0.0, -0.4)]]
        for b in branches:
            stroke_line(ctx, [(cx + x * s, cy + y * s) for x, y in b], ink, s * 0.16 + lw * 1.6, 0.9)
        for b in branches:
            stroke_line(ctx, [(cx + x * s, cy + y * s) for x, y in b], colour, s * 0.16)
    elif name == "crystals":
        for dx, hgt, col in ((-0.2, 0.5, (120, 200, 230)), (0.2, 0.55, (110, 180, 240)), (0, 0.78, (150, 230, 240))):
            x = cx + dx * s
            top = cy + s * 0.42 - hgt * s
            fill(lambda c, x=x, top=top: polygon(c, [(x - s * 0.12, cy + s * 0.42), (x - s * 0.12, top + s * 0.12),
                                                     (x, top), (x + s * 0.12, top + s * 0.12),
                                                     (x + s * 0.12, cy + s * 0.42)]), col, light=1.5)
    elif name == "alphaLeaf":
        def leaf(c):
            c.move_to(cx - s * 0.38, cy + s * 0.38)
            c.curve_to(cx - s * 0.4, cy - s * 0.2, cx + s * 0.1, cy - s * 0.45, cx + s * 0.42, cy - s * 0.42)
            c.curve_to(cx + s * 0.4, cy - s * 0.05, cx + s * 0.1, cy + s * 0.4, cx - s * 0.38, cy + s * 0.38)
            c.close_path()
        glow(ctx, cx, cy, s * 0.5, (110, 230, 170), 0.5)
        fill(leaf, (70, 200, 150), light=1.4)
        stroke_line(ctx, [(cx - s * 0.36, cy + s * 0.36), (cx + s * 0.3, cy - s * 0.3)], (190, 250, 220), lw)
    elif name == "umbrellas":
        stroke_line(ctx, [(cx, cy - s * 0.3), (cx, cy + s * 0.36), (cx - s * 0.08, cy + s * 0.44)], ink, lw * 2.2)
        stroke_line(ctx, [(cx, cy - s * 0.3), (cx, cy + s * 0.36), (cx - s * 0.08, cy + s * 0.44)],
                    (200, 140, 80), lw * 1.1)

        def canopy(c):
            c.move_to(cx - s * 0.46, cy)
            c.curve_to(cx - s * 0.44, cy - s * 0.44, cx + s * 0.44, cy - s * 0.44, cx + s * 0.46, cy)
            for k in range(4):
                x1 = cx + s * 0.46 - (k + 1) * s * 0.23
                c.curve_to(x1 + s * 0.17, cy - s * 0.07, x1 + s * 0.06, cy - s * 0.07, x1, cy)
            c.close_path()
        fill(canopy, (220, 70, 60), box=(cx - h, cy - s * 0.4, cx + h, cy))
    elif name == "dragonEgg":
        fill(lambda c: ellipse(c, cx, cy + s * 0.04, s * 0.32, s * 0.42), (130, 196, 96), light=1.4)
        for dx, dy, r in ((-0.1, -0.1, 0.06), (0.12, 0.05, 0.08), (-0.06, 0.22, 0.05), (0.1, -0.24, 0.04)):
            circle(ctx, cx + dx * s, cy + dy * s, r * s)
            set_colour(ctx, (72, 130, 60))
            ctx.fill()
        highlight(ctx, cx - s * 0.1, cy - s * 0.16, s * 0.1, s * 0.14, 0.5)
    elif name == "vapour":
        for dx, dy, r in ((-0.18, 0.1, 0.22), (0.16, 0.08, 0.24), (0, -0.12, 0.26)):
            fill(lambda c, dx=dx, dy=dy, r=r: circle(c, cx + dx * s, cy + dy * s, r * s), (200, 228, 246),
                 light=1.15, dark=0.85)
        for k in (-1, 1):
            stroke_line(ctx, [(cx + k * s * 0.1, cy + s * 0.3), (cx + k * s * 0.16, cy + s * 0.46)],
                        (120, 170, 220), lw * 1.4)
    elif name == "divingSuit":
        fill(lambda c: circle(c, cx, cy - s * 0.04, s * 0.38), (214, 164, 72), light=1.4)
        fill(lambda c: rounded_rect(c, cx - s * 0.4, cy + s * 0.24, s * 0.8, s * 0.2, s * 0.06), (186, 136, 60))
        fill(lambda c: circle(c, cx, cy - s * 0.06, s * 0.2), (120, 190, 220), light=1.5)
        highlight(ctx, cx - s * 0.06, cy - s * 0.14, s * 0.08, s * 0.06, 0.8)
    elif name == "hardHat":
        fill(lambda c: (c.arc(cx, cy + s * 0.14, s * 0.36, math.pi, 2 * math.pi), c.close_path()),
             (246, 196, 72), box=(cx - h, cy - s * 0.22, cx + h, cy + s * 0.14), light=1.4)
        fill(lambda c: rounded_rect(c, cx - s * 0.47, cy + s * 0.1, s * 0.94, s * 0.12, s * 0.05), (224, 170, 56))
        stroke_line(ctx, [(cx, cy - s * 0.2), (cx, cy + s * 0.08)], (216, 160, 48), lw * 1.6)
    elif name == "spaceSuit":
        fill(lambda c: circle(c, cx, cy, s * 0.42), (236, 238, 244), light=1.1)
        fill(lambda c: ellipse(c, cx + s * 0.04, cy - s * 0.02, s * 0.26, s * 0.2), (60, 80, 130), light=1.6)
        highlight(ctx, cx - s * 0.06, cy - s * 0.1, s * 0.1, s * 0.05, 0.9)
    else:
        raise ValueError(f"no resource picture called {name}")


def text_free(ctx):
    """Marker for readers: pictures never carry lettering. Kept as a function so recipes can say so explicitly."""
    return None


# --------------------------------------------------------------------------------------------------------------------
# Small deterministic random numbers: pictures must come out the same on every build.


class Rng:
    def __init__(self, seed):
        self.state = (hash_text(str(seed)) or 1) & 0xFFFFFFFF

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x & 0xFFFFFFFF
        return self.state / 0x100000000

    def uniform(self, a, b):
        return a + (b - a) * self.next()

    def randint(self, a, b):
        return a + int(self.next() * (b - a + 1)) % (b - a + 1)


def hash_text(s):
    h = 2166136261
    for ch in s.encode():
        h = ((h ^ ch) * 16777619) & 0xFFFFFFFF
    return h


# --------------------------------------------------------------------------------------------------------------------
# Rendering and writing


def render(recipe):
    """Draws a recipe into a new ARGB surface."""
    width, height = recipe.size
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    if recipe.kind == "splash":
        ctx.set_source_rgb(0, 0, 0)
        ctx.paint()
    if recipe.kind == "strip":
        for i in range(recipe.count):
            col, row = i % recipe.columns, i // recipe.columns
            ctx.save()
            ctx.translate(col * recipe.width, row * recipe.height)
            ctx.rectangle(0, 0, recipe.width, recipe.height)
            ctx.clip()
            recipe.func(ctx, i, recipe.width, recipe.height)
            ctx.restore()
    else:
        ctx.save()
        recipe.func(ctx, width, height)
        ctx.restore()
    surface.flush()
    return surface


def surface_rgba(surface):
    """Straight (not premultiplied) RGBA bytes of a cairo ARGB32 surface, rows packed, no stride padding."""
    w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    data = bytes(surface.get_data())
    if stride != w * 4:
        data = b"".join(data[y * stride:y * stride + w * 4] for y in range(h))
    out = bytearray(len(data))
    if sys.byteorder == "little":  # native ARGB32 is B, G, R, A in memory
        out[0::4], out[1::4], out[2::4], out[3::4] = data[2::4], data[1::4], data[0::4], data[3::4]
    else:
        out[0::4], out[1::4], out[2::4], out[3::4] = data[1::4], data[2::4], data[3::4], data[0::4]
    alphas = out[3::4]
    for i, a in enumerate(alphas):
        if a != 255 and a != 0:
            p = i * 4
            for k in range(3):
                out[p + k] = min(255, (out[p + k] * 255 + a // 2) // a)
    return out


def guard_mask(rgba):
    """Moves any visible pixel off the exact mask colour so nothing turns transparent by accident. Returns count."""
    pattern = bytes(MASK)
    moved = 0
    pos = rgba.find(pattern)
    while pos != -1:
        if pos % 4 == 0 and rgba[pos + 3] != 0:
            rgba[pos + 1] = MASK[1] + 1
            moved += 1
        pos = rgba.find(pattern, pos + 1)
    return moved


def png_bytes(width, height, rgba, colour_type=6):
    """PNG of 8-bit RGBA (colour type 6) or RGB (2) rows, unfiltered, deflated."""
    channels = 4 if colour_type == 6 else 3
    row = width * channels
    raw = b"".join(b"\x00" + bytes(rgba[y * row:(y + 1) * row]) for y in range(height))

    def chunk(kind, payload):
        return (struct.pack(">I", len(payload)) + kind + payload +
                struct.pack(">I", zlib.crc32(kind + payload) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def same_content(path, data):
    try:
        with open(path, "rb") as f:
            return f.read() == data
    except OSError:
        return False


# Temporary files are made private; the pictures get the usual permissions of a new file.
_UMASK = os.umask(0)
os.umask(_UMASK)
FILE_MODE = 0o666 & ~_UMASK


def write_atomic(path, data):
    """Writes through a temporary file; an unchanged picture keeps its file (and time), so nothing repacks."""
    if same_content(path, data):
        return
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    fd, tmp = tempfile.mkstemp(prefix=".part-", dir=os.path.dirname(path) or ".")
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        os.chmod(tmp, FILE_MODE)
        os.replace(tmp, path)
    except BaseException:
        if os.path.exists(tmp):
            os.unlink(tmp)
        raise


def save_png(surface, path):
    rgba = surface_rgba(surface)
    guard_mask(rgba)
    write_atomic(path, png_bytes(surface.get_width(), surface.get_height(), rgba))


def save_jpeg(surface, path, convert, quality=92):
    """Writes an opaque picture as JPEG through ImageMagick's convert (pycairo writes PNG only)."""
    w, h = surface.get_width(), surface.get_height()
    rgba = surface_rgba(surface)
    rgb = bytearray(w * h * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = rgba[0::4], rgba[1::4], rgba[2::4]
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    fd, tmp = tempfile.mkstemp(prefix=".part-", suffix=".jpg", dir=os.path.dirname(path) or ".")
    os.close(fd)
    try:
        subprocess.run([convert, "-size", f"{w}x{h}", "-depth", "8", "rgb:-", "-quality", str(quality),
                        "-sampling-factor", "1x1", "-strip", f"jpeg:{tmp}"], input=bytes(rgb), check=True)
        with open(tmp, "rb") as f:
            if same_content(path, f.read()):
                os.unlink(tmp)
                return
        os.chmod(tmp, FILE_MODE)
        os.replace(tmp, path)
    except BaseException:
        if os.path.exists(tmp):
            os.unlink(tmp)
        raise
