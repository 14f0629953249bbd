"""The hero's hats, three views each (regions pim_hat_{back,front,side}00NN).

Hat space: origin at the hat joint, which is the head's crown line (head y 0.195); the image spans
x -0.16..0.16, y -0.05..0.15. The hat's lower edge sits at y -0.045 and must cover the hair: about
+-0.135 wide in the front and back views, -0.14..0.125 in the side view (facing +x).
"""

import math

from artlib import (LINE, LINE_IN, LINE_FINE, blob, capsule, circle, curve, dark, ellipse, light, mirror, mix,
                    move, poly, rect, rrect, shade_side, size, star, stripes, thick, turn, union)
from common import OUT, shaded

RIM = -0.045  # lower edge of a hat that sits on the head


def dome(view, top=0.07, rim=RIM, half=0.134, back=0.14, front=0.125):
    """The crown of a soft hat covering the head top."""
    if view == "side":
        cx = (front - back) / 2
        hw = (front + back) / 2
        e = ellipse(cx - 0.004, rim + 0.005, hw, top - rim)
    else:
        e = ellipse(0, rim + 0.005, half, top - rim)
    return e.intersection(rect(-1, rim, 1, 1))


def side_sign(view):
    return 1.0


# ---- 1: black knitted beanie -------------------------------------------------------------------

def hat_1(art, view):
    knit, cuff_c, rib = "#2c2c36", "#3b3b48", "#1c1c24"
    crown = dome(view, top=0.085, rim=-0.02, half=0.13, back=0.136, front=0.122)
    if view == "side":
        crown = turn(crown, 6, origin=(0, -0.02))
    shaded(art, crown, knit, rib, dx=0.02, dy=0.02)
    for k in range(-3, 4):
        x = k * 0.035
        art.line([(x * 0.9, -0.015), (x * 0.6, 0.06)], rib, LINE_FINE)
    if view == "side":
        cuff = rrect(-0.142, -0.047, 0.126, -0.008, 0.016)
    else:
        cuff = rrect(-0.138, -0.047, 0.138, -0.008, 0.016)
    art.fill(cuff, cuff_c, OUT, LINE)
    x0, x1 = (-0.13, 0.12) if view == "side" else (-0.13, 0.13)
    x = x0 + 0.012
    while x < x1:
        art.line([(x, -0.04), (x, -0.015)], rib, LINE_FINE)
        x += 0.02
    stub = (0.0, 0.088) if view != "side" else (-0.02, 0.086)
    art.fill(ellipse(stub[0], stub[1], 0.022, 0.016), cuff_c, OUT, LINE_IN)


# ---- 3: red beret ------------------------------------------------------------------------------

def hat_3(art, view):
    red, red_sh = "#d8323a", "#a0222c"
    if view == "side":
        beret = blob([(-0.145, -0.005), (-0.1, 0.045), (0.0, 0.062), (0.09, 0.045), (0.13, 0.005), (0.09, -0.03),
                      (-0.05, -0.038), (-0.13, -0.028)])
        beret = turn(beret, -6, origin=(0, 0))
    else:
        beret = blob([(-0.15, 0.0), (-0.12, 0.045), (0.0, 0.062), (0.13, 0.05), (0.155, 0.01), (0.12, -0.03),
                      (0.0, -0.04), (-0.13, -0.03)])
    shaded(art, beret, red, red_sh, dx=0.0, dy=0.025)
    band = rrect(-0.125, -0.047, 0.125, -0.027, 0.01)
    art.fill(band, red_sh, OUT, LINE_IN)
    stalk = (0.0, 0.07) if view != "side" else (-0.01, 0.068)
    art.fill(rrect(stalk[0] - 0.006, stalk[1] - 0.012, stalk[0] + 0.006, stalk[1] + 0.014, 0.004), red_sh, OUT,
             LINE_FINE)


# ---- fedoras (4 grey spy, 12 brown adventurer) ------------------------------------------------

