"""Shared colours and part builders for every character."""

from artlib import (LINE, LINE_IN, LINE_FINE, capsule, circle, ellipse, rect, shade_side, union, thick,
                    curve, blob, dark, light, mix)

OUT = "#1f1b2a"          # outline of every part
EYE = "#ffffff"
PUPIL = "#1f1b2a"

# Tinted parts are drawn in these neutral greys; the skin's colour multiplies them.
T_BASE = "#eeeeee"
T_SHADE = "#c0c0c4"
T_LIGHT = "#ffffff"
T_LINE = "#9a9aa0"       # seams on tinted parts (darkened by the tint, never black)


def shaded(art, shape, base, shade, dx=0.022, dy=0.026, stroke=OUT, sw=LINE, hi=None, hi_shape=None):
    """A part in two tones: base colour, a crescent of shade on the lower back side, outline on top."""
    art.fill(shape, base)
    sh = shade_side(shape, dx, dy)
    art.fill(sh, shade)
    if hi and hi_shape is not None:
        art.fill(hi_shape.intersection(shape), hi)
    if stroke:
        art.outline(shape, stroke, sw)


def limb(art, top_y, bottom_y, r_top, r_bottom, cuff=None, seam=True, x=0.0):
    """A tinted limb segment hanging down from near the joint: a tapered capsule in neutral grey
    with a shade strip along its back edge. `cuff` (height) adds a band at the bottom."""
    # keep the rounded ends and their outline inside the image
    top_y = min(top_y, art.top - r_top - LINE / 2 - 0.0008)
    bottom_y = max(bottom_y, art.bottom + r_bottom + LINE / 2 + 0.0008)
    shape = capsule(x, top_y, x, bottom_y, r_top, r_bottom)
    art.fill(shape, T_BASE)
    art.fill(shape.intersection(rect(x - 1, -1, x - min(r_top, r_bottom) * 0.35, 1)), T_SHADE)
    art.fill(shape.intersection(rect(x + min(r_top, r_bottom) * 0.3, -1, x + min(r_top, r_bottom) * 0.62, 1)),
             T_LIGHT, opacity=0.7)
    if cuff:
        band = shape.intersection(rect(-1, bottom_y - r_bottom - 1, 1, bottom_y - r_bottom + cuff))
        art.fill(band, T_SHADE)
        art.line([(x - r_bottom, bottom_y - r_bottom + cuff), (x + r_bottom, bottom_y - r_bottom + cuff)],
                 T_LINE, LINE_FINE)
    art.outline(shape, OUT, LINE)
    return shape
