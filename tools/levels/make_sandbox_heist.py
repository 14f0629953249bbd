#!/usr/bin/env python3
"""Writes the level-furniture prefabs (assets/prefabs/) and the heist sandbox level
(assets/scenes/SandboxHeist.json) built from them.

The building: walls at x = ±4.3, five floors 1.4 apart with walking surfaces at y = −3.7, −2.3,
−0.9, 0.5 and 1.9. A passage end's object sits a fixed height above its floor, as the hero's
passage moves expect: stair doors and lift cabins 0.7, start and exit doors 0.65.

    python3 tools/levels/make_sandbox_heist.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
FLOORS = [-3.7, -2.3, -0.9, 0.5, 1.9]
STAIR_Y = 0.7
LIFT_Y = 0.7
DOOR_Y = 0.65
# The annex on the right of the building: first floor behind a padlocked side door, second and
# third floors up its own stairs. Its far wall stands at ANNEX_X, inside the 16:9 view.
ANNEX_X = 7.0
SIDE_DOOR_TOP = FLOORS[1] + 1.3


def sprite(name, size, layer="objects", order=0, pivot=None, color=None, flip=False):
    c = {"type": "SpriteRenderer", "sprite": "heist/" + name, "size": size, "sortingLayer": layer, "sortingOrder": order}
    if pivot:
        c["pivot"] = pivot
    if color:
        c["color"] = color
    if flip:
        c["flipX"] = True
    return c


def trigger(size, offset=(0, 0)):
    return {"type": "BoxCollider2D", "isTrigger": True, "size": list(size), "offset": list(offset)}


# A passage end's trigger covers the hero's body (feet at the floor, 0.9 tall).
def end_trigger(height_above_floor):
    return trigger([0.5, 0.9], [0, 0.45 - height_above_floor])


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


# ------------------------------------------------------------------------------------------ prefabs

def prefabs():
    p = {}
    p["Floor"] = {
        "name": "Floor",
        "components": [sprite("slab", [8.9, 0.18], "background", -10, [0.5, 1])],
        "children": [{"name": "StoreyWall", "components": [sprite("storey_wall", [8.6, 1.22], "background", -20, [0.5, 0])]}],
    }
    # The root "wall" stops the hero, the staff, guards and the detective; the child "Wall" the
    # scientists and mummies, who go by that name. Resize both colliders together.
    p["Wall"] = {
        "name": "wall",
        "components": [sprite("outer_wall", [0.3, 7.4], "background", -8), {"type": "BoxCollider2D", "size": [0.3, 7.4]}],
        "children": [{"name": "Wall", "components": [{"type": "BoxCollider2D", "size": [0.3, 7.4]}]}],
    }

    def stairs_end(name, other, y):
        return {"name": name, "tag": "Stairs", "position": [0, y],
                "components": [{"type": "StairsScript", "exitStair": other},
                               sprite("stairs_door", [0.7, 1.25], "background", -4, [0.5, 0.536]),
                               end_trigger(STAIR_Y)]}

    p["StairsPair"] = {"name": "StairsPair",
                       "children": [stairs_end("StairsA", "StairsB", STAIR_Y), stairs_end("StairsB", "StairsA", STAIR_Y + 1.4)]}

    def lift_end(name, other, y):
        return {"name": name, "tag": "Elevators", "position": [0, y],
                "components": [{"type": "ElevatorScript", "exitLift": other, "leftDoor": name + "/LeftDoor",
                                "rightDoor": name + "/RightDoor", "openDoorsSound": "openDoorsSound",
                                "closeDoorsSound": "closeDoorsSound"},
                               {"type": "AudioSource", "clip": "liftMoveSound", "loop": True},
                               sprite("lift_cabin", [1.5, 1.25], "background", -5, [0.5, 0.536]),
                               trigger([0.6, 0.9], [0, 0.45 - LIFT_Y])],
                "children": [
                    {"name": "LeftDoor", "position": [-0.18, -0.13], "components": [sprite("lift_leaf", [0.36, 1.08], "objects", 1)]},
                    {"name": "RightDoor", "position": [0.18, -0.13], "components": [sprite("lift_leaf", [0.36, 1.08], "objects", 1, flip=True)]}]}

    p["LiftPair"] = {"name": "LiftPair", "children": [lift_end("LiftA", "LiftB", LIFT_Y), lift_end("LiftB", "LiftA", LIFT_Y + 1.4)]}

    p["CardDoor"] = {"name": "reddoor", "tag": "Doors", "position": [0, STAIR_Y],
                     "components": [{"type": "DoorScript"}, {"type": "PaperScript"},
                                    sprite("card_door_red", [0.7, 1.25], "objects", 2, [0.5, 0.536]), end_trigger(STAIR_Y)]}
    p["CodeDoor"] = {"name": "codeDoor", "tag": "LiftDoors", "position": [0, LIFT_Y],
                     "components": [{"type": "DoorScript", "isElevator": True},
                                    sprite("code_door", [0.74, 1.25], "objects", 2, [0.5, 0.536])],
                     "children": [{"name": "codePanel1", "tag": "CodePanels", "position": [0.62, 0.0],
                                   "components": [sprite("code_panel", [0.22, 0.3], "objects", 2), trigger([0.4, 0.9], [0, -0.25]),
                                                  {"type": "PanelScript", "doorName": "codeDoor"}]}]}
    p["WallNote"] = {"name": "note1", "tag": "Messages",
                     "components": [{"type": "PaperScript"}, sprite("note", [0.28, 0.34], "objects", 1), trigger([0.4, 0.9], [0, -0.45])]}
    p["Grate"] = {"name": "grate1", "components": [{"type": "GrateScript"}, sprite("grate", [0.75, 1.0], "objects", 3, [0.5, 0])]}

    def exit_door(kind):
        leaf = "startDoor" if kind == "start" else "endDoor"
        root = {"name": "StartDoor" if kind == "start" else "ExitDoor", "position": [0, DOOR_Y],
                "components": [{"type": "ExitDoorScript", "doorType": kind, "whereToSlide": "left"},
                               sprite("exit_frame", [0.9, 1.3], "background", -3), trigger([0.5, 0.9], [0, 0.45 - DOOR_Y])],
                "children": [{"name": leaf, "position": [0, -0.04], "components": [sprite("door_leaf", [0.7, 1.16], "background", -2)]}]}
        if kind == "exit":
            corners = [(-0.55, 0.55, 45), (-0.55, -0.45, 135), (0.55, -0.45, 225), (0.55, 0.55, 315)]
            for i, (x, y, rot) in enumerate(corners):
                root["children"].append({"name": f"exitTarget{i + 1}", "position": [x, y], "rotation": rot,
                                         "components": [sprite("arrow", [0.2, 0.22], "foreground", 2, color=[1, 1, 1, 0])]})
        return root

    p["StartDoor"] = exit_door("start")
    p["ExitDoor"] = exit_door("exit")

    target = {"name": "levelTarget", "tag": "Targets",
              "components": [{"type": "LevelTargetScript", "trophySprite": "Trophy", "moneySprite": "MoneyPile",
                              "progressMask": "progressMask"},
                             sprite("pedestal", [0.7, 0.8], "objects", 0, [0.5, 0]), trigger([0.6, 0.9], [0, 0.45])],
              "children": [
                  {"name": "Trophy", "position": [0, 1.0], "components": [sprite("trophy", [0.4, 0.45], "objects", 3)]},
                  {"name": "MoneyPile", "active": False, "position": [0, 0.95], "components": [sprite("money_pile", [0.45, 0.3], "objects", 3)]},
                  {"name": "progressBack", "position": [0, 1.3], "components": [sprite("bar_back", [0.8, 0.1], "objects", 5)]},
                  {"name": "progressLine", "position": [-0.73, 1.3], "components": [sprite("bar_gold", [0.73, 0.08], "objects", 6)]},
                  {"name": "progressMask", "position": [-0.775, 1.3], "components": [sprite("bar_housing", [0.85, 0.16], "objects", 7)]}]}
    corners = [(-0.5, 1.3, 45), (-0.5, 0.3, 135), (0.5, 0.3, 225), (0.5, 1.3, 315)]
    for i, (x, y, rot) in enumerate(corners):
        target["children"].append({"name": f"GadgetTarget{i + 1}", "position": [x, y], "rotation": rot,
                                   "components": [sprite("arrow", [0.2, 0.22], "objects", 4)]})
    p["LevelTarget"] = target

    p["AlertDoor"] = {"name": "alertDoor", "tag": "Alerts", "position": [0, STAIR_Y],
                      "components": [{"type": "LevelAlertScript"}, sprite("alert_door", [0.8, 1.25], "objects", 2, [0.5, 0.536]),
                                     end_trigger(STAIR_Y)],
                      "children": [
                          {"name": "aprogressBack", "position": [0, 0.6], "components": [sprite("bar_back", [0.8, 0.1], "objects", 5)]},
                          {"name": "aprogressLine", "position": [-0.73, 0.6], "components": [sprite("bar_red", [0.73, 0.08], "objects", 6)]},
                          {"name": "aHousing", "position": [-0.775, 0.6], "components": [sprite("bar_housing", [0.85, 0.16], "objects", 7)]}]}

    p["Stash"] = {"name": "hm", "tag": "Money",
                  "components": [{"type": "HiddenMoneyScript"}, trigger([0.5, 0.9], [0, 0.45])],
                  "children": [{"name": "Look", "position": [0, 0.75], "components": [sprite("stash_safe", [0.44, 0.4], "objects", 0)]}]}
    # "Shadow" (a shadow zone) is the hero's own prefab; the shadowed stash nests it.
    hidden_stash = json.loads(json.dumps(p["Stash"]))
    hidden_stash["components"][0]["shadowed"] = True
    p["ShadowedStash"] = {"name": "ShadowedStash", "children": [{"prefab": "Shadow", "name": "Shadow"}, hidden_stash]}
    # Resources the hero spawns by name.
    p["FlyMoney"] = {"name": "FlyMoney", "components": [{"type": "FlyMoneyScript"}, sprite("banknote", [0.36, 0.2], "UI", 6)]}
    p["redcard"] = {"name": "redcard", "components": [{"type": "FlyCardScript"}, sprite("card_red", [0.28, 0.18], "UI", 6)]}
    p["bluecard"] = {"name": "bluecard", "components": [{"type": "FlyCardScript"}, sprite("card_blue", [0.28, 0.18], "UI", 6)]}
    p["TopBar"] = top_bar()
    p["PauseMenu"] = pause_menu()
    return p


def pause_menu():
    """The level's pause screen, a child of the main camera: hidden 20 below it, shown at its
    centre. Each button carries a trigger the HUD's press pick finds by name."""
    # Drawn above every lock window (their screens orders stay below 20), below the top bar.
    def art(name, size, order, color=None):
        c = {"type": "SpriteRenderer", "sprite": "pause/" + name, "size": size, "sortingLayer": "screens", "sortingOrder": 40 + order}
        if color:
            c["color"] = color
        return c

    def text(value, size, y, color="#efe6cc", order=5):
        return {"name": "Label", "position": [0, y], "components": [
            {"type": "TextRenderer", "text": value, "fontSize": size, "font": "DejaVuSans-Bold", "color": color,
             "sortingLayer": "screens", "sortingOrder": 40 + order}]}

    buttons = []
    for name, picture, x, caption in (("pauseLevelMap", "btn_map", -1.8, "Level map"),
                                      ("pauseRestart", "btn_restart", 0.0, "Restart"),
                                      ("pauseClose", "btn_resume", 1.8, "Resume")):
        b = text(caption, 0.24, -0.85)
        buttons.append({"name": name, "position": [x, -0.25], "components": [
            art(picture, [1.2, 1.24], 4), trigger([1.2, 1.2])], "children": [b]})
    return {"name": "pauseBack", "position": [0, -20, 0], "children": [
        {"name": "pauseDim", "components": [art("dim", [20, 12], 0)]},
        {"name": "pauseBoard", "position": [0, 0.15], "components": [art("board", [6.2, 4.0], 1)]},
        dict(text("Paused", 0.42, 1.05, "#f3d27a"), name="pauseTitle"),
        {"name": "pauseSelect", "position": [1.8, -0.25], "components": [art("select_ring", [1.4, 1.4], 3)]},
    ] + buttons}


