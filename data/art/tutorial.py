"""The tutorial's pointing arrow: a fat golden arrow with its tip at the bottom, so that at no turn it points
straight down at what it shows."""

from artlib import *

P = palette("shell")
INK = P["ink"]

ARROW_W, ARROW_H = 64, 96


@image("tutorial/arrow.png", ARROW_W, ARROW_H)
def tutorial_arrow(ctx, w, h):
    shape = [(w / 2, h - 3), (w - 3, h * 0.52), (w * 0.68, h * 0.52), (w * 0.68, 4), (w * 0.32, 4),
             (w * 0.32, h * 0.52), (3, h * 0.52)]
    soft_fill(ctx, lambda c: polygon(c, shape), (252, 206, 64), INK, 3, 3, w - 3, h - 3, line=3)
    highlight(ctx, w * 0.44, h * 0.3, w * 0.06, h * 0.2, 0.45)
