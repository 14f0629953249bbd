// The level target and the alert door (hold-to-progress timings, what completion does), the
// spreading of the level's loot over the stashes with the trophy effects and scene tables, and
// the flying money and card that carry a take to the top bar.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "game/hero/fly_money_script.h"
#include "game/hero/screens_input.h"
#include "game/state/global_game_settings.h"
#include "scenario.h"

namespace pim::traversal::testing {
namespace {

using game::GlobalGameSettings;

// Appends the level load and one frame after the steps in `before`, so settings given there are
// already in place when the level draws its stashes. With no argument the level loads on the
// default settings.
Json heist(Json before = Json::array()) {
  Json steps = std::move(before);
  steps.push_back({{"load", "SandboxHeist"}});
  steps.push_back({{"frames", 1}});
  return steps;
}

// Waits for the start door to release the hero, then puts him at (x, y) and lets his contacts settle.
void heroAt(Scenario& s, float x, float y) {
  // A result of zero or less counts as the door not releasing him within 200 frames. A failed
  // ASSERT here leaves only this helper, not the calling test, so callers check objectNearPimName
  // next to catch a hero who was not moved.
  const int released = s.framesUntil([&] { return s.get("PimHero/PimScript.isBusy") == false; }, 200);
  ASSERT_GT(released, 0) << s.describe();
  s.set("PimHero.position", Json::array({x, y, 0}));
  s.frames(3);
}

// Plays the hold twice in one scenario, first let go one frame short of the end and then
// completed. The second hold also shows that the first left nothing behind: any progress kept from
// it would finish the bar in fewer than 219 frames.
TEST(LevelTarget, HoldingUpForThreePointSixFourSecondsIsNotEnoughThreePointSixFiveTakesIt) {
  Scenario s(heist());
  ASSERT_TRUE(s.ok()) << s.describe();
  const std::string target = "LevelObjects/levelTarget/LevelTargetScript";
  // Read before the first hold, as the reset is checked against this exact position.
  const Json lineStart = s.get("progressLine.localPosition");
  heroAt(s, 0.3f, 0.5f);
  ASSERT_EQ(s.get("PimHero/PimScript.objectNearPimName"), "Targets");

  // Hold up for 3.64 s, then let go: the bar goes back to its start.
  s.set("PimHero/PimScript.upKey", true);
  // The frame on which isProgress turns true already counts towards the hold, which is why the
  // frame counts below include one extra.
  ASSERT_GT(s.framesUntil([&] { return s.get(target + ".isProgress") == true; }, 5), 0);
  EXPECT_EQ(s.get("progressLine/SpriteRenderer.color")[3], 1.0);
  s.frames(217);  // with the first frame: 218 frames, 3.633 s
  EXPECT_EQ(s.get(target + ".isProgress"), true);
  // After 218 frames at 0.2 a second the bar stands at about 218 / 60 × 0.2 = 0.727, one frame's
  // step of 0.0033 short of the 0.73 that completes it.
  EXPECT_LT(s.get(target + ".progressDelta").get<float>(), 0.73f);
  s.set("PimHero/PimScript.upKey", false);
  s.frames(2);
  EXPECT_EQ(s.get(target + ".isProgress"), false);
  EXPECT_EQ(s.get("progressLine.localPosition"), lineStart);
  EXPECT_EQ(s.get(target + ".progressDelta"), 0.0);
  EXPECT_EQ(s.get("progressLine/SpriteRenderer.color")[3], 0.0);
  EXPECT_EQ(s.get("LevelObjects/levelTarget.active"), true);

  // Hold it the whole 3.65 s: the target is taken.
  s.set("PimHero/PimScript.upKey", true);
  ASSERT_GT(s.framesUntil([&] { return s.get(target + ".isProgress") == true; }, 5), 0);
  // The added 1 is the frame that started the progress, which the wait above has already used up.
  const int taken = s.framesUntil([&] { return s.get("LevelObjects/levelTarget.active") == false; }, 300) + 1;
  // 0.73 / 0.2 = 3.65 s = 219 frames; single-precision sums may need one more.
  EXPECT_GE(taken, 219);
  EXPECT_LE(taken, 220);
  EXPECT_EQ(s.get("LevelObjects/levelTarget.tag"), "Untagged");
  EXPECT_EQ(s.get("PimHero/PimScript.currentAction"), "pimStay");  // the hero heard gotTarget
  EXPECT_EQ(s.get("LevelObjects/ExitDoor.tag"), "endLevel");
  // The trophy flies to the top bar's first slot in 0.75 s and becomes its icon.
  EXPECT_LT(s.get("Slot0/CanvasGroup.alpha").get<float>(), 0.1f);  // fading in over 0.2 s
  // The fade of 0.2 s is 12 frames, so 13 see it finished while the trophy is still in the air.
  s.frames(13);
  EXPECT_EQ(s.get("Slot0/CanvasGroup.alpha"), 1.0);
  EXPECT_EQ(s.get("Trophy.exists"), true);
  // Together with the 13 frames above this makes 47, just past the 45 frames of the 0.75 s flight.
  s.frames(34);
  EXPECT_EQ(s.get("Trophy.exists"), false);
  EXPECT_EQ(s.get("TrophyIcon/Image.sprite"), "heist/trophy");
  EXPECT_EQ(s.get("TrophyIcon/Image.color"), Json::parse("[1.0, 1.0, 1.0, 1.0]"));
}

// The 2 in the first entry of `levels` is what makes this level count as replayed; the Replay case
// of LootSpreading sets only that entry and gets the same 29 per stash.
TEST(LevelTarget, AReplayedLevelShowsMoneyAndFliesNoTrophy) {
  Scenario s(heist(Json::parse(R"([{"set": "GlobalGameSettings.levels", "value": [2,1,0,0,0,0,0,0,0,0,0,0,0]}])")));
  ASSERT_TRUE(s.ok()) << s.describe();
  EXPECT_EQ(s.get("MoneyPile.active"), true);
  EXPECT_EQ(s.get("Trophy.active"), false);
  EXPECT_EQ(s.get("LevelObjects/levelTarget/LevelTargetScript.showFlyTrophy"), false);
  // The stashes give 70 %: 250 / 6 = 41, less 12 (30 % of 41, rounded) = 29.
  EXPECT_EQ(s.get("GlobalGameSettings.moneyInStashes_onLevel"), 29);
}

TEST(AlertDoor, OpensAfterAboutOnePointEightThreeSecondsDropsTheGratesAndSlidesAside) {
  Scenario s(heist());
  ASSERT_TRUE(s.ok()) << s.describe();
  const std::string door = "LevelObjects/alertDoor";
  // The door's and the grate's resting places are read before anything moves, since the slide, the
  // drop and the later reset are measured from them.
  const float closedX = s.x(door);
  EXPECT_EQ(s.get("stairs1a.tag"), "Stairs");
  const float grateOpenY = s.y("grate1");
  heroAt(s, 2.9f, 0.5f);
  ASSERT_EQ(s.get("PimHero/PimScript.objectNearPimName"), "Alerts");
  s.set("PimHero/PimScript.upKey", true);
  ASSERT_GT(s.framesUntil([&] { return s.get(door + "/LevelAlertScript.isProgress") == true; }, 5), 0);
  // 0.73 / 0.4 = 1.825 s is 109.5 frames, so the bar must still be running after frame 109 and can
  // finish on frame 110 at the earliest.
  s.frames(108);  // with the first frame: 109 frames, 1.817 s
  EXPECT_EQ(s.get(door + "/LevelAlertScript.isProgress"), true);
  const int opened = s.framesUntil([&] { return s.get(door + "/LevelAlertScript.isProgress") == false; }, 10);
  EXPECT_GE(opened, 1);  // frame 110 or 111: 0.73 / 0.4 = 1.825 s
  EXPECT_LE(opened, 2);
  EXPECT_EQ(s.get(door + ".tag"), "Untagged");
  EXPECT_EQ(s.get("stairs4b.tag"), "Stairs");
  EXPECT_EQ(s.get("PimHero/PimScript.targetReach"), true);  // the hero heard gotAlert
  // The hero has not been moved: the door lost its tag and the stairs behind it gained theirs, so
  // what he stands next to changes from the alert to the stairs.
  EXPECT_EQ(s.get("PimHero/PimScript.objectNearPimName"), "Stairs");
  EXPECT_EQ(s.get("grate1/GrateScript.status"), "closing");
  // The stairs behind the grates lose their tag as soon as the grates begin to close, not when
  // they reach the floor.
  EXPECT_EQ(s.get("stairs1a.tag"), "Untagged");
  EXPECT_EQ(s.get("stairs1b.tag"), "Untagged");
  EXPECT_EQ(s.get(door + "/LevelAlertScript.doorStatus"), "opening");

  const int slid = s.framesUntil([&] { return s.get(door + "/LevelAlertScript.doorStatus") == "open"; }, 40);
  EXPECT_NEAR(slid, 28, 1);  // 0.7 at 0.025 a frame
  EXPECT_NEAR(s.x(door) - closedX, 0.7f, 0.03f);
  // The grates start with the door, so this wait covers only what is left of their drop after the
  // slide. The full time is slid + dropped, roughly 28 + 27 frames for 0.92 s.
  const int dropped = s.framesUntil([&] { return s.get("grate1/GrateScript.status") == "closed"; }, 80);
  EXPECT_GT(dropped, 0);
  EXPECT_NEAR((slid + dropped) / 60.0f, 0.92f, 0.04f);   // 0.92 at 1 unit per second
  EXPECT_NEAR(grateOpenY - s.y("grate1"), 0.92f, 1e-4);  // and stopped exactly at its end

  // Reset (for scene events): the door slides back, its tag returns, the grates rise.
  s.set("PimHero/PimScript.upKey", false);
  s.call(door + "/LevelAlertScript.resetDoor");
  // No frame has run since resetDoor, so these stairs must be usable again at once. The door's own
  // tag and the stairs behind it are checked only after the way back.
  EXPECT_EQ(s.get("stairs1a.tag"), "Stairs");
  // The slide out took about 28 frames and the drop about 55, so 70 leave room for both to be
  // undone.
  s.frames(70);
  EXPECT_EQ(s.get(door + "/LevelAlertScript.doorStatus"), "closed");
  EXPECT_EQ(s.get(door + ".tag"), "Alerts");
  EXPECT_EQ(s.get("stairs4b.tag"), "Untagged");
  EXPECT_EQ(s.get("grate1/GrateScript.status"), "opened");
  EXPECT_NEAR(s.y("grate1"), grateOpenY, 1e-4);
}

TEST(AlertDoor, TheAlertDoorPerkSpeedsTheBar) {
  Scenario s(heist());
  ASSERT_TRUE(s.ok()) << s.describe();
  s.frames(2);  // after the hero put on his costume (which sets the perks of the costume worn)
  s.set("GlobalGameSettings.skin8LoganAlertDoorSpeed", true);
  // Calls the operation directly, without a hero at the door. The perk has to be set before this
  // call, because the speed is read straight after it with no frame in between.
  s.call("LevelObjects/alertDoor/LevelAlertScript.startProgress");
  EXPECT_NEAR(s.get("LevelObjects/alertDoor/LevelAlertScript.showSpeed").get<float>(), 0.56f, 1e-5);  // 0.4 × 1.4
}

// One row of the loot table: the settings to load the level with and the spread expected from
// them.
struct LootCase {
  // Becomes the last part of the test's name, so it must be unique among the cases and hold only
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
  Json before;  // harness steps setting the state before the level loads
  // Whole units in each filled stash; the division drops the remainder, as in 250 / 6 = 41.
  int perStash;
  int fullStashes;
  // Stashes left in play out of the level's ten; the rest must have become fakes.
  int stashCount;
};

// INSTANTIATE_TEST_SUITE_P puts "Cases/" before the suite name, so the plain TEST(LootSpreading,
// ...) tests below can use the same name without sharing this fixture.
class LootSpreading : public ::testing::TestWithParam<LootCase> {};

TEST_P(LootSpreading, FillsTheDrawnStashesWithTheSeasonLootAndTrophyEffects) {
  const LootCase& c = GetParam();
  Scenario s(heist(c.before));
  ASSERT_TRUE(s.ok()) << s.describe();
  EXPECT_EQ(s.get("GlobalGameSettings.moneyInStashes_onLevel"), c.perStash);
  EXPECT_EQ(s.get("GlobalGameSettings.hidden_stash"), c.fullStashes);
  EXPECT_EQ(s.get("LevelObjects/ScreensInput.hiddenMoneyCount"), c.stashCount);
  int full = 0, total = 0;
  // The stashes left in play must be numbered from hm1 without gaps, whichever ones turned into
  // fakes. Which of them are filled depends on the draw, so the loop counts the full ones instead
  // of expecting particular numbers.
  for (int n = 1; n <= c.stashCount; ++n) {
    const std::string stash = "hm" + std::to_string(n);
    ASSERT_EQ(s.get(stash + ".exists"), true) << stash << " must exist after the fake stashes went";
    const int amount = s.get(stash + "/HiddenMoneyScript.moneyAmount");
    EXPECT_TRUE(amount == 0 || amount == c.perStash) << stash;
    if (amount > 0) ++full;
    total += amount;
  }
  // Full stashes are recognised by holding money, so a case with nothing per stash would have to
  // count none.
  EXPECT_EQ(full, c.perStash > 0 ? c.fullStashes : 0);
  // The level's total is the sum actually laid out, not the sum that was divided: for FranceLevel1
  // it is 6 × 41 = 246, not 250.
  EXPECT_EQ(s.get("LevelObjects/ScreensInput.money_on_level"), total);
  // Fake stashes are out of play.
  int fakes = 0;
  // The fakes share one name, so they are counted by walking through the objects instead of being
  // looked up by path.
  for (GameObject* go : s.engine().allObjects())
    if (go->name() == "fake") {
      ++fakes;
      EXPECT_EQ(go->tag(), "Untagged");
    }
  EXPECT_EQ(fakes, 10 - c.stashCount);
}

// Turns pairs of setting name and value into harness "set" steps, keeping their order. An empty
// list gives an empty array, which leaves the defaults.
Json setSteps(std::initializer_list<std::pair<const char*, Json>> values) {
  Json steps = Json::array();
  for (const auto& [path, value] : values)
    steps.push_back({{"set", std::string("GlobalGameSettings.") + path}, {"value", value}});
  return steps;
}

// Trophies 2, 3 and 6 add whole stashes, so the amount per stash stays the same while the number
// of full ones grows: for trophy 6, 950 / 6 = 158, three more stashes bring 474, and 1424 / 9 is
// 158 again. Trophies 5, 1 and 9 take one, two and three stashes out of play and leave six full.
INSTANTIATE_TEST_SUITE_P(
    Cases, LootSpreading,
    ::testing::Values(
        LootCase{"FranceLevel1", setSteps({}), 41, 6, 10},                           // 250 / 6
        LootCase{"FranceLevel3", setSteps({{"currentLevelNumber", 3}}), 58, 6, 10},  // 350 / 6
        LootCase{"Tutorial", setSteps({{"currentLevelNumber", 0}}), 8, 6, 10},       // 50 / 6
        LootCase{"FranceTrophy2MoreLoot", setSteps({{"trophySlots", Json::array({2, 0, 0})}}), 41, 7,
                 10},  // (250 + 41) / 7
        LootCase{"FranceTrophy5OneFake", setSteps({{"trophySlots", Json::array({5, 0, 0})}}), 41, 6, 9},
        LootCase{"RussiaTrophy1TwoFakes",
                 setSteps({{"currentGameSeason", "russia"}, {"trophySlots", Json::array({1, 0, 0})}}), 100, 6,
                 8},  // 600 / 6
        LootCase{"RussiaTrophy3", setSteps({{"currentGameSeason", "russia"}, {"trophySlots", Json::array({3, 0, 0})}}),
                 100, 8, 10},  // (600 + 200) / 8
        LootCase{"JapanTrophy9ThreeFakes",
                 setSteps({{"currentGameSeason", "japan"}, {"trophySlots", Json::array({9, 0, 0})}}), 158, 6,
                 7},  // 950 / 6
        LootCase{"JapanTrophy6", setSteps({{"currentGameSeason", "japan"}, {"trophySlots", Json::array({6, 0, 0})}}),
                 158, 9, 10},  // (950 + 474) / 9
        LootCase{"Replay", setSteps({{"levels", Json::parse("[2,0,0,0,0,0,0,0,0,0,0,0,0]")}}), 29, 6, 10}),
    [](const ::testing::TestParamInfo<LootCase>& param) { return std::string(param.param.name); });

TEST(LootSpreading, ShadowedStashesAreFilledFirstWithTheNinjaPerkOrTrophyTen) {
  for (const Json& before : {setSteps({{"skin15Ninja", true}}),
                             setSteps({{"currentGameSeason", "japan"}, {"trophySlots", Json::array({10, 0, 0})}})}) {
    Scenario s(heist(before));
    ASSERT_TRUE(s.ok()) << s.describe();
    const Json drawn = s.get("LevelObjects/ScreensInput.tempMoneyNumbers");
    // Must stop the test when it fails, since the next line steps five places into the list.
    ASSERT_EQ(drawn.size(), 6u);
    // The five shadowed numbers come first and in rising order. The sixth is an ordinary draw and
    // is left unchecked.
    EXPECT_EQ(Json(std::vector<int>(drawn.begin(), drawn.begin() + 5)), Json::parse("[2, 4, 6, 8, 10]")) << before;
    for (int n : {2, 4, 6, 8, 10}) EXPECT_GT(s.get("hm" + std::to_string(n) + "/HiddenMoneyScript.moneyAmount"), 0);
  }
}

TEST(LootSpreading, AStashNumberWithoutAnObjectIsSkippedAndAddsNothing) {
  Scenario s(heist());
  ASSERT_TRUE(s.ok()) << s.describe();
  // Take two stashes away and draw again with every stash full.
  s.engine().destroy(*s.engine().find("hm3"));
  s.engine().destroy(*s.engine().find("hm7"));
  s.frames(1);
  s.set("LevelObjects/ScreensInput.moneyNumbers", Json::array());
  // With ten to fill, numbers 3 and 7 are certain to be drawn whatever the seed, so the draw is
  // sure to meet both missing objects.
  s.set("LevelObjects/ScreensInput.hiddenWithMoney", 10);
  s.call("LevelObjects/ScreensInput.generateMoneyOnLevel");
  EXPECT_EQ(s.get("LevelObjects/ScreensInput.tempMoneyNumbers").size(), 10u);
  // The loot is still divided by ten, not by the eight stashes that exist, so the shares of the
  // two missing ones, 50 in all, are laid out nowhere.
  EXPECT_EQ(s.get("LevelObjects/ScreensInput.money_on_level"), 8 * 25);  // 250 / 10 in eight stashes
  // A number that belongs to no stash gives 0.
  EXPECT_EQ(s.call("LevelObjects/ScreensInput.GetRightMoneyIndex", {42}), 0);
}

TEST(LootSpreading, SceneTablesFixTheFirstDrawAndReplaceFakeNumbers) {
  // The scene tables: a replaced number and one the table leaves as it is.
  EXPECT_EQ(game::ScreensInput::fakeStashReplacement("Japan12", 19), 3);
  EXPECT_EQ(game::ScreensInput::fakeStashReplacement("Japan7", 2), 2);
  EXPECT_EQ(game::ScreensInput::fakeStashReplacement("Japan11", 16), 5);
  EXPECT_EQ(game::ScreensInput::fakeStashReplacement("Japan11", 9), 9);
  EXPECT_EQ(game::ScreensInput::fakeStashReplacement("France4", 3), 3);

  // A level named "Japan12": whatever the seed, the first stash to get money is number 5.
  const std::string japan12 = ::testing::TempDir() + "/Japan12.json";
  {
    // The inner block closes both streams, so the copy is fully written before loadFile reads it.
    // The level takes its name from the copy's file name, which is how the sandbox gets the tables
    // of Japan12.
    std::ifstream in(sourcePath("assets/scenes/SandboxHeist.json"));
    std::ofstream out(japan12);
    out << in.rdbuf();
  }
  // Several seeds show that the first number comes from the table and not from a lucky draw.
  // Season and level number are set before the file is loaded, because the stashes are drawn
  // during the load.
  for (int seed : {1, 2, 3}) {
    Scenario s(Json::array({{{"set", "GlobalGameSettings.currentGameSeason"}, {"value", "japan"}},
                            {{"set", "GlobalGameSettings.currentLevelNumber"}, {"value", 12}},
                            {{"loadFile", japan12}},
                            {{"frames", 1}}}),
               {{"seed", seed}});
    ASSERT_TRUE(s.ok()) << s.describe();
    EXPECT_EQ(s.get("LevelObjects/ScreensInput.tempMoneyNumbers")[0], 5) << seed;
  }
}

// One call of moneyWithBonuses: the settings it reads, its two arguments and the result.
struct BonusCase {
  const char* season;
  // Fills trophySlots from the front, so at most three.
  std::vector<int> trophies;
  bool ninja, lupen, shadowed;
  // `credited` is the whole sum paid out, the amount itself included, not just the bonus.
  int amount, credited;
};

TEST(FlyMoney, BonusesByTrophyPerkAndSeasonRoundHalvesToEven) {
  Scenario s(heist());
  ASSERT_TRUE(s.ok()) << s.describe();
  // The cases write straight into the settings shared with the loaded level, where
  // moneyWithBonuses finds the season, trophies and perks.
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  for (const BonusCase& c :
       {BonusCase{"france", {}, false, true, false, 100, 110},  // Lupen 0.1
        BonusCase{"japan", {}, true, false, true, 40, 160},     // Ninja, shadowed: + 3 ×
        BonusCase{"japan", {}, true, false, false, 40, 40},     // not shadowed: nothing
        BonusCase{"france", {12}, false, false, false, 100, 110},
        BonusCase{"france", {12}, false, false, false, 25, 27},  // 2.5 → 2
        BonusCase{"france", {12}, false, false, false, 35, 39},  // 3.5 → 4
        BonusCase{"russia", {11}, false, false, false, 100, 115},
        BonusCase{"japan", {4}, false, false, false, 100, 120}, BonusCase{"japan", {10}, false, false, true, 40, 120},
        BonusCase{"russia", {12}, false, false, false, 100, 100}}) {
    g.currentGameSeason = c.season;
    // Puts the slots back before the case's trophies go in, so a trophy from the previous case
    // cannot add its bonus here.
    g.trophySlots = {0, -1, -1};
    for (size_t i = 0; i < c.trophies.size(); ++i) g.trophySlots[i] = c.trophies[i];
    g.skin15Ninja = c.ninja;
    g.skin9LupenMoreMoney = c.lupen;
    EXPECT_EQ(game::FlyMoneyScript::moneyWithBonuses(c.amount, c.shadowed), c.credited)
        << c.season << " " << c.amount << (c.shadowed ? " shadowed" : "");
  }
}

TEST(FlyMoney, RisesWaitsFliesToTheMoneyIconThenCreditsTheLevelAndTheBarCounts) {
  Scenario s(heist());
  ASSERT_TRUE(s.ok()) << s.describe();
  s.call("TopBar/TopBar.ShowBar");
  // The flight ends at the money icon, so the bar gets time to appear before the icon's position
  // is used.
  s.frames(40);
  GameObject* money = s.engine().instantiate("FlyMoney", {0, -3, 0});
  ASSERT_NE(money, nullptr);
  // Cleared first, so that the 100 credited at the end can only come from setMoney.
  s.set("FlyMoney/FlyMoneyScript.money", 0);
  s.call("FlyMoney/FlyMoneyScript.setMoney", {100, false});
  s.frames(1);
  const Json target = s.get("MoneyIcon.position");
  EXPECT_EQ(s.get("FlyMoney/FlyMoneyScript.endPoint"), target);
  // "up" 10 steps, "delay" 10, "none" 41: 61 physics steps, five in every six frames.
  int steps = 0;
  Json lastPosition;
  const int frames = s.framesUntil(
      [&] {
        // The money object is removed on arrival and cannot be read afterwards, so its position is
        // noted on each frame it still exists. The last one noted is from just before the end,
        // hence the tolerance of 0.1 below.
        if (!s.engine().find("FlyMoney")) return true;
        lastPosition = s.get("FlyMoney.position");
        return false;
      },
      120);
  // Turns frames into physics steps, multiplying first to keep the whole-number division exact
  // enough: 73 frames give 365 / 6 = 60 steps, within 2 of the expected 61.
  steps = frames * 5 / 6;
  EXPECT_NEAR(steps, 61, 2);
  EXPECT_NEAR(lastPosition[0].get<float>(), target[0].get<float>(), 0.1f);
  EXPECT_NEAR(lastPosition[1].get<float>(), target[1].get<float>(), 0.1f);
  EXPECT_EQ(s.get("GlobalGameSettings.levelMoney"), 100);
  s.frames(25);
  // The level's money is credited in one go on arrival, while the bar's own figure is given 25
  // more frames to count up to it.
  EXPECT_EQ(s.get("TopBar/TopBar.moneyTemp"), 100);
}

TEST(FlyCard, RisesThenSettlesExactlyOnTheSecondCardSlot) {
  Scenario s(heist());
  ASSERT_TRUE(s.ok()) << s.describe();
  s.call("TopBar/TopBar.ShowBar");
  s.frames(40);
  ASSERT_NE(s.engine().instantiate("redcard", {-3.3, -0.2, 0}), nullptr);
  s.frames(1);
  const Json slot = s.call("TopBar/TopBar.GetSlotPosition", {1});
  // Unlike the money, the card stays in the scene after its flight, so the wait is for its status
  // and not for the object to disappear.
  const int frames = s.framesUntil([&] { return s.get("redcard/FlyCardScript.status") == "installed"; }, 200);
  EXPECT_NEAR(frames * 5 / 6, 60, 3);  // 10 + 10 + 40 steps
  // Compared without a tolerance: the card has to be set onto the slot at the end, not merely come
  // close to it. Only x and y are checked.
  EXPECT_EQ(s.get("redcard.position")[0], slot[0]);
  EXPECT_EQ(s.get("redcard.position")[1], slot[1]);
  EXPECT_EQ(s.get("redcard.scale"), Json::parse("[1.0, 1.0, 1.0]"));
  EXPECT_EQ(s.get("Slot1/CanvasGroup.alpha"), 1.0);
  // Another second of frames shows that an installed card no longer moves or changes status.
  s.frames(60);
  EXPECT_EQ(s.get("redcard/FlyCardScript.status"), "installed");
  EXPECT_EQ(s.get("redcard.position")[0], slot[0]);
}

}  // namespace
}  // namespace pim::traversal::testing