def rect_tf(anchor, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "pivot": pivot, "anchoredPosition": pos, "sizeDelta": size}


def image(name, color=None, raycast=False):
    c = {"type": "Image", "sprite": "heist/" + name if name else "", "raycastTarget": raycast}
    if color:
        c["color"] = color
    return c


def label(text, size, align="MiddleLeft", color="#efe6cc"):
    return {"type": "Text", "text": text, "font": "DejaVuSans-Bold", "fontSize": size, "alignment": align, "color": color,
            "raycastTarget": False}


def top_bar():
    left = [0, 0.5]
    slots = []
    for i in range(3):
        slot = {"name": f"Slot{i}", "components": [rect_tf(left, [0.5, 0.5], [560 + i * 66, 0], [56, 44]), image("ui_slot"),
                                                  {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False}]}
        if i == 0:
            slot["children"] = [{"name": "TrophyIcon", "components": [rect_tf([0.5, 0.5], [0.5, 0.5], [0, 0], [34, 38]),
                                                                      image("", [1, 1, 1, 0])]}]
        slots.append(slot)
    strip_children = [
        {"name": "TimerIcon", "components": [rect_tf(left, [0.5, 0.5], [40, 0], [38, 38]), image("ui_clock")]},
        {"name": "TimerLabel", "components": [rect_tf(left, [0, 0.5], [68, 0], [120, 40]), label("00:00", 30)]},
        {"name": "MoneyIcon", "components": [rect_tf(left, [0.5, 0.5], [250, 0], [38, 38]), image("ui_coin")]},
        {"name": "MoneyLabel", "components": [rect_tf(left, [0, 0.5], [278, 0], [160, 40]), label("0", 30, color="#f2cd6a")]},
        {"name": "AlarmBox", "components": [rect_tf([1, 0.5], [0.5, 0.5], [-220, 0], [150, 50]), image("ui_alarm"),
                                            {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False}],
         "children": [{"name": "AlarmLabel", "components": [rect_tf([0.5, 0.5], [0.5, 0.5], [14, 0], [110, 40]),
                                                             label("00:00", 28, "MiddleCenter", "#ffd0d4")]}]},
        {"name": "MenuButton", "scale": 0, "components": [rect_tf([1, 0.5], [0.5, 0.5], [-60, 0], [56, 56]), image("ui_pause", raycast=True),
                                                          {"type": "Button"}]},
    ] + slots
    return {
        "name": "TopBar",
        "components": [{"type": "RectTransform"}, {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "sortingLayer": "UI", "sortingOrder": 0},
                       {"type": "TopBar", "canvas": "TopBar", "topBarRect": "TopBarStrip", "menuButtonRect": "MenuButton",
                        "moneyIcon": "MoneyIcon", "trophyIcon": "TrophyIcon", "timerLabel": "TimerLabel",
                        "alarmTimerLabel": "AlarmLabel", "moneyLabel": "MoneyLabel", "alarmTimerBox": "AlarmBox",
                        "slotBoxes": ["Slot0", "Slot1", "Slot2"]}],
        "children": [{"name": "TopBarStrip",
                      "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                      "anchoredPosition": [0, 200], "sizeDelta": [0, 70]}, image("ui_strip")],
                      "children": strip_children}]}


