#!/usr/bin/env python3
"""Writes the character rigs in assets/skeletons/ and the list of image regions they need.

The rigs are data (docs/skeleton-format.md); this script is where their structure and motion are
authored, so that twenty-five costumes and two dozen animations stay consistent. Run it from the
repository root after changing a rig:

    python3 scripts/make_skeletons.py

It rewrites assets/skeletons/{pim,security,guard,cloakroom}.json and
assets/skeletons/regions.txt (every region name each rig shows, for the art). The animation tests
load the JSON files and check that regions.txt still matches them.
"""

import json
import os
from collections import OrderedDict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "skeletons")

EASE = "easeInOut"


def r4(v):
    return round(v, 4)


# ---------------------------------------------------------------------------------------------
# Rig building blocks
# ---------------------------------------------------------------------------------------------


class Rig:
    def __init__(self, name, info):
        self.name = name
        self.info = info
        self.bones = []
        self.slots = []
        self.skins = OrderedDict()
        self.animations = OrderedDict()
        self.extra_regions = []

    def bone(self, name, parent=None, x=0.0, y=0.0, rotation=0.0, length=0.0):
        b = OrderedDict(name=name)
        if parent:
            b["parent"] = parent
        if x:
            b["x"] = r4(x)
        if y:
            b["y"] = r4(y)
        if rotation:
            b["rotation"] = r4(rotation)
        if length:
            b["length"] = r4(length)
        self.bones.append(b)

    def slot(self, name, bone, attachment=None, color=None):
        s = OrderedDict(name=name, bone=bone)
        if attachment:
            s["attachment"] = attachment
        if color:
            s["color"] = color
        self.slots.append(s)

    def skin(self, name):
        return self.skins.setdefault(name, OrderedDict())

    def put(self, skin, slot, key, value):
        self.skin(skin).setdefault(slot, OrderedDict())[key] = value

    def add(self, anim):
        self.animations[anim.name] = anim

    def to_json(self):
        doc = OrderedDict()
        doc["skeleton"] = self.info
        doc["bones"] = self.bones
        doc["slots"] = self.slots
        doc["skins"] = self.skins
        doc["animations"] = OrderedDict((n, a.to_json()) for n, a in self.animations.items())
        if self.extra_regions:
            doc["extraRegions"] = self.extra_regions
        return doc

    def region_table(self):
        """region → (width, height, pivot, tinted) from the attachment that shows it."""
        table = {}
        default = self.skins.get("default", {})
        for skin in self.skins.values():
            for slot, attachments in skin.items():
                for key, value in attachments.items():
                    if value is None:
                        continue
                    base = default.get(slot, {}).get(key, {}) or {}
                    if isinstance(value, str):
                        value = dict(base, region=value)
                    else:
                        value = dict(base, **value)
                    region = value["region"]
                    tinted = value.get("color", "ffffff")[:6].lower() != "ffffff"
                    old = table.get(region)
                    table[region] = (value["width"], value["height"], value.get("pivot", [0.5, 0.5]),
                                     tinted or (old is not None and old[3]))
        return table

    def regions(self):
        out = set(self.extra_regions)
        for skin in self.skins.values():
            for attachments in skin.values():
                for value in attachments.values():
                    if isinstance(value, str):
                        out.add(value)
                    elif isinstance(value, dict) and "region" in value:
                        out.add(value["region"])
        return sorted(out)


def att(region, w, h, pivot=(0.5, 0.5), x=0.0, y=0.0, rotation=0.0, color=None):
    a = OrderedDict(region=region)
    if x:
        a["x"] = r4(x)
    if y:
        a["y"] = r4(y)
    if rotation:
        a["rotation"] = r4(rotation)
    a["width"] = r4(w)
    a["height"] = r4(h)
    if tuple(pivot) != (0.5, 0.5):
        a["pivot"] = [r4(pivot[0]), r4(pivot[1])]
    if color:
        a["color"] = color
    return a


class Anim:
    """Keys are written as tuples: rot (t, angle[, curve]), move/scale (t, x, y[, curve]),
    attach (t, key or None), color (t, "rrggbbaa"[, curve])."""

    def __init__(self, name, duration, loop):
        self.name = name
        self.duration = duration
        self.loop = loop
        self.bones = OrderedDict()
        self.slots = OrderedDict()
        self.events = []

    def _bone(self, bone, prop, keys):
        self.bones.setdefault(bone, OrderedDict())[prop] = list(keys)
        return self

    def rot(self, bone, *keys):
        return self._bone(bone, "rotate", keys)

    def move(self, bone, *keys):
        return self._bone(bone, "translate", keys)

    def scale(self, bone, *keys):
        return self._bone(bone, "scale", keys)

    def attach(self, slot, *keys):
        self.slots.setdefault(slot, OrderedDict())["attachment"] = list(keys)
        return self

    def color(self, slot, *keys):
        self.slots.setdefault(slot, OrderedDict())["color"] = list(keys)
        return self

    def event(self, t, name):
        self.events.append((t, name))
        return self

    def has_attach(self, slot):
        return slot in self.slots and "attachment" in self.slots[slot]

    def to_json(self):
        a = OrderedDict(duration=r4(self.duration))
        if self.loop:
            a["loop"] = True
        bones = OrderedDict()
        for bone, props in self.bones.items():
            out = OrderedDict()
            for prop, keys in props.items():
                arr = []
                for k in keys:
                    key = OrderedDict(time=r4(k[0]))
                    if prop == "rotate":
                        key["angle"] = r4(k[1])
                        curve = k[2] if len(k) > 2 else EASE
                    else:
                        key["x"] = r4(k[1])
                        key["y"] = r4(k[2])
                        curve = k[3] if len(k) > 3 else EASE
                    if curve != "linear":
                        key["curve"] = curve
                    arr.append(key)
                out[prop] = arr
            bones[bone] = out
        if bones:
            a["bones"] = bones
        slots = OrderedDict()
        for slot, props in self.slots.items():
            out = OrderedDict()
            if "attachment" in props:
                out["attachment"] = [OrderedDict(time=r4(t), name=n) for t, n in props["attachment"]]
            if "color" in props:
                arr = []
                for k in props["color"]:
                    key = OrderedDict(time=r4(k[0]), color=k[1])
                    if len(k) > 2 and k[2] != "linear":
                        key["curve"] = k[2]
                    arr.append(key)
                out["color"] = arr
            slots[slot] = out
        if slots:
            a["slots"] = slots
        if self.events:
            a["events"] = [OrderedDict(time=r4(t), name=n) for t, n in sorted(self.events)]
        return a


def cycle(t0, period, values, curve=EASE):
    """Keys at evenly spaced times from t0 that run through `values` (the last value closes the loop)."""
    step = period / (len(values) - 1)
    return [(t0 + i * step, v, curve) for i, v in enumerate(values)]


def cycle2(t0, period, values, curve=EASE):
    step = period / (len(values) - 1)
    return [(t0 + i * step, v[0], v[1], curve) for i, v in enumerate(values)]


def fade(anim, slots, t0, t1, a0, a1, base_alpha=None):
    """Fades every slot's alpha from a0 to a1 between t0 and t1, relative to the slot's own alpha."""
    for s in slots:
        base = (base_alpha or {}).get(s, 1.0)
        c0 = "ffffff%02x" % round(a0 * base * 255)
        c1 = "ffffff%02x" % round(a1 * base * 255)
        keys = [(0.0, c0, "linear")] if t0 > 0 else []
        keys += [(t0, c0, "linear"), (t1, c1, "linear")]
        anim.color(s, *keys)


# ---------------------------------------------------------------------------------------------
# A humanoid in side view, facing +x. Three views: "side" (setup), "front" (facing the player)
# and "back" (facing the wall). Limbs hang down from their joints; positive rotation swings a
# limb forward (toward +x).
# ---------------------------------------------------------------------------------------------


