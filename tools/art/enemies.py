"""Security staff and the guard: heads, faces, torsos and hats per skin, limbs, boots and gear.

Both rigs share one build (about 1.0 tall): torso origin at the hip, image x -0.17..0.17,
y -0.037..0.333, neck at 0.32, shoulders at 0.284 (arms at x +-0.15 in front view). Head origin
at the chin line, image x -0.15..0.15, y -0.022..0.248; the hat covers it from y 0.155 up (hat
joint at head y 0.203, hat image y -0.048..0.112 around it). The guard's night-vision goggles sit
over the eyes at head y 0.15.

They are drawn to read as opponents beside the small round hero: taller, heavier, small stern
eyes under heavy brows, uniform colours. Security staff are round-bellied with a moustache; the
guard is broad-shouldered and square-jawed, with a helmet strap under the chin.
"""

import math

from artlib import (Later, LINE, LINE_IN, LINE_FINE, blob, capsule, circle, curve, dark, ellipse, light, mirror,
                    mix, move, multiply, poly, rect, rrect, shade_side, size, star, stripes, thick, turn, union)
from common import OUT, EYE, PUPIL, T_BASE, limb, shaded

GOLD = "#e8b33a"
SILVER = "#d6dde6"

FACES = {
    "security": dict(skin="#f0c09a", shade="#d8987a", hair="#9a9aa2", hair_sh="#6e6e78", eye_y=0.118, eye_x=0.05,
                     side_eye=0.082),
    "guard": dict(skin="#c98c62", shade="#a86c46", hair="#2e2622", hair_sh="#1a1512", eye_y=0.13, eye_x=0.05,
                  side_eye=0.085),
}


def seen(tint):
    return multiply("#" + tint.lstrip("#"), T_BASE)


# ---------------------------------------------------------------------------------------------
# Heads
# ---------------------------------------------------------------------------------------------


def skull(kind, view):
    if kind == "security":
        if view == "side":
            return union(ellipse(-0.01, 0.115, 0.122, 0.122), ellipse(0.045, 0.045, 0.085, 0.06))
        return union(ellipse(0, 0.118, 0.128, 0.122), ellipse(0, 0.05, 0.118, 0.068))
    if view == "side":
        return blob([(-0.115, 0.2), (-0.125, 0.1), (-0.1, 0.03), (-0.02, -0.012), (0.07, -0.016), (0.118, 0.0),
                     (0.126, 0.06), (0.122, 0.14), (0.09, 0.215), (0.0, 0.235), (-0.08, 0.228)])
    return blob([(0.0, 0.238), (0.09, 0.225), (0.125, 0.17), (0.128, 0.1), (0.115, 0.035), (0.07, -0.01),
                 (0.0, -0.018), (-0.07, -0.01), (-0.115, 0.035), (-0.128, 0.1), (-0.125, 0.17), (-0.09, 0.225)])


def head(art, kind, view):
    f = FACES[kind]
    sk, sh = f["skin"], f["shade"]
    s = skull(kind, view)
    if view == "side":
        ear = ellipse(-0.03, 0.1, 0.026, 0.034)
    else:
        ear = None
        for sx in (-1, 1):
            e = ellipse(sx * 0.122, 0.1, 0.021, 0.032)
            art.fill(e, sk, OUT, LINE)
            art.line([(sx * 0.126, 0.116), (sx * 0.132, 0.1), (sx * 0.126, 0.084)], sh, LINE_IN)
    art.fill(s, sk)
    art.fill(shade_side(s, 0.025, 0.028), sh)
    if kind == "guard" and view != "back":
        jaw = s.intersection(rect(-1, -1, 1, 0.05))
        art.fill(jaw, "#5a4030", opacity=0.28)
    # hair at the sides and back, under the hat
    if view == "front":
        for sx in (-1, 1):
            h = ellipse(sx * 0.118, 0.15, 0.026, 0.04).intersection(s.buffer(0.004))
            art.fill(h, f["hair"])
    elif view == "side":
        h = s.intersection(poly([(-0.2, 0.06), (-0.06, 0.08), (0.0, 0.16), (0.02, 0.3), (-0.2, 0.3)]))
        art.fill(h, f["hair"])
        art.fill(shade_side(h, 0.01, 0.02), f["hair_sh"])
    else:
        h = s.intersection(rect(-1, 0.05, 1, 1))
        art.fill(h, f["hair"])
        art.fill(shade_side(h, 0.0, 0.02), f["hair_sh"])
        art.line([(-0.05, 0.06), (0.05, 0.06)], f["hair_sh"], LINE_FINE)
    art.outline(s, OUT, LINE)
    if view == "side":
        art.fill(ear, sk, OUT, LINE)
        art.line([(-0.034, 0.115), (-0.042, 0.1), (-0.034, 0.085)], sh, LINE_IN)
    # nose
    if kind == "security":
        if view == "front":
            art.fill(ellipse(0, 0.078, 0.028, 0.022), mix(sk, "#e08070", 0.35), OUT, LINE_IN)
            art.fill(ellipse(-0.008, 0.084, 0.008, 0.006), light(sk, 0.5))
        elif view == "side":
            art.fill(ellipse(0.118, 0.08, 0.026, 0.024), mix(sk, "#e08070", 0.35), OUT, LINE_IN)
    else:
        if view == "front":
            art.line([(0.0, 0.1), (0.01, 0.07), (-0.012, 0.066)], sh, LINE_IN)
        elif view == "side":
            art.fill(poly([(0.118, 0.11), (0.142, 0.07), (0.118, 0.064)]), sk, OUT, LINE_IN)
            art.fill(ellipse(0.07, 0.055, 0.02, 0.012), "#5a4030", opacity=0.2)
    if kind == "guard":
        # the helmet's chin strap, worn by every guard
        if view == "front":
            for sx in (-1, 1):
                art.line([(sx * 0.122, 0.16), (sx * 0.118, 0.06), (sx * 0.07, 0.0)], "#2a2a2a", 0.013)
            art.line([(-0.07, 0.0), (0.0, -0.012), (0.07, 0.0)], "#2a2a2a", 0.013)
        elif view == "side":
            art.line([(0.0, 0.16), (0.02, 0.06), (0.07, -0.008)], "#2a2a2a", 0.013)
            art.fill(circle(0.0, 0.15, 0.01), "#55555f", OUT, LINE_FINE)