# ------------------------------------------------------------------------------------------ scene

def stairs_pair(name, x, lower, upper, tag_a="Stairs", tag_b="Stairs"):
    a, b = name + "a", name + "b"
    return {"prefab": "StairsPair", "name": "Stairs" + name[-1], "position": [x, FLOORS[lower]],
            "overrides": {
                "StairsA": {"name": a, "tag": tag_a, "components": [{"type": "StairsScript", "exitStair": b}]},
                "StairsB": {"name": b, "tag": tag_b, "position": [0, STAIR_Y + FLOORS[upper] - FLOORS[lower]],
                            "components": [{"type": "StairsScript", "exitStair": a}]}}}


def stash(number, x, floor, look="stash_safe", shadowed=False):
    entry = {"prefab": "ShadowedStash" if shadowed else "Stash", "name": f"hm{number}" if not shadowed else f"ShadowedStash{number}",
             "position": [x, FLOORS[floor]]}
    look_sprite = {"Look": {"components": [{"type": "SpriteRenderer", "sprite": "heist/" + look}]}}
    if shadowed:
        entry["overrides"] = {"hm": {"name": f"hm{number}", "overrides": look_sprite}}
    else:
        entry["overrides"] = look_sprite
    return entry


def scene():
    objs = []
    objs.append({"name": "MainCamera", "tag": "MainCamera", "position": [0, 0, -10],
                 "components": [{"type": "Camera", "orthographicSize": 4, "backgroundColor": "#0c0d1c"}],
                 "children": [{"prefab": "PauseMenu"}]})
    objs.append({"name": "TopBar", "prefab": "TopBar"})
    # Night outside: sky, moon, the city beyond; the building stands on dark ground.
    objs.append({"name": "Outside", "children": [
        {"name": "Sky", "position": [0, 0.5], "components": [sprite("sky", [18, 10], "background", -100)]},
        {"name": "City", "position": [0, -2.0], "components": [sprite("city", [18, 4.2], "background", -90)]},
        {"name": "Ground", "position": [0, -3.7], "components": [{"type": "ShapeRenderer", "shape": "Rectangle", "size": [20, 0.6],
                                                                 "pivot": [0.5, 1], "color": "#0a0a14", "sortingLayer": "background",
                                                                 "sortingOrder": -12}]},
        {"name": "Roof", "position": [0, FLOORS[4] + 1.4], "components": [sprite("roof", [9.4, 0.6], "background", -7, [0.5, 0])]},
    ]})
    building = {"name": "Building", "children": []}
    for i, y in enumerate(FLOORS):
        building["children"].append({"prefab": "Floor", "name": f"Floor{i}", "position": [0, y]})
    building["children"].append({"prefab": "Floor", "name": "Ceiling", "position": [0, FLOORS[4] + 1.4],
                                 "overrides": {"StoreyWall": {"active": False}}})
    building["children"].append({"prefab": "Wall", "name": "wall", "position": [-4.3, -0.35]})
    # The right wall has a gap on the first floor: the annex's padlocked side door fills it.
    for y0, y1 in ((-4.05, FLOORS[1]), (SIDE_DOOR_TOP, 3.35)):
        building["children"].append(wall_piece(4.3, y0, y1))
    building["children"].extend(annex_building())
    # Windows, lamps and their pools of light.
    for x, f in ((-1.7, 0), (-2.45, 2), (-2.4, 4), (0.6, 4)):
        building["children"].append({"name": "Window", "position": [x, FLOORS[f] + 0.85],
                                     "components": [sprite("window", [0.9, 0.8], "background", -15)]})
    for x, f in ((0.9, 0), (-1.6, 1), (0.3, 2), (-0.9, 3), (-0.3, 4)):
        building["children"].append({"name": "Lamp", "position": [x, FLOORS[f] + 1.1], "children": [
            {"name": "Sconce", "components": [sprite("sconce", [0.4, 0.4], "background", -14)]},
            {"name": "Pool", "position": [0, -1.05], "components": [sprite("light_pool", [2.6, 1.1], "objects", -5)]}]})
    # The lift shaft behind the cabins.
    building["children"].append({"name": "LiftShaft", "position": [1.7, FLOORS[0]],
                                 "components": [sprite("lift_shaft", [0.9, FLOORS[2] - FLOORS[0] + 1.2], "background", -6, [0.5, 0])]})
    objs.append(building)

    level = {"name": "LevelObjects", "components": [{"type": "ScreensInput", "hiddenMoneyCount": 10, "hiddenWithMoney": 6,
                                                     "moneyNumbersShadowed": [2, 4, 6, 8, 10], "hiddenMoneyContainer": "HiddenMoney",
                                                     "originalMusic": "franceMusic", "dangerMusic": "franceDangerMusic",
                                                     "rewindMusic": "rewindMusic"},
                                                    {"type": "AudioSource", "clip": "franceMusic", "loop": True, "playOnAwake": True}],
             "children": []}
    kids = level["children"]
    kids.append({"prefab": "StartDoor", "position": [-3.6, FLOORS[0] + DOOR_Y], "components": [{"type": "ExitDoorScript", "whereToSlide": "right"}]})
    kids.append({"prefab": "ExitDoor", "position": [3.65, FLOORS[0] + DOOR_Y]})
    # Stairs: 1 ground ↔ first (grated at the alarm), 2 first ↔ second, 3 second ↔ third behind the
    # red card door, 4 the alert stairs from the third floor straight down to the exit, 5 third ↔ attic.
    kids.append(stairs_pair("stairs1", -0.8, 0, 1))
    kids.append(stairs_pair("stairs2", 3.2, 1, 2))
    kids.append(stairs_pair("stairs3", -1.6, 2, 3, "Untagged", "Untagged"))
    kids.append(stairs_pair("stairs4", 2.9, 0, 3, "Untagged", "Untagged"))
    kids.append(stairs_pair("stairs5", -3.75, 3, 4))
    kids.append({"prefab": "LiftPair", "name": "Lift1", "position": [1.7, FLOORS[0]],
                 "overrides": {
                     "LiftA": {"name": "lift1a", "tag": "Untagged", "components": [
                         {"type": "ElevatorScript", "exitLift": "lift1b", "leftDoor": "lift1a/LeftDoor", "rightDoor": "lift1a/RightDoor"}]},
                     "LiftB": {"name": "lift1b", "tag": "Untagged", "position": [0, LIFT_Y + FLOORS[2] - FLOORS[0]], "components": [
                         {"type": "ElevatorScript", "exitLift": "lift1a", "leftDoor": "lift1b/LeftDoor", "rightDoor": "lift1b/RightDoor"}]}}})
    kids.append({"prefab": "CodeDoor", "position": [1.7, FLOORS[2] + LIFT_Y],
                 "components": [{"type": "DoorScript", "stairName": "lift1b"}]})
    kids.append({"prefab": "WallNote", "position": [-3.1, FLOORS[1] + 0.9], "components": [{"type": "PaperScript", "doorName": "codeDoor"}]})
    kids.append({"prefab": "CardDoor", "position": [-1.6, FLOORS[2] + STAIR_Y],
                 "components": [{"type": "DoorScript", "stairName": "stairs3a"}, {"type": "PaperScript", "stairName": "stairs3a"}]})
    kids.append({"name": "RedCardDesk", "position": [-3.3, FLOORS[2]], "components": [
        {"type": "SpriteRenderer", "sprite": "room/cabinet", "size": [0.8, 0.0], "sortingLayer": "objects", "sortingOrder": 0, "pivot": [0.5, 0]},
        {"type": "SandboxCardPickup", "card": "redcard"}, trigger([0.5, 0.9], [0, 0.45])],
        "children": [{"name": "CardOnDesk", "position": [0, 0.62], "components": [sprite("card_red", [0.28, 0.18], "objects", 2)]}]})
    kids.append({"prefab": "LevelTarget", "position": [0.3, FLOORS[3]]})
    kids.append({"prefab": "AlertDoor", "position": [2.9, FLOORS[3] + STAIR_Y], "components": [{"type": "LevelAlertScript", "stairName": "stairs4b"}]})
    kids.extend(annex_objects())
    objs.append(level)

    grates = {"name": "Grates", "children": [
        {"prefab": "Grate", "name": "grate1", "position": [-0.8, FLOORS[1] + 1.03], "components": [{"type": "GrateScript", "stairName": "stairs1b"}]}]}
    objs.append(grates)

    hidden = {"name": "HiddenMoney", "children": [
        stash(1, -2.5, 0, "stash_painting"),
        stash(2, 0.2, 0, "stash_cabinet", shadowed=True),
        stash(3, 0.4, 1, "stash_vase"),
        stash(4, -2.3, 1, "stash_safe", shadowed=True),
        stash(5, -0.1, 2, "stash_painting"),
        stash(6, 0.7, 2, "stash_vase", shadowed=True),
        stash(7, -0.9, 3, "stash_cabinet"),
        stash(8, 1.6, 3, "stash_safe", shadowed=True),
        stash(9, -1.2, 4, "stash_painting"),
        stash(10, 2.2, 4, "stash_vase", shadowed=True),
    ]}
    objs.append(hidden)
    # Extra shadow zones without stashes.
    objs.append({"name": "Shadows", "children": [
        {"prefab": "Shadow", "name": "Shadow", "position": [-2.85, FLOORS[3]]},
        {"prefab": "Shadow", "name": "Shadow", "position": [3.5, FLOORS[4]]}]})
    objs.extend(hero_objects())
    objs.append(enemies())
    return {"objects": objs}


