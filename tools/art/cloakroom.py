"""The cloakroom booth where the hero changes into the security uniform.

Booth space: origin on the floor at the booth's middle, y up. The back wall is 0.86 x 1.2, the
frame 0.96 x 1.25 (posts at x +-0.45, a beam from y 1.1), curtains hang from (+-0.4, 1.1) and are
0.44 wide at full width (squeezed to a quarter when open), the hanger hangs at y 1.02 with the
uniform below it, the sign stands on the beam at y 1.18.
"""

import math
import random

from artlib import (LINE, LINE_IN, LINE_FINE, blob, capsule, circle, curve, dark, ellipse, light, mirror, mix,
                    move, poly, rect, rrect, shade_side, size, star, stripes, thick, turn, union)
from common import OUT, shaded

WOOD = "#6b4530"
WOOD_SH = "#4e3022"
WOOD_HI = "#8a5e42"
FRAME = "#7a2a36"
FRAME_SH = "#561c26"
BRASS = "#e0b04a"
BRASS_SH = "#a87c2a"
VELVET = "#b82a3a"
VELVET_SH = "#861c2a"
VELVET_HI = "#d8485a"


def booth_back(art):
    wall = rect(-0.42, 0.02, 0.42, 1.19)
    art.fill(wall, WOOD)
    for k in range(7):
        x = -0.42 + k * 0.12
        art.fill(rect(x, 0.02, x + 0.012, 1.19), WOOD_SH)
        art.fill(rect(x + 0.02, 0.02, x + 0.028, 1.19), WOOD_HI, opacity=0.5)
    art.fill(rect(-0.42, 0.02, 0.42, 0.12), WOOD_SH, OUT, LINE_IN)
    art.fill(rect(-0.42, 0.12, 0.42, 0.135), WOOD_HI)
    # a small mirror and a hook rail
    art.fill(ellipse(-0.27, 0.7, 0.08, 0.13), BRASS, OUT, LINE_IN)
    art.fill(ellipse(-0.27, 0.7, 0.064, 0.112), "#a8c8d8", OUT, LINE_FINE)
    art.fill(poly([(-0.31, 0.74), (-0.29, 0.78), (-0.25, 0.64), (-0.27, 0.61)]), "#ffffff", opacity=0.55)
    art.fill(rrect(-0.38, 1.06, 0.38, 1.085, 0.01), BRASS, OUT, LINE_IN)
    for x in (-0.3, 0.3):
        art.fill(rrect(x - 0.012, 1.045, x + 0.012, 1.1, 0.004), BRASS_SH, OUT, LINE_FINE)
    # a low bench on the right
    art.fill(rrect(0.16, 0.26, 0.4, 0.3, 0.01), WOOD_HI, OUT, LINE_IN)
    for x in (0.19, 0.37):
        art.fill(rect(x - 0.012, 0.12, x + 0.012, 0.26), WOOD_SH, OUT, LINE_FINE)
    art.fill(rect(-0.42, 0.02, 0.42, 1.19), "#000000", opacity=0.18)
    art.outline(wall, OUT, LINE)


def frame(art):
    posts = [rect(-0.472, 0.006, -0.415, 1.12), rect(0.415, 0.006, 0.472, 1.12)]
    for p in posts:
        art.fill(p, FRAME)
        art.fill(p.intersection(rect(-1, 0, p.bounds[0] + 0.018, 2)), FRAME_SH)
        art.fill(p.intersection(rect(p.bounds[2] - 0.014, 0, 1, 2)), light(FRAME, 0.2))
        art.outline(p, OUT, LINE)
        cx = (p.bounds[0] + p.bounds[2]) / 2
        for y in (0.3, 0.75):
            art.fill(rrect(cx - 0.02, y, cx + 0.02, y + 0.05, 0.006), BRASS, OUT, LINE_FINE)
    beam = rrect(-0.472, 1.1, 0.472, 1.2, 0.012)
    art.fill(beam, FRAME)
    art.fill(beam.intersection(rect(-1, 1.1, 1, 1.125)), FRAME_SH)
    art.outline(beam, OUT, LINE)
    crown = rrect(-0.45, 1.195, 0.45, 1.242, 0.01)
    art.fill(crown, FRAME_SH, OUT, LINE_IN)
    art.fill(rect(-0.44, 1.14, 0.44, 1.156), BRASS, OUT, LINE_FINE)
    for x in (-0.38, 0.38):
        art.fill(circle(x, 1.148, 0.016), BRASS, OUT, LINE_FINE)
    art.fill(rrect(-0.474, 0.005, 0.474, 0.03, 0.006), FRAME_SH, OUT, LINE_IN)


