"""The hero's torso for every costume, in three views.

Torso space: origin at the hip joint, y up; the image spans x -0.15..0.15, y -0.034..0.306. The
neck is at y 0.29 (the head joint), the shoulders at y 0.258 (arms at x +-0.13 in the front and
back views), the thighs hang from y 0 (x +-0.035 side, +-0.066 front). Side views face +x.

A costume is data (COSTUMES below): a base colour (by default the sleeve colour as the game shows
it), an optional pattern clipped to the silhouette, and a list of features drawn on top. The
sleeve, trouser and shoe colours themselves come from the rig (they tint the shared limbs), so
the torso is painted to match them.
"""

import math

from artlib import (Later, LINE, LINE_IN, LINE_FINE, blob, capsule, circle, curve, dark, ellipse, light, mirror, mix,
                    move, multiply, poly, rect, rrect, shade_side, size, star, stripes, thick, turn, union)
from common import OUT, T_BASE
from pim_parts import sack_back

GOLD = "#e8b33a"
GOLD_SH = "#b9822a"
SILVER = "#d6dde6"
WHITE = "#f4f2ee"


def seen(tint):
    """How a tinted limb of colour `tint` looks on screen (tint times the neutral grey)."""
    return multiply("#" + tint.lstrip("#"), T_BASE)


# ---------------------------------------------------------------------------------------------
# Silhouettes
# ---------------------------------------------------------------------------------------------

FRONT_PTS = [(0.0, 0.292), (0.055, 0.289), (0.1, 0.27), (0.12, 0.228), (0.127, 0.14), (0.129, 0.06), (0.12, 0.004),
             (0.088, -0.023), (0.0, -0.027)]
SIDE_PTS = [(0.026, 0.291), (0.064, 0.27), (0.088, 0.2), (0.101, 0.1), (0.094, 0.022), (0.062, -0.02), (0.0, -0.027),
            (-0.056, -0.022), (-0.086, 0.012), (-0.093, 0.1), (-0.086, 0.2), (-0.063, 0.263), (-0.026, 0.291)]


def sym(half):
    """Closes a right half outline (top to bottom) into a symmetric loop."""
    left = [(-x, y) for x, y in reversed(half[1:-1])]
    return half + left


def silhouette(view, shape="plain"):
    if view == "side":
        pts = list(SIDE_PTS)
        if shape in ("coat", "robe"):
            pts[5:8] = [(0.078, -0.017), (0.0, -0.027), (-0.07, -0.021)]
            pts.insert(5, (0.104, 0.02))
        return blob(pts)
    half = list(FRONT_PTS)
    if shape in ("coat", "robe"):
        half[6:9] = [(0.128, 0.004), (0.124, -0.025), (0.0, -0.027)]
    return blob(sym(half))


def below(sil, y):
    return sil.intersection(rect(-1, -1, 1, y))


def above(sil, y):
    return sil.intersection(rect(-1, y, 1, 1))


def band_y(sil, y0, y1):
    return sil.intersection(rect(-1, y0, 1, y1))


def band_x(sil, x0, x1):
    return sil.intersection(rect(x0, -1, x1, 1))


# ---------------------------------------------------------------------------------------------
# Features: f(art, view, sil, c, **options); c holds the costume's colours
# ---------------------------------------------------------------------------------------------


def f_trousers(art, view, sil, c, y=0.012):
    """The top of the trousers under the garment, in the rig's trouser colour."""
    art.fill(below(sil, y), c["trousers"])
    art.fill(band_y(sil, y - 0.002, y + 0.002), dark(c["trousers"], 0.35))


def f_hem(art, view, sil, c, y=0.03, color=None, h=0.022):
    col = color or dark(c["base"], 0.22)
    art.fill(band_y(sil, y - h / 2, y + h / 2), col)


def f_belt(art, view, sil, c, y=0.03, color="#3a2a20", buckle=GOLD, h=0.026, square=True):
    art.fill(band_y(sil, y - h / 2, y + h / 2), color, OUT, LINE_FINE)
    if view == "back" or not buckle:
        return
    bx = 0.0 if view == "front" else 0.07
    b = rrect(bx - 0.02, y - 0.019, bx + 0.02, y + 0.019, 0.006) if square else ellipse(bx, y, 0.026, 0.02)
    art.fill(b, buckle, OUT, LINE_IN)
    art.fill(rrect(bx - 0.009, y - 0.008, bx + 0.009, y + 0.008, 0.003), color)


def f_collar_roll(art, view, sil, c, color=None):
    col = color or c["base"]
    if view == "front":
        g = ellipse(0, 0.283, 0.064, 0.022)
    elif view == "side":
        g = ellipse(0.0, 0.283, 0.05, 0.02, rot=-8)
    else:
        g = ellipse(0, 0.286, 0.064, 0.02)
    art.fill(g, col, OUT, LINE_IN)
    for i in range(-3, 4):
        x = i * 0.015 if view != "side" else i * 0.012
        art.line([(x, 0.272), (x, 0.292)], dark(col, 0.25), LINE_FINE)


def f_hstripes(art, view, sil, c, color=WHITE, width=0.036, gap=0.036, start=0.035, top=0.262):
    y = start
    while y < top:
        art.fill(band_y(sil, y, min(y + width, top)), color)
        y += width + gap


def f_zip(art, view, sil, c, color="#d9d9de", pull=True, x_side=0.09):
    if view == "front":
        art.line([(0, 0.285), (0, -0.01)], dark(c["base"], 0.35), LINE_IN)
        art.line([(0, 0.285), (0, -0.01)], color, LINE_FINE)
        if pull:
            art.fill(rrect(-0.007, 0.215, 0.007, 0.248, 0.003), color, OUT, LINE_FINE)
    elif view == "side":
        art.line([(0.06, 0.27), (0.09, 0.17), (0.098, 0.08), (0.088, -0.01)], dark(c["base"], 0.35), LINE_IN)


def f_side_stripes(art, view, sil, c, color=WHITE, w=0.013, gap=0.01):
    if view == "side":
        for k in (0, 1):
            x = -0.015 + k * (w + gap)
            art.fill(band_x(sil, x, x + w).intersection(rect(-1, 0.0, 1, 0.27)), color)
    else:
        for sx in (-1, 1):
            for k in (0, 1):
                x = sx * (0.098 - k * (w + gap))
                art.fill(band_x(sil, min(x, x + sx * w), max(x, x + sx * w)).intersection(rect(-1, 0.0, 1, 0.26)), color)


def f_tracksuit_collar(art, view, sil, c):
    col = dark(c["base"], 0.12)
    if view == "front":
        for sx in (-1, 1):
            art.fill(poly([(0, 0.262), (sx * 0.06, 0.292), (sx * 0.076, 0.27), (sx * 0.01, 0.245)]), col, OUT, LINE_FINE)
    elif view == "side":
        art.fill(poly([(-0.03, 0.295), (0.05, 0.285), (0.06, 0.262), (-0.02, 0.27)]), col, OUT, LINE_FINE)
    else:
        art.fill(rrect(-0.06, 0.268, 0.06, 0.296, 0.01), col, OUT, LINE_FINE)


