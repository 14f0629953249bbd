#!/usr/bin/env python3
"""Draws the mini-game windows' art into assets/art/minigames/ (flat shapes, 100 px per unit).

Run from the repository root: tools/art/make_minigame_art.py
Every image is written from the parameters below; edit here, not the SVG files.
"""
import math
import os

from svg_shapes import Shapes

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art", "minigames")
INK = "#1f1b2a"
BRASS, BRASS_D, BRASS_L = "#d9a441", "#a8752a", "#f3d27a"
STEEL, STEEL_D, STEEL_L = "#8e97a6", "#5d6472", "#c9d0da"
PANEL, PANEL_D = "#2c3140", "#1d212c"
GREEN, GREEN_D = "#7be08a", "#0f2a17"
shapes = Shapes(INK, sw=2)
svg, rect, circle, path, poly, files = shapes.svg, shapes.rect, shapes.circle, shapes.path, shapes.poly, shapes.files


# ---- shared -------------------------------------------------------------------------------------
svg("dim", 100, 100, rect(0, 0, 100, 100, "#05060c", stroke=None, extra=' opacity="0.62"'))


def button(name, icon, fill="#3d5a80", fill_d="#2a3f5c"):
    body = rect(3, 3, 54, 54, fill, rx=12, sw=3) + rect(9, 38, 42, 14, fill_d, rx=6, stroke=None) + icon
    svg(name, 60, 60, body)


def arrow(angle):
    pts = [(30, 14), (46, 34), (36, 34), (36, 46), (24, 46), (24, 34), (14, 34)]
    a = math.radians(angle)
    out = []
    for x, y in pts:
        dx, dy = x - 30, y - 30
        out.append((round(30 + dx * math.cos(a) - dy * math.sin(a), 2), round(30 + dx * math.sin(a) + dy * math.cos(a), 2)))
    return poly(out, "#f2e6c9", sw=2)


button("btn_up", arrow(0))
button("btn_right", arrow(90))
button("btn_down", arrow(180))
button("btn_left", arrow(270))
button("btn_close", path("M19 19 L41 41 M41 19 L19 41", stroke="#f2e6c9", sw=7) + path("M19 19 L41 41 M41 19 L19 41", stroke=INK, sw=2),
       fill="#9b3b3b", fill_d="#702828")
svg("ad_button", 180, 60,
    rect(3, 3, 174, 54, "#e0b04a", rx=14, sw=3) + rect(10, 38, 160, 14, "#c18f2c", rx=6, stroke=None)
    + rect(16, 12, 48, 36, "#1f1b2a", rx=6, stroke=None) + poly([(32, 20), (32, 40), (50, 30)], "#f2e6c9", stroke=None)
    + rect(74, 16, 90, 8, "#7a4f12", rx=4, stroke=None) + rect(74, 32, 60, 8, "#7a4f12", rx=4, stroke=None))
svg("focus", 90, 84, rect(4, 4, 82, 76, "none", rx=12, stroke="#ffd34d", sw=6))

# ---- padlock -----------------------------------------------------------------------------------
svg("padlock_backdrop", 620, 660,
    rect(4, 4, 612, 652, PANEL, rx=36, sw=4) + rect(22, 22, 576, 616, PANEL_D, rx=26, stroke=None)
    + "".join(circle(x, y, 7, STEEL_D, sw=2) for x, y in [(40, 40), (580, 40), (40, 620), (580, 620)]))
svg("padlock_body", 300, 360,
    rect(4, 4, 292, 352, BRASS, rx=40, sw=4) + path("M14 300 Q150 352 286 300 L286 316 Q286 352 250 352 L50 352 Q14 352 14 316 Z", fill=BRASS_D, stroke=None)
    + rect(30, 20, 40, 300, BRASS_L, rx=18, stroke=None, extra=' opacity="0.55"')
    + "".join(circle(x, y, 8, BRASS_D, sw=2) for x, y in [(36, 36), (264, 36), (36, 324), (264, 324)]))
svg("padlock_shackle", 200, 180,
    path("M30 180 L30 90 A70 70 0 0 1 170 90 L170 180", stroke=INK, sw=44) + path("M30 180 L30 90 A70 70 0 0 1 170 90 L170 180", stroke=STEEL, sw=36)
    + path("M22 170 L22 92 A78 78 0 0 1 60 26", stroke=STEEL_L, sw=6))