def fedora(art, view, felt, band, brim_w=0.148, battered=False):
    felt_sh = dark(felt, 0.3)
    if view == "side":
        brim = blob([(-0.146, -0.03), (-0.1, -0.038), (0.05, -0.04), (0.146, -0.044), (0.142, -0.028),
                     (0.05, -0.018), (-0.1, -0.014), (-0.148, -0.018)])
        crown = blob([(-0.1, -0.025), (-0.105, 0.04), (-0.08, 0.085), (-0.02, 0.075), (0.03, 0.09), (0.085, 0.075),
                      (0.1, 0.03), (0.095, -0.025)])
    else:
        brim = ellipse(0, -0.03, brim_w - 0.002, 0.018)
        crown = blob([(-0.1, -0.025), (-0.105, 0.04), (-0.085, 0.085), (-0.03, 0.095), (0.0, 0.08), (0.03, 0.095),
                      (0.085, 0.085), (0.105, 0.04), (0.1, -0.025)])
    if view == "back":
        art.fill(brim, felt, OUT, LINE)
    shaded(art, crown, felt, felt_sh, dx=0.02, dy=0.02)
    if view != "side":
        art.line([(0.0, 0.08), (0.0, 0.04)], felt_sh, LINE_IN)
    else:
        art.line([(-0.02, 0.075), (0.0, 0.045)], felt_sh, LINE_IN)
    b = crown.intersection(rect(-1, -0.024, 1, 0.004))
    art.fill(b, band, OUT, LINE_IN)
    if battered:
        art.fill(poly([(0.06, 0.0), (0.075, 0.02), (0.085, -0.002)]), light(felt, 0.25), OUT, LINE_FINE)
    if view != "back":
        art.fill(brim, felt, OUT, LINE)
        art.fill(shade_side(brim, 0.0, 0.008), felt_sh)
        art.outline(brim, OUT, LINE)


def hat_4(art, view):
    fedora(art, view, "#7d828c", "#2b2d35")


def hat_12(art, view):
    fedora(art, view, "#8a5a34", "#3e2716", brim_w=0.15, battered=True)


# ---- 5: blue flat cap --------------------------------------------------------------------------

def hat_5(art, view):
    cap, cap_sh = "#4d6fa8", "#35507e"
    if view == "side":
        body = blob([(-0.14, -0.03), (-0.13, 0.03), (-0.05, 0.07), (0.06, 0.06), (0.14, 0.01), (0.12, -0.028),
                     (0.0, -0.036)])
        peak = blob([(0.06, -0.03), (0.12, -0.032), (0.15, -0.04), (0.135, -0.02), (0.08, -0.015)])
        shaded(art, body, cap, cap_sh, dx=0.02, dy=0.02)
        art.line([(-0.1, 0.03), (0.0, 0.055), (0.09, 0.035)], cap_sh, LINE_FINE)
        art.fill(peak, cap_sh, OUT, LINE_IN)
        art.fill(rrect(-0.142, -0.047, 0.1, -0.022, 0.01), cap, OUT, LINE_IN)
    else:
        body = blob([(-0.14, -0.03), (-0.14, 0.03), (-0.06, 0.066), (0.06, 0.066), (0.14, 0.03), (0.14, -0.03),
                     (0.0, -0.036)])
        shaded(art, body, cap, cap_sh, dx=0.02, dy=0.02)
        art.fill(circle(0, 0.062, 0.01), cap_sh, OUT, LINE_FINE)
        for x in (-0.07, 0.0, 0.07):
            art.line([(0, 0.062), (x * 1.6, -0.02)], cap_sh, LINE_FINE)
        art.fill(rrect(-0.138, -0.047, 0.138, -0.022, 0.01), cap, OUT, LINE_IN)
        if view == "front":
            peak = ellipse(0, -0.034, 0.11, 0.016).intersection(rect(-1, -0.05, 1, -0.028))
            art.fill(ellipse(0, -0.036, 0.105, 0.014), cap_sh, OUT, LINE_IN)


# ---- 6: headphones -----------------------------------------------------------------------------

