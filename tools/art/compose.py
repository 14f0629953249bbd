#!/usr/bin/python3
"""Poses a character rig and composes its image regions into one SVG, to look at the art as a
whole figure: the setup pose or any animation at a given time, any skin.

    /usr/bin/python3 tools/art/compose.py pim skin5 --anim anim_walk_side --time 0.2 --out /tmp/pim.png
    /usr/bin/python3 tools/art/compose.py lineup --out docs/screenshots/characters/costumes.png

It reads assets/skeletons/<rig>.json the way the game does (bones translate · rotate · scale from
the parent, skins falling back to "default", slot order back to front, attachment and colour keys)
and places each assets/art/<region>.svg with its size and pivot. Tints are applied with an SVG
colour-matrix filter, which is fine for this preview (the game multiplies the colour itself).
Needs rsvg-convert (Debian package librsvg2-bin) to write PNG.
"""

import argparse
import json
import math
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


# ---------------------------------------------------------------------------------------------
# Affine 2x3 matrices as (a, b, c, d, e, f): x' = a x + c y + e, y' = b x + d y + f
# ---------------------------------------------------------------------------------------------


def mat(x=0.0, y=0.0, rot=0.0, sx=1.0, sy=1.0):
    r = math.radians(rot)
    cs, sn = math.cos(r), math.sin(r)
    return (cs * sx, sn * sx, -sn * sy, cs * sy, x, y)


def mul(m, n):
    a, b, c, d, e, f = m
    a2, b2, c2, d2, e2, f2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2, a * e2 + c * f2 + e,
            b * e2 + d * f2 + f)


def apply(m, x, y):
    a, b, c, d, e, f = m
    return a * x + c * y + e, b * x + d * y + f


# ---------------------------------------------------------------------------------------------
# Sampling a rig
# ---------------------------------------------------------------------------------------------


def ease(curve, f):
    if curve == "stepped":
        return 0.0
    if curve == "easeIn":
        return f * f
    if curve == "easeOut":
        return 1 - (1 - f) * (1 - f)
    if curve == "easeInOut":
        return f * f * (3 - 2 * f)
    if isinstance(curve, list):
        x1, y1, x2, y2 = curve
        lo, hi = 0.0, 1.0
        for _ in range(30):  # solve bezier x(s) = f, return y(s)
            s = (lo + hi) / 2
            x = 3 * (1 - s) ** 2 * s * x1 + 3 * (1 - s) * s * s * x2 + s ** 3
            lo, hi = (s, hi) if x < f else (lo, s)
        s = (lo + hi) / 2
        return 3 * (1 - s) ** 2 * s * y1 + 3 * (1 - s) * s * s * y2 + s ** 3
    return f


def sample(keys, t, fields):
    if not keys:
        return None
    if t <= keys[0]["time"]:
        return [keys[0].get(k, 0.0) for k in fields]
    for k0, k1 in zip(keys, keys[1:]):
        if k0["time"] <= t < k1["time"]:
            span = k1["time"] - k0["time"]
            f = ease(k0.get("curve", "linear"), (t - k0["time"]) / span if span > 0 else 0)
            return [k0.get(k, 0.0) + (k1.get(k, 0.0) - k0.get(k, 0.0)) * f for k in fields]
    return [keys[-1].get(k, 0.0) for k in fields]


def colour(c):
    if isinstance(c, list):
        c = list(c) + [1.0] * (4 - len(c))
        return tuple(float(v) for v in c)
    c = c.lstrip("#")
    if len(c) == 6:
        c += "ff"
    return tuple(int(c[i:i + 2], 16) / 255.0 for i in (0, 2, 4, 6))


def load_rig(name):
    with open(os.path.join(ROOT, "assets", "skeletons", name + ".json")) as f:
        return json.load(f)


def lookup(rig, skin, slot, key):
    default = rig["skins"].get("default", {}).get(slot, {}).get(key)
    named = rig["skins"].get(skin, {}).get(slot, {})
    if skin != "default" and key in named:
        v = named[key]
        if v is None:
            return None
        if isinstance(v, str):
            return dict(default or {}, region=v)
        return dict(default or {}, **v)
    return default


