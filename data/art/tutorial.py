"""The tutorial's pointing arrow: a fat golden arrow with its tip at the bottom, so that at no turn it points
straight down at what it shows.

The game stands the picture's centre 150 px from what the arrow shows and bobs it 40 px towards and away
along its axis. The arrow is drawn in the picture's lower part with its tip 110 px below the centre, so that
at the nearest point of its bob the tip touches what it shows; the rest of the picture is clear."""

from artlib import *

P = palette("shell")
INK = P["ink"]

TIP_FROM_CENTRE = 110
ARROW_W, ARROW_H = 64, 2 * (TIP_FROM_CENTRE + 3)
SHAPE_H = 96


@image("tutorial/arrow.png", ARROW_W, ARROW_H)
def tutorial_arrow(ctx, w, h):
    top = h - SHAPE_H
    shape = [(w / 2, h - 3), (w - 3, top + SHAPE_H * 0.52), (w * 0.68, top + SHAPE_H * 0.52), (w * 0.68, top + 4),
             (w * 0.32, top + 4), (w * 0.32, top + SHAPE_H * 0.52), (3, top + SHAPE_H * 0.52)]
    soft_fill(ctx, lambda c: polygon(c, shape), (252, 206, 64), INK, 3, top + 3, w - 3, h - 3, line=3)
    highlight(ctx, w * 0.44, top + SHAPE_H * 0.3, w * 0.06, SHAPE_H * 0.2, 0.45)
