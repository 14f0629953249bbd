#!/usr/bin/python3
"""Writes the character screenshots in docs/screenshots/characters/ (256 px tall PNGs composed
from the rigs and the art, see compose.py):

    /usr/bin/python3 tools/art/make_screenshots.py
    /usr/bin/python3 tools/art/make_screenshots.py --game build/<dir>/src/app/pim/pim

With --game it also renders tools/art/art_check_scene.json (every costume, opponent and booth
in a room) through the game's own headless renderer into in_game.png, from a scratch assets
folder that links the real art and rigs.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from compose import PIM_SKINS, Sheet, hat_extra, load_rig, pose  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "docs", "screenshots", "characters")
HEIGHT_PX = 256
BACKGROUND = "#3b3f52"


def strip(path, figures, spacing=0.5, height=1.2, ground=0.08):
    """figures: (rig, skin, animation, time[, width, hat, shift]) composed left to right on one floor
    line; `shift` moves the figure's origin within its cell (a knocked-out body lies along +x)."""
    scale = HEIGHT_PX / height
    width = sum(f[4] if len(f) > 4 and f[4] else spacing for f in figures)
    sheet = Sheet(0, 0, width, height, scale, BACKGROUND)
    x = 0.0
    rigs = {}
    for f in figures:
        rig_name, skin, anim, t = f[:4]
        step = f[4] if len(f) > 4 and f[4] else spacing
        hat = f[5] if len(f) > 5 else None
        shift = f[6] if len(f) > 6 else 0.0
        rig = rigs.setdefault(rig_name, load_rig(rig_name))
        sheet.add_figure(pose(rig, skin, anim, t, hat_extra(rig, hat)), dx=x + step / 2 + shift, dy=ground)
        x += step
    sheet.write(os.path.join(OUT, path))


def in_game(pim):
    scratch = tempfile.mkdtemp(prefix="pim-art-")
    try:
        assets = os.path.join(scratch, "assets")
        os.makedirs(os.path.join(assets, "scenes"))
        for d in os.listdir(os.path.join(ROOT, "assets")):
            if d != "scenes":
                os.symlink(os.path.join(ROOT, "assets", d), os.path.join(assets, d))
        shutil.copy(os.path.join(HERE, "art_check_scene.json"), os.path.join(assets, "scenes", "ArtCheck.json"))
        subprocess.run([pim, "--assets", assets, "--scene", "ArtCheck", "--width", "1600", "--height", "900",
                        "--screenshot", os.path.join(OUT, "in_game.png"), "--frames", "40"], check=True)
    finally:
        shutil.rmtree(scratch)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", help="the pim program, to render the check scene in the game too")
    args = ap.parse_args()
    os.makedirs(OUT, exist_ok=True)
    if args.game:
        in_game(args.game)
    skins = ["skin%d" % n for n in PIM_SKINS]
    strip("costumes_front_1.png", [("pim", s, "anim_idle1", 0.0) for s in skins[:13]], spacing=0.4)
    strip("costumes_front_2.png", [("pim", s, "anim_idle1", 0.0) for s in skins[13:]], spacing=0.4)
    strip("costumes_side_1.png", [("pim", s, None, 0.0) for s in skins[:13]], spacing=0.42)
    strip("costumes_side_2.png", [("pim", s, None, 0.0) for s in skins[13:]], spacing=0.42)
    strip("hero_poses.png", [
        ("pim", "skin1", "anim_idle1", 0.0), ("pim", "skin1", "anim_walk_side", 0.2, 0.55),
        ("pim", "skin1", "anim_shadow", 0.0, 0.55), ("pim", "skin1", "anim_action_back", 0.1),
        ("pim", "skin1", "anim_afraid", 0.0, 0.65), ("pim", "skin1", "anim_happy", 0.45),
        ("pim", "skin1", "anim_umbrella_idle", 0.2, 0.8), ("pim", "skin1", "anim_attack_shocker", 0.3, 0.75),
        ("pim", "skin1", "anim_photo_side", 0.75, 0.55), ("pim", "skin1", "anim_action_box", 0.35, 0.95, None, -0.1)])
    strip("opponents.png", [
        ("security", "skin1", "anim_idle", 0.0), ("security", "skin2", "anim_idle", 0.0),
        ("security", "skin3", "anim_idle", 0.0), ("security", "skin1", "anim_attention_idle", 0.3, 0.6),
        ("guard", "skin1", "anim_idle", 0.0), ("guard", "skin2", "anim_idle", 0.0),
        ("guard", "skin3", "anim_idle", 0.0), ("guard", "skin4", "anim_idle", 0.0),
        ("guard", "skin4", "anim_warning_red", 0.4, 0.85), ("pim", "skin1", "anim_idle1", 0.0, 0.45),
        ("guard", "skin2", "anim_disabled", 0.5, 1.3, None, -0.6)], spacing=0.5, height=1.3)
    strip("cloakroom.png", [
        ("cloakroom", "default", "anim_idle", 0.5, 1.1), ("cloakroom", "default", "anim_dressing_full", 0.55, 1.1),
        ("cloakroom", "default", "anim_empty", 0.5, 1.1), ("pim", "skin24", "anim_idle1", 0.0, 0.5)],
        height=1.45)
    print("wrote", ", ".join(sorted(os.listdir(OUT))))


if __name__ == "__main__":
    main()
