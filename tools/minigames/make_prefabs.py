#!/usr/bin/env python3
"""Writes the mini-game window prefabs into assets/prefabs/ from one layout description.

Run from the repository root: tools/minigames/make_prefabs.py
The windows open near (0, 0) over the level (the camera shows y −4 .. 4). Controls the pointer
can press sit on layer 5 (UI_LAYER) with trigger colliders, and each window's pick is limited to
that layer, so level objects under a window never take its presses.
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "prefabs")
UI_LAYER = 5
MASK = 1 << UI_LAYER
ART = "minigames/"
INK = "#1f1b2aff"
CREAM = "#f2e6c9ff"


def sprite(name, art, pos, size, order, layer="screens", pivot=None, color=None, children=None, extra=None):
    c = {"type": "SpriteRenderer", "sprite": ART + art, "size": list(size), "sortingLayer": layer, "sortingOrder": order}
    if pivot:
        c["pivot"] = list(pivot)
    if color:
        c["color"] = color
    o = {"name": name, "position": list(pos), "components": [c] + (extra or [])}
    if children:
        o["children"] = children
    return o


def text(name, value, pos, size, color=CREAM, order=12, align="Center", layer="screens", bold=False):
    c = {"type": "TextRenderer", "text": value, "fontSize": size, "color": color, "alignment": align,
         "sortingLayer": layer, "sortingOrder": order}
    if bold:
        c["font"] = "DejaVuSans-Bold"
    return {"name": name, "position": list(pos), "components": [c]}


def button(name, art, pos, size, order=14, hit=None, children=None):
    o = sprite(name, art, pos, size, order, layer="UI",
               extra=[{"type": "BoxCollider2D", "isTrigger": True, "size": list(hit or size)}], children=children)
    o["layer"] = UI_LAYER
    return o


def hit_area(name, pos, size):
    return {"name": name, "position": list(pos), "layer": UI_LAYER,
            "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": list(size)}]}


def dim(pos):
    return sprite("dim", "dim", pos, (30, 20), 0)


def group(name, pos, children, active=True):
    o = {"name": name, "position": list(pos), "children": children}
    if not active:
        o["active"] = False
    return o


def help_panel(pos, label):
    return group("adWindow", pos, [
        button("adButton", "ad_button", (0, 0), (1.8, 0.6)),
        text("adLabel", label, (0, -0.48), 0.18),
    ])


prefabs = {}

# ---- padlock ---------------------------------------------------------------------------------------
prefabs["Padlock"] = {
    "name": "Padlock",
    "components": [
        {"type": "PadlockScript", "layerMask": MASK, "lockhole": ["hole0", "hole1", "hole2"], "lockpick": "lockpick",
         "lockarc": "lockarc", "backpack": "backpack", "lockclick": ART + "lamp_open"},
        {"type": "PadlockSkipScript", "padlock": "Padlock", "adWindow": "adWindow", "adButton": "adButton",
         "buttonKeys": ["V", "Alpha3"]},
    ],
    "children": [
        dim((0, 1)),
        sprite("backdrop", "padlock_backdrop", (0, 0.6), (6.2, 6.6), 1),
        sprite("lockarc", "padlock_shackle", (0, 1.0), (2.0, 1.8), 2, pivot=(0.5, 0)),
        sprite("lockbody", "padlock_body", (0, -0.2), (3.0, 3.6), 3),
        sprite("lockclick", "lamp_closed", (0, 0.75), (0.5, 0.5), 4),
        sprite("slotUpper", "padlock_slot", (0, -0.7), (2.5, 0.56), 4),
        sprite("backpack", "padlock_slot", (0, -1.55), (2.5, 0.56), 4),
        sprite("hole0", "padlock_hole", (0.6, -0.7), (0.3, 0.44), 5),
        sprite("hole1", "padlock_hole", (-0.6, -1.55), (0.3, 0.44), 5),
        sprite("hole2", "padlock_hole", (0.6, -0.7), (0.3, 0.44), 5),
        sprite("pickGuide", "padlock_guide", (0, -0.2), (0.34, 0.26), 5),
        sprite("lockpick", "padlock_pick", (0, -2.15), (0.3, 1.1), 6, pivot=(0.5, 1)),
        button("mobileLeft", "btn_left", (-2.45, -1.1), (0.8, 0.8)),
        button("mobileRight", "btn_right", (2.45, -1.1), (0.8, 0.8)),
        button("mobileUp", "btn_up", (2.45, 0.3), (0.8, 0.8)),
        button("closeComputer", "btn_close", (2.55, 3.35), (0.6, 0.6)),
        help_panel((-1.85, 3.35), "break the lock: video (V)"),
        text("padlockTip", "Press up when the key hole is over the pick", (0, 3.2), 0.22),
        text("controlsHint", "\u2190 \u2192 nudge", (-2.9, -2.45), 0.2, align="Left"),
        text("controlsHint2", "\u2191 pick", (2.9, -2.45), 0.2, align="Right"),
    ],
}

# ---- keypad ------------------------------------------------------------------------------------------
keys = []
layout = {1: (-0.8, 0.75), 2: (0, 0.75), 3: (0.8, 0.75), 4: (-0.8, -0.05), 5: (0, -0.05), 6: (0.8, -0.05),
          7: (-0.8, -0.85), 8: (0, -0.85), 9: (0.8, -0.85), 11: (-0.8, -1.65), 0: (0, -1.65), 10: (0.8, -1.65)}
labels = {10: "\u2190", 11: "C"}
normal = {10: "key_delete", 11: "key_clear"}
for i in range(12):
    keys.append(button(f"cbUp{i}", normal.get(i, "key"), layout[i], (0.7, 0.64), order=6,
                       children=[text("label", labels.get(i, str(i)), (0, 0.04), 0.32, color=INK, order=8, layer="UI", bold=True)]))
pictures = [ART + normal.get(i, "key") for i in range(12)] + [ART + "key_pressed"] * 10 + [ART + "key_delete_pressed", ART + "key_clear_pressed"]
prefabs["CodePanel"] = {
    "name": "CodePanel",
    "components": [
        {"type": "CodePanelScript", "layerMask": MASK, "codepanel_buttons": pictures, "focusFrame": "focusFrame"},
        {"type": "CodeHintScript", "analyticsID": "CodeHint", "adWindow": "adWindow", "adButton": "adButton",
         "completeCallback": ["CodeHintScript.ActivateHint"], "buttonKeys": ["V"]},
    ],
    "children": [
        dim((0, 0.3)),
        group("CodeCanvas", (0, 0), [
            sprite("keypadBody", "keypad_body", (0, 0), (3.0, 4.7), 2),
            sprite("keypadDisplay", "keypad_display", (0, 1.65), (2.4, 0.7), 3),
            text("codePanelText", "", (0, 1.65), 0.5, color="#7be08aff", order=5, bold=True),
            *keys,
            sprite("focusFrame", "focus", (0, 0.75), (0.86, 0.8), 9, layer="UI"),
            button("closeComputer", "btn_close", (1.95, 2.15), (0.6, 0.6)),
            help_panel((-2.65, 1.65), "show the code: video (V)"),
            text("controlsHint", "0-9 type   Backspace delete   Esc clear   \u2193 move  \u2191 press   \u2190 \u2192 close", (0, -2.65), 0.2),
        ]),
    ],
}

# ---- note and pinned note ------------------------------------------------------------------------------
prefabs["Note"] = {
    "name": "Note",
    "components": [
        {"type": "NoteScript", "layerMask": MASK},
        {"type": "NoteHintScript", "analyticsID": "ShowNoteHint", "adWindow": "adWindow", "adButton": "adButton",
         "completeCallback": ["NoteHintScript.ActivateHint"], "buttonKeys": ["V", "Alpha3"]},
    ],
    "children": [
        dim((0, 0.3)),
        group("NoteCanvas", (0, 0), [
            sprite("paper", "note_paper", (0, 0.2), (3.4, 2.5), 2),
            text("NoteText", "Today's Code \n0000", (0, 0.2), 0.4, color="#2b2f5cff", order=4, bold=True),
            button("closeComputer", "btn_close", (1.9, 1.55), (0.6, 0.6)),
            help_panel((-2.9, 1.2), "pin the code: video (V)"),
            text("controlsHint", "\u2190 \u2192 close", (0, -1.4), 0.2),
        ]),
    ],
}
prefabs["NoteHint"] = {
    "name": "NoteHint",
    "components": [{"type": "SpriteRenderer", "sprite": ART + "note_sticky", "size": [1.5, 1.1], "sortingLayer": "UI", "sortingOrder": 20}],
    "children": [text("code", "0000", (0, -0.02), 0.38, color="#2b2f5cff", order=21, layer="UI", bold=True)],
}

# ---- computer -----------------------------------------------------------------------------------------------
lines = []
for k in range(1, 10):
    y = round(1.4 - 0.28 * (k - 1), 3)
    lines.append(text(f"elementText{k}", "", (-2.45, y), 0.2, color="#0d1a10ff", order=5, align="Left"))
    lines.append(hit_area(f"elementLine{k}", (-1.45, y), (2.14, 0.26)))
digits = [ART + f"digit{n}" for n in range(10)] + [ART + "digit_blank"]
prefabs["Computer"] = {
    "name": "Computer",
    "components": [
        {"type": "ComputerScript", "layerMask": MASK,
         "monitorPictures": [ART + p for p in ["pic_system", "pic_ascii", "pic_cat", "pic_code", "pic_house", "pic_spy"]],
         "spriteNumbers": digits},
        {"type": "NoteHintScript", "analyticsID": "ShowNoteHint", "adWindow": "adWindow", "adButton": "adButton",
         "completeCallback": ["NoteHintScript.ActivateHint"], "buttonKeys": ["V", "Alpha3"]},
    ],
    "children": [
        dim((0, 0)),
        group("ComputerCanvas", (0, 0), [
            sprite("monitor", "computer_monitor", (0, 0.2), (6.4, 5.0), 2),
            sprite("fileList", "computer_list", (-1.45, 0.5), (2.3, 3.0), 3),
            text("listTitle", "C:\\PIM", (-2.45, 1.87), 0.18, color="#9be8a8ff", order=5, align="Left"),
            sprite("MonitorSelector", "computer_selector", (-1.45, 1.4), (2.14, 0.28), 4),
            *lines,
            sprite("monitorPane", "computer_pane", (1.35, 0.5), (2.4, 2.0), 3),
            sprite("MonitorPicture", "pic_system", (1.35, 0.5), (2.2, 1.8), 4),
            *[sprite(f"code{i + 1}", "digit_blank", (round(1.35 - 0.63 + 0.42 * i, 3), 0.42), (0.36, 0.66), 5) for i in range(4)],
            button("mobileUp", "btn_up", (3.6, 0.45), (0.8, 0.8)),
            button("mobileDown", "btn_down", (3.6, -0.45), (0.8, 0.8)),
            button("closeComputer", "btn_close", (3.6, 2.35), (0.6, 0.6)),
            help_panel((-4.6, 1.8), "pin the code: video (V)"),
            text("computerTip", "Find the file that keeps the door's code", (0, 3.1), 0.22),
            text("controlsHint", "\u2191 \u2193 choose a file    \u2190 \u2192 close", (0, -2.75), 0.2),
        ]),
    ],
}

# ---- wire box -------------------------------------------------------------------------------------------------
pieces = [ART + f"piece{n}" for n in range(1, 9)] + [ART + "empty"]
prefabs["WireBlock"] = {"name": "WireBlock", "components": [
    {"type": "SpriteRenderer", "sprite": ART + "empty", "size": [0.5, 0.5], "sortingLayer": "screens", "sortingOrder": 3},
    {"type": "WireBlock", "wires_sprites": pieces}]}
wire_x = [-1.1, -0.1, 0.9]
prefabs["Wires"] = {
    "name": "Wires",
    "components": [
        {"type": "WiresScript", "layerMask": MASK, "signalsEndSprite": ART + "lamp_marked", "nippersClose": ART + "nippers_closed",
         "greenSprite": ART + "stub_green_cut", "blueSprite": ART + "stub_blue_cut", "orangeSprite": ART + "stub_orange_cut",
         "wiresTimer": "wiresTimer", "nippers": "nippers"},
    ],
    "children": [
        dim((0, 0)),
        sprite("box", "wires_box", (0.15, -0.3), (5.2, 6.4), 1),
        *[sprite(f"wireSignalEnd{i + 1}", "lamp", (wire_x[i], 2.6), (0.46, 0.46), 4) for i in range(3)],
        button("wireGreen", "stub_green", (wire_x[0], -2.7), (0.24, 0.8), order=4, hit=(0.5, 0.8)),
        button("wireBlue", "stub_blue", (wire_x[1], -2.7), (0.24, 0.8), order=4, hit=(0.5, 0.8)),
        button("wireOrange", "stub_orange", (wire_x[2], -2.7), (0.24, 0.8), order=4, hit=(0.5, 0.8)),
        sprite("nippers", "nippers_open", (-1.9, -2.75), (1.6, 1.0), 16, layer="UI", pivot=(0, 0.5)),
        sprite("wireFocus", "wires_focus", (wire_x[0], -3.3), (0.4, 0.3), 6),
        group("mobileWiresButtons", (0, 0), [
            button("mobileNippersGreen", "scissors_green", (3.35, -0.9), (0.75, 0.75)),
            button("mobileNippersBlue", "scissors_blue", (3.35, -1.75), (0.75, 0.75)),
            button("mobileNippersOrange", "scissors_orange", (3.35, -2.6), (0.75, 0.75)),
        ]),
        sprite("wiresTimer", "timer_plate", (0.15, 3.35), (2.0, 0.7), 2,
               children=[text("wiresTimerText", "19:99", (0, 0), 0.45, color="#ff4b3aff", order=4, bold=True)]),
        text("controlsHint", "cut the wire that leads to the red lamp:  1 2 3  or  \u2190 \u2192 then \u2191", (0.15, -3.75), 0.2),
    ],
}

# ---- hacker kit ----------------------------------------------------------------------------------------------------
prefabs["HackerBlock"] = {"name": "HackerBlock", "components": [
    {"type": "SpriteRenderer", "sprite": ART + "hacker_block", "size": [0.34, 0.34], "sortingLayer": "screens", "sortingOrder": 4},
    {"type": "HackerBlock", "block_sprites": [ART + "hacker_block", ART + "hacker_target", ART + "hacker_target_done", ART + "hacker_marker"]}]}
prefabs["HackerKit"] = {
    "name": "HackerKit",
    "components": [{"type": "HackerKitScript", "layerMask": MASK}],
    "children": [
        dim((0, 0)),
        sprite("device", "hacker_device", (-0.175, 0), (5.4, 7.0), 1),
        sprite("screen", "hacker_screen", (-0.175, 0.0075), (4.62, 5.68), 2),
        button("mobileUp", "btn_up", (3.3, -0.8), (0.7, 0.7)),
        button("mobileDown", "btn_down", (3.3, -2.2), (0.7, 0.7)),
        button("mobileLeft", "btn_left", (2.6, -1.5), (0.7, 0.7)),
        button("mobileRight", "btn_right", (4.0, -1.5), (0.7, 0.7)),
        button("closeComputer", "btn_close", (3.3, 3.1), (0.6, 0.6)),
        text("hackerKitTip", "Slide the marker over the red ring", (-0.175, 3.75), 0.22),
        text("controlsHint", "arrows, swipe or tap beside the marker", (-0.175, -3.75), 0.2),
    ],
}

# ---- level furniture --------------------------------------------------------------------------------------------------
prefabs["Lasers"] = {
    "name": "Lasers", "tag": "Lasers",
    "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": [0.12, 1.3]}],
    "children": [
        sprite("beam", "laser_beam", (0, 0), (0.14, 1.3), 2, layer="objects"),
        sprite("emitterTop", "laser_emitter", (0, 0.7), (0.4, 0.24), 3, layer="objects"),
        sprite("emitterBottom", "laser_emitter", (0, -0.7), (0.4, 0.24), 3, layer="objects"),
    ],
}

os.makedirs(OUT, exist_ok=True)
for name, data in prefabs.items():
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
print(f"{len(prefabs)} prefabs in {os.path.normpath(OUT)}")