def f_coat_front(art, view, sil, c, buttons=GOLD_SH, belt="#8a7450", lapel=None):
    """Trench coat: lapels, double row of buttons, belt with buckle, shoulder flaps."""
    lap = lapel or dark(c["base"], 0.12)
    if view == "front":
        art.fill(poly([(0, 0.29), (-0.052, 0.29), (-0.02, 0.19), (0.0, 0.16)]), "#f0e8d8", OUT, LINE_FINE)
        for sx in (-1, 1):
            art.fill(poly([(sx * 0.052, 0.292), (sx * 0.105, 0.272), (sx * 0.07, 0.2), (sx * 0.0, 0.16),
                           (sx * 0.03, 0.24)]), lap, OUT, LINE_IN)
        art.line([(0.0, 0.16), (0.02, 0.0), (0.02, -0.028)], dark(c["base"], 0.3), LINE_IN)
        for y in (0.14, 0.09, -0.0):
            for x in (-0.038, 0.05):
                art.fill(circle(x, y, 0.01), buttons, OUT, LINE_FINE)
        f_belt(art, view, sil, c, y=0.05, color=belt, buckle="#cfc19a", h=0.028)
    elif view == "side":
        art.fill(poly([(0.03, 0.292), (0.075, 0.268), (0.07, 0.2), (0.045, 0.262)]), lap, OUT, LINE_IN)
        for y in (0.14, 0.09, -0.0):
            art.fill(circle(0.082, y, 0.009), buttons, OUT, LINE_FINE)
        f_belt(art, view, sil, c, y=0.05, color=belt, buckle="#cfc19a", h=0.028)
        art.line([(-0.07, 0.05), (-0.09, 0.0), (-0.082, -0.02)], dark(c["base"], 0.3), LINE_FINE)
    else:
        art.fill(rrect(-0.1, 0.2, 0.1, 0.262, 0.02), lap, OUT, LINE_IN)
        f_belt(art, view, sil, c, y=0.05, color=belt, buckle=None, h=0.028)
        art.line([(0, 0.04), (0, -0.028)], dark(c["base"], 0.3), LINE_IN)


def f_overalls(art, view, sil, c, denim=None, shirt=None):
    """Work overalls: a bib with straps and a front pocket; a key ring with keys on the hip."""
    den = denim or c["trousers"]
    if view == "front":
        bib = rrect(-0.075, 0.03, 0.075, 0.205, 0.012)
        art.fill(below(sil, 0.06).union(bib).intersection(sil), den, OUT, LINE_IN)
        for sx in (-1, 1):
            art.fill(poly([(sx * 0.06, 0.2), (sx * 0.075, 0.205), (sx * 0.1, 0.275), (sx * 0.08, 0.285)]), den, OUT,
                     LINE_FINE)
            art.fill(circle(sx * 0.062, 0.19, 0.01), GOLD, OUT, LINE_FINE)
        art.fill(rrect(-0.04, 0.09, 0.04, 0.15, 0.008), dark(den, 0.12), OUT, LINE_FINE)
        art.line([(-0.028, 0.132), (0.028, 0.132)], light(den, 0.3), LINE_FINE)
        keyring(art, 0.098, 0.02)
    elif view == "side":
        art.fill(below(sil, 0.06).union(rrect(0.02, 0.03, 0.101, 0.205, 0.01)).intersection(sil), den, OUT, LINE_IN)
        art.fill(poly([(0.045, 0.2), (0.07, 0.205), (0.02, 0.28), (-0.005, 0.275)]), den, OUT, LINE_FINE)
        art.fill(circle(0.055, 0.19, 0.009), GOLD, OUT, LINE_FINE)
        keyring(art, -0.02, 0.02)
    else:
        art.fill(below(sil, 0.07), den, OUT, LINE_IN)
        for sx in (-1, 1):
            art.fill(poly([(sx * 0.09, 0.28), (sx * 0.07, 0.285), (-sx * 0.02, 0.07), (-sx * 0.0, 0.06)]), den, OUT,
                     LINE_FINE)
        art.fill(rrect(-0.07, -0.005, -0.02, 0.04, 0.006), dark(den, 0.12), OUT, LINE_FINE)


def keyring(art, x, y):
    art.outline(circle(x, y, 0.02), GOLD_SH, 0.007)
    art.outline(circle(x, y, 0.02), GOLD, 0.004)
    for ang in (-70, -100, -130):
        a = math.radians(ang)
        kx, ky = x + 0.02 * math.cos(a), y + 0.02 * math.sin(a)
        ex, ey = kx + 0.028 * math.cos(a), ky + 0.028 * math.sin(a)
        key = union(thick([(kx, ky), (ex, ey)], 0.008), circle(kx + 0.006 * math.cos(a), ky + 0.006 * math.sin(a), 0.01))
        art.fill(key, "#d8d2b8", OUT, LINE_FINE)


def f_hoodie(art, view, sil, c, code="#6cff9a"):
    """Hoodie: hood lying on the back, kangaroo pocket, drawstrings, a print of code lines."""
    hood_col = dark(c["base"], 0.15)
    if view == "front":
        art.fill(union(ellipse(0, 0.277, 0.085, 0.024)).difference(ellipse(0, 0.284, 0.05, 0.016)), hood_col, OUT,
                 LINE_IN)
        for sx in (-1, 1):
            art.line([(sx * 0.03, 0.27), (sx * 0.034, 0.21)], WHITE, LINE_IN)
            art.fill(circle(sx * 0.034, 0.205, 0.006), WHITE, OUT, LINE_FINE)
        pocket = poly([(-0.085, 0.02), (0.085, 0.02), (0.07, 0.1), (-0.07, 0.1)])
        art.fill(pocket, dark(c["base"], 0.1), OUT, LINE_IN)
        code_print(art, 0.0, 0.165, code)
        f_hem(art, view, sil, c, y=0.0, h=0.03)
    elif view == "side":
        hood = blob([(-0.02, 0.29), (-0.07, 0.28), (-0.105, 0.235), (-0.1, 0.185), (-0.075, 0.2), (-0.05, 0.255)])
        c["over"].fill(hood, hood_col, OUT, LINE_IN)
        art.fill(poly([(0.01, 0.02), (0.099, 0.02), (0.097, 0.1), (0.03, 0.1)]), dark(c["base"], 0.1), OUT, LINE_IN)
        art.line([(0.06, 0.27), (0.07, 0.21)], WHITE, LINE_IN)
        code_print(art, 0.045, 0.16, code, cols=3)
        f_hem(art, view, sil, c, y=0.0, h=0.03)
    else:
        hood = blob([(0, 0.292), (-0.075, 0.28), (-0.09, 0.22), (-0.05, 0.165), (0.0, 0.152), (0.05, 0.165),
                     (0.09, 0.22), (0.075, 0.28)])
        art.fill(hood, hood_col, OUT, LINE_IN)
        art.line([(0, 0.165), (0, 0.26)], dark(hood_col, 0.3), LINE_FINE)
        f_hem(art, view, sil, c, y=0.0, h=0.03)


def code_print(art, x, y, color, cols=5):
    rows = [[1, 0, 1, 1, 0], [0, 1, 1, 0, 1], [1, 1, 0, 1, 1]]
    for r, row in enumerate(rows):
        for k in range(cols):
            if row[k]:
                cx = x + (k - (cols - 1) / 2) * 0.018
                cy = y - r * 0.018
                art.fill(rrect(cx - 0.007, cy - 0.004, cx + 0.007, cy + 0.004, 0.002), color)


