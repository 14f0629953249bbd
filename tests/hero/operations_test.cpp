// The hero's operations as the other folders call them: by name, through the reflected-operation
// seam (`callComponentOperation` on "PimHero"), with JSON arguments.

#include <gtest/gtest.h>

#include "game/state/global_game_settings.h"
#include "hero_harness.h"
#include "platform/core/game_object.h"

namespace pim::hero::testing {
namespace {

// Drives the hero by operation name and checks the state he is left in. load() builds a fresh
// harness, plays the loading steps and stops two frames into the scene; call() then starts an
// operation, seconds() lets frames pass, and read() and write() reach component fields by path. A
// test must load a scene before it uses the other helpers, because they go through harness_, which
// is null until then. Some tests also set GlobalGameSettings directly, the shared settings that
// the hero reacts to.
class HeroOperations : public ::testing::Test {
protected:
  // The `before` steps run ahead of the season and the scene, so settings placed there are in
  // force when the scene loads. A second load in one test replaces the harness, which ends any
  // reference taken from engine() earlier.
  void load(const std::string& scene, Json before = Json::array(), std::string assets = sourcePath("assets")) {
    sim::HarnessOptions options = sim::defaultHarnessOptions();
    options.assetsRoot = assets;
    harness_ = std::make_unique<sim::Harness>(options);
    Json steps = before;
    steps.push_back({{"initSeason", "france"}});
    steps.push_back({{"loadFile", sourcePath("tests/hero/scenes/" + scene + ".json")}});
    steps.push_back({{"frames", 2}});
    Json report = harness_->run({{"seed", 1}, {"assets", assets}, {"steps", steps}});
    // A fatal assertion leaves this helper but not the test that called it, so the test body still
    // runs on after a failed load.
    ASSERT_TRUE(report["ok"].get<bool>()) << describe(report);
  }
  Engine& engine() { return *harness_->engine(); }
  Json call(const std::string& op, Json args = Json::array()) {
    Json result;
    // An empty string means the operation ran; any other text is the reason it did not and shows
    // up in the failure. The result stays a null JSON value unless the operation fills it.
    std::string why = callComponentOperation(engine().find("PimHero"), "PimScript", op, args, &result);
    EXPECT_EQ(why, "") << op;
    return result;
  }
  Json read(const std::string& path) {
    Json v;
    std::string error;
    EXPECT_TRUE(harness_->read(path, v, error)) << error;
    return v;
  }
  void write(const std::string& path, const Json& value) {
    std::string error;
    EXPECT_TRUE(harness_->write(path, value, error)) << error;
  }
  // Adding 0.5 rounds to the nearest frame where the cast would cut off: 0.1 s becomes 6 frames
  // and 0.3 s becomes 18.
  void seconds(float s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) engine().frame(1.0f / 60.0f);
  }
  std::unique_ptr<sim::Harness> harness_;
};

TEST_F(HeroOperations, SkipLevelEndsTheTutorialOnly) {
  load("France1");
  call("SkipLevel");
  seconds(2);
  EXPECT_EQ(read("PimHero/PimScript.currentAction"), "pimStay");
  EXPECT_EQ(engine().activeSceneName(), "France1");

  // Level number 0 has to be set before the load, and this assets root makes sure there is a
  // LevelMap scene to arrive in.
  load("Level0", Json::array({{{"set", "GlobalGameSettings.currentLevelNumber"}, {"value", 0}}}), assetsWithNextScenes());
  call("SkipLevel");
  EXPECT_EQ(read("PimHero/PimScript.currentAction"), "pimYes");
  EXPECT_EQ(read("PimHero/PimScript.pimInShadow"), true);
  seconds(2);
  EXPECT_EQ(engine().activeSceneName(), "LevelMap");
  EXPECT_EQ(read("GlobalGameSettings.currentLevelNumber"), 1);
  EXPECT_EQ(read("GlobalGameSettings.levels")[0], 1);
}

TEST_F(HeroOperations, ResetPimAfterATutorialCaptureBlinksHimBack) {
  load("Level0", Json::array({{{"set", "GlobalGameSettings.currentLevelNumber"}, {"value", 0}}}));
  game::GlobalGameSettings::SharedInstance().gameover = true;
  seconds(0.1f);
  ASSERT_EQ(read("PimHero/PimScript.currentAction"), "pimFear");
  // Cleared before the reset, so the frames that follow do not run with a capture still pending.
  game::GlobalGameSettings::SharedInstance().gameover = false;
  call("ResetPim");
  EXPECT_EQ(read("PimHero/PimScript.pimCatched"), false);
  EXPECT_EQ(read("PimHero/PimScript.isBusy"), false);
  seconds(0.5f);
  EXPECT_EQ(read("PimHero/PimScript.currentAction"), "pimStay");
  EXPECT_EQ(read("PimHero/Rigidbody2D.simulated"), true);
  const float midBlink = read("PimHero/SkeletonRenderer.color")[3].get<float>();
  EXPECT_LT(midBlink, 1.0f);  // ten 0.1 s blinks are still running
  seconds(1.5f);
  EXPECT_EQ(read("PimHero/SkeletonRenderer.color")[3], 1.0);
  EXPECT_EQ(read("PimHero/SkeletonRenderer.sortingLayer"), "hero");
}

TEST_F(HeroOperations, CardKeyFromAScientistFliesUpAndIsHeld) {
  load("HeroRoom");
  call("SetCardKey", Json::array({"bluecard"}));
  EXPECT_EQ(read("PimHero/PimScript.bluecard"), true);
  EXPECT_EQ(read("PimHero/PimScript.andTakeCard"), "bluecard");
  call("PickUpCardKey");
  EXPECT_EQ(read("PimHero/PimScript.currentAction"), "pimGetMoney");
  EXPECT_EQ(read("PimHero/PimScript.andTakeCard"), "");
  EXPECT_EQ(read("bluecard.exists"), true);
  seconds(0.3f);
  EXPECT_EQ(read("PimHero/PimScript.currentAction"), "pimStay");
  EXPECT_EQ(read("PimHero/PimScript.isBusy"), false);
}

TEST_F(HeroOperations, UnFreezeHandsControlBackAndMayForgetTheObjectAtHand) {
  load("HeroRoom");
  write("PimHero/PimScript.isBusy", true);
  write("PimHero/PimScript.currentAction", "showHackerKit");
  write("PimHero/PimScript.objectNearPimName", "HackerDoors");
  write("PimHero/PimScript.hacker_kit_opened", true);
  call("UnFreezePim", Json::array({true}));
  EXPECT_EQ(read("PimHero/PimScript.isBusy"), false);
  EXPECT_EQ(read("PimHero/PimScript.currentAction"), "pimStay");
  EXPECT_EQ(read("PimHero/PimScript.objectNearPimName"), "none");
  EXPECT_EQ(read("PimHero/PimScript.hacker_kit_opened"), false);
}

TEST_F(HeroOperations, QueriesOfTheEnemies) {
  load("HeroRoom");
  auto& g = game::GlobalGameSettings::SharedInstance();
  // Slots count from 0 and two of them hold a 4; the expected 2 shows that the last match wins.
  // With no 4 in the list the answer is -1.
  g.currentEquippedItemsInSlot = {4, 0, 4};
  EXPECT_EQ(call("getShockerSlotNumber"), 2);
  g.currentEquippedItemsInSlot = {0, -1, -1};
  EXPECT_EQ(call("getShockerSlotNumber"), -1);
  // No "pimShadow" object would be needed to pass as security; this room has one.
  EXPECT_EQ(call("CheckPimAsSecurity"), false);
  // Facing left at x = 0: a point at x = -1.5 is 1.5 away, one on his back is not seen.
  EXPECT_FLOAT_EQ(call("checkGuardPosition", Json::array({Json::array({-1.5, -3.3, 0})})).get<float>(), 1.5f);
  EXPECT_FLOAT_EQ(call("checkGuardPosition", Json::array({Json::array({1.5, -3.3, 0})})).get<float>(), -1.0f);
  call("interactWithEnemy", Json::array({"Guard", "Enemies"}));
  EXPECT_EQ(read("PimHero/PimScript.pimKick"), false);
  EXPECT_EQ(read("PimHero/PimScript.checkPointsVec").size(), 1u);
}

}  // namespace
}  // namespace pim::hero::testing
