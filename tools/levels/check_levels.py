#!/usr/bin/env python3
"""The level validator: checks every shipped level scene against what the game's code looks up
in a level, and says what is wrong, naming the scene and the object.

    python3 tools/levels/check_levels.py [--assets assets] [SCENE ...]

Without scene names it checks every level of assets/scenes/index.json. A level is a scene named
"Level0" or a season's name and number ("France1" … "Japan13"); every other scene of the index
(menus, results, ad stops, sandboxes) is a screen or a test bench and is not a level, so it is
not checked. Prints one line per problem ("France1: liftA5: ...") and exits 1 when there is one.

What it checks:
- the objects the hero, the HUD, the doors and the detective find by name exist, once, with the
  components they use: "MainCamera" (tag "MainCamera", Camera), "LevelObjects" (ScreensInput),
  "HiddenMoney", "Grates", "PimHero" (PimScript) and its "PimIcons", "Cross", "pimInLift",
  "pimShadow", "Detective" (DetectiveScript), "detectiveShadow", "wellDone" (WellDoneScript),
  "levelTarget" (LevelTargetScript, tag "Targets"), "alertDoor" (LevelAlertScript, tag
  "Alerts"), the start and exit doors (ExitDoorScript of type "start" and "exit" with their
  leaves "startDoor" and "endDoor" and the exit's arrows), the bars of the target and the
  alert door, the walls named "wall" (with the child "Wall"), the tips machine in the levels
  that have one;
- references resolve: every `exitStair`, `exitLift`, `stairName`, `doorName`, `sensor` and
  `hiddenMoneyContainer` names an object of the right kind (a padlock's `doorName` a side door
  tagged "Sidedoor"; side doors do not cut a floor, their padlock opens them);
- stairs and lifts are pairs: each end's exit names the other end, both stand at the same x, and
  the two names end in the same character, which no other pair's names end in (the detective
  takes the last character as the pair's mark when he cancels a way back);
- stashes are "hm1" … "hmN" without a gap, carry HiddenMoneyScript and tag "Money", N equals
  `hiddenMoneyCount`, and `hiddenMoneyCount` ≥ `hiddenWithMoney` plus the stashes the season's
  trophies may add or take away (France 2, Russia 4, Japan 6); `moneyNumbersShadowed` names
  stashes that are marked `shadowed`;
- a wall stands on each side with its inner face near x = ±4.3 (4.0 … 4.6);
- every enemy (EnemyScript) has a sensor zone (EnemiesSensorScript, tag "Sensors") and patrol
  limits inside its floor's walls, with its own x between them; the detective has a sensor zone;
- the passage graph: from the start door the hero reaches the target and the alert door through
  passages usable at the start (tagged ends, or ends a card door, code door or hacker door
  opens); after the alert door opens (its stairs usable, the grates' stairs shut) he reaches
  the exit from the alert door.
"""
import argparse
import copy
import json
import os
import re
import sys

LEVEL_NAME = re.compile(r"^(Level0|France([1-9]|1[0-3])|Russia([1-9]|1[0-3])|Japan([1-9]|1[0-3]))$")
TIPS_SCENES = {"France2", "France4", "France5", "France7", "France10", "France11", "Russia1", "Russia3", "Russia4",
               "Russia5", "Russia10", "Japan2", "Japan6", "Japan9"}
TROPHY_STASHES = {"france": 2, "russia": 4, "japan": 6, "level": 2}
WALL_X = 4.3
FLOOR_TOLERANCE = 0.25


class Obj:
    def __init__(self, data, parent):
        self.name = data.get("name", "")
        self.tag = data.get("tag", "Untagged")
        self.active = data.get("active", True) and (parent.active if parent else True)
        self.parent = parent
        pos = data.get("position", [0, 0])
        self.local = (float(pos[0]), float(pos[1]))
        scale = data.get("scale", 1)
        self.scale = (scale, scale) if isinstance(scale, (int, float)) else (scale[0], scale[1])
        if parent:
            self.pos = (parent.pos[0] + parent.scale[0] * self.local[0], parent.pos[1] + parent.scale[1] * self.local[1])
            self.scale = (parent.scale[0] * self.scale[0], parent.scale[1] * self.scale[1])
        else:
            self.pos = self.local
        self.components = {c.get("type"): c for c in data.get("components", []) if isinstance(c, dict)}
        self.children = []

    def path(self):
        return self.name if not self.parent else self.parent.path() + "/" + self.name


