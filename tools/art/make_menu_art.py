#!/usr/bin/env python3
"""Art of the menu screens: the main menu's night skyline, the intro comics, the global map with
its region badges, pins and padlocks, the level maps' streets and thirteen buildings per season
with their fences, the training hall and the room entrance, the hero's room per season, and the
buttons, plates and focus ring every menu shares.

Plain SVG in pixel space (100 px per world unit, y down), only the elements the game's SVG
rasteriser reads (see docs/art.md):

    /usr/bin/python3 tools/art/make_menu_art.py
"""

import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art", "menus")
INK = "#1f1b2a"
GOLD = "#e0b04a"
CREAM = "#f3e6c4"

SEASONS = {
    "france": dict(sky="#1d2240", sky2="#2c3160", far="#3a3560", wall="#5a4256", wall2="#3d2f3f", roof="#8a2436",
                   trim=GOLD, ground="#3a2c2a", street="#4a3a36", window="#ffe6a0", accent="#2e4a8a", floor="#7a4e34",
                   joint="#5e3a26"),
    "russia": dict(sky="#152a36", sky2="#21404c", far="#2b4a55", wall="#355a57", wall2="#24403f", roof="#c8202a",
                   trim="#d4a020", ground="#d8e2ea", street="#b8c6d2", window="#ffd89a", accent="#3f7fbf",
                   floor="#5a3e2e", joint="#40291e"),
    "japan": dict(sky="#1a1428", sky2="#2a1f3c", far="#3a2a4a", wall="#e9dfc6", wall2="#3a2a22", roof="#b03a2e",
                  trim="#b03a2e", ground="#2b2430", street="#3a3040", window="#ffb060", accent="#4fe0ff",
                  floor="#a8a064", joint="#7e7846"),
}


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (w, h, w, h, body))


def write(rel, w, h, body):
    path = os.path.join(ROOT, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(svg(w, h, "\n".join(body) if isinstance(body, list) else body))


def rect(x, y, w, h, fill, rx=0, stroke=INK, sw=3, op=None):
    s = ' stroke="%s" stroke-width="%g"' % (stroke, sw) if stroke else ""
    o = ' opacity="%g"' % op if op is not None else ""
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"%s%s/>' % (x, y, w, h, rx, fill, s, o)


def circle(cx, cy, r, fill, stroke=INK, sw=3, op=None):
    s = ' stroke="%s" stroke-width="%g"' % (stroke, sw) if stroke else ""
    o = ' opacity="%g"' % op if op is not None else ""
    return '<circle cx="%g" cy="%g" r="%g" fill="%s"%s%s/>' % (cx, cy, r, fill, s, o)


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=3, op=None):
    s = ' stroke="%s" stroke-width="%g"' % (stroke, sw) if stroke else ""
    o = ' opacity="%g"' % op if op is not None else ""
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"%s%s/>' % (cx, cy, rx, ry, fill, s, o)


def poly(points, fill, stroke=INK, sw=3, op=None):
    s = ' stroke="%s" stroke-width="%g" stroke-linejoin="round"' % (stroke, sw) if stroke else ""
    o = ' opacity="%g"' % op if op is not None else ""
    return '<polygon points="%s" fill="%s"%s%s/>' % (" ".join("%g,%g" % p for p in points), fill, s, o)


def line(x0, y0, x1, y1, stroke=INK, sw=3, op=None):
    o = ' opacity="%g"' % op if op is not None else ""
    return '<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="%g" stroke-linecap="round"%s/>' % (
        x0, y0, x1, y1, stroke, sw, o)


def path(d, fill, stroke=INK, sw=3, op=None):
    s = ' stroke="%s" stroke-width="%g" stroke-linejoin="round"' % (stroke, sw) if stroke else ""
    o = ' opacity="%g"' % op if op is not None else ""
    return '<path d="%s" fill="%s"%s%s/>' % (d, fill, s, o)


def star_pts(cx, cy, ro, ri, n=5):
    pts = []
    for i in range(2 * n):
        a = math.pi / 2 + i * math.pi / n
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return pts