def zone(name, x, floor, width, drawn=True):
    """A sensor zone over a stretch of floor (1.2 high); hunting zones are not drawn."""
    look = {"type": "SpriteRenderer", "size": [width, 1.2]}
    if not drawn:
        look["sprite"] = ""
    return {"prefab": "EnemiesSensor", "name": name, "position": [x, FLOORS[floor]],
            "components": [{"type": "BoxCollider2D", "size": [width, 1.2]}, look]}


def enemies():
    """The security staff member keeps watch on floor 3 beside the shadow, the guard patrols the
    attic, and the detective waits with his hunting zones, start point and way point."""
    return {"name": "Enemies", "children": [
        zone("SecurityZone", -3.05, 3, 2.3),
        {"prefab": "SecurityStaff", "name": "Security1", "position": [-3.7, FLOORS[3]],
         "components": [{"type": "EnemyScript", "sensor": "SecurityZone", "leftEnd": -3.9, "rightEnd": -3.55,
                         "direction": "right", "idleStopTime": 2.5}]},
        zone("GuardZone", 0.0, 4, 8.4),
        {"prefab": "Guard", "name": "Guard1", "position": [0.5, FLOORS[4]],
         "components": [{"type": "EnemyScript", "sensor": "GuardZone", "leftEnd": -2.4, "rightEnd": 2.8,
                         "direction": "right", "idleStopTime": 2.0}]},
        zone("HuntZoneTop", 0.0, 3, 8.4, drawn=False),
        zone("HuntZoneGround", 0.0, 0, 8.4, drawn=False),
        {"prefab": "detectiveShadow"},
        {"prefab": "Detective", "position": [-1.2, FLOORS[3]],
         "components": [{"type": "DetectiveScript", "sensor": "HuntZoneTop", "hideStopTime": 8, "direction": "right",
                         "wherePimToGo": "right"}]},
        {"prefab": "DetectivePoint", "position": [3.3, FLOORS[0]]}]}


