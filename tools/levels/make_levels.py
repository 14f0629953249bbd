#!/usr/bin/env python3
"""Writes the shipped levels and the prefabs they are built from:

- assets/prefabs/LevelFurniture.json: what every level holds whatever its building (camera,
  "LevelObjects" with the loot settings, "HiddenMoney", "Grates", the hero and his objects,
  the detective with his shaft figure, the well-done badge, the top bar, the wallet, the tap
  control). A level instantiates it once and changes it through "overrides".
- assets/prefabs/BlueCardDoor.json: the card door opened with the blue card.
- assets/scenes/Level0.json (the training warehouse) and assets/scenes/France1.json (the Paris
  town house), built from the furniture set of tools/levels/make_sandbox_heist.py and the
  enemies' prefabs.

The building grammar: walls near x = ±4.3 (inner faces at ±4.42), floors 1.4 apart with walking surfaces at
y = −3.7, −2.3, −0.9, 0.5, 1.9; stair doors and lift cabins stand 0.7 above their floor; the
start and exit doors 0.65. Paired passage ends carry names that end in the same character,
and no two pairs share it (the detective's route cancels a pair by that character).

    python3 tools/levels/make_levels.py
"""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
FLOORS = [-3.7, -2.3, -0.9, 0.5, 1.9]
STAIR_Y = 0.7
DOOR_Y = 0.65
# The walls' inner faces. The hero (0.36 wide) must fit beside them at the training level's
# capture respawn point x = 4.231, so the faces sit at ±4.42 and the 0.3-thick walls outside them.
WALL_INNER = 4.42
SLAB_W = 2 * WALL_INNER + 0.7


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def sprite(name, size, layer="objects", order=0, pivot=None, color=None):
    c = {"type": "SpriteRenderer", "sprite": name, "size": size, "sortingLayer": layer, "sortingOrder": order}
    if pivot:
        c["pivot"] = pivot
    if color:
        c["color"] = color
    return c


# ------------------------------------------------------------------------------- prefabs

def furniture():
    return {
        "name": "LevelFurniture",
        "children": [
            {"name": "MainCamera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 4, "backgroundColor": "#0c0d1c"}],
             # The pause screen ("pauseBack" and its buttons) rides on the camera, as in the heist sandbox.
             "children": [{"prefab": "PauseMenu"}]},
            {"name": "TopBar", "prefab": "TopBar"},
            {"name": "Inventory", "components": [{"type": "Inventory"}]},
            {"name": "TapControl", "components": [{"type": "PimTouchControl"}]},
            {"name": "LevelObjects", "components": [
                {"type": "ScreensInput", "hiddenMoneyContainer": "HiddenMoney", "originalMusic": "franceMusic",
                 "dangerMusic": "franceDangerMusic", "rewindMusic": "rewindMusic"},
                {"type": "AudioSource", "clip": "franceMusic", "loop": True, "playOnAwake": True}]},
            {"name": "HiddenMoney"},
            {"name": "Grates"},
            {"name": "Enemies"},
            {"prefab": "PimHero", "position": [-3.6, FLOORS[0] + 0.3]},
            {"prefab": "Cross"},
            {"prefab": "pimInLift"},
            {"prefab": "pimShadow"},
            {"prefab": "detectiveShadow"},
            {"prefab": "Detective", "position": [-3.0, FLOORS[4]]},
            {"prefab": "wellDone"},
        ],
    }


def padlocked_door():
    """A side door across a corridor (solid, tag "Sidedoor": the hero stops at it) and, on the
    side the hero comes from, its padlock ("Padlocks", `PadScript`); picking the lock lifts the
    door away. Place the root on the floor surface; flip the padlock's x for the other side."""
    return {"name": "PadlockedDoor", "children": [
        {"name": "sidedoor1", "tag": "Sidedoor", "position": [0, 0.7],
         "components": [sprite("minigames/sidedoor", [0.6, 1.4], "objects", 1),
                        {"type": "BoxCollider2D", "size": [0.2, 1.4]}]},
        {"name": "padlock1", "tag": "Padlocks", "position": [0.45, 0.8],
         "components": [sprite("minigames/padlock_small", [0.4, 0.5], "objects", 2),
                        {"type": "BoxCollider2D", "isTrigger": True, "size": [0.5, 0.9], "offset": [0, -0.35]},
                        {"type": "PadScript", "doorName": "sidedoor1", "padLevel": 1}]}]}


