"""Worker pictures: the animation strip of a worker in each outfit, the crew counter's icon and the goal panel.

A worker strip has 36 frames of 48 x 72: 0-7 walking right (the game mirrors them for walking left), 10-19 climbing
(back view), 30-33 one work stroke (the tool lands on 33, where the chip flies), 35 hanging from a zip-wire hook; the
frames between are a standing pose. The game draws a worker centred 5.5 px above the middle of its cell, so the feet
stand 28.5 px below the frame's centre on the deck of the cell below; the hard-hat strip is drawn 5.5 px higher
still, so its worker stands that much lower in the frame.
"""

import math

from artlib import *

FRAME_W, FRAME_H = 48, 72
FRAMES = 36
FEET = FRAME_H / 2 + 28.5
HEIGHT = 46

SHELL = palette("shell")
INK = SHELL["ink"]

OUTFITS = {
    # strip file: (suit colour, hat, feet lowered by)
    "normal": (None, None, 0.0),
    "divingSuit": ((250, 150, 96), "bowl", 0.0),
    "hardHat": (None, "hard", 5.5),
    "spaceSuit": ((232, 236, 244), "bowl", 0.0),
}


def pose_of(i):
    """(pose, phase, blink) of frame i."""
    if 0 <= i <= 7:
        return "walk", i / 8, False
    if 10 <= i <= 19:
        return "climb", (i - 10) / 10, False
    if 30 <= i <= 33:
        return "work", (i - 30) / 3, False
    if i == 35:
        return "hang", 0.0, False
    return "stand", 0.0, i in (8, 24)


def hand_of_stroke(cx, base_y, phase):
    """Where the working hand is (the creature's own arm geometry), facing right."""
    r = HEIGHT * 0.36
    body_cy = base_y - HEIGHT * 0.12 - r
    a = math.radians(-70 + 140 * phase)
    return cx + r * 0.7 + math.cos(a) * r * 0.9, body_cy + math.sin(a) * r * 0.9, a


def worker_frame(ctx, i, w, h, suit, hat, lower):
    pose, phase, blink = pose_of(i)
    cx = w / 2
    base = FEET + lower
    if pose == "walk":
        # A little bob with the stride.
        base -= abs(math.sin(phase * 2 * math.pi)) * 1.2
    creature(ctx, cx, base, HEIGHT, facing=1, pose=pose, phase=phase, blink=blink, suit=suit, hat=hat)
    if pose == "work":
        hx, hy, a = hand_of_stroke(cx, base, phase)
        hammer_icon(ctx, hx + 2, hy - 3, 13, ink=INK, angle=math.degrees(a) + 20)
        if i == 33:
            spark(ctx, hx + 6, hy + 6, 3.5, SHELL["gold"])


def make_strip(name, suit, hat, lower):
    @strip(f"workers/{name}.png", FRAME_W, FRAME_H, FRAMES)
    def draw(ctx, i, w, h):
        worker_frame(ctx, i, w, h, suit, hat, lower)

    draw.__name__ = f"worker_{name}"
    return draw


for _name, (_suit, _hat, _lower) in OUTFITS.items():
    make_strip(_name, _suit, _hat, _lower)


@image("workers/crewIcon.png", 30, 30)
def crew_icon(ctx, w, h):
    """The crew counter's worker: a full little worker, front view."""
    creature(ctx, w / 2, h - 1.5, 27, facing=1, pose="stand")


@image("workers/targetsBack.png", 680, 64)
def goal_panel(ctx, w, h):
    """The goal board along the bottom of the screen: a plank with a rounded top, its lower edge off screen."""
    text_free(ctx)
    wood, dark, light = SHELL["wood"], SHELL["wood_dark"], SHELL["wood_light"]
    top = 4

    def board(c):
        rounded_rect(c, 2, top, w - 4, h + 16, 14)

    soft_fill(ctx, board, wood, INK, 0, top, w, h, line=2.2, light=1.2, dark=0.85)
    # The two rows of goal lines sit on darker inlays, so that their light letters stand out.
    for y in (top + 8, top + 34):
        rounded_rect(ctx, 10, y, w - 20, 24, 7)
        set_colour(ctx, dark, 0.8)
        ctx.fill_preserve()
        set_colour(ctx, dark, 0.6)
        ctx.set_line_width(1.2)
        ctx.stroke()
    # Grain along the plank and pegs at its ends.
    rng = Rng("goal-panel")
    for k in range(7):
        y = top + 4 + k * 8 + rng.uniform(-1, 1)
        x0 = rng.uniform(10, 200)
        stroke_line(ctx, [(x0, y), (x0 + rng.uniform(120, 380), y + rng.uniform(-0.8, 0.8))], shade(wood, 0.82), 0.9,
                    0.35)
    for x in (6.5, w - 6.5):
        for y in (top + 12, top + 40):
            circle(ctx, x, y, 2)
            set_colour(ctx, light)
            ctx.fill_preserve()
            set_colour(ctx, INK, 0.8)
            ctx.set_line_width(0.8)
            ctx.stroke()
    highlight(ctx, 60, top + 4, 40, 2.2, 0.35)
