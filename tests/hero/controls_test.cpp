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

}  // namespace
}  // namespace pim::hero::testing
