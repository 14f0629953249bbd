"""Heads of the costumes that bring their own: wraps, masks and hairdos (skins 15-21 and 23).

Same head space as pim_parts (origin at the chin line, y up, image x -0.15..0.15, y -0.021..0.239).
The shared face regions draw the eyes on top, so every mask leaves the eye places open:
front (+-0.048, 0.097), side (0.036, 0.097) and (0.097, 0.097).
"""

from artlib import (LINE, LINE_IN, LINE_FINE, blob, capsule, circle, curve, dark, ellipse, light, mirror, mix,
                    move, poly, rect, rrect, shade_side, size, star, thick, turn, union)
from common import OUT, shaded
from pim_parts import (SKIN, SKIN_SH, EYES_FRONT, EYES_SIDE, skull, ears, head_base, nose_mouth, hair, hair_shape)

TOP = 0.232  # keep strokes inside the image


def cover(view, grow=0.006):
    """A wrap or hood hugging the whole head."""
    return skull(view).buffer(grow)


def eye_slit(view, h=0.058):
    if view == "front":
        return rrect(-0.092, 0.097 - h / 2, 0.092, 0.097 + h / 2, h / 2)
    return rrect(0.0, 0.097 - h / 2, 0.134, 0.097 + h / 2, h / 2).intersection(skull("side").buffer(0.004))


def wrap_tails(art, view, color, length=1.0):
    if view == "side":
        art.fill(thick([(-0.1, 0.13), (-0.118, 0.14), (-0.134, 0.158)], 0.02), color, OUT, LINE_IN)
        art.fill(thick([(-0.1, 0.125), (-0.116, 0.1), (-0.134, 0.086)], 0.018), color, OUT, LINE_IN)
        art.fill(circle(-0.102, 0.128, 0.02), color, OUT, LINE_IN)
    elif view == "back":
        art.fill(thick([(0.0, 0.14), (-0.02, 0.09), (-0.035, 0.03)], 0.022), color, OUT, LINE_IN)
        art.fill(thick([(0.0, 0.14), (0.022, 0.095), (0.04, 0.045)], 0.02), color, OUT, LINE_IN)
        art.fill(circle(0.0, 0.14, 0.022), color, OUT, LINE_IN)


def ninja(art, view, cloth="#24242e", fold="#3a3a48", skin_band=SKIN, slit_edge=None):
    """A cloth wrap over the whole head with one slit for the eyes; knot and tails at the back."""
    if view != "front":
        wrap_tails(art, view, cloth) if view == "side" else None
    w = cover(view)
    art.fill(w, cloth)
    art.fill(shade_side(w, 0.02, 0.025), dark(cloth, 0.35))
    if view != "back":
        s = eye_slit(view)
        if slit_edge:
            art.fill(s.buffer(0.012), slit_edge)
        art.fill(s, skin_band, OUT, LINE_IN)
        art.fill(shade_side(s, 0.0, -0.012), SKIN_SH)
        if view == "front":
            art.line([(-0.1, 0.045), (0.0, 0.035), (0.1, 0.045)], fold, LINE_IN)
            art.line([(-0.08, 0.17), (0.0, 0.185), (0.08, 0.17)], fold, LINE_IN)
            art.line([(-0.06, 0.02), (0.0, 0.015), (0.06, 0.02)], fold, LINE_FINE)
        else:
            art.line([(0.02, 0.045), (0.08, 0.035), (0.12, 0.045)], fold, LINE_IN)
            art.line([(-0.04, 0.17), (0.04, 0.185), (0.1, 0.17)], fold, LINE_IN)
    else:
        art.line([(-0.1, 0.12), (0.0, 0.14), (0.1, 0.12)], fold, LINE_IN)
        art.line([(-0.09, 0.06), (0.0, 0.07), (0.09, 0.06)], fold, LINE_FINE)
    art.outline(w, OUT, LINE)
    if view == "back":
        wrap_tails(art, view, cloth)


def head_15(art, view):
    ninja(art, view)