def wall_piece(x, y0, y1):
    h = y1 - y0
    return {"name": "wall", "position": [x, (y0 + y1) / 2],
            "components": [sprite("outer_wall", [0.3, h], "background", -8), {"type": "BoxCollider2D", "size": [0.3, h]}]}


def annex_building():
    """The annex's storeys, far wall and roof (drawn like the building; nothing to walk into)."""
    mid, width = (4.3 + ANNEX_X) / 2, ANNEX_X - 4.3
    out = []
    for i, y in enumerate(FLOORS[:4] + [FLOORS[3] + 1.4]):
        storey = {"name": f"AnnexFloor{i}", "position": [mid, y], "components": [sprite("slab", [width + 0.3, 0.18], "background", -10, [0.5, 1])]}
        if i < 4:
            storey["children"] = [{"name": "StoreyWall", "components": [sprite("storey_wall", [width - 0.3, 1.22], "background", -20, [0.5, 0])]}]
        out.append(storey)
    out.append(wall_piece(ANNEX_X, -4.05, FLOORS[3] + 1.4))
    out.append({"name": "AnnexRoof", "position": [mid, FLOORS[3] + 1.4], "components": [sprite("roof", [width + 0.8, 0.5], "background", -7, [0.5, 0])]})
    out.append({"name": "Window", "position": [mid, FLOORS[0] + 0.85], "components": [sprite("window", [0.9, 0.8], "background", -15)]})
    for f in (1, 2, 3):
        out.append({"name": "Lamp", "position": [mid + 0.2, FLOORS[f] + 1.1], "children": [
            {"name": "Sconce", "components": [sprite("sconce", [0.4, 0.4], "background", -14)]},
            {"name": "Pool", "position": [0, -1.05], "components": [sprite("light_pool", [2.2, 1.1], "objects", -5)]}]})
    return out