def face(art, kind, expr):
    f = FACES[kind]
    y = f["eye_y"]
    side = expr == "face_side"
    eyes = [(f["side_eye"], y)] if side else [(-f["eye_x"], y), (f["eye_x"], y)]
    brow_c = dark(f["hair"], 0.35) if kind == "security" else f["hair"]
    for i, (x, ey) in enumerate(eyes):
        sx = 1 if (side or x > 0) else -1
        if expr in ("face_front", "face_side"):
            art.fill(ellipse(x, ey, 0.02, 0.022), EYE, OUT, LINE_IN)
            art.fill(circle(x + (0.006 if side else 0.0), ey - 0.003, 0.011), PUPIL)
            art.fill(circle(x + (0.009 if side else 0.003), ey + 0.002, 0.0035), EYE)
            # a heavy lid and a stern brow sloping toward the nose
            art.fill(ellipse(x, ey + 0.02, 0.024, 0.012).intersection(ellipse(x, ey, 0.03, 0.03)),
                     f["skin"] if kind == "security" else f["shade"], OUT, LINE_FINE)
            if side:
                art.fill(thick([(x - 0.028, ey + 0.04), (x + 0.028, ey + 0.028)], 0.014), brow_c, OUT, LINE_FINE)
            else:
                art.fill(thick([(x + sx * 0.03, ey + 0.04), (x - sx * 0.022, ey + 0.028)], 0.014), brow_c, OUT, LINE_FINE)
        elif expr == "face_blink":
            art.line([(x - 0.022, ey + 0.002), (x, ey - 0.008), (x + 0.022, ey + 0.002)], OUT, LINE_IN)
            art.fill(thick([(x + sx * 0.03, ey + 0.036), (x - sx * 0.022, ey + 0.026)], 0.014), brow_c, OUT, LINE_FINE)
        elif expr == "face_alert":
            art.fill(ellipse(x, ey, 0.026, 0.03), EYE, OUT, LINE_IN)
            art.fill(circle(x, ey, 0.008), PUPIL)
            art.fill(thick([(x + sx * 0.028, ey + 0.055), (x - sx * 0.022, ey + 0.05)], 0.014), brow_c, OUT, LINE_FINE)
        elif expr == "face_ko":
            for a in (45, -45):
                art.fill(turn(rrect(x - 0.022, ey - 0.005, x + 0.022, ey + 0.005, 0.004), a, origin=(x, ey)), OUT)
        else:
            raise KeyError(expr)
    mx = 0.085 if side else 0.0
    my = 0.035
    if expr == "face_alert":
        mouth = ellipse(mx, my, 0.026 if side else 0.034, 0.026)
        art.fill(mouth, "#5a1a22", OUT, LINE_IN)
        art.fill(ellipse(mx, my - 0.014, 0.018 if side else 0.022, 0.009).intersection(mouth), "#e86a7a")
    elif expr == "face_ko":
        art.line([(mx - 0.03, my), (mx - 0.01, my + 0.008), (mx + 0.01, my - 0.004), (mx + 0.03, my + 0.004)], OUT,
                 LINE_IN)
        art.fill(ellipse(mx + 0.012, my - 0.014, 0.012, 0.014), "#e86a7a", OUT, LINE_FINE)
    else:
        if side:
            art.line([(mx - 0.02, my + 0.002), (mx + 0.025, my - 0.004)], OUT, LINE_IN)
        else:
            art.line([(-0.026, my - 0.002), (0.0, my + 0.004), (0.026, my - 0.002)], OUT, LINE_IN)
    if kind == "security":
        # a bushy moustache (drawn with the face so the shouting mouth can lift it)
        lift = 0.012 if expr == "face_alert" else 0.0
        if side:
            m = blob([(0.062, 0.064 + lift), (0.1, 0.068 + lift), (0.118, 0.058 + lift), (0.11, 0.044 + lift),
                      (0.085, 0.046 + lift), (0.064, 0.05 + lift)])
        else:
            m = blob([(0.0, 0.066 + lift), (0.05, 0.066 + lift), (0.072, 0.046 + lift), (0.04, 0.042 + lift),
                      (0.0, 0.052 + lift), (-0.04, 0.042 + lift), (-0.072, 0.046 + lift), (-0.05, 0.066 + lift)])
        art.fill(m, f["hair"], OUT, LINE_IN)
        art.fill(shade_side(m, 0.0, 0.008), f["hair_sh"])
        art.outline(m, OUT, LINE_IN)


# ---------------------------------------------------------------------------------------------
# Torsos
# ---------------------------------------------------------------------------------------------


def sym(half):
    left = [(-x, y) for x, y in reversed(half[1:-1])]
    return half + left


