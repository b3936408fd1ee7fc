"""The opening scenes of the levels: the speech bubble with its pointer, and the characters who speak, each a strip
of expression frames, standing on the bottom edge of the screen and facing right (the game mirrors them).

Expression frames of every character: 0 content, 1 thoughtful, 2 and 3 talking (mouth half and wide open), 4 surprised,
5 cross.
"""

import math

from artlib import *

SHELL = palette("shell")
INK = SHELL["ink"]
FW, FH = 240, 200

EXPRESSIONS = ["content", "thoughtful", "talk", "talk_wide", "surprised", "cross"]


def face(ctx, cx, cy, r, expression, pupil=(40, 28, 24), ink=INK):
    """Eyes, brows and mouth of a portrait looking right, the face centred near (cx, cy)."""
    lw = max(1.6, r * 0.05)
    eye_y = cy - r * 0.12
    eyes = (cx + r * 0.05, cx + r * 0.5)
    wide = expression == "surprised"
    for ex in eyes:
        if expression == "thoughtful":
            ellipse(ctx, ex, eye_y, r * 0.16, r * 0.1)
        else:
            ellipse(ctx, ex, eye_y, r * 0.17 * (1.15 if wide else 1), r * 0.22 * (1.2 if wide else 1))
        set_colour(ctx, (255, 255, 255))
        ctx.fill_preserve()
        set_colour(ctx, ink, 0.85)
        ctx.set_line_width(lw)
        ctx.stroke()
        look = -r * 0.03 if expression == "thoughtful" else r * 0.05
        circle(ctx, ex + look, eye_y + r * 0.02, r * (0.06 if wide else 0.09))
        set_colour(ctx, pupil)
        ctx.fill()
        circle(ctx, ex + look - r * 0.03, eye_y - r * 0.03, r * 0.03)
        set_colour(ctx, (255, 255, 255))
        ctx.fill()
    # Brows
    for k, ex in enumerate(eyes):
        if expression == "cross":
            slope = 0.05 if k == 0 else -0.05
            pts = [(ex - r * 0.16, eye_y - r * (0.31 + slope)), (ex + r * 0.16, eye_y - r * (0.31 - slope))]
        elif expression == "surprised":
            pts = [(ex - r * 0.14, eye_y - r * 0.42), (ex + r * 0.14, eye_y - r * 0.44)]
        elif expression == "thoughtful":
            pts = [(ex - r * 0.14, eye_y - r * 0.26), (ex + r * 0.14, eye_y - r * 0.32)]
        else:
            pts = [(ex - r * 0.14, eye_y - r * 0.34), (ex + r * 0.14, eye_y - r * 0.36)]
        stroke_line(ctx, pts, ink, lw * 1.3, 0.9)
    # Mouth
    mx, my = cx + r * 0.3, cy + r * 0.3
    if expression in ("talk", "talk_wide", "surprised"):
        open_h = {"talk": 0.1, "talk_wide": 0.18, "surprised": 0.14}[expression]
        open_w = {"talk": 0.16, "talk_wide": 0.2, "surprised": 0.1}[expression]
        ellipse(ctx, mx, my, r * open_w, r * open_h)
        set_colour(ctx, (120, 40, 40))
        ctx.fill_preserve()
        set_colour(ctx, ink)
        ctx.set_line_width(lw)
        ctx.stroke()
        ellipse(ctx, mx, my + r * open_h * 0.5, r * open_w * 0.6, r * open_h * 0.35)
        set_colour(ctx, (230, 110, 110))
        ctx.fill()
    elif expression == "cross":
        ctx.arc(mx, my + r * 0.12, r * 0.14, math.radians(200), math.radians(340))
        set_colour(ctx, ink)
        ctx.set_line_width(lw * 1.2)
        ctx.stroke()
    elif expression == "thoughtful":
        stroke_line(ctx, [(mx - r * 0.1, my), (mx + r * 0.12, my - r * 0.03)], ink, lw * 1.2)
    else:
        ctx.arc(mx, my - r * 0.06, r * 0.16, math.radians(20), math.radians(160))
        set_colour(ctx, ink)
        ctx.set_line_width(lw * 1.2)
        ctx.stroke()


