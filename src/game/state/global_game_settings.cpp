#include "game/state/global_game_settings.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/state/progress_keys.h"
#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

namespace pim::game {

GlobalGameSettings* GlobalGameSettings::instance = nullptr;

namespace {

// The harness and tools reach the state as the global "GlobalGameSettings". Registered here,
// beside SharedInstance, so every program that uses the state has it.
[[maybe_unused]] const bool kRegistered =
    pim::ReflectedGlobals::add("GlobalGameSettings", &GlobalGameSettings::staticType,
                               []() -> void* { return &GlobalGameSettings::SharedInstance(); });

}  // namespace

GlobalGameSettings& GlobalGameSettings::SharedInstance() {
  // Created on the first call and never destroyed: the state must outlive every scene and
  // every component that still reads it while the process shuts down.
  if (instance == nullptr) instance = new GlobalGameSettings();
  return *instance;
}

void GlobalGameSettings::resetToDefaults() {
  pim::store::KeyValueStore* store = store_;
  BannerHooks hooks = std::move(bannerHooks_);
  AchievementReporter reporter = std::move(achievementReporter_);
  *this = GlobalGameSettings();
  store_ = store;
  bannerHooks_ = std::move(hooks);
  achievementReporter_ = std::move(reporter);
}

bool GlobalGameSettings::checkTrophyInSlots(int trophy) const {
  return std::find(trophySlots.begin(), trophySlots.end(), trophy) != trophySlots.end();
}

void GlobalGameSettings::clearSuitsEffects() {
  skin4SpyTimeReaction = false;
  skin5PadlocksEasy = false;
  skin6GavsCodeEasy = false;
  skin7HavokLasersNotActive = false;
  skin8LoganAlertDoorSpeed = false;
  skin9LupenMoreMoney = false;
  skin10CowboyScientistSpeed = false;
  skin11PirateAutopick = false;
  skin12IndianDetectiveSpeed = false;
  skin13BuilderElectricEasy = false;
  skin14DragonMummyOut = false;
  skin15Ninja = false;
  skin16Rocker = false;
  skin17Splinter = false;
  skin18Stalker = false;
  skin19DishonoredTurretMiss = false;
  skin20MetalGear = false;
  skin21Scorpion = false;
  skin3ArmyKickOff = false;
  skin23FreemanSpeedRun = false;
}

bool GlobalGameSettings::CheckFullTrophiesInStorage() const {
  return std::find(trophiesInStorage.begin(), trophiesInStorage.end(), 0) != trophiesInStorage.end();
}

void GlobalGameSettings::ShowBanner() {
  if (bannerHooks_.show) {
    bannerHooks_.show();
  } else {
    pim::log::debug("ShowBanner: no ad layer attached");
  }
}

void GlobalGameSettings::HideBanner() {
  if (bannerHooks_.hide) {
    bannerHooks_.hide();
  } else {
    pim::log::debug("HideBanner: no ad layer attached");
  }
}

void GlobalGameSettings::DestroyBanner() { HideBanner(); }

void GlobalGameSettings::gainAchievement(std::string_view name, int number) {
  if (number < 1 || number > static_cast<int>(pim4Achievements.size())) {
    pim::log::error("gainAchievement: achievement number " + std::to_string(number) + " is not 1 to 10");
    return;
  }
  if (!achievementReporter_) {
    pim::log::debug("gainAchievement: no achievements service attached for " + std::string(name));
    return;
  }
  // The confirmation may come later; it always arrives on the game thread and the settings
  // outlive every service, so capturing `this` is safe.
  achievementReporter_(name, number, [this, number](bool confirmed) {
    if (!confirmed) return;  // not stored, so the next trigger reports again
    pim4Achievements[static_cast<std::size_t>(number - 1)] = 1;
    saveParam(keys::elementKey(keys::kAchievements, number - 1), 1);
  });
}

pim::store::KeyValueStore* GlobalGameSettings::storeFor(std::string_view operation) const {
  if (store_ == nullptr) pim::log::error(std::string(operation) + ": no progress store attached; nothing is saved");
  return store_;
}

pim::store::KeyValueStore* GlobalGameSettings::storeForArraySave(std::string_view operation) const {
  pim::store::KeyValueStore* store = storeFor(operation);
  if (store == nullptr) return nullptr;
  if (!progressLoaded_) {
    pim::log::warning(std::string(operation) +
                      " skipped: the progress has not been loaded from the store yet, and saving now would "
                      "replace the saved progress with defaults");
    return nullptr;
  }
  if (findSeason(currentGameSeason) == nullptr) {
    pim::log::error(std::string(operation) + " skipped: unknown season \"" + currentGameSeason + "\"");
    return nullptr;
  }
  return store;
}

}  // namespace pim::game