def silhouette(kind, view):
    if kind == "security":
        if view == "side":
            return blob([(0.03, 0.325), (0.075, 0.3), (0.11, 0.22), (0.148, 0.11), (0.14, 0.02), (0.09, -0.028),
                         (0.0, -0.03), (-0.07, -0.027), (-0.1, 0.02), (-0.105, 0.12), (-0.1, 0.23), (-0.075, 0.3),
                         (-0.03, 0.328)])
        return blob(sym([(0.0, 0.326), (0.06, 0.324), (0.115, 0.305), (0.14, 0.25), (0.156, 0.13), (0.158, 0.06),
                         (0.145, 0.0), (0.11, -0.028), (0.0, -0.031)]))
    if view == "side":
        return blob([(0.03, 0.325), (0.085, 0.3), (0.115, 0.22), (0.11, 0.12), (0.09, 0.03), (0.07, -0.027),
                     (0.0, -0.031), (-0.07, -0.027), (-0.095, 0.03), (-0.105, 0.14), (-0.1, 0.24), (-0.075, 0.305),
                     (-0.03, 0.325)])
    return blob(sym([(0.0, 0.326), (0.065, 0.324), (0.135, 0.305), (0.158, 0.26), (0.155, 0.18), (0.135, 0.08),
                     (0.125, 0.01), (0.105, -0.028), (0.0, -0.031)]))


def band_y(sil, y0, y1):
    return sil.intersection(rect(-1, y0, 1, y1))


def belt(art, view, sil, y=0.02, color="#1a1a22", buckle=SILVER, h=0.03, front_x=0.09):
    art.fill(band_y(sil, y - h / 2, y + h / 2), color, OUT, LINE_FINE)
    if view == "back" or not buckle:
        return
    bx = 0.0 if view == "front" else front_x
    art.fill(rrect(bx - 0.022, y - 0.02, bx + 0.022, y + 0.02, 0.006), buckle, OUT, LINE_IN)
    art.fill(rrect(bx - 0.01, y - 0.009, bx + 0.01, y + 0.009, 0.003), color)


def trousers_top(art, sil, c, y=0.0):
    art.fill(band_y(sil, -1, y), c["trousers"])


def shield_badge(art, x, y, s=1.0, color=GOLD):
    b = poly([(x - 0.02 * s, y + 0.02 * s), (x + 0.02 * s, y + 0.02 * s), (x + 0.02 * s, y - 0.004 * s),
              (x, y - 0.024 * s), (x - 0.02 * s, y - 0.004 * s)])
    art.fill(b, color, OUT, LINE_FINE)
    art.fill(star(x, y, 0.009 * s, 0.004 * s, 5), dark(color, 0.3))


def sec_1(art, view, sil, c):
    base = c["base"]
    trousers_top(art, sil, c, 0.005)
    if view == "front":
        art.fill(poly([(-0.05, 0.33), (0.05, 0.33), (0.0, 0.28)]), light(base, 0.3), OUT, LINE_FINE)
        art.fill(poly([(-0.012, 0.3), (0.012, 0.3), (0.02, 0.12), (0.0, 0.1), (-0.02, 0.12)]), "#1f2433", OUT, LINE_FINE)
        art.line([(0.0, 0.1), (0.0, 0.03)], dark(base, 0.3), LINE_FINE)
        for sx in (-1, 1):
            art.fill(rrect(sx * 0.04, 0.17, sx * 0.115, 0.225, 0.006), dark(base, 0.1), OUT, LINE_FINE)
            art.fill(rrect(sx * 0.1, 0.292, sx * 0.15, 0.308, 0.005), dark(base, 0.4), OUT, LINE_FINE)
        shield_badge(art, -0.078, 0.255)
        for y in (0.2, 0.14, 0.08):
            art.fill(circle(0.0, y, 0.005), light(base, 0.4))
    elif view == "side":
        art.fill(rrect(0.04, 0.17, 0.11, 0.225, 0.006), dark(base, 0.1), OUT, LINE_FINE)
        shield_badge(art, 0.07, 0.255)
        art.fill(poly([(0.07, 0.305), (0.088, 0.305), (0.13, 0.14), (0.118, 0.13)]), "#1f2433", OUT, LINE_FINE)
    else:
        for sx in (-1, 1):
            art.fill(rrect(sx * 0.1, 0.292, sx * 0.15, 0.308, 0.005), dark(base, 0.4), OUT, LINE_FINE)
        art.line([(-0.1, 0.26), (0.1, 0.26)], dark(base, 0.2), LINE_FINE)
    belt(art, view, sil, y=0.018, front_x=0.12)


def sec_2(art, view, sil, c, yellow="#f6c21c"):
    base = c["base"]
    trousers_top(art, sil, c, -0.005)
    art.fill(band_y(sil, 0.17, 0.2), yellow, OUT, LINE_FINE)
    if view == "front":
        art.line([(0.0, 0.33), (0.0, 0.0)], dark(base, 0.4), LINE_IN)
        art.fill(rrect(-0.07, 0.3, 0.07, 0.33, 0.012), dark(base, 0.2), OUT, LINE_FINE)
        for sx in (-1, 1):
            art.fill(rrect(sx * 0.095, 0.29, sx * 0.155, 0.31, 0.006), yellow, OUT, LINE_FINE)
            art.fill(rrect(sx * 0.04, 0.06, sx * 0.11, 0.12, 0.008), dark(base, 0.15), OUT, LINE_FINE)
        art.fill(circle(-0.075, 0.245, 0.02), yellow, OUT, LINE_FINE)
        art.fill(circle(-0.075, 0.245, 0.009), dark(base, 0.1))
    elif view == "side":
        art.fill(rrect(-0.02, 0.29, 0.06, 0.31, 0.006), yellow, OUT, LINE_FINE)
        art.fill(rrect(0.04, 0.06, 0.12, 0.12, 0.008), dark(base, 0.15), OUT, LINE_FINE)
        art.line([(0.09, 0.3), (0.13, 0.18), (0.145, 0.06)], dark(base, 0.4), LINE_IN)
    else:
        for sx in (-1, 1):
            art.fill(rrect(sx * 0.095, 0.29, sx * 0.155, 0.31, 0.006), yellow, OUT, LINE_FINE)
        art.fill(rrect(-0.07, 0.23, 0.07, 0.27, 0.008), yellow, OUT, LINE_FINE)
    art.fill(band_y(sil, -0.04, 0.02), dark(base, 0.25), OUT, LINE_FINE)