def portrait(ctx, w, h, expression, fur, belly, extra=None):
    """A big round worker-folk portrait from the waist up, standing on the bottom edge."""
    cx = w * 0.48
    r = w * 0.3
    cy = h - r * 0.95
    ink = INK
    lw = 3
    # Ears, body, belly.
    for side in (-1, 1):
        ex, ey = cx + side * r * 0.72, cy - r * 0.8
        soft_fill(ctx, lambda c, ex=ex, ey=ey: ellipse(c, ex, ey, r * 0.24, r * 0.3), shade(fur, 0.95), ink,
                  ex - r * 0.24, ey - r * 0.3, ex + r * 0.24, ey + r * 0.3, line=lw)
    soft_fill(ctx, lambda c: ellipse(c, cx, cy, r, r * 1.05), fur, ink, cx - r, cy - r, cx + r, cy + r, line=lw)
    ellipse(ctx, cx + r * 0.15, cy + r * 0.55, r * 0.55, r * 0.45)
    set_colour(ctx, belly, 0.9)
    ctx.fill()
    highlight(ctx, cx - r * 0.4, cy - r * 0.5, r * 0.4, r * 0.26, 0.35)
    # Cheek, then the face.
    ellipse(ctx, cx + r * 0.72, cy + r * 0.12, r * 0.12, r * 0.07)
    set_colour(ctx, (240, 120, 90), 0.55)
    ctx.fill()
    if extra:
        extra(ctx, cx, cy, r, "under")
    face(ctx, cx, cy - r * 0.15, r, expression)
    # An arm raised when the character talks wide or is surprised.
    arm = shade(fur, 0.9)
    if expression in ("talk_wide", "surprised"):
        inked_line(ctx, [(cx + r * 0.8, cy + r * 0.3), (cx + r * 1.15, cy - r * 0.25)], arm, ink, r * 0.2)
    else:
        inked_line(ctx, [(cx + r * 0.8, cy + r * 0.3), (cx + r * 0.95, cy + r * 0.85)], arm, ink, r * 0.2)
    if extra:
        extra(ctx, cx, cy, r, "over")


def sprout(ctx, cx, cy, r, colour=(112, 176, 70)):
    top = cy - r * 1.02
    stem_top = cy - r * 1.3
    stroke_line(ctx, [(cx, top), (cx + r * 0.02, stem_top)], shade(colour, 0.7), 4)
    for side in (-1, 1):
        lx = cx + side * r * 0.18
        ctx.save()
        ctx.translate(lx, stem_top)
        ctx.rotate(math.radians(-25 * side))
        ellipse(ctx, 0, 0, r * 0.2, r * 0.1)
        ctx.restore()
        set_colour(ctx, colour)
        ctx.fill_preserve()
        set_colour(ctx, INK, 0.8)
        ctx.set_line_width(2)
        ctx.stroke()


def zevo_extra(ctx, cx, cy, r, when):
    """The chief: a sprout and a little gold band with a leaf."""
    if when != "over":
        return
    sprout(ctx, cx, cy, r)
    soft_fill(ctx, lambda c: rounded_rect(c, cx - r * 0.62, cy - r * 0.92, r * 1.24, r * 0.16, r * 0.08),
              SHELL["gold"], INK, cx - r * 0.6, cy - r * 0.92, cx + r * 0.6, cy - r * 0.76, line=2)


def didude_extra(ctx, cx, cy, r, when):
    """The elder: a long white beard under his mouth and round spectacles."""
    if when == "under":
        blob_path(ctx, cx + r * 0.3, cy + r * 0.5, r * 0.42, 6, "beard", 0.15)
        set_colour(ctx, (246, 244, 236))
        ctx.fill_preserve()
        set_colour(ctx, INK, 0.6)
        ctx.set_line_width(2)
        ctx.stroke()
        return
    for ex in (cx + r * 0.05, cx + r * 0.5):
        circle(ctx, ex, cy - r * 0.27, r * 0.2)
        set_colour(ctx, (90, 70, 50))
        ctx.set_line_width(2.5)
        ctx.stroke()
    stroke_line(ctx, [(cx + r * 0.25, cy - r * 0.27), (cx + r * 0.3, cy - r * 0.27)], (90, 70, 50), 2.5)


def ziva_extra(ctx, cx, cy, r, when):
    """Ziva: a flower behind the ear."""
    if when != "over":
        return
    fx, fy = cx - r * 0.55, cy - r * 0.85
    for k in range(5):
        a = 2 * math.pi * k / 5
        circle(ctx, fx + math.cos(a) * r * 0.12, fy + math.sin(a) * r * 0.12, r * 0.1)
        set_colour(ctx, (250, 236, 120))
        ctx.fill_preserve()
        set_colour(ctx, INK, 0.6)
        ctx.set_line_width(1.5)
        ctx.stroke()
    circle(ctx, fx, fy, r * 0.07)
    set_colour(ctx, SHELL["orange"])
    ctx.fill()


def duzer_extra(ctx, cx, cy, r, when):
    """Duzer, the builder: a hard hat."""
    if when != "over":
        return
    soft_fill(ctx, lambda c: (c.arc(cx, cy - r * 0.58, r * 0.78, math.pi, 2 * math.pi), c.close_path()),
              SHELL["gold"], INK, cx - r, cy - r * 1.4, cx + r, cy - r * 0.5, line=3)
    stroke_line(ctx, [(cx - r * 0.95, cy - r * 0.58), (cx + r * 0.95, cy - r * 0.58)], (210, 160, 50), 7)