def f_sheen(art, view, sil, c):
    """Reflective suit: bright diagonal bands, a dark utility belt, red piping."""
    bands = stripes((-0.15, -0.04, 0.15, 0.31), 0.022, 0.07, angle=35, offset=0.01)
    art.fill(bands.intersection(sil), "#ffffff", opacity=0.7)
    art.fill(band_y(sil, 0.02, 0.045), "#3b4252", OUT, LINE_FINE)
    if view != "back":
        x = 0.0 if view == "front" else 0.07
        art.fill(rrect(x - 0.018, 0.018, x + 0.018, 0.047, 0.005), "#e84b4b", OUT, LINE_FINE)
    if view == "front":
        art.line([(-0.1, 0.262), (0, 0.2), (0.1, 0.262)], "#e84b4b", LINE_IN)
    elif view == "side":
        art.line([(-0.02, 0.28), (0.05, 0.2), (0.09, 0.19)], "#e84b4b", LINE_IN)
    else:
        art.line([(-0.1, 0.25), (0, 0.22), (0.1, 0.25)], "#e84b4b", LINE_IN)


def f_leather_jacket(art, view, sil, c, shirt=WHITE):
    base = c["base"]
    if view == "front":
        art.fill(poly([(-0.05, 0.29), (0.05, 0.29), (0.03, 0.0), (-0.03, 0.0)]).intersection(sil), shirt)
        art.line([(-0.042, 0.2), (0.03, 0.14)], dark(shirt, 0.15), LINE_FINE)
        for sx in (-1, 1):
            art.fill(poly([(sx * 0.05, 0.292), (sx * 0.115, 0.262), (sx * 0.075, 0.2), (sx * 0.035, 0.25)]),
                     dark(base, 0.18), OUT, LINE_IN)
            art.line([(sx * 0.04, 0.22), (sx * 0.032, 0.0)], dark(base, 0.4), LINE_IN)
            art.line([(sx * 0.07, 0.11), (sx * 0.1, 0.1)], SILVER, LINE_IN)
        f_belt(art, view, sil, c, y=0.012, color=dark(base, 0.25), buckle=SILVER, h=0.03)
    elif view == "side":
        art.fill(poly([(0.03, 0.292), (0.08, 0.262), (0.06, 0.2), (0.035, 0.26)]), dark(base, 0.18), OUT, LINE_IN)
        art.line([(0.06, 0.22), (0.095, 0.1), (0.09, 0.0)], dark(base, 0.4), LINE_IN)
        art.line([(0.02, 0.11), (0.07, 0.1)], SILVER, LINE_IN)
        f_belt(art, view, sil, c, y=0.012, color=dark(base, 0.25), buckle=None, h=0.03)
    else:
        art.fill(rrect(-0.11, 0.12, 0.11, 0.2, 0.01), dark(base, 0.12), OUT, LINE_FINE)
        art.fill(band_y(sil, -0.004, 0.028), dark(base, 0.25), OUT, LINE_FINE)
    # scuffs that read as leather
    for x, y in ((-0.07, 0.18), (0.06, 0.06)):
        if view != "side":
            art.line([(x, y), (x + 0.018, y + 0.01)], light(base, 0.25), LINE_FINE)


def f_tailcoat(art, view, sil, c, vest="#5a5a66", tie="#d8323a"):
    base = c["base"]
    if view == "front":
        shirt = poly([(-0.05, 0.29), (0.05, 0.29), (0.0, 0.08)])
        art.fill(shirt.intersection(sil), WHITE, OUT, LINE_FINE)
        waist = poly([(-0.03, 0.2), (0.03, 0.2), (0.06, 0.03), (0.0, -0.005), (-0.06, 0.03)])
        art.fill(waist, vest, OUT, LINE_FINE)
        for y in (0.15, 0.11, 0.07):
            art.fill(circle(0, y, 0.006), GOLD, OUT, LINE_FINE)
        for sx in (-1, 1):
            art.fill(poly([(sx * 0.05, 0.29), (sx * 0.1, 0.27), (sx * 0.06, 0.1), (sx * 0.03, 0.2)]), dark(base, 0.4),
                     "#4a4a58", LINE_FINE)
        bow = union(poly([(0, 0.262), (-0.032, 0.276), (-0.032, 0.248)]), poly([(0, 0.262), (0.032, 0.276), (0.032, 0.248)]))
        art.fill(bow, tie, OUT, LINE_FINE)
        art.fill(circle(0, 0.262, 0.008), dark(tie, 0.2), OUT, LINE_FINE)
        # monocle on its chain, tucked in the waistcoat pocket
        art.line([(0.0, 0.12), (0.03, 0.095), (0.048, 0.1)], GOLD, LINE_FINE)
        art.outline(circle(0.05, 0.11, 0.011), GOLD, 0.005)
    elif view == "side":
        art.fill(poly([(0.03, 0.292), (0.07, 0.27), (0.098, 0.15), (0.06, 0.2)]).intersection(sil), WHITE, OUT,
                 LINE_FINE)
        art.fill(poly([(0.03, 0.292), (0.062, 0.28), (0.07, 0.16), (0.05, 0.2)]), dark(base, 0.4), "#4a4a58", LINE_FINE)
        art.fill(poly([(0.07, 0.27), (0.09, 0.272), (0.088, 0.25), (0.072, 0.252)]), tie, OUT, LINE_FINE)
    else:
        art.line([(0, 0.2), (0, -0.03)], "#4a4a58", LINE_IN)
        for sx in (-1, 1):
            art.fill(circle(sx * 0.03, 0.06, 0.007), "#4a4a58")


def tails(view):
    """Coat tails for the side view (behind the hips), joined to the silhouette."""
    return blob([(-0.06, 0.06), (-0.1, 0.02), (-0.13, -0.025), (-0.1, -0.032), (-0.06, -0.02), (-0.04, 0.03)])


def f_vest_scarf(art, view, sil, c, vest="#7a4c2a", scarf="#d8323a"):
    if view == "front":
        for sx in (-1, 1):
            panel = poly([(sx * 0.03, 0.27), (sx * 0.14, 0.27), (sx * 0.14, -0.04), (sx * 0.02, -0.04), (sx * 0.025, 0.1)])
            art.fill(panel.intersection(sil), vest, OUT, LINE_IN)
            for k in range(3):
                y = 0.0 + k * 0.014
                art.line([(sx * 0.035, y), (sx * 0.032, y - 0.012)], dark(vest, 0.3), LINE_FINE)
        scarf_g = union(rrect(-0.07, 0.255, 0.07, 0.292, 0.014), poly([(-0.05, 0.262), (0.05, 0.262), (0.0, 0.185)]))
        art.fill(scarf_g, scarf, OUT, LINE_IN)
        for x, y in ((-0.02, 0.24), (0.018, 0.235), (0.0, 0.212), (-0.045, 0.275), (0.045, 0.272)):
            art.fill(circle(x, y, 0.0055), WHITE)
        f_belt(art, view, sil, c, y=0.012, color="#4a3020", buckle=SILVER, h=0.028, square=False)
    elif view == "side":
        panel = poly([(-0.1, 0.27), (0.06, 0.27), (0.085, 0.1), (0.08, -0.04), (-0.1, -0.04)])
        art.fill(panel.intersection(sil), vest, OUT, LINE_IN)
        scarf_g = union(rrect(-0.035, 0.255, 0.07, 0.292, 0.014), poly([(0.03, 0.262), (0.085, 0.262), (0.08, 0.2)]))
        art.fill(scarf_g, scarf, OUT, LINE_IN)
        art.fill(circle(0.06, 0.24, 0.005), WHITE)
        f_belt(art, view, sil, c, y=0.012, color="#4a3020", buckle=None, h=0.028)
    else:
        art.fill(above(sil, -0.04).intersection(rect(-0.14, -0.04, 0.14, 0.26)), vest, OUT, LINE_IN)
        art.fill(poly([(-0.07, 0.29), (0.07, 0.29), (0.0, 0.2)]), scarf, OUT, LINE_IN)
        art.line([(-0.06, 0.1), (0.06, 0.1)], dark(vest, 0.3), LINE_FINE)
        f_belt(art, view, sil, c, y=0.012, color="#4a3020", buckle=None, h=0.028)


