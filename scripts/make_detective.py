#!/usr/bin/env python3
"""Writes the detective's rig (assets/skeletons/detective.json) and his art (assets/art/detective/).

The detective shares the security staff's build and motion (scripts/make_skeletons.py) and has
his own look: a sand-coloured trench coat with a belt, a dark brown hat and brown trousers. His
animation names are the ones the detective's script asks for, with a blank after "anim":
"anim _appear" (drops in from above the floor and straightens up), "anim _idle",
"anim _walk_side", "anim _attention_yellow", "anim _warning_red", "anim _door_in" (turns to the
door and fades into it) and "anim _door_out" (steps out toward the player).

    python3 scripts/make_detective.py
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_skeletons as ms  # noqa: E402

ART = os.path.join(ms.ROOT, "assets", "art")

# Security uniform colours → the detective's coat, hat and buttons.
COAT = {
    "#4b5a72": "#c4a673", "#455369": "#b3955f", "#293141": "#7d6442", "#1f2433": "#5a4630",
    "#50607a": "#c4a673", "#404c62": "#a48754", "#e8b33a": "#6b4a2e", "#a78230": "#4a3320",
    "#d6dde6": "#efe2c4",
}
HAT = {
    "#50607a": "#5a4030", "#404c62": "#45301f", "#1f2433": "#2a1c12", "#15171e": "#1c130c",
    "#e8b33a": "#2a1c12", "#a78230": "#1c130c",
}

LOOKS = {1: ("sand trench coat with a belt, dark brown hat, brown trousers", "c4a673", "4a3a30")}

NAMES = {"anim_idle": "anim _idle", "anim_walk_side": "anim _walk_side",
         "anim_attention_yellow": "anim _attention_yellow", "anim_warning_red": "anim _warning_red"}


def recolour(text, table):
    return re.sub(r"#[0-9a-fA-F]{6}", lambda m: table.get(m.group(0).lower(), m.group(0)), text)


def write_art(regions):
    for region in regions:
        part = region.split("/", 1)[1]
        src = os.path.join(ART, "security", part + ".svg")
        with open(src) as f:
            text = f.read()
        if part.startswith("body_"):
            text = recolour(text, COAT)
        elif part.startswith("hat_"):
            text = recolour(text, HAT)
        dst = os.path.join(ART, region + ".svg")
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        with open(dst, "w") as f:
            f.write(text)


def detective_animations(rig, h, has_goggles):
    ms_enemy_animations(rig, h, has_goggles)
    kept = ms.OrderedDict()
    for old, new in NAMES.items():
        a = rig.animations[old]
        a.name = new
        kept[new] = a
    rig.animations = kept
    visible = [s["name"] for s in rig.slots if s["name"] != "item"]

    a = ms.Anim("anim _appear", 1.4, False)  # drops in from above, lands with bent knees, straightens
    a.move("root", (0, 0, 0.9, "easeIn"), (0.45, 0, 0), (0.6, 0, -0.03), (0.9, 0, 0), (1.4, 0, 0))
    a.rot("thigh_front", (0, 0), (0.45, 0), (0.6, 24), (0.9, 0), (1.4, 0))
    a.rot("shin_front", (0, 0), (0.45, 0), (0.6, -36), (0.9, 0), (1.4, 0))
    a.rot("arm_front", (0, 0), (0.3, 70), (0.6, 30), (1.0, 0), (1.4, 0))
    a.rot("arm_back", (0, 0), (0.3, -70), (0.6, -30), (1.0, 0), (1.4, 0))
    a.rot("head", (0, 0), (0.9, 0), (1.1, -10), (1.4, 0))
    ms.fade(a, visible, 0.02, 0.3, 0.0, 1.0, {"shadow": 0.6})
    h.finish(a, "front")

    def step(name, view, fade_out):
        d = 0.4
        a = ms.Anim(name, d, False)
        a.rot("thigh_front", (0, 0), (d * 0.3, 22), (d * 0.6, -6), (d, 0))
        a.rot("shin_front", (0, 0), (d * 0.3, -30), (d * 0.6, -4), (d, 0))
        a.rot("thigh_back", (0, 0), (d * 0.45, 0), (d * 0.75, 20), (d, 0))
        a.rot("arm_front", (0, 0), (d * 0.3, -14), (d * 0.75, 14), (d, 0))
        a.rot("arm_back", (0, 0), (d * 0.3, 14), (d * 0.75, -14), (d, 0))
        if fade_out:
            ms.fade(a, visible, d * 0.3, d, 1.0, 0.0, {"shadow": 0.6})
        else:
            ms.fade(a, visible, 0.0, d * 0.7, 0.0, 1.0, {"shadow": 0.6})
        h.finish(a, view)

    step("anim _door_in", "back", True)
    step("anim _door_out", "front", False)


ms_enemy_animations = ms.enemy_animations


def main():
    ms.enemy_animations = detective_animations
    rig = ms.make_enemy("detective", 1, LOOKS)
    with open(os.path.join(ms.OUT, "detective.json"), "w") as f:
        f.write(ms.compact(rig.to_json()) + "\n")
    write_art(rig.regions())
    print("detective %2d bones %2d slots %2d animations %3d regions" % (
        len(rig.bones), len(rig.slots), len(rig.animations), len(rig.regions())))


if __name__ == "__main__":
    main()