def curtain(art, side):
    """Hangs from the pivot corner: x 0..0.44 (left curtain) or -0.44..0 (right), y -1.06..0."""
    sx = 1 if side == "left" else -1
    w, h = 0.43, 1.05
    folds = 6
    pts_bottom = []
    for i in range(folds * 4 + 1):
        x = i * w / (folds * 4)
        pts_bottom.append((sx * (0.005 + x), -h + 0.012 + 0.012 * math.sin(i * math.pi / 2)))
    shape = poly([(sx * 0.005, -0.005), (sx * (0.005 + w), -0.005)] + list(reversed(pts_bottom)))
    art.fill(shape, VELVET)
    for k in range(folds):
        x0 = k * w / folds
        art.fill(rect(sx * (0.005 + x0), -h, sx * (0.005 + x0 + w / folds * 0.35), 0).intersection(shape), VELVET_SH)
        art.fill(rect(sx * (0.005 + x0 + w / folds * 0.55), -h, sx * (0.005 + x0 + w / folds * 0.72), 0)
                 .intersection(shape), VELVET_HI)
    art.fill(rect(-1, -h, 1, -h + 0.05).intersection(shape), BRASS, OUT, LINE_FINE)
    for k in range(14):
        x = 0.02 + k * (w - 0.03) / 13
        art.line([(sx * x, -h + 0.01), (sx * x, -h + 0.045)], BRASS_SH, LINE_FINE)
    art.outline(shape, OUT, LINE)
    for k in range(5):
        x = 0.03 + k * (w - 0.06) / 4
        art.outline(circle(sx * x, -0.012, 0.009), BRASS_SH, 0.006)


def hanger(art):
    hook = thick(curve([(0.0, 0.02), (0.0, 0.055), (0.012, 0.078), (0.03, 0.08), (0.04, 0.066)]), 0.01)
    art.fill(hook, "#b8c0cc", OUT, LINE_FINE)
    bar = union(thick([(-0.14, -0.006), (0.0, 0.028), (0.14, -0.006)], 0.02), thick([(-0.14, -0.008), (0.14, -0.008)], 0.012))
    art.fill(bar, "#a8703e", OUT, LINE_IN)
    art.fill(circle(0.0, 0.026, 0.01), "#b8c0cc", OUT, LINE_FINE)


def uniform(art):
    """The security disguise on its hanger: jacket with badge and tie, trousers below."""
    blue, blue_sh, dark_blue = "#50607a", "#3c4a60", "#2c3446"
    legs = union(rrect(-0.095, -0.6, -0.01, -0.26, 0.02), rrect(0.01, -0.6, 0.095, -0.26, 0.02),
                 rrect(-0.1, -0.33, 0.1, -0.25, 0.02))
    art.fill(legs, dark_blue, OUT, LINE)
    art.line([(0.0, -0.3), (0.0, -0.6)], OUT, LINE_IN)
    for x in (-0.052, 0.052):
        art.line([(x, -0.4), (x, -0.58)], dark(dark_blue, 0.3), LINE_FINE)
    coat = blob([(0.0, -0.015), (0.09, -0.02), (0.165, -0.06), (0.168, -0.2), (0.14, -0.34), (0.0, -0.35),
                 (-0.14, -0.34), (-0.168, -0.2), (-0.165, -0.06), (-0.09, -0.02)])
    art.fill(coat, blue)
    art.fill(shade_side(coat, 0.03, 0.03), blue_sh)
    art.fill(poly([(-0.04, -0.015), (0.04, -0.015), (0.0, -0.07)]), light(blue, 0.35), OUT, LINE_FINE)
    art.fill(poly([(-0.01, -0.04), (0.01, -0.04), (0.016, -0.2), (0.0, -0.22), (-0.016, -0.2)]), "#1f2433", OUT,
             LINE_FINE)
    for sx in (-1, 1):
        art.fill(rrect(sx * 0.04, -0.15, sx * 0.11, -0.1, 0.006), blue_sh, OUT, LINE_FINE)
        art.fill(rrect(sx * 0.1, -0.06, sx * 0.16, -0.045, 0.004), dark_blue, OUT, LINE_FINE)
    b = poly([(-0.09, -0.07), (-0.06, -0.07), (-0.06, -0.09), (-0.075, -0.105), (-0.09, -0.09)])
    art.fill(b, "#e8b33a", OUT, LINE_FINE)
    art.fill(rect(-0.17, -0.34, 0.17, -0.305).intersection(coat), "#1a1a22")
    art.fill(rrect(-0.018, -0.338, 0.018, -0.307, 0.004), "#d6dde6", OUT, LINE_FINE)
    art.outline(coat, OUT, LINE)