def f_pirate(art, view, sil, c, stripe="#d8323a", sash="#2e3a5a"):
    f_hstripes(art, view, sil, c, color=stripe, width=0.022, gap=0.03, start=0.055, top=0.27)
    if view == "front":
        art.fill(poly([(-0.04, 0.292), (0.04, 0.292), (0.0, 0.2)]), "#f6d9b4", OUT, LINE_FINE)
        art.line([(-0.012, 0.25), (0.012, 0.245)], OUT, LINE_FINE)
    elif view == "side":
        art.fill(poly([(0.03, 0.292), (0.07, 0.272), (0.055, 0.215)]), "#f6d9b4", OUT, LINE_FINE)
    art.fill(band_y(sil, -0.004, 0.05), sash, OUT, LINE_IN)
    if view == "front":
        knot = blob([(0.06, 0.04), (0.09, 0.045), (0.1, 0.0), (0.085, -0.035), (0.07, -0.01)])
        art.fill(knot, sash, OUT, LINE_IN)
    elif view == "side":
        c["over"].fill(blob([(-0.075, 0.04), (-0.105, 0.03), (-0.125, -0.02), (-0.1, -0.03), (-0.085, 0.0)]), sash, OUT,
                       LINE_IN)


def f_adventurer(art, view, sil, c, strap="#6e4a2a"):
    base = c["base"]
    if view == "front":
        for sx in (-1, 1):
            art.fill(rrect(sx * 0.04, 0.15, sx * 0.095, 0.2, 0.006), dark(base, 0.12), OUT, LINE_FINE)
            art.fill(poly([(sx * 0.038, 0.205), (sx * 0.098, 0.205), (sx * 0.09, 0.18), (sx * 0.045, 0.18)]),
                     dark(base, 0.2), OUT, LINE_FINE)
        art.fill(poly([(-0.04, 0.292), (0.04, 0.292), (0.0, 0.23)]), "#f6d9b4", OUT, LINE_FINE)
        art.fill(thick([(0.1, 0.27), (-0.12, 0.02)], 0.026, "flat").intersection(sil), strap, OUT, LINE_IN)
        f_belt(art, view, sil, c, y=0.012, color="#5a3a20", buckle=GOLD_SH, h=0.026)
    elif view == "side":
        art.fill(rrect(0.03, 0.15, 0.085, 0.2, 0.006), dark(base, 0.12), OUT, LINE_FINE)
        art.fill(thick([(0.0, 0.285), (0.02, 0.02)], 0.026, "flat").intersection(sil), strap, OUT, LINE_IN)
        f_belt(art, view, sil, c, y=0.012, color="#5a3a20", buckle=None, h=0.026)
        o = c["over"]
        bagg = rrect(-0.14, -0.032, -0.045, 0.06, 0.014)
        o.fill(bagg, "#8a5a34", OUT, LINE_IN)
        o.fill(rrect(-0.14, 0.015, -0.045, 0.06, 0.012), "#6e4a2a", OUT, LINE_FINE)
        o.fill(rrect(-0.1, 0.0, -0.085, 0.022, 0.003), GOLD, OUT, LINE_FINE)
    else:
        art.fill(thick([(-0.1, 0.27), (0.12, 0.02)], 0.026, "flat").intersection(sil), strap, OUT, LINE_IN)
        f_belt(art, view, sil, c, y=0.012, color="#5a3a20", buckle=None, h=0.026)


def f_hivis(art, view, sil, c, vest="#ff7a1a", reflect="#e6edf2", belt="#6e4a2a"):
    if view == "front":
        for sx in (-1, 1):
            panel = poly([(sx * 0.032, 0.28), (sx * 0.14, 0.28), (sx * 0.14, -0.04), (sx * 0.02, -0.04)])
            art.fill(panel.intersection(sil), vest, OUT, LINE_IN)
        art.fill(band_y(sil, 0.12, 0.145).difference(rect(-0.028, 0, 0.028, 1)), reflect, OUT, LINE_FINE)
        art.fill(band_y(sil, 0.17, 0.195).difference(rect(-0.028, 0, 0.028, 1)), reflect, OUT, LINE_FINE)
    elif view == "side":
        panel = poly([(-0.1, 0.28), (0.06, 0.28), (0.09, 0.1), (0.09, -0.04), (-0.1, -0.04)])
        art.fill(panel.intersection(sil), vest, OUT, LINE_IN)
        for y in (0.12, 0.17):
            art.fill(band_y(sil, y, y + 0.025).intersection(rect(-0.1, -1, 0.09, 1)), reflect, OUT, LINE_FINE)
    else:
        art.fill(above(sil, -0.04).intersection(rect(-0.14, -0.04, 0.14, 0.28)), vest, OUT, LINE_IN)
        art.fill(thick([(-0.12, 0.26), (0.12, 0.08)], 0.024, "flat").intersection(sil), reflect, OUT, LINE_FINE)
        art.fill(thick([(0.12, 0.26), (-0.12, 0.08)], 0.024, "flat").intersection(sil), reflect, OUT, LINE_FINE)
    # tool belt with pouches and a hammer
    art.fill(band_y(sil, 0.0, 0.028), belt, OUT, LINE_FINE)
    if view == "front":
        for x in (-0.085, 0.085):
            art.fill(rrect(x - 0.026, -0.032, x + 0.026, 0.02, 0.006), "#8a5a34", OUT, LINE_IN)
        hammer(art, -0.025, 0.035, -20)
    elif view == "side":
        art.fill(rrect(0.02, -0.032, 0.072, 0.02, 0.006), "#8a5a34", OUT, LINE_IN)
        hammer(art, -0.055, 0.035, 15)
    else:
        for x in (-0.06, 0.06):
            art.fill(rrect(x - 0.026, -0.032, x + 0.026, 0.02, 0.006), "#8a5a34", OUT, LINE_IN)


def hammer(art, x, y, ang):
    handle = turn(rrect(x - 0.007, y - 0.055, x + 0.007, y + 0.01, 0.004), ang, origin=(x, y))
    head = turn(rrect(x - 0.03, y - 0.004, x + 0.026, y + 0.018, 0.004), ang, origin=(x, y))
    art.fill(handle, "#c8955a", OUT, LINE_FINE)
    art.fill(head, "#8a96a4", OUT, LINE_FINE)


