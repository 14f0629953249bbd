"""The hero's own parts: head, faces, limbs, shoes, hands and props.

Head space: origin at the head joint (the chin line), y up; the head image spans x -0.15..0.15,
y -0.021..0.239, and a hat covers it from y 0.145 upward. The face regions hold the eyes only (the
mouth and nose belong to the head), so the same eyes sit behind every mask and wrap. Eye centres:
front (+-0.048, 0.097); side (0.036, 0.097) and (0.097, 0.097).
"""

from artlib import (LINE, LINE_IN, LINE_FINE, blob, capsule, circle, curve, dark, ellipse, light, mirror, mix,
                    move, poly, rect, rrect, shade_side, size, star, thick, turn, union)
from common import OUT, EYE, PUPIL, T_BASE, T_SHADE, T_LIGHT, T_LINE, limb, shaded

SKIN = "#f7cfa6"
SKIN_SH = "#e3a47c"
BLUSH = "#f2907f"
NOSE = "#efb48b"
HAIR = "#5e3a25"
HAIR_SH = "#452817"
HAIR_HI = "#7d5136"
MASK = "#282b3e"
MASK_HI = "#41476a"

EYES_FRONT = [(-0.048, 0.097), (0.048, 0.097)]
EYES_SIDE = [(0.036, 0.097), (0.097, 0.097)]

HEAD_C = (0.0, 0.1)
HEAD_R = (0.125, 0.112)


# ---------------------------------------------------------------------------------------------
# Head shapes shared by every head (own-head costumes draw over the same skull)
# ---------------------------------------------------------------------------------------------


def skull(view):
    if view == "side":
        return union(ellipse(-0.006, 0.1, 0.12, 0.112), circle(0.116, 0.056, 0.02),
                     ellipse(0.06, 0.03, 0.055, 0.035))
    return ellipse(HEAD_C[0], HEAD_C[1], HEAD_R[0], HEAD_R[1])


def ears(art, view, color=SKIN, shade=SKIN_SH):
    if view == "side":
        e = circle(-0.032, 0.08, 0.027)
        art.fill(e, color, OUT, LINE)
        art.line([(-0.038, 0.095), (-0.045, 0.08), (-0.036, 0.066)], shade, LINE_IN)
        return
    for sx in (-1, 1):
        e = circle(sx * 0.119, 0.082, 0.025)
        art.fill(e, color, OUT, LINE)
        art.line([(sx * 0.124, 0.097), (sx * 0.132, 0.082), (sx * 0.124, 0.067)], shade, LINE_IN)


def head_base(art, view, skin=SKIN, shade=SKIN_SH, with_ears=True, blush=True):
    if with_ears and view != "side":
        ears(art, view)
    s = skull(view)
    art.fill(s, skin)
    if view == "back":
        art.fill(shade_side(s, 0.0, 0.03), shade)
    else:
        art.fill(shade_side(s, 0.024 if view == "front" else 0.03, 0.028), shade)
    if blush and view != "back":
        spots = [(-0.08, 0.045), (0.08, 0.045)] if view == "front" else [(0.07, 0.047)]
        for x, y in spots:
            art.fill(ellipse(x, y, 0.022, 0.013), BLUSH, opacity=0.55)
    art.outline(s, OUT, LINE)
    if with_ears and view == "side":
        ears(art, view)
    return s


def nose_mouth(art, view, smile=True):
    if view == "front":
        art.fill(ellipse(0, 0.054, 0.019, 0.014), NOSE, OUT, LINE_IN)
        art.fill(ellipse(-0.005, 0.058, 0.006, 0.004), light(NOSE, 0.6))
        if smile:
            art.line([(-0.026, 0.029), (0.0, 0.018), (0.026, 0.029)], OUT, LINE_IN)
    elif view == "side":
        art.line([(0.074, 0.027), (0.092, 0.02), (0.108, 0.028)], OUT, LINE_IN)
        art.fill(ellipse(0.128, 0.06, 0.006, 0.004), light(NOSE, 0.6))


