#pragma once
// GlobalGameSettings: the one process-wide record of the game.
//
// It holds which season and level are played, the costume worn and its perk flags, the progress
// arrays of exactly one season (the one named in `currentGameSeason`), the fixed balance tables
// and the flags through which a running level's actors talk to each other. It is not a scene
// object: `SharedInstance()` creates it on first use and it lives until the process ends.
//
// Field names are the game's own (the harness reads and sets them by name), so they keep their
// mixed lowerCamelCase / snake_case spelling. Everything runs on the game thread; no locking.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace pim::store {
class KeyValueStore;
}

namespace pim::game {

class GlobalGameSettings {
  PIM_REFLECTED(GlobalGameSettings)

public:
  /// Every field below by its own name, for the harness ("GlobalGameSettings.levels") and tools.
  /// Arrays read and write as JSON lists of their exact length.
  template <class R>
  static void reflect(R& r);

  /// The process-wide instance, created with the defaults below on the first call.
  static GlobalGameSettings& SharedInstance();

  GlobalGameSettings() = default;
  GlobalGameSettings(const GlobalGameSettings&) = delete;
  GlobalGameSettings& operator=(const GlobalGameSettings&) = delete;

  // ---- Scene and run-wide state -------------------------------------------------------------
  std::string currentGameSeason = "france";
  std::string currentGameScene = "load";
  int currentLevelNumber = 1;
  bool initComplete = false;
  bool mobileControl = true;
  bool hiResScreen = false;
  bool clearIsComplete = false;
  std::string timestamp = "0";
  std::string currentTime = "0";
  std::string lastRewardedVideo;

  // ---- Per level run ------------------------------------------------------------------------
  bool gameover = false;
  bool gamePaused = false;
  bool levelAlertDoorIsOpen = false;
  bool pimSecurity = false;
  bool pimWithShocker = false;
  int levelMoney = 0;
  int moneyInStashes_onLevel = 0;
  int hidden_stash = 0;
  int current_hidden_stash = 0;
  int currentLevelStars = 0;
  int currentLevelTime = 0;
  int levelTime0 = 0;
  float level_progress = 0.0f;

  // ---- Lifetime counters and daily money ----------------------------------------------------
  int lifetime_rounds_played = 0;
  int lifetime_wins = 0;
  int dailyMoneyBonus = 0;

  // ---- Costume worn and its perk flags ------------------------------------------------------
  int currentPimGameCostume = 1;
  bool skin4SpyTimeReaction = false;
  bool skin5PadlocksEasy = false;
  bool skin6GavsCodeEasy = false;
  bool skin7HavokLasersNotActive = false;
  bool skin8LoganAlertDoorSpeed = false;
  bool skin9LupenMoreMoney = false;
  bool skin10CowboyScientistSpeed = false;
  bool skin11PirateAutopick = false;
  bool skin12IndianDetectiveSpeed = false;
  bool skin13BuilderElectricEasy = false;
  bool skin14DragonMummyOut = false;
  bool skin15Ninja = false;
  bool skin16Rocker = false;
  bool skin17Splinter = false;
  bool skin18Stalker = false;
  bool skin19DishonoredTurretMiss = false;
  bool skin20MetalGear = false;
  bool skin21Scorpion = false;
  bool skin3ArmyKickOff = false;  // belongs to skin 22 despite its name
  bool skin23FreemanSpeedRun = false;

  // Perk and trophy-bonus coefficients; constant during play.
  float timeReactionCoef = 0.1f;
  float timeReactionCoef2 = 0.05f;
  float lockholeSpeedCoef = 0.007f;
  float lockholeDirectionChangeCoef = 0.5f;
  float alertDoorSpeedCoef = 0.4f;
  float moreMoneyCoef = 0.1f;
  float scientistSpeedCoef = 0.1f;
  float scientistSpeedCoef2 = 0.15f;
  float detectiveSpeedSpeedCoef = 0.1f;
  float mummyOutCoef = 0.15f;
  float stalkerBonus = 0.3f;
  float timeCameraReactionCoef = 0.1f;
  float speedRunCoef = 0.1f;
  float wiresPanelTimerCoef = 5.0f;
  float detectiveTimerCoef = 0.1f;
  float detectiveTimerCoef2 = 0.15f;
  float helmetMummyOutCoef = 0.1f;
  float statueMummyOutCoef = 0.15f;
  float diamondCoef = 0.2f;
  float safeCoef = 0.25f;
  float goldBarCoef = 0.1f;
  float moneyBagCoef = 0.15f;