def f_dragon(art, view, sil, c, belly="#f2dc8a", spike="#f2c21b"):
    base = c["base"]
    if view == "front":
        plate = ellipse(0, 0.11, 0.075, 0.14).intersection(sil)
        art.fill(plate, belly, OUT, LINE_IN)
        for k in range(6):
            y = 0.2 - k * 0.036
            art.line([(-0.07, y), (0.0, y - 0.012), (0.07, y)], dark(belly, 0.3), LINE_FINE)
    elif view == "side":
        tail = blob([(-0.08, 0.06), (-0.12, 0.04), (-0.145, 0.06), (-0.14, 0.02), (-0.11, -0.015), (-0.07, -0.01)])
        c["over"].fill(tail, base, OUT, LINE_IN)
        c["over"].fill(poly([(-0.14, 0.055), (-0.148, 0.08), (-0.128, 0.062)]), spike, OUT, LINE_FINE)
        plate = ellipse(0.075, 0.11, 0.04, 0.13).intersection(sil)
        art.fill(plate, belly, OUT, LINE_IN)
        for k in range(6):
            y = 0.2 - k * 0.036
            art.line([(0.045, y), (0.1, y - 0.01)], dark(belly, 0.3), LINE_FINE)
        for y in (0.24, 0.18, 0.12, 0.06):
            x = -0.09 if y > 0.1 else -0.088
            c["over"].fill(poly([(x + 0.004, y + 0.02), (x - 0.03, y), (x + 0.004, y - 0.02)]), spike, OUT, LINE_FINE)
    else:
        for y in (0.25, 0.19, 0.13, 0.07):
            art.fill(poly([(-0.018, y - 0.02), (0.0, y + 0.02), (0.018, y - 0.02)]), spike, OUT, LINE_FINE)
        art.fill(blob([(-0.03, 0.03), (0.03, 0.03), (0.04, -0.01), (0.0, -0.032), (-0.04, -0.01)]), dark(base, 0.12),
                 OUT, LINE_IN)


def f_wrap(art, view, sil, c, trim=None, sash="#3a3a4a", knot=True):
    """A wrap suit: crossed front panels and a sash tied at the side."""
    tr = trim or light(c["base"], 0.12)
    if view == "front":
        art.fill(poly([(-0.06, 0.29), (0.0, 0.292), (0.085, 0.1), (0.05, 0.08)]).intersection(sil), tr, OUT, LINE_FINE)
        art.line([(0.06, 0.29), (-0.02, 0.14)], dark(c["base"], 0.4), LINE_IN)
    elif view == "side":
        art.fill(poly([(0.0, 0.29), (0.04, 0.292), (0.098, 0.12), (0.075, 0.1)]).intersection(sil), tr, OUT, LINE_FINE)
    else:
        art.fill(rrect(-0.06, 0.265, 0.06, 0.295, 0.01), tr, OUT, LINE_FINE)
    art.fill(band_y(sil, 0.0, 0.045), sash, OUT, LINE_IN)
    if knot and view != "back":
        x = -0.055 if view == "front" else -0.07
        art.fill(poly([(x, 0.025), (x - 0.035, -0.03), (x - 0.012, -0.03)]), sash, OUT, LINE_FINE)
        art.fill(poly([(x, 0.025), (x + 0.01, -0.034), (x + 0.026, -0.03)]), sash, OUT, LINE_FINE)
        art.fill(circle(x, 0.024, 0.012), dark(sash, 0.15), OUT, LINE_FINE)


def f_studs(art, view, sil, c, shirt="#d8323a"):
    base = c["base"]
    if view == "front":
        art.fill(poly([(-0.045, 0.29), (0.045, 0.29), (0.035, 0.0), (-0.035, 0.0)]).intersection(sil), shirt)
        art.fill(poly([(-0.02, 0.2), (0.02, 0.2), (0.0, 0.16)]), "#1f1b2a")
        for sx in (-1, 1):
            art.fill(poly([(sx * 0.045, 0.292), (sx * 0.11, 0.265), (sx * 0.07, 0.19), (sx * 0.032, 0.24)]),
                     dark(base, 0.2), "#55555f", LINE_FINE)
            for (x, y) in ((0.1, 0.25), (0.115, 0.22), (0.085, 0.262), (0.06, 0.27)):
                art.fill(circle(sx * x, y, 0.0075), SILVER, OUT, LINE_FINE)
        art.fill(band_y(sil, -0.004, 0.024), "#101014", "#55555f", LINE_FINE)
        for x in (-0.1, -0.065, 0.065, 0.1):
            art.fill(circle(x, 0.01, 0.0065), SILVER)
    elif view == "side":
        art.fill(poly([(0.03, 0.292), (0.08, 0.265), (0.06, 0.2), (0.036, 0.25)]), dark(base, 0.2), "#55555f", LINE_FINE)
        for (x, y) in ((-0.05, 0.265), (-0.07, 0.24), (-0.04, 0.235), (0.0, 0.27)):
            art.fill(circle(x, y, 0.0075), SILVER, OUT, LINE_FINE)
        art.fill(band_y(sil, -0.004, 0.024), "#101014", "#55555f", LINE_FINE)
    else:
        for (x, y) in ((-0.1, 0.25), (-0.07, 0.265), (0.07, 0.265), (0.1, 0.25), (0.0, 0.2), (-0.03, 0.17),
                       (0.03, 0.17), (0.0, 0.14)):
            art.fill(circle(x, y, 0.0075), SILVER, OUT, LINE_FINE)
        art.fill(band_y(sil, -0.004, 0.024), "#101014", "#55555f", LINE_FINE)


def f_gi(art, view, sil, c, lapel=None, belt="#1f1b2a"):
    lap = lapel or light(c["base"], 0.25)
    if view == "front":
        art.fill(poly([(-0.045, 0.292), (0.0, 0.292), (0.07, 0.07), (0.04, 0.06)]).intersection(sil), dark(c["base"], 0.15))
        art.fill(thick([(-0.05, 0.29), (0.06, 0.06)], 0.03, "flat").intersection(sil), lap, OUT, LINE_FINE)
        art.fill(thick([(0.05, 0.29), (0.0, 0.18)], 0.03, "flat").intersection(sil), lap, OUT, LINE_FINE)
    elif view == "side":
        art.fill(thick([(0.02, 0.29), (0.098, 0.08)], 0.028, "flat").intersection(sil), lap, OUT, LINE_FINE)
    else:
        art.fill(rrect(-0.055, 0.268, 0.055, 0.296, 0.01), lap, OUT, LINE_FINE)
    art.fill(band_y(sil, 0.02, 0.05), belt, OUT, LINE_FINE)
    if view == "front":
        art.fill(poly([(0.02, 0.035), (0.0, -0.03), (0.018, -0.032), (0.03, 0.03)]), belt, OUT, LINE_FINE)
        art.fill(poly([(0.025, 0.035), (0.06, -0.025), (0.072, -0.015), (0.035, 0.03)]), belt, OUT, LINE_FINE)
        art.fill(rrect(0.01, 0.024, 0.04, 0.046, 0.005), belt, OUT, LINE_FINE)