# ---- shared menu parts ----------------------------------------------------------------------

def buttons():
    # Wide plate button (text is drawn by the scene), round buttons in three colours.
    for name, fill, edge in (("plate_gold", GOLD, "#a87a22"), ("plate_red", "#c8343e", "#8a1f28"),
                             ("plate_blue", "#3f6fbf", "#27477f"), ("plate_green", "#4caa5a", "#2f7a3a"),
                             ("plate_grey", "#8a8496", "#5e586a")):
        write("button_" + name, 300, 90, [rect(4, 8, 292, 78, edge, rx=30), rect(4, 4, 292, 74, fill, rx=30),
                                          rect(20, 12, 260, 16, "#ffffff", rx=8, stroke=None, op=0.25)])
    for name, fill, edge in (("round_gold", GOLD, "#a87a22"), ("round_red", "#c8343e", "#8a1f28"),
                             ("round_blue", "#3f6fbf", "#27477f"), ("round_green", "#4caa5a", "#2f7a3a")):
        write("button_" + name, 100, 100, [circle(50, 53, 45, edge), circle(50, 49, 45, fill),
                                           ellipse(50, 24, 26, 9, "#ffffff", stroke=None, op=0.3)])
    # Icons drawn over round buttons.
    write("icon_back", 100, 100, [poly([(22, 50), (52, 22), (52, 38), (80, 38), (80, 62), (52, 62), (52, 78)], CREAM)])
    write("icon_play", 100, 100, [poly([(34, 20), (82, 50), (34, 80)], CREAM)])
    write("icon_plus", 100, 100, [poly([(40, 14), (60, 14), (60, 40), (86, 40), (86, 60), (60, 60), (60, 86), (40, 86),
                                        (40, 60), (14, 60), (14, 40), (40, 40)], CREAM)])
    write("icon_close", 100, 100, [poly([(24, 14), (50, 40), (76, 14), (86, 24), (60, 50), (86, 76), (76, 86), (50, 60),
                                         (24, 86), (14, 76), (40, 50), (14, 24)], CREAM)])
    write("icon_bin", 100, 100, [rect(26, 30, 48, 58, CREAM, rx=6), rect(18, 18, 64, 12, CREAM, rx=4),
                                 rect(40, 8, 20, 10, CREAM, rx=3), line(40, 40, 40, 78, INK, 4), line(60, 40, 60, 78, INK, 4)])
    write("icon_tv", 100, 100, [rect(12, 24, 76, 56, CREAM, rx=10), rect(22, 33, 56, 38, "#3a3050", rx=6),
                                poly([(42, 42), (62, 52), (42, 62)], GOLD, sw=2), line(36, 8, 50, 24, CREAM, 5),
                                line(64, 8, 50, 24, CREAM, 5)])
    write("icon_skip", 100, 100, [poly([(16, 22), (50, 50), (16, 78)], CREAM), poly([(48, 22), (82, 50), (48, 78)], CREAM)])
    write("icon_quit", 100, 100, [rect(24, 16, 40, 70, CREAM, rx=4), rect(32, 24, 24, 54, "#3a3050", rx=2, sw=2),
                                  poly([(58, 40), (86, 50), (58, 60)], CREAM)])
    write("icon_coin", 100, 100, [circle(50, 50, 40, GOLD), circle(50, 50, 28, "#f0c860", sw=2),
                                  rect(44, 32, 12, 36, "#a87a22", rx=4, stroke=None)])
    write("icon_hanger", 100, 100, [path("M50 22 C50 12 64 12 64 22 C64 30 50 30 50 40", "none", CREAM, 6),
                                    poly([(50, 40), (88, 74), (12, 74)], "none", CREAM, 7)])
    write("icon_gadget", 100, 100, [rect(20, 34, 60, 40, CREAM, rx=8), circle(38, 54, 10, "#3a3050", sw=2),
                                    rect(54, 46, 18, 6, "#3a3050", stroke=None), rect(54, 58, 18, 6, "#3a3050", stroke=None),
                                    line(70, 34, 80, 16, CREAM, 5), circle(80, 14, 5, "#ff3040", sw=2)])
    write("icon_cup", 100, 100, [path("M28 18 L72 18 L68 50 C66 62 34 62 32 50 Z", CREAM),
                                 path("M28 24 C10 24 12 46 32 46", "none", CREAM, 6),
                                 path("M72 24 C90 24 88 46 68 46", "none", CREAM, 6), rect(44, 60, 12, 14, CREAM, stroke=None),
                                 rect(30, 74, 40, 12, CREAM, rx=3)])
    # Plates: dialog panel, popup, top-bar strip, and the focus ring.
    write("panel", 600, 400, [rect(6, 14, 588, 380, "#15111f", rx=36, stroke=None, op=0.5),
                              rect(6, 6, 588, 380, "#2d2540", rx=36), rect(22, 22, 556, 348, "none", rx=26, stroke=GOLD, sw=3),
                              rect(40, 34, 520, 8, "#ffffff", rx=4, stroke=None, op=0.08)])
    write("strip", 400, 70, [rect(3, 3, 394, 64, "#15111f", rx=32, stroke=GOLD, sw=3, op=None)])
    write("focus_ring", 200, 120, [rect(6, 6, 188, 108, "none", rx=30, stroke="#fff4b0", sw=9),
                                   rect(6, 6, 188, 108, "none", rx=30, stroke="#ffd23a", sw=4)])
    write("padlock", 100, 120, [path("M28 56 L28 38 C28 10 72 10 72 38 L72 56", "none", "#c9ccd8", 10),
                                rect(16, 52, 68, 58, GOLD, rx=10), circle(50, 76, 8, INK, stroke=None),
                                rect(46, 78, 8, 18, INK, rx=3, stroke=None)])
    # Polaroid frame and the region pictures the popups slide through.
    write("polaroid", 200, 230, [rect(6, 6, 188, 218, "#f8f4ea", rx=6), rect(20, 20, 160, 150, "#333", rx=2, sw=2)])