def sec_3(art, view, sil, c, lining="#e8702a", print_c="#f2f2f2"):
    base = c["base"]
    rib = dark(base, 0.3)
    if view == "front":
        art.fill(rrect(-0.07, 0.3, 0.07, 0.33, 0.012), rib, OUT, LINE_FINE)
        art.fill(poly([(-0.02, 0.31), (0.02, 0.31), (0.0, 0.28)]), lining)
        art.line([(0.0, 0.3), (0.0, 0.02)], "#8a8a96", LINE_IN)
        art.fill(rrect(-0.115, 0.21, -0.04, 0.26, 0.008), print_c, OUT, LINE_FINE)
        art.fill(rect(-0.105, 0.228, -0.05, 0.242), base)
        for sx in (-1, 1):
            art.fill(poly([(sx * 0.05, 0.16), (sx * 0.11, 0.16), (sx * 0.1, 0.06), (sx * 0.06, 0.07)]), dark(base, 0.2),
                     OUT, LINE_FINE)
    elif view == "side":
        art.fill(rrect(-0.04, 0.3, 0.06, 0.33, 0.012), rib, OUT, LINE_FINE)
        art.fill(rrect(0.02, 0.21, 0.1, 0.26, 0.008), print_c, OUT, LINE_FINE)
        art.fill(rect(0.03, 0.228, 0.09, 0.242), base)
    else:
        art.fill(rrect(-0.07, 0.303, 0.07, 0.33, 0.012), rib, OUT, LINE_FINE)
        panel = rrect(-0.13, 0.17, 0.13, 0.25, 0.01).intersection(sil)
        art.fill(panel, print_c, OUT, LINE_IN)
        for k in range(8):  # bold blocks printed on the back read as the staff print
            x = -0.105 + k * 0.03
            art.fill(rrect(x, 0.19, x + 0.02, 0.23, 0.003), base)
    hem = band_y(sil, -0.04, 0.025)
    art.fill(hem, rib, OUT, LINE_FINE)
    for k in range(12):
        x = -0.15 + k * 0.027
        art.fill(rect(x - 0.002, -0.03, x + 0.002, 0.02).intersection(hem), dark(rib, 0.3))


def guard_vest(art, view, sil, c, vest, pouch, helmet_strap=False):
    if view == "front":
        v = sil.intersection(rect(-1, 0.04, 1, 0.3)).difference(poly([(-0.06, 0.34), (0.06, 0.34), (0.0, 0.24)]))
        art.fill(v, vest, OUT, LINE_IN)
        for y in (0.2, 0.17, 0.14):
            art.line([(-0.12, y), (0.12, y)], dark(vest, 0.3), LINE_FINE)
        for x in (-0.085, 0.0, 0.085):
            art.fill(rrect(x - 0.03, 0.05, x + 0.03, 0.12, 0.008), pouch, OUT, LINE_FINE)
            art.fill(rrect(x - 0.03, 0.1, x + 0.03, 0.12, 0.006), dark(pouch, 0.2), OUT, LINE_FINE)
        art.fill(rrect(0.05, 0.22, 0.12, 0.26, 0.006), dark(vest, 0.2), OUT, LINE_FINE)
    elif view == "side":
        v = sil.intersection(rect(-0.11, 0.04, 0.12, 0.3))
        art.fill(v, vest, OUT, LINE_IN)
        for y in (0.2, 0.17, 0.14):
            art.line([(-0.1, y), (0.11, y)], dark(vest, 0.3), LINE_FINE)
        art.fill(rrect(0.02, 0.05, 0.09, 0.12, 0.008), pouch, OUT, LINE_FINE)
        art.fill(rrect(0.02, 0.1, 0.09, 0.12, 0.006), dark(pouch, 0.2), OUT, LINE_FINE)
    else:
        v = sil.intersection(rect(-1, 0.04, 1, 0.3))
        art.fill(v, vest, OUT, LINE_IN)
        for y in (0.24, 0.2, 0.16, 0.12):
            art.line([(-0.12, y), (0.12, y)], dark(vest, 0.3), LINE_FINE)
        art.fill(rrect(-0.025, 0.25, 0.025, 0.29, 0.006), dark(vest, 0.25), OUT, LINE_FINE)


def guard_1(art, view, sil, c):
    art.fill(band_y(sil, -1, 0.0), c["trousers"])
    guard_vest(art, view, sil, c, "#5e6a3e", "#4a5430")
    belt(art, view, sil, y=0.018, color="#2e2e24", buckle="#8a8a70", front_x=0.1)


