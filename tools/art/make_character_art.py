#!/usr/bin/python3
"""Writes the character art: one SVG per image region the rigs in assets/skeletons/ show.

    /usr/bin/python3 tools/art/make_character_art.py            # write every region
    /usr/bin/python3 tools/art/make_character_art.py --only pim/skin5   # regions whose name contains it
    /usr/bin/python3 tools/art/make_character_art.py --check    # verify files against the rigs, write nothing

Sizes and pivots come from the rigs (the attachment that shows each region; the hero's hats take
the size of the hat slot's attachment of the same view), so a region's viewBox always has the
aspect ratio the rig draws it at, and the drawing origin is the pivot. Every region must have a
drawer here; a region without one is an error, not a silent gap. Needs python3-shapely (Debian);
run it with the system python, /usr/bin/python3.

Output: assets/art/<region>.svg, plain SVG (paths, fills, strokes, radial gradients for light)
that the game's own SVG reader draws (see docs/art.md, "SVG rules").
"""

import argparse
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.dirname(os.path.dirname(HERE))

try:
    import shapely  # noqa: F401
except ImportError:
    sys.exit("make_character_art: needs the Debian package python3-shapely; run with /usr/bin/python3")

from artlib import Art, VB  # noqa: E402
import pim_parts  # noqa: E402
import pim_bodies  # noqa: E402
import hats  # noqa: E402

RIGS = ("pim", "security", "guard", "cloakroom")


def load_rig(name):
    with open(os.path.join(ROOT, "assets", "skeletons", name + ".json")) as f:
        return json.load(f)


def region_table():
    """region → dict(w, h, pivot, rig, tint) from every attachment that shows it."""
    table = {}
    for name in RIGS:
        rig = load_rig(name)
        default = rig["skins"].get("default", {})
        for skin_name, skin in rig["skins"].items():
            for slot, atts in skin.items():
                for key, v in atts.items():
                    if v is None:
                        continue
                    base = default.get(slot, {}).get(key) or {}
                    v = dict(base, region=v) if isinstance(v, str) else dict(base, **v)
                    entry = table.setdefault(v["region"], dict(w=v["width"], h=v["height"],
                                                               pivot=tuple(v.get("pivot", (0.5, 0.5))), rig=name,
                                                               tints={}))
                    if "color" in v:
                        entry["tints"][skin_name] = v["color"]
        for region in rig.get("extraRegions", []):
            if region in table:
                continue
            view = re.match(r"pim_hat_(back|front|side)\d+$", region)
            if not view:
                sys.exit("make_character_art: %s: extra region '%s' has no attachment to take its size from"
                         % (name, region))
            base = default["hat"]["hat_" + view.group(1)]
            table[region] = dict(w=base["width"], h=base["height"], pivot=tuple(base.get("pivot", (0.5, 0.5))),
                                 rig=name, tints={})
    return table


def limb_tints(rig_name):
    """skin → dict(sleeve, trousers, shoes) from the rig's limb colours."""
    rig = load_rig(rig_name)
    default = rig["skins"]["default"]
    out = {}
    for skin_name, skin in rig["skins"].items():
        def tint(slot, key):
            v = skin.get(slot, {}).get(key)
            if isinstance(v, dict) and "color" in v:
                return v["color"]
            return default.get(slot, {}).get(key, {}).get("color", "ffffff")
        out[skin_name] = dict(sleeve=tint("arm_front", "arm_upper"), trousers=tint("thigh_front", "leg_upper"),
                              shoes=tint("foot_front", "foot") if "foot_front" in default else "ffffff")
    return out


# ---------------------------------------------------------------------------------------------
# Which drawer makes which region
# ---------------------------------------------------------------------------------------------