def hat_6(art, view):
    band, cup, glow = "#2e2e3a", "#6a4a9c", "#5ff0c4"
    if view == "side":
        art.fill(thick(curve([(-0.03, -0.01), (-0.02, 0.04), (-0.005, 0.072)]), 0.024), band, OUT, LINE_IN)
        c = ellipse(-0.03, -0.014, 0.05, 0.034)
        shaded(art, c, cup, dark(cup, 0.3), dx=0.0, dy=0.01)
        art.fill(ellipse(-0.03, -0.014, 0.026, 0.017), glow, OUT, LINE_FINE)
    else:
        arc = thick(curve([(-0.13, -0.02), (-0.12, 0.035), (-0.06, 0.07), (0.0, 0.08), (0.06, 0.07), (0.12, 0.035),
                           (0.13, -0.02)]), 0.022)
        art.fill(arc, band, OUT, LINE_IN)
        art.fill(rrect(-0.05, 0.064, 0.05, 0.084, 0.008), dark(band, 0.3) if view == "front" else band, OUT, LINE_FINE)
        for sx in (-1, 1):
            c = rrect(sx * 0.118 - 0.026, -0.048, sx * 0.118 + 0.026, 0.016, 0.018)
            shaded(art, c, cup, dark(cup, 0.3), dx=0.0, dy=0.01)
            art.fill(rrect(sx * 0.14 - 0.006, -0.035, sx * 0.14 + 0.006, 0.004, 0.004), glow, OUT, LINE_FINE)


# ---- 7: visor goggles pushed up on the forehead -----------------------------------------------

def hat_7(art, view):
    strap, frame, lens = "#3b4252", "#8a96a4", "#4fd8ff"
    if view == "side":
        art.fill(thick([(-0.14, -0.015), (0.0, -0.01), (0.1, -0.012)], 0.024), strap, OUT, LINE_IN)
        v = blob([(0.04, -0.04), (0.13, -0.035), (0.145, 0.0), (0.12, 0.03), (0.05, 0.025)])
        art.fill(v, frame, OUT, LINE)
        art.fill(blob([(0.07, -0.028), (0.13, -0.025), (0.135, 0.0), (0.115, 0.018), (0.07, 0.014)]), lens, OUT,
                 LINE_FINE)
        art.line([(0.09, 0.01), (0.115, 0.008)], "#ffffff", LINE_IN)
    else:
        art.fill(rrect(-0.138, -0.03, 0.138, 0.0, 0.012), strap, OUT, LINE_IN)
        if view == "front":
            v = blob([(-0.12, -0.04), (0.0, -0.03), (0.12, -0.04), (0.13, 0.0), (0.1, 0.035), (0.0, 0.04),
                      (-0.1, 0.035), (-0.13, 0.0)])
            art.fill(v, frame, OUT, LINE)
            art.fill(size(v, 0.82, 0.68, origin=(0, 0.0)), lens, OUT, LINE_FINE)
            art.fill(poly([(-0.07, 0.02), (-0.04, 0.024), (-0.075, -0.012), (-0.095, -0.01)]), "#ffffff", opacity=0.75)
        else:
            art.fill(rrect(-0.03, -0.034, 0.03, 0.004, 0.008), frame, OUT, LINE_IN)


# ---- 8: spiky hair -------------------------------------------------------------------------------