def skyline(w, h, base, colour, seed, lit=None, tall=1.0):
    rnd = random.Random(seed)
    out = []
    x = -10
    while x < w:
        bw = rnd.randint(60, 150)
        bh = int(rnd.randint(120, 330) * tall)
        out.append(rect(x, base - bh, bw, bh + 10, colour, stroke=None))
        if rnd.random() < 0.35:
            out.append(poly([(x, base - bh), (x + bw / 2, base - bh - rnd.randint(20, 60)), (x + bw, base - bh)], colour,
                            stroke=None))
        if lit:
            for wy in range(base - bh + 24, base - 20, 34):
                for wx in range(x + 14, x + bw - 20, 28):
                    if rnd.random() < 0.3:
                        out.append(rect(wx, wy, 12, 16, lit, stroke=None, op=0.85))
        x += bw + rnd.randint(-8, 14)
    return out


def main_menu():
    w, h = 1440, 810
    b = [rect(0, 0, w, h, "#161a36", stroke=None), rect(0, 300, w, 510, "#1f2448", stroke=None),
         rect(0, 500, w, 310, "#292d58", stroke=None)]
    rnd = random.Random(4)
    for _ in range(70):
        b.append(circle(rnd.randint(0, w), rnd.randint(0, 380), rnd.choice([1.5, 2, 2.5]), "#fff8d8", stroke=None,
                        op=rnd.choice([0.5, 0.8, 1])))
    b += [circle(1160, 150, 78, "#f6efc8", stroke=None), circle(1190, 130, 70, "#161a36", stroke=None, op=0.0),
          circle(1140, 130, 12, "#e0d8b0", stroke=None), circle(1185, 175, 16, "#e0d8b0", stroke=None),
          circle(1120, 185, 8, "#e0d8b0", stroke=None)]
    b += skyline(w, h, 640, "#2a2650", 11, None, 1.2)
    b += skyline(w, h, 700, "#3a2f5a", 12, "#ffe6a0", 0.9)
    # The rooftop the hero stands on, with a chimney and an antenna.
    b += [rect(-10, 650, w + 20, 200, "#241c30"), rect(-10, 640, w + 20, 20, "#5a4256"),
          rect(160, 560, 70, 84, "#5a4256"), rect(150, 548, 90, 18, "#3d2f3f"),
          line(1260, 640, 1260, 470, "#8a8496", 6), line(1230, 500, 1290, 500, "#8a8496", 5),
          line(1240, 530, 1280, 530, "#8a8496", 5)]
    # A searchlight beam that never finds him.
    b.append(poly([(900, 810), (600, 0), (760, 0)], "#fff4c0", stroke=None, op=0.08))
    write("mainmenu_bg", w, h, b)


