#!/usr/bin/env python3
"""Writes the heist building's level furniture into assets/art/heist/ (flat SVG, France palette).

Each piece is drawn in its own pixel space at 100 px per world unit, y down (SVG), with only
the elements the game's rasteriser reads (rect, circle, ellipse, polygon, path, line; radial
gradients in user space with a gradientTransform). Run with the system Python:

    /usr/bin/python3 tools/art/make_heist_art.py
"""
import os
import random

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art", "heist")
INK = "#1f1b2a"
WALL = "#3d2f3f"
PANEL = "#5a4256"
ROSE = "#c98f8a"
GOLD = "#e0b04a"
OAK = "#7a4e34"
JOINT = "#5e3a26"
SLAB = "#241c26"
SHADOW = "#120e24"
BORDEAUX = "#8a2436"
ROYAL = "#2e4a8a"
ALARM = "#ff3040"
STEEL = "#6d7285"
STEEL_D = "#4a4e60"
STEEL_L = "#9aa0b4"


def svg(name, w, h, body):
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + "\n".join(body) + "\n</svg>\n")
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


def rect(x, y, w, h, fill, rx=0, stroke=None, sw=0, opacity=None):
    s = f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}"'
    if rx:
        s += f' rx="{rx}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{sw}"'
    if opacity is not None:
        s += f' opacity="{opacity}"'
    return s + "/>"


def circle(cx, cy, r, fill, stroke=None, sw=0, opacity=None):
    s = f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{sw}"'
    if opacity is not None:
        s += f' opacity="{opacity}"'
    return s + "/>"


def poly(points, fill, stroke=None, sw=0, opacity=None):
    pts = " ".join(f"{x},{y}" for x, y in points)
    s = f'<polygon points="{pts}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"'
    if opacity is not None:
        s += f' opacity="{opacity}"'
    return s + "/>"


def line(x1, y1, x2, y2, stroke, sw, cap="round"):
    return f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{stroke}" stroke-width="{sw}" stroke-linecap="{cap}"/>'


def glow(gid, cx, cy, rx, ry, color, alpha):
    return [
        f'<defs><radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="1" '
        f'gradientTransform="matrix({rx} 0 0 {ry} {cx} {cy})">'
        f'<stop offset="0" stop-color="{color}" stop-opacity="{alpha}"/>'
        f'<stop offset="1" stop-color="{color}" stop-opacity="0"/></radialGradient></defs>',
        f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="url(#{gid})"/>',
    ]


# ---------------------------------------------------------------- outside ----

def sky():
    w, h = 1800, 1000
    rng = random.Random(7)
    body = [rect(0, 0, w, h, "#0c0d1c"), rect(0, 560, w, 440, "#121329")]
    body += glow("moon", 1480, 150, 160, 160, "#f4eccb", 0.25)
    body.append(circle(1480, 150, 46, "#efe6c4"))
    body.append(circle(1462, 138, 9, "#dcd2ae"))
    body.append(circle(1494, 166, 6, "#dcd2ae"))
    for _ in range(90):
        x, y = rng.uniform(0, w), rng.uniform(0, 520)
        body.append(circle(round(x, 1), round(y, 1), round(rng.uniform(0.8, 2.2), 1), "#d8dcf0",
                           opacity=round(rng.uniform(0.3, 0.9), 2)))
    svg("sky", w, h, body)


def city():
    w, h = 1800, 420
    rng = random.Random(3)
    body = []
    x = 0
    while x < w:
        bw = rng.randint(70, 170)
        bh = rng.randint(120, 380)
        body.append(rect(x, h - bh, bw, bh, "#191a33"))
        for wy in range(h - bh + 18, h - 10, 34):
            for wx in range(x + 12, x + bw - 16, 26):
                if rng.random() < 0.22:
                    body.append(rect(wx, wy, 10, 14, "#e9c46a", opacity=round(rng.uniform(0.45, 0.9), 2)))
        x += bw + rng.randint(4, 30)
    svg("city", w, h, body)


# ---------------------------------------------------------------- building ----

