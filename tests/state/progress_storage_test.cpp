// Progress in the key-value store: seeding on a first start and on a first entry into Russia
// and Japan, loading a returning player, the array layout, the saves and the progress clear.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/state/global_game_settings.h"
#include "platform/core/log.h"
#include "state_fixture.h"

namespace pim::game {
namespace {

using testing::StateTest;

// Runs GlobalGameSettings against an in-memory store behind a commit counter, so a test can check
// both what was stored and how many separate commits it took. Tests prepare old saves through
// memory_, which bypasses the counter, while the settings read and write through store_. An
// initVariables call then seeds missing progress or loads existing progress into the fields, and
// the save methods write the fields back under the keys of the current season. Whole-array saves
// need such a load first; single-value operations do not. Arrays are stored as one key per
// element, numbered from 1.
std::string key(const std::string& stem, int number) { return stem + std::to_string(number); }

// Checks the stored array under `stem` against `expected`.
template <std::size_t N>
void expectStored(const pim::store::KeyValueStore& store, const std::string& stem, const std::array<int, N>& expected) {
  // Array index and key number differ by one: expected[3] of pim4_levels is compared with
  // pim4_levels4.
  for (std::size_t i = 0; i < N; ++i) {
    // In a helper, ASSERT returns only from the helper, so a missing key ends the check of this
    // array and the calling test goes on.
    ASSERT_TRUE(store.hasKey(key(stem, static_cast<int>(i) + 1))) << key(stem, static_cast<int>(i) + 1);
    // None of the expected arrays contains -99, so a read that falls back to the default cannot
    // pass for a stored 0 or -1.
    EXPECT_EQ(store.getInt(key(stem, static_cast<int>(i) + 1), -99), expected[i]) << key(stem, static_cast<int>(i) + 1);
  }
}

TEST_F(StateTest, AFirstStartSeedsEveryFranceAndSharedKeyInOneCommit) {
  settings_.initVariables("france");

  // One commit means that all the seeding writes share a single outermost batch; a write outside
  // it would raise the count.
  EXPECT_EQ(store_.commits(), 1);
  EXPECT_TRUE(settings_.initComplete);
  expectStored(memory_, "pim4_levels", std::array<int, 13>{});
  expectStored(memory_, "pim4_levelsStars", std::array<int, 13>{});
  expectStored(memory_, "pim4_firstOpenLevel", std::array<int, 13>{});
  // Only the first slot starts at 0 and the others at -1, so seeding this array with plain zeros
  // would fail here.
  expectStored(memory_, "pim4_trophySlots", std::array<int, 3>{0, -1, -1});
  expectStored(memory_, "pim4_trophiesInStorage", std::array<int, 12>{});
  expectStored(memory_, "pim4_firstOpenTrophy", std::array<int, 13>{});
  expectStored(memory_, "pim4_firstOpenGadget", std::array<int, 6>{1, 0, 0, 0, 0, 0});
  expectStored(memory_, "pim4_bonusCostumes", std::array<int, 3>{});
  expectStored(memory_, "pim4_achievements", std::array<int, 10>{});
  // The braces set only the leading elements and the rest become 0: one costume is bought, and the
  // next line has three unlocked.
  std::array<int, 22> bought{1};
  std::array<int, 22> unlocked{1, 1, 1};
  expectStored(memory_, "pim4_franceCostumes", bought);
  expectStored(memory_, "pim4_franceFirstCostumes", unlocked);
  // The stored arrays end at number 22, so number 23 would be the first pack costume, index 22 in
  // memory.
  EXPECT_FALSE(memory_.hasKey("pim4_franceCostumes23")) << "pack costumes are not stored";
  // The default of -1 separates a stored 0 from an absent key.
  EXPECT_EQ(memory_.getInt("chapterUnlocked_1", -1), 0);
  EXPECT_EQ(memory_.getInt("chapterUnlocked_2", -1), 0);
  EXPECT_FALSE(memory_.hasKey("chapterUnlocked_0")) << "only written when a region is saved";
  EXPECT_EQ(memory_.getString("timestamp", "?"), "0");
  for (const char* k :
       {"pim4_lifetime_rounds_played", "pim4_lifetime_wins", "pim4_firstOpenSecretRoom", "pim4_justBoughtCostume"})
    EXPECT_EQ(memory_.getInt(k, -1), 0) << k;
  EXPECT_EQ(memory_.getInt("pim4_currentPimGameCostume", -1), 1);
  // Pack costumes are owned and visible in memory.
  for (std::size_t i = 22; i < 25; ++i) {
    // Indices 22 to 24 have no stored key, so initialisation itself has to set them to 1.
    EXPECT_EQ(settings_.boughtCostumes[i], 1);
    EXPECT_EQ(settings_.unlockedCostumes[i], 1);
  }
}

TEST_F(StateTest, AReturningPlayerIsLoadedNotOverwritten) {
  memory_.setInt("chapterUnlocked_1", 1);
  memory_.setInt("pim4_lifetime_wins", 17);
  memory_.setInt("pim4_currentPimGameCostume", 9);
  memory_.setString("timestamp", "1700000000");
  memory_.setInt("pim4_justBoughtCostume", 13);
  // Gives levels 1 to 5 the value 2, level 6 the value 1 and levels 7 to 13 the value 0, which is
  // the array expected after loading.
  for (int i = 1; i <= 13; ++i) memory_.setInt(key("pim4_levels", i), i <= 5 ? 2 : (i == 6 ? 1 : 0));
  memory_.setInt("pim4_levelsStars1", 3);
  memory_.setInt("pim4_trophySlots1", 4);
  memory_.setInt("pim4_trophySlots2", 0);
  memory_.setInt("pim4_trophySlots3", -1);
  memory_.setInt("pim4_franceCostumes1", 1);
  memory_.setInt("pim4_franceCostumes4", 1);
  store_.resetCounts();

  settings_.initVariables("france");

  EXPECT_EQ(settings_.game_seasons[1], 1);
  EXPECT_EQ(settings_.lifetime_wins, 17);
  EXPECT_EQ(settings_.currentPimGameCostume, 9);
  EXPECT_EQ(settings_.timestamp, "1700000000");
  EXPECT_EQ(settings_.justBoughtCostume, 13);
  EXPECT_EQ(settings_.levels, (std::array<int, 13>{2, 2, 2, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(settings_.levelsStars[0], 3);
  EXPECT_EQ(settings_.trophySlots, (std::array<int, 3>{4, 0, -1}));
  // Key number 4 lands at index 3.
  EXPECT_EQ(settings_.boughtCostumes[3], 1);
  EXPECT_EQ(memory_.getInt("pim4_levels1", -1), 2) << "stored progress stays";
  EXPECT_EQ(memory_.getInt("pim4_currentPimGameCostume", -1), 9);
}

TEST_F(StateTest, AMissingLaterElementOrATextValueLoadsAsZero) {
  memory_.setInt("pim4_levels1", 2);
  memory_.setInt("pim4_levels2", 1);
  memory_.setString("pim4_levels4", "two");  // damaged: not an integer
  // Leaves 1 at indices 2 to 4, whose keys are missing or damaged. Loading has to replace them
  // with 0; skipping unreadable elements would keep the old values.
  settings_.levels = {0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  memory_.setString("pim4_currentPimGameCostume", "nine");

  settings_.initVariables("france");

  EXPECT_EQ(settings_.levels, (std::array<int, 13>{2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(memory_.hasKey("pim4_levels3")) << "loading an array writes nothing";
  // The fallback differs from that of the array elements: an unreadable costume becomes 1, not 0.
  EXPECT_EQ(settings_.currentPimGameCostume, 1) << "a text value reads as the default costume";
}

TEST_F(StateTest, AFirstEntryIntoRussiaSeedsFreshRussianProgress) {
  settings_.initVariables("france");
  // These values exist only in memory. The first entry into Russia must replace the levels, stars
  // and trophies, but carry over the gadgets and the costume.
  settings_.levels = {2, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  settings_.levelsStars[0] = 3;
  settings_.trophySlots = {3, 1, 0};
  settings_.trophiesInStorage[0] = 2;
  settings_.firstOpenGadget = {1, 1, 0, 0, 0, 0};
  settings_.currentPimGameCostume = 13;
  store_.resetCounts();

  settings_.initVariables_russia("russia");

  EXPECT_EQ(store_.commits(), 1);
  EXPECT_EQ(settings_.currentGameSeason, "russia");
  // Level 1 starts at 1 here, whereas a first start in France seeds it with 0.
  expectStored(memory_, "pim4_ru_levels", std::array<int, 13>{1});
  expectStored(memory_, "pim4_ru_levelsStars", std::array<int, 13>{});
  expectStored(memory_, "pim4_ru_firstOpenLevel", std::array<int, 13>{});
  expectStored(memory_, "pim4_ru_trophySlots", std::array<int, 3>{0, -1, -1});
  expectStored(memory_, "pim4_ru_trophiesInStorage", std::array<int, 12>{});
  expectStored(memory_, "pim4_ru_firstOpenTrophy", std::array<int, 13>{});
  expectStored(memory_, "pim4_ru_firstOpenGadget", std::array<int, 6>{1, 1, 0, 0, 0, 0});  // inherited
  EXPECT_EQ(settings_.trophySlots, (std::array<int, 3>{0, -1, -1}));
  EXPECT_EQ(settings_.levels[0], 1);
  EXPECT_EQ(settings_.levels[3], 0);
  EXPECT_EQ(memory_.getInt("pim4_currentPimGameCostume", -1), 13) << "the costume worn is written";
  // France's levels[3] was set to 1 but not saved, so the seeded 0 must remain. A 1 here would
  // mean that entering Russia wrote the old fields to France's keys.
  EXPECT_EQ(memory_.getInt("pim4_levels4", -1), 0) << "France's stored progress is untouched";
}

TEST_F(StateTest, ReenteringRussiaLoadsItsStoredProgress) {
  settings_.initVariables("france");
  settings_.initVariables_russia("russia");
  settings_.levels[1] = 2;
  settings_.levels[2] = 1;
  settings_.trophySlots = {2, 0, -1};
  // Both saves are needed: the room save covers the trophy slots and the level save covers the
  // levels array.
  settings_.savePimsRoomProgress();
  settings_.saveLevelsProgress();
  settings_.initVariables("france");
  // Shows that the fields now hold France's values, so the 2 found after re-entry can only come
  // from Russia's stored keys.
  EXPECT_EQ(settings_.levels[1], 0);

  settings_.initVariables_russia("russia");
  EXPECT_EQ(settings_.levels[1], 2);
  EXPECT_EQ(settings_.levels[2], 1);
  EXPECT_EQ(settings_.trophySlots, (std::array<int, 3>{2, 0, -1}));
}

TEST_F(StateTest, JapanUnlocksEveryGadgetWhateverIsStored) {
  settings_.initVariables("france");
  // Stores every gadget as 0, so the ones expected below cannot be the result of loading.
  for (int i = 1; i <= 6; ++i) memory_.setInt(key("pim4_jp_firstOpenGadget", i), 0);
  memory_.setInt("pim4_jp_levels1", 1);
  settings_.initVariables_japan("japan");
  EXPECT_EQ(settings_.firstOpenGadget, (std::array<int, 6>{1, 1, 1, 1, 1, 1}));
  // No trophy slot key was stored beforehand, so this array is seeded even though Japanese level
  // and gadget keys already exist.
  expectStored(memory_, "pim4_jp_trophySlots", std::array<int, 3>{0, -1, -1});
  settings_.savePimsRoomProgress();
  expectStored(memory_, "pim4_jp_firstOpenGadget", std::array<int, 6>{1, 1, 1, 1, 1, 1});
}

TEST_F(StateTest, TheCostumeWornSurvivesEveryChangeOfSeason) {
  memory_.setInt("pim4_currentPimGameCostume", 9);
  settings_.initVariables("france");
  ASSERT_EQ(settings_.currentPimGameCostume, 9);
  // The argument is a menu index, while currentPimGameCostume holds the skin number, hence 13 in
  // and 18 out.
  settings_.setupPimCostume(13);  // skin 18
  settings_.initVariables_russia("russia");
  EXPECT_EQ(settings_.currentPimGameCostume, 18);
  settings_.initVariables_japan("japan");
  EXPECT_EQ(settings_.currentPimGameCostume, 18);
  EXPECT_EQ(memory_.getInt("pim4_currentPimGameCostume", -1), 18);
  settings_.initVariables("france");  // the one initialisation that reloads it
  // The store held 9 at the start but 18 by now, so the reload keeps the costume worn last.
  EXPECT_EQ(settings_.currentPimGameCostume, 18);
}

TEST_F(StateTest, RoomAndLevelSavesAreOneCommitEach) {
  settings_.initVariables("france");
  store_.resetCounts();
  settings_.savePimsRoomProgress();
  EXPECT_EQ(store_.commits(), 1);
  // Each element counts as one write, 82 in all. The terms match one single value, 6 gadgets, 3
  // trophy slots, 12 stored trophies, 13 first-open trophies, 3 bonus costumes and two costume
  // arrays of 22.
  EXPECT_EQ(store_.writes(), 1 + 6 + 3 + 12 + 13 + 3 + 2 * 22);
  store_.resetCounts();
  settings_.saveLevelsProgress();
  EXPECT_EQ(store_.commits(), 1);
  EXPECT_EQ(store_.writes(), 3 * 13);
  store_.resetCounts();
  settings_.game_seasons[1] = 1;
  settings_.SaveChapterProgress();
  EXPECT_EQ(store_.commits(), 1);
  // This key is absent after a first start and appears with the chapter save.
  EXPECT_EQ(memory_.getInt("chapterUnlocked_0", -1), 1);
  EXPECT_EQ(memory_.getInt("chapterUnlocked_1", -1), 1);
}

TEST_F(StateTest, WholeArraySavesWaitUntilTheProgressHasBeenLoaded) {
  memory_.setInt("pim4_levels1", 2);
  memory_.setInt("pim4_trophySlots1", 5);
  memory_.setInt("chapterUnlocked_1", 1);
  pim::log::Capture capture;
  // No initVariables call has run, so the fields still hold defaults. Each of these four calls has
  // to hold back, or it would overwrite or erase the prepared save.
  settings_.savePimsRoomProgress();
  settings_.saveLevelsProgress();
  settings_.SaveChapterProgress();
  settings_.clearProgress("france");
  // Deletions count as writes too, so this also covers clearProgress.
  EXPECT_EQ(store_.writes(), 0) << "defaults must never replace a save";
  EXPECT_EQ(memory_.getInt("pim4_levels1", -1), 2);
  EXPECT_TRUE(capture.contains("has not been loaded", pim::log::Level::Warning));
}

TEST_F(StateTest, SingleValueOperations) {
  // Runs without initVariables: single values can be read and written before progress is loaded,
  // and an absent key reads as 0.
  EXPECT_EQ(settings_.loadParam("pim4_lifetime_wins"), 0);
  settings_.saveParam("pim4_lifetime_wins", 4);
  EXPECT_EQ(settings_.loadParam("pim4_lifetime_wins"), 4);
  memory_.setString("muteAudio", "yes");
  EXPECT_EQ(settings_.loadParam("muteAudio"), 0) << "a text value reads as 0";

  EXPECT_EQ(settings_.loadTimestamp(), "");
  settings_.timestamp = "1700000123";
  settings_.saveTimestamp();
  EXPECT_EQ(settings_.loadTimestamp(), "1700000123");

  settings_.SaveJustBoughtCostume(27);
  EXPECT_EQ(settings_.justBoughtCostume, 27);
  EXPECT_EQ(memory_.getInt("pim4_justBoughtCostume", -1), 27);
}

TEST_F(StateTest, LevelClearsKeepTheFirstPosition) {
  settings_.levels.fill(2);
  settings_.levelsStars.fill(3);
  settings_.firstOpenLevel.fill(1);
  settings_.ClearLevels();
  settings_.ClearLevelsStars();
  settings_.ClearFirstOpenLevels();
  // Only ClearLevels spares its first element, here the 2 at index 0; the other two clears set all
  // 13 elements to 0.
  EXPECT_EQ(settings_.levels, (std::array<int, 13>{2}));
  EXPECT_EQ(settings_.levelsStars, (std::array<int, 13>{}));
  EXPECT_EQ(settings_.firstOpenLevel, (std::array<int, 13>{}));
}

TEST_F(StateTest, NoStoreAttachedMeansDefaultsAndNoCrash) {
  settings_.setStore(nullptr);
  pim::log::Capture capture;
  settings_.initVariables("france");
  settings_.savePimsRoomProgress();
  settings_.saveParam("x", 1);
  EXPECT_EQ(settings_.loadParam("x"), 0);
  EXPECT_TRUE(settings_.initComplete);
  // initComplete alone does not prove that progress was read: without a store it turns true while
  // progressLoaded() stays false.
  EXPECT_FALSE(settings_.progressLoaded());
  EXPECT_TRUE(capture.contains("no progress store attached", pim::log::Level::Error));
}

}  // namespace
}  // namespace pim::game