def comic(name, season):
    p = SEASONS[season]
    w, h = 1420, 800
    b = [rect(0, 0, w, h, "#f3ead2", stroke=None)]
    panels = [(30, 30, 660, 360), (730, 30, 660, 360), (30, 420, 1360, 350)]
    for i, (x, y, pw, ph) in enumerate(panels):
        b.append(rect(x, y, pw, ph, p["sky"], sw=6))
        if i == 0:  # a newspaper with the trophy's picture
            b += skyline(pw, ph, y + ph, p["far"], 30 + len(season), p["window"], 0.7)[:40]
            b += [rect(x + 170, y + 60, 320, 250, "#e8e2d0", sw=5), rect(x + 190, y + 80, 280, 40, INK, stroke=None),
                  rect(x + 190, y + 140, 130, 150, GOLD, sw=3), circle(x + 255, y + 200, 40, "#fff2a0", sw=3)]
            for k in range(5):
                b.append(rect(x + 340, y + 150 + 28 * k, 120, 10, "#8a8496", stroke=None))
        elif i == 1:  # the building at night with one lit window
            b += [rect(x + 200, y + 90, 260, 270, p["wall"], sw=5), poly([(x + 180, y + 95), (x + 330, y + 30),
                                                                          (x + 480, y + 95)], p["roof"], sw=5)]
            for r in range(3):
                for c in range(4):
                    lit = (r, c) == (1, 2)
                    b.append(rect(x + 222 + 60 * c, y + 120 + 75 * r, 36, 50, p["window"] if lit else "#1a1830", sw=3))
            b.append(circle(x + 560, y + 80, 40, "#f6efc8", stroke=None))
        else:  # the hero's silhouette on a rope in front of the moon
            b += [circle(x + 1000, y + 170, 140, "#f6efc8", stroke=None)]
            b += skyline(1360, 350, y + ph, p["far"], 50 + len(season), p["window"], 0.6)[:60]
            b += [line(x + 1000, y, x + 1000, y + 150, INK, 5), circle(x + 1000, y + 175, 34, INK, stroke=None),
                  ellipse(x + 1000, y + 240, 30, 48, INK, stroke=None), line(x + 980, y + 220, x + 940, y + 180, INK, 12),
                  line(x + 1020, y + 220, x + 1060, y + 180, INK, 12), line(x + 990, y + 280, x + 970, y + 330, INK, 13),
                  line(x + 1010, y + 280, x + 1030, y + 330, INK, 13), ellipse(x + 1000, y + 150, 40, 10, INK, stroke=None)]
            b += [rect(x + 80, y + 40, 440, 120, "#ffffff", rx=50, sw=5), poly([(x + 360, y + 150), (x + 420, y + 150),
                                                                                 (x + 470, y + 220)], "#ffffff", sw=5)]
            for k in range(3):
                b.append(rect(x + 130, y + 70 + 30 * k, 340 - 60 * k, 12, "#8a8496", stroke=None))
    write("comic_" + season, w, h, b)