def hair_shape(view):
    if view == "front":
        cap = ellipse(0, 0.122, 0.134, 0.118).intersection(rect(-1, 0.128, 1, 1))
        fringe = union(ellipse(-0.07, 0.14, 0.06, 0.03, rot=-20), ellipse(0.0, 0.137, 0.055, 0.026),
                       ellipse(0.068, 0.142, 0.06, 0.03, rot=25),
                       ellipse(-0.118, 0.118, 0.022, 0.04, rot=-10), ellipse(0.118, 0.118, 0.022, 0.04, rot=10))
        tuft = blob([(-0.02, 0.226), (0.01, 0.252), (0.03, 0.236), (0.018, 0.222)])
        return union(cap, fringe, tuft).intersection(rect(-1, -1, 1, 0.232))
    if view == "side":
        cap = ellipse(-0.012, 0.12, 0.13, 0.118).intersection(
            poly([(0.2, 0.128), (0.09, 0.14), (0.0, 0.138), (-0.08, 0.1), (-0.12, 0.04), (-0.3, 0.0),
                  (-0.3, 0.4), (0.3, 0.4)]))
        fringe = union(ellipse(0.085, 0.145, 0.05, 0.026, rot=-25), ellipse(0.03, 0.14, 0.05, 0.026, rot=-10))
        back = ellipse(-0.085, 0.09, 0.05, 0.06, rot=20).intersection(ellipse(-0.006, 0.1, 0.128, 0.118))
        tuft = blob([(-0.04, 0.218), (-0.015, 0.248), (0.01, 0.232), (-0.002, 0.216)])
        return union(cap, fringe, back, tuft).intersection(rect(-1, -1, 1, 0.232))
    cap = ellipse(0, 0.112, 0.132, 0.12).intersection(rect(-1, 0.035, 1, 1))
    nape = union(ellipse(-0.065, 0.035, 0.04, 0.03, rot=-20), ellipse(0.0, 0.02, 0.045, 0.03),
                 ellipse(0.065, 0.035, 0.04, 0.03, rot=20))
    tuft = blob([(-0.02, 0.226), (0.01, 0.252), (0.03, 0.236), (0.018, 0.222)])
    return union(cap, nape.intersection(ellipse(0, 0.1, 0.132, 0.12)), tuft).intersection(rect(-1, -1, 1, 0.232))


def hair(art, view, color=HAIR, shade=HAIR_SH, hi=HAIR_HI):
    h = hair_shape(view)
    art.fill(h, color)
    if view == "back":
        art.fill(shade_side(h, 0.02, 0.0), shade)
    else:
        art.fill(shade_side(h, 0.018, 0.022), shade)
    if view == "front":
        art.line([(-0.05, 0.2), (-0.02, 0.215), (0.02, 0.212)], hi, LINE_IN)
    elif view == "side":
        art.line([(-0.06, 0.19), (-0.03, 0.21), (0.01, 0.213)], hi, LINE_IN)
    else:
        art.line([(-0.05, 0.17), (-0.02, 0.19), (0.02, 0.19)], hi, LINE_IN)
        for x in (-0.07, -0.025, 0.025, 0.07):
            art.line([(x, 0.07), (x * 1.1, 0.04)], shade, LINE_FINE)
    art.outline(h, OUT, LINE)