def guard_2(art, view, sil, c, plate="#3c5288", plate_hi="#5a74b0"):
    art.fill(band_y(sil, -1, 0.0), c["trousers"])
    if view == "front":
        chest = blob([(-0.12, 0.29), (0.0, 0.3), (0.12, 0.29), (0.13, 0.2), (0.0, 0.165), (-0.13, 0.2)])
        shaded(art, chest, plate, dark(plate, 0.3), dx=0.02, dy=0.02)
        art.line([(-0.08, 0.27), (-0.02, 0.28)], plate_hi, LINE_IN)
        for k, y in enumerate((0.14, 0.1, 0.06)):
            seg = rrect(-0.1 + k * 0.008, y - 0.018, 0.1 - k * 0.008, y + 0.018, 0.01)
            art.fill(seg, plate, OUT, LINE_IN)
        for sx in (-1, 1):
            pad = ellipse(sx * 0.122, 0.29, 0.04, 0.03)
            art.fill(pad, plate, OUT, LINE_IN)
    elif view == "side":
        chest = blob([(0.0, 0.3), (0.11, 0.28), (0.125, 0.2), (0.09, 0.165), (-0.05, 0.18), (-0.1, 0.26)])
        shaded(art, chest, plate, dark(plate, 0.3), dx=0.02, dy=0.02)
        for y in (0.14, 0.1, 0.06):
            art.fill(rrect(-0.09, y - 0.018, 0.11, y + 0.018, 0.01).intersection(sil.buffer(0.006)), plate, OUT, LINE_IN)
        art.fill(ellipse(0.0, 0.29, 0.06, 0.04), plate, OUT, LINE_IN)
    else:
        back = blob([(-0.12, 0.3), (0.12, 0.3), (0.13, 0.16), (0.0, 0.13), (-0.13, 0.16)])
        shaded(art, back, plate, dark(plate, 0.3), dx=0.02, dy=0.02)
        for sx in (-1, 1):
            art.fill(ellipse(sx * 0.122, 0.29, 0.04, 0.03), plate, OUT, LINE_IN)
    belt(art, view, sil, y=0.018, color="#1a2033", buckle=SILVER, front_x=0.095)


def guard_3(art, view, sil, c):
    import random
    rnd = random.Random({"front": 11, "side": 13, "back": 17}[view])
    cols = ("#4a4e54", "#9a9ea2", "#34373c", "#b4b8bc")
    for i in range(34):
        x, y = rnd.uniform(-0.16, 0.16), rnd.uniform(-0.03, 0.33)
        w, h = rnd.uniform(0.02, 0.05), rnd.uniform(0.012, 0.03)
        g = turn(rect(x - w / 2, y - h / 2, x + w / 2, y + h / 2), rnd.choice((0, 0, 90, 30, -30)), origin=(x, y))
        art.fill(g.intersection(sil), cols[i % len(cols)])
    art.fill(band_y(sil, -1, -0.004), c["trousers"])
    belt(art, view, sil, y=0.018, color="#222428", buckle="#8a8e92", front_x=0.1)
    strap = "#2a2c30"
    if view == "front":
        art.fill(thick([(-0.11, 0.3), (0.1, 0.04)], 0.024, "flat").intersection(sil), strap, OUT, LINE_FINE)
        for x in (-0.09, 0.09):
            art.fill(rrect(x - 0.026, -0.03, x + 0.026, 0.03, 0.006), "#3a3d42", OUT, LINE_FINE)
        art.fill(rrect(0.05, 0.2, 0.12, 0.25, 0.006), "#3a3d42", OUT, LINE_FINE)
    elif view == "side":
        art.fill(thick([(-0.02, 0.3), (0.05, 0.04)], 0.024, "flat").intersection(sil), strap, OUT, LINE_FINE)
        art.fill(rrect(0.05, -0.03, 0.11, 0.03, 0.006), "#3a3d42", OUT, LINE_FINE)
    else:
        art.fill(thick([(0.11, 0.3), (-0.1, 0.04)], 0.024, "flat").intersection(sil), strap, OUT, LINE_FINE)


def guard_4(art, view, sil, c):
    art.fill(band_y(sil, -1, 0.0), c["trousers"])
    strap = "#34383e"
    if view == "front":
        for sx in (-1, 1):
            art.fill(thick([(sx * 0.1, 0.31), (sx * 0.07, 0.04)], 0.022, "flat").intersection(sil), strap, OUT, LINE_FINE)
        art.fill(thick([(-0.09, 0.2), (0.09, 0.2)], 0.018, "flat"), strap, OUT, LINE_FINE)
        for x in (-0.09, -0.03, 0.03, 0.09):
            art.fill(rrect(x - 0.025, 0.05, x + 0.025, 0.11, 0.006), "#2a2d32", OUT, LINE_FINE)
        art.fill(circle(0.1, 0.25, 0.009), "#ff3040", OUT, LINE_FINE)
        art.fill(circle(-0.1, 0.25, 0.007), "#5ff07a", OUT, LINE_FINE)
    elif view == "side":
        art.fill(thick([(0.0, 0.31), (0.02, 0.04)], 0.022, "flat").intersection(sil), strap, OUT, LINE_FINE)
        art.fill(rrect(0.03, 0.05, 0.095, 0.11, 0.006), "#2a2d32", OUT, LINE_FINE)
        art.fill(circle(0.08, 0.25, 0.008), "#ff3040", OUT, LINE_FINE)
    else:
        art.fill(thick([(-0.1, 0.31), (0.08, 0.04)], 0.022, "flat").intersection(sil), strap, OUT, LINE_FINE)
        art.fill(thick([(0.1, 0.31), (-0.08, 0.04)], 0.022, "flat").intersection(sil), strap, OUT, LINE_FINE)
        art.fill(rrect(-0.06, 0.16, 0.06, 0.24, 0.012), "#2a2d32", OUT, LINE_IN)
        art.fill(rect(-0.045, 0.215, 0.045, 0.222), "#5ff07a")
    belt(art, view, sil, y=0.018, color="#141618", buckle="#55595e", front_x=0.1)