def global_map():
    w, h = 1440, 810
    b = [rect(0, 0, w, h, "#23507a", stroke=None)]
    rnd = random.Random(8)
    for _ in range(40):
        x, y = rnd.randint(0, w), rnd.randint(0, h)
        b.append(path("M%d %d q12 -8 24 0 q12 8 24 0" % (x, y), "none", "#5f8fba", 3, 0.6))
    land = "#d8c89a"
    b += [path("M80 330 C120 250 260 230 330 270 C400 300 420 380 380 450 C340 520 250 560 180 540 C110 520 50 420 80 330 Z",
               land, INK, 5),
          path("M440 140 C560 80 900 70 1080 110 C1200 140 1240 220 1180 290 C1100 360 900 380 760 360 C620 340 480 300 "
               "440 240 C420 200 420 160 440 140 Z", "#cfd8d6", INK, 5),
          path("M1250 330 C1290 300 1330 320 1320 370 C1310 420 1280 480 1250 470 C1230 430 1230 360 1250 330 Z", land, INK, 5),
          path("M1300 500 C1330 490 1350 520 1330 560 C1310 590 1280 580 1285 550 Z", land, INK, 5),
          path("M1200 520 C1230 510 1240 540 1220 560 C1200 575 1185 550 1200 520 Z", land, INK, 5)]
    # Snow caps and hills
    for (x, y) in ((600, 180), (760, 160), (920, 190)):
        b.append(poly([(x - 60, y + 50), (x, y - 20), (x + 60, y + 50)], "#9aa8a6", INK, 3))
        b.append(poly([(x - 20, y + 3), (x, y - 20), (x + 20, y + 3)], "#ffffff", stroke=None))
    # Dotted routes between the regions.
    for (x0, y0, x1, y1) in ((330, 380, 700, 250), (900, 280, 1260, 420)):
        steps = 14
        for k in range(steps):
            t = k / steps
            b.append(circle(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t - math.sin(t * math.pi) * 60, 5, "#f3e6c4",
                            stroke=None, op=0.9))
    # A compass rose.
    b += [circle(130, 700, 60, "#f3e6c4", INK, 4), poly([(130, 640), (142, 700), (130, 760), (118, 700)], "#c8343e", INK, 3),
          poly([(70, 700), (130, 688), (190, 700), (130, 712)], "#8a8496", INK, 3)]
    write("globalmap_bg", w, h, b)
    # Region badges.
    badge = lambda fill: [circle(100, 100, 92, "#15111f", stroke=None, op=0.35), circle(100, 96, 88, fill, INK, 6),
                          circle(100, 96, 74, "none", CREAM, 4)]
    write("region_france", 200, 200, badge("#2e4a8a") + [
        poly([(100, 30), (114, 100), (136, 160), (118, 160), (100, 120), (82, 160), (64, 160), (86, 100)], CREAM, INK, 3),
        rect(80, 96, 40, 8, CREAM, sw=2), rect(70, 126, 60, 8, CREAM, sw=2)])
    write("region_russia", 200, 200, badge("#c8202a") + [
        rect(70, 110, 60, 52, CREAM, sw=3), path("M70 112 C60 80 100 70 100 36 C100 70 140 80 130 112 Z", GOLD, INK, 3),
        rect(90, 130, 20, 32, "#3a3050", sw=2), line(100, 20, 100, 38, INK, 4)])
    write("region_japan", 200, 200, badge("#b03a2e") + [
        poly([(50, 90), (150, 90), (130, 76), (70, 76)], INK, INK, 2), rect(76, 90, 48, 26, CREAM, sw=3),
        poly([(58, 124), (142, 124), (124, 112), (76, 112)], INK, INK, 2), rect(80, 124, 40, 36, CREAM, sw=3),
        rect(94, 136, 12, 24, "#3a3050", stroke=None), line(100, 50, 100, 76, INK, 4)])
    write("pin_open", 60, 90, [path("M30 86 C10 50 4 40 4 28 C4 12 16 4 30 4 C44 4 56 12 56 28 C56 40 50 50 30 86 Z",
                                    "#4caa5a", INK, 4), circle(30, 28, 10, CREAM, INK, 2)])
    write("pin_close", 60, 90, [path("M30 86 C10 50 4 40 4 28 C4 12 16 4 30 4 C44 4 56 12 56 28 C56 40 50 50 30 86 Z",
                                     "#8a8496", INK, 4), circle(30, 28, 10, "#3a3050", INK, 2)])
    for season in ("russia", "japan"):
        p = SEASONS[season]
        for k in range(4):
            rnd = random.Random(k * 7 + len(season))
            pic = [rect(0, 0, 160, 150, p["sky"], stroke=None)]
            pic += skyline(160, 150, 150, p["far"], k + 90 + len(season), p["window"], 0.35)
            if k % 2 == 0:
                pic.append(circle(120, 36, 18, "#f6efc8", stroke=None))
            if season == "russia":
                pic += [rect(50, 80, 60, 70, p["wall"], sw=2), path("M50 82 C42 60 80 54 80 30 C80 54 118 60 110 82 Z",
                                                                     p["trim"], INK, 2)]
                if k > 1:
                    for _ in range(30):
                        pic.append(circle(rnd.randint(0, 160), rnd.randint(0, 150), 2, "#ffffff", stroke=None))
            else:
                pic += [poly([(40, 88), (120, 88), (106, 76), (54, 76)], INK, stroke=None), rect(56, 88, 48, 62, p["wall"], sw=2),
                        poly([(30, 60), (130, 60), (112, 46), (48, 46)], p["roof"], INK, 2)]
                if k > 1:
                    for _ in range(18):
                        x, y = rnd.randint(0, 160), rnd.randint(0, 150)
                        pic.append(ellipse(x, y, 4, 2.5, "#ffb8d0", stroke=None))
            write("pictures/%s_%d" % (season, k + 1), 160, 150, pic)


