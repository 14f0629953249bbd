#!/usr/bin/env python3
"""Rigs of the results screen: the news reader behind his desk and the star of the star TV.

Writes assets/skeletons/newsReader.json and assets/skeletons/tvStar.json in the rig format of
docs/skeleton-format.md; the images are drawn by tools/art/make_results_art.py.

    /usr/bin/python3 tools/art/make_results_rigs.py
"""

import json
import os

SKELETONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "skeletons")


def region(name, w, h, pivot=(0.5, 0.5), x=0.0, y=0.0):
    return {"region": name, "x": x, "y": y, "width": w, "height": h, "pivot": list(pivot)}


def news_reader():
    base = "results/newsreader/"
    rig = {
        "skeleton": {"name": "newsReader", "height": 3.2,
                     "_about": "A news reader at his desk; origin at the bottom of the desk."},
        "bones": [
            {"name": "root"},
            {"name": "torso", "parent": "root", "y": 0.55},
            {"name": "head", "parent": "torso", "y": 1.22},
            {"name": "arm", "parent": "torso", "x": 0.62, "y": 1.08},
        ],
        "slots": [
            {"name": "body", "bone": "torso", "attachment": "body"},
            {"name": "head", "bone": "head", "attachment": "head"},
            {"name": "eyes", "bone": "head", "attachment": "eyes_open"},
            {"name": "mouth", "bone": "head", "attachment": "mouth_closed"},
            {"name": "desk", "bone": "root", "attachment": "desk"},
            {"name": "arm", "bone": "arm", "attachment": "arm"},
            {"name": "paper", "bone": "arm", "attachment": "paper"},
        ],
        "skins": {"default": {
            "body": {"body": region(base + "body", 2.0, 1.3, (0.5, 0.0))},
            "head": {"head": region(base + "head", 1.4, 1.36, (0.5, 0.05))},
            "eyes": {"eyes_open": region(base + "eyes_open", 0.76, 0.26, y=0.67),
                     "eyes_closed": region(base + "eyes_closed", 0.76, 0.26, y=0.67)},
            "mouth": {"mouth_closed": region(base + "mouth_closed", 0.5, 0.24, y=0.29),
                      "mouth_open": region(base + "mouth_open", 0.5, 0.24, y=0.29)},
            "desk": {"desk": region(base + "desk", 3.0, 0.9, (0.5, 0.0))},
            "arm": {"arm": region(base + "arm", 0.44, 1.12, (0.5, 0.93))},
            "paper": {"paper": region(base + "paper", 0.9, 0.64, (0.5, 0.5), x=-0.12, y=-0.98)},
        }},
        "animations": {
            # Sitting and listening: a slow breath and one blink.
            "anim_idle": {"duration": 3.0, "loop": True,
                          "bones": {"torso": {"scale": [{"time": 0, "x": 1, "y": 1, "curve": "easeInOut"},
                                                        {"time": 1.5, "x": 1.01, "y": 1.02, "curve": "easeInOut"},
                                                        {"time": 3.0, "x": 1, "y": 1}]},
                                    "head": {"rotate": [{"time": 0, "angle": 0, "curve": "easeInOut"},
                                                        {"time": 1.5, "angle": 2, "curve": "easeInOut"},
                                                        {"time": 3.0, "angle": 0}]}},
                          "slots": {"eyes": {"attachment": [{"time": 0, "name": "eyes_open"},
                                                            {"time": 2.2, "name": "eyes_closed"},
                                                            {"time": 2.35, "name": "eyes_open"}]}}},
            # Reading the news: the mouth moves, the head nods, the paper is lifted and shaken.
            "anim_speak": {"duration": 1.2, "loop": True,
                           "bones": {"head": {"rotate": [{"time": 0, "angle": -3, "curve": "easeInOut"},
                                                         {"time": 0.6, "angle": 4, "curve": "easeInOut"},
                                                         {"time": 1.2, "angle": -3}],
                                              "translate": [{"time": 0, "y": 0, "curve": "easeInOut"},
                                                            {"time": 0.3, "y": 0.04, "curve": "easeInOut"},
                                                            {"time": 0.6, "y": 0, "curve": "easeInOut"},
                                                            {"time": 0.9, "y": 0.04, "curve": "easeInOut"},
                                                            {"time": 1.2, "y": 0}]},
                                     "arm": {"rotate": [{"time": 0, "angle": 28, "curve": "easeInOut"},
                                                        {"time": 0.6, "angle": 36, "curve": "easeInOut"},
                                                        {"time": 1.2, "angle": 28}]}},
                           "slots": {"mouth": {"attachment": [{"time": 0, "name": "mouth_open"},
                                                              {"time": 0.15, "name": "mouth_closed"},
                                                              {"time": 0.3, "name": "mouth_open"},
                                                              {"time": 0.5, "name": "mouth_closed"},
                                                              {"time": 0.65, "name": "mouth_open"},
                                                              {"time": 0.85, "name": "mouth_closed"},
                                                              {"time": 1.0, "name": "mouth_open"},
                                                              {"time": 1.1, "name": "mouth_closed"}]}}},
        },
    }
    return rig


