#!/usr/bin/env python3
"""Writes tests/traversal/scenes/Passages.json: the hero on a ground floor (walking surface
y = −3.3) with a stairs pair one floor up and a lift pair whose cabins are 3 units apart."""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "tests", "traversal", "scenes", "Passages.json")
objs = [
    {"name": "MainCamera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 4}]},
    {"prefab": "TopBar", "name": "TopBar"},
    {"prefab": "Wall", "name": "wall", "position": [-4.3, -0.35]},
    {"prefab": "Wall", "name": "wall", "position": [4.3, -0.35]},
    {"prefab": "PimHero", "position": [0, -3.3], "components": [{"type": "PimScript", "noStartDoor": True}]},
    {"prefab": "Cross"}, {"prefab": "pimInLift"}, {"prefab": "pimShadow"},
    {"name": "LevelObjects"},
    {"prefab": "StairsPair", "name": "Stairs1", "position": [-2.5, -3.3], "overrides": {
        "StairsA": {"name": "stairs1a", "components": [{"type": "StairsScript", "exitStair": "stairs1b"}]},
        "StairsB": {"name": "stairs1b", "components": [{"type": "StairsScript", "exitStair": "stairs1a"}]}}},
    {"prefab": "LiftPair", "name": "Lift1", "position": [2.5, -0.3], "overrides": {
        "LiftA": {"name": "lift1a", "components": [{"type": "ElevatorScript", "exitLift": "lift1b",
                                                    "leftDoor": "lift1a/LeftDoor", "rightDoor": "lift1a/RightDoor"}]},
        "LiftB": {"name": "lift1b", "position": [0, -2.3], "components": [{"type": "ElevatorScript", "exitLift": "lift1a",
                                                                        "leftDoor": "lift1b/LeftDoor", "rightDoor": "lift1b/RightDoor"}]}}},
]
with open(OUT, "w") as f:
    json.dump({"objects": objs}, f, indent=1)
    f.write("\n")