def hat_8(art, view):
    hair, hair_sh, hi = "#2a1d18", "#1a120e", "#5a4036"
    if view == "side":
        pts = [(0.125, -0.045), (0.128, -0.005), (0.148, 0.03), (0.1, 0.035), (0.09, 0.085), (0.04, 0.06),
               (0.0, 0.115), (-0.03, 0.07), (-0.1, 0.11), (-0.09, 0.05), (-0.148, 0.05), (-0.12, 0.0), (-0.14, -0.044)]
    else:
        pts = [(0.138, -0.044), (0.146, 0.02), (0.12, 0.03), (0.125, 0.085), (0.07, 0.06), (0.045, 0.12), (0.0, 0.07),
               (-0.045, 0.12), (-0.07, 0.06), (-0.125, 0.085), (-0.12, 0.03), (-0.146, 0.02), (-0.138, -0.044)]
    g = poly(pts).buffer(0.006, join_style=1).buffer(-0.003, join_style=1)
    if view == "front":
        g = g.difference(blob([(-0.08, -0.06), (-0.06, -0.02), (0.0, -0.01), (0.07, -0.025), (0.09, -0.06)]))
    shaded(art, g, hair, hair_sh, dx=0.02, dy=0.02)
    if view == "front":
        art.line([(-0.04, 0.06), (-0.02, 0.02)], hi, LINE_IN)
        art.line([(0.05, 0.05), (0.06, 0.01)], hi, LINE_IN)
        for sx in (-1, 1):
            art.fill(poly([(sx * 0.125, -0.045), (sx * 0.14, -0.045), (sx * 0.135, -0.05), (sx * 0.12, -0.05)]), hair)
    elif view == "side":
        art.line([(0.0, 0.07), (0.04, 0.02)], hi, LINE_IN)
        art.line([(-0.07, 0.06), (-0.04, 0.01)], hi, LINE_IN)
        art.fill(rrect(-0.04, -0.05, -0.015, -0.02, 0.008), hair, OUT, LINE_FINE)


# ---- 9: top hat --------------------------------------------------------------------------------

def hat_9(art, view):
    silk, silk_sh, band = "#1e1e28", "#101016", "#9a2230"
    crown = poly([(-0.085, -0.03), (-0.095, 0.132), (0.095, 0.132), (0.085, -0.03)]) if view != "side" else \
        poly([(-0.095, -0.03), (-0.105, 0.132), (0.085, 0.132), (0.075, -0.03)])
    brim = ellipse(0, -0.032, 0.142, 0.013) if view != "side" else \
        blob([(-0.145, -0.02), (-0.12, -0.036), (0.0, -0.04), (0.12, -0.036), (0.14, -0.022), (0.0, -0.026)])
    if view == "back":
        art.fill(brim, silk, OUT, LINE)
    art.fill(crown, silk)
    art.fill(crown.intersection(rect(-1, -1, -0.05, 1)), silk_sh)
    art.fill(crown.intersection(rect(0.03, -1, 0.05, 1)), "#4a4a5a", opacity=0.8)
    art.fill(crown.intersection(rect(-1, -0.025, 1, 0.01)), band)
    art.outline(crown, OUT, LINE)
    art.fill(ellipse(0 if view != "side" else -0.01, 0.132, 0.095, 0.01), "#2e2e3a", OUT, LINE_IN)
    if view != "back":
        art.fill(brim, silk, OUT, LINE)


# ---- 10: cowboy hat ----------------------------------------------------------------------------

def hat_10(art, view):
    felt, felt_sh, band = "#a8703e", "#7a4c26", "#4a2e18"
    if view == "side":
        brim = blob([(-0.148, -0.0), (-0.13, -0.03), (0.0, -0.042), (0.13, -0.032), (0.148, -0.005), (0.12, -0.02),
                     (0.0, -0.024), (-0.12, -0.014)])
        crown = blob([(-0.09, -0.028), (-0.095, 0.05), (-0.06, 0.095), (0.0, 0.08), (0.06, 0.095), (0.09, 0.05),
                      (0.085, -0.028)])
    else:
        brim = blob([(-0.148, 0.012), (-0.13, -0.025), (0.0, -0.043), (0.13, -0.025), (0.148, 0.012), (0.13, -0.005),
                     (0.0, -0.02), (-0.13, -0.005)])
        crown = blob([(-0.085, -0.028), (-0.095, 0.05), (-0.07, 0.1), (-0.03, 0.085), (0.0, 0.07), (0.03, 0.085),
                      (0.07, 0.1), (0.095, 0.05), (0.085, -0.028)])
    if view == "back":
        art.fill(brim, felt, OUT, LINE)
    shaded(art, crown, felt, felt_sh, dx=0.02, dy=0.02)
    art.line([(0.0, 0.075), (0.0, 0.03)], felt_sh, LINE_IN)
    art.fill(crown.intersection(rect(-1, -0.028, 1, -0.004)), band, OUT, LINE_IN)
    if view != "back":
        art.fill(brim, felt, OUT, LINE)
        art.fill(shade_side(brim, 0.0, 0.01), felt_sh)
        art.outline(brim, OUT, LINE)