def rezoda_extra(ctx, cx, cy, r, when):
    """Rezoda, the sly one: goggles pushed up on the brow and a cape collar."""
    if when == "under":
        polygon(ctx, [(cx - r * 0.9, cy + r * 0.2), (cx - r * 1.05, cy - r * 0.5), (cx - r * 0.5, cy + r * 0.05)])
        set_colour(ctx, (120, 40, 80))
        ctx.fill()
        return
    for ex in (cx + r * 0.05, cx + r * 0.5):
        circle(ctx, ex, cy - r * 0.72, r * 0.15)
        set_colour(ctx, (150, 220, 240))
        ctx.fill_preserve()
        set_colour(ctx, INK)
        ctx.set_line_width(3)
        ctx.stroke()
    stroke_line(ctx, [(cx - r * 0.7, cy - r * 0.72), (cx + r * 0.75, cy - r * 0.72)], INK, 3)


def bars(ctx, w, h):
    """The cage a trapped character stands in."""
    wood = SHELL["wood_dark"]
    for k in range(6):
        x = 14 + (w - 28) * k / 5
        inked_line(ctx, [(x, 20), (x, h + 4)], wood, INK, 9)
    inked_line(ctx, [(6, 24), (w - 6, 24)], wood, INK, 12)


CHARACTERS = {
    "zevo": dict(fur=(236, 148, 66), belly=(252, 214, 150), extra=zevo_extra, frames=6),
    "didude": dict(fur=(176, 170, 160), belly=(236, 230, 216), extra=didude_extra, frames=6),
    "ziva": dict(fur=(238, 140, 168), belly=(252, 220, 226), extra=ziva_extra, frames=4),
    "duzer": dict(fur=(176, 120, 72), belly=(236, 200, 150), extra=duzer_extra, frames=6),
    "rezoda2": dict(fur=(150, 110, 190), belly=(220, 200, 236), extra=rezoda_extra, frames=2),
}


def _character_recipe(name, look):
    def draw(ctx, i, w, h):
        # Rezoda has two frames only: content and talking.
        expression = EXPRESSIONS[i] if name != "rezoda2" else ("cross", "talk_wide")[i]
        portrait(ctx, w, h, expression, look["fur"], look["belly"], look["extra"])
    draw.__name__ = f"character_{name}"
    return draw


for _name, _look in CHARACTERS.items():
    strip(f"conversation/{_name}.png", FW, FH, _look["frames"])(_character_recipe(_name, _look))


@image("conversation/rezodaTrapped.png", FW, FH)
def rezoda_trapped(ctx, w, h):
    look = CHARACTERS["rezoda2"]
    portrait(ctx, w, h, "thoughtful", look["fur"], look["belly"], look["extra"])
    bars(ctx, w, h)


@image("conversation/stranger.png", FW, FH)
def stranger(ctx, w, h):
    """Whoever the scene names that we have no picture for: a plain worker in the content pose."""
    portrait(ctx, w, h, "content", (200, 170, 120), (246, 226, 190))


BUBBLE_W, BUBBLE_H = 800, 204


@image("conversation/bubble.png", BUBBLE_W, BUBBLE_H)
def speech_bubble(ctx, w, h):
    def shape(c):
        rounded_rect(c, 6, 6, w - 12, h - 12, 48)
    drop_shadow(ctx, shape, 4, 5, 0.18)
    soft_fill(ctx, shape, SHELL["cream"], INK, 6, 6, w - 6, h - 6, line=4, light=1.04, dark=0.94)
    highlight(ctx, 120, 34, 80, 12, 0.45)


@image("conversation/bubbleTag.png", 64, 60)
def speech_bubble_tag(ctx, w, h):
    """The bubble's pointer, hanging from its bottom edge down toward a speaker on the left."""
    def shape(c):
        c.move_to(w * 0.25, 0)
        c.line_to(w * 0.85, 0)
        c.curve_to(w * 0.6, h * 0.35, w * 0.35, h * 0.7, w * 0.08, h - 4)
        c.curve_to(w * 0.28, h * 0.55, w * 0.3, h * 0.3, w * 0.25, 0)
        c.close_path()
    soft_fill(ctx, shape, SHELL["cream"], INK, 0, 0, w, h, line=4, light=1.0, dark=0.94)
    # The top edge joins the bubble: paint over its outline there.
    ctx.rectangle(w * 0.25 + 3, 0, w * 0.6 - 6, 4)
    set_colour(ctx, SHELL["cream"])
    ctx.fill()