def domino_mask(art, view, color=MASK, hi=MASK_HI):
    """The burglar's eye mask, part of the hero's own head (he keeps it under every hat)."""
    if view == "front":
        m = union(ellipse(-0.05, 0.097, 0.062, 0.043, rot=-8), ellipse(0.05, 0.097, 0.062, 0.043, rot=8),
                  rect(-0.13, 0.088, 0.13, 0.113))
        m = m.intersection(skull("front"))
        art.fill(m, color, OUT, LINE_IN)
        art.line([(-0.09, 0.125), (-0.06, 0.134)], hi, LINE_IN)
        art.line([(0.06, 0.134), (0.09, 0.125)], hi, LINE_IN)
    elif view == "side":
        m = union(ellipse(0.068, 0.097, 0.068, 0.045), rect(-0.13, 0.088, 0.1, 0.113))
        m = m.intersection(skull("side"))
        tails = union(thick([(-0.1, 0.1), (-0.12, 0.112), (-0.134, 0.122)], 0.018),
                      thick([(-0.1, 0.098), (-0.118, 0.08), (-0.132, 0.066)], 0.016))
        art.fill(tails, color, OUT, LINE_IN)
        art.fill(m, color, OUT, LINE_IN)
        art.fill(circle(-0.1, 0.1, 0.016), color, OUT, LINE_IN)
        art.line([(0.03, 0.134), (0.07, 0.141)], hi, LINE_IN)
    else:
        cord = rect(-0.14, 0.094, 0.14, 0.106).intersection(skull("front"))
        art.fill(cord, color, OUT, LINE_FINE)
        loops = union(ellipse(-0.017, 0.103, 0.017, 0.01, rot=20), ellipse(0.017, 0.103, 0.017, 0.01, rot=-20))
        tails = union(thick([(-0.004, 0.1), (-0.014, 0.078), (-0.022, 0.06)], 0.012),
                      thick([(0.004, 0.1), (0.014, 0.08), (0.024, 0.064)], 0.011))
        art.fill(tails, color, OUT, LINE_FINE)
        art.fill(loops, color, OUT, LINE_FINE)
        art.fill(circle(0, 0.1, 0.008), hi, OUT, LINE_FINE)


def head_default(art, view):
    """Pim's own head: round, messy brown hair, eye mask, button nose."""
    head_base(art, view)
    if view != "back":
        nose_mouth(art, view)
    hair(art, view)
    domino_mask(art, view)


# ---------------------------------------------------------------------------------------------
# Eyes
# ---------------------------------------------------------------------------------------------


def eye(art, cx, cy, rx, ry, look=(0.0, 0.0), pupil=0.58):
    art.fill(ellipse(cx, cy, rx, ry), EYE, OUT, LINE_IN)
    pr = min(rx, ry) * pupil
    px, py = cx + look[0] * rx, cy + look[1] * ry
    p = ellipse(px, py, pr, pr * 1.15).intersection(ellipse(cx, cy, rx * 0.97, ry * 0.97))
    art.fill(p, PUPIL)
    art.fill(circle(px + pr * 0.38, py + pr * 0.45, pr * 0.36), EYE)


def face(art, kind):
    if kind == "face_front":
        for (x, y) in EYES_FRONT:
            eye(art, x, y, 0.03, 0.036, look=(0.0, -0.08))
    elif kind == "face_side":
        (x0, y0), (x1, y1) = EYES_SIDE
        eye(art, x0, y0, 0.026, 0.035, look=(0.3, -0.05))
        eye(art, x1, y1, 0.019, 0.033, look=(0.3, -0.05), pupil=0.7)
    elif kind == "face_blink":
        for (x, y) in EYES_FRONT:
            lid = ellipse(x, y - 0.006, 0.03, 0.008)
            art.fill(lid, EYE, OUT, LINE_IN)
            art.line([(x - 0.032, y - 0.002), (x, y - 0.012), (x + 0.032, y - 0.002)], OUT, LINE_IN)
    elif kind == "face_happy":
        for (x, y) in EYES_FRONT:
            arc = thick([(x - 0.026, y - 0.012), (x, y + 0.016), (x + 0.026, y - 0.012)], 0.016)
            art.fill(arc, EYE, OUT, LINE_IN)
        for x, y, r in ((-0.118, 0.14, 0.014), (0.122, 0.15, 0.011)):
            art.fill(star(x, y, r, r * 0.4, 4, 90), "#ffe27a", OUT, LINE_FINE)
    elif kind == "face_afraid":
        for (x, y) in EYES_FRONT:
            art.fill(ellipse(x, y, 0.034, 0.042), EYE, OUT, LINE_IN)
            art.fill(circle(x, y - 0.004, 0.0085), PUPIL)
        drop = union(circle(0.122, 0.112, 0.014), poly([(0.109, 0.117), (0.122, 0.145), (0.135, 0.117)]))
        art.fill(drop, "#8fd0ff", OUT, LINE_FINE)
        art.fill(circle(0.117, 0.116, 0.004), EYE)
    else:
        raise KeyError(kind)


