// The progress clear of each season, in memory and in the store.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/state/global_game_settings.h"
#include "platform/core/log.h"
#include "state_fixture.h"

namespace pim::game {
namespace {

using testing::StateTest;

// Clears seasons from a save full of progress and checks which values reset, which stay and what
// reaches the store. Each ClearCase row holds the results that differ between seasons; SetUp fills
// and saves all three seasons, then the test clears the row's season and compares both the
// settings in memory and the stored keys. The remaining tests cover clearing every season followed
// by a restart, an unknown season name, and bonus counts out of range.
struct ClearCase {
  const char* season;
  const char* stemPrefix;              // "pim4_", "pim4_ru_", "pim4_jp_"
  // France resets all six flags, Russia the last two, Japan none.
  std::array<int, 6> gadgets;          // firstOpenGadget after the clear
  int firstClearedCostume;             // costumes from this menu index on are cleared (France: all)
  // A clear locks the seasons after the cleared one: France leaves {1, 0, 0}, Russia {1, 1, 0},
  // and Japan, being last, locks nothing.
  std::array<int, 3> seasonsInMemory;  // game_seasons after the clear
  int firstLevel;                      // levels[0] after the clear
};

// StateTest already brings in ::testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class ProgressClear : public StateTest, public ::testing::WithParamInterface<ClearCase> {
protected:
  // A player with progress everywhere: every level of every season completed with stars,
  // trophies placed, costumes bought, both other regions unlocked.
  void SetUp() override {
    // Must be stored before initVariables, which reads the region locks into game_seasons.
    memory_.setInt("chapterUnlocked_1", 1);
    memory_.setInt("chapterUnlocked_2", 1);
    settings_.initVariables("france");
    // Saves go to the keys of the season initialised last, so each fill has to follow its own init
    // call. Otherwise one season's keys would be filled twice and another's left without progress.
    fillSeason();
    settings_.initVariables_russia("russia");
    fillSeason();
    settings_.initVariables_japan("japan");
    fillSeason();
    settings_.lifetime_wins = 30;
    settings_.lifetime_rounds_played = 50;
    settings_.saveParam("pim4_lifetime_wins", 30);
    settings_.firstOpenSecretRoom = 1;
    settings_.bonusCostumes = {1, 1, 1};
    settings_.boughtCostumes.fill(1);
    settings_.unlockedCostumes.fill(1);
    settings_.currentPimGameCostume = 18;
    settings_.timestamp = "1600000000";
    settings_.currentTime = "1700000000";
    // The costume values above were set after the last fillSeason(), so they need a save of their
    // own to reach the store.
    settings_.savePimsRoomProgress();
  }