# ------------------------------------------------------------------ prefab expansion ----
# The same rules as the scene loader: an entry's keys change the prefab's root, components of a
# type the root has change its fields, others are added, children are added, and "overrides"
# change descendants by path.

class Expander:
    def __init__(self, assets):
        self.assets = assets
        self.cache = {}

    def prefab(self, name):
        if name not in self.cache:
            path = os.path.join(self.assets, "prefabs", name + ".json")
            if not os.path.exists(path):
                raise ValueError(f'prefab "{name}" does not exist')
            with open(path) as f:
                self.cache[name] = json.load(f)
        return self.cache[name]

    @staticmethod
    def find_child(obj, path):
        cur = obj
        for head in path.split("/"):
            nxt = None
            for c in cur.get("children", []):
                if c.get("name") == head:
                    nxt = c
                    break
            if nxt is None:
                return None
            cur = nxt
        return cur

    def patch(self, target, patch, depth):
        for key, value in patch.items():
            if key in ("prefab", "overrides"):
                continue
            if key == "components":
                comps = target.setdefault("components", [])
                for e in value:
                    existing = next((c for c in comps if c.get("type") == e.get("type")), None)
                    if existing is not None:
                        existing.update(e)
                    else:
                        comps.append(copy.deepcopy(e))
            elif key == "children":
                target.setdefault("children", [])
                for child in value:
                    target["children"].append(self.expand(child, depth + 1))
            else:
                target[key] = value
        for child_path, child_patch in patch.get("overrides", {}).items():
            child = self.find_child(target, child_path)
            if child is None:
                raise ValueError(f'override names no child "{child_path}"')
            self.patch(child, child_patch, depth + 1)

    def expand(self, entry, depth=0):
        if depth > 16:
            raise ValueError("prefabs nest too deeply")
        if "prefab" in entry:
            base = self.expand(copy.deepcopy(self.prefab(entry["prefab"])), depth + 1)
            self.patch(base, entry, depth)
            return base
        out = {k: v for k, v in entry.items() if k != "children"}
        out["children"] = [self.expand(c, depth + 1) for c in entry.get("children", [])]
        return out


def build_tree(scene_json, expander):
    objs = []

    def walk(data, parent):
        o = Obj(data, parent)
        objs.append(o)
        for c in data.get("children", []):
            o.children.append(walk(c, o))
        return o

    for entry in scene_json.get("objects", []):
        walk(expander.expand(entry), None)
    return objs


# ------------------------------------------------------------------ the checks ----

class Level:
    def __init__(self, name, objs):
        self.name = name
        self.objs = objs
        self.active = [o for o in objs if o.active]
        self.problems = []

    def problem(self, obj, text):
        self.problems.append(f"{self.name}: {obj}: {text}")

    def named(self, name, active_only=True):
        pool = self.active if active_only else self.objs
        return [o for o in pool if o.name == name]

    def one(self, name, component=None, tag=None, active_only=True):
        found = self.named(name, active_only)
        if not found:
            self.problem(name, "missing")
            return None
        if len(found) > 1:
            self.problem(name, f"{len(found)} objects carry this name; the game finds only the first")
        o = found[0]
        if component and component not in o.components:
            self.problem(o.path(), f"has no {component}")
        if tag and o.tag != tag:
            self.problem(o.path(), f'tag is "{o.tag}", not "{tag}"')
        return o

    def resolve(self, owner, field, name, component=None):
        if not name:
            self.problem(owner.path(), f"{field} is empty")
            return None
        base = name.split("/")[0]
        found = [o for o in self.objs if o.name == base]
        if not found:
            self.problem(owner.path(), f'{field} "{name}" names no object')
            return None
        target = found[0]
        if "/" in name:
            for part in name.split("/")[1:]:
                target = next((c for c in target.children if c.name == part), None)
                if target is None:
                    self.problem(owner.path(), f'{field} "{name}" names no object')
                    return None
        if component and component not in target.components:
            self.problem(owner.path(), f'{field} "{name}" has no {component}')
            return None
        return target


def season_of(name):
    for s in ("France", "Russia", "Japan"):
        if name.startswith(s):
            return s.lower()
    return "level"