TORSOS = {("security", 1): sec_1, ("security", 2): sec_2, ("security", 3): sec_3,
          ("guard", 1): guard_1, ("guard", 2): guard_2, ("guard", 3): guard_3, ("guard", 4): guard_4}


def torso(art, kind, n, view, tints):
    c = dict(sleeve=seen(tints["sleeve"]), trousers=seen(tints["trousers"]))
    c["base"] = c["sleeve"]
    sil = silhouette(kind, view)
    art.fill(sil, c["base"])
    TORSOS[(kind, n)](art, view, sil, c)
    art.fill(shade_side(sil, 0.035, 0.03), "#10101a", opacity=0.22)
    art.outline(sil, OUT, LINE)


# ---------------------------------------------------------------------------------------------
# Hats (hat space: origin at the hat joint, head y 0.203; image x -0.16..0.16, y -0.048..0.112;
# the lower edge at y -0.044 must cover the head, about +-0.14 wide)
# ---------------------------------------------------------------------------------------------


def peaked(art, view, crown_c, band_c, visor_c, badge):
    sh = dark(crown_c, 0.25)
    if view == "side":
        crown = blob([(-0.136, -0.02), (-0.142, 0.04), (-0.1, 0.08), (0.05, 0.088), (0.138, 0.062), (0.125, -0.02)])
        art.fill(crown, crown_c)
        art.fill(shade_side(crown, 0.02, 0.02), sh)
        art.outline(crown, OUT, LINE)
        art.fill(rrect(-0.135, -0.044, 0.125, -0.012, 0.008), band_c, OUT, LINE_IN)
        art.fill(blob([(0.06, -0.04), (0.12, -0.042), (0.148, -0.038), (0.135, -0.026), (0.08, -0.024)]), visor_c, OUT,
                 LINE_IN)
        shield_badge(art, 0.1, 0.035, 0.8, badge)
    else:
        crown = blob([(-0.13, -0.02), (-0.146, 0.05), (-0.09, 0.085), (0.0, 0.092), (0.09, 0.085), (0.146, 0.05),
                      (0.13, -0.02)])
        art.fill(crown, crown_c)
        art.fill(shade_side(crown, 0.02, 0.02), sh)
        art.outline(crown, OUT, LINE)
        art.fill(rrect(-0.135, -0.044, 0.135, -0.012, 0.008), band_c, OUT, LINE_IN)
        if view == "front":
            shield_badge(art, 0.0, 0.03, 1.0, badge)
            v = ellipse(0, -0.034, 0.125, 0.0085).intersection(rect(-1, -0.07, 1, -0.031))
            art.fill(v, visor_c, OUT, LINE_IN)


def baseball(art, view, cap, visor, emblem):
    sh = dark(cap, 0.3)
    if view == "side":
        crown = ellipse(-0.01, -0.04, 0.135, 0.125).intersection(rect(-1, -0.044, 1, 1))
        art.fill(crown, cap)
        art.fill(shade_side(crown, 0.02, 0.02), sh)
        art.outline(crown, OUT, LINE)
        art.fill(blob([(0.08, -0.03), (0.14, -0.036), (0.158, -0.044), (0.12, -0.046), (0.07, -0.044)]), visor, OUT,
                 LINE_IN)
        art.fill(circle(0.06, 0.03, 0.016), emblem, OUT, LINE_FINE)
    else:
        crown = ellipse(0, -0.04, 0.14, 0.128).intersection(rect(-1, -0.044, 1, 1))
        art.fill(crown, cap)
        art.fill(shade_side(crown, 0.02, 0.02), sh)
        for x in (-0.07, 0.07):
            art.line([(0.0, 0.086), (x * 1.4, -0.04)], sh, LINE_FINE)
        art.outline(crown, OUT, LINE)
        art.fill(circle(0, 0.086, 0.01), sh, OUT, LINE_FINE)
        if view == "front":
            art.fill(rrect(-0.04, 0.0, 0.04, 0.05, 0.01), emblem, OUT, LINE_FINE)
            art.fill(star(0, 0.025, 0.016, 0.007, 5), cap)
            art.fill(ellipse(0, -0.034, 0.13, 0.0085).intersection(rect(-1, -0.06, 1, -0.031)), visor, OUT, LINE_IN)
        else:
            art.fill(rrect(-0.03, -0.044, 0.03, -0.028, 0.004), "#1a1a1a", OUT, LINE_FINE)


def beanie(art, view, knit):
    sh = dark(knit, 0.4)
    crown = ellipse(0 if view != "side" else -0.008, -0.03, 0.138, 0.12).intersection(rect(-1, -0.03, 1, 1))
    art.fill(crown, knit)
    art.fill(shade_side(crown, 0.02, 0.02), sh)
    for k in range(-3, 4):
        art.line([(k * 0.035, -0.02), (k * 0.022, 0.07)], sh, LINE_FINE)
    art.outline(crown, OUT, LINE)
    cuff = rrect(-0.142, -0.046, 0.142, -0.012, 0.012)
    art.fill(cuff, light(knit, 0.08), OUT, LINE_IN)
    art.fill(rect(-0.142, -0.032, 0.142, -0.026).intersection(cuff), "#c8202a")