class Humanoid:
    def __init__(self, rig, prefix, hip, thigh, shin, torso, head, shoulder_x, hip_x, arm, forearm):
        self.rig = rig
        self.p = prefix
        self.hip = hip
        self.thigh = thigh
        self.shin = shin
        self.torso = torso
        self.head = head
        self.shoulder_x = shoulder_x
        self.hip_x = hip_x
        self.arm = arm
        self.forearm = forearm

    def bones(self):
        r = self.rig
        r.bone("root", length=0.1)
        r.bone("hip", "root", y=self.hip, length=0.05)
        r.bone("torso", "hip", length=self.torso)
        r.bone("head", "torso", y=self.torso - 0.01, length=self.head)
        r.bone("hat", "head", y=self.head * 0.78)
        for side, sx in (("back", -1), ("front", 1)):
            r.bone("arm_" + side, "torso", x=sx * 0.02, y=self.torso * 0.86, rotation=0, length=self.arm)
            r.bone("forearm_" + side, "arm_" + side, y=-self.arm, length=self.forearm)
            r.bone("hand_" + side, "forearm_" + side, y=-self.forearm, length=0.05)
        for side, sx in (("back", -1), ("front", 1)):
            r.bone("thigh_" + side, "hip", x=sx * self.hip_x, length=self.thigh)
            r.bone("shin_" + side, "thigh_" + side, y=-self.thigh, length=self.shin)
            r.bone("foot_" + side, "shin_" + side, y=-self.shin, length=0.06)

    def limb_attachments(self, skin="default"):
        r, p = self.rig, self.p
        aw = 0.085 * self.scale()
        for side in ("back", "front"):
            r.put(skin, "arm_" + side, "arm_upper", att(p + "/arm_upper", aw, self.arm + 0.03, (0.5, 0.9)))
            r.put(skin, "forearm_" + side, "arm_lower",
                  att(p + "/arm_lower", aw * 0.9, self.forearm + 0.03, (0.5, 0.92)))
            r.put(skin, "hand_" + side, "hand", att(p + "/hand", 0.085 * self.scale(), 0.085 * self.scale(), (0.5, 0.75)))
            r.put(skin, "thigh_" + side, "leg_upper", att(p + "/leg_upper", 0.105 * self.scale(), self.thigh + 0.03, (0.5, 0.92)))
            r.put(skin, "shin_" + side, "leg_lower", att(p + "/leg_lower", 0.095 * self.scale(), self.shin + 0.03, (0.5, 0.92)))
            r.put(skin, "foot_" + side, "foot", att(p + "/foot", 0.15 * self.scale(), 0.075 * self.scale(), (0.3, 0.5), y=-0.005))
            r.put(skin, "foot_" + side, "foot_front",
                  att(p + "/foot_front", 0.095 * self.scale(), 0.075 * self.scale(), (0.5, 0.5), y=-0.005))

    def scale(self):
        return self.head / 0.25

    def view_slots(self):
        """Slot → attachment key per view for the slots that change with the view."""
        return {
            "side": {"body": "body_side", "head": "head_side", "face": "face_side", "hat": "hat_side",
                     "foot_back": "foot", "foot_front": "foot"},
            "front": {"body": "body_front", "head": "head_front", "face": "face_front", "hat": "hat_front",
                      "foot_back": "foot_front", "foot_front": "foot_front"},
            "back": {"body": "body_back", "head": "head_back", "face": None, "hat": "hat_back",
                     "foot_back": "foot_front", "foot_front": "foot_front"},
        }

    def view_offsets(self, view):
        """Bone translation (relative to the side-view setup) that spreads arms and legs apart when
        the figure faces the player or the wall."""
        if view == "side":
            return {}
        spread = self.shoulder_x - 0.02
        legs = self.hip_x * 0.9
        return {"arm_back": (-spread, 0), "arm_front": (spread, 0),
                "thigh_back": (-legs, 0), "thigh_front": (legs, 0)}

    def finish(self, anim, view, extra_slots=None):
        """Adds the view's attachments at time 0 and its limb spread to every translate key."""
        table = dict(self.view_slots()[view])
        table.update(extra_slots or {})
        for slot, key in table.items():
            if slot not in [s["name"] for s in self.rig.slots]:
                continue
            if anim.has_attach(slot):
                keys = anim.slots[slot]["attachment"]
                if keys[0][0] > 0:
                    keys.insert(0, (0.0, key))
            elif view != "side" or key != self.setup_key(slot):
                anim.attach(slot, (0.0, key))
        for bone, (dx, dy) in self.view_offsets(view).items():
            props = anim.bones.setdefault(bone, OrderedDict())
            if "translate" in props:
                props["translate"] = [(k[0], k[1] + dx, k[2] + dy) + tuple(k[3:]) for k in props["translate"]]
            else:
                props["translate"] = [(0.0, dx, dy, "stepped")]
        self.rig.add(anim)

    def setup_key(self, slot):
        for s in self.rig.slots:
            if s["name"] == slot:
                return s.get("attachment")
        return None

    # ---- reusable motions ------------------------------------------------------------------

    def walk(self, anim, period, stride=26.0, knee=38.0, arm_swing=22.0, bob=0.018, lean=-4.0):
        """A walk cycle: legs swing opposite each other, knees bend on the passing leg, arms swing
        against the legs, the hip dips at each contact."""
        T = period
        q = T / 4
        anim.rot("thigh_front", *cycle(0, T, [stride, 0, -stride, 0, stride]))
        anim.rot("thigh_back", *cycle(0, T, [-stride, 0, stride, 0, -stride]))
        anim.rot("shin_front", *cycle(0, T, [-6, -knee * 0.3, -10, -knee, -6]))
        anim.rot("shin_back", *cycle(0, T, [-10, -knee, -6, -knee * 0.3, -10]))
        anim.rot("foot_front", *cycle(0, T, [10, 0, -12, 6, 10]))
        anim.rot("foot_back", *cycle(0, T, [-12, 6, 10, 0, -12]))
        anim.rot("arm_front", *cycle(0, T, [-arm_swing, 0, arm_swing, 0, -arm_swing]))
        anim.rot("arm_back", *cycle(0, T, [arm_swing, 0, -arm_swing, 0, arm_swing]))
        anim.rot("forearm_front", *cycle(0, T, [8, 14, 26, 14, 8]))
        anim.rot("forearm_back", *cycle(0, T, [26, 14, 8, 14, 26]))
        anim.move("hip", *cycle2(0, T, [(0, -bob), (0, bob), (0, -bob), (0, bob), (0, -bob)]))
        anim.rot("torso", *cycle(0, T, [lean, lean - 1.5, lean, lean - 1.5, lean]))
        anim.rot("head", *cycle(0, T, [1.5, -1, 1.5, -1, 1.5]))
        anim.event(0.0, "step").event(2 * q, "step")

    def breathe(self, anim, period, depth=0.025, arms=3.0):
        T = period
        anim.scale("torso", (0, 1, 1), (T / 2, 1 + depth * 0.3, 1 + depth), (T, 1, 1))
        anim.move("head", (0, 0, 0), (T / 2, 0, depth * 0.35), (T, 0, 0))
        anim.rot("arm_back", (0, -arms * 0.3), (T / 2, -arms), (T, -arms * 0.3))
        anim.rot("arm_front", (0, arms * 0.3), (T / 2, arms), (T, arms * 0.3))

    def blink(self, anim, at, open_key, closed_key="face_blink", length=0.12):
        keys = [(0.0, open_key), (at, closed_key), (at + length, open_key)]
        anim.attach("face", *keys)

    def crouch_pose(self, depth):
        """Bone angles of a crouch lowering the hip by `depth`."""
        return {"hip": (0, -depth), "thigh_front": 62, "shin_front": -96, "foot_front": 34,
                "thigh_back": 40, "shin_back": -88, "foot_back": 48, "torso": -18, "head": 14,
                "arm_front": 30, "forearm_front": 70, "arm_back": 18, "forearm_back": 64}

    def apply_pose(self, anim, pose, t0, t1, back_to_zero_at=None):
        """Keys every bone of `pose` from 0 at t0 to its value at t1 (and back to 0 when asked)."""
        for bone, v in pose.items():
            if isinstance(v, tuple):
                keys = [(t0, 0, 0), (t1, v[0], v[1])]
                if back_to_zero_at:
                    keys += [(back_to_zero_at[0], v[0], v[1]), (back_to_zero_at[1], 0, 0)]
                if t0 > 0:
                    keys.insert(0, (0, 0, 0))
                anim.move(bone, *keys)
            else:
                keys = [(t0, 0), (t1, v)]
                if back_to_zero_at:
                    keys += [(back_to_zero_at[0], v), (back_to_zero_at[1], 0)]
                if t0 > 0:
                    keys.insert(0, (0, 0))
                anim.rot(bone, *keys)


# ---------------------------------------------------------------------------------------------
# The hero
# ---------------------------------------------------------------------------------------------