def pose(rig, skin="default", anim=None, t=0.0, extra=None):
    """Draw items (region, matrix from image-local world units to skeleton space, rgba, w, h, pivot)
    in draw order. `extra` maps (slot, key) to a region name shown instead (the hats)."""
    a = rig["animations"].get(anim) if anim else None
    if anim and a is None:
        raise SystemExit("rig %s has no animation %s" % (rig["skeleton"].get("name"), anim))
    world = {}
    for b in rig["bones"]:
        x, y, rot = b.get("x", 0.0), b.get("y", 0.0), b.get("rotation", 0.0)
        sx, sy = b.get("scaleX", 1.0), b.get("scaleY", 1.0)
        tl = (a or {}).get("bones", {}).get(b["name"], {})
        if "rotate" in tl:
            rot += sample(tl["rotate"], t, ["angle"])[0]
        if "translate" in tl:
            dx, dy = sample(tl["translate"], t, ["x", "y"])
            x, y = x + dx, y + dy
        if "scale" in tl:
            kx, ky = sample([dict(k, x=k.get("x", 1.0), y=k.get("y", 1.0)) for k in tl["scale"]], t, ["x", "y"])
            sx, sy = sx * kx, sy * ky
        local = mat(x, y, rot, sx, sy)
        world[b["name"]] = mul(world[b["parent"]], local) if b.get("parent") else local
    slots = sorted(enumerate(rig["slots"]), key=lambda p: (p[1].get("order", p[0]), p[0]))
    items = []
    for _, s in slots:
        key = s.get("attachment")
        rgba = colour(s.get("color", "ffffffff"))
        st = (a or {}).get("slots", {}).get(s["name"], {})
        if "attachment" in st:
            keys = st["attachment"]
            past = [k for k in keys if k["time"] <= t + 1e-9]
            if past:
                key = past[-1]["name"]
        if "color" in st:
            cs = [dict(time=k["time"], curve=k.get("curve", "linear"),
                       **dict(zip("rgba", colour(k["color"])))) for k in st["color"]]
            rgba = tuple(sample(cs, t, ["r", "g", "b", "a"]))
        if not key:
            continue
        att = lookup(rig, skin, s["name"], key)
        if not att:
            continue
        region = att["region"]
        if extra and (s["name"], key) in extra:
            region = extra[(s["name"], key)]
        ac = colour(att.get("color", "ffffffff"))
        rgba = tuple(p * q for p, q in zip(rgba, ac))
        m = mul(world[s["bone"]], mat(att.get("x", 0.0), att.get("y", 0.0), att.get("rotation", 0.0),
                                       att.get("scaleX", 1.0), att.get("scaleY", 1.0)))
        items.append(dict(region=region, m=m, rgba=rgba, w=att["width"], h=att["height"],
                          pivot=att.get("pivot", [0.5, 0.5])))
    return items


# ---------------------------------------------------------------------------------------------
# Composition
# ---------------------------------------------------------------------------------------------

_svg_cache = {}


def region_svg(region):
    if region not in _svg_cache:
        path = os.path.join(ROOT, "assets", "art", region + ".svg")
        if not os.path.exists(path):
            _svg_cache[region] = None
        else:
            text = open(path).read()
            vb = [float(v) for v in re.search(r'viewBox="([^"]+)"', text).group(1).split()]
            inner = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
            _svg_cache[region] = (vb, inner)
    return _svg_cache[region]