def storey_wall():
    # One storey of interior wall, 8.6 × 1.25 units: plum base, panels with a rose motif, gold rail.
    w, h = 860, 125
    body = [rect(0, 0, w, h, WALL)]
    for px in range(20, w - 60, 110):
        body.append(rect(px, 14, 90, 78, PANEL, rx=3))
        body.append(rect(px + 4, 18, 82, 70, "none", rx=2, stroke="#6b5067", sw=2))
        cx, cy = px + 45, 53
        for dx, dy in ((0, -10), (10, 0), (0, 10), (-10, 0)):
            body.append(circle(cx + dx, cy + dy, 5, ROSE, opacity=0.55))
        body.append(circle(cx, cy, 4, "#e2b2a8", opacity=0.7))
    body.append(rect(0, 98, w, 5, GOLD, opacity=0.85))
    body.append(rect(0, 103, w, 22, "#33263a"))
    body.append(rect(0, 0, w, 6, "#2a2030"))
    svg("storey_wall", w, h, body)


def slab():
    w, h = 900, 18
    body = [rect(0, 0, w, h, SLAB), rect(0, 0, w, 6, OAK), rect(0, 6, w, 2, JOINT)]
    for x in range(0, w, 60):
        body.append(rect(x, 0, 2, 6, JOINT))
    svg("slab", w, h, body)