def hacker_door():
    """A door opened with the hacker kit, in front of a stair end: `DoorScript.stairName` names
    the stairs behind it, which start untagged."""
    return {"name": "hackerDoor", "tag": "HackerDoors", "position": [0, STAIR_Y],
            "components": [{"type": "DoorScript"}, {"type": "PaperScript"},
                           sprite("minigames/hacker_door", [0.8, 1.3], "objects", 2, [0.5, 0.536]),
                           {"type": "BoxCollider2D", "isTrigger": True, "size": [0.5, 0.9], "offset": [0, 0.45 - STAIR_Y]}]}


def blue_card_door():
    return {"prefab": "CardDoor", "name": "bluedoor",
            "components": [{"type": "SpriteRenderer", "sprite": "levels/card_door_blue"}]}


# ------------------------------------------------------------------------------- pieces

def stairs(number, x, lower, upper, tagged=True, prefix="stairs"):
    """A stair pair: "<prefix>A<n>" on the lower floor, "<prefix>B<n>" on the upper one."""
    a, b = f"{prefix}A{number}", f"{prefix}B{number}"
    tag = "Stairs" if tagged else "Untagged"
    return {"prefab": "StairsPair", "name": f"{prefix}{number}", "position": [x, FLOORS[lower]],
            "overrides": {
                "StairsA": {"name": a, "tag": tag, "components": [{"type": "StairsScript", "exitStair": b}]},
                "StairsB": {"name": b, "tag": tag, "position": [0, STAIR_Y + FLOORS[upper] - FLOORS[lower]],
                            "components": [{"type": "StairsScript", "exitStair": a}]}}}


def lift(number, x, lower, upper, tagged=True):
    """A lift pair; `tagged` False leaves both cabins shut until a door opens them."""
    a, b = f"liftA{number}", f"liftB{number}"
    tag = "Elevators" if tagged else "Untagged"
    return {"prefab": "LiftPair", "name": f"lift{number}", "position": [x, FLOORS[lower]],
            "overrides": {
                "LiftA": {"name": a, "tag": tag, "components": [
                    {"type": "ElevatorScript", "exitLift": b, "leftDoor": a + "/LeftDoor", "rightDoor": a + "/RightDoor"}]},
                "LiftB": {"name": b, "tag": tag, "position": [0, STAIR_Y + FLOORS[upper] - FLOORS[lower]], "components": [
                    {"type": "ElevatorScript", "exitLift": a, "leftDoor": b + "/LeftDoor", "rightDoor": b + "/RightDoor"}]}}}


def shaft(x, lower, upper):
    return {"name": "LiftShaft", "position": [x, FLOORS[lower]],
            "components": [sprite("heist/lift_shaft", [0.9, FLOORS[upper] - FLOORS[lower] + 1.2], "background", -6, [0.5, 0])]}


def stash(number, x, floor, look, shadowed=False):
    look_sprite = {"Look": {"components": [{"type": "SpriteRenderer", "sprite": "heist/" + look}]}}
    if shadowed:
        return {"prefab": "ShadowedStash", "name": f"ShadowedStash{number}", "position": [x, FLOORS[floor]],
                "overrides": {"hm": {"name": f"hm{number}", "overrides": look_sprite}}}
    return {"prefab": "Stash", "name": f"hm{number}", "position": [x, FLOORS[floor]], "overrides": look_sprite}


def hiding_place(x, floor, look, size):
    """A shadow zone dressed as the building's own cover (crates, curtains)."""
    return {"prefab": "Shadow", "name": "Shadow", "position": [x, FLOORS[floor]],
            "children": [{"name": "Cover", "position": [0, size[1] / 2],
                          "components": [sprite(look, size, "foreground", 0)]}]}


def staff(name, zone, x, floor, left_end, right_end, direction, idle):
    return {"prefab": "SecurityStaff", "name": name, "position": [x, FLOORS[floor]],
            "components": [{"type": "EnemyScript", "sensor": zone, "leftEnd": left_end, "rightEnd": right_end,
                            "direction": direction, "idleStopTime": idle}]}


def zone(name, x, floor, width, drawn=True):
    entry = {"prefab": "EnemiesSensor", "name": name, "position": [x, FLOORS[floor]],
             "components": [{"type": "BoxCollider2D", "size": [width, 1.2]}, {"type": "SpriteRenderer", "size": [width, 1.2]}]}
    if not drawn:
        entry["components"][1]["sprite"] = ""
    return entry


