#!/usr/bin/env python3
"""Writes the pictures that make each shipped level its own building (assets/art/levels/):
the storey walls, floor slabs, outer walls and roofs of the training warehouse ("Level0") and
of the Paris town house ("France1"), the training level's cardboard trophy and the blue card
door of the furniture set. Same drawing rules as make_heist_art.py (100 px per world unit,
y down, only the elements the game's rasteriser reads).

    /usr/bin/python3 tools/art/make_level_art.py
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_heist_art as h  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art", "levels")


def svg(name, w, h_, body):
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h_}" viewBox="0 0 {w} {h_}">\n'
            + "\n".join(body) + "\n</svg>\n")
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


# ------------------------------------------------------------ the training warehouse ----

def warehouse_wall():
    # Painted block wall: grey-blue blocks, a yellow safety stripe, pipes along the ceiling.
    w, hh = 860, 125
    body = [h.rect(0, 0, w, hh, "#39404f")]
    for row, y in enumerate(range(8, 96, 22)):
        off = 0 if row % 2 == 0 else 30
        for x in range(-30 + off, w, 60):
            body.append(h.rect(x + 2, y + 2, 56, 18, "#434b5c", rx=2))
    body.append(h.rect(0, 96, w, 8, "#d8b33a"))
    for x in range(0, w, 40):
        body.append(h.poly([(x, 104), (x + 20, 104), (x + 28, 96), (x + 8, 96)], "#2a2f3a"))
    body.append(h.rect(0, 104, w, 21, "#2c323e"))
    body.append(h.rect(0, 4, w, 7, "#5c6577", rx=3))
    body.append(h.rect(0, 14, w, 4, "#4b5363", rx=2))
    for x in range(70, w, 180):
        body.append(h.rect(x, 2, 10, 18, "#6d7688", rx=2))
    svg("warehouse_wall", w, hh, body)


def warehouse_slab():
    w, hh = 900, 18
    body = [h.rect(0, 0, w, hh, "#1e222b"), h.rect(0, 0, w, 6, "#6b7180"), h.rect(0, 6, w, 2, "#4a4f5b")]
    for x in range(0, w, 90):
        body.append(h.rect(x, 0, 3, 6, "#4a4f5b"))
    svg("warehouse_slab", w, hh, body)


def warehouse_outer():
    w, hh = 30, 740
    body = [h.rect(0, 0, w, hh, "#4c5566")]
    for y in range(0, hh, 46):
        body.append(h.rect(0, y, w, 3, "#3a4150"))
    body += [h.rect(0, 0, 4, hh, "#626c80"), h.rect(w - 4, 0, 4, hh, "#2f3541")]
    svg("warehouse_outer", w, hh, body)


def warehouse_roof():
    # A flat roof with a sawtooth skylight row and a water tank.
    w, hh = 940, 60
    body = [h.rect(0, 44, w, 16, "#262b36")]
    for x in range(30, 900, 110):
        body.append(h.poly([(x, 44), (x + 80, 44), (x + 80, 14)], "#363d4b", stroke=h.INK, sw=2))
        body.append(h.poly([(x + 60, 40), (x + 78, 40), (x + 78, 22)], "#7d93c4", opacity=0.5))
    body += [h.rect(760, 2, 70, 42, "#3e4656", rx=6), h.rect(770, 10, 50, 4, "#59627a")]
    svg("warehouse_roof", w, hh, body)


def crate():
    # Low crates at both sides of an alcove: the warehouse's hiding place.
    w, hh = 110, 60
    body = []
    for x, y, s_ in ((0, 22, 36), (2, 0, 24), (72, 22, 36)):
        body.append(h.rect(x + 1, y + 1, s_, s_, "#8a6a3e", stroke="#5a4224", sw=3))
        body.append(h.line(x + 5, y + 5, x + s_ - 3, y + s_ - 3, "#5a4224", 3))
    svg("crate", w, hh, body)


def training_trophy():
    # The training target: a cardboard cup with a star, taped together.
    w, hh = 40, 45
    body = [h.poly([(8, 4), (32, 4), (27, 26), (13, 26)], "#c7a06a", stroke=h.INK, sw=2),
            h.rect(17, 26, 6, 8, "#b08a55", stroke=h.INK, sw=1.5), h.rect(10, 34, 20, 8, "#c7a06a", stroke=h.INK, sw=2),
            h.poly([(20, 8), (22.5, 13), (28, 13.5), (24, 17), (25, 22), (20, 19.5), (15, 22), (16, 17), (12, 13.5), (17.5, 13)],
                   "#f0d060", stroke=h.INK, sw=1),
            h.rect(6, 10, 6, 3, "#e8e0c8", opacity=0.8), h.rect(29, 14, 6, 3, "#e8e0c8", opacity=0.8)]
    svg("training_trophy", w, hh, body)


# ------------------------------------------------------------ the Paris town house ----

def townhouse_wall():
    # Striped damask wallpaper above a wainscot, a cornice under the ceiling, picture frames.
    w, hh = 860, 125
    body = [h.rect(0, 0, w, hh, "#3a2a3c")]
    for x in range(0, w, 28):
        body.append(h.rect(x, 10, 12, 74, "#45314a"))
    rng = random.Random(11)
    for x in range(14, w, 56):
        y = 30 + (x // 56 % 2) * 26
        body.append(h.poly([(x, y - 7), (x + 6, y), (x, y + 7), (x - 6, y)], "#6a4a6a", opacity=0.7))
    for x in (110, 370, 640):
        fw, fh = rng.choice(((70, 50), (56, 60), (80, 44)))
        body.append(h.rect(x, 22, fw, fh, h.GOLD, rx=2))
        body.append(h.rect(x + 5, 27, fw - 10, fh - 10, rng.choice(("#2f4f5a", "#5a3b2f", "#3f4a2a")), rx=1))
    body += [h.rect(0, 84, w, 4, h.GOLD, opacity=0.9), h.rect(0, 88, w, 37, "#2c1f2d")]
    for x in range(10, w, 86):
        body.append(h.rect(x, 93, 74, 26, "none", rx=2, stroke="#4a3448", sw=2))
    body += [h.rect(0, 0, w, 10, "#4e3a4e"), h.rect(0, 8, w, 3, "#6a5268")]
    svg("townhouse_wall", w, hh, body)


def townhouse_slab():
    w, hh = 900, 18
    body = [h.rect(0, 0, w, hh, "#241a22"), h.rect(0, 0, w, 6, "#8a5a38")]
    for x in range(0, w, 30):
        body.append(h.poly([(x, 0), (x + 15, 0), (x + 30, 6), (x + 15, 6)], "#6e4528"))
    svg("townhouse_slab", w, hh, body)


def townhouse_outer():
    # Cut stone in the pale Paris limestone, darkened by night.
    w, hh = 30, 740
    body = [h.rect(0, 0, w, hh, "#6b6558")]
    for y in range(0, hh, 32):
        body.append(h.rect(0, y, w, 2, "#4f4a40"))
    body += [h.rect(0, 0, 4, hh, "#857e6e"), h.rect(w - 4, 0, 4, hh, "#45403a")]
    svg("townhouse_outer", w, hh, body)


def townhouse_roof():
    # A zinc mansard with dormer windows and chimney pots.
    w, hh = 940, 60
    body = [h.poly([(0, 60), (40, 10), (900, 10), (940, 60)], "#4d5866", stroke=h.INK, sw=2)]
    for x in range(80, 880, 40):
        body.append(h.line(x, 12, x - 10 if x < 470 else x + 10, 58, "#3d4654", 2))
    for x in (150, 420, 690):
        body += [h.rect(x, 22, 50, 34, "#3a4350", stroke=h.INK, sw=2), h.rect(x + 10, 30, 30, 22, "#e9c46a", opacity=0.75)]
    body += [h.rect(300, 0, 22, 14, "#8a4a3a"), h.rect(600, 0, 22, 14, "#8a4a3a")]
    svg("townhouse_roof", w, hh, body)


def curtain():
    # Heavy velvet drapes gathered at both sides under a valance: the town house's hiding place.
    # The middle stays open so a stash in the alcove still shows.
    w, hh = 120, 125
    body = [h.rect(0, 0, w, 14, "#7e2436"), h.rect(0, 12, w, 4, h.GOLD)]
    for x0, x1 in ((0, 34), (86, 120)):
        for x in range(x0, x1, 9):
            body.append(h.rect(x, 14, 8, 111, "#6a1c2c" if (x // 9) % 2 else "#8a2a3e"))
        body.append(h.rect(x0, 62, x1 - x0, 5, h.GOLD, opacity=0.8))
    for x in range(4, w, 16):
        body.append(h.poly([(x, 14), (x + 12, 14), (x + 6, 22)], "#7e2436"))
    svg("curtain", w, hh, body)


def blue_card_door():
    h.OUT = OUT
    h.steel_door("card_door_blue", h.ROYAL, "card")


def main():
    os.makedirs(OUT, exist_ok=True)
    for fn in (warehouse_wall, warehouse_slab, warehouse_outer, warehouse_roof, crate, training_trophy,
               townhouse_wall, townhouse_slab, townhouse_outer, townhouse_roof, curtain, blue_card_door):
        fn()


if __name__ == "__main__":
    main()