# ---------------------------------------------------------------------------------------------
# Limbs (tinted), hands, shoes
# ---------------------------------------------------------------------------------------------


def arm_upper(art):
    limb(art, -0.02, -0.118, 0.036, 0.031)


def arm_lower(art):
    limb(art, -0.016, -0.114, 0.032, 0.029, cuff=0.016)


def leg_upper(art):
    limb(art, -0.026, -0.158, 0.043, 0.04)


def leg_lower(art):
    limb(art, -0.024, -0.148, 0.04, 0.034, cuff=0.018)


def hand(art, skin=SKIN, shade=SKIN_SH):
    palm = ellipse(0, -0.022, 0.031, 0.034)
    thumb = ellipse(0.024, -0.012, 0.012, 0.018, rot=-25)
    art.fill(thumb, skin, OUT, LINE_IN)
    shaded(art, palm, skin, shade, dx=0.01, dy=0.012)
    art.line([(-0.012, -0.046), (-0.006, -0.03)], shade, LINE_FINE)
    art.line([(0.004, -0.048), (0.008, -0.032)], shade, LINE_FINE)


def shoe_side(art):
    upper = blob([(-0.036, 0.02), (0.0, 0.026), (0.04, 0.016), (0.085, 0.004), (0.098, -0.018), (0.09, -0.032),
                  (0.0, -0.034), (-0.038, -0.03), (-0.042, -0.004)])
    sole = upper.intersection(rect(-1, -1, 1, -0.022))
    art.fill(upper, T_BASE)
    art.fill(shade_side(upper, 0.0, 0.012), T_SHADE)
    art.fill(sole, T_LIGHT)
    art.line([(-0.04, -0.022), (0.097, -0.022)], T_LINE, LINE_FINE)
    art.line([(0.03, 0.016), (0.05, 0.002)], T_LINE, LINE_IN)
    art.fill(ellipse(0.07, 0.002, 0.014, 0.006, rot=-20), T_LIGHT, opacity=0.8)
    art.outline(upper, OUT, LINE)


def shoe_front(art):
    upper = blob([(-0.04, 0.0), (-0.03, 0.024), (0.0, 0.03), (0.03, 0.024), (0.04, 0.0), (0.036, -0.03),
                  (0.0, -0.036), (-0.036, -0.03)])
    art.fill(upper, T_BASE)
    art.fill(shade_side(upper, 0.008, 0.01), T_SHADE)
    art.fill(upper.intersection(rect(-1, -1, 1, -0.024)), T_LIGHT)
    art.line([(-0.038, -0.024), (0.038, -0.024)], T_LINE, LINE_FINE)
    art.fill(ellipse(0.008, 0.004, 0.012, 0.007), T_LIGHT, opacity=0.8)
    art.outline(upper, OUT, LINE)


# ---------------------------------------------------------------------------------------------
# Props
# ---------------------------------------------------------------------------------------------

SACK = "#c29a63"
SACK_SH = "#96703f"
ROPE = "#6e4a2a"