# Costume skins: number → (look, sleeve colour, trouser colour, shoe colour, hat number or None,
# own head (mask or hairdo)). Skin 1 is the burglar outfit of the default skin.
COSTUMES = OrderedDict([
    (1, ("burglar: black-and-white striped sweater, eye mask, black beanie", "3a3a46", "30303a", "222228", 1, False)),
    (2, ("runner: green tracksuit with white stripes, headband", "2f9e55", "2f9e55", "f2f2f2", None, False)),
    (4, ("spy: belted beige trench coat, grey fedora", "c8b48a", "4a4a52", "3a2a20", 4, False)),
    (5, ("locksmith: blue overalls with a key ring, flat cap", "5b7fb8", "3d5f99", "5a3c28", 5, False)),
    (6, ("hacker: purple hoodie with a code print, headphones", "6a4a9c", "2e2e3a", "e0e0e0", 6, False)),
    (7, ("laser dodger: silver reflective suit, visor goggles", "c9d2dc", "c9d2dc", "8a96a4", 7, False)),
    (8, ("biker: brown leather jacket, spiky hair with sideburns", "6b4428", "2b3f66", "2a2a2a", 8, False)),
    (9, ("gentleman thief: black tailcoat, white gloves, top hat and monocle", "1e1e26", "1e1e26", "101014", 9, False)),
    (10, ("cowboy: leather vest, red scarf, cowboy hat", "c0543a", "3f5f8f", "7a4a26", 10, False)),
    (11, ("pirate: red-striped shirt, eye patch, tricorn hat", "e8e0d0", "2e3a5a", "3a2618", 11, False)),
    (12, ("adventurer: khaki shirt, satchel strap, brown fedora", "c2a36b", "8a6a40", "5a3a20", 12, False)),
    (13, ("builder: orange hi-vis vest, tool belt, yellow hard hat", "f08a24", "4a6ea8", "6a4a2a", 13, False)),
    (14, ("dragon: green dragon onesie with belly scales, horned hood", "4caf50", "4caf50", "2e7d32", 14, False)),
    (15, ("ninja: black wrap suit, head wrap showing only the eyes", "1c1c24", "1c1c24", "1c1c24", None, True)),
    (16, ("rocker: studded black jacket, tall red mohawk", "26262e", "3a3a8a", "101010", None, True)),
    (17, ("sensei: brown martial-arts robe, grey long-eared mask", "8a5a3a", "8a5a3a", "3a2a1a", None, True)),
    (18, ("stalker: olive hooded jacket, gas mask", "5c6b3a", "4a4a3a", "2a2a20", None, True)),
    (19, ("masked assassin: dark navy coat, carved metal face mask", "262a3a", "262a3a", "14161e", None, True)),
    (20, ("sneaking soldier: grey-blue sneaking suit, long headband", "4a5a6e", "4a5a6e", "2a323e", None, True)),
    (21, ("yellow ninja: yellow suit with black belt, yellow mask", "f2c21b", "f2c21b", "2a2a2a", None, True)),
    (22, ("army: green camouflage, army helmet", "5a7040", "5a7040", "3a2e1e", 22, False)),
    (23, ("scientist: orange hazard suit, thick glasses", "f07a1a", "f07a1a", "3a3a3a", None, True)),
    (24, ("security disguise: grey-blue security uniform with badge, peaked cap", "50607a", "2c3446", "1a1a1a", 24, False)),
    (26, ("golden dragon: red-and-gold festival robe with dragon embroidery", "c8202a", "c8202a", "d4a020", None, False)),
    (27, ("code master: black suit with green glowing circuit lines", "1a1f1a", "1a1f1a", "1a1f1a", None, False)),
    (28, ("speedster: red-and-yellow lightning suit", "d82a2a", "d82a2a", "f2c21b", None, False)),
])

# Hats that exist as atlas regions: every costume hat above, plus hat 3 of the debug hat cycle.
HATS = OrderedDict([
    (1, "black knitted beanie"), (3, "red beret"), (4, "grey fedora"), (5, "blue flat cap"),
    (6, "headphones"), (7, "visor goggles"), (8, "spiky hair"), (9, "top hat"), (10, "cowboy hat"),
    (11, "tricorn hat"), (12, "brown fedora"), (13, "yellow hard hat"), (14, "horned dragon hood"),
    (22, "army helmet"), (24, "security peaked cap"),
])


def hat_region(view, n):
    return "pim_hat_%s%s%d" % (view, "00" if n > 9 else "000", n)


def make_pim():
    rig = Rig("pim", OrderedDict(name="pim", height=0.9,
                                  note="The hero. Faces +x; y-up world units; origin between the feet."))
    h = Humanoid(rig, "pim", hip=0.40, thigh=0.19, shin=0.17, torso=0.30, head=0.25,
                 shoulder_x=0.13, hip_x=0.035, arm=0.14, forearm=0.13)
    h.bones()
    rig.bone("bag", "torso", x=-0.13, y=0.17, length=0.1)
    rig.bone("prop", "hand_front", y=-0.03, length=0.05)
    rig.bone("box", "root", x=0.34, length=0.2)

    # Draw order, back to front.
    rig.slot("shadow", "root", "shadow", "ffffff99")
    rig.slot("bag", "bag", "bag")
    for part, key in (("arm", "arm_upper"), ("forearm", "arm_lower"), ("hand", "hand")):
        rig.slot(part + "_back", part + "_back", key)
    for part, key in (("thigh", "leg_upper"), ("shin", "leg_lower"), ("foot", "foot")):
        rig.slot(part + "_back", part + "_back", key)
    rig.slot("body", "torso", "body_side")
    for part, key in (("thigh", "leg_upper"), ("shin", "leg_lower"), ("foot", "foot")):
        rig.slot(part + "_front", part + "_front", key)
    rig.slot("head", "head", "head_side")
    rig.slot("face", "head", "face_side")
    rig.slot("hat", "hat", "hat_side")
    for part, key in (("arm", "arm_upper"), ("forearm", "arm_lower"), ("hand", "hand")):
        rig.slot(part + "_front", part + "_front", key)
    rig.slot("prop", "prop")
    rig.slot("box", "box")

    # Default skin: the burglar.
    s = h.scale()
    rig.put("default", "shadow", "shadow", att("pim/shadow", 0.44, 0.08))
    rig.put("default", "bag", "bag", att("pim/bag", 0.2, 0.25, rotation=-12))
    h.limb_attachments()
    for view in ("side", "front", "back"):
        rig.put("default", "body", "body_" + view, att("pim/body_" + view, 0.3, 0.34, (0.5, 0.1)))
        rig.put("default", "head", "head_" + view, att("pim/head_" + view, 0.3, 0.26, (0.5, 0.08)))
        rig.put("default", "hat", "hat_" + view, att(hat_region(view, 1), 0.32, 0.2, (0.5, 0.25)))
    for key in ("face_side", "face_front", "face_blink", "face_afraid", "face_happy"):
        rig.put("default", "face", key, att("pim/" + key, 0.3, 0.26, (0.5, 0.08)))
    rig.put("default", "prop", "umbrella_closed", att("pim/umbrella_closed", 0.09, 0.62, (0.5, 0.12), rotation=180))
    rig.put("default", "prop", "umbrella_open", att("pim/umbrella_open", 0.78, 0.62, (0.5, 0.45)))
    rig.put("default", "prop", "camera", att("pim/camera", 0.15 * s, 0.11 * s, rotation=-90))
    rig.put("default", "prop", "camera_flash", att("pim/camera_flash", 0.36, 0.3, (0.25, 0.5), rotation=-90))
    rig.put("default", "prop", "shocker", att("pim/shocker", 0.17, 0.07, (0.15, 0.5), rotation=-90))
    rig.put("default", "prop", "shocker_spark", att("pim/shocker_spark", 0.3, 0.16, (0.1, 0.5), rotation=-90))
    rig.put("default", "box", "box", att("pim/box", 0.46, 0.36, (0.5, 0.0)))

    # Costume skins.
    for n, (look, sleeve, trousers, shoes, hat, own_head) in COSTUMES.items():
        name = "skin%d" % n
        rig.skin(name)
        if n == 1:
            continue  # the default skin is the burglar outfit
        for view in ("side", "front", "back"):
            rig.put(name, "body", "body_" + view, "pim/skin%d/body_%s" % (n, view))
            if own_head:
                rig.put(name, "head", "head_" + view, "pim/skin%d/head_%s" % (n, view))
        for side in ("back", "front"):
            rig.put(name, "arm_" + side, "arm_upper", OrderedDict(color=sleeve))
            rig.put(name, "forearm_" + side, "arm_lower", OrderedDict(color=sleeve))
            rig.put(name, "thigh_" + side, "leg_upper", OrderedDict(color=trousers))
            rig.put(name, "shin_" + side, "leg_lower", OrderedDict(color=trousers))
            rig.put(name, "foot_" + side, "foot", OrderedDict(color=shoes))
            rig.put(name, "foot_" + side, "foot_front", OrderedDict(color=shoes))
        for view in ("side", "front", "back"):
            rig.put(name, "hat", "hat_" + view, hat_region(view, hat) if hat else None)
    # Skin 1's limbs keep the default colours; make them explicit so every costume reads the same way.
    for side in ("back", "front"):
        sleeve, trousers, shoes = COSTUMES[1][1:4]
        rig.put("default", "arm_" + side, "arm_upper", dict(rig.skins["default"]["arm_" + side]["arm_upper"], color=sleeve))
        rig.put("default", "forearm_" + side, "arm_lower",
                dict(rig.skins["default"]["forearm_" + side]["arm_lower"], color=sleeve))
        rig.put("default", "thigh_" + side, "leg_upper",
                dict(rig.skins["default"]["thigh_" + side]["leg_upper"], color=trousers))
        rig.put("default", "shin_" + side, "leg_lower",
                dict(rig.skins["default"]["shin_" + side]["leg_lower"], color=trousers))
        for key in ("foot", "foot_front"):
            rig.put("default", "foot_" + side, key, dict(rig.skins["default"]["foot_" + side][key], color=shoes))

    # Every hat the hero can be given at run time, whether or not a costume wears it.
    rig.extra_regions = [hat_region(v, n) for n in HATS for v in ("back", "front", "side")]

    visible = [s["name"] for s in rig.slots if s["name"] not in ("prop", "box")]
    pim_animations(rig, h, visible)
    return rig


