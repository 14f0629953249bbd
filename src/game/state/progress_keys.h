#pragma once
// Keys of the progress store.
//
// Arrays are stored one integer per element under a key stem followed by the 1-based element
// number without separator ("pim4_levels1" … "pim4_levels13"); `game_seasons` alone uses the
// 0-based index ("chapterUnlocked_0" … "chapterUnlocked_2"). Per-season stems carry the season's
// infix after "pim4": "pim4_levels", "pim4_ru_levels", "pim4_jp_levels".

#include <string>
#include <string_view>

#include "game/state/seasons.h"

namespace pim::game::keys {

// Shared by every season.
inline constexpr std::string_view kChapterUnlocked = "chapterUnlocked_";
inline constexpr std::string_view kLifetimeRoundsPlayed = "pim4_lifetime_rounds_played";
inline constexpr std::string_view kLifetimeWins = "pim4_lifetime_wins";
inline constexpr std::string_view kCurrentPimGameCostume = "pim4_currentPimGameCostume";
inline constexpr std::string_view kFirstOpenSecretRoom = "pim4_firstOpenSecretRoom";
inline constexpr std::string_view kBonusCostumes = "pim4_bonusCostumes";
inline constexpr std::string_view kBoughtCostumes = "pim4_franceCostumes";         // shared despite the name
inline constexpr std::string_view kUnlockedCostumes = "pim4_franceFirstCostumes";  // shared despite the name
inline constexpr std::string_view kAchievements = "pim4_achievements";
inline constexpr std::string_view kJustBoughtCostume = "pim4_justBoughtCostume";
inline constexpr std::string_view kTimestamp = "timestamp";

// Names of the per-season stems (the season infix goes between "pim4" and "_" + name).
inline constexpr std::string_view kTrophySlots = "trophySlots";
inline constexpr std::string_view kTrophiesInStorage = "trophiesInStorage";
inline constexpr std::string_view kFirstOpenTrophy = "firstOpenTrophy";
inline constexpr std::string_view kFirstOpenGadget = "firstOpenGadget";
inline constexpr std::string_view kLevelsStars = "levelsStars";
inline constexpr std::string_view kLevels = "levels";
inline constexpr std::string_view kFirstOpenLevel = "firstOpenLevel";

// Money and gadget keys of the earlier version, read once by the inventory migration.
inline constexpr std::string_view kOldTotalMoney = "pim4_totalMoney";
inline constexpr std::string_view kOldGadgets = "gadgets";          // per season: "pim4_gadgets" + n
inline constexpr std::string_view kOldGadgetSlots = "gadgetSlots";  // per season: "pim4_gadgetSlots" + n

// Only the costume menu indices below this are stored; 22 … 24 (pack costumes) are not.
inline constexpr int kStoredCostumes = 22;

/// Per-season stem: "pim4" + infix + "_" + name ("pim4_ru_levels").
inline std::string seasonStem(const SeasonInfo& season, std::string_view name) {
  std::string stem = "pim4";
  stem += season.keyInfix;
  stem += '_';
  stem += name;
  return stem;
}

/// Key of element `index` (0-based) of the array stored under `stem`: stem + (index + 1).
inline std::string elementKey(std::string_view stem, int index) {
  std::string key(stem);
  key += std::to_string(index + 1);
  return key;
}

}  // namespace pim::game::keys