  void fillSeason() {
    // The filled values differ from the cleared ones, so an element that the clear skips shows up
    // in the comparison.
    settings_.levels.fill(2);
    settings_.levelsStars.fill(3);
    settings_.firstOpenLevel.fill(1);
    settings_.trophySlots = {1, 2, 3};
    settings_.trophiesInStorage.fill(4);
    settings_.firstOpenTrophy.fill(1);
    settings_.firstOpenGadget.fill(1);
    settings_.saveLevelsProgress();
    settings_.savePimsRoomProgress();
  }
};

TEST_P(ProgressClear, ClearsOneSeasonAndWritesItBackInOneCommit) {
  const ClearCase& c = GetParam();
  const std::string p = c.stemPrefix;
  // Drops the saves made by SetUp from the count, so the single commit checked below belongs to
  // the clear.
  store_.resetCounts();

  settings_.clearProgress(c.season);

  EXPECT_EQ(store_.commits(), 1);
  EXPECT_TRUE(settings_.clearIsComplete);
  // SetUp ends in Japan. For France and Russia the clear must therefore change the season before
  // it writes, or the cleared arrays would land under Japan's keys.
  EXPECT_EQ(settings_.currentGameSeason, c.season);
  EXPECT_EQ(settings_.game_seasons, c.seasonsInMemory);
  EXPECT_EQ(settings_.lifetime_wins, 0);
  EXPECT_EQ(settings_.lifetime_rounds_played, 0);
  EXPECT_EQ(settings_.currentPimGameCostume, 1);
  EXPECT_EQ(settings_.firstOpenSecretRoom, std::string(c.season) == "france" ? 0 : 1);
  EXPECT_EQ(settings_.trophySlots, (std::array<int, 3>{0, -1, -1}));
  EXPECT_EQ(settings_.firstOpenGadget, c.gadgets);
  EXPECT_EQ(settings_.trophiesInStorage, (std::array<int, 12>{}));
  EXPECT_EQ(settings_.timestamp, "1700000000") << "the daily-income reference becomes now";
  // Sets the first element; the other twelve are zero through aggregate initialisation.
  std::array<int, 13> levels{c.firstLevel};
  EXPECT_EQ(settings_.levels, levels);
  EXPECT_EQ(settings_.levelsStars, (std::array<int, 13>{}));
  EXPECT_EQ(settings_.firstOpenTrophy, (std::array<int, 13>{}));

  const int seasonIndex = std::string(c.season) == "france" ? 0 : std::string(c.season) == "russia" ? 1 : 2;
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(settings_.bonusCostumes[static_cast<std::size_t>(i)], i == seasonIndex ? 0 : 1) << i;

  for (int i = 0; i < 22; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // For Russia the first cleared index is 11 + 1 = 12, so 0 to 11 stay bought and 12 to 21 go.
    // France keeps just index 0 bought but 0 to 2 unlocked, which is why the two arrays have
    // separate expectations.
    const bool cleared = i >= c.firstClearedCostume;
    EXPECT_EQ(settings_.boughtCostumes[at], i == 0 ? 1 : (cleared ? 0 : 1)) << "bought " << i;
    const int unlocked = std::string(c.season) == "france" ? (i < 3 ? 1 : 0) : (cleared ? 0 : 1);
    EXPECT_EQ(settings_.unlockedCostumes[at], unlocked) << "unlocked " << i;
    // Costumes share one set of keys across the seasons, numbered from 1: index 0 is stored as
    // pim4_franceCostumes1.
    EXPECT_EQ(memory_.getInt("pim4_franceCostumes" + std::to_string(i + 1), -9), settings_.boughtCostumes[at]);
  }

  // The season's stems hold the cleared arrays; the other seasons keep theirs.
  for (int i = 1; i <= 13; ++i) {
    EXPECT_EQ(memory_.getInt(p + "levels" + std::to_string(i), -9), i == 1 ? c.firstLevel : 0) << i;
    EXPECT_EQ(memory_.getInt(p + "levelsStars" + std::to_string(i), -9), 0) << i;
  }
  EXPECT_EQ(memory_.getInt(p + "trophySlots1", -9), 0);
  EXPECT_EQ(memory_.getInt(p + "trophySlots2", -9), -1);
  for (const char* other : {"pim4_", "pim4_ru_", "pim4_jp_"}) {
    if (std::string(other) == p) continue;
    EXPECT_EQ(memory_.getInt(std::string(other) + "levels5", -9), 2) << other;
    EXPECT_EQ(memory_.getInt(std::string(other) + "trophySlots3", -9), 3) << other;
  }
  // Region locks, counters and the time stamp are not cleared in the store.
  EXPECT_EQ(memory_.getInt("chapterUnlocked_1", -9), 1);
  EXPECT_EQ(memory_.getInt("chapterUnlocked_2", -9), 1);
  // The wins are 0 in memory but still 30 here, so the next initVariables brings them back.
  EXPECT_EQ(memory_.getInt("pim4_lifetime_wins", -9), 30);
  // The new reference time is in memory alone; the clear does not write it to the store.
  EXPECT_EQ(memory_.getString("timestamp", "?"), "0");
}

INSTANTIATE_TEST_SUITE_P(EverySeason, ProgressClear,
                         ::testing::Values(ClearCase{"france", "pim4_", {0, 0, 0, 0, 0, 0}, 1, {1, 0, 0}, 0},
                                           // 11 + bonusCostumes[0] (1)
                                           ClearCase{"russia", "pim4_ru_", {1, 1, 1, 1, 0, 0}, 12, {1, 1, 0}, 1},
                                           // 15 + bonusCostumes[0] + bonusCostumes[1] (1 + 1)
                                           ClearCase{"japan", "pim4_jp_", {1, 1, 1, 1, 1, 1}, 17, {1, 1, 1}, 1}),
                         [](const auto& param) { return std::string(param.param.season); });

TEST_F(StateTest, TheGlobalMapClearLocksRegionsOnlyUntilTheNextStart) {
  memory_.setInt("chapterUnlocked_1", 1);
  memory_.setInt("chapterUnlocked_2", 1);
  settings_.initVariables("france");
  ASSERT_EQ(settings_.game_seasons, (std::array<int, 3>{1, 1, 1}));
  for (const char* season : {"japan", "russia", "france"}) settings_.clearProgress(season);
  EXPECT_EQ(settings_.game_seasons, (std::array<int, 3>{1, 0, 0})) << "locked for the rest of the run";

  settings_.resetToDefaults();  // the next start
  // The clears left chapterUnlocked_1 and chapterUnlocked_2 at 1 in the store, so this init opens
  // both regions again, while the cleared levels stay cleared.
  settings_.initVariables("france");
  EXPECT_EQ(settings_.game_seasons, (std::array<int, 3>{1, 1, 1}));
  EXPECT_EQ(settings_.levels, (std::array<int, 13>{}));
}

TEST_F(StateTest, AnUnknownSeasonIsNotCleared) {
  settings_.initVariables("france");
  settings_.levels[3] = 2;
  store_.resetCounts();
  settings_.clearProgress("mars");
  // No write at all, not merely no commit: the name is rejected before anything is changed.
  EXPECT_EQ(store_.writes(), 0);
  EXPECT_EQ(settings_.levels[3], 2);
  EXPECT_FALSE(settings_.clearIsComplete);
}

TEST_F(StateTest, StoredBonusCountsBeyondTheCostumeListAreBoundedBeforeAnyArithmetic) {
  // A damaged or edited save: bonus counts at the int limits (11 + count would overflow).
  memory_.setInt("pim4_bonusCostumes1", 2147483647);
  // Written as a difference because 2147483648 does not fit an int, so the lowest int cannot be
  // spelled as one negated literal.
  memory_.setInt("pim4_bonusCostumes2", -2147483647 - 1);
  memory_.setInt("pim4_bonusCostumes3", 2);
  pim::log::Capture capture;
  settings_.initVariables("france");
  // Counts are bounded to 0 to 22, the length of the costume list; the 2 is in range and passes
  // unchanged.
  EXPECT_EQ(settings_.bonusCostumes, (std::array<int, 3>{22, 0, 2}));
  EXPECT_TRUE(capture.contains("pim4_bonusCostumes1", pim::log::Level::Warning)) << capture.text();
  settings_.boughtCostumes.fill(1);
  // 15 + 22 + 0 = 37 is past the last index, 21, so the bought costumes all stay.
  settings_.clearProgress("japan");  // 15 + bonus 1 + bonus 2: every costume lies before it
  EXPECT_TRUE(settings_.clearIsComplete);
  EXPECT_EQ(settings_.boughtCostumes[21], 1);
  // Set past the list from outside the store (the harness), the clear bounds it the same way.
  settings_.bonusCostumes = {2147483647, 2147483647, 0};
  // Unbounded, 11 + 2147483647 would overflow a signed int, which is undefined behaviour, so the
  // bound has to be applied before the sum.
  settings_.clearProgress("russia");
  EXPECT_TRUE(settings_.clearIsComplete);
}

}  // namespace
}  // namespace pim::game