def head_21(art, view):
    """Yellow ninja: yellow hood, black band round the eye slit, black mouth guard."""
    yellow, fold = "#f2c21b", "#c99612"
    if view == "side":
        wrap_tails(art, view, yellow)
    w = cover(view)
    art.fill(w, yellow)
    art.fill(shade_side(w, 0.02, 0.025), fold)
    if view != "back":
        s = eye_slit(view, h=0.054)
        band = s.buffer(0.013).intersection(w)
        art.fill(band, "#1f1b2a")
        art.fill(s, SKIN, OUT, LINE_IN)
        art.fill(shade_side(s, 0.0, -0.012), SKIN_SH)
        if view == "front":
            guard = rrect(-0.07, 0.012, 0.07, 0.05, 0.016)
            art.fill(guard, "#2a2a2a", OUT, LINE_IN)
            for x in (-0.035, 0.0, 0.035):
                art.line([(x, 0.018), (x, 0.044)], "#55555f", LINE_FINE)
        else:
            guard = rrect(0.04, 0.012, 0.128, 0.05, 0.016).intersection(w.buffer(0.004))
            art.fill(guard, "#2a2a2a", OUT, LINE_IN)
        art.line([(-0.07, 0.19), (0.0, 0.205), (0.07, 0.19)] if view == "front" else
                 [(-0.05, 0.19), (0.03, 0.205), (0.09, 0.19)], fold, LINE_IN)
    else:
        art.fill(rect(-0.14, 0.085, 0.14, 0.11).intersection(w), "#1f1b2a")
    art.outline(w, OUT, LINE)
    if view == "back":
        wrap_tails(art, view, yellow)


def head_16(art, view):
    """Rocker: shaved sides, a tall red crest of spikes, a silver ring in the ear."""
    red, red_sh, red_hi = "#e0303c", "#a81e2a", "#ff7a80"
    head_base(art, view)
    s = skull(view)
    stubble = s.intersection(rect(-1, 0.12, 1, 1))
    art.fill(stubble, "#6b5a52", opacity=0.45)
    if view == "front":
        crest = poly([(-0.034, 0.16), (-0.062, 0.2), (-0.036, 0.198), (-0.046, 0.232), (-0.016, 0.212), (0.0, 0.233),
                      (0.016, 0.212), (0.046, 0.232), (0.036, 0.198), (0.062, 0.2), (0.034, 0.16), (0.0, 0.148)])
        shaded(art, crest, red, red_sh, dx=0.01, dy=0.0)
        art.line([(0.0, 0.165), (0.0, 0.225)], red_hi, LINE_IN)
        nose_mouth(art, view)
        art.line([(-0.07, 0.145), (-0.025, 0.15)], OUT, 0.01)
        art.line([(0.025, 0.15), (0.07, 0.145)], OUT, 0.01)
        art.outline(circle(0.125, 0.06, 0.012), "#d6dde6", 0.005)
    elif view == "side":
        crest = poly([(0.1, 0.17), (0.14, 0.215), (0.095, 0.208), (0.1, 0.233), (0.055, 0.214), (0.045, 0.233),
                      (0.01, 0.212), (-0.01, 0.233), (-0.04, 0.205), (-0.07, 0.226), (-0.085, 0.185), (-0.125, 0.19),
                      (-0.11, 0.14), (-0.04, 0.17), (0.04, 0.185)])
        shaded(art, crest, red, red_sh, dx=0.0, dy=0.012)
        art.line([(-0.06, 0.2), (0.0, 0.215), (0.06, 0.212)], red_hi, LINE_IN)
        nose_mouth(art, view)
        art.line([(0.02, 0.15), (0.075, 0.148)], OUT, 0.01)
        art.outline(circle(-0.035, 0.055, 0.011), "#d6dde6", 0.005)
    else:
        crest = poly([(-0.03, 0.1), (-0.05, 0.2), (-0.032, 0.2), (-0.038, 0.232), (-0.014, 0.214), (0.0, 0.233),
                      (0.014, 0.214), (0.038, 0.232), (0.032, 0.2), (0.05, 0.2), (0.03, 0.1), (0.0, 0.09)])
        shaded(art, crest, red, red_sh, dx=0.01, dy=0.0)
        art.line([(0.0, 0.12), (0.0, 0.22)], red_hi, LINE_IN)