def pim_animations(rig, h, visible):
    # Idles face the player.
    a = Anim("anim_idle1", 2.4, True)
    h.breathe(a, 2.4)
    h.blink(a, 1.9, "face_front")
    h.finish(a, "front")

    a = Anim("anim_idle2", 2.6, True)  # looks around, one way then the other
    h.breathe(a, 2.6, depth=0.02)
    a.attach("head", (0, "head_front"), (0.5, "head_side"), (1.9, "head_front"))
    a.attach("face", (0, "face_front"), (0.5, "face_side"), (1.9, "face_front"), (2.2, "face_blink"),
             (2.32, "face_front"))
    a.attach("hat", (0, "hat_front"), (0.5, "hat_side"), (1.9, "hat_front"))
    a.scale("head", (0, 1, 1, "stepped"), (1.2, -1, 1, "stepped"), (1.9, 1, 1, "stepped"), (2.6, 1, 1))
    a.rot("head", (0, 0), (0.5, 6), (0.85, -4), (1.2, 6), (1.55, -4), (1.9, 0), (2.6, 0))
    a.rot("arm_front", (0, 2), (1.9, 2), (2.15, 28), (2.35, 28), (2.6, 2))  # a shrug
    a.rot("arm_back", (0, -2), (1.9, -2), (2.15, -28), (2.35, -28), (2.6, -2))
    a.move("torso", (0, 0, 0), (1.9, 0, 0), (2.15, 0, 0.015), (2.35, 0, 0.015), (2.6, 0, 0))
    h.finish(a, "front")

    a = Anim("anim_idle3", 1.6, True)  # stretches with a yawn
    a.rot("arm_back", (0, 0), (0.5, -155), (1.0, -150), (1.45, 0), (1.6, 0))
    a.rot("arm_front", (0, 0), (0.5, 155), (1.0, 150), (1.45, 0), (1.6, 0))
    a.rot("forearm_back", (0, 0), (0.5, -20), (1.0, -25), (1.45, 0), (1.6, 0))
    a.rot("forearm_front", (0, 0), (0.5, 20), (1.0, 25), (1.45, 0), (1.6, 0))
    a.scale("torso", (0, 1, 1), (0.5, 0.97, 1.06), (1.0, 0.97, 1.06), (1.45, 1, 1), (1.6, 1, 1))
    a.move("root", (0, 0, 0), (0.5, 0, 0.02), (1.0, 0, 0.02), (1.45, 0, 0), (1.6, 0, 0))
    a.attach("face", (0, "face_front"), (0.35, "face_blink"), (1.2, "face_front"))
    h.finish(a, "front")

    a = Anim("anim_walk_side", 0.8, True)  # tiptoe sneak, 1.6 units/s
    h.walk(a, 0.8, stride=28, knee=44, arm_swing=24, bob=0.02, lean=-6)
    a.rot("bag", *cycle(0, 0.8, [4, -3, 4, -3, 4]))
    h.finish(a, "side")

    crouch = h.crouch_pose(0.13)
    a = Anim("anim_shadow_in", 0.8, False)  # ducks into the shadow
    h.apply_pose(a, crouch, 0.0, 0.7)
    a.attach("face", (0, "face_side"), (0.3, "face_blink"), (0.42, "face_side"))
    h.finish(a, "side")

    a = Anim("anim_shadow", 2.0, True)  # holds the crouch, breathing, eyes darting
    for bone, v in crouch.items():
        if isinstance(v, tuple):
            a.move(bone, (0, v[0], v[1]), (1.0, v[0], v[1] + 0.008), (2.0, v[0], v[1]))
        else:
            a.rot(bone, (0, v), (1.0, v + (2 if bone == "torso" else 0)), (2.0, v))
    a.scale("head", (0, 1, 1, "stepped"), (0.9, -1, 1, "stepped"), (1.3, 1, 1, "stepped"), (2.0, 1, 1))
    h.finish(a, "side")

    a = Anim("anim_afraid", 0.24, True)  # caught: hands up, trembling
    a.move("root", (0, -0.008, 0, "linear"), (0.06, 0.008, 0.004, "linear"), (0.12, -0.008, 0, "linear"),
           (0.18, 0.008, 0.004, "linear"), (0.24, -0.008, 0, "linear"))
    a.rot("arm_back", (0, -150), (0.12, -158), (0.24, -150))
    a.rot("arm_front", (0, 150), (0.12, 158), (0.24, 150))
    a.rot("forearm_back", (0, 35), (0.12, 28), (0.24, 35))
    a.rot("forearm_front", (0, -35), (0.12, -28), (0.24, -35))
    a.scale("torso", (0, 1, 0.97), (0.12, 1, 0.99), (0.24, 1, 0.97))
    a.attach("face", (0, "face_afraid"))
    h.finish(a, "front")

    a = Anim("anim_action_back", 1.0, True)  # works on something at the wall, back to the player
    # elbows out, forearms folded in so both hands fiddle in front of the chest
    a.rot("arm_back", (0, -38), (0.25, -44), (0.5, -36), (0.75, -42), (1.0, -38))
    a.rot("arm_front", (0, 38), (0.25, 42), (0.5, 34), (0.75, 44), (1.0, 38))
    a.rot("forearm_back", (0, 140), (0.25, 128), (0.5, 146), (0.75, 132), (1.0, 140))
    a.rot("forearm_front", (0, -140), (0.25, -150), (0.5, -130), (0.75, -146), (1.0, -140))
    a.rot("head", (0, 0), (0.5, 3), (1.0, 0))
    a.move("torso", (0, 0, 0), (0.5, 0, -0.008), (1.0, 0, 0))
    a.attach("bag", (0, None))  # the sack is part of the back view's body
    h.finish(a, "back")

    a = Anim("anim_action_side", 0.5, True)  # picks a lock in front of him
    a.rot("torso", (0, -10), (0.25, -12), (0.5, -10))
    a.rot("arm_front", (0, 78), (0.25, 84), (0.5, 78))
    a.rot("forearm_front", (0, 22), (0.125, 8), (0.25, 24), (0.375, 8), (0.5, 22))
    a.rot("arm_back", (0, 62), (0.25, 58), (0.5, 62))
    a.rot("forearm_back", (0, 40), (0.25, 46), (0.5, 40))
    a.rot("head", (0, 8), (0.25, 10), (0.5, 8))
    a.rot("thigh_front", (0, 12), (0.5, 12))
    a.rot("shin_front", (0, -14), (0.5, -14))
    h.finish(a, "side")

    a = Anim("anim_action_side2", 1.0, True)  # kneels and works with both hands
    a.move("hip", (0, 0, -0.09), (0.5, 0, -0.095), (1.0, 0, -0.09))
    a.rot("thigh_front", (0, 70), (1.0, 70))
    a.rot("shin_front", (0, -80), (1.0, -80))
    a.rot("foot_front", (0, 10), (1.0, 10))
    a.rot("thigh_back", (0, -10), (1.0, -10))
    a.rot("shin_back", (0, -100), (1.0, -100))
    a.rot("foot_back", (0, 70), (1.0, 70))
    a.rot("torso", (0, -14), (0.5, -18), (1.0, -14))
    a.rot("arm_front", (0, 70), (0.25, 80), (0.5, 70), (0.75, 80), (1.0, 70))
    a.rot("arm_back", (0, 80), (0.25, 70), (0.5, 80), (0.75, 70), (1.0, 80))
    a.rot("forearm_front", (0, 30), (0.25, 15), (0.5, 30), (0.75, 15), (1.0, 30))
    a.rot("forearm_back", (0, 15), (0.25, 30), (0.5, 15), (0.75, 30), (1.0, 15))
    a.rot("head", (0, 12), (1.0, 12))
    h.finish(a, "side")

    a = Anim("anim_attack_side", 0.55, False)  # a punch: wind up, strike, hold, recover
    a.rot("arm_front", (0, 0), (0.1, -45), (0.18, 92, "linear"), (0.34, 90), (0.55, 0))
    a.rot("forearm_front", (0, 0), (0.1, 80), (0.18, 2, "linear"), (0.34, 4), (0.55, 0))
    a.rot("arm_back", (0, 0), (0.1, 40), (0.18, -30), (0.34, -28), (0.55, 0))
    a.rot("forearm_back", (0, 0), (0.1, 60), (0.34, 70), (0.55, 0))
    a.rot("torso", (0, 0), (0.1, 6), (0.18, -14), (0.34, -12), (0.55, 0))
    a.move("hip", (0, 0, 0), (0.1, -0.02, -0.01), (0.18, 0.05, -0.02), (0.34, 0.05, -0.02), (0.55, 0, 0))
    a.rot("thigh_front", (0, 0), (0.18, 30), (0.34, 30), (0.55, 0))
    a.rot("shin_front", (0, 0), (0.18, -20), (0.34, -20), (0.55, 0))
    a.rot("thigh_back", (0, 0), (0.18, -18), (0.34, -18), (0.55, 0))
    a.event(0.18, "hit")
    h.finish(a, "side")

    a = Anim("anim_attack_shocker", 1.05, False)  # jabs the stun gun, it crackles
    a.rot("arm_front", (0, 0), (0.12, -30), (0.24, 88, "linear"), (0.85, 86), (1.05, 0))
    a.rot("forearm_front", (0, 0), (0.12, 70), (0.24, 4, "linear"), (0.85, 6), (1.05, 0))
    a.rot("torso", (0, 0), (0.24, -12), (0.85, -10), (1.05, 0))
    a.move("hip", (0, 0, 0), (0.24, 0.04, -0.015), (0.85, 0.04, -0.015), (1.05, 0, 0))
    a.rot("thigh_front", (0, 0), (0.24, 26), (0.85, 26), (1.05, 0))
    a.rot("shin_front", (0, 0), (0.24, -18), (0.85, -18), (1.05, 0))
    a.attach("prop", (0, "shocker"), (0.24, "shocker_spark"), (0.34, "shocker"), (0.42, "shocker_spark"),
             (0.52, "shocker"), (0.6, "shocker_spark"), (0.7, "shocker"), (1.0, None))
    a.event(0.24, "hit")
    h.finish(a, "side")

    a = Anim("anim_attack_shocker2", 1.3, False)  # aims the ranged stun gun and fires
    a.rot("arm_front", (0, 0), (0.25, 90), (0.4, 96), (0.5, 88), (1.1, 90), (1.3, 0))
    a.rot("forearm_front", (0, 0), (0.25, 0), (1.1, 0), (1.3, 0))
    a.rot("arm_back", (0, 0), (0.25, 70), (1.1, 70), (1.3, 0))
    a.rot("forearm_back", (0, 0), (0.25, 30), (1.1, 30), (1.3, 0))
    a.rot("torso", (0, 0), (0.25, -4), (0.4, 4), (0.6, -4), (1.1, -4), (1.3, 0))
    a.rot("head", (0, 0), (0.25, -4), (1.1, -4), (1.3, 0))
    a.attach("prop", (0, "shocker"), (0.4, "shocker_spark"), (0.75, "shocker"), (1.2, None))
    a.event(0.4, "shot")
    h.finish(a, "side")

    a = Anim("anim_photo_side", 1.5, False)  # lifts the instant camera, flash, lowers it
    a.rot("arm_front", (0, 0), (0.4, 62), (1.1, 62), (1.5, 0))
    a.rot("forearm_front", (0, 0), (0.4, 88), (1.1, 88), (1.5, 0))
    a.rot("arm_back", (0, 0), (0.4, 55), (1.1, 55), (1.5, 0))
    a.rot("forearm_back", (0, 0), (0.4, 80), (1.1, 80), (1.5, 0))
    a.rot("head", (0, 0), (0.4, -4), (0.7, -4), (0.8, 6), (1.1, 0), (1.5, 0))
    a.rot("torso", (0, 0), (0.7, 0), (0.78, 5), (0.95, 0), (1.5, 0))
    a.attach("prop", (0, "camera"), (0.7, "camera_flash"), (0.85, "camera"), (1.45, None))
    a.attach("face", (0, "face_side"), (0.7, "face_blink"), (0.85, "face_side"))
    a.event(0.7, "flash")
    h.finish(a, "side")

    a = Anim("anim_action_box", 0.6, False)  # sets a cardboard box down over a body
    a.move("box", (0, -0.12, 0.42), (0.15, -0.05, 0.38), (0.42, 0, 0), (0.6, 0, 0))
    a.rot("box", (0, -8), (0.42, 0), (0.6, 0))
    a.color("box", (0, "ffffffff", "linear"), (0.45, "ffffffff", "linear"), (0.6, "ffffff00", "linear"))
    a.attach("box", (0, "box"))
    a.rot("arm_front", (0, 70), (0.42, 40), (0.6, 0))
    a.rot("arm_back", (0, 70), (0.42, 40), (0.6, 0))
    a.rot("forearm_front", (0, 60), (0.42, 20), (0.6, 0))
    a.rot("forearm_back", (0, 60), (0.42, 20), (0.6, 0))
    a.rot("torso", (0, -6), (0.42, -30), (0.6, 0))
    a.move("hip", (0, 0, 0), (0.42, -0.03, -0.06), (0.6, 0, 0))
    a.rot("thigh_front", (0, 0), (0.42, 40), (0.6, 0))
    a.rot("shin_front", (0, 0), (0.42, -50), (0.6, 0))
    a.rot("thigh_back", (0, 0), (0.42, 20), (0.6, 0))
    a.rot("shin_back", (0, 0), (0.42, -40), (0.6, 0))
    h.finish(a, "side")

    # Crouched behind the open umbrella, held in front of the chest; the prop bone turns back
    # upright against the arm's bend (arm -30, forearm -60 in front view).
    umbrella_crouch = {"hip": (0, -0.12), "thigh_back": -70, "shin_back": 100, "thigh_front": 70,
                       "shin_front": -100, "arm_front": -30, "forearm_front": -60, "prop": 90}
    a = Anim("anim_umbrella_in", 1.2, False)  # opens the umbrella and crouches behind it
    a.attach("prop", (0, "umbrella_closed"), (0.55, "umbrella_open"))
    a.scale("prop", (0, 1, 1), (0.55, 0.3, 0.6, "linear"), (0.8, 1.06, 1.04), (1.0, 1, 1))
    h.apply_pose(a, umbrella_crouch, 0.35, 0.9)
    a.attach("face", (0, "face_front"), (0.5, "face_blink"), (0.62, "face_front"))
    h.finish(a, "front")

    a = Anim("anim_umbrella_idle", 1.6, True)  # hidden behind the open umbrella, peeking over it
    for bone, v in umbrella_crouch.items():
        if isinstance(v, tuple):
            a.move(bone, (0, v[0], v[1]), (0.8, v[0], v[1] + 0.01), (1.6, v[0], v[1]))
        elif bone == "prop":
            a.rot(bone, (0, v - 3), (0.8, v + 3), (1.6, v - 3))
        else:
            a.rot(bone, (0, v), (1.6, v))
    a.attach("prop", (0, "umbrella_open"))
    a.attach("face", (0, "face_front"), (0.7, "face_blink"), (0.82, "face_front"))
    h.finish(a, "front")

    a = Anim("anim_umbrella_out", 0.3, False)  # folds it and stands up
    a.attach("prop", (0, "umbrella_open"), (0.12, "umbrella_closed"), (0.3, None))
    a.scale("prop", (0, 1, 1), (0.12, 0.3, 0.6, "stepped"), (0.13, 1, 1), (0.3, 1, 1))
    for bone, v in umbrella_crouch.items():
        if isinstance(v, tuple):
            a.move(bone, (0, v[0], v[1]), (0.3, 0, 0))
        else:
            a.rot(bone, (0, v), (0.3, 0))
    h.finish(a, "front")

    def step_in(name, duration, view, fade_out):
        a = Anim(name, duration, False)
        d = duration
        a.rot("thigh_front", (0, 0), (d * 0.3, 22), (d * 0.6, -6), (d, 0))
        a.rot("shin_front", (0, 0), (d * 0.3, -30), (d * 0.6, -4), (d, 0))
        a.rot("thigh_back", (0, 0), (d * 0.45, 0), (d * 0.75, 20), (d, 0))
        a.rot("shin_back", (0, 0), (d * 0.45, -8), (d * 0.75, -30), (d, 0))
        a.move("hip", (0, 0, 0), (d * 0.3, 0, 0.02), (d * 0.6, 0, 0), (d * 0.8, 0, 0.02), (d, 0, 0))
        a.rot("arm_front", (0, 0), (d * 0.3, -14), (d * 0.75, 14), (d, 0))
        a.rot("arm_back", (0, 0), (d * 0.3, 14), (d * 0.75, -14), (d, 0))
        if fade_out:
            a.scale("root", (0, 1, 1), (d, 0.85, 0.85))
            fade(a, visible, d * 0.25, d, 1.0, 0.0, {"shadow": 0.6})
        else:
            a.scale("root", (0, 0.85, 0.85), (d, 1, 1))
            fade(a, visible, 0.0, d * 0.7, 0.0, 1.0, {"shadow": 0.6})
        if view == "back":
            a.attach("bag", (0, None))
        h.finish(a, view)

    step_in("anim_door_in", 0.6, "back", True)    # walks into the stair door
    step_in("anim_door_out", 0.6, "front", False)  # steps out of a door toward the player
    step_in("anim_lift_in", 0.8, "back", True)    # steps into the lift cabin
    step_in("anim_lift_out", 0.8, "front", False)  # steps out of the lift

    a = Anim("anim_happy", 1.5, False)  # two jumps for joy, arms up
    a.move("root", (0, 0, 0), (0.15, 0, -0.02), (0.4, 0, 0.16), (0.65, 0, 0), (0.8, 0, -0.02), (1.05, 0, 0.16),
           (1.3, 0, 0), (1.5, 0, 0))
    a.rot("arm_back", (0, 0), (0.3, -150), (0.65, -130), (1.05, -160), (1.5, -140))
    a.rot("arm_front", (0, 0), (0.3, 150), (0.65, 130), (1.05, 160), (1.5, 140))
    a.rot("forearm_back", (0, 0), (0.3, -20), (1.5, -20))
    a.rot("forearm_front", (0, 0), (0.3, 20), (1.5, 20))
    a.rot("thigh_back", (0, 0), (0.4, -14), (0.65, 0), (1.05, -14), (1.3, 0))
    a.rot("thigh_front", (0, 0), (0.4, 14), (0.65, 0), (1.05, 14), (1.3, 0))
    a.rot("shin_back", (0, 0), (0.4, 20), (0.65, 0), (1.05, 20), (1.3, 0))
    a.rot("shin_front", (0, 0), (0.4, -20), (0.65, 0), (1.05, -20), (1.3, 0))
    a.attach("face", (0, "face_happy"))
    h.finish(a, "front")


