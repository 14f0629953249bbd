#pragma once
// Start-up wiring shared by the game program and the harness: the frame systems every run needs
// and the game's services on the save store (progress in GlobalGameSettings, wallet and
// inventory in the player data). One place, so both programs start the game the same way.

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/store/key_value_store.h"

namespace pim::services {
class PlayerDataService;
class LocalPlayerData;
}  // namespace pim::services

namespace pim::app {

struct RuntimeOptions {
  std::string assetsRoot = "assets";
  /// Headless runs get silent audio without trying a device.
  bool headless = true;
  /// Synthesise the scenes' sounds on a background thread (the game itself), so a scene shows
  /// without waiting for its music. Off, sounds are ready the frame they are asked for, as
  /// frame-by-frame replays need.
  bool soundInBackground = false;
};

/// Adds the systems of a running game in frame order: UI pointer events, physics, tweens, the
/// skeleton library, audio. Input must already be added (the caller owns its back end); drawing
/// is added by the program that draws.
void addRuntimeSystems(Engine& engine, const RuntimeOptions& options);

/// Connects the game to its store for as long as it lives: the global state loads and saves
/// through `store`, and the wallet and inventory live in the same database.
class GameServices {
public:
  GameServices(store::KeyValueStore& store, const std::string& assetsRoot);
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  /// The player data, or nullptr when its catalogue could not be read (logged).
  services::PlayerDataService* playerData();

private:
  std::unique_ptr<services::LocalPlayerData> playerData_;
};

}  // namespace pim::app