def head_17(art, view):
    """Sensei: a grey animal mask with long ears that hang down beside the face and a pink nose."""
    grey, grey_sh, pale, pink = "#9aa0aa", "#6e747e", "#d4d8de", "#f09aa8"
    if view == "front":
        for sx in (-1, 1):
            ear = blob([(sx * 0.09, 0.2), (sx * 0.132, 0.18), (sx * 0.14, 0.08), (sx * 0.132, -0.0), (sx * 0.115, -0.01),
                        (sx * 0.108, 0.06), (sx * 0.1, 0.15)])
            art.fill(ear, grey, OUT, LINE)
            art.fill(blob([(sx * 0.125, 0.15), (sx * 0.138, 0.09), (sx * 0.132, 0.02), (sx * 0.12, 0.06)]), pink)
    elif view == "back":
        for sx in (-1, 1):
            ear = blob([(sx * 0.05, 0.21), (sx * 0.12, 0.2), (sx * 0.14, 0.1), (sx * 0.132, 0.002), (sx * 0.115, 0.0),
                        (sx * 0.108, 0.1), (sx * 0.07, 0.17)])
            art.fill(ear, grey, OUT, LINE)
    m = cover(view, 0.004)
    art.fill(m, grey)
    art.fill(shade_side(m, 0.02, 0.025), grey_sh)
    if view == "front":
        art.fill(ellipse(0, 0.075, 0.1, 0.07), pale)
        art.fill(poly([(-0.016, 0.06), (0.016, 0.06), (0.0, 0.044)]).buffer(0.004), pink, OUT, LINE_FINE)
        art.line([(0.0, 0.044), (0.0, 0.032)], OUT, LINE_FINE)
        art.line([(-0.02, 0.026), (0.0, 0.032), (0.02, 0.026)], OUT, LINE_FINE)
        for (x, y) in EYES_FRONT:
            art.fill(ellipse(x, y, 0.038, 0.044), "#3a3e48")
        for sx in (-1, 1):
            for k in (0, 1):
                art.line([(sx * 0.03, 0.05 - k * 0.01), (sx * 0.075, 0.055 - k * 0.018)], grey_sh, LINE_FINE)
    elif view == "side":
        art.fill(ellipse(0.07, 0.075, 0.065, 0.065).intersection(m), pale)
        art.fill(circle(0.128, 0.058, 0.012), pink, OUT, LINE_FINE)
        art.line([(0.09, 0.03), (0.11, 0.025)], OUT, LINE_FINE)
        for (x, y) in EYES_SIDE:
            art.fill(ellipse(x, y, 0.032, 0.042).intersection(m), "#3a3e48")
    art.outline(m, OUT, LINE)
    if view == "side":
        # the long ear lies back along the head and hangs below it
        ear = blob([(-0.0, 0.215), (-0.07, 0.205), (-0.118, 0.14), (-0.14, 0.04), (-0.122, 0.0), (-0.095, 0.06),
                    (-0.06, 0.15)])
        art.fill(ear, grey, OUT, LINE)
        art.fill(blob([(-0.05, 0.19), (-0.1, 0.13), (-0.118, 0.05), (-0.09, 0.11)]), pink)


def head_18(art, view):
    """Stalker: olive hood up, a rubber gas mask with round lenses and a filter in front."""
    olive, olive_sh, rubber, lens_ring = "#5c6b3a", "#414c28", "#3a3d40", "#8a8f96"
    hood = cover(view, 0.012).intersection(rect(-0.144, -0.014, 0.144, TOP))
    art.fill(hood, olive)
    art.fill(shade_side(hood, 0.02, 0.025), olive_sh)
    art.outline(hood, OUT, LINE)
    if view == "front":
        face = ellipse(0, 0.08, 0.108, 0.092)
        art.fill(face, rubber, OUT, LINE_IN)
        for (x, y) in EYES_FRONT:
            art.fill(circle(x, y, 0.043), lens_ring, OUT, LINE_IN)
            art.fill(circle(x, y, 0.034), "#1d2a2e")
        f = rrect(-0.036, -0.012, 0.036, 0.045, 0.014)
        art.fill(f, "#55595e", OUT, LINE_IN)
        for y in (0.0, 0.012, 0.024):
            art.line([(-0.024, y), (0.024, y)], "#2a2d30", LINE_FINE)
        art.line([(-0.13, 0.12), (-0.09, 0.11)], "#2a2d30", LINE_IN)
        art.line([(0.13, 0.12), (0.09, 0.11)], "#2a2d30", LINE_IN)
        art.line([(-0.04, 0.22), (0.0, 0.2), (0.04, 0.22)], olive_sh, LINE_IN)
    elif view == "side":
        face = ellipse(0.065, 0.08, 0.07, 0.09).intersection(skull("side").buffer(0.01))
        art.fill(face, rubber, OUT, LINE_IN)
        for (x, y), r in zip(EYES_SIDE, (0.038, 0.03)):
            art.fill(ellipse(x, y, r, 0.043), lens_ring, OUT, LINE_IN)
            art.fill(ellipse(x, y, r * 0.78, 0.034), "#1d2a2e")
        f = turn(rrect(0.07, 0.0, 0.142, 0.046, 0.014), -25, origin=(0.09, 0.03))
        art.fill(f, "#55595e", OUT, LINE_IN)
        art.line([(-0.02, 0.16), (0.04, 0.2), (0.09, 0.195)], olive_sh, LINE_IN)
        art.line([(-0.1, 0.08), (0.0, 0.1)], "#2a2d30", LINE_IN)
    else:
        art.line([(0.0, 0.02), (0.0, 0.22)], olive_sh, LINE_IN)
        art.line([(-0.12, 0.1), (0.12, 0.1)], "#2a2d30", LINE_IN)