def floor_of(y, floors):
    best = min(floors, key=lambda f: abs(f - y)) if floors else None
    return best if best is not None and abs(best - y) <= FLOOR_TOLERANCE else None


def check(level):
    L = level
    o = L.one("MainCamera", "Camera", "MainCamera")
    screens = L.one("LevelObjects", "ScreensInput")
    L.one("HiddenMoney")
    L.one("Grates")
    L.one("PimHero", "PimScript")
    for n in ("PimIcons", "Cross", "pimInLift", "pimShadow", "detectiveShadow"):
        L.one(n, active_only=n != "detectiveShadow")
    L.one("wellDone", "WellDoneScript")
    detective = L.one("Detective", "DetectiveScript")
    target = L.one("levelTarget", "LevelTargetScript", "Targets")
    alert = L.one("alertDoor", "LevelAlertScript", "Alerts")
    for n in ("progressLine", "progressBack", "aprogressLine", "aprogressBack"):
        L.one(n)
    if L.name in TIPS_SCENES:
        L.one("TipsMachine")

    doors = [x for x in L.active if "ExitDoorScript" in x.components]
    starts = [d for d in doors if d.components["ExitDoorScript"].get("doorType") == "start"]
    exits = [d for d in doors if d.components["ExitDoorScript"].get("doorType") == "exit"]
    if len(starts) != 1:
        L.problem("StartDoor", f"{len(starts)} start doors (ExitDoorScript doorType \"start\"); a level has one")
    if len(exits) != 1:
        L.problem("ExitDoor", f"{len(exits)} exit doors (ExitDoorScript doorType \"exit\"); a level has one")
    L.one("startDoor")
    L.one("endDoor")
    for i in range(1, 5):
        L.one(f"exitTarget{i}")
        L.one(f"GadgetTarget{i}")

    walls = [x for x in L.active if x.name == "wall"]

    def inner_face(w, side):
        width = float(w.components.get("BoxCollider2D", {}).get("size", [0.3, 0])[0]) * abs(w.scale[0])
        return w.pos[0] - side * width / 2

    faces = {}
    for side in (-1, 1):
        found = [inner_face(w, side) for w in walls if 4.0 <= side * inner_face(w, side) <= 4.6]
        if not found:
            L.problem("wall", f"no wall whose inner face is near x = {side * WALL_X} (4.0 … 4.6)")
        else:
            faces[side] = found[0]
    for w in walls:
        if "BoxCollider2D" not in w.components or w.components["BoxCollider2D"].get("isTrigger"):
            L.problem(w.path(), "a wall needs a solid BoxCollider2D")
        if not any(c.name == "Wall" for c in w.children):
            L.problem(w.path(), 'has no child "Wall" (scientists and mummies stop at that name)')

    floors = sorted({round(x.pos[1], 3) for x in L.active if x.name.startswith("Floor") and "StoreyWall" in [c.name for c in x.children]})
    if not floors:
        L.problem("Building", 'no floors (objects named "Floor…" from the Floor prefab)')

    # ---- passages ----
    stairs = [x for x in L.objs if "StairsScript" in x.components]
    lifts = [x for x in L.objs if "ElevatorScript" in x.components]
    by_name = {}
    for x in L.objs:
        by_name.setdefault(x.name, x)
    pairs = []
    marks = {}
    for kind, ends, field in (("stairs", stairs, "exitStair"), ("lift", lifts, "exitLift")):
        seen = set()
        for e in ends:
            if id(e) in seen:
                continue
            if sum(1 for x in ends if x.name == e.name) > 1:
                L.problem(e.path(), f'{sum(1 for x in ends if x.name == e.name)} passage ends are named "{e.name}"')
            other = L.resolve(e, field, e.components[kind == "stairs" and "StairsScript" or "ElevatorScript"].get(field, ""),
                              "StairsScript" if kind == "stairs" else "ElevatorScript")
            if other is None:
                continue
            back = other.components["StairsScript" if kind == "stairs" else "ElevatorScript"].get(field, "")
            if back != e.name:
                L.problem(other.path(), f'{field} is "{back}", not "{e.name}": the pair is not mutual')
            if abs(other.pos[0] - e.pos[0]) > 1e-3:
                L.problem(e.path(), f"stands at x = {e.pos[0]:.3f} and its other end {other.name} at x = {other.pos[0]:.3f}")
            if e.name[-1:] != other.name[-1:]:
                L.problem(e.path(), f'"{e.name}" and "{other.name}" end in different characters; the detective takes them for two ways')
            mark = e.name[-1:]
            if mark in marks and marks[mark] != {e.name, other.name}:
                L.problem(e.path(), f'the pair ends in "{mark}" as {"/".join(sorted(marks[mark]))} does; the detective would cancel one with the other')
            marks.setdefault(mark, {e.name, other.name})
            seen.update((id(e), id(other)))
            pairs.append((kind, e, other))
    if not stairs:
        L.problem("stairs", "the level has no stairs")
    if not lifts:
        L.problem("lift", "the level has no lift")

    # ---- doors, grates and notes ----
    openers = {}
    for x in L.active:
        ds = x.components.get("DoorScript")
        if ds is not None:
            behind = L.resolve(x, "DoorScript.stairName", ds.get("stairName", ""))
            if behind is not None:
                openers.setdefault(behind.name, []).append(x)
        ps = x.components.get("PaperScript")
        if ps is not None and x.tag in ("Messages", "Computers"):
            d = L.resolve(x, "PaperScript.doorName", ps.get("doorName", ""), "DoorScript")
        pad = x.components.get("PadScript")
        if pad is not None:
            door = L.resolve(x, "PadScript.doorName", pad.get("doorName", ""))
            if door is not None and door.tag != "Sidedoor":
                L.problem(x.path(), f'PadScript.doorName "{door.name}" is tagged "{door.tag}", not "Sidedoor"')
        gs = x.components.get("GrateScript")
        if gs is not None:
            L.resolve(x, "GrateScript.stairName", gs.get("stairName", ""), "StairsScript")
    alert_stairs = None
    if alert is not None:
        alert_stairs = L.resolve(alert, "LevelAlertScript.stairName", alert.components.get("LevelAlertScript", {}).get("stairName", ""),
                                 "StairsScript")
    if screens is not None:
        cont = screens.components["ScreensInput"].get("hiddenMoneyContainer", "")
        if cont:
            L.resolve(screens, "ScreensInput.hiddenMoneyContainer", cont)

    # ---- stashes ----
    if screens is not None:
        si = screens.components["ScreensInput"]
        count, with_money = si.get("hiddenMoneyCount", 0), si.get("hiddenWithMoney", 0)
        stashes = {x.name: x for x in L.active if re.fullmatch(r"hm\d+", x.name)}
        numbers = sorted(int(n[2:]) for n in stashes)
        if numbers != list(range(1, len(numbers) + 1)):
            L.problem("HiddenMoney", f"stashes are numbered {numbers}, not hm1 … hm{len(numbers)} without a gap")
        if count != len(numbers):
            L.problem(screens.path(), f"hiddenMoneyCount is {count} but the level has {len(numbers)} stashes")
        extra = TROPHY_STASHES[season_of(L.name)]
        if count < with_money + extra:
            L.problem(screens.path(), f"hiddenMoneyCount {count} < hiddenWithMoney {with_money} + {extra} (the stashes the season's trophies add or take away)")
        for n, x in stashes.items():
            if "HiddenMoneyScript" not in x.components:
                L.problem(x.path(), "has no HiddenMoneyScript")
            if x.tag != "Money":
                L.problem(x.path(), f'tag is "{x.tag}", not "Money"')
        for n in si.get("moneyNumbersShadowed", []):
            x = stashes.get(f"hm{n}")
            if x is None:
                L.problem(screens.path(), f"moneyNumbersShadowed names hm{n}, which does not exist")
            elif not x.components.get("HiddenMoneyScript", {}).get("shadowed", False):
                L.problem(x.path(), "is in moneyNumbersShadowed but not marked shadowed")
        if not any(x.components.get("HiddenMoneyScript", {}).get("shadowed", False) for x in stashes.values()):
            L.problem("HiddenMoney", "no stash lies in a shadow")

    # ---- enemies ----
    for x in L.active:
        es = x.components.get("EnemyScript")
        if es is None:
            continue
        L.resolve(x, "EnemyScript.sensor", es.get("sensor", ""), "EnemiesSensorScript")
        left, right = es.get("leftEnd", 0), es.get("rightEnd", 0)
        lo, hi = faces.get(-1, -WALL_X), faces.get(1, WALL_X)
        if not (lo < left < right < hi):
            L.problem(x.path(), f"patrol limits {left} … {right} are not inside the walls ({lo:.2f} … {hi:.2f}) in order")
        if not (left - 0.05 <= x.pos[0] <= right + 0.05):
            L.problem(x.path(), f"starts at x = {x.pos[0]:.2f}, outside its patrol {left} … {right}")
        if floors and floor_of(x.pos[1], floors) is None:
            L.problem(x.path(), f"stands at y = {x.pos[1]:.2f}, on no floor")
    if detective is not None:
        L.resolve(detective, "DetectiveScript.sensor", detective.components["DetectiveScript"].get("sensor", ""), "EnemiesSensorScript")
    for x in L.active:
        if "EnemiesSensorScript" in x.components and x.tag != "Sensors":
            L.problem(x.path(), f'a sensor zone is tagged "{x.tag}", not "Sensors" (the detective adopts zones by that tag)')

    # ---- the passage graph ----
    if floors and starts and exits and target is not None and alert is not None:
        graph(L, floors, pairs, openers, alert_stairs, starts[0], exits[0], target, alert)


