// The hero against what he meets on his floor: an enemy met on the way is knocked down with a
// fist (the attack lands when "pimKick" ends), an enemy named "Ambal" is never attacked by
// contact, a laser beam catches him unless the laser costume lets him stand in it.
// Gadget keys: the umbrella hides him anywhere, the box covers a body at hand.
// The room: an enemy at x = 1.2, "Ambal" at x = -1.2, a laser beam at x = -3, a body at x = 2.8.

#include <gtest/gtest.h>

#include "hero_harness.h"

namespace pim::hero::testing {
namespace {

struct Case {
  const char* name;
  const char* before;  // steps before the room is loaded
  const char* steps;
};

class HeroFight : public ::testing::TestWithParam<Case> {};

TEST_P(HeroFight, Holds) {
  Json steps = Json::parse(std::string("[") + GetParam().before + "]");
  steps.push_back({{"loadFile", "$HeroFight"}});
  steps.push_back({{"frames", 2}});
  for (auto& s : Json::parse(std::string("[") + GetParam().steps + "]")) steps.push_back(s);
  Json report = runSteps(steps);
  EXPECT_TRUE(report["ok"].get<bool>()) << describe(report);
}

const Case kCases[] = {
    {"a_fist_knocks_an_enemy_met_on_the_way", "",
     R"({"keyDown": "Right"}, {"seconds": 0.6},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimKick"},
        {"expect": "PimHero/PimScript.isBusy", "equals": true},
        {"expect": "PimHero/PimScript.enemyNearPim", "equals": "Guard1"},
        {"expect": "PimHero/SkeletonRenderer.animation", "equals": "anim_attack_side"},
        {"expect": "PimHero/SkeletonRenderer.sortingLayer", "equals": "foreground"},
        {"expect": "PimHero/SkeletonRenderer.sortingOrder", "equals": 1},
        {"keyUp": "Right"}, {"seconds": 0.3},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimPush"},
        {"expect": "PimHero/PimScript.pimKick", "equals": true},
        {"seconds": 0.3},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
        {"expect": "PimHero/PimScript.isBusy", "equals": false},
        {"expect": "PimHero/SkeletonRenderer.sortingLayer", "equals": "hero"})"},
    {"ambal_is_never_attacked_by_contact", "",
     R"({"keyDown": "Left"}, {"seconds": 1.0},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimWalk"},
        {"expect": "PimHero/PimScript.isBusy", "equals": false})"},
    {"a_laser_beam_catches_him", "",
     R"({"keyDown": "Left"}, {"seconds": 2.0},
        {"expect": "GlobalGameSettings.gameover", "equals": true},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimFear"})"},
    {"with_the_laser_costume_standing_in_the_beam_is_safe",
     R"({"set": "GlobalGameSettings.currentPimGameCostume", "value": 7})",
     R"({"set": "PimHero.position", "value": [-3.0, -3.3, 0]}, {"seconds": 1},
        {"expect": "GlobalGameSettings.gameover", "equals": false},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
        {"keyDown": "Left"}, {"frames": 6},
        {"expect": "GlobalGameSettings.gameover", "equals": true})"},
    {"the_umbrella_hides_him_anywhere_until_a_walking_key",
     R"({"set": "GlobalGameSettings.currentEquippedItemsInSlot", "value": [5, 0, -1]})",
     R"({"keyDown": "1"}, {"frames": 2}, {"keyUp": "1"},
        {"expect": "PimHero/PimScript.currentAction", "equals": "umbrella_in"},
        {"expect": "PimHero/PimScript.pimInShadow", "equals": true},
        {"expect": "PimHero/Rigidbody2D.simulated", "equals": false},
        {"seconds": 0.7},
        {"expect": "PimHero/PimScript.currentAction", "equals": "umbrella"},
        {"expect": "PimHero/SkeletonRenderer.animation", "equals": "anim_umbrella_idle"},
        {"keyDown": "Left"}, {"frames": 2}, {"keyUp": "Left"},
        {"expect": "PimHero/PimScript.currentAction", "equals": "umbrella_out"},
        {"expect": "PimHero/PimScript.pimInShadow", "equals": false},
        {"seconds": 0.3},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
        {"expect": "PimHero/PimScript.isBusy", "equals": false})"},
    {"the_box_covers_a_body_at_hand",
     R"({"set": "GlobalGameSettings.currentEquippedItemsInSlot", "value": [0, 3, -1]})",
     R"({"set": "PimHero.position", "value": [2.8, -3.3, 0]}, {"frames": 3},
        {"expect": "PimHero/PimScript.enemyNearPimName", "equals": "Body"},
        {"keyDown": "2"}, {"frames": 2}, {"keyUp": "2"},
        {"expect": "PimHero/PimScript.currentAction", "equals": "box"},
        {"seconds": 0.7},
        {"expect": "BoxCover.exists", "equals": true},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
        {"expect": "PimHero/PimScript.isBusy", "equals": false})"},
};

INSTANTIATE_TEST_SUITE_P(Cases, HeroFight, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pim::hero::testing
