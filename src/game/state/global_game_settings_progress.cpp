// Loading, seeding, saving and clearing the progress of GlobalGameSettings in the progress store.
//
// Every operation that writes more than one key runs inside one store batch, so it reaches the
// disk as a single transaction: a crash leaves the previous save or the new one, never a mix.

#include <algorithm>
#include <span>
#include <string>

#include "game/state/global_game_settings.h"
#include "game/state/progress_io.h"
#include "game/state/progress_keys.h"
#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

namespace pim::game {
namespace {

using pim::store::KeyValueStore;

constexpr const SeasonInfo& kFranceInfo = kSeasons[0];
constexpr const SeasonInfo& kRussiaInfo = kSeasons[1];
constexpr const SeasonInfo& kJapanInfo = kSeasons[2];

template <std::size_t N>
std::span<int> stored(std::array<int, N>& costumes) {
  return std::span<int>(costumes).first(keys::kStoredCostumes);
}

// Loads an array, or when it is absent first gives it its fresh value and then writes it.
template <typename Reset>
void loadOrReset(KeyValueStore& store, const std::string& stem, std::span<int> values, Reset reset) {
  if (progress::hasArray(store, stem)) {
    progress::readArray(store, stem, values);
  } else {
    reset();
    progress::writeArray(store, stem, values);
  }
}

}  // namespace

void GlobalGameSettings::initVariables(std::string_view seasonName) {
  currentGameSeason = std::string(seasonName);
  currentPimGameCostume = 1;
  firstOpenSecretRoom = 0;
  levels[0] = 0;

  KeyValueStore* store = storeFor("initVariables");
  if (store != nullptr) {
    KeyValueStore::Batch batch(*store);
    const SeasonInfo& fr = kFranceInfo;

    progress::loadOrSeed(*store, std::string(keys::kChapterUnlocked) + "1", game_seasons[1]);
    progress::loadOrSeed(*store, std::string(keys::kChapterUnlocked) + "2", game_seasons[2]);

    progress::loadOrSeed(*store, keys::kLifetimeRoundsPlayed, lifetime_rounds_played);
    progress::loadOrSeed(*store, keys::kLifetimeWins, lifetime_wins);
    progress::loadOrSeed(*store, keys::kCurrentPimGameCostume, currentPimGameCostume);
    progress::loadOrSeed(*store, keys::kFirstOpenSecretRoom, firstOpenSecretRoom);

    progress::loadOrSeedInRange(*store, keys::kBonusCostumes, bonusCostumes, 0, keys::kStoredCostumes);
    progress::loadOrSeed(*store, keys::seasonStem(fr, keys::kTrophySlots), trophySlots);
    loadOrReset(*store, keys::seasonStem(fr, keys::kTrophiesInStorage), trophiesInStorage,
                [this] { trophiesInStorage.fill(0); });
    loadOrReset(*store, keys::seasonStem(fr, keys::kFirstOpenTrophy), firstOpenTrophy,
                [this] { firstOpenTrophy.fill(0); });
    progress::loadOrSeed(*store, keys::kBoughtCostumes, stored(boughtCostumes));
    progress::loadOrSeed(*store, keys::kUnlockedCostumes, stored(unlockedCostumes));
    progress::loadOrSeed(*store, keys::seasonStem(fr, keys::kFirstOpenGadget), firstOpenGadget);
    progress::loadOrSeed(*store, keys::seasonStem(fr, keys::kLevelsStars), levelsStars);
    progress::loadOrSeed(*store, keys::seasonStem(fr, keys::kLevels), levels);
    progress::loadOrSeed(*store, keys::seasonStem(fr, keys::kFirstOpenLevel), firstOpenLevel);

    if (store->hasKey(keys::kTimestamp)) {
      timestamp = store->getString(keys::kTimestamp, timestamp);
    } else {
      store->setString(keys::kTimestamp, timestamp);
    }

    progress::loadOrSeed(*store, keys::kAchievements, pim4Achievements);

    if (store->hasKey(keys::kJustBoughtCostume)) {
      justBoughtCostume = store->getInt(keys::kJustBoughtCostume, justBoughtCostume);
    } else {
      SaveJustBoughtCostume(0);
    }
    progressLoaded_ = true;
  }

  // The pack costumes are owned and visible from the first start and are never stored.
  for (int i = keys::kStoredCostumes; i < 25; ++i) {
    boughtCostumes[static_cast<std::size_t>(i)] = 1;
    unlockedCostumes[static_cast<std::size_t>(i)] = 1;
  }
  initComplete = true;
}

void GlobalGameSettings::initVariables_russia(std::string_view seasonName) { initOtherSeason(seasonName, false); }

void GlobalGameSettings::initVariables_japan(std::string_view seasonName) { initOtherSeason(seasonName, true); }

void GlobalGameSettings::initOtherSeason(std::string_view seasonName, bool japan) {
  const SeasonInfo& season = japan ? kJapanInfo : kRussiaInfo;
  currentGameSeason = std::string(seasonName);
  firstOpenSecretRoom = 0;
  levels[0] = 1;  // the first level of Russia and Japan is always open

  KeyValueStore* store = storeFor(japan ? "initVariables_japan" : "initVariables_russia");
  if (store != nullptr) {
    KeyValueStore::Batch batch(*store);

    progress::loadOrSeed(*store, keys::kLifetimeRoundsPlayed, lifetime_rounds_played);
    progress::loadOrSeed(*store, keys::kLifetimeWins, lifetime_wins);
    progress::loadOrSeed(*store, keys::kFirstOpenSecretRoom, firstOpenSecretRoom);
    // The costume worn carries over from the season before; it is written, not reloaded.
    store->setInt(keys::kCurrentPimGameCostume, currentPimGameCostume);

    progress::loadOrSeedInRange(*store, keys::kBonusCostumes, bonusCostumes, 0, keys::kStoredCostumes);

    // A season entered for the first time starts with fresh showcase, storage and trophy marks,
    // whatever the season before left in memory.
    loadOrReset(*store, keys::seasonStem(season, keys::kTrophySlots), trophySlots, [this] {
      trophySlots = {0, -1, -1};
    });
    loadOrReset(*store, keys::seasonStem(season, keys::kTrophiesInStorage), trophiesInStorage,
                [this] { trophiesInStorage.fill(0); });
    loadOrReset(*store, keys::seasonStem(season, keys::kFirstOpenTrophy), firstOpenTrophy,
                [this] { firstOpenTrophy.fill(0); });

    progress::loadOrSeed(*store, keys::kBoughtCostumes, stored(boughtCostumes));
    progress::loadOrSeed(*store, keys::kUnlockedCostumes, stored(unlockedCostumes));

    if (japan) {
      firstOpenGadget.fill(1);  // every gadget is unlocked in Japan, whatever is stored
    } else {
      // A first entry inherits the unlocks of the season held in memory (France).
      progress::loadOrSeed(*store, keys::seasonStem(season, keys::kFirstOpenGadget), firstOpenGadget);
    }

    loadOrReset(*store, keys::seasonStem(season, keys::kLevelsStars), levelsStars, [this] { ClearLevelsStars(); });
    loadOrReset(*store, keys::seasonStem(season, keys::kLevels), levels, [this] { ClearLevels(); });
    loadOrReset(*store, keys::seasonStem(season, keys::kFirstOpenLevel), firstOpenLevel,
                [this] { ClearFirstOpenLevels(); });
    progressLoaded_ = true;
  } else if (japan) {
    firstOpenGadget.fill(1);
  }
  initComplete = true;
}

void GlobalGameSettings::saveLevelsProgress() {
  if (KeyValueStore* store = storeForArraySave("saveLevelsProgress")) {
    KeyValueStore::Batch batch(*store);
    writeLevelsProgress(*store);
  }
}

void GlobalGameSettings::writeLevelsProgress(KeyValueStore& store) {
  const SeasonInfo& season = *findSeason(currentGameSeason);
  progress::writeArray(store, keys::seasonStem(season, keys::kLevelsStars), levelsStars);
  progress::writeArray(store, keys::seasonStem(season, keys::kLevels), levels);
  progress::writeArray(store, keys::seasonStem(season, keys::kFirstOpenLevel), firstOpenLevel);
}

void GlobalGameSettings::savePimsRoomProgress() {
  if (KeyValueStore* store = storeForArraySave("savePimsRoomProgress")) {
    KeyValueStore::Batch batch(*store);
    writeRoomProgress(*store);
  }
}

void GlobalGameSettings::writeRoomProgress(KeyValueStore& store) {
  const SeasonInfo& season = *findSeason(currentGameSeason);
  store.setInt(keys::kCurrentPimGameCostume, currentPimGameCostume);
  progress::writeArray(store, keys::seasonStem(season, keys::kFirstOpenGadget), firstOpenGadget);
  progress::writeArray(store, keys::seasonStem(season, keys::kTrophySlots), trophySlots);
  progress::writeArray(store, keys::seasonStem(season, keys::kTrophiesInStorage), trophiesInStorage);
  progress::writeArray(store, keys::seasonStem(season, keys::kFirstOpenTrophy), firstOpenTrophy);
  progress::writeArray(store, keys::kBonusCostumes, bonusCostumes);
  for (int i = 0; i < keys::kStoredCostumes; ++i) {
    store.setInt(keys::elementKey(keys::kBoughtCostumes, i), boughtCostumes[static_cast<std::size_t>(i)]);
    store.setInt(keys::elementKey(keys::kUnlockedCostumes, i), unlockedCostumes[static_cast<std::size_t>(i)]);
  }
}

void GlobalGameSettings::SaveChapterProgress() {
  KeyValueStore* store = storeFor("SaveChapterProgress");
  if (store == nullptr) return;
  if (!progressLoaded_) {
    // In memory only positions set since start-up are meaningful; writing all three now could
    // lock a region the player had opened.
    pim::log::warning("SaveChapterProgress skipped: the progress has not been loaded from the store yet");
    return;
  }
  KeyValueStore::Batch batch(*store);
  for (int i = 0; i < static_cast<int>(game_seasons.size()); ++i)
    store->setInt(std::string(keys::kChapterUnlocked) + std::to_string(i), game_seasons[static_cast<std::size_t>(i)]);
}

void GlobalGameSettings::SaveJustBoughtCostume(int skinNumber) {
  justBoughtCostume = skinNumber;
  if (KeyValueStore* store = storeFor("SaveJustBoughtCostume")) store->setInt(keys::kJustBoughtCostume, skinNumber);
}

void GlobalGameSettings::saveParam(std::string_view key, int value) {
  if (KeyValueStore* store = storeFor("saveParam")) store->setInt(key, value);
}

int GlobalGameSettings::loadParam(std::string_view key) const { return store_ != nullptr ? store_->getInt(key, 0) : 0; }

void GlobalGameSettings::saveTimestamp() {
  if (KeyValueStore* store = storeFor("saveTimestamp")) store->setString(keys::kTimestamp, timestamp);
}

std::string GlobalGameSettings::loadTimestamp() const {
  return store_ != nullptr ? store_->getString(keys::kTimestamp, "") : std::string();
}

void GlobalGameSettings::ClearLevels() {
  for (std::size_t i = 1; i < levels.size(); ++i) levels[i] = 0;
}

void GlobalGameSettings::ClearLevelsStars() { levelsStars.fill(0); }

void GlobalGameSettings::ClearFirstOpenLevels() { firstOpenLevel.fill(0); }

void GlobalGameSettings::clearProgress(std::string_view seasonName) {
  const SeasonInfo* season = findSeason(seasonName);
  if (season == nullptr) {
    pim::log::error("clearProgress: unknown season \"" + std::string(seasonName) + "\"; nothing is cleared");
    return;
  }
  // A clear writes the shared costume arrays too; doing it before they were loaded would wipe
  // purchases of the other seasons.
  KeyValueStore* store = storeFor("clearProgress");
  if (store == nullptr) return;
  if (!progressLoaded_) {
    pim::log::warning("clearProgress skipped: the progress has not been loaded from the store yet");
    return;
  }
  const bool france = season->name == kFrance;
  const bool russia = season->name == kRussia;
  currentGameSeason = std::string(season->name);

  // Season locks change in memory only; the stored unlock state applies again at the next start.
  if (france) {
    game_seasons[1] = 0;
    game_seasons[2] = 0;
  } else if (russia) {
    game_seasons[2] = 0;
  }

  lifetime_rounds_played = 0;
  lifetime_wins = 0;
  currentPimGameCostume = 1;
  if (france) firstOpenSecretRoom = 0;

  trophySlots = {0, -1, -1};
  if (france) {
    firstOpenGadget.fill(0);
  } else if (russia) {
    firstOpenGadget = {1, 1, 1, 1, 0, 0};
  } else {
    firstOpenGadget.fill(1);
  }
  trophiesInStorage.fill(0);
  bonusCostumes[static_cast<std::size_t>(season->index)] = 0;

  // Costumes of this season and of the seasons after it go back to not bought and hidden.
  // Bonus counts are kept within the costume list when loaded; a value set otherwise (the
  // harness) is bounded here too, so the sum can neither overflow nor index past the list.
  auto bonus = [this](std::size_t at) { return std::clamp(bonusCostumes[at], 0, keys::kStoredCostumes); };
  int firstCleared = 0;
  if (russia) firstCleared = 11 + bonus(0);
  if (season->name == kJapan) firstCleared = 15 + bonus(0) + bonus(1);
  for (int i = 0; i < keys::kStoredCostumes; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (france) {
      boughtCostumes[at] = 0;
      unlockedCostumes[at] = i < 3 ? 1 : 0;
    } else if (i >= firstCleared) {
      boughtCostumes[at] = 0;
      unlockedCostumes[at] = 0;
    }
  }
  boughtCostumes[0] = 1;

  firstOpenTrophy.fill(0);
  levelsStars.fill(0);
  levels.fill(0);
  firstOpenLevel.fill(0);
  if (!france) levels[0] = 1;

  // The daily-income reference becomes "now"; it is stored by the next saveTimestamp.
  timestamp = currentTime;

  {
    KeyValueStore::Batch batch(*store);
    writeLevelsProgress(*store);
    writeRoomProgress(*store);
  }
  clearIsComplete = true;
}

}  // namespace pim::game