def head_19(art, view):
    """Masked assassin: dark hood, a carved metal mask with a ridge, engraved swirls and eye holes."""
    hood_c, metal, metal_sh, carve = "#262a3a", "#b8c0cc", "#8a94a4", "#5e6878"
    hood = cover(view, 0.012).intersection(rect(-0.144, -0.014, 0.144, TOP))
    art.fill(hood, hood_c)
    art.fill(shade_side(hood, 0.02, 0.025), dark(hood_c, 0.35))
    art.outline(hood, OUT, LINE)
    if view == "front":
        mask = blob([(0.0, 0.175), (0.07, 0.165), (0.105, 0.12), (0.1, 0.06), (0.06, 0.01), (0.0, -0.008),
                     (-0.06, 0.01), (-0.1, 0.06), (-0.105, 0.12), (-0.07, 0.165)])
        art.fill(mask, metal)
        art.fill(mask.intersection(rect(-1, -1, 0.0, 1)), metal_sh)
        art.line([(0.0, 0.175), (0.0, -0.005)], carve, LINE_IN)
        for sx in (-1, 1):
            art.fill(ellipse(sx * 0.048, 0.097, 0.036, 0.04), "#1f1b2a")
            art.line([(sx * 0.02, 0.06), (sx * 0.05, 0.045), (sx * 0.075, 0.055), (sx * 0.07, 0.035)], carve, LINE_FINE)
            art.line([(sx * 0.025, 0.15), (sx * 0.06, 0.155), (sx * 0.085, 0.14)], carve, LINE_FINE)
        art.fill(rrect(-0.03, 0.018, 0.03, 0.026, 0.004), carve)
        art.outline(mask, OUT, LINE_IN)
    elif view == "side":
        mask = blob([(0.02, 0.175), (0.09, 0.16), (0.128, 0.11), (0.135, 0.06), (0.11, 0.01), (0.06, -0.008),
                     (0.02, 0.02), (0.005, 0.1)])
        art.fill(mask, metal)
        art.fill(mask.intersection(rect(-1, -1, 0.03, 1)), metal_sh)
        for (x, y), r in zip(EYES_SIDE, (0.032, 0.024)):
            art.fill(ellipse(x, y, r, 0.04), "#1f1b2a")
        art.line([(0.03, 0.055), (0.07, 0.04), (0.1, 0.05)], carve, LINE_FINE)
        art.line([(0.03, 0.15), (0.07, 0.155), (0.1, 0.14)], carve, LINE_FINE)
        art.outline(mask, OUT, LINE_IN)
        art.fill(thick([(0.01, 0.1), (-0.09, 0.11)], 0.012), "#4a3a2a", OUT, LINE_FINE)
    else:
        art.fill(thick([(-0.13, 0.1), (0.13, 0.1)], 0.012), "#4a3a2a", OUT, LINE_FINE)
        art.fill(rrect(-0.016, 0.088, 0.016, 0.112, 0.004), "#8a94a4", OUT, LINE_FINE)


