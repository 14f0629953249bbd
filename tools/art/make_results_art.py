#!/usr/bin/env python3
"""Art of the results screen and the counters: season backdrops of the news studio, the three
televisions, the news reader's parts, the stars, the next button, the well-done badge, the digit
pictures of the sprite counters, and the thirty-nine trophy pictures.

Plain SVG in pixel space (100 px per world unit, y down), only the elements the game's SVG
rasteriser reads (see docs/art.md). Run with the system Python; it needs nothing else:

    /usr/bin/python3 tools/art/make_results_art.py
"""

import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")
INK = "#1f1b2a"
GOLD = "#e0b04a"
GOLD_D = "#a87a22"
SUSPICION = "#ffd23a"

SEASONS = {
    "france": dict(wall="#3d2f3f", panel="#5a4256", pattern="#c98f8a", trim="#e0b04a", floor="#7a4e34",
                   joint="#5e3a26", ceiling="#241c26", accent1="#8a2436", accent2="#2e4a8a", pool="#ffe6a0"),
    "russia": dict(wall="#24403f", panel="#355a57", pattern="#a8c0d0", trim="#d4a020", floor="#5a3e2e",
                   joint="#40291e", ceiling="#162424", accent1="#c8202a", accent2="#3f7fbf", pool="#e8f4ff"),
    "japan": dict(wall="#2b2430", panel="#e9dfc6", pattern="#3a2a22", trim="#b03a2e", floor="#a8a064",
                  joint="#7e7846", ceiling="#1c1820", accent1="#ff4fa0", accent2="#4fe0ff", pool="#ffb060"),
}


def svg(w, h, body, defs=""):
    d = "<defs>%s</defs>" % defs if defs else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s%s\n</svg>\n'
            % (w, h, w, h, d, body))


def write(rel, text):
    path = os.path.join(ROOT, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def rect(x, y, w, h, fill, rx=0, stroke=INK, sw=2, extra=""):
    s = ' stroke="%s" stroke-width="%g"' % (stroke, sw) if stroke else ""
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"%s %s/>' % (x, y, w, h, rx, fill, s, extra)


def circle(cx, cy, r, fill, stroke=INK, sw=2, extra=""):
    s = ' stroke="%s" stroke-width="%g"' % (stroke, sw) if stroke else ""
    return '<circle cx="%g" cy="%g" r="%g" fill="%s"%s %s/>' % (cx, cy, r, fill, s, extra)


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=2, extra=""):
    s = ' stroke="%s" stroke-width="%g"' % (stroke, sw) if stroke else ""
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"%s %s/>' % (cx, cy, rx, ry, fill, s, extra)


def poly(points, fill, stroke=INK, sw=2, extra=""):
    s = ' stroke="%s" stroke-width="%g" stroke-linejoin="round"' % (stroke, sw) if stroke else ""
    pts = " ".join("%g,%g" % p for p in points)
    return '<polygon points="%s" fill="%s"%s %s/>' % (pts, fill, s, extra)


def path(d, fill, stroke=INK, sw=2, extra=""):
    s = ' stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (stroke, sw) if stroke else ""
    return '<path d="%s" fill="%s"%s %s/>' % (d, fill, s, extra)


def line(x1, y1, x2, y2, stroke=INK, sw=2):
    return ('<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
            % (x1, y1, x2, y2, stroke, sw))


