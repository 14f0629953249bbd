// The global game state: one instance, its defaults, and the showcase, storage, perk and
// banner operations.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/state/global_game_settings.h"
#include "game/state/seasons.h"
#include "state_fixture.h"

namespace pim::game {
namespace {

using testing::StateTest;

// The second reference is fetched after the writes, so an accessor that handed out a copy or set
// the fields up again on each call would fail here.
TEST_F(StateTest, SharedInstanceIsOneObjectThatKeepsItsFields) {
  GlobalGameSettings& a = GlobalGameSettings::SharedInstance();
  a.levelMoney = 345;
  a.currentGameSeason = "russia";
  GlobalGameSettings& b = GlobalGameSettings::SharedInstance();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(b.levelMoney, 345);
  EXPECT_EQ(b.currentGameSeason, "russia");
}

TEST_F(StateTest, DefaultsAreThoseOfAFreshGame) {
  const GlobalGameSettings& s = settings_;
  EXPECT_EQ(s.currentGameSeason, "france");
  EXPECT_EQ(s.currentGameScene, "load");
  EXPECT_EQ(s.currentLevelNumber, 1);
  EXPECT_FALSE(s.initComplete);
  EXPECT_TRUE(s.mobileControl);
  EXPECT_EQ(s.timestamp, "0");
  EXPECT_EQ(s.currentTime, "0");
  EXPECT_EQ(s.currentPimGameCostume, 1);
  EXPECT_EQ(s.game_seasons, (std::array<int, 3>{1, 0, 0}));
  // In the slot arrays 0 is an open, empty slot and -1 one the player doesn't own, so a fresh game
  // starts with just the first slot of each kind usable.
  EXPECT_EQ(s.trophySlots, (std::array<int, 3>{0, -1, -1}));
  EXPECT_EQ(s.currentEquippedItemsInSlot, (std::array<int, 3>{0, -1, -1}));
  EXPECT_EQ(s.firstOpenGadget, (std::array<int, 6>{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(s.boughtCostumes[0], 1);
  for (std::size_t i = 1; i < 28; ++i) EXPECT_EQ(s.boughtCostumes[i], 0) << i;
  // Indices 0 to 2 and 25 to 27 start unlocked, 3 to 24 locked. Only index 0 is also bought, so
  // unlocked and bought are separate states: costume index 1 has 1 here but 0 in boughtCostumes.
  for (std::size_t i = 0; i < 28; ++i) EXPECT_EQ(s.unlockedCostumes[i], (i < 3 || i >= 25) ? 1 : 0) << i;
  EXPECT_FLOAT_EQ(s.wiresPanelTimerCoef, 5.0f);
  EXPECT_FLOAT_EQ(s.moneyBagCoef, 0.15f);
  EXPECT_EQ(s.trophySlotPrice2, 1500);
  EXPECT_EQ(s.trophySlotPrice3, 2500);
  EXPECT_EQ(s.trainingLevelLoot, 50);
}

TEST_F(StateTest, ResetToDefaultsKeepsTheStoreAttached) {
  settings_.levels[4] = 2;
  settings_.skin15Ninja = true;
  settings_.initVariables("france");
  // Without this check the later EXPECT_FALSE on progressLoaded() could pass simply because the
  // flag was never set.
  ASSERT_TRUE(settings_.progressLoaded());
  settings_.resetToDefaults();
  EXPECT_EQ(settings_.levels[4], 0);
  EXPECT_FALSE(settings_.skin15Ninja);
  EXPECT_FALSE(settings_.progressLoaded());
  EXPECT_EQ(settings_.store(), &store_);
}

TEST_F(StateTest, CheckTrophyInSlotsLooksAtAllThreeSlots) {
  settings_.trophySlots = {-1, 7, 12};
  EXPECT_TRUE(settings_.checkTrophyInSlots(7));
  EXPECT_TRUE(settings_.checkTrophyInSlots(12));
  EXPECT_FALSE(settings_.checkTrophyInSlots(3));
  // The slots hold -1, 7 and 12. A locked slot must not count as empty, so looking for 0 finds
  // nothing.
  EXPECT_FALSE(settings_.checkTrophyInSlots(0)) << "no slot is open and empty";
  settings_.trophySlots = {5, 0, -1};
  EXPECT_TRUE(settings_.checkTrophyInSlots(0)) << "an open, empty slot matches 0";
}

// The result reads opposite to the name: false means all twelve places are taken. The fill uses 1
// to 12 because 0 marks a free place, and freeing the last index catches a scan that stops early.
TEST_F(StateTest, CheckFullTrophiesInStorageIsTrueWhileAPlaceIsFree) {
  for (std::size_t i = 0; i < 12; ++i) settings_.trophiesInStorage[i] = static_cast<int>(i) + 1;
  EXPECT_FALSE(settings_.CheckFullTrophiesInStorage());
  settings_.trophiesInStorage[11] = 0;
  EXPECT_TRUE(settings_.CheckFullTrophiesInStorage());
}

TEST_F(StateTest, ClearSuitsEffectsClearsEveryPerkFlagButNoCoefficient) {
  GlobalGameSettings& s = settings_;
  // Pointers let one loop set and check the real members. A new perk flag has to be added here and
  // to the count below. The number in a failure message is the position in this list, not the skin
  // number: flag 0 is skin4SpyTimeReaction and flag 18 is skin3ArmyKickOff.
  std::vector<bool*> flags{&s.skin4SpyTimeReaction,
                           &s.skin5PadlocksEasy,
                           &s.skin6GavsCodeEasy,
                           &s.skin7HavokLasersNotActive,
                           &s.skin8LoganAlertDoorSpeed,
                           &s.skin9LupenMoreMoney,
                           &s.skin10CowboyScientistSpeed,
                           &s.skin11PirateAutopick,
                           &s.skin12IndianDetectiveSpeed,
                           &s.skin13BuilderElectricEasy,
                           &s.skin14DragonMummyOut,
                           &s.skin15Ninja,
                           &s.skin16Rocker,
                           &s.skin17Splinter,
                           &s.skin18Stalker,
                           &s.skin19DishonoredTurretMiss,
                           &s.skin20MetalGear,
                           &s.skin21Scorpion,
                           &s.skin3ArmyKickOff,
                           &s.skin23FreemanSpeedRun};
  ASSERT_EQ(flags.size(), 20u);
  for (bool* f : flags) *f = true;
  s.pimSecurity = true;  // not a perk flag
  s.clearSuitsEffects();
  for (std::size_t i = 0; i < flags.size(); ++i) EXPECT_FALSE(*flags[i]) << "flag " << i;
  EXPECT_TRUE(s.pimSecurity);
  // Nothing in this test changes the coefficients, so they must still hold their defaults after
  // the clear.
  EXPECT_FLOAT_EQ(s.timeReactionCoef, 0.1f);
  EXPECT_FLOAT_EQ(s.stalkerBonus, 0.3f);
  EXPECT_FLOAT_EQ(s.safeCoef, 0.25f);
}

TEST_F(StateTest, BannerCallsGoThroughTheAdLayerAndAreHarmlessWithoutIt) {
  settings_.ShowBanner();  // nothing attached: no effect, no crash
  settings_.HideBanner();
  settings_.DestroyBanner();

  std::vector<std::string> calls;
  // The hooks are given in the order show, hide. There is none for destroying, so DestroyBanner
  // ends in the hide hook and the list gets a second "hide".
  settings_.setBannerHooks({[&] { calls.push_back("show"); }, [&] { calls.push_back("hide"); }});
  settings_.ShowBanner();
  settings_.HideBanner();
  settings_.DestroyBanner();
  EXPECT_EQ(calls, (std::vector<std::string>{"show", "hide", "hide"})) << "destroying only hides";
}

TEST(Seasons, TableNamesEverySeasonAndItsScenes) {
  // Stops the test before the next line would dereference a null result.
  ASSERT_NE(findSeason("russia"), nullptr);
  EXPECT_EQ(findSeason("russia")->index, 1);
  EXPECT_EQ(findSeason("japan")->roomScene, "PimsRoomJapan");
  EXPECT_EQ(findSeason("france")->levelMapScene, "LevelMap");
  EXPECT_EQ(levelSceneName(*findSeason("japan"), 13), "Japan13");
  // An unknown name gives a null pointer, not a default season, so a caller has to check before
  // using the entry.
  EXPECT_EQ(findSeason("France"), nullptr) << "names are compared exactly";
}

}  // namespace
}  // namespace pim::game