def helmet(art, view, shell_c, rim_c=None, visor=False, nv_mount=False, cover=False):
    sh = dark(shell_c, 0.3)
    rim_c = rim_c or dark(shell_c, 0.15)
    cx = 0.0 if view != "side" else -0.005
    shell = ellipse(cx, -0.035, 0.152, 0.142).intersection(rect(-1, -0.035, 1, 1))
    if view == "side":
        shell = shell.union(rrect(-0.155, -0.046, -0.06, -0.0, 0.01))
    art.fill(shell, shell_c)
    art.fill(shade_side(shell, 0.025, 0.025), sh)
    art.fill(ellipse(cx + 0.045, 0.06, 0.03, 0.014, rot=25).intersection(shell), light(shell_c, 0.3), opacity=0.8)
    if cover:
        net = union(stripes((-0.16, -0.05, 0.16, 0.12), 0.004, 0.028, angle=35),
                    stripes((-0.16, -0.05, 0.16, 0.12), 0.004, 0.028, angle=-35))
        art.fill(net.intersection(shell.buffer(-0.01)), dark(shell_c, 0.35), opacity=0.6)
    art.outline(shell, OUT, LINE)
    art.fill(rrect(-0.156, -0.046, 0.156 if view != "side" else 0.15, -0.028, 0.008), rim_c, OUT, LINE_IN)
    if visor:
        if view == "front":
            v = rrect(-0.12, 0.02, 0.12, 0.085, 0.02)
            art.fill(v, "#a8d8f0", OUT, LINE_IN)
            art.fill(v.intersection(rect(-0.08, 0.0, -0.04, 1)), "#ffffff", opacity=0.6)
        elif view == "side":
            v = blob([(0.02, 0.09), (0.11, 0.075), (0.15, 0.03), (0.12, 0.015), (0.04, 0.04)])
            art.fill(v, "#a8d8f0", OUT, LINE_IN)
        if view != "back":
            art.fill(circle(0.13 if view == "front" else 0.0, 0.02, 0.012), "#55595e", OUT, LINE_FINE)
    if nv_mount and view != "back":
        mx = 0.0 if view == "front" else 0.11
        art.fill(rrect(mx - 0.022, -0.02, mx + 0.022, 0.02, 0.006), "#3a3d42", OUT, LINE_IN)
        art.fill(rrect(mx - 0.008, -0.046, mx + 0.008, -0.015, 0.003), "#55595e", OUT, LINE_FINE)


HATS = {
    ("security", 1): lambda a, v: peaked(a, v, "#50607a", "#1f2433", "#15171e", GOLD),
    ("security", 2): lambda a, v: baseball(a, v, "#27345a", "#1a2240", "#f6c21c"),
    ("security", 3): lambda a, v: beanie(a, v, "#24242a"),
    ("guard", 1): lambda a, v: helmet(a, v, "#55683a", cover=True),
    ("guard", 2): lambda a, v: helmet(a, v, "#2e4478", visor=True),
    ("guard", 3): lambda a, v: helmet(a, v, "#7a7e84", cover=True),
    ("guard", 4): lambda a, v: helmet(a, v, "#26292e", nv_mount=True),
}


# ---------------------------------------------------------------------------------------------
# Limbs, boots, gear
# ---------------------------------------------------------------------------------------------

BOOT = "#22242a"
BOOT_SH = "#14151a"


def boot_side(art):
    upper = blob([(-0.04, 0.026), (0.02, 0.026), (0.04, 0.012), (0.088, 0.004), (0.098, -0.018), (0.094, -0.034),
                  (0.0, -0.036), (-0.036, -0.032), (-0.039, 0.0)])
    art.fill(upper, BOOT)
    art.fill(shade_side(upper, 0.0, 0.012), BOOT_SH)
    art.fill(upper.intersection(rect(-1, -1, 1, -0.026)), "#0c0c10")
    art.fill(ellipse(0.07, 0.0, 0.016, 0.006, rot=-20), "#4a4e58", opacity=0.9)
    for y in (0.022, 0.01):
        art.line([(0.0, y), (0.025, y)], "#4a4e58", LINE_FINE)
    art.outline(upper, OUT, LINE)


def boot_front(art):
    upper = blob([(-0.042, 0.0), (-0.035, 0.028), (0.0, 0.031), (0.035, 0.028), (0.042, 0.0), (0.039, -0.03),
                  (0.0, -0.035), (-0.039, -0.03)])
    art.fill(upper, BOOT)
    art.fill(shade_side(upper, 0.008, 0.01), BOOT_SH)
    art.fill(upper.intersection(rect(-1, -1, 1, -0.027)), "#0c0c10")
    art.fill(ellipse(0.008, 0.006, 0.013, 0.007), "#4a4e58", opacity=0.9)
    art.outline(upper, OUT, LINE)


def hand(art, kind):
    f = FACES[kind]
    palm = ellipse(0, -0.022, 0.033, 0.036)
    art.fill(ellipse(0.026, -0.012, 0.013, 0.019, rot=-25), f["skin"], OUT, LINE_IN)
    shaded(art, palm, f["skin"], f["shade"], dx=0.01, dy=0.012)


def radio(art):
    body = rrect(-0.022, -0.034, 0.022, 0.05, 0.008)
    art.fill(rrect(0.008, 0.045, 0.016, 0.086, 0.004), "#2a2a30", OUT, LINE_FINE)
    shaded(art, body, "#2e3038", "#1c1d22", dx=0.008, dy=0.0)
    for y in (0.03, 0.018, 0.006):
        art.line([(-0.012, y), (0.012, y)], "#5a5e68", LINE_FINE)
    art.fill(rrect(-0.014, -0.024, 0.014, -0.006, 0.003), "#8fd0a0", OUT, LINE_FINE)
    art.fill(circle(-0.012, 0.045, 0.004), "#ff3040")