def star_points(cx, cy, r_out, r_in, n=5, turn=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def radial(id_, cx, cy, rx, ry, colour, alpha):
    return ('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="1" '
            'gradientTransform="matrix(%g 0 0 %g %g %g)"><stop offset="0" stop-color="%s" stop-opacity="%g"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
            % (id_, rx, ry, cx, cy, colour, alpha, colour))


# ---------------------------------------------------------------------------------------------
# Digits: bold rounded strokes, dark outline under a warm yellow core. 0.3 × 0.44 units.
# ---------------------------------------------------------------------------------------------

DIGIT_STROKES = {
    "0": ["M15 6 C4 6 5 14 5 22 C5 30 4 38 15 38 C26 38 25 30 25 22 C25 14 26 6 15 6 Z"],
    "1": ["M9 11 L16 6 L16 38", "M9 38 L23 38"],
    "2": ["M6 12 C8 4 24 4 24 13 C24 21 10 27 6 38 L25 38"],
    "3": ["M6 9 C12 3 24 5 23 13 C22 19 15 21 12 21 C18 21 25 24 24 31 C23 39 10 40 5 34"],
    "4": ["M20 38 L20 6 L5 28 L26 28"],
    "5": ["M23 6 L9 6 L7 19 C12 16 24 16 24 27 C24 38 11 40 5 34"],
    "6": ["M22 7 C12 4 6 12 6 25 C6 35 12 38 16 38 C22 38 25 33 25 28 C25 22 21 19 16 19 C11 19 7 22 6 26"],
    "7": ["M5 6 L25 6 C18 15 14 26 13 38"],
    "8": ["M15 21 C8 21 7 16 7 13 C7 8 11 6 15 6 C19 6 23 8 23 13 C23 16 22 21 15 21 C8 21 6 25 6 29 "
          "C6 35 10 38 15 38 C20 38 24 35 24 29 C24 25 22 21 15 21 Z"],
    "9": ["M24 18 C23 23 19 25 15 25 C10 25 6 22 6 15 C6 9 10 6 15 6 C21 6 24 10 24 18 C24 30 20 38 9 37"],
}


def digit_svg(strokes, w=30, h=44, colour=SUSPICION):
    body = ""
    for d in strokes:
        body += path(d, "none", INK, 9)
    for d in strokes:
        body += path(d, "none", colour, 4.5)
    return svg(w, h, body)


def make_digits():
    for ch, strokes in DIGIT_STROKES.items():
        write("results/digits/d" + ch, digit_svg(strokes))
    write("results/digits/empty", svg(30, 44, ""))
    dots = circle(15, 15, 3.6, SUSPICION, INK, 2.5) + circle(15, 31, 3.6, SUSPICION, INK, 2.5)
    write("results/digits/dots", svg(30, 44, dots))


# ---------------------------------------------------------------------------------------------
# The news studio backdrops (18 × 8 units, wide enough for 21:9 screens at half height 4).
# ---------------------------------------------------------------------------------------------


def backdrop(season):
    c = SEASONS[season]
    W, H = 1800, 800
    floor_y = 590
    defs = radial("pool", 900, 300, 700, 380, c["pool"], 0.22) + radial("spot", 0, 0, 1, 1, c["pool"], 0.35)
    b = rect(0, 0, W, H, c["wall"], stroke=None)
    # Wallpaper panels between pilasters.
    for i in range(9):
        x = 20 + i * 200
        b += rect(x + 14, 80, 172, floor_y - 120, c["panel"], 6, c["trim"], 3)
        if season == "france":
            for j in range(5):
                y = 120 + j * 85
                b += path("M%g %g l12 -16 l12 16 l-12 16 z" % (x + 88, y), c["pattern"], None, 0,
                          'opacity="0.55"')
        elif season == "russia":
            for j in range(5):
                y = 125 + j * 85
                cx = x + 100
                for k in range(6):
                    a = math.radians(k * 60)
                    b += line(cx, y, cx + 14 * math.cos(a), y + 14 * math.sin(a), c["pattern"], 2.5)
        else:
            for j in range(1, 4):
                b += line(x + 14, 80 + j * (floor_y - 120) / 4, x + 186, 80 + j * (floor_y - 120) / 4, c["pattern"], 5)
            b += line(x + 100, 80, x + 100, floor_y - 40, c["pattern"], 5)
    # Cornice and ceiling.
    b += rect(0, 0, W, 60, c["ceiling"], stroke=None)
    b += rect(0, 56, W, 16, c["trim"], stroke=INK, sw=2)
    # Floor: boards with joints.
    b += rect(0, floor_y, W, H - floor_y, c["floor"], stroke=None)
    b += rect(0, floor_y - 8, W, 14, c["trim"], stroke=INK, sw=2)
    for i in range(0, W, 90):
        b += line(i, floor_y + 10, i + 40, H, c["joint"], 3)
    for y in range(floor_y + 60, H, 60):
        b += line(0, y, W, y, c["joint"], 2)
    # Soft studio light over the middle.
    b += ellipse(900, 300, 700, 380, "url(#pool)", None)
    # A spotlight on the floor where the stolen piece is shown.
    b += ellipse(870, floor_y + 40, 200, 34, c["pool"], None, 0, 'opacity="0.18"')
    # A cup of an earlier heist on a wall shelf; the scene lays a haze over it.
    cx, cy = {"france": (700, 478), "russia": (700, 478), "japan": (755, 535)}[season]
    b += rect(cx - 70, cy + 28, 140, 12, c["trim"], 3, INK, 2.5)
    b += path("M{l} {t} L{r} {t} C{r} {m} {r2} {y0} {sr} {y1} L{sr} {y2} L{sl} {y2} L{sl} {y1} C{l2} {y0} {l} {m} {l} {t} Z".format(
        l=cx - 30, r=cx + 30, t=cy - 40, m=cy - 10, r2=cx + 14, l2=cx - 14, y0=cy - 2, y1=cy + 2, y2=cy + 18,
        sl=cx - 6, sr=cx + 6), "#c9c2d6", INK, 3)
    b += path("M%g %g q-16 4 -12 20 M%g %g q16 4 12 20" % (cx - 30, cy - 34, cx + 30, cy - 34), "none", INK, 3)
    b += rect(cx - 22, cy + 16, 44, 12, "#c9c2d6", 3, INK, 2.5)
    # Camera and studio lamps at the sides (pictograms, no lettering).
    for x, flip in ((310, 1), (1490, -1)):
        b += line(x, floor_y + 100, x - 40 * flip, floor_y + 190, INK, 8)
        b += line(x, floor_y + 100, x + 40 * flip, floor_y + 190, INK, 8)
        b += line(x, floor_y + 100, x, 330, INK, 8)
        b += poly([(x - 55, 250), (x + 55, 250), (x + 80, 340), (x - 80, 340)], "#2c2a36", INK, 3)
        b += ellipse(x, 340, 80, 14, c["pool"], INK, 3)
    # "On air" lamp as a red dot over the set.
    b += rect(850, 82, 100, 40, "#2c2a36", 8)
    b += circle(900, 102, 12, c["accent1"] if season != "japan" else "#ff3040", INK, 3)
    write("results/complete_" + season, svg(W, H, b, defs))


def cup_fog():
    defs = radial("fog", 120, 45, 120, 45, "#e8eef8", 0.55)
    write("results/cup_fog", svg(240, 90, ellipse(120, 45, 120, 45, "url(#fog)", None), defs))


# ---------------------------------------------------------------------------------------------
# Televisions.
# ---------------------------------------------------------------------------------------------


def tv(w, h, screen, frame="#3b3548", knobs=True):
    b = ""
    b += rect(4, 4, w - 8, h - 8, frame, 26, INK, 5)
    b += rect(18, 18, w - 36 - (70 if knobs else 0), h - 36, INK, 18, INK, 3)
    b += rect(26, 26, w - 52 - (70 if knobs else 0), h - 52, screen, 14, None)
    # A glint in the screen's upper corner.
    b += path("M%g %g q20 -4 60 -4" % (44, 46), "none", "#ffffff", 5, 'opacity="0.25"')
    if knobs:
        kx = w - 52
        b += circle(kx, 60, 16, "#c9c2d6", INK, 3) + line(kx, 60, kx + 9, 50, INK, 3)
        b += circle(kx, 110, 16, "#c9c2d6", INK, 3) + line(kx, 110, kx - 10, 100, INK, 3)
        for i in range(5):
            b += line(kx - 16, 150 + i * 12, kx + 16, 150 + i * 12, INK, 3)
    return b


def make_tvs():
    # The news TV: 5.2 × 3.4 units on short legs; the studio picture is drawn by the rig inside.
    w, h = 520, 340
    b = tv(w, h - 30, "#20304a")
    b += line(90, h - 34, 70, h - 4, INK, 8) + line(w - 90, h - 34, w - 70, h - 4, INK, 8)
    write("results/tv_news", svg(w, h, b))
    # The news picture behind the reader: a city skyline at night with a headline band.
    sw, sh = 380, 236
    s = rect(0, 0, sw, sh, "#22365a", stroke=None)
    for i, (x, bw, bh) in enumerate([(10, 40, 90), (55, 30, 130), (90, 50, 70), (150, 36, 150), (196, 44, 100),
                                     (250, 30, 120), (290, 48, 80), (340, 34, 140)]):
        s += rect(x, sh - 70 - bh, bw, bh, "#16243e", stroke=None)
        for wy in range(int(sh - 60 - bh), sh - 80, 18):
            s += rect(x + 8, wy, 6, 8, "#ffe6a0", stroke=None, extra='opacity="0.6"')
    s += rect(0, sh - 48, sw, 48, "#8a2436", stroke=None)
    s += rect(12, sh - 38, 90, 28, "#ffffff", 4, None)
    s += circle(30, sh - 24, 7, "#ff3040", None)
    for i in range(4):
        s += rect(120 + i * 62, sh - 30, 48, 12, "#f2e6c9", 3, None, 'opacity="0.8"')
    write("results/news_picture", svg(sw, sh, s))
    # The score TV: 4.6 × 2.6 units, clock and coin rows are separate pictures on it.
    write("results/tv_score", svg(460, 260, tv(460, 260, "#1d3b33")))
    # The star TV: a wide, low set for three stars.
    write("results/tv_stars", svg(460, 170, tv(460, 170, "#2a2140", knobs=False)))
    # Icons for the score rows.
    clock = circle(30, 30, 24, "#f2e6c9", INK, 4) + line(30, 30, 30, 14, INK, 4) + line(30, 30, 42, 36, INK, 4)
    clock += rect(24, 0, 12, 6, INK, 2, None)
    write("results/icon_clock", svg(60, 60, clock))
    coin = circle(30, 30, 24, GOLD, INK, 4) + circle(30, 30, 16, "none", GOLD_D, 3)
    coin += path("M24 22 L36 22 M24 38 L36 38 M30 18 L30 42", "none", GOLD_D, 4)
    write("results/icon_coin", svg(60, 60, coin))


# ---------------------------------------------------------------------------------------------
# The news reader (a rig: desk, body, head, eyes, mouth, arm with papers).
# ---------------------------------------------------------------------------------------------


def make_news_reader():
    base = "results/newsreader/"
    write(base + "desk", svg(300, 90, rect(4, 4, 292, 40, "#6b4a7a", 8, INK, 4) +
                         rect(20, 44, 260, 42, "#4a3356", 4, INK, 4) +
                         circle(150, 64, 12, SUSPICION, INK, 3)))
    body = path("M20 130 C20 60 50 30 100 30 C150 30 180 60 180 130 Z", "#2e4a8a", INK, 4)
    body += poly([(100, 32), (82, 70), (100, 120), (118, 70)], "#f2f2f6", INK, 3)
    body += poly([(100, 62), (92, 78), (100, 116), (108, 78)], "#c8202a", INK, 2.5)
    body += path("M70 32 L100 70 L130 32", "none", INK, 3)
    write(base + "body", svg(200, 130, body))
    head = ellipse(70, 72, 52, 58, "#e8b48e", INK, 4)
    head += path("M18 62 C16 20 44 8 70 8 C100 8 126 22 122 62 C112 40 96 32 70 32 C46 32 28 42 18 62 Z",
                 "#3a2a22", INK, 4)
    head += ellipse(16, 78, 8, 12, "#e8b48e", INK, 3) + ellipse(124, 78, 8, 12, "#e8b48e", INK, 3)
    head += path("M66 76 q4 12 -4 16", "none", INK, 3)
    write(base + "head", svg(140, 136, head))
    eyes = ellipse(16, 12, 10, 11, "#ffffff", INK, 3) + circle(18, 13, 4.5, INK, None)
    eyes += ellipse(60, 12, 10, 11, "#ffffff", INK, 3) + circle(62, 13, 4.5, INK, None)
    write(base + "eyes_open", svg(76, 26, eyes))
    write(base + "eyes_closed", svg(76, 26, path("M6 13 q10 6 20 0 M50 13 q10 6 20 0", "none", INK, 3.5)))
    write(base + "mouth_closed", svg(50, 24, path("M8 10 q17 10 34 0", "none", INK, 4)))
    write(base + "mouth_open", svg(50, 24, ellipse(25, 12, 15, 9, "#7a2030", INK, 3.5) +
                                   ellipse(25, 17, 8, 4, "#e07080", None)))
    arm = path("M14 8 L28 8 L30 90 L12 90 Z", "#2e4a8a", INK, 4) + circle(21, 96, 11, "#e8b48e", INK, 3)
    write(base + "arm", svg(44, 112, arm))
    paper = rect(4, 4, 82, 56, "#f2f2f6", 3, INK, 3)
    for i in range(4):
        paper += line(14, 18 + i * 11, 74 - (i % 2) * 16, 18 + i * 11, "#8a8aa0", 3)
    write(base + "paper", svg(90, 64, paper))


# ---------------------------------------------------------------------------------------------
# Stars, next button, well-done badge.
# ---------------------------------------------------------------------------------------------


def make_stars():
    pts = star_points(60, 62, 54, 24)
    write("results/star/star_dark", svg(120, 120, poly(pts, "#3c3552", INK, 5) +
                                       poly(star_points(60, 62, 36, 16), "#2d2840", None)))
    full = poly(pts, SUSPICION, INK, 5) + poly(star_points(60, 62, 34, 15), "#ffe98a", None)
    full += path("M40 44 q8 -8 18 -8", "none", "#ffffff", 5, 'opacity="0.7"')
    write("results/star/star_full", svg(120, 120, full))
    sparkle = ""
    for i in range(8):
        a = math.radians(i * 45)
        r1, r2 = (40, 60) if i % 2 == 0 else (44, 54)
        sparkle += line(60 + r1 * math.cos(a), 60 + r1 * math.sin(a), 60 + r2 * math.cos(a), 60 + r2 * math.sin(a),
                        "#fff4c0", 6)
    write("results/star/sparkle", svg(120, 120, sparkle))
    # Map icons of the level maps (dark and won).
    write("results/star/map_star_empty", svg(40, 40, poly(star_points(20, 21, 18, 8), "#3c3552", INK, 2.5)))
    write("results/star/map_star_full", svg(40, 40, poly(star_points(20, 21, 18, 8), SUSPICION, INK, 2.5)))


def make_buttons():
    b = circle(60, 60, 54, "#3f9a5a", INK, 5) + circle(60, 60, 44, "#4fb86c", None)
    b += poly([(42, 34), (86, 60), (42, 86)], "#f2f2f6", INK, 4)
    b += path("M28 44 q8 -18 30 -22", "none", "#ffffff", 6, 'opacity="0.35"')
    write("results/next_button", svg(120, 120, b))
    # The well-done badge: a gold rosette with ribbons and a big check mark, 2 × 2 units.
    w = ""
    w += poly([(70, 120), (40, 196), (66, 186), (80, 200), (96, 130)], "#8a2436", INK, 4)
    w += poly([(130, 120), (160, 196), (134, 186), (120, 200), (104, 130)], "#2e4a8a", INK, 4)
    w += poly(star_points(100, 92, 86, 70, 16), GOLD, INK, 5)
    w += circle(100, 92, 60, "#ffe98a", INK, 4) + circle(100, 92, 50, "none", GOLD_D, 3)
    w += path("M70 94 L92 116 L134 66", "none", INK, 22) + path("M70 94 L92 116 L134 66", "none", "#3f9a5a", 12)
    write("results/well_done", svg(200, 200, w))


# ---------------------------------------------------------------------------------------------
# Trophies: 1.6 × 1.6 units each, standing on the bottom edge. Each is a few bold shapes.
# ---------------------------------------------------------------------------------------------

S = 160


def plinth(colour="#6a5a48"):
    return rect(40, 138, 80, 18, colour, 4, INK, 3)


def t_bicorne():
    return plinth() + path("M18 110 C40 60 120 60 142 110 C110 96 50 96 18 110 Z", "#26222e", INK, 4) + \
        circle(80, 84, 9, "#c8202a", INK, 3) + path("M22 108 C60 96 100 96 138 108", "none", GOLD, 4)


def t_map():
    return plinth() + rect(26, 40, 108, 96, "#e8d6a8", 6, INK, 4) + \
        path("M40 60 q20 20 40 0 t40 10", "none", "#8a6a3a", 4) + \
        path("M100 96 l14 14 m0 -14 l-14 14", "none", "#c8202a", 5) + \
        path("M46 110 l10 -6 l10 6 l10 -6 l10 6 l10 -6", "none", "#8a6a3a", 3)


def t_cheese():
    return plinth() + poly([(20, 134), (140, 134), (140, 88), (20, 118)], "#f2d46a", INK, 4) + \
        poly([(20, 118), (140, 88), (110, 70)], "#ffe28a", INK, 4) + \
        circle(60, 122, 7, "#7fa0c8", INK, 2) + circle(100, 114, 9, "#7fa0c8", INK, 2) + circle(124, 124, 5, "#7fa0c8", INK, 2)


def t_fork():
    return plinth() + rect(74, 70, 12, 66, GOLD, 4, INK, 3) + \
        path("M56 30 L56 62 C56 76 104 76 104 62 L104 30", "none", INK, 12) + \
        path("M56 30 L56 62 C56 76 104 76 104 62 L104 30 M80 30 L80 70", "none", GOLD, 6)


def t_portrait(face="#e8b48e", frame=GOLD):
    return plinth() + rect(30, 22, 100, 116, frame, 6, INK, 4) + rect(42, 34, 76, 92, "#2e4a3a", 2, INK, 3) + \
        ellipse(80, 72, 18, 22, face, INK, 3) + path("M56 126 C56 96 104 96 104 126 Z", "#5a3a6a", INK, 3) + \
        path("M62 66 C62 44 98 44 98 66 C92 56 68 56 62 66 Z", "#3a2a22", INK, 3)


def t_flytrap():
    return plinth() + rect(56, 112, 48, 26, "#b0603a", 4, INK, 3) + line(80, 112, 80, 70, "#3f7a3a", 6) + \
        path("M80 70 C50 70 40 40 56 24 L80 60 Z", "#5aa04a", INK, 4) + \
        path("M80 70 C110 70 120 40 104 24 L80 60 Z", "#5aa04a", INK, 4) + \
        path("M58 30 l4 6 M66 40 l4 4 M102 30 l-4 6 M94 40 l-4 4", "none", "#ffffff", 3)


def t_diploma():
    return plinth() + rect(24, 60, 112, 40, "#f2ead2", 18, INK, 4) + \
        ellipse(24, 80, 10, 20, "#e2d6b2", INK, 3) + ellipse(136, 80, 10, 20, "#e2d6b2", INK, 3) + \
        rect(70, 56, 20, 48, "#c8202a", 2, INK, 3) + circle(80, 112, 12, GOLD, INK, 3)


def t_toolbox():
    return plinth() + rect(24, 74, 112, 62, "#c8202a", 6, INK, 4) + \
        path("M56 74 L56 56 L104 56 L104 74", "none", INK, 8) + rect(24, 96, 112, 8, "#8a2436", 0, INK, 2) + \
        rect(72, 92, 16, 16, "#d0d0d8", 2, INK, 2)


def t_ghost_mask():
    return plinth() + path("M36 40 C36 10 124 10 124 40 L124 100 C124 130 36 130 36 100 Z", "#f2f2f6", INK, 4) + \
        ellipse(62, 62, 12, 16, INK, None) + ellipse(98, 62, 12, 16, INK, None) + \
        path("M60 104 q20 -14 40 0", "none", INK, 5)


def t_helmet(colour="#a8a8b8"):
    return plinth() + path("M34 130 L34 70 C34 30 126 30 126 70 L126 130 Z", colour, INK, 4) + \
        rect(44, 72, 72, 10, INK, 2, None) + line(80, 86, 80, 126, INK, 5) + \
        path("M80 30 C90 10 110 12 118 24", "none", "#c8202a", 8)


def t_diamond(colour="#8fe0ff"):
    return plinth() + poly([(30, 64), (52, 36), (108, 36), (130, 64), (80, 130)], colour, INK, 4) + \
        path("M30 64 L130 64 M52 36 L66 64 L80 130 L94 64 L108 36 M66 64 L80 36 L94 64", "none", "#4aa8d0", 3) + \
        path("M58 46 l10 -4", "none", "#ffffff", 4)


def t_gold_bar():
    return plinth() + poly([(22, 134), (138, 134), (120, 92), (40, 92)], GOLD, INK, 4) + \
        poly([(40, 92), (120, 92), (108, 76), (52, 76)], "#ffe08a", INK, 4) + \
        poly([(52, 86), (108, 86), (112, 124), (48, 124)], "none", GOLD_D, 3) + \
        poly([(52, 76), (108, 76), (96, 54), (64, 54)], GOLD, INK, 4)


def t_smiling_lady():
    return t_portrait("#f0c8a0", "#c9a24a") + path("M72 80 q8 6 16 0", "none", INK, 3)


def t_matryoshka():
    return plinth() + path("M80 20 C58 20 52 40 56 56 C36 70 34 136 80 136 C126 136 124 70 104 56 C108 40 102 20 80 20 Z",
                           "#c8202a", INK, 4) + \
        ellipse(80, 44, 18, 18, "#f0d0b0", INK, 3) + circle(73, 44, 2.5, INK, None) + circle(87, 44, 2.5, INK, None) + \
        ellipse(80, 100, 22, 24, "#f2e6c9", INK, 3) + circle(80, 100, 9, GOLD, INK, 2)


def t_lifebuoy():
    b = plinth() + circle(80, 78, 56, "#f2f2f6", INK, 4) + circle(80, 78, 24, "#2a2140", INK, 4)
    for a in (45, 135, 225, 315):
        r = math.radians(a)
        b += path("M%g %g A56 56 0 0 1 %g %g L%g %g A24 24 0 0 0 %g %g Z" % (
            80 + 56 * math.cos(r - 0.35), 78 + 56 * math.sin(r - 0.35), 80 + 56 * math.cos(r + 0.35),
            78 + 56 * math.sin(r + 0.35), 80 + 24 * math.cos(r + 0.35), 78 + 24 * math.sin(r + 0.35),
            80 + 24 * math.cos(r - 0.35), 78 + 24 * math.sin(r - 0.35)), "#c8202a", INK, 3)
    return b


def t_spyglass():
    return plinth() + poly([(20, 110), (34, 96), (132, 44), (142, 62)], GOLD, INK, 4) + \
        poly([(50, 98), (60, 88), (66, 98)], "#a87a22", None) + ellipse(138, 52, 10, 14, "#8fe0ff", INK, 3) + \
        line(60, 104, 60, 136, INK, 5) + line(60, 104, 40, 136, INK, 5) + line(60, 104, 80, 136, INK, 5)


def t_griffin():
    return plinth() + path("M40 130 L50 80 C40 60 50 40 70 40 L86 24 L92 44 C110 50 120 70 112 96 L120 130 Z",
                           GOLD, INK, 4) + \
        path("M70 70 C90 40 130 36 140 50 C120 54 110 70 104 88", "#ffe08a", INK, 3) + circle(72, 52, 3, INK, None)


def t_identikit():
    b = plinth() + rect(28, 22, 104, 116, "#f2f2f6", 4, INK, 4)
    b += ellipse(80, 72, 30, 36, "#d8d8e0", INK, 3)
    b += line(28, 58, 132, 58, "#c8202a", 3) + line(28, 80, 132, 80, "#c8202a", 3) + line(28, 100, 132, 100, "#c8202a", 3)
    b += circle(70, 66, 3, INK, None) + circle(90, 66, 3, INK, None) + path("M70 92 l20 0", "none", INK, 3)
    return b


def t_book():
    return plinth() + poly([(24, 50), (80, 60), (80, 134), (24, 124)], "#3f7fbf", INK, 4) + \
        poly([(136, 50), (80, 60), (80, 134), (136, 124)], "#2e4a8a", INK, 4) + \
        path("M36 72 L70 78 M36 88 L70 94 M90 78 L124 72 M90 94 L124 88", "none", "#f2f2f6", 3)


def t_rocket():
    return plinth() + path("M80 14 C100 34 104 70 100 116 L60 116 C56 70 60 34 80 14 Z", "#f2f4f8", INK, 4) + \
        circle(80, 62, 12, "#3f7fbf", INK, 3) + poly([(60, 96), (40, 130), (62, 118)], "#c8202a", INK, 3) + \
        poly([(100, 96), (120, 130), (98, 118)], "#c8202a", INK, 3) + line(80, 116, 80, 138, INK, 6)


def t_safe():
    return plinth() + rect(28, 34, 104, 104, "#5a6470", 8, INK, 4) + rect(40, 46, 80, 80, "#6e7884", 4, INK, 3) + \
        circle(80, 86, 20, "#c9c2d6", INK, 3) + line(80, 86, 92, 76, INK, 4) + rect(106, 78, 8, 18, GOLD, 2, INK, 2)


def t_skull():
    return plinth() + path("M20 110 C20 60 60 40 100 50 C130 58 144 80 140 104 L120 104 L118 124 L100 112 L80 126 "
                           "L62 112 L40 124 Z", "#efe6d0", INK, 4) + \
        ellipse(104, 78, 12, 10, INK, None) + circle(130, 92, 4, INK, None)


def t_barometer():
    return plinth() + circle(80, 78, 56, "#8a5a34", INK, 4) + circle(80, 78, 42, "#f2ead2", INK, 3) + \
        line(80, 78, 106, 56, INK, 4) + circle(80, 78, 6, GOLD, INK, 2) + \
        path("M50 78 A30 30 0 0 1 110 78", "none", "#8a8aa0", 3)


def t_money_bag():
    return plinth() + path("M80 44 C30 60 24 136 80 136 C136 136 130 60 80 44 Z", "#b08a50", INK, 4) + \
        path("M62 40 L98 40 L88 52 L72 52 Z", "#b08a50", INK, 3) + line(66, 52, 94, 52, "#8a2436", 5) + \
        path("M70 80 C86 74 94 90 80 96 C66 102 74 118 92 112 M80 70 L80 124", "none", GOLD, 6)


def t_space_helmet():
    return plinth() + circle(80, 76, 58, "#f2f4f8", INK, 4) + ellipse(80, 74, 40, 34, "#2a3a6a", INK, 3) + \
        path("M56 62 q10 -12 26 -14", "none", "#ffffff", 5) + rect(60, 128, 40, 12, "#c8202a", 3, INK, 2)


def t_suitcase():
    return plinth() + rect(22, 58, 116, 78, "#3a3a40", 8, INK, 4) + path("M60 58 L60 42 L100 42 L100 58", "none", INK, 8) + \
        circle(80, 96, 16, SUSPICION, INK, 3) + \
        poly([(80, 96), (72, 84), (88, 84)], INK, None) + poly([(80, 96), (66, 104), (74, 110)], INK, None) + \
        poly([(80, 96), (94, 104), (86, 110)], INK, None)


def t_fan():
    b = plinth()
    for i in range(9):
        a = math.radians(200 + i * 17.5)
        b += poly([(80, 128), (80 + 70 * math.cos(a), 128 + 70 * math.sin(a)),
                   (80 + 70 * math.cos(a + 0.3), 128 + 70 * math.sin(a + 0.3))],
                  "#ff4fa0" if i % 2 else "#f2e6c9", INK, 2.5)
    return b + circle(80, 128, 6, GOLD, INK, 2)


def t_kabuto():
    return plinth() + path("M30 130 C20 100 30 56 80 52 C130 56 140 100 130 130 L110 112 L50 112 Z", "#3a3a48", INK, 4) + \
        path("M50 58 C40 30 50 14 62 12 L70 52 M110 58 C120 30 110 14 98 12 L90 52", GOLD, INK, 4) + \
        circle(80, 78, 10, GOLD, INK, 3)


def t_shell():
    b = plinth() + path("M80 30 C130 40 144 100 128 132 L32 132 C16 100 30 40 80 30 Z", "#f6c8b0", INK, 4)
    for x in (44, 62, 80, 98, 116):
        b += path("M80 30 Q%g 80 %g 132" % ((x + 80) / 2, x), "none", "#c08070", 3)
    return b


def t_statuette():
    return plinth() + rect(72, 100, 16, 38, GOLD, 2, INK, 3) + \
        path("M80 100 C60 100 56 70 72 60 C60 40 70 20 80 20 C90 20 100 40 88 60 C104 70 100 100 80 100 Z",
             GOLD, INK, 4) + path("M62 44 C40 30 40 16 46 10 M98 44 C120 30 120 16 114 10", "none", GOLD, 7)


def t_bonsai():
    return plinth() + poly([(44, 112), (116, 112), (106, 138), (54, 138)], "#3a6aa0", INK, 4) + \
        path("M80 112 C76 90 92 80 84 60", "none", "#6a4a2a", 9) + \
        ellipse(60, 56, 32, 18, "#4f8a3a", INK, 3) + ellipse(104, 46, 30, 18, "#5aa04a", INK, 3) + \
        ellipse(84, 30, 24, 14, "#5aa04a", INK, 3)


def t_vr():
    return plinth() + rect(24, 60, 112, 52, "#2a2a32", 18, INK, 4) + rect(34, 68, 92, 36, "#4fe0ff", 12, INK, 3) + \
        path("M24 80 C8 80 8 60 30 56 M136 80 C152 80 152 60 130 56", "none", INK, 6) + \
        path("M44 74 l20 0", "none", "#ffffff", 4)


def t_katana():
    return plinth() + line(20, 128, 140, 24, INK, 14) + line(20, 128, 140, 24, "#d8dce8", 7) + \
        line(20, 128, 52, 100, "#2a2a32", 12) + poly([(46, 92), (64, 110), (58, 114), (40, 96)], GOLD, INK, 3)


def t_robot(colour="#c9c2d6"):
    return plinth() + rect(44, 64, 72, 70, colour, 8, INK, 4) + rect(52, 22, 56, 42, colour, 8, INK, 4) + \
        circle(68, 42, 7, "#4fe0ff", INK, 3) + circle(92, 42, 7, "#4fe0ff", INK, 3) + line(80, 22, 80, 8, INK, 4) + \
        circle(80, 8, 5, "#ff3040", INK, 2) + rect(60, 84, 40, 24, "#2a2a32", 4, INK, 2)


def t_robot_dog():
    return plinth() + ellipse(76, 96, 42, 24, "#f2f4f8", INK, 4) + rect(100, 52, 40, 34, "#f2f4f8", 10, INK, 4) + \
        rect(108, 62, 24, 12, "#2a2a32", 4, None) + line(50, 114, 46, 136, INK, 8) + line(100, 114, 104, 136, INK, 8) + \
        path("M34 90 L18 70", "none", INK, 6)


def t_lucky_cat():
    return plinth() + ellipse(80, 104, 40, 34, "#f2f2f6", INK, 4) + circle(80, 56, 32, "#f2f2f6", INK, 4) + \
        poly([(54, 40), (58, 16), (74, 30)], "#f2f2f6", INK, 3) + poly([(106, 40), (102, 16), (86, 30)], "#f2f2f6", INK, 3) + \
        path("M66 56 q6 -6 12 0 M86 56 q6 -6 12 0", "none", INK, 3) + circle(80, 90, 7, GOLD, INK, 2) + \
        path("M114 96 C132 80 132 60 122 50", "none", INK, 14) + path("M114 96 C132 80 132 60 122 50", "none", "#f2f2f6", 8) + \
        line(62, 82, 98, 82, "#c8202a", 6)


def t_car():
    return plinth() + path("M16 118 L16 96 L40 92 L58 70 L106 70 L126 92 L144 98 L144 118 Z", "#c8202a", INK, 4) + \
        poly([(64, 76), (100, 76), (114, 92), (56, 92)], "#8fe0ff", INK, 3) + \
        circle(44, 120, 14, "#2a2a32", INK, 3) + circle(116, 120, 14, "#2a2a32", INK, 3)


def t_meteorite():
    return plinth() + poly([(30, 130), (24, 90), (50, 50), (96, 40), (134, 76), (130, 124), (96, 136)], "#5a4a6a", INK, 4) + \
        circle(70, 80, 8, "#ff4fa0", INK, 2) + circle(100, 100, 6, "#4fe0ff", INK, 2) + circle(94, 64, 5, "#ff4fa0", INK, 2)


def t_chip():
    b = plinth() + rect(40, 40, 80, 80, "#2a2a32", 6, INK, 4) + rect(58, 58, 44, 44, "#4fe0ff", 4, INK, 3)
    for i in range(5):
        y = 50 + i * 15
        b += line(26, y, 40, y, GOLD, 5) + line(120, y, 134, y, GOLD, 5)
    return b


TROPHIES = {
    "fr": [t_bicorne, t_map, t_cheese, t_fork, t_portrait, t_flytrap, t_diploma, t_toolbox, t_ghost_mask,
           t_helmet, t_diamond, t_gold_bar, t_smiling_lady],
    "ru": [t_matryoshka, t_lifebuoy, t_spyglass, t_griffin, t_identikit, t_book, t_rocket, t_safe, t_skull,
           t_barometer, t_money_bag, t_space_helmet, t_suitcase],
    "jp": [t_fan, t_kabuto, t_shell, t_statuette, t_bonsai, t_vr, t_katana, t_robot, t_robot_dog, t_lucky_cat,
           t_car, t_meteorite, t_chip],
}


def make_trophies():
    for prefix, drawers in TROPHIES.items():
        for n, draw in enumerate(drawers, start=1):
            write("trophies/%s_%02d" % (prefix, n), svg(S, S, draw()))


def main():
    make_digits()
    for season in SEASONS:
        backdrop(season)
    cup_fog()
    make_tvs()
    make_news_reader()
    make_stars()
    make_buttons()
    make_trophies()
    return 0


if __name__ == "__main__":
    sys.exit(main())