def f_stalker(art, view, sil, c, patch="#8a8f5a"):
    base = c["base"]
    if view == "front":
        art.fill(ellipse(0, 0.278, 0.09, 0.03).difference(ellipse(0, 0.283, 0.052, 0.02)), dark(base, 0.18), OUT,
                 LINE_IN)
        art.line([(0.0, 0.26), (0.0, -0.01)], dark(base, 0.4), LINE_IN)
        for sx in (-1, 1):
            art.fill(rrect(sx * 0.035, 0.02, sx * 0.1, 0.09, 0.008), dark(base, 0.12), OUT, LINE_FINE)
            art.fill(rrect(sx * 0.035, 0.07, sx * 0.1, 0.09, 0.006), dark(base, 0.22), OUT, LINE_FINE)
        art.fill(rrect(-0.095, 0.17, -0.04, 0.22, 0.006), patch, OUT, LINE_FINE)
        art.fill(circle(-0.0675, 0.195, 0.012), "#e8b33a", OUT, LINE_FINE)
        art.fill(thick([(0.1, 0.26), (0.03, 0.14)], 0.02, "flat").intersection(sil), "#3a3a2a", OUT, LINE_FINE)
    elif view == "side":
        art.fill(rrect(0.02, 0.02, 0.09, 0.09, 0.008), dark(base, 0.12), OUT, LINE_FINE)
        art.fill(rrect(0.02, 0.07, 0.09, 0.09, 0.006), dark(base, 0.22), OUT, LINE_FINE)
        art.fill(rrect(-0.04, 0.17, 0.02, 0.22, 0.006), patch, OUT, LINE_FINE)
        back = rrect(-0.14, 0.06, -0.07, 0.25, 0.02)
        c["over"].fill(back, "#4a4a34", OUT, LINE_IN)
        c["over"].fill(rrect(-0.14, 0.2, -0.07, 0.25, 0.02), "#3a3a2a", OUT, LINE_FINE)
    else:
        pack = rrect(-0.085, 0.06, 0.085, 0.25, 0.03)
        art.fill(pack, "#4a4a34", OUT, LINE_IN)
        art.fill(rrect(-0.085, 0.19, 0.085, 0.25, 0.03), "#3a3a2a", OUT, LINE_FINE)
        art.fill(rrect(-0.05, 0.08, 0.05, 0.15, 0.01), "#55553c", OUT, LINE_FINE)
    art.fill(band_y(sil, -0.005, 0.02), dark(base, 0.3), OUT, LINE_FINE)


def f_assassin(art, view, sil, c, strap="#4a3a2a", metal="#b8c0cc"):
    base = c["base"]
    if view == "front":
        for sx in (-1, 1):
            art.fill(poly([(sx * 0.03, 0.3), (sx * 0.1, 0.29), (sx * 0.09, 0.25), (sx * 0.035, 0.262)]), dark(base, 0.25),
                     "#4a5068", LINE_FINE)
        art.fill(thick([(-0.1, 0.25), (0.09, 0.05)], 0.024, "flat").intersection(sil), strap, OUT, LINE_FINE)
        art.fill(thick([(0.1, 0.25), (-0.09, 0.05)], 0.024, "flat").intersection(sil), strap, OUT, LINE_FINE)
        art.fill(rrect(-0.016, 0.134, 0.016, 0.166, 0.004), metal, OUT, LINE_FINE)
        art.line([(0, 0.23), (0, -0.03)], dark(base, 0.45), LINE_IN)
        f_belt(art, view, sil, c, y=0.03, color=strap, buckle=metal, h=0.026)
    elif view == "side":
        art.fill(poly([(-0.01, 0.305), (0.06, 0.295), (0.06, 0.255), (0.0, 0.26)]), dark(base, 0.25), "#4a5068", LINE_FINE)
        art.fill(thick([(0.06, 0.25), (0.0, 0.05)], 0.024, "flat").intersection(sil), strap, OUT, LINE_FINE)
        f_belt(art, view, sil, c, y=0.03, color=strap, buckle=None, h=0.026)
        c["over"].fill(rrect(-0.11, 0.045, -0.09, 0.13, 0.004), "#2a2a34", OUT, LINE_FINE)
        c["over"].fill(rrect(-0.13, -0.03, -0.07, 0.05, 0.01), strap, OUT, LINE_FINE)
    else:
        art.fill(rrect(-0.1, 0.26, 0.1, 0.3, 0.012), dark(base, 0.25), "#4a5068", LINE_FINE)
        art.fill(thick([(-0.1, 0.25), (0.09, 0.05)], 0.024, "flat").intersection(sil), strap, OUT, LINE_FINE)
        art.fill(thick([(0.1, 0.25), (-0.09, 0.05)], 0.024, "flat").intersection(sil), strap, OUT, LINE_FINE)
        f_belt(art, view, sil, c, y=0.03, color=strap, buckle=None, h=0.026)


def f_sneaking(art, view, sil, c, strap="#2a323e", pad=None):
    base = c["base"]
    pd = pad or light(base, 0.12)
    if view == "front":
        art.fill(rrect(-0.09, 0.13, 0.09, 0.24, 0.03), pd, OUT, LINE_FINE)
        art.line([(0, 0.24), (0, 0.13)], dark(base, 0.3), LINE_FINE)
        for sx in (-1, 1):
            art.line([(sx * 0.045, 0.24), (sx * 0.045, 0.13)], dark(base, 0.3), LINE_FINE)
            art.fill(thick([(sx * 0.08, 0.28), (sx * 0.06, 0.02)], 0.018, "flat").intersection(sil), strap, OUT, LINE_FINE)
        art.fill(band_y(sil, 0.02, 0.05), strap, OUT, LINE_FINE)
        for x in (-0.08, 0.0, 0.08):
            art.fill(rrect(x - 0.022, -0.026, x + 0.022, 0.025, 0.006), dark(base, 0.25), OUT, LINE_FINE)
    elif view == "side":
        art.fill(rrect(-0.02, 0.13, 0.096, 0.24, 0.03).intersection(sil), pd, OUT, LINE_FINE)
        art.fill(thick([(0.0, 0.28), (0.0, 0.02)], 0.018, "flat").intersection(sil), strap, OUT, LINE_FINE)
        art.fill(band_y(sil, 0.02, 0.05), strap, OUT, LINE_FINE)
        c["over"].fill(rrect(-0.12, -0.02, -0.065, 0.06, 0.008), dark(base, 0.25), OUT, LINE_FINE)
    else:
        art.fill(thick([(-0.08, 0.28), (0.07, 0.04)], 0.018, "flat").intersection(sil), strap, OUT, LINE_FINE)
        art.fill(thick([(0.08, 0.28), (-0.07, 0.04)], 0.018, "flat").intersection(sil), strap, OUT, LINE_FINE)
        art.fill(rrect(-0.05, 0.12, 0.05, 0.2, 0.01), dark(base, 0.25), OUT, LINE_FINE)
        art.fill(band_y(sil, 0.02, 0.05), strap, OUT, LINE_FINE)


def f_camo(art, view, sil, c, spots=("#3e5230", "#7a8a52", "#5a4a30")):
    import random
    rnd = random.Random({"front": 3, "side": 5, "back": 7}[view])
    for i in range(16):
        x = rnd.uniform(-0.13, 0.13)
        y = rnd.uniform(-0.03, 0.29)
        g = ellipse(x, y, rnd.uniform(0.018, 0.035), rnd.uniform(0.012, 0.022), rot=rnd.uniform(0, 180))
        art.fill(g.intersection(sil), spots[i % len(spots)])


def f_army(art, view, sil, c):
    if view == "front":
        for sx in (-1, 1):
            art.fill(rrect(sx * 0.03, 0.15, sx * 0.095, 0.21, 0.006), mix(c["base"], "#2e3a22", 0.3), OUT, LINE_FINE)
            art.fill(rrect(sx * 0.028, 0.19, sx * 0.097, 0.21, 0.005), mix(c["base"], "#2e3a22", 0.45), OUT, LINE_FINE)
        art.line([(-0.035, 0.29), (0.0, 0.22), (0.035, 0.29)], "#b8bcc0", LINE_FINE)
        art.fill(rrect(-0.01, 0.2, 0.012, 0.225, 0.003), "#c9d2dc", OUT, LINE_FINE)
        f_belt(art, view, sil, c, y=0.012, color="#3a3024", buckle="#8a8a70", h=0.026)
    elif view == "side":
        art.fill(rrect(0.02, 0.15, 0.085, 0.21, 0.006), mix(c["base"], "#2e3a22", 0.3), OUT, LINE_FINE)
        f_belt(art, view, sil, c, y=0.012, color="#3a3024", buckle=None, h=0.026)
        c["over"].fill(rrect(-0.125, -0.03, -0.065, 0.045, 0.008), "#4a5a34", OUT, LINE_FINE)
    else:
        f_belt(art, view, sil, c, y=0.012, color="#3a3024", buckle=None, h=0.026)