# ---- 11: tricorn -------------------------------------------------------------------------------

def hat_11(art, view):
    """Three-cornered hat: a low crown behind a brim turned up into points, trimmed in gold."""
    felt, felt_sh, trim = "#262630", "#15151c", "#e8b33a"
    if view == "side":
        crown = ellipse(-0.01, -0.02, 0.095, 0.085).intersection(rect(-1, -0.03, 1, 1))
        brim = blob([(-0.145, 0.07), (-0.12, 0.0), (-0.06, -0.036), (0.05, -0.04), (0.12, -0.02), (0.145, 0.055),
                     (0.1, 0.03), (0.0, 0.02), (-0.1, 0.035)])
    elif view == "front":
        crown = ellipse(0, -0.01, 0.1, 0.09).intersection(rect(-1, -0.03, 1, 1))
        brim = blob([(-0.145, 0.075), (-0.13, 0.02), (-0.06, -0.025), (0.0, -0.04), (0.06, -0.025), (0.13, 0.02),
                     (0.145, 0.075), (0.09, 0.035), (0.0, 0.015), (-0.09, 0.035)])
    else:
        crown = ellipse(0, -0.01, 0.1, 0.09).intersection(rect(-1, -0.03, 1, 1))
        brim = blob([(-0.145, 0.07), (-0.12, 0.0), (0.0, -0.036), (0.12, 0.0), (0.145, 0.07), (0.08, 0.05),
                     (0.0, 0.045), (-0.08, 0.05)])
    shaded(art, crown, felt, felt_sh, dx=0.02, dy=0.02)
    art.fill(brim, felt)
    art.fill(shade_side(brim, 0.0, 0.012), felt_sh)
    edge = brim.exterior
    art.outline(brim, trim, 0.016)
    art.outline(brim, OUT, LINE_IN)
    if view == "front":
        skull = union(circle(0, 0.0, 0.016), rrect(-0.01, -0.02, 0.01, -0.006, 0.004))
        art.fill(skull, "#f4f2ee", OUT, LINE_FINE)
        art.fill(circle(-0.006, 0.002, 0.0045), OUT)
        art.fill(circle(0.006, 0.002, 0.0045), OUT)
        art.line([(-0.02, -0.028), (0.02, -0.014)], "#f4f2ee", 0.006)
        art.line([(-0.02, -0.014), (0.02, -0.028)], "#f4f2ee", 0.006)


# ---- 13: yellow hard hat -----------------------------------------------------------------------

def hat_13(art, view):
    yel, yel_sh, yel_hi = "#f6c21c", "#d0960e", "#ffe27a"
    if view == "side":
        shell = ellipse(-0.01, -0.03, 0.125, 0.105).intersection(rect(-1, -0.03, 1, 1))
        brim = blob([(-0.145, -0.03), (-0.1, -0.044), (0.08, -0.044), (0.148, -0.04), (0.142, -0.026), (0.0, -0.024)])
    else:
        shell = ellipse(0, -0.03, 0.128, 0.105).intersection(rect(-1, -0.03, 1, 1))
        brim = rrect(-0.15, -0.044, 0.15, -0.024, 0.01)
    if view == "back":
        art.fill(brim, yel_sh, OUT, LINE)
    shaded(art, shell, yel, yel_sh, dx=0.02, dy=0.02)
    ridge = rrect(-0.02, -0.03, 0.02, 0.078, 0.015) if view != "side" else \
        ellipse(-0.01, -0.03, 0.128, 0.11).intersection(rect(-1, 0.055, 1, 1)).difference(
            ellipse(-0.01, -0.035, 0.122, 0.098))
    art.fill(ridge, yel_hi, OUT, LINE_IN)
    art.fill(ellipse(0.05, 0.03, 0.02, 0.01, rot=30), "#ffffff", opacity=0.6)
    if view != "back":
        art.fill(brim, yel, OUT, LINE)
        art.fill(shade_side(brim, 0, 0.008), yel_sh)
        art.outline(brim, OUT, LINE)


