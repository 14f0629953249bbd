// Doors of the heist sandbox: the door codes with and without the easy-code perk, a card door
// switching the tags of the stairs behind it, and the start door's slide, release and closing.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>

#include "game/hero/remove_detective_point.h"
#include "scenario.h"

namespace pim::traversal::testing {
namespace {

Json heist() { return Json::parse(R"([{"load": "SandboxHeist"}, {"frames": 1}])"); }

std::string codePattern(const std::string& code) {
  std::string p;
  for (char c : code) p += c == '0' ? '0' : 'd';
  return p;
}

TEST(DoorCodes, TwoDigitCodesAndOneDigitEasyCodesInTheirPatternsShownByThePerk) {
  std::set<std::string> patterns, easyPatterns;
  for (int seed = 1; seed <= 30; ++seed) {
    Scenario s(heist(), {{"seed", seed}});
    ASSERT_TRUE(s.ok()) << s.describe();
    const std::string code = s.get("LevelObjects/codeDoor/DoorScript.passCode");
    const std::string easy = s.get("LevelObjects/codeDoor/DoorScript.passCodeEasy");
    ASSERT_TRUE(std::regex_match(code, std::regex("[0-9]{4}"))) << code;
    patterns.insert(codePattern(code));
    easyPatterns.insert(codePattern(easy));
    EXPECT_EQ(s.call("LevelObjects/codeDoor/DoorScript.getDoorCode"), code);
    s.set("GlobalGameSettings.skin6GavsCodeEasy", true);
    EXPECT_EQ(s.call("LevelObjects/codeDoor/DoorScript.getDoorCode"), easy);
  }
  EXPECT_EQ(patterns, (std::set<std::string>{"0d0d", "d0d0", "0dd0"}));
  EXPECT_EQ(easyPatterns, (std::set<std::string>{"d000", "0d00", "00d0"}));
}

TEST(CardDoor, OpeningMakesItsStairsUsableAtOnceUntagsItselfAndShrinksAway) {
  Scenario s(heist());
  ASSERT_TRUE(s.ok()) << s.describe();
  EXPECT_EQ(s.get("stairs3a.tag"), "Untagged");
  s.call("LevelObjects/reddoor/DoorScript.openDoor");
  EXPECT_EQ(s.get("stairs3a.tag"), "Stairs");
  EXPECT_EQ(s.get("stairs3b.tag"), "Stairs");
  EXPECT_EQ(s.get("LevelObjects/reddoor.tag"), "Untagged");
  const int gone = s.framesUntil([&] { return s.get("LevelObjects/reddoor/DoorScript.open") == false; }, 40);
  EXPECT_NEAR(gone, 20, 1);  // 1 / 0.05
  EXPECT_EQ(s.get("LevelObjects/reddoor.scale")[0], 0.0);
  EXPECT_EQ(s.get("LevelObjects/reddoor.scale")[1], 1.0);

  // A second opener finds the door untagged and leaves the stairs alone.
  s.set("stairs3a.tag", "Untagged");
  s.call("LevelObjects/reddoor/DoorScript.openDoor");
  EXPECT_EQ(s.get("stairs3a.tag"), "Untagged");

  // Closing puts the door and the stairs back and draws new codes.
  s.call("LevelObjects/reddoor/DoorScript.closeDoor");
  EXPECT_EQ(s.get("LevelObjects/reddoor.tag"), "Doors");
  EXPECT_EQ(s.get("stairs3a.tag"), "Untagged");
  EXPECT_EQ(s.get("stairs3b.tag"), "Untagged");
  EXPECT_EQ(s.get("LevelObjects/reddoor.scale"), Json::parse("[1.0, 1.0, 1.0]"));

  // The code door guards a lift: opening it tags both cabins.
  s.call("LevelObjects/codeDoor/DoorScript.openDoor");
  EXPECT_EQ(s.get("lift1a.tag"), "Elevators");
  EXPECT_EQ(s.get("lift1b.tag"), "Elevators");
}

TEST(CardDoor, ADestroyedCardDoorLeavesItsStairsUsableButAReloadedLevelStartsLocked) {
  Scenario s(heist());
  ASSERT_TRUE(s.ok()) << s.describe();
  s.engine().destroy(*s.engine().find("LevelObjects/reddoor"));
  s.frames(1);
  EXPECT_EQ(s.get("stairs3a.tag"), "Stairs");
  // The doors of the old level go with it on a reload; the new level's stairs stay locked.
  ASSERT_FALSE(s.engine().loadSceneNow("SandboxHeist").has_value());
  s.frames(1);
  EXPECT_EQ(s.get("stairs3a.tag"), "Untagged");
  EXPECT_EQ(s.get("LevelObjects/reddoor.tag"), "Doors");
}

TEST(RemoveDetectivePoint, TheDetectiveOpensACodePanelDoorAndTheHeroRecordsACheckpoint) {
  Scenario s(heist());
  ASSERT_TRUE(s.ok()) << s.describe();
  GameObject& point = s.engine().createObject("detectiveDoorPoint");
  auto& opener = point.addComponent<game::RemoveDetectivePoint>();
  opener.removeType = "codepanel";
  opener.gameobjectName = "codeDoor";
  s.frames(1);
  const size_t before = s.get("PimHero/PimScript.checkPointsVec").size();
  s.call("detectiveDoorPoint/RemoveDetectivePoint.openDoors");
  EXPECT_EQ(s.get("lift1a.tag"), "Elevators");
  EXPECT_EQ(s.get("lift1b.tag"), "Elevators");
  EXPECT_EQ(s.get("LevelObjects/codeDoor.tag"), "Untagged");
  EXPECT_EQ(s.get("PimHero/PimScript.checkPointsVec").size(), before + 1);
}

TEST(StartDoor, OpensInThirtyFiveFramesReleasesTheHeroAndClosesOnePointTwoSecondsLater) {
  Scenario s(Json::parse(R"([{"load": "SandboxHeist"}])"));
  ASSERT_TRUE(s.ok()) << s.describe();
  const float closedX = s.x("startDoor");
  const int opened = s.framesUntil([&] { return s.get("StartDoor/ExitDoorScript.doorStatus") == "opened"; }, 60);
  // 0.7 at 0.02 a frame: 35 frames; adding 0.02 in single precision may need a 36th.
  EXPECT_GE(opened, 35);
  EXPECT_LE(opened, 36);
  EXPECT_NEAR(s.x("startDoor") - closedX, 0.7f, 0.021f);  // slides right in this level
  const int closing = s.framesUntil([&] { return s.get("StartDoor/ExitDoorScript.doorStatus") == "closing"; }, 120);
  EXPECT_NEAR(closing, 72, 1);  // 1.2 s
  const int closed = s.framesUntil([&] { return s.get("StartDoor/ExitDoorScript.doorStatus") == "closed"; }, 60);
  EXPECT_GE(closed, 35);
  EXPECT_LE(closed, 36);
  EXPECT_NEAR(s.x("startDoor"), closedX, 0.021f);
  // A closed start door stays closed.
  s.frames(120);
  EXPECT_EQ(s.get("StartDoor/ExitDoorScript.doorStatus"), "closed");
}

TEST(ExitDoor, ShowArrowsMakesItTheLevelEndAndLightsThePulsingArrows) {
  Scenario s(heist());
  ASSERT_TRUE(s.ok()) << s.describe();
  EXPECT_EQ(s.get("exitTarget1/SpriteRenderer.color")[3], 0.0);
  s.call("LevelObjects/ExitDoor/ExitDoorScript.showArrows");
  EXPECT_EQ(s.get("LevelObjects/ExitDoor.tag"), "endLevel");
  EXPECT_EQ(s.get("exitTarget1/SpriteRenderer.color")[3], 1.0);
  // The pulse: arrow 1 slides 0.1 out and back, once each way every 0.3 s, around where it started.
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 72; ++i) {
    s.frames(1);
    const float x = s.get("exitTarget1.localPosition")[0].get<float>();
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  EXPECT_NEAR(hi - lo, 0.1f, 0.002f);
  s.call("LevelObjects/ExitDoor/ExitDoorScript.hideArrows");
  EXPECT_EQ(s.get("exitTarget4/SpriteRenderer.color")[3], 0.0);
}

}  // namespace
}  // namespace pim::traversal::testing