def head_20(art, view):
    """Sneaking soldier: short dark hair and a long headband whose tails stream out behind."""
    band, band_sh = "#2a3a66", "#1c2848"
    if view == "side":
        art.fill(thick(curve([(-0.1, 0.16), (-0.12, 0.15), (-0.134, 0.165)]), 0.022), band, OUT, LINE_IN)
        art.fill(thick(curve([(-0.1, 0.155), (-0.118, 0.125), (-0.134, 0.11)]), 0.02), band, OUT, LINE_IN)
    head_base(art, view)
    if view != "back":
        nose_mouth(art, view)
    hair(art, view, color="#2a2420", shade="#181412", hi="#4a4038")
    s = skull(view)
    hb = s.buffer(0.008).intersection(rect(-1, 0.14, 1, 0.172))
    art.fill(hb, band, OUT, LINE_IN)
    art.line([(-0.12, 0.156), (0.12, 0.156)] if view != "side" else [(-0.12, 0.156), (0.12, 0.158)], band_sh,
             LINE_FINE)
    if view == "side":
        art.fill(circle(-0.1, 0.158, 0.018), band, OUT, LINE_IN)
        art.line([(0.04, 0.12), (0.07, 0.124)], OUT, 0.009)
    elif view == "front":
        art.line([(-0.075, 0.132), (-0.025, 0.136)], OUT, 0.009)
        art.line([(0.025, 0.136), (0.075, 0.132)], OUT, 0.009)
    else:
        art.fill(thick(curve([(0.0, 0.16), (-0.03, 0.1), (-0.05, 0.02)]), 0.022), band, OUT, LINE_IN)
        art.fill(thick(curve([(0.0, 0.16), (0.03, 0.1), (0.06, 0.03)]), 0.02), band, OUT, LINE_IN)
        art.fill(circle(0.0, 0.158, 0.02), band, OUT, LINE_IN)


def head_23(art, view):
    """Scientist: wild white hair standing out at the sides, thick black round glasses."""
    white, white_sh = "#eeeae2", "#b8b2a8"
    head_base(art, view)
    if view != "back":
        nose_mouth(art, view)
    if view == "front":
        tufts = union([ellipse(sx * x, y, rx, ry, rot=sx * r) for sx in (-1, 1)
                       for (x, y, rx, ry, r) in ((0.105, 0.14, 0.035, 0.03, 30), (0.118, 0.11, 0.022, 0.022, 0),
                                                 (0.09, 0.19, 0.04, 0.03, 20), (0.03, 0.215, 0.04, 0.022, 0))])
        top = ellipse(0, 0.15, 0.115, 0.075).intersection(rect(-1, 0.15, 1, 1))
        h = union(tufts, top).intersection(rect(-1, -1, 1, TOP))
    elif view == "side":
        h = union(ellipse(-0.02, 0.15, 0.11, 0.075).intersection(rect(-1, 0.12, 1, 1)),
                  ellipse(-0.1, 0.13, 0.04, 0.05), ellipse(-0.112, 0.09, 0.028, 0.03), ellipse(0.06, 0.2, 0.05, 0.03),
                  ellipse(-0.05, 0.21, 0.05, 0.025)).intersection(rect(-1, -1, 1, TOP))
    else:
        h = union(ellipse(0, 0.12, 0.13, 0.11).intersection(rect(-1, 0.05, 1, 1)),
                  ellipse(-0.118, 0.1, 0.022, 0.03), ellipse(0.118, 0.1, 0.022, 0.03)).intersection(rect(-1, -1, 1, TOP))
    shaded(art, h, white, white_sh, dx=0.015, dy=0.02)
    if view == "front":
        for (x, y) in EYES_FRONT:
            art.outline(circle(x, y, 0.044), OUT, 0.022)
            art.outline(circle(x, y, 0.044), "#3a3a44", 0.012)
            art.fill(circle(x, y, 0.037), "#cfefff", opacity=0.5)
        art.line([(-0.006, 0.1), (0.006, 0.1)], "#3a3a44", 0.012)
        art.line([(-0.09, 0.105), (-0.12, 0.11)], "#3a3a44", 0.01)
        art.line([(0.09, 0.105), (0.12, 0.11)], "#3a3a44", 0.01)
    elif view == "side":
        for (x, y), r in zip(EYES_SIDE, (0.038, 0.03)):
            art.fill(ellipse(x, y, r, 0.044), "#cfefff", opacity=0.5)
            art.outline(ellipse(x, y, r, 0.044), OUT, 0.02)
            art.outline(ellipse(x, y, r, 0.044), "#3a3a44", 0.01)
        art.line([(-0.002, 0.1), (-0.09, 0.105)], "#3a3a44", 0.01)
    else:
        art.line([(-0.13, 0.105), (0.13, 0.105)], "#3a3a44", 0.008)


HEADS = {15: head_15, 16: head_16, 17: head_17, 18: head_18, 19: head_19, 20: head_20, 21: head_21, 23: head_23}


def drawers():
    d = {}
    for n, fn in HEADS.items():
        for view in ("side", "front", "back"):
            d["pim/skin%d/head_%s" % (n, view)] = (lambda f, v: lambda a: f(a, v))(fn, view)
    return d