# ---- 14: horned dragon hood --------------------------------------------------------------------

def hat_14(art, view):
    green, green_sh, horn, belly = "#4caf50", "#2e7d32", "#f2dc8a", "#f2dc8a"
    if view == "side":
        hood = blob([(-0.14, -0.044), (-0.142, 0.02), (-0.1, 0.075), (0.0, 0.09), (0.09, 0.07), (0.13, 0.02),
                     (0.128, -0.044)])
        hood = hood.intersection(rect(-0.148, -0.044, 0.148, 1))
        horns = [blob([(-0.06, 0.07), (-0.1, 0.11), (-0.115, 0.138), (-0.07, 0.11), (-0.03, 0.08)])]
        art.fill(horns[0], horn, OUT, LINE_IN)
        shaded(art, hood, green, green_sh, dx=0.02, dy=0.02)
        e = poly([(0.03, 0.03), (0.095, 0.048), (0.088, 0.02), (0.045, 0.012)]).buffer(0.006, join_style=1)
        art.fill(e, "#ffd23a", OUT, LINE_IN)
        art.fill(ellipse(0.068, 0.027, 0.005, 0.013), "#1f1b2a")
        art.fill(thick([(0.02, 0.05), (0.1, 0.066)], 0.014), green_sh, OUT, LINE_FINE)
        art.fill(ellipse(0.118, -0.012, 0.006, 0.005), "#1f1b2a")
        teeth = [poly([(x, -0.046), (x + 0.012, -0.03), (x + 0.024, -0.046)]) for x in (0.04, 0.07, 0.098)]
        for t in teeth:
            art.fill(t, "#ffffff", OUT, LINE_FINE)
        for x, y in ((-0.13, 0.0), (-0.112, 0.045)):
            art.fill(poly([(x, y), (x - 0.016, y + 0.012), (x + 0.004, y + 0.024)]), horn, OUT, LINE_FINE)
    else:
        hood = blob([(-0.14, -0.044), (-0.143, 0.02), (-0.1, 0.078), (0.0, 0.095), (0.1, 0.078), (0.143, 0.02),
                     (0.14, -0.044)])
        hood = hood.intersection(rect(-0.15, -0.044, 0.15, 1))
        for sx in (-1, 1):
            h = blob([(sx * 0.06, 0.07), (sx * 0.1, 0.1), (sx * 0.125, 0.138), (sx * 0.122, 0.1), (sx * 0.1, 0.06)])
            art.fill(h, horn, OUT, LINE_IN)
        shaded(art, hood, green, green_sh, dx=0.02, dy=0.02)
        if view == "front":
            for sx in (-1, 1):
                e = poly([(sx * 0.02, 0.03), (sx * 0.085, 0.05), (sx * 0.075, 0.022), (sx * 0.035, 0.014)]).buffer(
                    0.006, join_style=1)
                art.fill(e, "#ffd23a", OUT, LINE_IN)
                art.fill(ellipse(sx * 0.055, 0.028, 0.005, 0.014), "#1f1b2a")
                art.fill(thick([(sx * 0.015, 0.05), (sx * 0.09, 0.068)], 0.014), green_sh, OUT, LINE_FINE)
            for sx in (-1, 1):
                art.fill(ellipse(sx * 0.016, -0.012, 0.007, 0.005), "#1f1b2a")
            for x in (-0.1, -0.07, -0.04, 0.04, 0.07, 0.1):
                art.fill(poly([(x - 0.013, -0.046), (x, -0.028), (x + 0.013, -0.046)]), "#ffffff", OUT, LINE_FINE)
        else:
            for y in (0.075, 0.035, -0.005):
                art.fill(poly([(-0.016, y - 0.018), (0.0, y + 0.018), (0.016, y - 0.018)]), horn, OUT, LINE_FINE)