def f_hazard(art, view, sil, c, band="#e6edf2", panel="#2e2e36"):
    base = c["base"]
    if view == "front":
        art.fill(ellipse(0, 0.281, 0.07, 0.019), "#4a4a55", OUT, LINE_IN)
        art.line([(0, 0.262), (0, 0.0)], dark(base, 0.35), LINE_IN)
        art.fill(band_y(sil, 0.07, 0.095), band, OUT, LINE_FINE)
        art.fill(rrect(0.03, 0.16, 0.1, 0.225, 0.008), panel, OUT, LINE_FINE)
        tri = poly([(0.065, 0.215), (0.088, 0.172), (0.042, 0.172)])
        art.fill(tri, "#f2c21b", OUT, LINE_FINE)
        art.fill(rrect(-0.1, 0.16, -0.035, 0.21, 0.006), dark(base, 0.15), OUT, LINE_FINE)
        art.fill(rrect(-0.08, 0.175, -0.055, 0.2, 0.004), "#8fd0ff", OUT, LINE_FINE)
    elif view == "side":
        art.fill(ellipse(0.0, 0.281, 0.055, 0.019, rot=-8), "#4a4a55", OUT, LINE_IN)
        art.fill(band_y(sil, 0.07, 0.095), band, OUT, LINE_FINE)
        art.fill(rrect(0.03, 0.16, 0.09, 0.22, 0.008), panel, OUT, LINE_FINE)
        c["over"].fill(rrect(-0.145, 0.05, -0.07, 0.25, 0.025), "#c9d2dc", OUT, LINE_IN)
        c["over"].fill(rrect(-0.145, 0.2, -0.07, 0.25, 0.02), "#8a96a4", OUT, LINE_FINE)
        c["over"].line([(-0.07, 0.12), (-0.03, 0.1)], "#4a4a55", LINE_IN)
    else:
        art.fill(ellipse(0, 0.282, 0.07, 0.019), "#4a4a55", OUT, LINE_IN)
        art.fill(band_y(sil, 0.07, 0.095), band, OUT, LINE_FINE)
        for x in (-0.045, 0.045):
            art.fill(rrect(x - 0.038, 0.11, x + 0.038, 0.26, 0.03), "#c9d2dc", OUT, LINE_IN)
            art.fill(rrect(x - 0.038, 0.21, x + 0.038, 0.26, 0.025), "#8a96a4", OUT, LINE_FINE)
    art.fill(band_y(sil, -0.005, 0.022), dark(base, 0.25), OUT, LINE_FINE)


def f_security(art, view, sil, c, tie="#1f2433", badge=GOLD):
    base = c["base"]
    if view == "front":
        art.fill(poly([(-0.045, 0.292), (0.045, 0.292), (0.0, 0.245)]), light(base, 0.35), OUT, LINE_FINE)
        art.fill(poly([(-0.01, 0.26), (0.01, 0.26), (0.016, 0.12), (0.0, 0.1), (-0.016, 0.12)]), tie, OUT, LINE_FINE)
        for sx in (-1, 1):
            art.fill(rrect(sx * 0.03, 0.15, sx * 0.095, 0.2, 0.006), dark(base, 0.1), OUT, LINE_FINE)
            art.fill(rrect(sx * 0.075, 0.262, sx * 0.118, 0.276, 0.004), dark(base, 0.35), OUT, LINE_FINE)
        shield = poly([(-0.08, 0.225), (-0.05, 0.225), (-0.05, 0.205), (-0.065, 0.19), (-0.08, 0.205)])
        art.fill(shield, badge, OUT, LINE_FINE)
        f_belt(art, view, sil, c, y=0.012, color="#1a1a22", buckle=SILVER, h=0.028)
    elif view == "side":
        art.fill(rrect(0.03, 0.15, 0.085, 0.2, 0.006), dark(base, 0.1), OUT, LINE_FINE)
        shield = poly([(0.04, 0.225), (0.07, 0.225), (0.07, 0.205), (0.055, 0.19), (0.04, 0.205)])
        art.fill(shield, badge, OUT, LINE_FINE)
        art.fill(poly([(0.06, 0.27), (0.075, 0.27), (0.09, 0.14), (0.08, 0.13)]), tie, OUT, LINE_FINE)
        f_belt(art, view, sil, c, y=0.012, color="#1a1a22", buckle=None, h=0.028)
    else:
        for sx in (-1, 1):
            art.fill(rrect(sx * 0.075, 0.262, sx * 0.118, 0.276, 0.004), dark(base, 0.35), OUT, LINE_FINE)
        art.line([(0, 0.26), (0, 0.03)], dark(base, 0.2), LINE_FINE)
        f_belt(art, view, sil, c, y=0.012, color="#1a1a22", buckle=None, h=0.028)


def f_festival(art, view, sil, c, gold="#e8b33a", gold_sh="#b9822a"):
    base = c["base"]
    art.fill(band_y(sil, -0.04, 0.012), gold, OUT, LINE_FINE)
    art.fill(band_y(sil, -0.04, 0.012).intersection(stripes((-0.15, -0.04, 0.15, 0.012), 0.008, 0.014, angle=45)),
             gold_sh)
    if view == "front":
        art.fill(rrect(-0.055, 0.268, 0.055, 0.296, 0.01), gold, OUT, LINE_FINE)
        art.line([(0.0, 0.27), (0.0, 0.012)], gold_sh, LINE_IN)
        for y in (0.23, 0.19, 0.15):
            art.fill(rrect(-0.02, y - 0.006, 0.02, y + 0.006, 0.006), gold, OUT, LINE_FINE)
        dragon_emblem(art, 0.055, 0.12, 0.9, gold, gold_sh)
    elif view == "side":
        art.fill(rrect(-0.03, 0.268, 0.06, 0.296, 0.01), gold, OUT, LINE_FINE)
        dragon_emblem(art, 0.0, 0.13, 1.0, gold, gold_sh)
    else:
        art.fill(rrect(-0.055, 0.268, 0.055, 0.296, 0.01), gold, OUT, LINE_FINE)
        dragon_emblem(art, 0.0, 0.14, 1.4, gold, gold_sh)


def dragon_emblem(art, x, y, s, gold, gold_sh):
    """An S-curled dragon embroidered in gold: body curve, head with horn, a few spines."""
    path = [(x - 0.05 * s, y - 0.06 * s), (x - 0.015 * s, y - 0.045 * s), (x + 0.02 * s, y - 0.02 * s),
            (x - 0.01 * s, y + 0.015 * s), (x - 0.035 * s, y + 0.04 * s), (x + 0.0 * s, y + 0.065 * s),
            (x + 0.03 * s, y + 0.06 * s)]
    body = thick(curve(path), 0.016 * s)
    art.fill(body, gold, gold_sh, LINE_FINE)
    head = ellipse(x + 0.037 * s, y + 0.062 * s, 0.016 * s, 0.011 * s, rot=-15)
    art.fill(head, gold, gold_sh, LINE_FINE)
    art.fill(poly([(x + 0.03 * s, y + 0.07 * s), (x + 0.025 * s, y + 0.09 * s), (x + 0.04 * s, y + 0.072 * s)]), gold)
    for i in (1, 3, 5):
        px, py = path[i]
        art.fill(poly([(px - 0.006 * s, py), (px - 0.016 * s, py + 0.012 * s), (px + 0.004 * s, py + 0.004 * s)]), gold)