def belt_gear(art, kind):
    if kind == "security":
        # a flashlight in a belt loop and a pouch
        art.fill(turn(rrect(-0.012, -0.07, 0.012, 0.04, 0.006), 10), "#3a3d44", OUT, LINE_IN)
        art.fill(turn(rrect(-0.017, 0.03, 0.017, 0.06, 0.006), 10), "#55595e", OUT, LINE_IN)
        art.fill(rrect(-0.045, -0.02, 0.03, 0.04, 0.01), "#1c1d22", OUT, LINE_IN)
        art.fill(rrect(-0.045, 0.02, 0.03, 0.04, 0.008), "#2a2c32", OUT, LINE_FINE)
        art.fill(circle(-0.008, 0.03, 0.004), SILVER)
    else:
        # a holstered baton: the stick through a loop, the grip end up
        art.fill(turn(rrect(-0.011, -0.075, 0.011, 0.07, 0.008), -18), "#1a1b20", OUT, LINE_IN)
        art.fill(turn(rrect(-0.014, 0.045, 0.014, 0.075, 0.006), -18), "#3a3d44", OUT, LINE_FINE)
        art.fill(rrect(-0.03, -0.01, 0.03, 0.02, 0.006), "#3a3a30", OUT, LINE_IN)


def shadow(art):
    art.fill(ellipse(0, 0, art.w / 2 * 0.98, art.h / 2 * 0.9), "#000000", opacity=0.22)
    art.fill(ellipse(0, 0, art.w / 2 * 0.8, art.h / 2 * 0.72), "#000000", opacity=0.3)
    art.fill(ellipse(0, 0, art.w / 2 * 0.58, art.h / 2 * 0.52), "#000000", opacity=0.3)


def goggles(art, view):
    """Night-vision goggles over the eyes (centre of the image at head y 0.15)."""
    housing, lens, glow = "#2a2d32", "#1c3a24", "#5ff07a"
    if view == "front":
        art.fill(rrect(-0.118, -0.02, 0.118, 0.0, 0.008), "#1a1b20", OUT, LINE_IN)
        bridge = rrect(-0.03, -0.01, 0.03, 0.04, 0.01)
        art.fill(bridge, housing, OUT, LINE_IN)
        for x in (-0.05, 0.05):
            tube = circle(x, -0.015, 0.032)
            art.fill(tube, housing, OUT, LINE_IN)
            art.fill(circle(x, -0.015, 0.021), lens, OUT, LINE_FINE)
            art.fill(circle(x, -0.015, 0.013), glow, opacity=0.85)
            art.fill(circle(x - 0.007, -0.008, 0.005), "#d8ffe0")
    else:
        art.fill(rrect(-0.118, -0.024, 0.05, -0.004, 0.008), "#1a1b20", OUT, LINE_IN)
        tube = rrect(0.02, -0.046, 0.118, 0.014, 0.014)
        art.fill(tube, housing, OUT, LINE_IN)
        art.fill(rrect(0.03, -0.04, 0.1, -0.028, 0.004), "#3a3d42")
        art.fill(rrect(0.104, -0.04, 0.116, 0.008, 0.004), glow, OUT, LINE_FINE)


# ---------------------------------------------------------------------------------------------


def drawers(limb_tints):
    d = {}
    for kind, skins in (("security", 3), ("guard", 4)):
        tints = limb_tints(kind)
        for view in ("side", "front", "back"):
            d["%s/head_%s" % (kind, view)] = (lambda k, v: lambda a: head(a, k, v))(kind, view)
            for n in range(1, skins + 1):
                prefix = kind if n == 1 else "%s/skin%d" % (kind, n)
                t = tints["default" if n == 1 else "skin%d" % n]
                d["%s/body_%s" % (prefix, view)] = (lambda k, n, v, t: lambda a: torso(a, k, n, v, t))(kind, n, view, t)
                d["%s/hat_%s" % (prefix, view)] = (lambda f, v: lambda a: f(a, v))(HATS[(kind, n)], view)
        for expr in ("face_side", "face_front", "face_blink", "face_alert", "face_ko"):
            d["%s/%s" % (kind, expr)] = (lambda k, e: lambda a: face(a, k, e))(kind, expr)
        d[kind + "/arm_upper"] = lambda a: limb(a, -0.022, -0.134, 0.038, 0.033)
        d[kind + "/arm_lower"] = lambda a: limb(a, -0.018, -0.131, 0.034, 0.031, cuff=0.018)
        d[kind + "/leg_upper"] = lambda a: limb(a, -0.028, -0.175, 0.045, 0.042)
        d[kind + "/leg_lower"] = lambda a: limb(a, -0.026, -0.165, 0.042, 0.036, cuff=0.02)
        d[kind + "/hand"] = (lambda k: lambda a: hand(a, k))(kind)
        d[kind + "/foot"] = boot_side
        d[kind + "/foot_front"] = boot_front
        d[kind + "/radio"] = radio
        d[kind + "/belt_gear"] = (lambda k: lambda a: belt_gear(a, k))(kind)
        d[kind + "/shadow"] = shadow
    d["guard/goggles_front"] = lambda a: goggles(a, "front")
    d["guard/goggles_side"] = lambda a: goggles(a, "side")
    return d
