"""Fault cases of the level validator: each breaks one rule in a copy of the Paris town house
and expects the validator to name the scene and the object."""
import copy
import json
import os
import sys
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
import check_levels as cl  # noqa: E402

ASSETS = os.path.join(ROOT, "assets")


def expanded(scene):
    with open(os.path.join(ASSETS, "scenes", scene + ".json")) as f:
        doc = json.load(f)
    ex = cl.Expander(ASSETS)
    return [ex.expand(e) for e in doc["objects"]], ex


def find(entries, name):
    for e in entries:
        if e.get("name") == name:
            return e
        hit = find(e.get("children", []), name)
        if hit is not None:
            return hit
    return None


def comp(entry, kind):
    return next(c for c in entry["components"] if c["type"] == kind)


def problems(entries, ex, scene="France1"):
    level = cl.Level(scene, cl.build_tree({"objects": entries}, ex))
    cl.check(level)
    return level.problems


def remove(entries, name):
    for e in entries:
        kids = e.get("children", [])
        for k in list(kids):
            if k.get("name") == name:
                kids.remove(k)
                return True
        if remove(kids, name):
            return True
    return False


class ShippedLevels(unittest.TestCase):
    def test_every_shipped_level_passes(self):
        names = cl.level_scenes(ASSETS)
        self.assertIn("Level0", names)
        self.assertIn("France1", names)
        for n in names:
            self.assertEqual(cl.check_scene(ASSETS, n), [], n)

    def test_screens_and_sandboxes_are_not_levels(self):
        for n in ("SandboxHeist", "LevelComplete", "LevelMap", "PimsRoom", "France14", "France0"):
            self.assertIsNone(cl.LEVEL_NAME.match(n), n)
        for n in ("Level0", "France1", "France13", "Russia7", "Japan13"):
            self.assertIsNotNone(cl.LEVEL_NAME.match(n), n)


class Faults(unittest.TestCase):
    def setUp(self):
        self.entries, self.ex = expanded("France1")

    def expect(self, fragment, obj=None):
        found = problems(self.entries, self.ex)
        self.assertTrue(any(fragment in p and p.startswith("France1: ") and (obj is None or obj in p) for p in found),
                        f"no problem with {fragment!r} (object {obj!r}) in:\n" + "\n".join(found))

    def test_a_lift_pair_that_is_not_mutual(self):
        comp(find(self.entries, "liftB5"), "ElevatorScript")["exitLift"] = "liftB5"
        self.expect("the pair is not mutual", "liftB5")

    def test_stair_ends_at_different_x(self):
        find(self.entries, "stairsB2")["position"][0] = 0.5
        self.expect("its other end", "stairsA2")

    def test_pair_names_that_break_the_detectives_route_rule(self):
        find(self.entries, "stairsB1")["name"] = "stairsB1x"
        comp(find(self.entries, "stairsA1"), "StairsScript")["exitStair"] = "stairsB1x"
        comp(find(self.entries, "stairsB1x"), "StairsScript")["exitStair"] = "stairsA1"
        self.expect("end in different characters", "stairsA1")

    def test_two_pairs_sharing_their_mark(self):
        a, b = find(self.entries, "stairsA2"), find(self.entries, "stairsB2")
        a["name"], b["name"] = "backA1", "backB1"
        comp(a, "StairsScript")["exitStair"], comp(b, "StairsScript")["exitStair"] = "backB1", "backA1"
        self.expect("the detective would cancel one with the other")

    def test_a_gap_in_the_stash_numbers(self):
        remove(self.entries, "hm3")
        self.expect("not hm1 … hm6 without a gap")

    def test_too_few_stashes_for_the_trophies(self):
        comp(find(self.entries, "LevelObjects"), "ScreensInput")["hiddenWithMoney"] = 6
        self.expect("hiddenMoneyCount 7 < hiddenWithMoney 6 + 2", "LevelObjects")

    def test_a_patrol_beyond_the_wall(self):
        comp(find(self.entries, "Security1"), "EnemyScript")["leftEnd"] = -4.5
        self.expect("not inside the walls", "Security1")

    def test_an_enemy_without_a_sensor_zone(self):
        comp(find(self.entries, "Security2"), "EnemyScript")["sensor"] = "Nowhere"
        self.expect('EnemyScript.sensor "Nowhere" names no object', "Security2")

    def test_a_missing_object_the_hero_looks_up(self):
        remove(self.entries, "wellDone")
        self.expect("wellDone: missing")

    def test_a_target_cut_off_from_the_start(self):
        find(self.entries, "stairsA3")["tag"] = "Untagged"
        find(self.entries, "stairsB3")["tag"] = "Untagged"
        self.expect("cannot be reached from the start door", "levelTarget")

    def test_an_exit_cut_off_once_the_alarm_shuts_the_grates(self):
        # With the ground-floor stairs grated too, the grate on the alert stairs leaves no way down.
        grate = find(self.entries, "grate3")
        comp(grate, "GrateScript")["stairName"] = "alertStairsB4"
        self.assertEqual(problems(self.entries, self.ex), [])  # the long way down is still open
        second = copy.deepcopy(grate)
        second["name"] = "grate1"
        comp(second, "GrateScript")["stairName"] = "stairsA1"
        find(self.entries, "Grates")["children"].append(second)
        self.expect("cannot be reached from the alert door", "ExitDoor")

    def test_a_wall_without_the_second_name(self):
        wall = find(self.entries, "wall")
        wall["children"] = [c for c in wall["children"] if c.get("name") != "Wall"]
        self.expect('has no child "Wall"', "wall")

    def test_a_padlock_on_no_side_door(self):
        entries, ex = expanded("Level0")
        comp(find(entries, "padlock1"), "PadScript")["doorName"] = "hm1"
        found = problems(entries, ex, "Level0")
        self.assertTrue(any(p.startswith("Level0: ") and "padlock1" in p and 'not "Sidedoor"' in p for p in found), found)

    def test_an_unknown_prefab_is_one_line(self):
        out = cl.check_scene(os.path.join(ROOT, "tests", "levels", "fixtures"), "BrokenPrefab")
        self.assertEqual(len(out), 1)
        self.assertIn('BrokenPrefab: ', out[0])
        self.assertIn('prefab "NoSuchThing" does not exist', out[0])


if __name__ == "__main__":
    unittest.main()