  // ---- Progress of the current season (persisted) -------------------------------------------
  /// 1 = season open, 0 or less = locked; France is always open.
  std::array<int, 3> game_seasons{1, 0, 0};
  /// Per level (position = level number − 1): 0 locked, 1 open, 2 completed. In France
  /// position 0 also says whether the training level is done (1) or not (0).
  std::array<int, 13> levels{};
  std::array<int, 13> levelsStars{};
  std::array<int, 13> firstOpenLevel{};
  /// Showcase slots: −1 locked, 0 open and empty, n = trophy n on show.
  std::array<int, 3> trophySlots{0, -1, -1};
  std::array<int, 12> trophiesInStorage{};
  std::array<int, 13> firstOpenTrophy{};
  std::array<int, 6> firstOpenGadget{1, 0, 0, 0, 0, 0};
  /// Gadget slots: −1 not owned, 0 empty, n = gadget n. Kept in step with the player data by Inventory.
  std::array<int, 3> currentEquippedItemsInSlot{0, -1, -1};
  int firstOpenSecretRoom = 0;
  std::array<int, 10> pim4Achievements{};
  std::array<int, 28> boughtCostumes{1};
  std::array<int, 28> unlockedCostumes{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1};
  std::array<int, 3> bonusCostumes{};
  int justBoughtCostume = 0;

  // ---- Costume catalogue (by menu index 0 … 24) ---------------------------------------------
  std::array<int, 25> spineSkinCostumeNumbers{1,  2,  5,  9, 10, 12, 4,  13, 6,  8,  22, 17, 23,
                                              18, 11, 19, 7, 16, 15, 21, 14, 20, 26, 27, 28};
  std::array<int, 25> costumePrices{0,    100,  250,  750,  500,  500,  500, 750, 750, 750, 1000, 1250, 1250,
                                    2000, 1500, 1500, 1500, 1500, 2500, 0,   0,   0,   0,   0,    0};
  /// Season name + "_" + level number: unlocked once that level of that season is completed.
  /// Empty for costumes open from the start (0–2) and for the bonus costumes (11, 16, 21).
  std::array<std::string, 25> unlockCostumeInLevel{
      "",          "",         "",          "france_1", "france_2", "france_4", "france_5",    "france_7",
      "france_8",  "france_9", "france_11", "",         "russia_1", "russia_5", "russia_8",    "russia_11",
      "",          "japan_1",  "japan_5",   "japan_8",  "japan_11", "",         "france_shop", "russia_shop",
      "japan_shop"};

  // ---- Balance tables (position = level number − 1) -----------------------------------------
  std::array<int, 13> levelsLoot_france{250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800, 850};
  std::array<int, 13> levelsLoot_russia{600, 650, 700, 750, 800, 850, 900, 950, 1000, 1050, 1100, 1150, 1200};
  std::array<int, 13> levelsLoot_japan{950, 1000, 1050, 1100, 1150, 1200, 1250, 1300, 1350, 1400, 1450, 1500, 1550};
  int trainingLevelLoot = 50;
  std::array<int, 13> levelsTime_fr{145, 145, 160, 165, 195, 160, 165, 175, 230, 200, 215, 220, 270};
  std::array<int, 13> levelsTime_ru{195, 175, 180, 230, 225, 210, 205, 255, 225, 225, 210, 215, 205};
  std::array<int, 13> levelsTime_jp{255, 255, 270, 310, 280, 235, 305, 285, 285, 280, 370, 360, 360};
  std::array<int, 13> money_for_ads_fr{125, 150, 175, 200, 225, 250, 275, 300, 325, 350, 375, 400, 425};
  std::array<int, 13> money_for_ads_ru{300, 325, 350, 375, 400, 425, 450, 475, 500, 525, 550, 575, 600};
  std::array<int, 13> money_for_ads_jp{475, 500, 525, 550, 575, 600, 625, 650, 675, 700, 725, 750, 775};

  // Showcase-slot prices of the current season, copied from the pairs below by change_prices.
  int trophySlotPrice2 = 1500;
  int trophySlotPrice3 = 2500;
  int trophySlotPrice2_france = 1500;
  int trophySlotPrice3_france = 2500;
  int trophySlotPrice2_russia = 3500;
  int trophySlotPrice3_russia = 5500;
  int trophySlotPrice2_japan = 6000;
  int trophySlotPrice3_japan = 8500;

  // ---- Showcase, storage, perks -------------------------------------------------------------
  /// True when any of the three showcase slots holds `trophy` (0 matches an open, empty slot).
  bool checkTrophyInSlots(int trophy) const;
  /// Clears all twenty perk flags; the coefficients stay as they are.
  void clearSuitsEffects();
  /// True when at least one of the twelve storage places is empty.
  bool CheckFullTrophiesInStorage() const;

  // ---- Banner (through the ad layer's hooks; harmless while none is set) --------------------
  void ShowBanner();
  void HideBanner();
  /// Hides the banner exactly like HideBanner; nothing is destroyed.
  void DestroyBanner();

