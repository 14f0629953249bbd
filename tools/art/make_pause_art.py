#!/usr/bin/env python3
"""Draws the level's pause screen into assets/art/pause/ (flat shapes, 100 px per unit).

The screen: a dimmed night over the level, a wooden-framed notice board with a brass plate
carrying a moon (the game stands still), and three round brass buttons with pictures instead of
words: the folded map (back to the level map), the circling arrow (play the level again) and the
play triangle (carry on). A ring of light marks the button chosen with keys or a gamepad.

Run from the repository root: tools/art/make_pause_art.py
"""
import math
import os

from svg_shapes import Shapes

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art", "pause")
INK = "#1f1b2a"
WOOD, WOOD_D, WOOD_L = "#7a4e2d", "#4f311c", "#a46f43"
CORK, CORK_D = "#2b3350", "#1c2238"
BRASS, BRASS_D, BRASS_L = "#d9a441", "#a8752a", "#f3d27a"
PAPER = "#efe6cc"
shapes = Shapes(INK, sw=3)
svg, rect, circle, path, poly, files = shapes.svg, shapes.rect, shapes.circle, shapes.path, shapes.poly, shapes.files


# The dimmed night over the level.
svg("dim", 100, 100, rect(0, 0, 100, 100, "#070814", stroke=None, extra=' opacity="0.7"'))

# The board: a wooden frame with nails round a dark cloth, a brass plate on top.
W, H = 620, 400
board = rect(6, 40, W - 12, H - 46, WOOD, rx=26, sw=5)
board += rect(20, 54, W - 40, H - 74, WOOD_D, rx=18, stroke=None)
board += rect(30, 64, W - 60, H - 94, CORK, rx=14, sw=3)
for i in range(9):  # the cloth's weave
    y = 84 + i * 30
    board += path(f"M44 {y} H{W - 44}", stroke=CORK_D, sw=2)
for x, y in ((22, 56), (W - 22, 56), (22, H - 22), (W - 22, H - 22)):
    board += circle(x, y, 6, BRASS_L, sw=2)
board += path(f"M34 58 H{W - 34}", stroke=WOOD_L, sw=4, extra=' opacity="0.7"')
# The plate with the moon and three small stars.
px, pw = W / 2 - 110, 220
board += rect(px, 6, pw, 78, BRASS, rx=16, sw=4) + rect(px + 10, 14, pw - 20, 18, BRASS_L, rx=8, stroke=None)
board += path(f"M{W / 2 - 8} 22 a26 26 0 1 0 26 36 a20 20 0 1 1 -26 -36 z", fill=PAPER, sw=3)
for sx, sy, r in ((W / 2 + 38, 30, 5), (W / 2 + 60, 54, 4), (W / 2 - 52, 40, 4)):
    board += poly([(sx, sy - r * 2), (sx + r * 0.6, sy - r * 0.6), (sx + r * 2, sy), (sx + r * 0.6, sy + r * 0.6),
                   (sx, sy + r * 2), (sx - r * 0.6, sy + r * 0.6), (sx - r * 2, sy), (sx - r * 0.6, sy - r * 0.6)],
                  PAPER, sw=1.5)
svg("board", W, H, board)


def round_button(name, icon, face=BRASS, rim=BRASS_D):
    body = circle(60, 64, 52, rim, sw=4) + circle(60, 58, 50, face, sw=4)
    body += path("M24 46 a40 40 0 0 1 72 0", stroke=BRASS_L, sw=7, extra=' opacity="0.8"')
    body += icon
    svg(name, 120, 124, body)


# Folded map with a dotted route and a cross at its end.
map_icon = poly([(30, 38), (48, 32), (72, 40), (90, 34), (90, 80), (72, 86), (48, 78), (30, 84)], PAPER, sw=3)
map_icon += path("M48 32 V78 M72 40 V86", stroke="#b7ab8c", sw=3)
map_icon += path("M36 72 Q50 50 62 64 T82 48", stroke="#c0392b", sw=3, extra=' stroke-dasharray="5 5"')
map_icon += path("M78 42 l8 8 M86 42 l-8 8", stroke=INK, sw=3)
round_button("btn_map", map_icon)

# A circling arrow: play again.
a0, a1, r = math.radians(-40), math.radians(230), 24
x0, y0 = 60 + r * math.cos(a0), 58 + r * math.sin(a0)
x1, y1 = 60 + r * math.cos(a1), 58 + r * math.sin(a1)
again = path(f"M{x0:.1f} {y0:.1f} A{r} {r} 0 1 1 {x1:.1f} {y1:.1f}", stroke=INK, sw=10)
again += path(f"M{x0:.1f} {y0:.1f} A{r} {r} 0 1 1 {x1:.1f} {y1:.1f}", stroke=PAPER, sw=5)
tip = (x0, y0)
again += poly([(tip[0] + 12, tip[1] - 14), (tip[0] + 8, tip[1] + 10), (tip[0] - 14, tip[1] - 2)], PAPER, sw=3)
round_button("btn_restart", again)

# The play triangle: carry on (green face, the default choice).
play = poly([(48, 34), (48, 82), (86, 58)], PAPER, sw=4)
round_button("btn_resume", play, face="#6cc27a", rim="#2f7a3f")

# The ring of light round the chosen button.
ring = circle(70, 70, 62, "none", stroke="#fff2b0", sw=8, extra=' opacity="0.95"')
ring += circle(70, 70, 68, "none", stroke="#ffd75e", sw=3, extra=' opacity="0.6"')
svg("select_ring", 140, 140, ring)

shapes.write(OUT)