# ---------------------------------------------------------------------------------------------
# Security staff and the guard
# ---------------------------------------------------------------------------------------------

ENEMY_ANIMATIONS = ["anim_idle_stay", "anim_idle_stay2", "anim_idle", "anim_idle_action", "anim_walk_side",
                    "anim_attention_yellow", "anim_attention_idle", "anim_attention_out", "anim_warning_red",
                    "anim_warning_red_idle", "anim_disable", "anim_disabled", "anim_deactivate",
                    "anim_deactivated"]


def make_enemy(name, skins, looks, goggles_skin=None):
    rig = Rig(name, OrderedDict(name=name, height=1.0,
                                 note="Faces +x; y-up world units; origin between the feet."))
    h = Humanoid(rig, name, hip=0.45, thigh=0.21, shin=0.19, torso=0.33, head=0.26,
                 shoulder_x=0.15, hip_x=0.04, arm=0.16, forearm=0.15)
    h.bones()
    rig.bone("item", "hand_front", y=-0.03, length=0.05)
    rig.bone("belt_gear", "torso", x=-0.1, y=0.05, length=0.05)

    rig.slot("shadow", "root", "shadow", "ffffff99")
    for part, key in (("arm", "arm_upper"), ("forearm", "arm_lower"), ("hand", "hand")):
        rig.slot(part + "_back", part + "_back", key)
    for part, key in (("thigh", "leg_upper"), ("shin", "leg_lower"), ("foot", "foot")):
        rig.slot(part + "_back", part + "_back", key)
    rig.slot("belt_gear", "belt_gear", "belt_gear")
    rig.slot("body", "torso", "body_side")
    for part, key in (("thigh", "leg_upper"), ("shin", "leg_lower"), ("foot", "foot")):
        rig.slot(part + "_front", part + "_front", key)
    rig.slot("head", "head", "head_side")
    rig.slot("face", "head", "face_side")
    rig.slot("gear", "head", "goggles_side" if goggles_skin else None)
    rig.slot("hat", "hat", "hat_side")
    for part, key in (("arm", "arm_upper"), ("forearm", "arm_lower"), ("hand", "hand")):
        rig.slot(part + "_front", part + "_front", key)
    rig.slot("item", "item")

    p = name
    rig.put("default", "shadow", "shadow", att(p + "/shadow", 0.5, 0.09))
    h.limb_attachments()
    rig.put("default", "belt_gear", "belt_gear", att(p + "/belt_gear", 0.12, 0.16, rotation=-8))
    for view in ("side", "front", "back"):
        rig.put("default", "body", "body_" + view, att(p + "/body_" + view, 0.34, 0.37, (0.5, 0.1)))
        rig.put("default", "head", "head_" + view, att(p + "/head_" + view, 0.3, 0.27, (0.5, 0.08)))
        rig.put("default", "hat", "hat_" + view, att(p + "/hat_" + view, 0.32, 0.16, (0.5, 0.3)))
    for key in ("face_side", "face_front", "face_blink", "face_alert", "face_ko"):
        rig.put("default", "face", key, att(p + "/" + key, 0.3, 0.27, (0.5, 0.08)))
    rig.put("default", "item", "radio", att(p + "/radio", 0.06, 0.13, (0.5, 0.3), rotation=180))

    for n in range(1, skins + 1):
        sname = "skin%d" % n
        rig.skin(sname)
        if n == 1:
            continue
        sleeve, trousers = looks[n][1], looks[n][2]
        for view in ("side", "front", "back"):
            rig.put(sname, "body", "body_" + view, "%s/skin%d/body_%s" % (p, n, view))
            rig.put(sname, "hat", "hat_" + view, "%s/skin%d/hat_%s" % (p, n, view))
        for side in ("back", "front"):
            rig.put(sname, "arm_" + side, "arm_upper", OrderedDict(color=sleeve))
            rig.put(sname, "forearm_" + side, "arm_lower", OrderedDict(color=sleeve))
            rig.put(sname, "thigh_" + side, "leg_upper", OrderedDict(color=trousers))
            rig.put(sname, "shin_" + side, "leg_lower", OrderedDict(color=trousers))
    sleeve, trousers = looks[1][1], looks[1][2]
    for side in ("back", "front"):
        for slot, key, colour in (("arm_", "arm_upper", sleeve), ("forearm_", "arm_lower", sleeve),
                                  ("thigh_", "leg_upper", trousers), ("shin_", "leg_lower", trousers)):
            base = rig.skins["default"][slot + side][key]
            rig.put("default", slot + side, key, dict(base, color=colour))
    if goggles_skin:
        for view in ("side", "front"):
            rig.put("skin%d" % goggles_skin, "gear", "goggles_" + view,
                    att(p + "/goggles_" + view, 0.24, 0.1, (0.5, 0.5), y=0.15))

    enemy_animations(rig, h, goggles_skin is not None)
    return rig