def building(style, floors):
    """Outside, the floors, the outer walls, the roof; `style` names the level's pictures."""
    top = FLOORS[floors - 1] + 1.4
    objs = [{"name": "Outside", "children": [
        {"name": "Sky", "position": [0, 0.5], "components": [sprite("heist/sky", [18, 10], "background", -100)]},
        {"name": "City", "position": [0, -2.0], "components": [sprite("heist/city", [18, 4.2], "background", -90)]},
        {"name": "Ground", "position": [0, -3.7], "components": [{"type": "ShapeRenderer", "shape": "Rectangle", "size": [20, 0.6],
                                                                 "pivot": [0.5, 1], "color": "#0a0a14", "sortingLayer": "background",
                                                                 "sortingOrder": -12}]},
        # The roof is drawn in front so the rolled-up grates of the top floor vanish into it.
        {"name": "Roof", "position": [0, top], "components": [sprite(f"levels/{style}_roof", [9.4, 0.6], "foreground", 8, [0.5, 0])],
         "children": [{"name": "Parapet", "components": [{"type": "ShapeRenderer", "shape": "Rectangle", "size": [8.9, 0.72],
                                                          "pivot": [0.5, 0], "color": "#141620", "sortingLayer": "foreground",
                                                          "sortingOrder": 7}]}]},
    ]}]
    b = {"name": "Building", "children": []}
    for i in range(floors):
        b["children"].append({"prefab": "Floor", "name": f"Floor{i}", "position": [0, FLOORS[i]], "components": [
            {"type": "SpriteRenderer", "sprite": f"levels/{style}_slab", "size": [SLAB_W, 0.18]}],
            "overrides": {"StoreyWall": {"components": [{"type": "SpriteRenderer", "sprite": f"levels/{style}_wall",
                                                         "size": [2 * WALL_INNER, 1.22]}]}}})
    b["children"].append({"prefab": "Floor", "name": "Ceiling", "position": [0, top],
                          "components": [{"type": "SpriteRenderer", "sprite": f"levels/{style}_slab", "size": [SLAB_W, 0.18]}],
                          "overrides": {"StoreyWall": {"active": False}}})
    mid = (FLOORS[0] + top) / 2 - 0.1
    height = top - FLOORS[0] + 0.4
    for x in (-WALL_INNER - 0.15, WALL_INNER + 0.15):
        b["children"].append({"prefab": "Wall", "name": "wall", "position": [x, mid],
                              "components": [{"type": "SpriteRenderer", "sprite": f"levels/{style}_outer", "size": [0.3, height]},
                                             {"type": "BoxCollider2D", "size": [0.3, height]}],
                              "overrides": {"Wall": {"components": [{"type": "BoxCollider2D", "size": [0.3, height]}]}}})
    objs.append(b)
    return objs


def lamps(b, spots):
    for x, f in spots:
        b["children"].append({"name": "Lamp", "position": [x, FLOORS[f] + 1.1], "children": [
            {"name": "Sconce", "components": [sprite("heist/sconce", [0.4, 0.4], "background", -14)]},
            {"name": "Pool", "position": [0, -1.05], "components": [sprite("heist/light_pool", [2.6, 1.1], "objects", -5)]}]})


def windows(b, spots):
    for x, f in spots:
        b["children"].append({"name": "Window", "position": [x, FLOORS[f] + 0.85],
                              "components": [sprite("heist/window", [0.9, 0.8], "background", -15)]})


def level(furniture_overrides, objects):
    return {"objects": [{"prefab": "LevelFurniture", "overrides": furniture_overrides}] + objects}


def screens(count, with_money, shadowed):
    return {"components": [{"type": "ScreensInput", "hiddenMoneyCount": count, "hiddenWithMoney": with_money,
                            "moneyNumbersShadowed": shadowed}]}


# ------------------------------------------------------------------------------- Level0

