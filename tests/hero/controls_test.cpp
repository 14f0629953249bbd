// The hero's controls outside the key table's plain path: a key held when the window loses focus
// must not keep him walking, and the gamepad's d-pad and A button (turned into the arrow keys by
// the input layer) walk him and act like up.

#include <gtest/gtest.h>

#include "hero_harness.h"
#include "platform/input/input.h"

namespace pim::hero::testing {
namespace {

TEST(HeroControls, FocusLostWhileWalkingStopsHim) {
  sim::HarnessOptions options = sim::defaultHarnessOptions();
  options.assetsRoot = sourcePath("assets");
  sim::Harness harness(options);
  Json report = harness.run({{"seed", 1},
                             {"assets", sourcePath("assets")},
                             {"steps", Json::array({{{"loadFile", sourcePath("tests/hero/scenes/HeroRoom.json")}},
                                                    {{"frames", 2}},
                                                    {{"keyDown", "Right"}},
                                                    {{"frames", 30}},
                                                    {{"expect", "PimHero/PimScript.currentAction"}, {"equals", "pimWalk"}}})}});
  ASSERT_TRUE(report["ok"].get<bool>()) << describe(report);
  Engine& engine = *harness.engine();
  engine.system<Input>()->releaseAll();  // what the window back end does when focus is lost
  for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60.0f);
  Json action, right, x1, x2;
  std::string error;
  ASSERT_TRUE(harness.read("PimHero/PimScript.currentAction", action, error)) << error;
  ASSERT_TRUE(harness.read("PimHero/PimScript.rightKey", right, error)) << error;
  ASSERT_TRUE(harness.read("PimHero.position", x1, error)) << error;
  for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60.0f);
  ASSERT_TRUE(harness.read("PimHero.position", x2, error)) << error;
  EXPECT_EQ(action, "pimStay");
  EXPECT_EQ(right, false);
  EXPECT_EQ(x1, x2);
}

// A level that lacks the objects the hero looks up: each is named once in the log, and walking,
// the up key, taps and a capture go on without them.
TEST(HeroBareLevel, EachMissingObjectIsNamedOnceAndNothingBreaks) {
  Json steps = Json::parse(R"([
    {"loadFile": "$Bare"}, {"frames": 2},
    {"keyDown": "Right"}, {"seconds": 1}, {"keyUp": "Right"},
    {"keyDown": "Up"}, {"frames": 10}, {"keyUp": "Up"},
    {"pointerDown": [700, 650]}, {"pointerUp": [700, 650]}, {"frames": 5},
    {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
    {"expect": "PimHero.position", "equals": [1.6, -3.3, 0], "tolerance": 0.04},
    {"set": "GlobalGameSettings.gameover", "value": true}, {"frames": 3},
    {"expect": "PimHero/PimScript.currentAction", "equals": "pimFear"}])");
  Json report = runSteps(steps);
  ASSERT_TRUE(report["ok"].get<bool>()) << describe(report);
  for (const char* name : {"Cross", "pimInLift", "levelTarget", "alertDoor", "Detective"}) {
    int lines = 0;
    for (const auto& l : report["log"])
      if (l["text"].get<std::string>() ==
          std::string("PimHero: the scene has no object \"") + name + "\"; what needs it is skipped")
        ++lines;
    EXPECT_EQ(lines, 1) << name << "\n" << describe(report);
  }
}

// The shadow costume (17): walking into a shadow makes him untouchable while inside; walking out
// clears it. Without the costume walking through changes nothing.
TEST(HeroShadowCostume, UntouchableWhileWalkingInAShadow) {
  for (int costume : {17, 1}) {
    Json steps = Json::array({{{"set", "GlobalGameSettings.currentPimGameCostume"}, {"value", costume}},
                              {{"loadFile", "$HeroRoom"}},
                              {{"frames", 2}},
                              {{"keyDown", "Right"}},
                              {{"seconds", 1.5}},
                              {{"expect", "PimHero/PimScript.shadowNearPimName"}, {"equals", "Shadows"}},
                              {{"expect", "PimHero/PimScript.currentAction"}, {"equals", "pimWalk"}},
                              {{"expect", "PimHero/PimScript.pimFinish"}, {"equals", costume == 17}},
                              {{"seconds", 1.0}},
                              {{"expect", "PimHero/PimScript.shadowNearPimName"}, {"equals", "none"}},
                              {{"expect", "PimHero/PimScript.pimFinish"}, {"equals", false}}});
    Json report = runSteps(steps);
    EXPECT_TRUE(report["ok"].get<bool>()) << "costume " << costume << "\n" << describe(report);
  }
}

// Costume 2 walks at 1.68 units a second (50 steps: 1.68); the uniform from the cloakroom puts
// him back to 1.6 and clears the perk of the costume he wore (costume 9's money perk here).
struct CostumeCase {
  const char* name;
  int costume;
  float speed;
  const char* perk;
};

class HeroCostume : public ::testing::TestWithParam<CostumeCase> {};

TEST_P(HeroCostume, SpeedAndPerkUntilTheUniform) {
  const CostumeCase& c = GetParam();
  Json steps = Json::array({{{"set", "GlobalGameSettings.currentPimGameCostume"}, {"value", c.costume}},
                            {{"loadFile", "$HeroRoom"}},
                            {{"frames", 2}},
                            {{"expect", "PimHero/PimScript.pimSpeed"}, {"equals", c.speed}, {"tolerance", 1e-5}},
                            {{"expect", "PimHero/SkeletonRenderer.skin"}, {"equals", "skin" + std::to_string(c.costume)}},
                            {{"keyDown", "Right"}},
                            {{"frames", 61}},
                            {{"expect", "PimHero.position"}, {"equals", {c.speed, -3.3, 0}}, {"tolerance", 0.0005}},
                            {{"keyUp", "Right"}},
                            {{"keyDown", "Left"}},
                            {{"seconds", 2.0}},
                            {{"keyUp", "Left"}},
                            {{"frames", 3}},
                            {{"keyDown", "Up"}},
                            {{"frames", 4}},
                            {{"keyUp", "Up"}},
                            {{"seconds", 2.5}},
                            {{"expect", "GlobalGameSettings.pimSecurity"}, {"equals", true}},
                            {{"expect", "PimHero/PimScript.pimSpeed"}, {"equals", 1.6}, {"tolerance", 1e-6}}});
  if (c.perk[0] != 0) {
    Json worn = {{"expect", std::string("GlobalGameSettings.") + c.perk}, {"equals", true}};
    steps.insert(steps.begin() + 3, worn);
    steps.push_back({{"expect", std::string("GlobalGameSettings.") + c.perk}, {"equals", false}});
  }
  Json report = runSteps(steps);
  EXPECT_TRUE(report["ok"].get<bool>()) << describe(report);
}

const CostumeCase kCostumes[] = {
    {"costume_2_is_five_percent_faster", 2, 1.68f, ""},
    {"costume_28_is_ten_percent_faster", 28, 1.76f, ""},
    {"costume_9_has_its_money_perk_until_the_uniform", 9, 1.6f, "skin9LupenMoreMoney"},
};

INSTANTIATE_TEST_SUITE_P(Cases, HeroCostume, ::testing::ValuesIn(kCostumes),
                         [](const ::testing::TestParamInfo<CostumeCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pim::hero::testing