def graph(L, floors, pairs, openers, alert_stairs, start, exit_, target, alert):
    walls = sorted(x.pos[0] for x in L.active if x.name == "wall" and abs(x.pos[0]) < 3.9)

    def node(obj, lift_offset=0.0):
        y = obj.pos[1] - lift_offset
        f = floor_of(y, floors)
        if f is None:
            L.problem(obj.path(), f"stands at y = {obj.pos[1]:.2f}, on no floor")
            return None
        seg = sum(1 for w in walls if w < obj.pos[0])
        return (floors.index(f), seg)

    grated = set()
    for g in L.active:
        if "GrateScript" in g.components:
            grated.add(g.components["GrateScript"].get("stairName", ""))

    def edges(after_alert):
        out = []
        for kind, a, b in pairs:
            tag = "Stairs" if kind == "stairs" else "Elevators"
            usable = (a.tag == tag and b.tag == tag) or a.name in openers or b.name in openers
            if alert_stairs is not None and alert_stairs.name in (a.name, b.name):
                usable = after_alert
            if after_alert and (a.name in grated or b.name in grated):
                usable = False
            if not usable:
                continue
            na, nb = node(a, STAIR_OFFSET), node(b, STAIR_OFFSET)
            if na and nb:
                out.append((na, nb))
        return out

    def reach(frm, es):
        seen, todo = {frm}, [frm]
        while todo:
            n = todo.pop()
            for a, b in es:
                for p, q in ((a, b), (b, a)):
                    if p == n and q not in seen:
                        seen.add(q)
                        todo.append(q)
        return seen

    s, t, al, ex = node(start, DOOR_OFFSET), node(target), node(alert, STAIR_OFFSET), node(exit_, DOOR_OFFSET)
    if None in (s, t, al, ex):
        return
    before = reach(s, edges(False))
    if t not in before:
        L.problem(target.path(), "cannot be reached from the start door")
    if al not in before:
        L.problem(alert.path(), "cannot be reached from the start door")
    if ex not in reach(al, edges(True)):
        L.problem(exit_.path(), "cannot be reached from the alert door once it is open")


STAIR_OFFSET = 0.7
DOOR_OFFSET = 0.65


def level_scenes(assets):
    with open(os.path.join(assets, "scenes", "index.json")) as f:
        index = json.load(f)
    return [s for s in index.get("scenes", []) if LEVEL_NAME.match(s)]


def check_scene(assets, name, expander=None):
    expander = expander or Expander(assets)
    path = os.path.join(assets, "scenes", name + ".json")
    try:
        with open(path) as f:
            scene = json.load(f)
        objs = build_tree(scene, expander)
    except (OSError, ValueError) as e:
        return [f"{name}: {path}: {e}"]
    level = Level(name, objs)
    check(level)
    return level.problems


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--assets", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
    ap.add_argument("scenes", nargs="*")
    args = ap.parse_args(argv)
    names = args.scenes or level_scenes(args.assets)
    expander = Expander(args.assets)
    problems = []
    for n in names:
        problems += check_scene(args.assets, n, expander)
    for p in problems:
        print(p)
    print(f"checked {len(names)} level(s): {', '.join(names) or 'none'}; {len(problems)} problem(s)", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