def bag(art):
    """The loot sack on his back (side views)."""
    body = blob([(-0.02, 0.06), (-0.06, 0.05), (-0.085, 0.0), (-0.08, -0.07), (-0.03, -0.11), (0.04, -0.108),
                 (0.082, -0.06), (0.086, 0.01), (0.055, 0.055), (0.02, 0.062)])
    neck = blob([(-0.028, 0.06), (-0.04, 0.09), (-0.02, 0.115), (0.0, 0.1), (0.02, 0.116), (0.04, 0.092),
                 (0.026, 0.06)])
    art.fill(neck, SACK, OUT, LINE)
    shaded(art, body, SACK, SACK_SH, dx=0.03, dy=0.03)
    art.fill(rrect(-0.034, 0.05, 0.034, 0.07, 0.008), ROPE, OUT, LINE_IN)
    patch = rrect(-0.012, -0.06, 0.042, -0.012, 0.008)
    art.fill(patch, mix(SACK, "#e0c490", 0.6), OUT, LINE_FINE)
    for i in range(4):
        y = -0.056 + i * 0.013
        art.line([(-0.018, y), (-0.008, y + 0.004)], SACK_SH, LINE_FINE)
    art.line([(-0.05, 0.02), (-0.06, -0.04)], SACK_SH, LINE_IN)
    art.line([(0.01, 0.035), (0.03, -0.005)], SACK_SH, LINE_IN)


def sack_back(art, dx=0.0):
    """The sack seen from behind, painted into every back-view body."""
    body = blob([(dx - 0.02, 0.27), (dx - 0.085, 0.24), (dx - 0.105, 0.16), (dx - 0.09, 0.08), (dx - 0.02, 0.045),
                 (dx + 0.06, 0.05), (dx + 0.105, 0.11), (dx + 0.1, 0.2), (dx + 0.06, 0.255), (dx + 0.02, 0.272)])
    shaded(art, body, SACK, SACK_SH, dx=0.03, dy=0.035)
    art.fill(rrect(dx - 0.03, 0.25, dx + 0.03, 0.275, 0.008), ROPE, OUT, LINE_IN)
    art.fill(rrect(dx - 0.04, 0.1, dx + 0.02, 0.16, 0.01), mix(SACK, "#e0c490", 0.6), OUT, LINE_FINE)
    art.line([(dx - 0.06, 0.21), (dx - 0.075, 0.13)], SACK_SH, LINE_IN)
    art.line([(dx + 0.05, 0.2), (dx + 0.07, 0.12)], SACK_SH, LINE_IN)


def shadow(art, rx, ry):
    art.fill(ellipse(0, 0, rx * 0.98, ry * 0.9), "#000000", opacity=0.22)
    art.fill(ellipse(0, 0, rx * 0.8, ry * 0.72), "#000000", opacity=0.3)
    art.fill(ellipse(0, 0, rx * 0.58, ry * 0.52), "#000000", opacity=0.3)


CARD = "#c8955a"
CARD_SH = "#a4733f"
CARD_LI = "#dcae72"
TAPE = "#e9d39a"


def box(art):
    """A cardboard box, seen from the side, bottom at the pivot."""
    front = rrect(-0.215, 0.008, 0.215, 0.3, 0.01)
    art.fill(front, CARD)
    art.fill(rect(-0.215, 0.008, 0.215, 0.07).intersection(front), CARD_SH)
    flap_l = poly([(-0.215, 0.3), (-0.205, 0.345), (-0.01, 0.328), (-0.005, 0.3)])
    flap_r = poly([(0.005, 0.3), (0.02, 0.34), (0.21, 0.35), (0.215, 0.3)])
    art.fill(flap_l, CARD_LI, OUT, LINE)
    art.fill(flap_r, CARD_LI, OUT, LINE)
    art.fill(rect(-0.05, 0.2, 0.05, 0.3), TAPE)
    art.fill(rect(-0.215, 0.14, 0.215, 0.165), mix(CARD, CARD_SH, 0.4))
    # a printed "this side up" mark: two arrows, no lettering
    for x in (0.11, 0.16):
        art.fill(poly([(x - 0.014, 0.1), (x + 0.014, 0.1), (x + 0.014, 0.12), (x + 0.024, 0.12), (x, 0.145),
                       (x - 0.024, 0.12), (x - 0.014, 0.12)]), CARD_SH)
    art.fill(rrect(-0.17, 0.09, -0.08, 0.125, 0.004), mix(CARD, "#ffffff", 0.25), OUT, LINE_FINE)
    art.outline(front, OUT, LINE)
    art.line([(-0.205, 0.3), (0.205, 0.3)], OUT, LINE_IN)