def building(season, n):
    p = SEASONS[season]
    rnd = random.Random(n * 13 + len(season) * 101)
    w, h = 150, 200
    b = []
    floors = rnd.randint(3, 4)
    bw = rnd.randint(104, 136)
    x0 = (w - bw) / 2
    top = h - 10 - floors * 32 - 14
    wall = [p["wall"], p["far"], p["wall2"]][n % 3] if season != "japan" else [p["wall"], "#d8c9a8", "#c9b898"][n % 3]
    b.append(rect(x0, top, bw, h - 6 - top, wall, sw=4))
    # Roof by season.
    if season == "france":
        b.append(poly([(x0 - 6, top + 2), (x0 + 10, top - 26), (x0 + bw - 10, top - 26), (x0 + bw + 6, top + 2)], p["far"],
                      INK, 4))
        for k in range(2):
            b.append(rect(x0 + 22 + k * (bw - 60), top - 22, 16, 16, p["window"], sw=2))
    elif season == "russia":
        b.append(rect(x0 - 4, top - 8, bw + 8, 12, "#f2f4f8", sw=3))
        cx = w / 2 + rnd.randint(-20, 20)
        b.append(path("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" % (cx - 22, top - 6, cx - 30, top - 30, cx, top - 30,
                                                                       cx, top - 54, cx, top - 30, cx + 30, top - 30,
                                                                       cx + 22, top - 6), p["roof"], INK, 3))
    else:
        b.append(poly([(x0 - 16, top + 4), (x0 + 8, top - 20), (x0 + bw - 8, top - 20), (x0 + bw + 16, top + 4)], p["roof"],
                      INK, 4))
    for f in range(floors):
        y = top + 12 + f * 32
        cols = max(2, int(bw // 30))
        gap = bw / cols
        for c in range(cols):
            lit = rnd.random() < 0.45
            b.append(rect(x0 + gap * c + gap / 2 - 8, y, 16, 20, p["window"] if lit else "#1a1830", sw=2))
    b.append(rect(w / 2 - 12, h - 40, 24, 34, p["wall2"] if season != "japan" else p["roof"], sw=3))
    b.append(rect(x0 - 6, h - 10, bw + 12, 8, p["trim"], sw=2))
    write("%s/build_%02d" % (season, n), w, h, b)


def level_map(season):
    p = SEASONS[season]
    w, h = 1440, 810
    b = [rect(0, 0, w, h, p["sky"], stroke=None), rect(0, 260, w, 560, p["sky2"], stroke=None)]
    rnd = random.Random(len(season))
    for _ in range(50):
        b.append(circle(rnd.randint(0, w), rnd.randint(0, 250), 2, "#fff8d8", stroke=None, op=0.7))
    b.append(circle(1300, 80, 44, "#f6efc8", stroke=None))
    b += skyline(w, h, 420, p["far"], 3 + len(season), None, 0.9)
    # Two streets the buildings stand on.
    for y in (395, 700):
        b += [rect(-10, y, w + 20, 40, p["street"], sw=3), rect(-10, y + 40, w + 20, 12, p["ground"], stroke=None)]
        for x in range(20, w, 90):
            b.append(rect(x, y + 17, 44, 6, "#f3e6c4" if season != "russia" else "#8a9aa8", stroke=None, op=0.7))
    if season == "russia":
        for _ in range(120):
            b.append(circle(rnd.randint(0, w), rnd.randint(0, h), rnd.choice([2, 3]), "#ffffff", stroke=None, op=0.7))
    if season == "japan":
        for x in range(60, w, 220):
            b += [line(x, 250, x + 110, 262, INK, 2), circle(x + 30, 262, 10, "#ff7050", INK, 2),
                  circle(x + 80, 266, 10, "#ffb060", INK, 2)]
    write("%s/levelmap_bg" % season, w, h, b)
    for n in range(1, 14):
        building(season, n)
    # Fences: front (planks with a warning stripe) and back (a taller, darker panel).
    write("%s/fence_front" % season, 160, 60, [rect(3, 10, 154, 46, "#b08a5a", rx=4)] +
          [line(20 + 24 * k, 12, 20 + 24 * k, 54, "#7a5a36", 3) for k in range(6)] +
          [rect(3, 24, 154, 10, "#ffd23a", stroke=None, op=0.9)] +
          [poly([(10 + 24 * k, 24), (22 + 24 * k, 24), (16 + 24 * k, 34), (4 + 24 * k, 34)], INK, stroke=None)
           for k in range(7)])
    write("%s/fence_back" % season, 160, 70, [rect(3, 3, 154, 64, "#6a5a4a", rx=4)] +
          [line(14 + 22 * k, 6, 14 + 22 * k, 64, "#4a3a2e", 3) for k in range(7)])
    # The training hall: a warehouse with a target sign.
    write("%s/training" % season, 150, 160, [rect(12, 50, 126, 104, "#6a6a7a", sw=4),
                                             path("M8 54 L75 14 L142 54 Z", "#4a4a5a", INK, 4),
                                             rect(50, 96, 50, 58, "#3a3a4a", sw=3)] +
          [line(52, 100 + 10 * k, 98, 100 + 10 * k, "#5a5a6a", 2) for k in range(5)] +
          [circle(75, 40, 14, "#ffffff", INK, 3), circle(75, 40, 8, "#c8343e", stroke=None), circle(75, 40, 3, "#ffffff",
                                                                                                    stroke=None)])
    # The room entrance: a narrow old house with a round window and a hat sign.
    write("%s/room_house" % season, 170, 190, [rect(30, 50, 110, 134, p["wall2"], sw=4),
                                               poly([(20, 54), (85, 8), (150, 54)], p["roof"], INK, 4),
                                               circle(85, 80, 18, p["window"], INK, 3),
                                               rect(62, 120, 46, 64, "#2a1e18", sw=3)])
    write("room_door", 120, 110, [rect(4, 20, 112, 70, GOLD, rx=20, sw=4),
                                  ellipse(60, 44, 34, 10, INK, stroke=None), rect(42, 20, 36, 26, INK, rx=6, stroke=None),
                                  rect(20, 58, 80, 10, "#a87a22", rx=4, stroke=None)])


def room(season):
    p = SEASONS[season]
    w, h = 1440, 810
    b = [rect(0, 0, w, h, p["wall2"], stroke=None), rect(0, 0, w, 60, "#15111f", stroke=None, op=0.6)]
    # Wallpaper stripes and a dado rail.
    for x in range(0, w, 60):
        b.append(rect(x, 60, 24, 470, p["wall"], stroke=None, op=0.55))
    b += [rect(-10, 520, w + 20, 16, p["trim"], sw=3)]
    # Floor boards.
    b.append(rect(0, 600, w, 210, p["floor"], stroke=None))
    for y in range(600, 810, 40):
        b.append(line(0, y, w, y, p["joint"], 3))
        off = (y // 40) % 2 * 90
        for x in range(off, w, 180):
            b.append(line(x, y, x, y + 40, p["joint"], 2))
    b.append(rect(-10, 536, w + 20, 64, "#15111f", stroke=None, op=0.35))
    # A window on the night city.
    b += [rect(560, 110, 320, 260, p["sky"], sw=8)] + skyline(320, 260, 370, p["far"], 77, p["window"], 0.5)[:0]
    rnd = random.Random(5)
    for k in range(6):
        bx = 570 + k * 52
        bh = rnd.randint(60, 170)
        b.append(rect(bx, 370 - bh, 44, bh, p["far"], stroke=None))
        for wy in range(370 - bh + 12, 360, 24):
            if rnd.random() < 0.6:
                b.append(rect(bx + 14, wy, 10, 12, p["window"], stroke=None))
    b += [circle(820, 160, 24, "#f6efc8", stroke=None), line(720, 110, 720, 370, INK, 8), line(560, 240, 880, 240, INK, 8),
          rect(540, 366, 360, 20, p["trim"], sw=4)]
    # The showcase shelf with three pedestals on the left, a wardrobe on the right.
    b += [rect(90, 180, 360, 300, "#2a2030", sw=5), rect(100, 190, 340, 280, "#3a3050", stroke=None, op=0.6)]
    for k in range(3):
        b += [rect(120 + k * 110, 380, 80, 90, p["trim"], sw=3), rect(112 + k * 110, 370, 96, 16, "#f0c860", sw=3),
              ellipse(160 + k * 110, 300, 40, 60, "#fff4c0", stroke=None, op=0.12)]
    b += [rect(1010, 150, 300, 450, "#5a3a2a", sw=5), line(1160, 150, 1160, 600, INK, 5),
          circle(1145, 380, 8, GOLD, sw=2), circle(1175, 380, 8, GOLD, sw=2), rect(1000, 130, 320, 24, "#4a2e20", sw=4)]
    # The safe the day's money waits in, and a rug.
    rug = {"france": p["accent"], "russia": p["accent"], "japan": "#5a2a3a"}[season]
    b += [ellipse(720, 720, 360, 60, rug, INK, 4, 0.9), ellipse(720, 720, 300, 42, "none", p["trim"], 4)]
    b += [rect(1220, 520, 160, 150, "#4a4a5a", rx=10, sw=5), circle(1300, 595, 36, "#6a6a7a", sw=4),
          circle(1300, 595, 8, GOLD, sw=2)]
    # A hanging lamp with its light.
    b += [line(360, 0, 360, 70, INK, 4), poly([(320, 70), (400, 70), (380, 100), (340, 100)], p["trim"], INK, 3),
          poly([(340, 100), (380, 100), (470, 560), (250, 560)], "#fff4c0", stroke=None, op=0.07)]
    write("%s/room_bg" % season, w, h, b)


def loading():
    write("loading_mask", 120, 120, [circle(60, 60, 50, "none", GOLD, 10), circle(60, 60, 50, "none", "#ffffff", 2)])


if __name__ == "__main__":
    buttons()
    main_menu()
    for s in SEASONS:
        comic("comic", s)
        level_map(s)
        room(s)
    global_map()
    loading()
    print("menu art written to", os.path.normpath(ROOT))
