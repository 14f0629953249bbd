// Costume catalogue look-ups, balance-table queries and the score rules of GlobalGameSettings.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <numeric>
#include <string>

#include "game/state/global_game_settings.h"
#include "game/state/progress_keys.h"
#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

namespace pim::game {
namespace {

// Stars needed on all thirteen levels of a season for achievement 7.
constexpr int kAllStars = 39;
constexpr int kStarsAchievementNumber = 7;
constexpr std::string_view kStarsAchievementName = "get_39_stars_on_season1";
// The day test: strictly more than this many seconds between the first start and now.
constexpr std::int64_t kSecondsInDayMinusOne = 86399;

// A time text from the time endpoint: plain decimal digits only (no sign, no spaces, no
// fraction). Anything else is not a time.
bool parseSeconds(std::string_view text, std::int64_t& seconds) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

void GlobalGameSettings::setupPimCostume(int menuIndex) {
  if (menuIndex < 0 || menuIndex >= static_cast<int>(spineSkinCostumeNumbers.size())) {
    pim::log::error("setupPimCostume: costume menu index " + std::to_string(menuIndex) + " is not 0 to 24");
    return;
  }
  currentPimGameCostume = spineSkinCostumeNumbers[static_cast<std::size_t>(menuIndex)];
}

int GlobalGameSettings::getCostumeNumber() const {
  // Only the menu indices of the costume list proper; the pack costumes 22–24 report 0.
  for (int i = 0; i < keys::kStoredCostumes; ++i)
    if (spineSkinCostumeNumbers[static_cast<std::size_t>(i)] == currentPimGameCostume) return i;
  return 0;
}

void GlobalGameSettings::change_prices() {
  if (currentGameSeason == kFrance) {
    trophySlotPrice2 = trophySlotPrice2_france;
    trophySlotPrice3 = trophySlotPrice3_france;
  } else if (currentGameSeason == kRussia) {
    trophySlotPrice2 = trophySlotPrice2_russia;
    trophySlotPrice3 = trophySlotPrice3_russia;
  } else if (currentGameSeason == kJapan) {
    trophySlotPrice2 = trophySlotPrice2_japan;
    trophySlotPrice3 = trophySlotPrice3_japan;
  }
}

int GlobalGameSettings::get_last_open_level() const {
  for (int i = static_cast<int>(levels.size()) - 1; i >= 0; --i)
    if (levels[static_cast<std::size_t>(i)] >= 1) return i;
  return 0;
}

int GlobalGameSettings::get_reward_ads_sum() const {
  const auto at = static_cast<std::size_t>(get_last_open_level());
  if (currentGameSeason == kFrance) return money_for_ads_fr[at];
  if (currentGameSeason == kRussia) return money_for_ads_ru[at];
  if (currentGameSeason == kJapan) return money_for_ads_jp[at];
  return 0;
}

void GlobalGameSettings::setScore(int score) {
  currentLevelTime = score;
  if (currentLevelNumber < 1 || currentLevelNumber > kLevelsPerSeason) {
    // Only numbered levels are scored; the training level keeps its own time (levelTime0).
    pim::log::error("setScore: level number " + std::to_string(currentLevelNumber) + " is not 1 to 13");
    return;
  }
  const auto level = static_cast<std::size_t>(currentLevelNumber - 1);
  const std::array<int, 13>* times = nullptr;
  if (currentGameSeason == kFrance) times = &levelsTime_fr;
  if (currentGameSeason == kRussia) times = &levelsTime_ru;
  if (currentGameSeason == kJapan) times = &levelsTime_jp;
  if (times == nullptr) {
    pim::log::error("setScore: unknown season \"" + currentGameSeason + "\"");
    return;
  }
  const int target = (*times)[level];

  int stars = 0;
  if (score <= target && current_hidden_stash == hidden_stash) {
    stars = 3;
  } else if (score <= target + 30) {
    stars = 2;  // also a fast run that missed a hidden stash
  } else if (score <= target + 60) {
    stars = 1;
  }
  currentLevelStars = stars;
  levelsStars[level] = std::max(levelsStars[level], stars);

  saveLevelsProgress();

  const int seasonStars = std::accumulate(levelsStars.begin(), levelsStars.end(), 0);
  if (seasonStars == kAllStars && pim4Achievements[kStarsAchievementNumber - 1] == 0)
    gainAchievement(kStarsAchievementName, kStarsAchievementNumber);
}

void GlobalGameSettings::pickUpTrophyAndLevelComplete() {
  if (currentLevelNumber < 1 || currentLevelNumber > kLevelsPerSeason) return;
  const auto level = static_cast<std::size_t>(currentLevelNumber - 1);
  if (levels[level] != 1) return;  // a replay of a completed (or a locked) level changes nothing
  levels[level] = 2;
  if (currentLevelNumber < kLevelsPerSeason) levels[level + 1] = 1;
}

bool GlobalGameSettings::isOneDayLeft() const {
  std::int64_t now = 0;
  std::int64_t firstStart = 0;
  if (!parseSeconds(currentTime, now) || !parseSeconds(timestamp, firstStart)) return false;
  return now - firstStart > kSecondsInDayMinusOne;
}

int GlobalGameSettings::GetLevelStatus(std::string_view keyStem) const {
  if (levels[0] == 0) return kLevelsPerSeason;  // the training level is not done yet
  if (store_ == nullptr) return 0;
  if (!store_->hasKey(keys::elementKey(keyStem, 0))) return 0;  // that season was never entered
  int left = 0;
  for (int i = 0; i < kLevelsPerSeason; ++i)
    if (store_->getInt(keys::elementKey(keyStem, i), 0) < 2) ++left;
  return left;
}

}  // namespace pim::game