def level0():
    """The training warehouse, four floors. Ground: a first stash, a note with the day's code,
    the stairs up. First floor: one security guard walking the corridor between the stairs and
    the lift, crates to hide behind (a shadowed stash among them), the lift behind a code door
    whose keypad takes the note's code. Second floor: the lift arrives on the right, a
    padlocked side door, two more stashes on the way to the stairs at the far left. Third floor: the cardboard cup
    and the alert door, whose stairs lead straight down to the exit."""
    objs = building("warehouse", 4)
    b = objs[-1]
    windows(b, ((1.4, 0), (-0.1, 2), (-2.6, 3)))
    lamps(b, ((-2.4, 0), (1.0, 1), (0.4, 2), (-0.6, 3)))
    b["children"].append(shaft(3.3, 1, 2))

    lo = [
        {"prefab": "StartDoor", "position": [-3.6, FLOORS[0] + DOOR_Y], "components": [{"type": "ExitDoorScript", "whereToSlide": "right"}]},
        {"prefab": "ExitDoor", "position": [3.65, FLOORS[0] + DOOR_Y]},
        stairs(1, -0.6, 0, 1),
        lift(5, 3.3, 1, 2, tagged=False),
        # The lift's code door: its keypad on the right, the code on a note by the ground-floor stairs.
        {"prefab": "CodeDoor", "position": [3.3, FLOORS[1] + STAIR_Y], "components": [{"type": "DoorScript", "stairName": "liftA5"}],
         "overrides": {"codePanel1": {"position": [-0.62, 0.0],
                                      "components": [{"type": "PanelScript", "messageWithCode": "note1"}]}}},
        {"prefab": "WallNote", "position": [-1.4, FLOORS[0] + 0.9], "components": [{"type": "PaperScript", "doorName": "codeDoor"}]},
        # The second floor's corridor is shut by a padlocked side door: the lock faces the lift.
        {"prefab": "PadlockedDoor", "position": [2.2, FLOORS[2]]},
        stairs(2, -3.5, 2, 3),
        stairs(3, 2.7, 0, 3, tagged=False, prefix="alertStairs"),
        {"prefab": "LevelTarget", "position": [0.0, FLOORS[3]],
         "overrides": {"Trophy": {"components": [{"type": "SpriteRenderer", "sprite": "levels/training_trophy"}]}}},
        {"prefab": "AlertDoor", "position": [2.7, FLOORS[3] + STAIR_Y], "components": [{"type": "LevelAlertScript", "stairName": "alertStairsB3"}]},
    ]
    money = [
        stash(1, -2.2, 0, "stash_cabinet"),
        stash(2, 1.9, 1, "stash_safe", shadowed=True),
        stash(3, 1.2, 2, "stash_painting"),
        stash(4, -1.6, 2, "stash_vase", shadowed=True),
    ]
    grates = [{"prefab": "Grate", "name": "grate2", "position": [-3.5, FLOORS[3] + 1.03], "components": [{"type": "GrateScript", "stairName": "stairsB2"}]}]
    enemies = [
        zone("CorridorZone", 1.8, 1, 3.6),
        staff("Security1", "CorridorZone", 2.6, 1, 0.4, 3.0, "left", 1.5),
        zone("HuntZoneTop", 0.0, 3, 8.4, drawn=False),
    ]
    extras = [{"name": "Cover", "children": [
        hiding_place(-1.6, 2, "levels/crate", [1.1, 0.6]),
        hiding_place(1.9, 1, "levels/crate", [1.1, 0.6]),
    ]}]
    over = {
        "LevelObjects": dict(screens(4, 2, [2, 4]), children=lo),
        "HiddenMoney": {"children": money},
        "Grates": {"children": grates},
        "Enemies": {"children": enemies},
        "PimHero": {"position": [-3.6, FLOORS[0] + 0.3]},
        "Detective": {"position": [-3.0, FLOORS[3]], "components": [{"type": "DetectiveScript", "sensor": "HuntZoneTop", "hideStopTime": 30,
                                      "direction": "right", "wherePimToGo": "right"}]},
    }
    return level(over, objs + extras)


# ------------------------------------------------------------------------------- France1