def enemy_animations(rig, h, has_goggles):
    extra = {"front": {"gear": "goggles_front"}, "side": {}, "back": {"gear": None}} if has_goggles else \
        {"front": {}, "side": {}, "back": {}}

    def finish(a, view):
        h.finish(a, view, extra[view])

    a = Anim("anim_idle_stay", 2.4, True)  # stands watch, hands clasped in front, rocking on his heels
    h.breathe(a, 2.4, depth=0.03, arms=0)
    a.rot("root", (0, 0), (0.6, 2.5), (1.2, 0), (1.8, -2.5), (2.4, 0))
    a.rot("arm_back", (0, -6), (1.2, -8), (2.4, -6))
    a.rot("arm_front", (0, 6), (1.2, 8), (2.4, 6))
    a.rot("forearm_back", (0, 40), (2.4, 40))
    a.rot("forearm_front", (0, -40), (2.4, -40))
    h.blink(a, 1.6, "face_front")
    finish(a, "front")

    a = Anim("anim_idle_stay2", 2.8, True)  # looks left and right, taps a foot
    h.breathe(a, 2.8, depth=0.02)
    a.attach("head", (0, "head_front"), (0.5, "head_side"), (2.1, "head_front"))
    a.attach("face", (0, "face_front"), (0.5, "face_side"), (2.1, "face_front"))
    a.attach("hat", (0, "hat_front"), (0.5, "hat_side"), (2.1, "hat_front"))
    if has_goggles:
        a.attach("gear", (0, "goggles_front"), (0.5, "goggles_side"), (2.1, "goggles_front"))
    a.scale("head", (0, 1, 1, "stepped"), (1.3, -1, 1, "stepped"), (2.1, 1, 1, "stepped"), (2.8, 1, 1))
    a.rot("foot_front", (0, 0), (2.1, 0), (2.25, 18), (2.4, 0), (2.55, 18), (2.7, 0), (2.8, 0))
    finish(a, "front")

    a = Anim("anim_idle", 2.0, True)  # stands at ease, breathing
    h.breathe(a, 2.0, depth=0.025, arms=4)
    h.blink(a, 1.4, "face_front")
    finish(a, "front")

    a = Anim("anim_idle_action", 2.4, True)  # checks the wristwatch
    h.breathe(a, 2.4, depth=0.02)
    a.rot("arm_front", (0, 3), (0.4, 40), (1.8, 40), (2.2, 3), (2.4, 3))
    a.rot("forearm_front", (0, 0), (0.4, 110), (1.8, 110), (2.2, 0), (2.4, 0))
    a.rot("head", (0, 0), (0.4, -12), (1.8, -12), (2.2, 0), (2.4, 0))
    a.attach("face", (0, "face_front"), (1.0, "face_blink"), (1.12, "face_front"))
    finish(a, "front")

    a = Anim("anim_walk_side", 1.0, True)  # patrol pace, 0.6 units/s
    h.walk(a, 1.0, stride=20, knee=30, arm_swing=16, bob=0.012, lean=-2)
    finish(a, "side")

    def suspicious(a, d, loop_back):
        # leans toward what he heard, hand shading the eyes, head tilting
        a.rot("torso", (0, 0), (0.3, -8), (d * 0.6, -10), (d, -8 if not loop_back else 0))
        a.rot("head", (0, 0), (0.3, 10), (d * 0.5, 4), (d * 0.8, 10), (d, 10 if not loop_back else 0))
        a.rot("arm_front", (0, 0), (0.3, 120), (d, 120 if not loop_back else 0))
        a.rot("forearm_front", (0, 0), (0.3, 80), (d, 80 if not loop_back else 0))
        a.attach("face", (0, "face_alert"))

    a = Anim("anim_attention_yellow", 1.5, False)
    suspicious(a, 1.5, False)
    finish(a, "side")

    a = Anim("anim_attention_idle", 1.2, True)  # keeps peering
    a.rot("torso", (0, -8), (0.6, -10), (1.2, -8))
    a.rot("head", (0, 10), (0.6, 4), (1.2, 10))
    a.rot("arm_front", (0, 120), (1.2, 120))
    a.rot("forearm_front", (0, 80), (1.2, 80))
    a.attach("face", (0, "face_alert"))
    finish(a, "side")

    a = Anim("anim_attention_out", 1.0, False)  # shrugs it off
    a.rot("torso", (0, -8), (0.5, 0), (1.0, 0))
    a.rot("head", (0, 10), (0.4, -6), (0.7, 6), (1.0, 0))
    a.rot("arm_front", (0, 120), (0.5, 20), (0.75, 24), (1.0, 0))
    a.rot("forearm_front", (0, 80), (0.5, 10), (1.0, 0))
    a.rot("arm_back", (0, 0), (0.5, -20), (0.75, -24), (1.0, 0))
    a.attach("face", (0, "face_alert"), (0.5, "face_side"))
    finish(a, "side")

    def alarm(a, d):
        # radio at the mouth, other arm pointing at the intruder, shouting
        a.rot("arm_back", (0, 0), (0.15, 150), (d, 150))
        a.rot("forearm_back", (0, 0), (0.15, 96), (d, 96))
        a.rot("arm_front", (0, 0), (0.15, 88), (d * 0.5, 94), (d, 88))
        a.rot("forearm_front", (0, 0), (0.15, 0), (d, 0))
        a.rot("torso", (0, 0), (0.15, -6), (d * 0.5, -9), (d, -6))
        a.move("root", (0, 0, 0), (0.15, 0, 0.02), (0.3, 0, 0), (d, 0, 0))
        a.attach("item", (0, "radio"))
        a.attach("face", (0, "face_alert"))

    a = Anim("anim_warning_red", 0.8, True)
    alarm(a, 0.8)
    finish(a, "side")

    a = Anim("anim_warning_red_idle", 0.8, True)
    alarm(a, 0.8)
    a.rot("arm_front", (0, 88), (0.4, 94), (0.8, 88))
    finish(a, "side")

    def fall(a, d, shaken):
        # topples forward onto the floor: lies along +x, face down
        t0 = 0.0
        if shaken:
            t0 = d * 0.3
            a.move("hip", (0, -0.01, 0, "linear"), (t0 * 0.25, 0.01, 0, "linear"), (t0 * 0.5, -0.01, 0, "linear"),
                   (t0 * 0.75, 0.01, 0, "linear"), (t0, 0, 0))
        a.rot("root", (0, 0), (t0, 0), (d * 0.85, -84, "easeIn"), (d * 0.93, -90), (d, -88))
        a.move("root", (0, 0, 0), (t0, 0, 0), (d * 0.85, 0.02, 0.09), (d, 0.02, 0.09))
        a.rot("arm_back", (0, 0), (t0, 10), (d, 160))
        a.rot("arm_front", (0, 0), (t0, -10), (d, 150))
        a.rot("thigh_back", (0, 0), (d, -6))
        a.rot("shin_front", (0, 0), (d * 0.85, -30), (d, -20))
        a.attach("face", (0, "face_alert"), (t0 + 0.1, "face_ko"))

    def lying(a, d):
        a.rot("root", (0, -88), (d, -88))
        a.move("root", (0, 0.02, 0.09), (d, 0.02, 0.09))
        a.rot("arm_back", (0, 160), (d, 160))
        a.rot("arm_front", (0, 150), (d, 150))
        a.rot("thigh_back", (0, -6), (d, -6))
        a.rot("shin_front", (0, -20), (d, -20))
        a.scale("torso", (0, 1, 1), (d / 2, 1.0, 1.12), (d, 1, 1))  # slow, deep breath
        a.rot("forearm_front", (0, 0), (d * 0.6, 0), (d * 0.7, 25), (d * 0.8, 0), (d, 0))  # a twitch
        a.rot("foot_back", (0, 0), (d * 0.3, 0), (d * 0.38, 30), (d * 0.46, 0), (d, 0))
        a.attach("face", (0, "face_ko"))

    a = Anim("anim_disable", 0.6, False)  # knocked down by a punch
    fall(a, 0.6, False)
    finish(a, "side")
    a = Anim("anim_disabled", 2.0, True)
    lying(a, 2.0)
    finish(a, "side")
    a = Anim("anim_deactivate", 0.5, False)  # still twitching from the shock, then drops
    fall(a, 0.5, True)
    finish(a, "side")
    a = Anim("anim_deactivated", 2.0, True)
    lying(a, 2.0)
    finish(a, "side")


