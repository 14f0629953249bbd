#!/usr/bin/env python3
"""Writes the menu scenes: "Start", "MainMenu", "GlobalMap", the three level maps and the three
hero's rooms, from one layout description, so every screen shares its camera, loading view,
buttons, focus ring and counters.

    /usr/bin/python3 tools/menus/make_menu_scenes.py

The art comes from tools/art/make_menu_art.py. Object names are the ones the menu components
look up; positions are world units (the camera shows 14.2 x 8 around its position).
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes")
A = "menus/"
POPUP_LAYER = 5
SEASONS = ("france", "russia", "japan")
MAP_SCENE = {"france": "LevelMap", "russia": "LevelMapRussia", "japan": "LevelMapJapan"}
ROOM_SCENE = {"france": "PimsRoom", "russia": "PimsRoomRussia", "japan": "PimsRoomJapan"}
MUSIC = {"france": "franceMusic", "russia": "russiaMusic", "japan": "japanMusic"}
BG = {"france": "#1d2240", "russia": "#152a36", "japan": "#1a1428"}
TITLE = {"france": "FRANCE", "russia": "RUSSIA", "japan": "JAPAN"}
HIDDEN = [0, -20, 0]


def obj(name, pos=(0, 0, 0), comps=(), children=(), scale=None, layer=None, active=None):
    o = {"name": name, "position": list(pos) if len(pos) == 3 else [pos[0], pos[1], 0]}
    if scale is not None:
        o["scale"] = [scale[0], scale[1], 1] if not isinstance(scale, (int, float)) else [scale, scale, 1]
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def sprite(pic, size, layer="objects", order=0, color=None):
    c = {"type": "SpriteRenderer", "sprite": pic, "sortingLayer": layer, "sortingOrder": order, "size": list(size)}
    if color is not None:
        c["color"] = color
    return c


def shape(size, color, layer="UI", order=0, kind="Rectangle"):
    return {"type": "ShapeRenderer", "shape": kind, "color": color, "size": list(size), "sortingLayer": layer,
            "sortingOrder": order}


def text(value, size=0.4, color="#f3e6c4", layer="UI", order=5, font="DejaVuSans-Bold", align="Center"):
    return {"type": "TextRenderer", "text": value, "fontSize": size, "color": color, "sortingLayer": layer,
            "sortingOrder": order, "font": font, "alignment": align}


def box(size):
    return {"type": "BoxCollider2D", "size": list(size), "isTrigger": True}


def label(name, value, pos=(0, 0), size=0.4, color="#f3e6c4", layer="UI", order=5, align="Center"):
    return obj(name, pos, [text(value, size, color, layer, order, align=align)])


def round_button(name, pos, icon, colour="gold", d=0.9, layer="foreground", order=2, caption=None, popup=False):
    kids = [obj(name + "Icon", (0, 0.02), [sprite(A + "icon_" + icon, (d * 0.55, d * 0.55), layer, order + 1)])]
    if caption:
        kids.append(label(name + "Caption", caption, (0, -d * 0.5 - 0.22), 0.22, layer=layer, order=order + 1))
    return obj(name, pos, [sprite(A + "button_round_" + colour, (d, d), layer, order), box((d, d))], kids,
               layer=POPUP_LAYER if popup else None)


def plate_button(name, pos, caption, colour="gold", size=(2.6, 0.78), layer="foreground", order=2, popup=False,
                 text_size=0.34):
    return obj(name, pos, [sprite(A + "button_plate_" + colour, size, layer, order), box(size)],
               [label(name + "Caption", caption, (0, 0.03), text_size, "#1f1b2a" if colour == "gold" else "#f3e6c4",
                      layer, order + 1)], layer=POPUP_LAYER if popup else None)


def camera(bg):
    # The loading view travels with the camera, so any screen can cover itself while it leaves.
    return obj("MainCamera", (0, 0, -10), [{"type": "Camera", "orthographicSize": 4, "backgroundColor": bg}], [
        obj("LoadingBackground", (0, 0, 10), [shape((15, 8.2), [0, 0, 0, 0], "UI", 90)]),
        obj("LoadingText", (0, 0, 10), [text("", 0.5, "#f3e6c4", "UI", 91)]),
    ])


def focus(buttons, back="", modal=(), modal_back=()):
    return {"type": "MenuFocus", "buttons": list(buttons), "backButton": back, "modalButtons": list(modal),
            "modalBackButtons": list(modal_back), "highlight": "FocusHighlight"}


def focus_ring():
    return obj("FocusHighlight", HIDDEN, [sprite(A + "focus_ring", (1, 1), "UI", 60)])


def notice():
    return obj("NoticeText", (0, 2.6), [text("", 0.36, "#ffd23a", "UI", 40)])


def money_counter(name, pos, plus_name=None, layer="foreground"):
    digits = ["results/digits/d%d" % k for k in range(10)]
    kids = [obj("walletPlate", (-0.1, 0), [sprite(A + "strip", (2.9, 0.62), layer, 1)]),
            obj("walletCoin", (1.05, 0), [sprite("results/icon_coin", (0.5, 0.5), layer, 3)])]
    for k in range(1, 8):
        kids.append(obj("mdc%d" % k, (0.62 - 0.28 * (k - 1), 0), [sprite("results/digits/d0", (0.3, 0.44), layer, 3)]))
    counter = obj(name, pos, [{"type": "MoneyCounterScript", "digits": digits, "isTotalMoneyCounter": True}], kids)
    out = [counter]
    if plus_name:
        out.append(round_button(plus_name, (pos[0] + 1.75, pos[1]), "plus", "green", 0.62))
    return out


def storage_counter(name, pos):
    digits = ["results/digits/d%d" % k for k in range(10)]
    kids = []
    for k in range(1, 8):
        kids.append(obj("mdc%d" % k, (0.5 - 0.24 * (k - 1), 0), [sprite("results/digits/d0", (0.26, 0.38), "foreground", 6)]))
    comp = {"type": "MoneyCounterScript", "digits": digits, "isTotalMoneyCounter": False}
    return obj(name, pos, [comp], kids)


def dialog(name, title, yes, no, pos=HIDDEN, yes_caption="YES", no_caption="NO", extra=()):
    return obj(name, pos, [], [
        obj(name + "Shade", (0, 0, 0), [shape((15, 8.2), [0.05, 0.04, 0.1, 0.55], "screens", 0)]),
        obj(name + "Panel", (0, 0.1, 0), [sprite(A + "panel", (6.4, 4.2), "screens", 1)]),
        label(name + "Title", title, (0, 1.1), 0.4, layer="screens", order=3),
        *extra,
        plate_button(yes, (-1.45, -1.05), yes_caption, "green", (2.3, 0.78), "UI", 2, popup=True),
        plate_button(no, (1.45, -1.05), no_caption, "red", (2.3, 0.78), "UI", 2, popup=True),
    ])


def scene(name, objects):
    path = os.path.join(ROOT, name + ".json")
    with open(path, "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")


# ---- the scenes ------------------------------------------------------------------------------

def start_scene():
    scene("Start", [
        obj("Inventory", comps=[{"type": "Inventory"}]),
        obj("AdManager", comps=[{"type": "AdManager"}]),
        obj("MediationAdController", comps=[{"type": "MediationAdController"}]),
        obj("StartScene", comps=[{"type": "StartSceneScript"}]),
        obj("MainCamera", (0, 0, -10), [{"type": "Camera", "orthographicSize": 4, "backgroundColor": "#161a36"}]),
    ])


def comic_view(x, comic, field_name):
    return [obj(field_name, (x, 0), [sprite(comic, (14.2, 8.0), "screens", 10, [1, 1, 1, 1])]),
            round_button("skipButton", (x + 6.2, -3.3), "skip", "gold", 0.85, "UI", 12, caption="SKIP")]


def main_menu():
    buttons = ["menuPlayButton", "quitButton"]
    objs = [
        camera("#161a36"),
        obj("MainMenuInput", comps=[{"type": "MainMenuInputManager", "guiCamera": "MainCamera", "franceComix": "franceComix",
                                     "LoadingText": "LoadingText", "LoadingBackground": "LoadingBackground",
                                     "menuPlayButton": "menuPlayButton"}, focus(buttons, "quitButton"),
                                    {"type": "AudioSource", "clip": "menuMusic", "loop": True, "playOnAwake": True,
                                     "volume": 0.7}]),
        obj("menuBackground", comps=[sprite(A + "mainmenu_bg", (14.4, 8.1), "background", 0)]),
        obj("PimOnTheRoof", (-3.6, -2.4), [{"type": "SkeletonRenderer", "skeleton": "pim", "skin": "skin1",
                                             "animation": "anim_idle1", "loop": True, "sortingLayer": "hero",
                                             "sortingOrder": 0}], scale=1.5),
        label("TitleShadow", "PIM", (0.56, 1.86), 2.1, "#15111f", "foreground", 1),
        label("Title", "PIM", (0.5, 1.95), 2.1, "#e0b04a", "foreground", 2),
        label("Tagline", "A QUIET NIGHT'S WORK", (0.5, 0.55), 0.36, "#f3e6c4", "foreground", 2),
        obj("menuPlayButton", (0.5, -1.2), [sprite(A + "button_round_gold", (1.9, 1.9), "foreground", 3), box((1.9, 1.9))],
            [obj("menuPlayIcon", (0.08, 0.02), [sprite(A + "icon_play", (1.0, 1.0), "foreground", 4)]),
             label("menuPlayCaption", "PLAY", (0, -1.27), 0.42, "#f3e6c4", "foreground", 4)]),
        round_button("quitButton", (-6.35, 3.3), "quit", "red", 0.8, caption="QUIT"),
        obj("GameVersion", (6.35, -3.7), [text("v", 0.24, "#c9c2d8", "UI", 5, "DejaVuSans", "Right"), box((1.4, 0.4)),
                                          {"type": "GameVersion", "userID": "userID"}]),
        obj("userID", (6.35, -3.35), [text("", 0.22, "#c9c2d8", "UI", 5, "DejaVuSans", "Right")], active=False),
        focus_ring(), notice(),
    ] + comic_view(16, A + "comic_france", "franceComix")
    scene("MainMenu", objs)


def upsell_popup(season, prev):
    s = season
    pics = ["%spictures/%s_%d" % (A, s, k) for k in range(1, 5)]
    return obj(s + "Upsell", (0, 0.1), [], [
        obj(s + "UpsellPanel", (0, 0), [sprite(A + "panel", (8.4, 6.4), "screens", 1)]),
        label(s + "UpsellTitle", TITLE[s] + " IS LOCKED", (0, 2.35), 0.55, "#e0b04a", "screens", 3),
        label(s + "InfoText", "COMPLETE THE LEVELS IN " + prev, (0, 1.7), 0.34, "#f3e6c4", "screens", 3),
        obj(s + "PolaroidL", (-1.8, -0.1), [sprite(A + "polaroid", (2.4, 2.76), "screens", 2)], [
            obj(s + "PolaroidPicL", (0, 0.18), [sprite(pics[0], (1.92, 1.8), "screens", 3)]),
            obj(s + "WhiteOverlayPolaroidL", (0, 0.18), [sprite("", (1.92, 1.8), "screens", 4, [1, 1, 1, 0])])]),
        obj(s + "PolaroidR", (1.8, -0.1), [sprite(A + "polaroid", (2.4, 2.76), "screens", 2)], [
            obj(s + "PolaroidPicR", (0, 0.18), [sprite(pics[1], (1.92, 1.8), "screens", 3)]),
            obj(s + "WhiteOverlayPolaroidR", (0, 0.18), [sprite("", (1.92, 1.8), "screens", 4, [1, 1, 1, 0])])]),
        label(s + "OrText", "OR OPEN IT NOW WITH ONE VIDEO", (0, -1.85), 0.3, "#c9c2d8", "screens", 3),
        plate_button(s + "RewardedVideo", (0, -2.55), "WATCH A VIDEO", "green", (3.6, 0.8), "UI", 3, popup=True),
        round_button(s + "UpsellClose", (3.75, 2.75), "close", "red", 0.8, "UI", 3, popup=True),
    ], scale=0)


def global_map():
    upsell = {"type": "UpsellManager", "blackFade": "blackFade", "pictureInterval": 2.5}
    for s in ("russia", "japan"):
        upsell.update({s + "Upsell": s + "Upsell", s + "InfoText": s + "InfoText", s + "RewardedVideo": s + "RewardedVideo",
                       s + "PolaroidPicL": s + "PolaroidPicL", s + "PolaroidPicR": s + "PolaroidPicR",
                       s + "WhiteOverlayPolaroidL": s + "WhiteOverlayPolaroidL",
                       s + "WhiteOverlayPolaroidR": s + "WhiteOverlayPolaroidR",
                       s + "Pictures": ["%spictures/%s_%d" % (A, s, k) for k in range(1, 5)]})
    buttons = ["france_icon", "russia_icon", "russia_icon_close", "japan_icon", "japan_icon_close", "backToMainmenu",
               "shopButton", "clearTheProgress"]
    modal = ["russiaRewardedVideo", "russiaUpsellClose", "japanRewardedVideo", "japanUpsellClose",
             "progressConfirmButton", "progressCloseButton"]
    mgr = {"type": "GlobalMapManagerScript", "guiCamera": "MainCamera", "startComix": "startComix",
           "franceComix": A + "comic_france", "russiaComix": A + "comic_russia", "japanComix": A + "comic_japan",
           "LoadingText": "LoadingText", "france_icon": "france_icon", "russia_icon": "russia_icon",
           "japan_icon": "japan_icon", "russia_pin_open": A + "pin_open", "russia_pin_close": A + "pin_close",
           "japan_pin_open": A + "pin_open", "japan_pin_close": A + "pin_close",
           "russia_icon_open": A + "region_russia", "japan_icon_open": A + "region_japan", "upsell": "GlobalMapManager",
           "shopButton": "shopButton"}

    def region(name, pos, pic, lock=None):
        kids = [label(name + "Caption", name.split("_")[0].upper(), (0, -1.05), 0.3, "#f3e6c4", "foreground", 4)]
        if lock:
            kids.append(obj(lock, (0, -0.15), [sprite(A + "padlock", (0.7, 0.84), "foreground", 5)]))
        return obj(name, pos, [sprite(A + pic, (1.7, 1.7), "foreground", 2), box((1.7, 1.7))], kids)

    objs = [
        camera("#23507a"),
        obj("GlobalMapManager", comps=[mgr, upsell, focus(buttons, "backToMainmenu", modal,
                                                           ["russiaUpsellClose", "japanUpsellClose", "progressCloseButton"]),
                                       {"type": "AudioSource", "clip": "menuMusic", "loop": True, "playOnAwake": True,
                                        "volume": 0.6}]),
        obj("mapBackground", comps=[sprite(A + "globalmap_bg", (14.4, 8.1), "background", 0)]),
        label("mapTitle", "WHERE TO TONIGHT?", (0, 3.35), 0.5, "#f3e6c4", "foreground", 2),
        region("france_icon", (-4.9, 0.3), "region_france"),
        region("russia_icon", (0.3, 1.6), "region_russia", "russia_lock"),
        region("japan_icon", (5.2, -0.3), "region_japan", "japan_lock"),
        obj("russia_pin", (1.25, 2.45), [sprite(A + "pin_close", (0.5, 0.75), "foreground", 6)]),
        obj("japan_pin", (6.15, 0.55), [sprite(A + "pin_close", (0.5, 0.75), "foreground", 6)]),
        round_button("backToMainmenu", (-6.35, 3.3), "back", "blue", 0.8, caption="MENU"),
        round_button("shopButton", (6.35, 3.3), "coin", "gold", 0.8, caption="SHOP"),
        round_button("clearTheProgress", (-6.35, 1.85), "bin", "red", 0.8, caption="CLEAR"),
        obj("blackFade", (0, 0, 0), [shape((15, 8.2), [0, 0, 0, 0], "screens", 0)], active=False),
        upsell_popup("russia", "FRANCE"), upsell_popup("japan", "RUSSIA"),
        dialog("confirmProgressDialog", "CLEAR ALL PROGRESS?", "progressConfirmButton", "progressCloseButton",
               extra=[label("confirmProgressInfo", "Every region starts again.", (0, 0.3), 0.3,
                            "#c9c2d8", "screens", 3)]),
        focus_ring(), notice(),
    ] + comic_view(16, A + "comic_france", "startComix")
    scene("GlobalMap", objs)


BUILD_X = [-5.9 + 1.68 * i for i in range(8)]


def level_map(season):
    s = season
    builds = []
    # Row 1: the training hall and levels 1 to 7; row 2: levels 8 to 13 and the room entrance.
    places = {}
    for n in range(1, 8):
        places[n] = (BUILD_X[n], 1.05)
    for n in range(8, 14):
        places[n] = (BUILD_X[n - 8], -2.0)
    for n in range(1, 14):
        x, y = places[n]
        fences = 3 if n % 4 == 0 else 2
        kids = [obj("level%dHouse" % n, (0, 0), [sprite(A + "%s/build_%02d" % (s, n), (1.5, 2.0), "objects", 2)])]
        for k in range(1, fences + 1):
            kids.append(obj("level%dFenceBack%d" % (n, k), (0, -0.55 + 0.32 * (k - 1)),
                            [sprite(A + "%s/fence_back" % s, (1.6, 0.7), "objects", 1)]))
            kids.append(obj("level%dFenceFront%d" % (n, k), (0, -0.62 + 0.3 * (k - 1)),
                            [sprite(A + "%s/fence_front" % s, (1.6, 0.6), "objects", 10 + k)]))
        stars = [obj("mapStar%d%d" % (k, n), (-0.42 + 0.42 * (k - 1), -1.22 if k != 2 else -1.17),
                     [sprite("results/star/map_star_empty", (0.4, 0.4), "foreground", 6)]) for k in range(1, 4)]
        kids.append(obj("levelBuildNumber%d" % n, (0, 0), [box((1.5, 1.8))], [
            obj("levelPlate%d" % n, (0, -0.55), [sprite(A + "button_round_gold", (0.56, 0.56), "foreground", 4)]),
            label("levelNumberText%d" % n, str(n), (0, -0.55), 0.3, "#1f1b2a", "foreground", 5)] + stars))
        builds.append(obj("level%dBuild" % n, (x, y), [
            {"type": "MapBuildScript", "levelNumber": n, "fencesKol": fences},
            {"type": "GetStars", "levelNumber": n, "starFull": "results/star/map_star_full"}], kids))
    # The training hall.
    builds.append(obj("level0", (BUILD_X[0], 1.05), [sprite(A + "%s/training" % s, (1.5, 1.6), "objects", 2), box((1.5, 1.6))],
                      [label("level0Caption", "TRAINING", (0, -0.95), 0.24, "#f3e6c4", "foreground", 4)],
                      active=True))
    # The hero's room entrance.
    builds.append(obj("secretRoomBuild", (BUILD_X[7] - 0.1, -1.95), [{"type": "OpenSecretRoomScript", "fencesKol": 2}], [
        obj("secretRoomHouse", (0, 0), [sprite(A + "%s/room_house" % s, (1.7, 1.9), "objects", 2)]),
        obj("secretRoomFenceBack1", (0, -0.55), [sprite(A + "%s/fence_back" % s, (1.7, 0.7), "objects", 1)]),
        obj("secretRoomFenceBack2", (0, -0.23), [sprite(A + "%s/fence_back" % s, (1.7, 0.7), "objects", 1)]),
        obj("secretRoomFenceFront1", (0, -0.62), [sprite(A + "%s/fence_front" % s, (1.7, 0.6), "objects", 11)]),
        obj("secretRoomFenceFront2", (0, -0.32), [sprite(A + "%s/fence_front" % s, (1.7, 0.6), "objects", 12)]),
        obj("levelsSecretRoom", HIDDEN, [sprite(A + "room_door", (1.1, 1.0), "foreground", 4), box((1.5, 1.9))],
            [label("levelsSecretRoomCaption", "MY ROOM", (0, -0.85), 0.24, "#f3e6c4", "foreground", 5)]),
    ]))
    buttons = ["level0"] + ["levelBuildNumber%d" % n for n in range(1, 14)] + [
        "levelsSecretRoom", "backToMainmenu", "watchAdButton", "moneyPlus", "clearTheProgressFrance"]
    modal = ["rewardMoneyConfirmButton", "rewardMoneyCloseButton", "progressConfirmButton", "progressCloseButton"]
    mgr = {"type": "MapInputManagerScript", "guiCamera": "MainCamera", "MoneyCounter": "MapMoneyCounter",
           "LoadingText": "LoadingText", "LoadingBackground": "LoadingBackground",
           "clearProgressConfirm": "clearProgressConfirm", "MoneyRewardPlate": "MoneyRewardPlate",
           "RewardedMoneyText": "RewardedMoneyText", "watchAdButton": "watchAdButton"}
    objs = [
        camera(BG[s]),
        obj("MapInput", comps=[mgr, focus(buttons, "backToMainmenu", modal, ["rewardMoneyCloseButton", "progressCloseButton"]),
                               {"type": "AudioSource", "clip": MUSIC[s], "loop": True, "playOnAwake": True,
                                "volume": 0.55}]),
        obj("mapBackground", comps=[sprite(A + "%s/levelmap_bg" % s, (14.4, 8.1), "background", 0)]),
        label("mapTitle", TITLE[s], (0, 3.35), 0.5, "#e0b04a", "foreground", 2),
        obj("MapBuilds", comps=[{"type": "AudioSource"}], children=builds),
        round_button("backToMainmenu", (-6.35, 3.3), "back", "blue", 0.8, caption="WORLD"),
        round_button("watchAdButton", (2.4, 3.3), "tv", "green", 0.8, caption="FREE MONEY"),
        round_button("clearTheProgressFrance", (-5.2, 3.3), "bin", "red", 0.8, caption="CLEAR"),
    ] + money_counter("MapMoneyCounter", (4.45, 3.35), "moneyPlus") + [
        dialog("clearProgressConfirm", "CLEAR " + TITLE[s] + "?", "progressConfirmButton", "progressCloseButton",
               extra=[label("clearProgressInfo", "Its levels start again.", (0, 0.3), 0.3, "#c9c2d8",
                            "screens", 3)]),
        reward_plate(),
        focus_ring(), notice(),
    ]
    scene(MAP_SCENE[s], objs)


def reward_plate():
    return dialog("MoneyRewardPlate", "WATCH A VIDEO FOR", "rewardMoneyConfirmButton", "rewardMoneyCloseButton",
                  yes_caption="WATCH", no_caption="LATER",
                  extra=[obj("rewardCoin", (-0.9, 0.15), [sprite("results/icon_coin", (0.75, 0.75), "screens", 3)]),
                         obj("RewardedMoneyText", (0.35, 0.15), [text("", 0.7, "#ffd23a", "screens", 3)])])


def room(season):
    s = season
    buttons = ["changeCostume", "getGadget", "manageTrophiesButton", "takeMoneyButton", "watchAdButton", "roomMoneyPlus",
               "roomBackButton"]
    mgr = {"type": "PimRoomInputManagerScript", "guiCamera": "MainCamera"}
    objs = [
        camera(BG[s]),
        obj("PimRoomInput", comps=[mgr, focus(buttons, "roomBackButton", ["rewardMoneyConfirmButton", "rewardMoneyCloseButton"],
                                              ["rewardMoneyCloseButton"]),
                                   {"type": "AudioSource", "clip": "menuMusic", "loop": True, "playOnAwake": True,
                                    "volume": 0.5}]),
        obj("roomBackground", comps=[sprite(A + "%s/room_bg" % s, (14.4, 8.1), "background", 0)]),
        obj("PimAtHome", (0.1, -2.45), [{"type": "SkeletonRenderer", "skeleton": "pim", "skin": "skin1",
                                          "animation": "anim_idle2", "loop": True, "sortingLayer": "hero",
                                          "sortingOrder": 0}], scale=1.6),
        label("roomTitle", "MY ROOM", (0, 3.35), 0.5, "#e0b04a", "foreground", 2),
        round_button("roomBackButton", (-6.35, 3.3), "back", "blue", 0.8, caption="MAP"),
        obj("MainButtons", (0, 0), [], [
            round_button("changeCostume", (-2.6, -3.05), "hanger", "gold", 1.05, caption="COSTUMES"),
            round_button("getGadget", (-1.1, -3.05), "gadget", "gold", 1.05, caption="GADGETS"),
            round_button("manageTrophiesButton", (-4.1, -3.05), "cup", "gold", 1.05, caption="TROPHIES"),
        ]),
        round_button("watchAdButton", (2.4, 3.3), "tv", "green", 0.8, caption="FREE MONEY"),
        round_button("takeMoneyButton", (5.5, -1.05), "coin", "green", 0.8, caption="TAKE"),
        obj("storagePlate", (5.5, -0.28), [sprite(A + "strip", (1.9, 0.5), "foreground", 5)]),
        storage_counter("StorageMoneyCounter", (5.35, -0.28)),
    ] + money_counter("MoneyCounter", (4.45, 3.35), "roomMoneyPlus") + [reward_plate(), focus_ring(), notice()]
    scene(ROOM_SCENE[s], objs)


if __name__ == "__main__":
    start_scene()
    main_menu()
    global_map()
    for s in SEASONS:
        level_map(s)
        room(s)
    print("menu scenes written to", os.path.normpath(ROOT))