def minigame_art(name, size, order=2):
    return {"type": "SpriteRenderer", "sprite": "minigames/" + name, "size": size, "sortingLayer": "objects", "sortingOrder": order}


def annex_objects():
    """Every lock of the mini-games, reached in the order a player meets them: the padlock on the
    side door (first floor), the computer that keeps the code of the annex stairs' door and that
    door's keypad, then upstairs the electric panel whose wire box switches off the laser barrier,
    and the hacker door in front of the stairs to the loft with the annex's safe."""
    f1, f2, f3 = FLOORS[1], FLOORS[2], FLOORS[3]
    return [
        # Positions are world positions: the side door and the laser move by world coordinates.
        {"name": "annexSideDoor", "tag": "Sidedoor", "position": [4.3, (f1 + SIDE_DOOR_TOP) / 2],
         "components": [minigame_art("sidedoor", [0.42, SIDE_DOOR_TOP - f1], 1),
                        {"type": "BoxCollider2D", "size": [0.3, SIDE_DOOR_TOP - f1]}]},
        {"name": "annexPadlock", "tag": "Padlocks", "position": [3.95, f1 + 0.7],
         "components": [minigame_art("padlock_small", [0.32, 0.4], 3), {"type": "PadScript", "doorName": "annexSideDoor", "padLevel": 1},
                        trigger([0.5, 0.9], [0, -0.25])]},
        {"name": "annexComputer", "tag": "Computers", "position": [5.0, f1],
         "components": [minigame_art("computer_desk", [0.95, 0.8], 1, ) | {"pivot": [0.5, 0]},
                        {"type": "PaperScript", "doorName": "annexCodeDoor"}, trigger([0.5, 0.9], [0, 0.45])]},
        {"name": "annexCodePanel", "tag": "CodePanels", "position": [5.85, f1 + 0.75],
         "components": [minigame_art("keypad_wall", [0.3, 0.42], 2), {"type": "PanelScript", "doorName": "annexCodeDoor"},
                        trigger([0.45, 0.9], [0, -0.3])]},
        {"name": "annexCodeDoor", "tag": "Doors", "position": [6.45, f1 + STAIR_Y],
         "components": [{"type": "DoorScript", "stairName": "stairs6a"}, sprite("code_door", [0.74, 1.25], "objects", 2, [0.5, 0.536])]},
        stairs_pair("stairs6", 6.45, 1, 2, "Untagged", "Stairs"),
        {"name": "annexElectricPanel", "tag": "Electrics", "position": [5.85, f2 + 0.75],
         "components": [minigame_art("electric_panel", [0.42, 0.54], 2),
                        {"type": "PanelScript", "doorName": "annexLaser", "openPanelSprite": "minigames/electric_panel_open"},
                        trigger([0.45, 0.9], [0, -0.3])]},
        {"prefab": "Lasers", "name": "annexLaser", "position": [5.3, f2 + 0.65]},
        {"name": "annexHackerDoor", "tag": "HackerDoors", "position": [4.75, f2 + STAIR_Y],
         "components": [{"type": "DoorScript", "stairName": "stairs7a"}, minigame_art("hacker_door", [0.74, 1.25], 3) | {"pivot": [0.5, 0.536]},
                        end_trigger(STAIR_Y)]},
        stairs_pair("stairs7", 4.75, 2, 3, "Untagged", "Stairs"),
        {"prefab": "Stash", "name": "annexSafe", "position": [6.1, f3],
         "components": [{"type": "HiddenMoneyScript", "moneyAmount": 120}]},
    ]


def hero_objects():
    """The hero and his common level objects (his own prefabs), the wallet, and the tap control.
    He waits behind the start door, 0.3 above the floor: stepping out lowers him onto it."""
    return [
        {"name": "Inventory", "components": [{"type": "Inventory"}]},
        {"name": "TapControl", "components": [{"type": "PimTouchControl"}]},
        {"prefab": "PimHero", "position": [-3.6, FLOORS[0] + 0.3]},
        {"prefab": "Cross"},
        {"prefab": "pimInLift"},
        {"prefab": "pimShadow"},
    ]


def main():
    for name, doc in prefabs().items():
        write(os.path.join(ROOT, "prefabs", name + ".json"), doc)
    write(os.path.join(ROOT, "scenes", "SandboxHeist.json"), scene())


if __name__ == "__main__":
    main()