def drawers():
    d = {}
    pim_tints = limb_tints("pim")
    P = pim_parts
    for view in ("side", "front", "back"):
        d["pim/head_" + view] = (lambda v: lambda a: P.head_default(a, v))(view)
        d["pim/body_" + view] = (lambda v: lambda a: pim_bodies.body(a, 1, v, pim_tints["default"]))(view)
        for n in pim_bodies.COSTUMES:
            if n == 1:
                continue
            d["pim/skin%d/body_%s" % (n, view)] = (lambda n, v: lambda a: pim_bodies.body(
                a, n, v, pim_tints["skin%d" % n]))(n, view)
    for key in ("face_side", "face_front", "face_blink", "face_afraid", "face_happy"):
        d["pim/" + key] = (lambda k: lambda a: P.face(a, k))(key)
    d["pim/arm_upper"] = P.arm_upper
    d["pim/arm_lower"] = P.arm_lower
    d["pim/leg_upper"] = P.leg_upper
    d["pim/leg_lower"] = P.leg_lower
    d["pim/hand"] = P.hand
    d["pim/foot"] = P.shoe_side
    d["pim/foot_front"] = P.shoe_front
    d["pim/bag"] = P.bag
    d["pim/box"] = P.box
    d["pim/camera"] = P.camera
    d["pim/camera_flash"] = P.camera_flash
    d["pim/shocker"] = P.shocker
    d["pim/shocker_spark"] = P.shocker_spark
    d["pim/umbrella_closed"] = P.umbrella_closed
    d["pim/umbrella_open"] = P.umbrella_open
    d["pim/shadow"] = lambda a: P.shadow(a, a.w / 2, a.h / 2)
    for n, fn in hats.HATS.items():
        for view in ("side", "front", "back"):
            d["pim_hat_%s%s%d" % (view, "00" if n > 9 else "000", n)] = (lambda f, v: lambda a: f(a, v))(fn, view)
    try:
        import pim_heads
        d.update(pim_heads.drawers())
    except ImportError:
        pass
    try:
        import enemies
        d.update(enemies.drawers(limb_tints))
    except ImportError:
        pass
    try:
        import cloakroom
        d.update(cloakroom.drawers())
    except ImportError:
        pass
    return d


def svg_path(region):
    return os.path.join(ROOT, "assets", "art", region + ".svg")


def check(table):
    """Every region has a file whose viewBox matches the rig's aspect ratio."""
    bad = []
    for region, e in sorted(table.items()):
        path = svg_path(region)
        if not os.path.exists(path):
            bad.append("%s: missing" % os.path.relpath(path, ROOT))
            continue
        text = open(path).read()
        m = re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', text)
        if not m:
            bad.append("%s: no viewBox" % region)
            continue
        vw, vh = float(m.group(1)), float(m.group(2))
        if abs(vw / vh - e["w"] / e["h"]) > 0.01 * e["w"] / e["h"]:
            bad.append("%s: viewBox %gx%g does not have the rig's aspect %g:%g" % (region, vw, vh, e["w"], e["h"]))
        for banned in ("<text", "<filter", "<mask", "<clipPath", "<use", "class=", "<image"):
            if banned in text:
                bad.append("%s: uses %s" % (region, banned))
    return bad


def main():
    ap = argparse.ArgumentParser(description="Writes the character art SVGs.")
    ap.add_argument("--only", default=None, help="only regions whose name contains this")
    ap.add_argument("--check", action="store_true", help="check the files against the rigs and write nothing")
    args = ap.parse_args()
    table = region_table()
    if args.check:
        bad = check(table)
        for b in bad:
            print(b)
        print("%d regions, %d problems" % (len(table), len(bad)))
        return 1 if bad else 0
    d = drawers()
    missing = sorted(r for r in table if r not in d)
    written = 0
    spill = []
    for region, e in sorted(table.items()):
        if args.only and args.only not in region:
            continue
        if region not in d:
            continue
        art = Art(e["w"], e["h"], e["pivot"])
        d[region](art)
        if art.overflow > 0.0035 and not region.endswith("shadow"):
            spill.append((art.overflow, region, art.overflow_side))
        path = svg_path(region)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(art.svg())
        written += 1
    print("wrote %d regions" % written)
    for amount, region, side in sorted(spill, reverse=True):
        print("  %s: drawing reaches %.3f past the %s edge of the image (clipped there)" % (region, amount, side))
    if missing:
        print("no drawer for %d regions: %s" % (len(missing), ", ".join(missing[:12]) + (" ..." if len(missing) > 12 else "")))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