svg("padlock_slot", 250, 56, rect(3, 3, 244, 50, "#3b2a12", rx=25, sw=3) + rect(14, 12, 222, 10, "#24180a", rx=5, stroke=None))
svg("padlock_hole", 30, 44, circle(15, 13, 11, "#0b0a10", sw=2) + poly([(8, 16), (22, 16), (26, 42), (4, 42)], "#0b0a10", sw=2)
    + circle(15, 13, 11, "#0b0a10", stroke=None) + rect(7, 14, 16, 6, "#0b0a10", stroke=None))
svg("padlock_pick", 30, 110, rect(11, 10, 8, 60, STEEL_L, rx=3, sw=2) + path("M15 10 L15 3 L24 3", stroke=STEEL_L, sw=5)
    + path("M15 10 L15 3 L24 3", stroke=INK, sw=1.5) + rect(3, 64, 24, 44, "#5b3b8c", rx=8, sw=2) + rect(8, 70, 6, 30, "#8a6bc0", rx=3, stroke=None))
svg("padlock_guide", 40, 30, poly([(4, 4), (36, 4), (20, 26)], "#ffd34d", sw=2))
svg("lamp_closed", 50, 50, circle(25, 25, 20, "#c0392b", sw=3) + circle(18, 18, 6, "#ff9b8a", stroke=None))
svg("lamp_open", 50, 50, circle(25, 25, 20, "#3fbf5f", sw=3) + circle(18, 18, 6, "#b8f5c6", stroke=None))

# ---- keypad ------------------------------------------------------------------------------------
svg("keypad_body", 300, 470,
    rect(4, 4, 292, 462, STEEL, rx=26, sw=4) + rect(16, 16, 268, 438, STEEL_D, rx=18, stroke=None)
    + rect(24, 24, 252, 422, "#6f7888", rx=14, stroke=None) + rect(30, 28, 18, 380, STEEL_L, rx=8, stroke=None, extra=' opacity="0.45"')
    + "".join(circle(x, y, 7, STEEL_D, sw=2) for x, y in [(34, 34), (266, 34), (34, 436), (266, 436)]))
svg("keypad_display", 240, 70, rect(3, 3, 234, 64, "#0c1a10", rx=8, sw=3) + rect(10, 10, 220, 8, "#1c3a24", rx=4, stroke=None))
svg("key", 70, 64, rect(3, 3, 64, 58, "#dfe3ea", rx=10, sw=3) + rect(8, 42, 54, 14, "#aeb5c2", rx=6, stroke=None))
svg("key_pressed", 70, 64, rect(3, 7, 64, 54, "#ffd34d", rx=10, sw=3) + rect(8, 44, 54, 12, "#d9a441", rx=6, stroke=None))
svg("key_delete", 70, 64, rect(3, 3, 64, 58, "#e8a33a", rx=10, sw=3) + rect(8, 42, 54, 14, "#b9771d", rx=6, stroke=None))
svg("key_clear", 70, 64, rect(3, 3, 64, 58, "#d05a4a", rx=10, sw=3) + rect(8, 42, 54, 14, "#9c3a2e", rx=6, stroke=None))
svg("key_delete_pressed", 70, 64, rect(3, 7, 64, 54, "#ffd34d", rx=10, sw=3) + rect(8, 44, 54, 12, "#d9a441", rx=6, stroke=None))
svg("key_clear_pressed", 70, 64, rect(3, 7, 64, 54, "#ffd34d", rx=10, sw=3) + rect(8, 44, 54, 12, "#d9a441", rx=6, stroke=None))

# ---- notes -------------------------------------------------------------------------------------
svg("note_paper", 340, 250,
    poly([(10, 14), (330, 6), (334, 240), (6, 246)], "#f4ecd2", sw=4)
    + "".join(path(f"M30 {y} L310 {y - 4}", stroke="#b9c7dd", sw=3) for y in (90, 130, 170, 210))
    + rect(130, 0, 80, 26, "#e8d98a", stroke=None, extra=' opacity="0.85"'))
svg("note_sticky", 150, 110, poly([(6, 8), (144, 4), (146, 104), (4, 106)], "#ffe066", sw=3)
    + poly([(60, 0), (92, 0), (92, 14), (60, 14)], "#c9b6ff", stroke=None))