SECURITY_LOOKS = {
    1: ("grey-blue security uniform, peaked cap with badge", "50607a", "2c3446"),
    2: ("navy jacket with yellow armband, navy cap", "27345a", "1e2640"),
    3: ("black bomber jacket with SECURITY print, black beanie", "2a2a30", "3a3a44"),
}
GUARD_LOOKS = {
    1: ("olive tactical vest, green helmet, holstered baton", "4e5a36", "3a4228"),
    2: ("dark blue riot gear, blue helmet", "2a3a5e", "1e2a44"),
    3: ("urban grey camo, grey helmet", "6a6e72", "4a4e52"),
    4: ("black night-ops suit, helmet with night-vision goggles", "22252a", "1a1c20"),
}


# ---------------------------------------------------------------------------------------------
# The cloakroom: a booth with a security uniform on a hanger. "anim_dressing_full" draws the
# curtain over the hero, shakes, throws his own clothes out and opens on an empty hanger.
# ---------------------------------------------------------------------------------------------


def make_cloakroom():
    rig = Rig("cloakroom", OrderedDict(name="cloakroom", height=1.25,
                                        note="Origin at the floor in the middle of the booth."))
    rig.bone("root", length=0.1)
    rig.bone("booth", "root", length=1.2)
    rig.bone("hanger", "booth", y=1.02, length=0.1)
    rig.bone("uniform", "hanger", y=-0.02, length=0.5)
    rig.bone("curtain_left", "booth", x=-0.4, y=1.1, length=0.4)
    rig.bone("curtain_right", "booth", x=0.4, y=1.1, length=0.4)
    for i in range(3):
        rig.bone("cloth%d" % (i + 1), "booth", x=-0.1 + 0.1 * i, y=0.9, length=0.1)
    rig.bone("puff", "booth", y=0.6, length=0.2)
    rig.bone("sign", "booth", y=1.18, length=0.2)

    rig.slot("booth_back", "booth", "booth_back")
    rig.slot("hanger", "hanger", "hanger")
    rig.slot("uniform", "uniform", "uniform")
    rig.slot("curtain_left", "curtain_left", "curtain_left")
    rig.slot("curtain_right", "curtain_right", "curtain_right")
    rig.slot("puff", "puff")
    for i in range(3):
        rig.slot("cloth%d" % (i + 1), "cloth%d" % (i + 1))
    rig.slot("frame", "booth", "frame")
    rig.slot("sign", "sign", "sign")

    p = "cloakroom"
    d = "default"
    rig.put(d, "booth_back", "booth_back", att(p + "/booth_back", 0.86, 1.2, (0.5, 0)))
    rig.put(d, "hanger", "hanger", att(p + "/hanger", 0.3, 0.12, (0.5, 0.2)))
    rig.put(d, "uniform", "uniform", att(p + "/uniform", 0.36, 0.62, (0.5, 1)))
    rig.put(d, "curtain_left", "curtain_left", att(p + "/curtain_left", 0.44, 1.06, (0, 1)))
    rig.put(d, "curtain_right", "curtain_right", att(p + "/curtain_right", 0.44, 1.06, (1, 1)))
    rig.put(d, "puff", "puff", att(p + "/puff", 0.9, 0.7))
    for i, kind in enumerate(("cloth_sweater", "cloth_sock", "cloth_beanie")):
        rig.put(d, "cloth%d" % (i + 1), kind, att(p + "/" + kind, 0.24, 0.2))
    rig.put(d, "frame", "frame", att(p + "/frame", 0.96, 1.25, (0.5, 0)))
    rig.put(d, "sign", "sign", att(p + "/sign", 0.4, 0.12, (0.5, 0)))

    # Curtains are drawn open (scaled narrow toward the posts) in the setup pose.
    a = Anim("anim_idle", 3.0, True)  # the uniform sways a little on its hanger
    a.scale("curtain_left", (0, 0.25, 1), (3.0, 0.25, 1))
    a.scale("curtain_right", (0, 0.25, 1), (3.0, 0.25, 1))
    a.rot("uniform", (0, -2), (1.5, 2), (3.0, -2))
    rig.add(a)

    D = 1.25
    a = Anim("anim_dressing_full", D, False)
    a.scale("curtain_left", (0, 0.25, 1), (0.18, 1, 1), (0.95, 1, 1), (1.15, 0.25, 1), (D, 0.25, 1))
    a.scale("curtain_right", (0, 0.25, 1), (0.18, 1, 1), (0.95, 1, 1), (1.15, 0.25, 1), (D, 0.25, 1))
    a.rot("booth", (0, 0), (0.2, 0), (0.3, 2.5), (0.4, -2.5), (0.5, 2.5), (0.6, -2.5), (0.7, 2), (0.8, -1.5),
          (0.9, 0), (D, 0))
    a.move("booth", (0, 0, 0), (0.25, 0, 0.02), (0.35, 0, 0), (0.55, 0, 0.02), (0.65, 0, 0), (D, 0, 0))
    a.attach("uniform", (0, "uniform"), (0.2, None))
    flights = [(0.3, (-0.55, 0.55), 220), (0.45, (0.6, 0.5), -260), (0.6, (-0.2, 0.7), 180)]
    for i, (t0, (dx, dy), spin) in enumerate(flights):
        slot = "cloth%d" % (i + 1)
        key = ("cloth_sweater", "cloth_sock", "cloth_beanie")[i]
        a.attach(slot, (0, None), (t0, key), (t0 + 0.5, None))
        a.move(slot, (0, 0, 0), (t0, 0, 0), (t0 + 0.25, dx * 0.7, dy, "easeOut"), (t0 + 0.5, dx, dy * 0.6, "easeIn"),
               (D, dx, dy * 0.6))
        a.rot(slot, (0, 0), (t0, 0, "linear"), (t0 + 0.5, spin), (D, spin))
        a.color(slot, (0, "ffffffff"), (t0 + 0.3, "ffffffff"), (t0 + 0.5, "ffffff00"))
    a.attach("puff", (0, None), (0.25, "puff"), (1.0, None))
    a.scale("puff", (0, 0.5, 0.5), (0.25, 0.5, 0.5), (0.6, 1.1, 1.1), (1.0, 1.2, 1.2))
    a.color("puff", (0, "ffffff00"), (0.25, "ffffff00"), (0.4, "ffffffcc"), (0.8, "ffffffaa"), (1.0, "ffffff00"))
    a.event(0.2, "curtain_closed").event(1.15, "curtain_open")
    rig.add(a)

    a = Anim("anim_empty", 3.0, True)  # after use: curtains open, nothing on the hanger
    a.scale("curtain_left", (0, 0.25, 1), (3.0, 0.25, 1))
    a.scale("curtain_right", (0, 0.25, 1), (3.0, 0.25, 1))
    a.attach("uniform", (0, None))
    a.rot("hanger", (0, -6), (1.5, 6), (3.0, -6))
    rig.add(a)
    return rig


