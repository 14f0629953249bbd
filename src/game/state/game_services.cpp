/*
 * Keeps one process-wide copy of the service pointers. Set stores it and then installs the
 * achievement reporter; Clear nulls the pointers but leaves that reporter installed, which then
 * finds no service.
 */
#include "game/state/game_services.h"

#include "game/state/achievements.h"
#include "game/state/global_game_settings.h"

namespace pim::game {
namespace {
GameServices& current() {
  static GameServices services;
  return services;
}
}  // namespace

void GameServices::Set(const GameServices& services) {
  current() = services;
  Achievements::Install(GlobalGameSettings::SharedInstance());
}

const GameServices& GameServices::Get() { return current(); }

void GameServices::Clear() { current() = GameServices{}; }

}  // namespace pim::game
