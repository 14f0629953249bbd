#!/usr/bin/env python3
"""Writes assets/scenes/SandboxMinigames.json: one room with a station for every mini-game.

Run from the repository root: tools/minigames/make_sandbox.py
Keys 1-8 (or a press on a station) open its window the way the hero's up action does.
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "scenes", "SandboxMinigames.json")
ART = "minigames/"
FLOOR = -3.15


def sprite(art, size, layer="objects", order=0):
    return {"type": "SpriteRenderer", "sprite": art, "size": list(size), "sortingLayer": layer, "sortingOrder": order}


def station(name, tag, pos, art, size, components, hit=None):
    return {"name": name, "tag": tag, "position": list(pos),
            "components": [sprite(ART + art, size, order=2), {"type": "BoxCollider2D", "isTrigger": True, "size": list(hit or size)}]
            + components}


def label(text, x, y=-3.65):
    return {"name": "label" + text[:1], "position": [x, y], "components": [
        {"type": "TextRenderer", "text": text, "fontSize": 0.24, "color": "#f2e6c9ff", "sortingLayer": "foreground", "sortingOrder": 1}]}


def door(name, x, art="room/door", size=(1.1, 1.75), extra=None, tag="Doors"):
    return {"name": name, "tag": tag, "position": [x, FLOOR + size[1] / 2], "components": [sprite(art, size, order=1)] + (extra or [])}


objects = [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 4, "backgroundColor": "#12131f"}]},
    {"name": "AdManager", "components": [{"type": "AdManager"}]},
    {"name": "MediationAdController", "components": [{"type": "MediationAdController"}]},
    {"name": "Room", "children": [
        {"name": "Wall", "position": [0, 0.6], "components": [sprite("room/wall", (0, 0), "background")]},
        {"name": "Floor", "position": [0, -3.6], "components": [sprite("room/floor", (0, 0), "background", 1)]},
        {"name": "Lamp1", "position": [-3.5, 2.9], "components": [sprite("room/lamp", (0, 0), "background", 2)]},
        {"name": "Lamp2", "position": [3.5, 2.9], "components": [sprite("room/lamp", (0, 0), "background", 2)]},
    ]},
    {"name": "title", "position": [0, 3.55], "components": [
        {"type": "TextRenderer", "text": "Mini-games sandbox", "fontSize": 0.34, "font": "DejaVuSans-Bold", "color": "#e0b04aff",
         "sortingLayer": "foreground"}]},
    {"name": "status", "position": [0, 3.1], "components": [
        {"type": "TextRenderer", "text": "1 padlock  2 note  3 keypad  4 computer  5 keypad  6 wire box  7 hacker door  8 two-hole padlock",
         "fontSize": 0.22, "color": "#f2e6c9ff", "sortingLayer": "foreground"}]},
    # 1: a padlocked side door
    door("sidedoor1", -6.3, ART + "sidedoor", (0.6, 1.4), tag="Sidedoor"),
    station("padlock1", "Padlocks", (-5.85, -2.3), "padlock_small", (0.4, 0.5), [{"type": "PadScript", "doorName": "sidedoor1", "padLevel": 1}], hit=(0.7, 0.8)),
    label("1 padlock", -6.1),
    # 2, 3: a note with the code of the first code door and its keypad
    station("note1", "Messages", (-4.75, -1.5), "note_wall", (0.36, 0.3), [{"type": "SandboxPaper", "doorName": "codeDoor1"}], hit=(0.6, 0.5)),
    label("2 note", -4.75),
    station("codePanel1", "CodePanels", (-3.85, -2.0), "keypad_wall", (0.4, 0.56),
            [{"type": "PanelScript", "doorName": "codeDoor1", "messageWithCode": "note1"}], hit=(0.6, 0.7)),
    door("codeDoor1", -3.05, extra=[{"type": "SandboxDoor"}]),
    label("3 keypad", -3.45),
    # 4, 5: a computer that keeps the second door's code, and that door's keypad
    station("computer1", "Computers", (-1.55, -2.65), "computer_desk", (1.2, 1.0), [{"type": "SandboxPaper", "doorName": "codeDoor2"}]),
    label("4 computer", -1.55),
    station("codePanel2", "CodePanels", (-0.35, -2.0), "keypad_wall", (0.4, 0.56), [{"type": "PanelScript", "doorName": "codeDoor2"}], hit=(0.6, 0.7)),
    # Its code is fixed (with a leading zero, as the computer shows it) so a scripted player can type it.
    door("codeDoor2", 0.45, extra=[{"type": "SandboxDoor", "passCode": "0407", "passCodeEasy": "0007"}]),
    label("5 keypad", 0.05),
    # 6: an electric panel powering a laser barrier
    station("electricPanel1", "Electrics", (1.75, -1.9), "electric_panel", (0.7, 0.9),
            [{"type": "PanelScript", "doorName": "laser1", "openPanelSprite": ART + "electric_panel_open"}]),
    {"prefab": "Lasers", "name": "laser1", "position": [2.65, FLOOR + 0.7]},
    label("6 wire box", 2.2),
    # 7: a hacker door
    door("hackerDoor1", 4.05, ART + "hacker_door", (0.8, 1.5),
         extra=[{"type": "SandboxDoor", "stairName": "stairs1"}, {"type": "BoxCollider2D", "isTrigger": True, "size": [0.8, 1.5]}],
         tag="HackerDoors"),
    label("7 hacker door", 4.05),
    # 8: a two-hole padlock
    door("sidedoor2", 6.3, ART + "sidedoor", (0.6, 1.4), tag="Sidedoor"),
    station("padlock2", "Padlocks", (5.85, -2.3), "padlock_small", (0.4, 0.5), [{"type": "PadScript", "doorName": "sidedoor2", "padLevel": 2}], hit=(0.7, 0.8)),
    label("8 two holes", 6.0),
    {"name": "PimHero", "components": [{"type": "SandboxMinigameHost", "statusText": "status",
                                         "stations": ["padlock1", "note1", "codePanel1", "computer1", "codePanel2",
                                                      "electricPanel1", "hackerDoor1", "padlock2"]}]},
]
with open(OUT, "w") as f:
    json.dump({"objects": objects}, f, indent=1, ensure_ascii=False)
    f.write("\n")
print("wrote", os.path.normpath(OUT))