def outer_wall():
    w, h = 30, 740
    body = [rect(0, 0, w, h, "#4a3a45")]
    for y in range(0, h, 24):
        off = 0 if (y // 24) % 2 == 0 else 15
        body.append(rect(0, y, w, 2, "#352a33"))
        body.append(rect(off, y, 2, 24, "#352a33"))
    body.append(rect(0, 0, 4, h, "#5d4a57"))
    body.append(rect(w - 4, 0, 4, h, "#2b2129"))
    svg("outer_wall", w, h, body)


def roof():
    w, h = 940, 60
    body = [poly([(0, 60), (30, 18), (910, 18), (940, 60)], "#2b2230", stroke=INK, sw=2),
            rect(20, 8, 900, 12, GOLD, opacity=0.8), rect(0, 50, w, 10, "#1b1620")]
    for x in range(60, 900, 120):
        body.append(rect(x, 24, 40, 22, "#3a2e40", rx=3))
    svg("roof", w, h, body)


def window():
    w, h = 90, 80
    body = [rect(0, 0, w, h, GOLD, rx=4), rect(5, 5, w - 10, h - 10, "#141a36")]
    body += glow("wmoon", 62, 22, 40, 30, "#a9b8e8", 0.35)
    body += [rect(w / 2 - 2, 5, 4, h - 10, "#2a2030"), rect(5, h / 2 - 2, w - 10, 4, "#2a2030"),
             circle(64, 22, 6, "#e8e2c8", opacity=0.9)]
    svg("window", w, h, body)


def sconce():
    w, h = 40, 40
    body = glow("sc", 20, 20, 20, 20, "#ffe6a0", 0.8)
    body += [poly([(12, 12), (28, 12), (24, 26), (16, 26)], GOLD, stroke=INK, sw=1.5)]
    svg("sconce", w, h, body)


def light_pool():
    w, h = 300, 130
    body = glow("lp", 150, 65, 150, 65, "#ffe6a0", 0.3)
    svg("light_pool", w, h, body)


def shadow_zone():
    # A flat cool wash with a soft edge band so it reads as a pool of dark, not a box.
    w, h = 100, 125
    body = [rect(0, 0, w, h, SHADOW, opacity=0.62), rect(0, 0, 6, h, SHADOW, opacity=0.25),
            rect(w - 6, 0, 6, h, SHADOW, opacity=0.25)]
    svg("shadow_zone", w, h, body)


# ---------------------------------------------------------------- passages ----

def door_frame(body, w, h, fill=GOLD):
    body.append(rect(0, 0, w, h, INK, rx=3))
    body.append(rect(3, 3, w - 6, h - 3, fill, rx=2))


def stairs_door():
    w, h = 70, 125
    body = []
    door_frame(body, w, h, "#8c6a3a")
    body.append(rect(8, 8, w - 16, h - 8, "#17121c"))
    # steps climbing inside the dark doorway
    for i in range(5):
        y = h - 12 - i * 16
        body.append(rect(8 + i * 10, y, w - 16 - i * 10, 12, "#3a2c24"))
        body.append(rect(8 + i * 10, y, w - 16 - i * 10, 3, "#5e4632"))
    body.append(rect(8, 8, w - 16, 6, "#2a2030"))
    svg("stairs_door", w, h, body)


def lift_cabin():
    # The cabin's front: an opening 0.72 wide between two wall pockets the leaves slide over.
    w, h = 150, 125
    body = [rect(0, 0, w, h, INK, rx=3), rect(3, 3, w - 6, h - 3, "#4b3a48", rx=2),
            rect(39, 16, 72, h - 16, "#1a1822"), rect(36, 3, 78, 12, STEEL_D)]
    body.append(circle(w / 2, 9, 3.5, GOLD))
    body.append(rect(120, 58, 8, 16, STEEL_D, rx=2))
    body.append(circle(124, 63, 2, "#7ff0a0"))
    svg("lift_cabin", w, h, body)


def lift_leaf():
    w, h = 36, 108
    body = [rect(0, 0, w, h, INK), rect(1.5, 1.5, w - 3, h - 3, STEEL), rect(5, 6, w - 10, h - 12, "#7c8296"),
            rect(5, 6, 4, h - 12, STEEL_L, opacity=0.6)]
    svg("lift_leaf", w, h, body)


def lift_shaft():
    w, h = 90, 100
    body = [rect(0, 0, w, h, "#231d29"), line(20, 0, 20, h, "#4a4e60", 3), line(70, 0, 70, h, "#4a4e60", 3),
            line(45, 0, 45, h, "#6d7285", 1.5)]
    svg("lift_shaft", w, h, body)


def steel_door(name, accent, reader):
    w, h = 70, 125
    body = [rect(0, 0, w, h, INK, rx=3), rect(3, 3, w - 6, h - 3, accent, rx=2),
            rect(9, 10, w - 18, 48, STEEL_D, rx=2), rect(9, 64, w - 18, 54, STEEL_D, rx=2)]
    for y in (18, 30, 42, 74, 88, 102):
        body.append(rect(13, y, w - 26, 3, STEEL, opacity=0.7))
    if reader == "card":
        body += [rect(w - 16, 52, 10, 18, "#1c1a26", rx=2), rect(w - 14, 55, 6, 3, ALARM)]
    else:
        body += [rect(w - 18, 50, 13, 18, "#1c1a26", rx=2)]
        for r in range(3):
            for c in range(2):
                body.append(rect(w - 16 + c * 5, 52 + r * 5, 3, 3, "#7fd4a8"))
    svg(name, w, h, body)


def code_panel():
    w, h = 22, 30
    body = [rect(0, 0, w, h, INK, rx=3), rect(2, 2, w - 4, h - 4, "#2d3140", rx=2), rect(4, 4, w - 8, 6, "#7fd4a8")]
    for r in range(3):
        for c in range(3):
            body.append(rect(4 + c * 5, 12 + r * 5, 3.5, 3.5, STEEL_L))
    svg("code_panel", w, h, body)


def note():
    w, h = 28, 34
    body = [poly([(2, 4), (26, 2), (25, 32), (3, 31)], "#efe6cc", stroke=INK, sw=1.5)]
    for y in (11, 16, 21, 26):
        body.append(line(7, y, 21, y - 0.5, "#8a7f6a", 1.5))
    body.append(circle(14, 5, 2.5, BORDEAUX))
    svg("note", w, h, body)


def grate():
    w, h = 75, 100
    body = [rect(0, 0, w, 8, INK), rect(1, 1, w - 2, 6, "#5b5f70")]
    for x in range(6, w, 12):
        body.append(rect(x, 6, 5, h - 10, "#3b3e4c"))
        body.append(rect(x, 6, 2, h - 10, "#6d7285"))
    body.append(rect(0, 50, w, 5, "#4a4e60"))
    for x in range(6, w, 12):
        body.append(poly([(x - 1, h - 4), (x + 6, h - 4), (x + 2.5, h)], "#3b3e4c"))
    svg("grate", w, h, body)


def exit_frame():
    w, h = 90, 130
    body = [rect(0, 0, w, h, INK, rx=3), rect(3, 3, w - 6, h - 3, "#2f5a3e", rx=2), rect(10, 14, w - 20, h - 14, "#0d1410")]
    # a pictogram of a figure stepping through a door, no lettering
    body += [rect(30, 2, 30, 10, "#1b3324", rx=2), circle(40, 7, 2.5, "#7ff0a0"),
             poly([(43, 6), (56, 6), (56, 10), (43, 10)], "#7ff0a0")]
    svg("exit_frame", w, h, body)


def door_leaf():
    w, h = 70, 116
    body = [rect(0, 0, w, h, INK, rx=2), rect(2, 2, w - 4, h - 4, "#6a4a34", rx=2),
            rect(10, 10, w - 20, 40, "#5a3c2a", rx=3), rect(10, 60, w - 20, 46, "#5a3c2a", rx=3),
            circle(w - 12, 58, 4, GOLD)]
    svg("door_leaf", w, h, body)


def arrow():
    # An arrow pointing down (toward the thing it marks); rotated per arrow in the scene.
    w, h = 20, 22
    body = [poly([(4, 1), (16, 1), (16, 10), (19, 10), (10, 21), (1, 10), (4, 10)], "#7ff0a0", stroke=INK, sw=1.5)]
    svg("arrow", w, h, body)


# ---------------------------------------------------------------- target and alarm ----

def pedestal():
    w, h = 70, 80
    body = glow("ped", 35, 18, 35, 22, "#ffe6a0", 0.35)
    body += [poly([(14, 30), (56, 30), (50, 76), (20, 76)], "#d8cfc0", stroke=INK, sw=2),
             rect(8, 24, 54, 8, "#efe8dc", stroke=INK, sw=2), rect(12, 74, 46, 6, "#b9ae9c", stroke=INK, sw=2),
             rect(30, 34, 6, 40, "#c4baa8", opacity=0.6)]
    svg("pedestal", w, h, body)


def trophy():
    w, h = 40, 45
    body = [poly([(13, 41), (27, 41), (25, 35), (15, 35)], "#a8781e", stroke=INK, sw=1.5),
            '<ellipse cx="20" cy="20" rx="12" ry="16" fill="' + GOLD + '" stroke="' + INK + '" stroke-width="1.5"/>',
            circle(15, 14, 3, "#fff2c0"), rect(12, 24, 16, 3, BORDEAUX), circle(20, 25.5, 2, "#4fe0ff")]
    svg("trophy", w, h, body)


def money_pile():
    w, h = 45, 30
    body = []
    for i, (x, y) in enumerate(((4, 18), (18, 20), (10, 10), (24, 12), (16, 3))):
        body.append(rect(x, y, 20, 9, "#6fae5a", rx=1.5, stroke=INK, sw=1.2))
        body.append(circle(x + 10, y + 4.5, 2.2, "#cfe8b0"))
    svg("money_pile", w, h, body)


def bar(name, w, h, fill, edge):
    body = [rect(0, 0, w, h, edge, rx=h / 2), rect(1.5, 1.5, w - 3, h - 3, fill, rx=(h - 3) / 2)]
    svg(name, w, h, body)


def bar_housing():
    # Covers the part of the progress line still to come; sits left of the bar's track.
    w, h = 85, 16
    body = [rect(0, 0, w, h, INK, rx=3), rect(2, 2, w - 4, h - 4, STEEL_D, rx=2), circle(8, 8, 3, GOLD)]
    svg("bar_housing", w, h, body)


def alert_door():
    w, h = 80, 125
    body = [rect(0, 0, w, h, INK, rx=3), rect(3, 3, w - 6, h - 3, "#5d2630", rx=2),
            circle(40, 66, 26, "#4a4e60", stroke=INK, sw=2), circle(40, 66, 18, STEEL, stroke=INK, sw=1.5)]
    for a, b in (((40, 44), (40, 88)), ((18, 66), (62, 66))):
        body.append(line(a[0], a[1], b[0], b[1], STEEL_D, 4))
    body.append(circle(40, 66, 5, GOLD))
    body += glow("al", 40, 14, 22, 10, ALARM, 0.6)
    body.append(rect(30, 9, 20, 9, ALARM, rx=3, stroke=INK, sw=1.5))
    svg("alert_door", w, h, body)


# ---------------------------------------------------------------- loot ----

def stash_safe():
    w, h = 44, 40
    body = [rect(0, 0, w, h, INK, rx=3), rect(2, 2, w - 4, h - 4, "#5b5f70", rx=2), circle(22, 20, 9, STEEL_L, stroke=INK, sw=1.5),
            line(22, 13, 22, 20, INK, 1.5), rect(36, 10, 3, 20, STEEL_D)]
    svg("stash_safe", w, h, body)


def stash_painting():
    w, h = 56, 42
    body = [rect(0, 0, w, h, GOLD, rx=2, stroke=INK, sw=1.5), rect(5, 5, w - 10, h - 10, "#24405e"),
            poly([(5, 37), (20, 20), (30, 30), (38, 22), (51, 37)], "#3f6b4a"), circle(40, 13, 4, "#f0dca0")]
    svg("stash_painting", w, h, body)


def stash_vase():
    w, h = 34, 48
    body = [poly([(11, 2), (23, 2), (21, 9), (31, 22), (25, 46), (9, 46), (3, 22), (13, 9)], "#2e4a8a", stroke=INK, sw=1.5),
            rect(6, 24, 22, 4, "#d8cfc0", opacity=0.8), circle(12, 18, 2.5, "#8fa8e0")]
    svg("stash_vase", w, h, body)


def stash_cabinet():
    w, h = 60, 52
    body = [rect(0, 0, w, h, INK, rx=2), rect(2, 2, w - 4, h - 6, "#6a4329"), rect(6, 6, w - 12, 18, "#7a4f32", rx=2),
            rect(6, 28, w - 12, 16, "#7a4f32", rx=2), circle(30, 15, 2.5, GOLD), circle(30, 36, 2.5, GOLD),
            rect(4, h - 4, 6, 4, INK), rect(w - 10, h - 4, 6, 4, INK)]
    svg("stash_cabinet", w, h, body)


def banknote():
    w, h = 36, 20
    body = [rect(0, 0, w, h, INK, rx=2), rect(1.5, 1.5, w - 3, h - 3, "#6fae5a", rx=1.5), circle(18, 10, 5, "#cfe8b0"),
            rect(4, 4, 4, 12, "#5a9448"), rect(28, 4, 4, 12, "#5a9448")]
    svg("banknote", w, h, body)


def card(name, color):
    w, h = 28, 18
    body = [rect(0, 0, w, h, INK, rx=2.5), rect(1.5, 1.5, w - 3, h - 3, color, rx=2), rect(4, 5, 7, 6, GOLD, rx=1),
            rect(14, 12, 10, 2, "#f2f4f8", opacity=0.8)]
    svg(name, w, h, body)


# ---------------------------------------------------------------- top bar (canvas units) ----

def ui_strip():
    w, h = 1280, 70
    body = [rect(0, 0, w, h, "#141222", opacity=0.86), rect(0, h - 4, w, 4, GOLD, opacity=0.8)]
    svg("ui_strip", w, h, body)


def ui_coin():
    w, h = 40, 40
    body = [circle(20, 20, 18, GOLD, stroke=INK, sw=2), circle(20, 20, 12, "#f2cd6a"), rect(17, 11, 6, 18, "#b98a2a", rx=2)]
    svg("ui_coin", w, h, body)


def ui_clock():
    w, h = 40, 40
    body = [circle(20, 20, 17, "#efe6cc", stroke=INK, sw=2.5), line(20, 20, 20, 9, INK, 2.5), line(20, 20, 28, 24, INK, 2.5)]
    svg("ui_clock", w, h, body)


def ui_slot():
    w, h = 56, 44
    body = [rect(1, 1, w - 2, h - 2, "#1c1a2c", rx=8, stroke=GOLD, sw=2)]
    svg("ui_slot", w, h, body)


def ui_alarm():
    w, h = 150, 50
    body = [rect(1, 1, w - 2, h - 2, "#3a0e18", rx=10, stroke=ALARM, sw=3), circle(24, 25, 10, ALARM)]
    svg("ui_alarm", w, h, body)


def ui_pause():
    w, h = 56, 56
    body = [circle(28, 28, 26, "#1c1a2c", stroke=GOLD, sw=3), rect(19, 16, 6, 24, "#efe6cc", rx=2), rect(31, 16, 6, 24, "#efe6cc", rx=2)]
    svg("ui_pause", w, h, body)


def main():
    os.makedirs(OUT, exist_ok=True)
    for fn in (sky, city, storey_wall, slab, outer_wall, roof, window, sconce, light_pool, shadow_zone, stairs_door,
               lift_cabin, lift_leaf, lift_shaft, code_panel, note, grate, exit_frame, door_leaf, arrow, pedestal,
               trophy, money_pile, bar_housing, alert_door, stash_safe, stash_painting, stash_vase, stash_cabinet,
               banknote, ui_strip, ui_coin, ui_clock, ui_slot, ui_alarm, ui_pause):
        fn()
    steel_door("card_door_red", BORDEAUX, "card")
    steel_door("code_door", ROYAL, "code")
    bar("bar_back", 80, 10, "#2a2433", INK)
    bar("bar_gold", 73, 8, GOLD, "#8a6a20")
    bar("bar_red", 73, 8, ALARM, "#7a1420")
    card("card_red", "#c8202a")
    card("card_blue", "#3f7fbf")


if __name__ == "__main__":
    main()