  // ---- Costumes, tables and score rules -----------------------------------------------------
  /// Wears the costume at `menuIndex` (0 … 24): `currentPimGameCostume` := its skin number.
  void setupPimCostume(int menuIndex);
  /// Menu index 0 … 21 of the costume worn; 0 when none matches (pack costumes report 0).
  int getCostumeNumber() const;
  /// Copies the current season's showcase-slot prices into trophySlotPrice2/3.
  void change_prices();
  /// Highest position of `levels` that is at least 1; 0 when none is.
  int get_last_open_level() const;
  /// Rewarded-video money of the current season at get_last_open_level(); 0 for an unknown season.
  int get_reward_ads_sum() const;
  /// Star rule for a completed numbered level, `score` in whole seconds: sets currentLevelTime and
  /// currentLevelStars, keeps the best stars, saves the level arrays and asks for the 39-star
  /// achievement when the season's stars add up to 39.
  void setScore(int score);
  /// First completion: an open level becomes completed and opens the next one (up to level 13).
  void pickUpTrophyAndLevelComplete();
  /// True when `currentTime` is at least a day (86400 s) after `timestamp`; false when either
  /// is not a plain decimal number.
  bool isOneDayLeft() const;
  /// Levels still to complete in the season whose levels are stored under `keyStem`
  /// ("pim4_levels", "pim4_ru_levels"): 13 while the training level is not done, 0 when that
  /// season was never entered.
  int GetLevelStatus(std::string_view keyStem) const;

  // ---- Achievements (the reporting service is attached by the achievements layer) -----------
  /// Reports achievement `number` (1 … 10) named `name`; when the service confirms it,
  /// pim4Achievements[number − 1] := 1 and it is stored. Without a reporter nothing happens.
  void gainAchievement(std::string_view name, int number);

  // ---- Progress storage ---------------------------------------------------------------------
  void initVariables(std::string_view seasonName);
  void initVariables_russia(std::string_view seasonName);
  void initVariables_japan(std::string_view seasonName);
  void saveLevelsProgress();
  void savePimsRoomProgress();
  void SaveChapterProgress();
  void SaveJustBoughtCostume(int skinNumber);
  void saveParam(std::string_view key, int value);
  /// The integer under `key`, 0 when absent or not an integer.
  int loadParam(std::string_view key) const;
  void saveTimestamp();
  /// The stored "timestamp" text, "" when absent.
  std::string loadTimestamp() const;
  void clearProgress(std::string_view seasonName);
  /// Zeroes `levels` positions 1 … 12 (position 0 untouched).
  void ClearLevels();
  void ClearLevelsStars();
  void ClearFirstOpenLevels();

  // ---- Wiring (not game state) --------------------------------------------------------------
  /// The store progress is loaded from and saved to; set once at start-up. nullptr detaches it,
  /// after which loads read defaults and saves are skipped with an error line.
  void setStore(pim::store::KeyValueStore* store) { store_ = store; }
  pim::store::KeyValueStore* store() const { return store_; }

  /// True once a season initialisation has loaded the arrays from the store in this process.
  /// Saves that write whole arrays are refused before that, so defaults never replace a save.
  bool progressLoaded() const { return progressLoaded_; }

  struct BannerHooks {
    std::function<void()> show;
    std::function<void()> hide;
  };
  /// Set by the ad layer; ShowBanner/HideBanner do nothing while a hook is empty.
  void setBannerHooks(BannerHooks hooks) { bannerHooks_ = std::move(hooks); }

  /// Reports one achievement and later calls `done(true)` once the service has confirmed it.
  using AchievementReporter = std::function<void(std::string_view name, int number, std::function<void(bool)> done)>;
  void setAchievementReporter(AchievementReporter reporter) { achievementReporter_ = std::move(reporter); }

  /// Puts every game field back to its default (for tests and the harness). The store, the
  /// hooks and the reporter stay attached; `progressLoaded()` becomes false again.
  void resetToDefaults();

private:
  // Used by resetToDefaults only: the instance itself is never replaced.
  GlobalGameSettings& operator=(GlobalGameSettings&&) = default;

  // Whole-array saves; `writeLevels`/`writeRoom` skip the loaded-progress check (used by the
  // clear, which writes fully known values).
  void writeLevelsProgress(pim::store::KeyValueStore& store);
  void writeRoomProgress(pim::store::KeyValueStore& store);
  void initOtherSeason(std::string_view seasonName, bool japan);
  /// The attached store, or nullptr after logging why `operation` cannot run.
  pim::store::KeyValueStore* storeFor(std::string_view operation) const;
  /// The attached store when whole arrays may be written now, else nullptr after logging.
  pim::store::KeyValueStore* storeForArraySave(std::string_view operation) const;

  pim::store::KeyValueStore* store_ = nullptr;
  bool progressLoaded_ = false;
  BannerHooks bannerHooks_;
  AchievementReporter achievementReporter_;

  static GlobalGameSettings* instance;
};

}  // namespace pim::game
