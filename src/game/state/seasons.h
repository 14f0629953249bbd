#pragma once
// The three seasons of the game and the scenes that belong to each.
//
// A season is held by its lower-case name ("france", "russia", "japan"); every per-season choice
// in the game compares the current season's name with these. The table below also gives the
// key infix the progress store uses for that season's arrays.

#include <array>
#include <string>
#include <string_view>

namespace pim::game {

struct SeasonInfo {
  std::string_view name;           ///< "france", "russia", "japan"
  int index;                       ///< position in `game_seasons`: 0, 1, 2
  std::string_view levelPrefix;    ///< level scenes are this prefix + 1 … 13 ("France1")
  std::string_view levelMapScene;  ///< "LevelMap", "LevelMapRussia", "LevelMapJapan"
  std::string_view roomScene;      ///< "PimsRoom", "PimsRoomRussia", "PimsRoomJapan"
  std::string_view keyInfix;       ///< inserted after "pim4" in per-season keys: "", "_ru", "_jp"
};

inline constexpr std::string_view kFrance = "france";
inline constexpr std::string_view kRussia = "russia";
inline constexpr std::string_view kJapan = "japan";

inline constexpr std::array<SeasonInfo, 3> kSeasons{{
    {kFrance, 0, "France", "LevelMap", "PimsRoom", ""},
    {kRussia, 1, "Russia", "LevelMapRussia", "PimsRoomRussia", "_ru"},
    {kJapan, 2, "Japan", "LevelMapJapan", "PimsRoomJapan", "_jp"},
}};

/// Number of levels of every season (the France training level is extra).
inline constexpr int kLevelsPerSeason = 13;

// Scenes outside the seasons.
inline constexpr std::string_view kSceneMainMenu = "MainMenu";
inline constexpr std::string_view kSceneGlobalMap = "GlobalMap";
inline constexpr std::string_view kSceneTrainingLevel = "Level0";
inline constexpr std::string_view kSceneLevelCompleteAds = "LevelCompleteAds";
inline constexpr std::string_view kSceneLevelFailAds = "LevelFailAds";
inline constexpr std::string_view kSceneLevelComplete = "LevelComplete";
inline constexpr std::string_view kSceneLevelFail = "LevelFail";
inline constexpr std::string_view kSceneSeasonEnd = "SeasonEnd";

/// The season with that name, or nullptr for any other text (names are compared exactly).
constexpr const SeasonInfo* findSeason(std::string_view name) {
  for (const SeasonInfo& s : kSeasons)
    if (s.name == name) return &s;
  return nullptr;
}

/// Scene name of level `number` (1 … 13) of a season: "France4", "Japan13".
inline std::string levelSceneName(const SeasonInfo& season, int number) {
  return std::string(season.levelPrefix) + std::to_string(number);
}

}  // namespace pim::game