# ---- computer ----------------------------------------------------------------------------------
svg("computer_monitor", 640, 500,
    rect(4, 4, 632, 430, "#cfc6ad", rx=30, sw=4) + rect(20, 20, 600, 398, "#aaa188", rx=22, stroke=None)
    + rect(36, 32, 568, 372, "#0e1a12", rx=16, sw=3) + rect(250, 434, 140, 34, "#aaa188", sw=3)
    + rect(170, 466, 300, 30, "#cfc6ad", rx=10, sw=3) + circle(590, 418, 6, "#63d36f", stroke=None))
svg("computer_list", 230, 300, rect(3, 3, 224, 294, "#9fd8a9", rx=8, sw=2) + rect(3, 3, 224, 26, "#2c5a3a", rx=8, stroke=None))
svg("computer_selector", 214, 28, rect(1, 1, 212, 26, "#2c6e3f", rx=6, stroke=None))
svg("computer_pane", 240, 200, rect(3, 3, 234, 194, "#0b140e", rx=8, stroke="#2c5a3a", sw=3))


def pic(name, body):
    svg(name, 220, 180, rect(0, 0, 220, 180, "#0b140e", stroke=None) + body)


pic("pic_system", "".join(rect(20 + (i % 8) * 24, 24 + (i // 8) * 26, 16 if (i * 7) % 3 else 8, 14, GREEN, stroke=None) for i in range(40)))
pic("pic_ascii", "".join(rect(60 + x * 14, 30 + y * 14, 12, 12, GREEN, stroke=None)
                         for y, row in enumerate(["..####..", ".######.", "##.##.##", "########", "#.####.#", ".#....#.", "..####.."])
                         for x, ch in enumerate(row) if ch == "#"))
pic("pic_cat", path("M60 150 Q50 90 80 80 L70 40 L100 68 Q110 64 120 68 L150 40 L140 80 Q170 90 160 150 Z", fill="#1c3a24", stroke=GREEN, sw=4)
    + circle(95, 100, 7, GREEN, stroke=None) + circle(125, 100, 7, GREEN, stroke=None) + path("M160 140 Q200 130 190 90", stroke=GREEN, sw=5))
pic("pic_code", rect(14, 14, 192, 152, "none", rx=10, stroke=GREEN, sw=3) + rect(14, 14, 192, 26, "#1c3a24", rx=10, stroke=None))
pic("pic_house", poly([(40, 90), (110, 34), (180, 90)], "none", stroke=GREEN, sw=5) + rect(56, 90, 108, 70, "none", stroke=GREEN, sw=5)
    + rect(96, 116, 28, 44, "none", stroke=GREEN, sw=4) + rect(68, 104, 20, 20, "none", stroke=GREEN, sw=3))
pic("pic_spy", path("M40 90 Q110 20 180 90 Q110 160 40 90 Z", fill="#1c3a24", stroke=GREEN, sw=5) + circle(110, 90, 22, GREEN, stroke=None)
    + circle(110, 90, 9, "#0b140e", stroke=None) + rect(60, 20, 100, 16, GREEN, rx=6, stroke=None))

SEG = {0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc", 8: "abcdefg", 9: "abcdfg"}


def digit(segs, on="#7be08a", off="#16301d"):
    shapes = {
        "a": (12, 6, 30, 8), "g": (12, 46, 30, 8), "d": (12, 86, 30, 8),
        "f": (4, 12, 8, 32), "b": (42, 12, 8, 32), "e": (4, 54, 8, 32), "c": (42, 54, 8, 32)}
    return "".join(rect(x, y, w, h, on if k in segs else off, rx=3, stroke=None) for k, (x, y, w, h) in shapes.items())


for n, s in SEG.items():
    svg(f"digit{n}", 54, 100, digit(s))
# The blank digit is empty: it stands over the other files' pictures.
svg("digit_blank", 54, 100, rect(0, 0, 54, 100, "#000000", stroke=None, extra=' opacity="0"'))

# ---- wire box -----------------------------------------------------------------------------------
svg("wires_box", 520, 640,
    rect(4, 4, 512, 632, "#59606e", rx=22, sw=4) + rect(18, 18, 484, 604, "#40464f", rx=14, stroke=None)
    + rect(26, 70, 468, 452, "#1b1e25", rx=8, sw=3)
    + "".join(path(f"M{x} 560 L{x + 40} 600", stroke="#f2c232", sw=12) for x in range(40, 480, 60))
    + "".join(circle(x, y, 7, STEEL_D, sw=2) for x, y in [(36, 36), (484, 36), (36, 604), (484, 604)]))
COPPER, COPPER_D = "#e0915a", "#8a4a22"


def seg(d):
    return path(d, stroke=INK, sw=16) + path(d, stroke=COPPER, sw=10) + path(d, stroke="#f6c9a0", sw=3)


def cell(body):
    return rect(0, 0, 50, 50, "#232833", stroke="#2f3542", sw=1) + body


svg("piece1", 50, 50, cell(seg("M50 25 L25 25 L25 50")))
svg("piece2", 50, 50, cell(seg("M0 25 L25 25 L25 50")))
svg("piece3", 50, 50, cell(seg("M0 25 L25 25 L25 0")))
svg("piece4", 50, 50, cell(seg("M50 25 L25 25 L25 0")))
svg("piece5", 50, 50, cell(seg("M0 25 L50 25") + rect(13, 13, 24, 24, "#232833", stroke=None) + seg("M25 0 L25 50")))
svg("piece6", 50, 50, cell(seg("M25 0 L25 50") + rect(13, 13, 24, 24, "#232833", stroke=None) + seg("M0 25 L50 25")))
svg("piece7", 50, 50, cell(seg("M0 25 L50 25")))
svg("piece8", 50, 50, cell(seg("M25 0 L25 50")))
svg("empty", 50, 50, cell(circle(25, 25, 2, "#3a4150", stroke=None)))
svg("lamp", 46, 46, circle(23, 23, 18, "#5b5f6a", sw=3) + circle(17, 17, 5, "#8a8f9c", stroke=None))
svg("lamp_marked", 46, 46, circle(23, 23, 18, "#ff4b3a", sw=3) + circle(17, 17, 6, "#ffd0c4", stroke=None))
for colour, fill in (("green", "#3fbf5f"), ("blue", "#3d7fd9"), ("orange", "#f08a24")):
    svg(f"stub_{colour}", 24, 80, rect(4, 0, 16, 80, fill, rx=4, sw=2) + rect(7, 0, 4, 80, "#ffffff", stroke=None, extra=' opacity="0.35"'))
    svg(f"stub_{colour}_cut", 24, 80, rect(4, 0, 16, 30, fill, rx=4, sw=2) + rect(4, 48, 16, 32, fill, rx=4, sw=2)
        + rect(9, 30, 6, 18, COPPER, stroke=None))
    svg(f"scissors_{colour}", 60, 60, rect(3, 3, 54, 54, fill, rx=27, sw=3)
        + path("M20 42 L40 18 M40 42 L20 18", stroke="#f2e6c9", sw=5) + circle(20, 44, 6, "none", stroke="#f2e6c9", sw=4)
        + circle(40, 44, 6, "none", stroke="#f2e6c9", sw=4))
svg("nippers_open", 160, 100,
    path("M0 40 L70 44 L112 22", stroke=INK, sw=20) + path("M0 40 L70 44 L112 22", stroke="#c0392b", sw=14)
    + path("M0 62 L70 58 L112 80", stroke=INK, sw=20) + path("M0 62 L70 58 L112 80", stroke="#c0392b", sw=14)
    + path("M70 44 L112 22", stroke=STEEL, sw=10) + path("M70 58 L112 80", stroke=STEEL, sw=10) + circle(70, 51, 8, STEEL_L, sw=2))
svg("nippers_closed", 160, 100,
    path("M0 40 L70 46 L112 48", stroke=INK, sw=20) + path("M0 40 L70 46 L112 48", stroke="#c0392b", sw=14)
    + path("M0 62 L70 56 L112 54", stroke=INK, sw=20) + path("M0 62 L70 56 L112 54", stroke="#c0392b", sw=14)
    + path("M70 46 L112 48", stroke=STEEL, sw=10) + path("M70 56 L112 54", stroke=STEEL, sw=10) + circle(70, 51, 8, STEEL_L, sw=2))
svg("wires_focus", 40, 30, poly([(20, 2), (38, 28), (2, 28)], "#ffd34d", sw=2))
svg("timer_plate", 200, 70, rect(3, 3, 194, 64, "#120a0a", rx=10, sw=3) + rect(10, 10, 180, 6, "#2a1414", rx=3, stroke=None))

# ---- hacker kit ----------------------------------------------------------------------------------
svg("hacker_device", 540, 700,
    rect(4, 4, 532, 692, "#2f6b5e", rx=48, sw=4) + rect(18, 18, 504, 664, "#255548", rx=38, stroke=None)
    + rect(40, 640, 460, 20, "#1c4036", rx=10, stroke=None) + circle(270, 668, 8, "#ffd34d", sw=2))
grid = "".join(path(f"M{x} 0 L{x} 568", stroke="#143222", sw=1) for x in [round(i * 35.5, 1) for i in range(14)])
grid += "".join(path(f"M0 {y} L462 {y}", stroke="#143222", sw=1) for y in [round(i * 35.5, 1) for i in range(17)])
svg("hacker_screen", 462, 568, rect(0, 0, 462, 568, "#0a1a10", stroke=None) + grid
    + rect(35.5, 35.5, 391, 497, "none", stroke="#2e7a46", sw=2))
svg("hacker_block", 34, 34, rect(2, 2, 30, 30, "#6fd3ff", rx=4, sw=2) + rect(6, 6, 22, 6, "#c9f0ff", rx=2, stroke=None))
svg("hacker_target", 34, 34, circle(17, 17, 14, "none", stroke="#ff5a7a", sw=4) + circle(17, 17, 6, "#ff5a7a", stroke=None))
svg("hacker_target_done", 34, 34, circle(17, 17, 14, "#7be08a", sw=2) + path("M9 17 L15 23 L26 10", stroke=INK, sw=4))
svg("hacker_marker", 34, 34, poly([(17, 2), (31, 30), (17, 23), (3, 30)], "#ffd34d", sw=2))

# ---- level furniture ------------------------------------------------------------------------------
svg("padlock_small", 40, 50, path("M10 24 L10 14 A10 10 0 0 1 30 14 L30 24", stroke=STEEL, sw=5) + rect(5, 22, 30, 26, BRASS, rx=5, sw=2)
    + circle(20, 33, 4, INK, stroke=None))
svg("sidedoor", 60, 140, rect(2, 2, 56, 136, "#6b4a34", rx=4, sw=3) + rect(10, 12, 40, 50, "#5a3d2a", rx=3, stroke=None)
    + rect(10, 74, 40, 54, "#5a3d2a", rx=3, stroke=None))
svg("keypad_wall", 40, 56, rect(2, 2, 36, 52, STEEL, rx=5, sw=2) + rect(7, 7, 26, 10, "#0c1a10", rx=2, stroke=None)
    + "".join(rect(7 + (i % 3) * 9, 22 + (i // 3) * 8, 7, 6, "#dfe3ea", rx=1, stroke=None) for i in range(12)))
svg("electric_panel", 70, 90, rect(2, 2, 66, 86, "#59606e", rx=6, sw=3) + poly([(38, 18), (24, 48), (36, 48), (30, 74), (48, 40), (36, 40)], "#f2c232", sw=2))
svg("electric_panel_open", 70, 90, rect(2, 2, 66, 86, "#1b1e25", rx=6, sw=3) + rect(8, 10, 54, 70, "#232833", stroke=None)
    + path("M20 12 L20 40 L40 52 L40 78", stroke=COPPER, sw=4) + path("M48 12 L48 78", stroke="#3fbf5f", sw=4))
svg("laser_emitter", 40, 24, rect(2, 2, 36, 20, "#40464f", rx=5, sw=2) + circle(20, 12, 5, "#ff3b3b", stroke=None))
svg("laser_beam", 14, 100, rect(4, 0, 6, 100, "#ff3b3b", stroke=None, extra=' opacity="0.85"') + rect(6, 0, 2, 100, "#ffd0d0", stroke=None))
svg("computer_desk", 120, 100, rect(4, 60, 112, 14, "#7a4e34", sw=2) + rect(12, 74, 10, 26, "#5e3a26", sw=2) + rect(98, 74, 10, 26, "#5e3a26", sw=2)
    + rect(30, 8, 60, 44, "#cfc6ad", rx=6, sw=2) + rect(36, 13, 48, 32, "#0e1a12", rx=3, stroke=None) + rect(52, 52, 16, 8, "#aaa188", stroke=None))
svg("hacker_door", 80, 150, rect(2, 2, 76, 146, "#3a4a5c", rx=4, sw=3) + rect(12, 14, 56, 122, "#2d3a48", rx=3, stroke=None)
    + rect(26, 56, 28, 36, "#0a1a10", rx=4, sw=2) + rect(31, 62, 18, 6, "#7be08a", stroke=None))
svg("note_wall", 36, 30, poly([(3, 4), (33, 2), (34, 28), (2, 27)], "#f4ecd2", sw=2) + path("M8 12 L28 11 M8 19 L24 18", stroke="#8a94a8", sw=2))

shapes.write(OUT)
print(f"{len(files)} images in {os.path.normpath(OUT)}")
