// Balance tables and score rules: stars, first completion, rewarded-video money, costumes,
// showcase prices, the day test and the count of levels still to complete.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/global_game_settings.h"
#include "state_fixture.h"

namespace pim::game {
namespace {

using testing::StateTest;

// ---- star rule ----------------------------------------------------------------------------

struct StarCase {
  // Zero or less counts as on time. The limits belong to the better band: 30 over still earns two
  // stars and 60 over still earns one.
  int overTarget;   // completion time minus the level's target time
  bool allStashes;  // every hidden stash found
  int stars;
};

// Each parameter pairs a season with a StarCase, so three seasons and eleven cases give 33 tests.
class StarRule : public StateTest, public ::testing::WithParamInterface<std::tuple<std::string, StarCase>> {};

TEST_P(StarRule, StarsFollowTheTargetTimeOfTheSeason) {
  const auto& [season, c] = GetParam();
  settings_.initVariables("france");
  // Set directly and after initVariables: this selects the season's target times without running
  // the entry into that region.
  settings_.currentGameSeason = season;
  settings_.currentLevelNumber = 9;
  const int target = season == "france" ? 230 : season == "russia" ? 225 : 285;  // level 9 of each table
  settings_.hidden_stash = 2;
  // One stash of two found stands for an incomplete search.
  settings_.current_hidden_stash = c.allStashes ? 2 : 1;

  settings_.setScore(target + c.overTarget);

  EXPECT_EQ(settings_.currentLevelStars, c.stars);
  // Level numbers start at 1 and array indices at 0, so level 9 is stored at index 8.
  EXPECT_EQ(settings_.levelsStars[8], c.stars);
  EXPECT_EQ(settings_.currentLevelTime, target + c.overTarget);
}

// A missed stash caps the result at two stars and does not subtract one: on time it gives 2
// instead of 3, but at 31 over the result is 1 with or without all stashes.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, StarRule,
    ::testing::Combine(::testing::Values("france", "russia", "japan"),
                       ::testing::Values(StarCase{0, true, 3}, StarCase{-50, true, 3}, StarCase{1, true, 2},
                                         StarCase{30, true, 2}, StarCase{31, true, 1}, StarCase{60, true, 1},
                                         StarCase{61, true, 0}, StarCase{500, true, 0}, StarCase{0, false, 2},
                                         StarCase{-100, false, 2}, StarCase{31, false, 1})));

TEST_F(StateTest, ABetterRunIsKeptAndAWorseOneNeverLowersTheStars) {
  settings_.initVariables("france");
  settings_.currentLevelNumber = 1;  // target 145
  // 5 over the target earns two stars. The next run, 255 over, earns none, and the last, 45 under,
  // earns three.
  settings_.setScore(150);
  EXPECT_EQ(settings_.levelsStars[0], 2);
  settings_.setScore(400);
  // currentLevelStars describes the latest run, while levelsStars keeps the best one, so the two
  // may differ.
  EXPECT_EQ(settings_.currentLevelStars, 0);
  EXPECT_EQ(settings_.levelsStars[0], 2);
  settings_.setScore(100);
  EXPECT_EQ(settings_.levelsStars[0], 3);
}

TEST_F(StateTest, SetScoreSavesTheLevelArraysAsOneCommit) {
  settings_.initVariables("russia");
  settings_.initVariables_russia("russia");
  settings_.currentLevelNumber = 2;
  settings_.levels[1] = 2;
  // Drops the commits made by the two initialisations, leaving only those of setScore.
  store_.resetCounts();
  settings_.setScore(100);
  EXPECT_EQ(store_.commits(), 1);
  EXPECT_EQ(memory_.getInt("pim4_ru_levelsStars2", -1), 3);
  // The 2 was set only in memory, so setScore saves the levels array along with the stars.
  EXPECT_EQ(memory_.getInt("pim4_ru_levels2", -1), 2);
  EXPECT_EQ(memory_.getInt("pim4_levelsStars2", -1), 0) << "France's stars are untouched";
}

TEST_F(StateTest, ThirtyNineStarsAskForTheAchievementUntilItIsConfirmed) {
  settings_.initVariables("france");
  std::vector<int> asked;
  std::function<void(bool)> pending;
  // The reporter only records the request and keeps the callback, so the test decides when the
  // service answers and with what result.
  settings_.setAchievementReporter([&](std::string_view name, int number, std::function<void(bool)> done) {
    EXPECT_EQ(name, "get_39_stars_on_season1");
    asked.push_back(number);
    pending = std::move(done);
  });
  settings_.levelsStars.fill(3);
  // Twelve levels with 3 stars and one with 2 make 38, one short of the threshold.
  settings_.levelsStars[12] = 2;
  settings_.currentLevelNumber = 1;
  settings_.setScore(400);  // 38 stars: not yet
  EXPECT_TRUE(asked.empty());

  settings_.currentLevelNumber = 13;
  // A time of 10 raises level 13 from 2 to 3 stars, which completes the 39.
  settings_.setScore(10);  // 39 stars
  ASSERT_EQ(asked, std::vector<int>{7});
  pending(false);  // the service failed: nothing stored, asked again next time
  EXPECT_EQ(settings_.pim4Achievements[6], 0);
  settings_.setScore(10);
  EXPECT_EQ(asked.size(), 2u);
  pending(true);
  // Achievement 7 sits at index 6 in memory and under key number 7 in the store. Both change only
  // after the service confirms.
  EXPECT_EQ(settings_.pim4Achievements[6], 1);
  EXPECT_EQ(memory_.getInt("pim4_achievements7", 0), 1);
  settings_.setScore(10);
  EXPECT_EQ(asked.size(), 2u) << "not asked again once confirmed";
}

TEST_F(StateTest, TheStarTestRunsOnEverySeasonsOwnStars) {
  settings_.initVariables("france");
  settings_.initVariables_japan("japan");
  int asked = 0;
  // The callback is never invoked here; the test only counts the request made with Japan's stars.
  settings_.setAchievementReporter([&](std::string_view, int, std::function<void(bool)>) { ++asked; });
  settings_.levelsStars.fill(3);
  settings_.currentLevelNumber = 4;
  settings_.setScore(1);
  EXPECT_EQ(asked, 1);
}

// ---- first completion ---------------------------------------------------------------------

TEST_F(StateTest, FirstCompletionCompletesTheLevelAndOpensTheNext) {
  // Level 2 is index 1. Completing it raises that element from 1 to 2 and the following one from 0
  // to 1.
  settings_.levels = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  settings_.trophySlots = {4, 0, -1};
  // Distinctive values in slots and storage make any trophy movement during the completion
  // visible.
  settings_.trophiesInStorage[3] = 9;
  const auto slots = settings_.trophySlots;
  const auto storage = settings_.trophiesInStorage;
  settings_.currentLevelNumber = 2;
  settings_.pickUpTrophyAndLevelComplete();
  EXPECT_EQ(settings_.levels[1], 2);
  EXPECT_EQ(settings_.levels[2], 1);
  EXPECT_EQ(settings_.trophySlots, slots) << "a completion never places a trophy";
  EXPECT_EQ(settings_.trophiesInStorage, storage);
}

TEST_F(StateTest, ReplayingACompletedLevelChangesNothing) {
  // Level 2 is already at 2. Opening the next level unconditionally would set it back to 1 and
  // lose its completion.
  settings_.levels = {2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const auto before = settings_.levels;
  settings_.currentLevelNumber = 1;
  settings_.pickUpTrophyAndLevelComplete();
  EXPECT_EQ(settings_.levels, before);
}

TEST_F(StateTest, CompletingLevelThirteenOpensNothingFurther) {
  settings_.levels.fill(2);
  settings_.levels[12] = 1;
  settings_.currentLevelNumber = 13;
  // Level 13 is the last element, so opening a next level would write past the end of the array.
  settings_.pickUpTrophyAndLevelComplete();
  EXPECT_EQ(settings_.levels[12], 2);
  for (int v : settings_.levels) EXPECT_EQ(v, 2);
}

// ---- tables -------------------------------------------------------------------------------

TEST_F(StateTest, LastOpenLevelAndRewardedVideoMoney) {
  settings_.levels.fill(0);
  EXPECT_EQ(settings_.get_last_open_level(), 0);
  EXPECT_EQ(settings_.get_reward_ads_sum(), 125) << "all locked: the level-1 amount";
  settings_.levels = {2, 2, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  // The result is an index from 0: the fifth level is the last one open, which gives 4. All locked
  // also gives 0, so 0 does not prove that level 1 is open.
  EXPECT_EQ(settings_.get_last_open_level(), 4);
  EXPECT_EQ(settings_.get_reward_ads_sum(), 225);
  settings_.currentGameSeason = "russia";
  EXPECT_EQ(settings_.get_reward_ads_sum(), 400);
  settings_.currentGameSeason = "japan";
  EXPECT_EQ(settings_.get_reward_ads_sum(), 575);
  settings_.levels.fill(2);
  EXPECT_EQ(settings_.get_reward_ads_sum(), 775);
  settings_.currentGameSeason = "moon";
  // An unknown season yields no money, even with all levels completed.
  EXPECT_EQ(settings_.get_reward_ads_sum(), 0);
}

TEST_F(StateTest, CostumeCatalogueMapsMenuIndicesToSkins) {
  struct Case {
    int menuIndex;
    int skin;
    int reportedIndex;
  };
  // The menu index is not the skin number: index 2 selects skin 5. Indices 22 to 24 select pack
  // skins, for which getCostumeNumber reports 0, the same as for index 0.
  for (const Case& c : {Case{0, 1, 0}, Case{2, 5, 2}, Case{10, 22, 10}, Case{13, 18, 13}, Case{21, 20, 21},
                        Case{22, 26, 0}, Case{23, 27, 0}, Case{24, 28, 0}}) {
    settings_.setupPimCostume(c.menuIndex);
    EXPECT_EQ(settings_.currentPimGameCostume, c.skin) << "menu index " << c.menuIndex;
    EXPECT_EQ(settings_.getCostumeNumber(), c.reportedIndex) << "menu index " << c.menuIndex;
  }
  settings_.setupPimCostume(25);  // out of the catalogue: ignored
  // 28 is left from the last pass of the loop, which shows that the rejected index keeps the
  // previous costume.
  EXPECT_EQ(settings_.currentPimGameCostume, 28);
  EXPECT_EQ(settings_.costumePrices[18], 2500);
  EXPECT_EQ(settings_.unlockCostumeInLevel[14], "russia_8");
  EXPECT_EQ(settings_.unlockCostumeInLevel[11], "") << "bonus costumes have no unlock level";
}

TEST_F(StateTest, ChangePricesCopiesTheSeasonsShowcasePrices) {
  struct Case {
    const char* season;
    int second, third;
  };
  // France comes last so that its prices have to replace Japan's and cannot simply be values left
  // from the start.
  for (const Case& c : {Case{"russia", 3500, 5500}, Case{"japan", 6000, 8500}, Case{"france", 1500, 2500}}) {
    settings_.currentGameSeason = c.season;
    settings_.change_prices();
    EXPECT_EQ(settings_.trophySlotPrice2, c.second) << c.season;
    EXPECT_EQ(settings_.trophySlotPrice3, c.third) << c.season;
  }
}

// ---- day test -----------------------------------------------------------------------------

struct DayCase {
  const char* now;
  const char* firstStart;
  bool dayPassed;
};

class DayTest : public StateTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DayTest, ADayHasPassedOnlyForPlainDecimalTimes) {
  settings_.currentTime = GetParam().now;
  settings_.timestamp = GetParam().firstStart;
  EXPECT_EQ(settings_.isOneDayLeft(), GetParam().dayPassed)
      << "now \"" << GetParam().now << "\", first start \"" << GetParam().firstStart << "\"";
}

// A day is 86400 seconds and the limit is inclusive: 1700086400 minus 1700000000 passes, one
// second less does not. Both strings must be plain digits. A start of "-5" would otherwise give a
// huge difference and pass, and the 23-digit time does not fit in 64 bits.
INSTANTIATE_TEST_SUITE_P(Table, DayTest,
                         ::testing::Values(DayCase{"1700086400", "1700000000", true},
                                           DayCase{"1700086399", "1700000000", false},
                                           DayCase{"1800000000", "1700000000", true}, DayCase{"86400", "0", true},
                                           DayCase{"0", "1700000000", false},  // failed fetch
                                           DayCase{"0", "0", false},
                                           // Not plain decimal numbers: never a day.
                                           DayCase{"1.8e9", "0", false}, DayCase{" 1800000000", "0", false},
                                           DayCase{"1800000000\n", "0", false}, DayCase{"+1800000000", "0", false},
                                           DayCase{"<html>busy</html>", "0", false}, DayCase{"", "0", false},
                                           DayCase{"99999999999999999999999", "0", false},
                                           DayCase{"1800000000", "-5", false}, DayCase{"1800000000", "", false}));

// ---- levels still to complete -------------------------------------------------------------

TEST_F(StateTest, LevelStatusCountsTheStoredLevelsNotYetCompleted) {
  settings_.levels[0] = 0;
  // Nothing is stored at this point, so the 13 comes from levels[0] being 0 in memory. Once that
  // is 1, the same empty store gives 0.
  EXPECT_EQ(settings_.GetLevelStatus("pim4_levels"), 13) << "training level not done";

  settings_.levels[0] = 1;
  EXPECT_EQ(settings_.GetLevelStatus("pim4_ru_levels"), 0) << "Russia never entered";

  struct Case {
    std::vector<int> stored;
    int left;
  };
  // Only a stored 2 counts as completed: three of them leave 10, whether the fourth level is at 1
  // or its key is absent.
  for (const Case& c :
       {Case{{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 13}, Case{{2, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 10},
        Case{{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 0}, Case{{2, 2, 2}, 10}}) {
    // Without this, the 13 completed levels of the third case would fill the gaps of the last one,
    // which stores three keys.
    memory_.deleteAll();
    for (std::size_t i = 0; i < c.stored.size(); ++i)
      memory_.setInt("pim4_levels" + std::to_string(i + 1), c.stored[i]);
    EXPECT_EQ(settings_.GetLevelStatus("pim4_levels"), c.left);
  }
}

}  // namespace
}  // namespace pim::game