def tv_star():
    base = "results/star/"
    return {
        "skeleton": {"name": "tvStar", "height": 1.2, "_about": "One star of the star TV; origin at its centre."},
        "bones": [{"name": "root"}, {"name": "star", "parent": "root"}, {"name": "glow", "parent": "root"}],
        "slots": [
            {"name": "sparkle", "bone": "glow", "attachment": None},
            {"name": "dark", "bone": "root", "attachment": "star_dark"},
            {"name": "full", "bone": "star", "attachment": None},
        ],
        "skins": {"default": {
            "sparkle": {"sparkle": region(base + "sparkle", 1.2, 1.2)},
            "dark": {"star_dark": region(base + "star_dark", 1.2, 1.2)},
            "full": {"star_full": region(base + "star_full", 1.2, 1.2)},
        }},
        "animations": {
            # Not won (yet): the dark star breathes a little.
            "idle": {"duration": 2.0, "loop": True,
                     "bones": {"root": {"scale": [{"time": 0, "x": 1, "y": 1, "curve": "easeInOut"},
                                                  {"time": 1.0, "x": 0.96, "y": 0.96, "curve": "easeInOut"},
                                                  {"time": 2.0, "x": 1, "y": 1}]}}},
            # Won: the gold star pops over the dark one, overshoots and settles; sparks fly out.
            "action": {"duration": 0.6, "loop": False,
                       "bones": {"star": {"scale": [{"time": 0, "x": 0.2, "y": 0.2, "curve": "easeOut"},
                                                    {"time": 0.25, "x": 1.35, "y": 1.35, "curve": "easeInOut"},
                                                    {"time": 0.45, "x": 1.0, "y": 1.0}],
                                          "rotate": [{"time": 0, "angle": -40, "curve": "easeOut"},
                                                     {"time": 0.3, "angle": 0}]},
                                 "glow": {"scale": [{"time": 0.05, "x": 0.6, "y": 0.6, "curve": "easeOut"},
                                                    {"time": 0.5, "x": 1.5, "y": 1.5}]}},
                       "slots": {"full": {"attachment": [{"time": 0, "name": "star_full"}]},
                                 "sparkle": {"attachment": [{"time": 0.05, "name": "sparkle"},
                                                            {"time": 0.55, "name": None}],
                                             "color": [{"time": 0.05, "color": "ffffffff"},
                                                       {"time": 0.55, "color": "ffffff00"}]}}},
        },
    }


def main():
    for name, rig in (("newsReader", news_reader()), ("tvStar", tv_star())):
        with open(os.path.join(SKELETONS, name + ".json"), "w") as f:
            json.dump(rig, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