def france1():
    """The Paris town house, five floors. Ground: a painting stash, stairs up in the middle.
    First floor: a guard paces the left wing between a shadowed stash and a strongbox by the
    back stairs; the cloakroom on the right holds a uniform. Second floor: the back stairs
    arrive on the left, a second guard walks the salon, the lift on the right climbs to the
    third floor. Third floor: a vase and the drapes to hide behind, stairs up at the far left.
    Fourth floor: the trophy, a shadowed stash, the alert door whose stairs drop to the exit;
    the grate shuts the back stairs when the alarm goes."""
    objs = building("townhouse", 5)
    b = objs[-1]
    windows(b, ((-1.2, 0), (2.0, 1), (-0.4, 2), (2.0, 3), (-1.0, 4)))
    lamps(b, ((-2.6, 0), (-1.6, 1), (0.6, 2), (-1.2, 3), (0.4, 4)))
    b["children"].append(shaft(3.4, 2, 3))

    lo = [
        {"prefab": "StartDoor", "position": [-3.6, FLOORS[0] + DOOR_Y], "components": [{"type": "ExitDoorScript", "whereToSlide": "right"}]},
        {"prefab": "ExitDoor", "position": [3.65, FLOORS[0] + DOOR_Y]},
        stairs(1, 0.8, 0, 1),
        stairs(2, -3.6, 1, 2),
        lift(5, 3.4, 2, 3),
        stairs(3, -3.4, 3, 4),
        stairs(4, 2.6, 0, 4, tagged=False, prefix="alertStairs"),
        {"prefab": "Cloakroom", "position": [2.4, FLOORS[1]]},
        {"prefab": "LevelTarget", "position": [0.0, FLOORS[4]],
         "overrides": {"Trophy": {"components": [{"type": "SpriteRenderer", "sprite": "trophies/fr_01"}]}}},
        {"prefab": "AlertDoor", "position": [2.6, FLOORS[4] + STAIR_Y], "components": [{"type": "LevelAlertScript", "stairName": "alertStairsB4"}]},
    ]
    money = [
        stash(1, -2.2, 0, "stash_painting"),
        stash(2, -1.6, 1, "stash_cabinet", shadowed=True),
        stash(3, -2.9, 1, "stash_safe"),
        stash(4, -2.2, 2, "stash_vase"),
        stash(5, 0.6, 2, "stash_painting", shadowed=True),
        stash(6, 1.6, 3, "stash_vase"),
        stash(7, -2.2, 4, "stash_safe", shadowed=True),
    ]
    grates = [{"prefab": "Grate", "name": "grate3", "position": [-3.4, FLOORS[4] + 1.03], "components": [{"type": "GrateScript", "stairName": "stairsB3"}]}]
    enemies = [
        zone("WingZone", -1.7, 1, 4.2),
        staff("Security1", "WingZone", -1.0, 1, -3.0, -0.5, "left", 1.5),
        zone("SalonZone", 0.6, 2, 4.6),
        staff("Security2", "SalonZone", 0.0, 2, -1.2, 2.4, "right", 2.0),
        zone("HuntZoneTop", 0.0, 4, 8.4, drawn=False),
        zone("HuntZoneGround", 0.0, 0, 8.4, drawn=False),
        {"prefab": "DetectivePoint", "position": [3.2, FLOORS[0]]},
    ]
    extras = [{"name": "Cover", "children": [
        hiding_place(-1.6, 1, "levels/curtain", [1.2, 1.25]),
        hiding_place(0.6, 2, "levels/curtain", [1.2, 1.25]),
        hiding_place(-0.6, 3, "levels/curtain", [1.2, 1.25]),
        hiding_place(-2.2, 4, "levels/curtain", [1.2, 1.25]),
    ]}]
    over = {
        "LevelObjects": dict(screens(7, 5, [2, 5, 7]), children=lo),
        "HiddenMoney": {"children": money},
        "Grates": {"children": grates},
        "Enemies": {"children": enemies},
        "PimHero": {"position": [-3.6, FLOORS[0] + 0.3]},
        "Detective": {"position": [-3.0, FLOORS[4]], "components": [{"type": "DetectiveScript", "sensor": "HuntZoneTop", "hideStopTime": 25,
                                      "direction": "right", "wherePimToGo": "right"}]},
    }
    return level(over, objs + extras)


def main():
    write(os.path.join(ROOT, "prefabs", "LevelFurniture.json"), furniture())
    write(os.path.join(ROOT, "prefabs", "BlueCardDoor.json"), blue_card_door())
    write(os.path.join(ROOT, "prefabs", "PadlockedDoor.json"), padlocked_door())
    write(os.path.join(ROOT, "prefabs", "HackerDoor.json"), hacker_door())
    write(os.path.join(ROOT, "scenes", "Level0.json"), level0())
    write(os.path.join(ROOT, "scenes", "France1.json"), france1())


if __name__ == "__main__":
    main()
