// The hero on his feet: walking and walls, both keys, shadows and hiding, idle variants, taps,
// capture. Each case is a harness script on the hero's test room (a floor from x = -4.3 to 4.3
// with walls at both ends and a shadow zone from x = 1.9 to 3.1); the expectations are part of
// the script. A fixed step is 0.02 s and the harness runs five of them in six frames.

#include <gtest/gtest.h>

#include "hero_harness.h"

namespace pim::hero::testing {
namespace {

// Checks the hero's movement and states from a table, where a row is a test name and a piece of
// harness script. script() puts the loading of the test room in front of the row's steps,
// runSteps() plays the result in a harness of its own, and the expectations inside the script
// decide the report's "ok" flag. The C++ side therefore holds a single assertion, and new
// behaviour is covered by adding a row. Frame counts in the rows are tied to the fixed step, so a
// change of walking speed, step length or loading frames shifts the expected numbers.
struct Case {
  const char* name;
  const char* steps;  // JSON list of harness steps after the room is loaded
};

// Joins text before parsing, so `steps` must be one or more JSON objects separated by commas,
// without outer brackets and without a comma at the end. The fixed part already ends in a comma,
// which means that an empty string or a trailing comma makes the parser throw. The two frames
// after the load count towards the timers: the idle case waits 2 + 446 frames, about 7.47 s, and
// still expects "pimStay", then 6 more bring it to about 7.57 s, past the 7.5 s limit. runSteps()
// later turns "$HeroRoom" into the path of the scene file.
Json script(const char* steps) {
  Json s = Json::parse(std::string("[{\"loadFile\": \"$HeroRoom\"}, {\"frames\": 2},") + steps + "]");
  return s;
}

// Empty because the rows carry what differs and runSteps() builds and drops the harness within the
// call. The class exists to give TEST_P its parameter type; GetParam() hands back a Case whose
// pointers refer to string literals, so they stay valid for the whole run.
class HeroWalking : public ::testing::TestWithParam<Case> {};

// The expected positions follow from whole fixed steps. Holding a key for 61 frames gives 50
// steps, and 50 times 0.032 is 1.6 units; 31 frames give 25 steps and 0.8 units. The capture case
// ends at 0.544, which is 17 steps, and stays there for 30 more frames because he is frozen.
// Leaving the shadow moves him from 2.5 to 2.468, exactly one step, which is how that case shows
// that revealing and walking share a step. Hiding takes 0.4 s, or 20 steps, which is 24 frames;
// that is why the check after 22 still sees "pimShadowIn".
TEST_P(HeroWalking, Holds) {
  // No extra script keys are passed, so runSteps() fills in seed 7 and uses the real assets. The
  // wall case relies on distance: 4 s at 1.6 units per second would carry him 6.4 units, well
  // beyond the wall at -4.3, so he is sure to meet it before the checks. In the hidden case the
  // idle timer stops at about 7.44, three steps below 7.5, and ten more seconds must not lower it.
  Json report = runSteps(script(GetParam().steps));
  // One flag stands for the whole row, so describe() is needed to tell which step failed: it
  // prints the failed expectations, the scenes visited and the log. The text is built when the
  // assertion fails, not on passing runs.
  EXPECT_TRUE(report["ok"].get<bool>()) << describe(report);
}

// x after n fixed steps of walking at 1.6 units per second is 0.032 n.
const Case kCases[] = {
    {"walks_right_one_second",
     R"({"keyDown": "Right"}, {"frames": 61},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimWalk"},
        {"expect": "PimHero/PimScript.lastDirection", "equals": "right"},
        {"expect": "PimHero.position", "equals": [1.6, -3.3, 0], "tolerance": 0.0005},
        {"expect": "PimHero/SkeletonRenderer.animation", "equals": "anim_walk_side"},
        {"expect": "PimHero/SkeletonRenderer.flipX", "equals": false},
        {"keyUp": "Right"}, {"frames": 3},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
        {"expect": "PimHero/SkeletonRenderer.animation", "equals": "anim_idle1"})"},
    {"wasd_walks_left_facing_left",
     R"({"keyDown": "A"}, {"frames": 31},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimWalk"},
        {"expect": "PimHero/SkeletonRenderer.flipX", "equals": true},
        {"expect": "PimHero.position", "equals": [-0.8, -3.3, 0], "tolerance": 0.0005})"},
    {"both_keys_pressed_together_walk_left",
     R"({"keyDown": "Right"}, {"keyDown": "Left"}, {"frames": 31},
        {"expect": "PimHero/PimScript.lastDirection", "equals": "left"},
        {"expect": "PimHero.position", "equals": [-0.8, -3.3, 0], "tolerance": 0.0005})"},
    {"left_pressed_while_right_held_takes_over",
     R"({"keyDown": "Right"}, {"frames": 31}, {"keyDown": "Left"}, {"frames": 31},
        {"expect": "PimHero/PimScript.lastDirection", "equals": "left"},
        {"expect": "PimHero.position", "equals": [0.0, -3.3, 0], "tolerance": 0.04})"},
    {"wall_on_the_left_stops_him_and_drops_the_key",
     R"({"keyDown": "Left"}, {"seconds": 4},
        {"expect": "PimHero/PimScript.wallLeft", "equals": true},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
        {"expect": "PimHero/PimScript.leftKey", "equals": false},
        {"expect": "PimHero/SkeletonRenderer.flipX", "equals": true},
        {"get": "PimHero.position"},
        {"keyUp": "Left"}, {"frames": 2}, {"keyDown": "Left"}, {"frames": 30},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
        {"expect": "PimHero.position", "equals": [-4.0, -3.3, 0], "tolerance": 0.05},
        {"keyUp": "Left"}, {"keyDown": "Right"}, {"frames": 30},
        {"expect": "PimHero/PimScript.wallLeft", "equals": false},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimWalk"})"},
    {"walking_keys_are_ignored_while_busy",
     R"({"set": "PimHero/PimScript.isBusy", "value": true}, {"keyDown": "Right"}, {"frames": 30},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
        {"expect": "PimHero.position", "equals": [0.0, -3.3, 0], "tolerance": 0.0001})"},
    {"standing_in_a_shadow_hides_him_after_0_4_s",
     R"({"set": "PimHero.position", "value": [2.5, -3.3, 0]}, {"frames": 3},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimShadowIn"},
        {"expect": "PimHero/PimScript.pimInShadow", "equals": true},
        {"expect": "PimHero/Rigidbody2D.simulated", "equals": false},
        {"frames": 22},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimShadowIn"},
        {"frames": 2},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimInShadow"},
        {"expect": "PimHero/SkeletonRenderer.animation", "equals": "anim_shadow"},
        {"expect": "PimHero/SkeletonRenderer.sortingLayer", "equals": "enemies"},
        {"expect": "PimHero/PimScript.isBusy", "equals": false})"},
    {"no_idle_variant_while_hidden",
     R"({"set": "PimHero.position", "value": [2.5, -3.3, 0]}, {"seconds": 1},
        {"expect": "PimHero/PimScript.idleTimer", "equals": 7.44, "tolerance": 0.03},
        {"seconds": 10},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimInShadow"},
        {"expect": "PimHero/PimScript.idleTimer", "equals": 7.44, "tolerance": 0.03})"},
    {"a_walking_key_reveals_him_and_he_walks_in_the_same_step",
     R"({"set": "PimHero.position", "value": [2.5, -3.3, 0]}, {"seconds": 1},
        {"keyDown": "Left"}, {"frames": 2},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimWalk"},
        {"expect": "PimHero/PimScript.pimInShadow", "equals": false},
        {"expect": "PimHero/SkeletonRenderer.sortingLayer", "equals": "hero"},
        {"expect": "PimHero.position", "equals": [2.468, -3.3, 0], "tolerance": 0.0005})"},
    {"idle_variant_after_7_5_s_then_the_countdown_restarts",
     R"({"frames": 446},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
        {"frames": 6},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimIdle"},
        {"expect": "PimHero/PimScript.idleTimer", "equals": 7.5},
        {"seconds": 3},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
        {"expect": "PimHero/SkeletonRenderer.animation", "equals": "anim_idle1"})"},
    {"any_key_restarts_the_idle_countdown",
     R"({"seconds": 6}, {"tap": "Space"}, {"seconds": 6},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
        {"seconds": 2},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimIdle"})"},
    {"capture_freezes_him_in_fear_once",
     R"({"keyDown": "Right"}, {"frames": 20},
        {"set": "GlobalGameSettings.gameover", "value": true}, {"frames": 1},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimFear"},
        {"expect": "PimHero/PimScript.pimCatched", "equals": true},
        {"expect": "PimHero/PimScript.isBusy", "equals": true},
        {"expect": "PimHero/PimScript.rightKey", "equals": false},
        {"expect": "PimHero/Rigidbody2D.simulated", "equals": false},
        {"expect": "PimHero/SkeletonRenderer.animation", "equals": "anim_afraid"},
        {"get": "PimHero.position"}, {"frames": 30},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimFear"},
        {"expect": "PimHero.position", "equals": [0.544, -3.3, 0], "tolerance": 0.0005})"},
    {"a_tap_on_his_floor_walks_him_to_the_marker",
     R"({"pointerDown": [748, 0], "space": "screen"}, {"pointerUp": [748, 0]}, {"frames": 1},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
        {"pointerDown": [748, 630]}, {"pointerUp": [748, 630]}, {"frames": 1},
        {"expect": "PimHero/PimScript.rightKey", "equals": true},
        {"expect": "Cross/CrossScript.showStart", "equals": true},
        {"seconds": 2},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
        {"expect": "PimHero.position", "equals": [1.0, -3.3, 0], "tolerance": 0.05},
        {"expect": "Cross/CrossScript.showStart", "equals": false},
        {"expect": "Cross.scale", "equals": [0, 0, 1]})"},
    {"cloakroom_from_its_left_walks_in_and_puts_on_the_uniform",
     R"({"keyDown": "Left"}, {"seconds": 1.3}, {"keyUp": "Left"}, {"frames": 3},
        {"expect": "PimHero/PimScript.objectNearPimName", "equals": "Cloakroom"},
        {"expect": "PimHero/PimIcons/PimIconsScript.currentIcon", "equals": 1},
        {"keyDown": "Up"}, {"frames": 4}, {"keyUp": "Up"},
        {"expect": "PimHero/PimScript.currentAction", "equals": "go_dressing"},
        {"expect": "CloakroomEmpty.exists", "equals": true},
        {"seconds": 0.5},
        {"expect": "PimHero/PimScript.currentAction", "equals": "dressing"},
        {"expect": "PimHero.position", "equals": [-1.9, -3.3, 0], "tolerance": 0.03},
        {"expect": "CloakroomEmpty/SkeletonRenderer.animation", "equals": "anim_dressing_full"},
        {"expect": "CloakroomEmpty/SkeletonRenderer.sortingLayer", "equals": "foreground"},
        {"seconds": 1.4},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
        {"expect": "PimHero/PimScript.isBusy", "equals": false},
        {"expect": "GlobalGameSettings.pimSecurity", "equals": true},
        {"expect": "PimHero/SkeletonRenderer.skin", "equals": "skin24"},
        {"expect": "CloakroomEmpty/SkeletonRenderer.sortingLayer", "equals": "objects"},
        {"keyDown": "Up"}, {"frames": 4}, {"keyUp": "Up"}, {"frames": 2},
        {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"})"},
};

// The lambda names a test after its row, giving Cases/HeroWalking.Holds/walks_right_one_second
// where GoogleTest would otherwise append an index. Row names must therefore be unique and keep to
// letters, digits and underscores. ValuesIn copies the table, so a row added to kCases becomes a
// test without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, HeroWalking, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pim::hero::testing