def f_circuit(art, view, sil, c, glow="#3cff7a"):
    if view == "front":
        lines = [[(-0.1, 0.24), (-0.06, 0.24), (-0.03, 0.21), (-0.03, 0.12)],
                 [(0.1, 0.22), (0.05, 0.22), (0.05, 0.15), (0.02, 0.12)],
                 [(-0.11, 0.1), (-0.07, 0.1), (-0.05, 0.07), (0.04, 0.07), (0.07, 0.04)],
                 [(0.11, 0.14), (0.085, 0.11), (0.085, 0.02)],
                 [(-0.08, 0.0), (-0.04, 0.03), (0.02, 0.03)]]
    elif view == "side":
        lines = [[(-0.07, 0.24), (-0.02, 0.24), (0.01, 0.2), (0.01, 0.12)],
                 [(0.085, 0.2), (0.05, 0.17), (0.05, 0.09)],
                 [(-0.08, 0.1), (-0.04, 0.07), (0.04, 0.07), (0.07, 0.03)],
                 [(-0.06, 0.0), (0.0, 0.02)]]
    else:
        lines = [[(-0.1, 0.25), (-0.05, 0.2), (0.05, 0.2), (0.1, 0.25)],
                 [(0.0, 0.2), (0.0, 0.1), (-0.05, 0.06), (-0.1, 0.06)],
                 [(0.0, 0.1), (0.06, 0.05), (0.11, 0.05)],
                 [(-0.06, 0.15), (-0.1, 0.12)]]
    for ln in lines:
        art.line(ln, glow, 0.016, opacity=0.22, smooth=False)
    for ln in lines:
        art.line(ln, glow, 0.005, smooth=False)
        for (x, y) in (ln[0], ln[-1]):
            art.fill(circle(x, y, 0.008), "#0d140d", glow, 0.004)
    art.fill(band_y(sil, 0.0, 0.022), "#0d100d", OUT, LINE_FINE)
    if view == "front":
        art.fill(rrect(-0.016, 0.003, 0.016, 0.02, 0.004), glow)


def f_lightning(art, view, sil, c, bolt="#f2c21b", dark_bolt="#d99a10"):
    if view == "side":
        z = [(-0.095, 0.26), (0.03, 0.2), (-0.02, 0.17), (0.1, 0.1), (0.0, 0.1), (0.1, 0.03)]
    elif view == "front":
        z = [(-0.13, 0.25), (0.04, 0.19), (-0.02, 0.15), (0.13, 0.09), (0.01, 0.09), (0.13, 0.02)]
    else:
        z = [(0.13, 0.25), (-0.04, 0.19), (0.02, 0.15), (-0.13, 0.09), (-0.01, 0.09), (-0.13, 0.02)]
    zig = thick(z, 0.034, "flat").intersection(sil)
    art.fill(zig, bolt)
    art.fill(shade_side(zig, 0.0, 0.01), dark_bolt)
    art.outline(zig, OUT, LINE_FINE)
    art.fill(band_y(sil, -0.002, 0.024), bolt, OUT, LINE_FINE)
    if view == "front":
        art.fill(poly([(-0.05, 0.292), (0.05, 0.292), (0.045, 0.272), (-0.045, 0.272)]), bolt, OUT, LINE_FINE)


def f_burglar_back(art, view, sil, c):
    pass


FEATURES = {name[2:]: fn for name, fn in globals().items() if name.startswith("f_")}

# ---------------------------------------------------------------------------------------------
# The costume table: how each skin's torso is painted
# ---------------------------------------------------------------------------------------------
# base: garment colour (None = the sleeve colour as shown); shape: plain, coat or robe;
# trousers: True paints the trouser top under the garment; features: (name, options) in order.

COSTUMES = {
    1: dict(base="#33333f", features=[("trousers", {}), ("hstripes", dict(color="#f1f0f4")), ("collar_roll", {}),
                                      ("hem", dict(y=0.022, h=0.02, color="#262631"))]),
    2: dict(features=[("trousers", dict(y=0.0)), ("side_stripes", {}), ("zip", {}), ("tracksuit_collar", {}),
                      ("hem", dict(y=0.008, h=0.018))]),
    4: dict(shape="coat", features=[("coat_front", {})]),
    5: dict(features=[("overalls", {})]),
    6: dict(features=[("trousers", dict(y=-0.01)), ("hoodie", {})]),
    7: dict(features=[("sheen", {})]),
    8: dict(features=[("trousers", dict(y=0.0)), ("leather_jacket", {})]),
    9: dict(features=[("tailcoat", {})], tails=True),
    10: dict(features=[("trousers", dict(y=0.0)), ("vest_scarf", {})]),
    11: dict(features=[("trousers", dict(y=-0.004)), ("pirate", {})]),
    12: dict(features=[("trousers", dict(y=0.0)), ("adventurer", {})]),
    13: dict(features=[("trousers", dict(y=0.0)), ("hivis", {})]),
    14: dict(features=[("dragon", {})]),
    15: dict(features=[("wrap", dict(trim="#34343f", sash="#4a4a5a"))]),
    16: dict(features=[("trousers", dict(y=0.0)), ("studs", {})]),
    17: dict(shape="robe", features=[("gi", {})]),
    18: dict(features=[("trousers", dict(y=-0.005)), ("stalker", {})]),
    19: dict(shape="coat", features=[("assassin", {})]),
    20: dict(features=[("sneaking", {})]),
    21: dict(features=[("wrap", dict(trim="#2a2a2a", sash="#1f1b2a"))]),
    22: dict(features=[("camo", {}), ("army", {})]),
    23: dict(features=[("hazard", {})]),
    24: dict(features=[("trousers", dict(y=0.0)), ("security", {})]),
    26: dict(shape="robe", features=[("festival", {})]),
    27: dict(features=[("circuit", {})]),
    28: dict(features=[("lightning", {})]),
}


def body(art, n, view, tints):
    """Paints costume n's torso in `view`. `tints` holds the rig's sleeve, trouser and shoe colours."""
    look = COSTUMES[n]
    c = dict(sleeve=seen(tints["sleeve"]), trousers=seen(tints["trousers"]), shoes=seen(tints["shoes"]))
    c["base"] = look.get("base") or c["sleeve"]
    sil = silhouette(view, look.get("shape", "plain"))
    c["over"] = Later()
    if look.get("tails") and view == "side":
        t = tails(view)
        art.fill(t, c["base"], OUT, LINE)
        art.fill(shade_side(t, 0.02, 0.02), dark(c["base"], 0.3))
    art.fill(sil, c["base"])
    for name, opts in look["features"]:
        FEATURES[name](art, view, sil, c, **opts)
    art.fill(shade_side(sil, 0.03, 0.028), "#10101a", opacity=0.22)
    art.outline(sil, OUT, LINE)
    c["over"].replay(art)
    if view == "back":
        sack_back(art)