# ---- 22: army helmet ---------------------------------------------------------------------------

def hat_22(art, view):
    olive, olive_sh, net = "#5a6b3a", "#3e4a28", "#2e3820"
    shell = ellipse(0 if view != "side" else -0.008, -0.035, 0.15, 0.125).intersection(rect(-1, -0.035, 1, 1))
    shaded(art, shell, olive, olive_sh, dx=0.02, dy=0.025)
    grid = union(stripes((-0.16, -0.05, 0.16, 0.15), 0.004, 0.026, angle=40),
                 stripes((-0.16, -0.05, 0.16, 0.15), 0.004, 0.026, angle=-40))
    art.fill(grid.intersection(shell.buffer(-0.01)), net, opacity=0.7)
    for x, y in ((-0.06, 0.04), (0.05, 0.06), (0.08, 0.0)):
        art.fill(ellipse(x, y, 0.02, 0.012, rot=20).intersection(shell), "#6e7d48")
    art.outline(shell, OUT, LINE)
    art.fill(rrect(-0.156, -0.048, 0.156, -0.03, 0.008), olive_sh, OUT, LINE_IN)
    if view == "side":
        art.fill(thick([(0.03, -0.04), (0.035, -0.05)], 0.01), "#3a3024")


# ---- 24: security peaked cap -----------------------------------------------------------------

def peaked_cap(art, view, crown_c, band_c, visor_c, badge_c, tall=0.085):
    crown_sh = dark(crown_c, 0.25)
    if view == "side":
        crown = blob([(-0.136, -0.02), (-0.142, 0.04), (-0.1, tall), (0.05, tall + 0.005), (0.135, 0.06), (0.12, -0.02)])
        band = rrect(-0.135, -0.047, 0.118, -0.015, 0.008)
        visor = blob([(0.06, -0.042), (0.12, -0.044), (0.148, -0.04), (0.135, -0.028), (0.08, -0.026)])
    else:
        crown = blob([(-0.13, -0.02), (-0.146, 0.05), (-0.09, tall), (0.0, tall + 0.006), (0.09, tall),
                      (0.146, 0.05), (0.13, -0.02)])
        band = rrect(-0.132, -0.047, 0.132, -0.015, 0.008)
        visor = ellipse(0, -0.035, 0.118, 0.0095).intersection(rect(-1, -0.07, 1, -0.033))
    shaded(art, crown, crown_c, crown_sh, dx=0.02, dy=0.02)
    art.fill(band, band_c, OUT, LINE_IN)
    if view == "front":
        art.fill(poly([(-0.018, 0.045), (0.018, 0.045), (0.018, 0.015), (0.0, -0.005), (-0.018, 0.015)]), badge_c, OUT,
                 LINE_FINE)
        art.fill(circle(0, 0.024, 0.007), dark(badge_c, 0.3))
        art.fill(visor, visor_c, OUT, LINE_IN)
        art.line([(-0.09, -0.039), (0.09, -0.039)], light(visor_c, 0.3), LINE_FINE)
    elif view == "side":
        art.fill(poly([(0.08, 0.05), (0.105, 0.05), (0.105, 0.025), (0.092, 0.01), (0.08, 0.025)]), badge_c, OUT,
                 LINE_FINE)
        art.fill(visor, visor_c, OUT, LINE_IN)


def hat_24(art, view):
    peaked_cap(art, view, "#50607a", "#1f2433", "#15171e", "#e8b33a")


HATS = {1: hat_1, 3: hat_3, 4: hat_4, 5: hat_5, 6: hat_6, 7: hat_7, 8: hat_8, 9: hat_9, 10: hat_10, 11: hat_11,
        12: hat_12, 13: hat_13, 14: hat_14, 22: hat_22, 24: hat_24}