def cloth_sweater(art):
    body = blob([(-0.06, 0.07), (0.06, 0.07), (0.1, 0.05), (0.105, -0.07), (-0.1, -0.075), (-0.105, 0.05)])
    sleeves = [thick([(-0.07, 0.05), (-0.094, -0.02)], 0.036), thick([(0.07, 0.05), (0.094, -0.03)], 0.036)]
    for s in sleeves:
        art.fill(s, "#363641", OUT, LINE_IN)
    art.fill(body, "#33333f")
    for y in (-0.05, 0.0, 0.05):
        art.fill(rect(-1, y - 0.014, 1, y + 0.012).intersection(body), "#f1f0f4")
    art.outline(body, OUT, LINE_IN)
    art.fill(ellipse(0, 0.07, 0.04, 0.014), "#262631", OUT, LINE_FINE)


def cloth_sock(art):
    sock = union(rrect(-0.03, -0.03, 0.025, 0.085, 0.02), rrect(-0.03, -0.07, 0.085, -0.02, 0.025))
    sock = turn(sock, -15)
    art.fill(sock, "#f1f0f4")
    for y in (0.06, 0.03, 0.0):
        art.fill(turn(rect(-0.05, y, 0.05, y + 0.014), -15).intersection(sock), "#d8323a")
    art.fill(turn(rrect(0.045, -0.07, 0.085, -0.02, 0.02), -15).intersection(sock), "#c8c8d0")
    art.outline(sock, OUT, LINE_IN)


def cloth_beanie(art):
    crown = ellipse(0, -0.02, 0.09, 0.08).intersection(rect(-1, -0.02, 1, 1))
    art.fill(crown, "#2c2c36", OUT, LINE_IN)
    art.fill(rrect(-0.094, -0.05, 0.094, -0.015, 0.012), "#3b3b48", OUT, LINE_IN)
    art.fill(ellipse(0, 0.063, 0.016, 0.012), "#3b3b48", OUT, LINE_FINE)


def puff(art):
    rnd = random.Random(4)
    blobs = []
    for i in range(14):
        a = i / 14 * 2 * math.pi
        r = rnd.uniform(0.15, 0.2)
        blobs.append(circle(r * math.cos(a) * 1.3, r * math.sin(a), rnd.uniform(0.09, 0.13)))
    cloud = union(blobs + [ellipse(0, 0, 0.3, 0.22)])
    art.fill(cloud, "#e8e6f0", OUT, LINE)
    art.fill(shade_side(cloud, 0.03, 0.04), "#c0bccc")
    for i in range(6):
        a = i / 6 * 2 * math.pi + 0.3
        art.fill(circle(0.38 * math.cos(a), 0.28 * math.sin(a), 0.025), "#e8e6f0", OUT, LINE_IN)
    for x, y in ((-0.12, 0.08), (0.1, -0.04), (0.02, 0.12)):
        art.fill(star(x, y, 0.03, 0.012, 4, 45), "#ffffff")


def sign(art):
    plate = rrect(-0.19, 0.005, 0.19, 0.11, 0.02)
    art.fill(plate, "#2a2430", BRASS, 0.012)
    art.outline(plate, OUT, LINE_IN)
    hook = thick(curve([(0.0, 0.07), (0.0, 0.085), (0.01, 0.094), (0.02, 0.09)]), 0.007)
    art.fill(hook, "#f4f2ee")
    art.fill(thick([(-0.05, 0.052), (0.0, 0.072), (0.05, 0.052)], 0.008), "#f4f2ee")
    art.fill(rect(-0.05, 0.049, 0.05, 0.056), "#f4f2ee")
    shirt = poly([(-0.035, 0.046), (-0.06, 0.034), (-0.05, 0.022), (-0.03, 0.03), (-0.03, 0.015), (0.03, 0.015),
                  (0.03, 0.03), (0.05, 0.022), (0.06, 0.034), (0.035, 0.046), (0.012, 0.046), (0.0, 0.038),
                  (-0.012, 0.046)])
    art.fill(shirt, BRASS)
    for x in (-0.13, 0.13):
        art.fill(star(x, 0.057, 0.018, 0.008, 5), BRASS)


def drawers():
    return {
        "cloakroom/booth_back": booth_back,
        "cloakroom/frame": frame,
        "cloakroom/curtain_left": lambda a: curtain(a, "left"),
        "cloakroom/curtain_right": lambda a: curtain(a, "right"),
        "cloakroom/hanger": hanger,
        "cloakroom/uniform": uniform,
        "cloakroom/cloth_sweater": cloth_sweater,
        "cloakroom/cloth_sock": cloth_sock,
        "cloakroom/cloth_beanie": cloth_beanie,
        "cloakroom/puff": puff,
        "cloakroom/sign": sign,
    }
