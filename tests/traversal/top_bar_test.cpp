// The top bar: the level time in whole seconds with halves to the even second, its "mm:ss"
// labels, the money count that continues from the value on screen, the reset and hide on every
// scene change, and the single instance that survives scene loads while later copies go.

#include <gtest/gtest.h>

#include "game/hero/top_bar.h"
#include "platform/core/engine.h"
#include "scenario.h"

namespace pim::traversal::testing {
namespace {

using game::TopBar;

struct TimeCase {
  float seconds;
  int whole;
  const char* label;
};

TEST(TopBar, LevelTimeRoundsHalvesToEvenAndLabelsShowMinutesAndSeconds) {
  Scenario s(Json::parse(R"([{"load": "SandboxHeist"}, {"frames": 1}])"));
  ASSERT_TRUE(s.ok()) << s.describe();
  for (const TimeCase& c : {TimeCase{2.5f, 2, "00:02"}, TimeCase{3.5f, 4, "00:03"}, TimeCase{3.49f, 3, "00:03"},
                            TimeCase{4.51f, 5, "00:04"}, TimeCase{0, 0, "00:00"}, TimeCase{61.5f, 62, "01:01"},
                            TimeCase{3599.9f, 3600, "59:59"}}) {
    s.set("TopBar/TopBar.timer", c.seconds);
    EXPECT_EQ(s.call("TopBar/TopBar.GetLevelTime", {false}), c.whole) << c.seconds;
    s.call("TopBar/TopBar.SetTimer", {c.seconds});
    EXPECT_EQ(s.get("TimerLabel/Text.text"), c.label) << c.seconds;
  }
  // Stopping: the clock no longer runs.
  s.set("TopBar/TopBar.activeTimer", true);
  s.set("TopBar/TopBar.timer", 10.0f);
  s.frames(30);
  EXPECT_NEAR(s.get("TopBar/TopBar.timer").get<float>(), 10.5f, 1e-3);
  EXPECT_EQ(s.call("TopBar/TopBar.GetLevelTime", {true}), 10);  // 10.5 → 10, the even second
  s.frames(30);
  EXPECT_NEAR(s.get("TopBar/TopBar.timer").get<float>(), 10.5f, 1e-3);
}

TEST(TopBar, MoneySetTwiceContinuesFromTheValueOnScreen) {
  Scenario s(Json::parse(R"([{"load": "SandboxHeist"}, {"frames": 1}])"));
  ASSERT_TRUE(s.ok()) << s.describe();
  s.call("TopBar/TopBar.SetMoney", {100});
  s.frames(10);
  const int halfway = s.get("TopBar/TopBar.moneyTemp");
  EXPECT_GT(halfway, 10);
  EXPECT_LT(halfway, 90);
  s.call("TopBar/TopBar.SetMoney", {200});
  s.frames(1);
  const int next = s.get("TopBar/TopBar.moneyTemp");
  EXPECT_GE(next, halfway);  // not back from 0
  EXPECT_LT(next, halfway + 20);
  s.frames(25);
  EXPECT_EQ(s.get("TopBar/TopBar.moneyTemp"), 200);
  EXPECT_EQ(s.get("MoneyLabel/Text.text"), "200");
}

TEST(TopBar, EverySceneChangeResetsAndHidesTheBarAndKeepsTheFirstInstance) {
  Scenario s(Json::parse(R"([{"load": "SandboxHeist"}, {"frames": 1}])"));
  ASSERT_TRUE(s.ok()) << s.describe();
  ASSERT_NE(TopBar::Instance, nullptr);
  const uint64_t first = TopBar::Instance->gameObject().id();

  s.call("TopBar/TopBar.ShowBar");
  s.call("TopBar/TopBar.SetMoney", {300});
  s.call("TopBar/TopBar.ShowAlarmBox");
  s.call("TopBar/TopBar.ShowSlot", {1, false});
  s.set("TopBar/TopBar.activeTimer", true);
  s.frames(60);
  EXPECT_EQ(s.get("TopBarStrip/RectTransform.anchoredPosition"), Json::parse("[0.0, 0.0]"));
  EXPECT_EQ(s.get("MenuButton.scale"), Json::parse("[1.0, 1.0, 1.0]"));
  EXPECT_EQ(s.get("AlarmBox/CanvasGroup.alpha"), 1.0);
  EXPECT_EQ(s.get("TopBar/TopBar.moneyTemp"), 300);

  // The scene brings its own TopBar; the first one stays, the copy destroys itself.
  ASSERT_FALSE(s.engine().loadSceneNow("SandboxHeist").has_value());
  EXPECT_EQ(s.get("TopBarStrip/RectTransform.anchoredPosition"), Json::parse("[0.0, 200.0]"));
  EXPECT_EQ(s.get("MenuButton.scale"), Json::parse("[0.0, 0.0, 0.0]"));
  EXPECT_EQ(s.get("TopBar/TopBar.activeTimer"), false);
  EXPECT_EQ(s.get("TopBar/TopBar.timer"), 0.0);
  EXPECT_EQ(s.get("TimerLabel/Text.text"), "00:00");
  EXPECT_EQ(s.get("AlarmBox/CanvasGroup.alpha"), 0.0);
  s.frames(30);
  EXPECT_EQ(s.get("TopBar/TopBar.moneyTemp"), 0);
  int bars = 0;
  for (GameObject* go : s.engine().allObjects())
    if (!go->isDestroyed() && go->getComponent<TopBar>() != nullptr) ++bars;
  EXPECT_EQ(bars, 1);
  ASSERT_NE(TopBar::Instance, nullptr);
  EXPECT_EQ(TopBar::Instance->gameObject().id(), first);
  EXPECT_TRUE(TopBar::Instance->gameObject().persistent());
}

}  // namespace
}  // namespace pim::traversal::testing