CAM = "#3b4a66"
CAM_HI = "#5a6f93"
CAM_FACE = "#e7e2d6"


def camera_shape(art, cx=0.0):
    """Instant camera seen from the side, lens toward +x (the direction it is pointed)."""
    bodyc = rrect(cx - 0.06, -0.042, cx + 0.045, 0.042, 0.012)
    shaded(art, bodyc, CAM, dark(CAM, 0.3), dx=0.0, dy=0.014)
    art.fill(rrect(cx - 0.055, 0.01, cx + 0.04, 0.03, 0.005), CAM_FACE, OUT, LINE_FINE)
    lens = rrect(cx + 0.04, -0.03, cx + 0.072, 0.02, 0.008)
    art.fill(lens, "#2a2f3c", OUT, LINE_IN)
    art.fill(rect(cx + 0.066, -0.022, cx + 0.072, 0.012), "#8fd0ff")
    art.fill(rrect(cx - 0.03, 0.042, cx + 0.01, 0.054, 0.004), "#e84b4b", OUT, LINE_FINE)
    art.fill(rrect(cx - 0.058, -0.056, cx + 0.02, -0.042, 0.004), "#ffffff", OUT, LINE_FINE)


def camera(art):
    camera_shape(art)


def camera_flash(art):
    art.glow(0.1, 0.0, 0.165, 0.145, "#fff6c8", 0.95)
    burst = star(0.1, 0.0, 0.13, 0.05, 8, 0)
    art.fill(burst, "#fff9d6", "#ffe27a", LINE_IN)
    art.fill(star(0.1, 0.0, 0.06, 0.03, 8, 22), "#ffffff")
    camera_shape(art)


STUN = "#2e3140"
STUN_HI = "#f2c21b"


def shocker_shape(art):
    grip = rrect(-0.024, -0.022, 0.07, 0.022, 0.012)
    art.fill(grip, STUN, OUT, LINE)
    art.fill(rrect(0.0, -0.012, 0.05, 0.0, 0.004), "#4a4f66")
    head = rrect(0.066, -0.03, 0.11, 0.03, 0.01)
    art.fill(head, STUN_HI, OUT, LINE)
    art.fill(rect(0.066, -0.008, 0.11, 0.008), "#1f1b2a")
    for y in (-0.018, 0.018):
        art.fill(rrect(0.108, y - 0.005, 0.138, y + 0.005, 0.003), "#c9d2dc", OUT, LINE_FINE)


def shocker(art):
    shocker_shape(art)


def shocker_spark(art):
    art.glow(0.15, 0.0, 0.115, 0.075, "#a6e8ff", 0.9)
    bolt = [(0.138, -0.018), (0.16, 0.02), (0.18, -0.03), (0.205, 0.035), (0.225, -0.02), (0.25, 0.03),
            (0.262, 0.0)]
    art.line(bolt, "#ffffff", 0.012, smooth=False)
    art.line(bolt, "#6fd8ff", 0.005, smooth=False)
    bolt2 = [(0.138, 0.018), (0.165, -0.045), (0.19, 0.05), (0.215, -0.055), (0.24, 0.04)]
    art.line(bolt2, "#e0f7ff", 0.007, smooth=False)
    for x, y, r in ((0.2, 0.062, 0.01), (0.24, -0.058, 0.008), (0.17, -0.06, 0.007), (0.265, 0.045, 0.007)):
        art.fill(star(x, y, r, r * 0.35, 4, 45), "#ffffff")
    shocker_shape(art)