class Sheet:
    """A canvas in world units (x0..x1, y0..y1, y up) drawn at `scale` pixels per unit."""

    def __init__(self, x0, y0, x1, y1, scale, background=None):
        self.x0, self.y0, self.x1, self.y1, self.s = x0, y0, x1, y1, scale
        self.parts = []
        self.defs = []
        self.n = 0
        if background:
            self.parts.append('<rect width="100%%" height="100%%" fill="%s"/>' % background)

    def canvas(self):
        s = self.s
        return (s, 0.0, 0.0, -s, -self.x0 * s, self.y1 * s)

    def add_figure(self, items, dx=0.0, dy=0.0, flip=False):
        place = mat(dx, dy, 0, -1.0 if flip else 1.0, 1.0)
        for it in items:
            found = region_svg(it["region"])
            w, h = it["w"], it["h"]
            px, py = it["pivot"]
            m = mul(self.canvas(), mul(place, it["m"]))
            if found is None:  # the game draws a magenta box for a missing image
                a = mul(m, (w, 0, 0, h, -px * w, -py * h))
                self.parts.append('<g transform="matrix(%s)"><rect width="1" height="1" fill="#ff00ff"/></g>'
                                  % " ".join("%.5g" % v for v in a))
                continue
            (vx, vy, vw, vh), inner = found
            a = mul(m, (w / vw, 0.0, 0.0, -h / vh, -px * w - vx * w / vw, h - py * h + vy * h / vh))
            self.n += 1
            inner = re.sub(r'id="([^"]+)"', lambda mm: 'id="p%d_%s"' % (self.n, mm.group(1)), inner)
            inner = re.sub(r'url\(#([^)]+)\)', lambda mm: 'url(#p%d_%s)' % (self.n, mm.group(1)), inner)
            r, g, b, al = it["rgba"]
            filt = ""
            if (r, g, b) != (1.0, 1.0, 1.0) or al < 1.0:
                fid = "t%d" % self.n
                self.defs.append('<filter id="%s" x="-5%%" y="-5%%" width="110%%" height="110%%" '
                                 'color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
                                 'values="%.4f 0 0 0 0 0 %.4f 0 0 0 0 0 %.4f 0 0 0 0 0 %.4f 0"/></filter>'
                                 % (fid, r, g, b, al))
                filt = ' filter="url(#%s)"' % fid
            self.parts.append('<g transform="matrix(%s)"%s>%s</g>' % (" ".join("%.6g" % v for v in a), filt, inner))

    def add_raw(self, svg):
        self.parts.append(svg)

    def svg(self):
        w = (self.x1 - self.x0) * self.s
        h = (self.y1 - self.y0) * self.s
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n<defs>%s</defs>\n%s\n</svg>\n'
                % (w, h, w, h, "".join(self.defs), "\n".join(self.parts)))

    def write(self, out):
        svg_path = out[:-4] + ".svg" if out.endswith(".png") else out
        with open(svg_path, "w") as f:
            f.write(self.svg())
        if out.endswith(".png"):
            subprocess.run(["rsvg-convert", "-o", out, svg_path], check=True)
            os.remove(svg_path)


def hat_extra(rig, n):
    if n is None:
        return None
    tag = ("00" if n > 9 else "000") + str(n)
    return {("hat", "hat_" + v): "pim_hat_%s%s" % (v, tag) for v in ("side", "front", "back")}


# ---------------------------------------------------------------------------------------------
# Command line
# ---------------------------------------------------------------------------------------------

PIM_SKINS = [1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 28]


def lineup(rig_name, skins, anim, t, out, scale, per_row, spacing=0.62, background="#3b3f52", hats=None,
           height=1.15, bottom=-0.08):
    rig = load_rig(rig_name)
    rows = (len(skins) + per_row - 1) // per_row
    cols = min(per_row, len(skins))
    sheet = Sheet(0, 0, cols * spacing, rows * height, scale, background)
    for i, skin in enumerate(skins):
        col, row = i % per_row, i // per_row
        extra = hat_extra(rig, hats[i]) if hats else None
        items = pose(rig, skin, anim, t, extra)
        sheet.add_figure(items, dx=(col + 0.5) * spacing, dy=(rows - 1 - row) * height - bottom)
    sheet.write(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("rig", help="rig name (pim, security, guard, cloakroom), or 'lineup'")
    ap.add_argument("skins", nargs="?", default="default", help="skin name, or comma-separated skins")
    ap.add_argument("--anim", default=None)
    ap.add_argument("--time", type=float, default=0.0)
    ap.add_argument("--hat", type=int, default=None, help="show hat n on the hero")
    ap.add_argument("--scale", type=float, default=300.0, help="pixels per world unit")
    ap.add_argument("--per-row", type=int, default=9)
    ap.add_argument("--background", default="#3b3f52")
    ap.add_argument("--out", required=True, help="output .png or .svg")
    args = ap.parse_args()
    if args.rig == "lineup":
        skins = ["skin%d" % n for n in PIM_SKINS]
        lineup("pim", skins, args.anim, args.time, args.out, args.scale, args.per_row, background=args.background)
        return
    skins = args.skins.split(",")
    rig = load_rig(args.rig)
    height = rig["skeleton"].get("height", 1.0) * 1.25
    lineup(args.rig, skins, args.anim, args.time, args.out, args.scale, args.per_row,
           spacing=max(0.62, height * 0.62), background=args.background,
           hats=[args.hat] * len(skins) if args.hat is not None else None, height=height)


if __name__ == "__main__":
    sys.exit(main())