# ---------------------------------------------------------------------------------------------
# Output
# ---------------------------------------------------------------------------------------------


def compact(value, indent=0, width=110):
    """JSON with small objects and arrays on one line."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = ["%s%s: %s" % (pad, json.dumps(k), compact(v, indent + 2, width)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + compact(v, indent + 2, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write_region_doc(rigs):
    out = ["# Character art regions", "",
           "Generated by `scripts/make_skeletons.py` from the rigs in `assets/skeletons/`; do not edit by hand.",
           "Each region is one SVG file `assets/art/<region>.svg` (or an atlas region of that name). Sizes are",
           "the drawn size in world units (the hero is about 0.9 tall); keep each SVG's aspect ratio to the size.",
           "The pivot is the point of the image (0..1 from the bottom-left) that sits on the bone joint.",
           "Tinted regions are drawn in light neutral grey with dark outlines: each skin colours them.",
           "Side views face right (+x); limbs hang straight down from the pivot at their top.", ""]
    for rig in rigs:
        table = rig.region_table()
        out += ["## %s" % rig.name, "", "| region | width | height | pivot | tinted |", "|---|---|---|---|---|"]
        for region in rig.regions():
            if region in table:
                w, h, pivot, tinted = table[region]
                out.append("| `%s` | %.3g | %.3g | %.2g, %.2g | %s |" % (region, w, h, pivot[0], pivot[1],
                                                                      "yes" if tinted else ""))
            else:
                out.append("| `%s` | as the same view of hat 1 | | | |" % region)
        out.append("")
        if rig.name == "pim":
            out += ["### Costumes", "", "| skin | look | hat |", "|---|---|---|"]
            for n, (look, _s, _t, _f, hat, _h) in COSTUMES.items():
                out.append("| skin%d | %s | %s |" % (n, look, "hat %d" % hat if hat else "none"))
            out += ["", "### Hats", "", "Three views each (`pim_hat_back…`, `pim_hat_front…`, `pim_hat_side…`).", "",
                    "| hat | look |", "|---|---|"]
            for n, look in HATS.items():
                out.append("| %d | %s |" % (n, look))
            out.append("")
        if rig.name in ("security", "guard"):
            looks = SECURITY_LOOKS if rig.name == "security" else GUARD_LOOKS
            out += ["### Skins", "", "| skin | look |", "|---|---|"]
            for n, (look, _s, _t) in looks.items():
                out.append("| skin%d | %s |" % (n, look))
            out.append("")
    with open(os.path.join(ROOT, "docs", "skeleton-regions.md"), "w") as f:
        f.write("\n".join(out))


def main():
    rigs = [make_pim(), make_enemy("security", 3, SECURITY_LOOKS),
            make_enemy("guard", 4, GUARD_LOOKS, goggles_skin=4), make_cloakroom()]
    os.makedirs(OUT, exist_ok=True)
    lines = ["# Image regions the character rigs show, one per line, by rig.",
             "# Written by scripts/make_skeletons.py; the animation tests check it against the rigs.",
             "# Parts listed as tinted are drawn in light neutral grey: each skin colours them."]
    for rig in rigs:
        with open(os.path.join(OUT, rig.name + ".json"), "w") as f:
            f.write(compact(rig.to_json()) + "\n")
        lines.append("")
        lines.append("[%s]" % rig.name)
        lines.extend(rig.regions())
    with open(os.path.join(OUT, "regions.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    write_region_doc(rigs)
    for rig in rigs:
        print("%-10s %2d bones %2d slots %2d skins %2d animations %3d regions" % (
            rig.name, len(rig.bones), len(rig.slots), len(rig.skins), len(rig.animations), len(rig.regions())))


if __name__ == "__main__":
    main()