UMB = "#d8404a"
UMB_ALT = "#f4ecd8"
UMB_SH = "#a82a36"
WOOD = "#8a5a34"


def umbrella_closed(art):
    """Folded umbrella: crook handle at the bottom (the hand), tip at the top."""
    shaft = rect(-0.005, -0.04, 0.005, 0.52)
    art.fill(shaft, "#4a4a55", OUT, LINE_FINE)
    crook = thick([(0.0, -0.01), (0.0, -0.05), (-0.016, -0.066), (-0.03, -0.056), (-0.032, -0.042)], 0.016)
    art.fill(crook, WOOD, OUT, LINE_IN)
    fold = blob([(0.0, 0.5), (0.03, 0.42), (0.036, 0.2), (0.02, 0.06), (0.0, 0.04), (-0.02, 0.06), (-0.036, 0.2),
                 (-0.03, 0.42)])
    art.fill(fold, UMB)
    art.fill(fold.intersection(rect(0.008, -1, 1, 1)), UMB_SH)
    art.line([(0.0, 0.48), (0.004, 0.08)], UMB_SH, LINE_FINE)
    art.fill(rrect(-0.03, 0.22, 0.03, 0.245, 0.006), UMB_ALT, OUT, LINE_FINE)
    art.outline(fold, OUT, LINE)
    art.fill(rect(-0.004, 0.5, 0.004, 0.535), "#4a4a55", OUT, LINE_FINE)


def umbrella_open(art):
    """Open umbrella held up in front of him, canopy toward the viewer: eight panels around the
    centre (the pivot), handle hanging below."""
    import math
    rx, ry = 0.37, 0.255
    cy = 0.02
    pts = []
    n = 8
    for i in range(n):
        a0 = math.radians(90 + 360.0 * i / n)
        a1 = math.radians(90 + 360.0 * (i + 1) / n)
        # a scalloped edge: each panel's rim bows slightly inward between rib tips
        for s in range(9):
            a = a0 + (a1 - a0) * s / 8
            k = 1.0 - 0.06 * math.sin(math.pi * s / 8)
            pts.append((rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    canopy = poly(pts)
    crook = thick([(0.0, -0.2), (0.0, -0.245), (0.02, -0.262), (0.038, -0.252), (0.04, -0.236)], 0.018)
    art.fill(crook, WOOD, OUT, LINE_IN)
    art.fill(canopy, UMB)
    for i in range(n):
        if i % 2 == 0:
            continue
        a0 = math.radians(90 + 360.0 * i / n)
        a1 = math.radians(90 + 360.0 * (i + 1) / n)
        wedge = poly([(0, cy), (2 * rx * math.cos(a0), cy + 2 * ry * math.sin(a0)),
                      (2 * rx * math.cos((a0 + a1) / 2), cy + 2 * ry * math.sin((a0 + a1) / 2)),
                      (2 * rx * math.cos(a1), cy + 2 * ry * math.sin(a1))])
        art.fill(wedge.intersection(canopy), UMB_ALT)
    art.fill(shade_side(canopy, 0.0, 0.05), "#000000", opacity=0.16)
    for i in range(n):
        a = math.radians(90 + 360.0 * i / n)
        art.line([(0, cy), (rx * math.cos(a), cy + ry * math.sin(a))], UMB_SH, LINE_FINE)
    art.outline(canopy, OUT, LINE)
    art.fill(circle(0, cy, 0.018), "#4a4a55", OUT, LINE_IN)
    for i in range(n):
        a = math.radians(90 + 360.0 * i / n)
        art.fill(circle(rx * math.cos(a), cy + ry * math.sin(a), 0.008), "#4a4a55", OUT, LINE_FINE)
