/*
 * Wires up a run: addRuntimeSystems fills the engine with its frame systems, and GameServices
 * attaches the shared game state to one store. Both leave pointers or callbacks in shared objects,
 * which ~ListenerVolumeBridge and ~GameServices take out again.
 */
#include "app/runtime/game_services.h"

#include "game/ads/audio_listener.h"
#include "game/state/global_game_settings.h"
#include "game/state/inventory.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/render/skeleton_library.h"
#include "platform/services/player_data_local.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_event_system.h"

namespace pim::app {
namespace {

// Hands the game's listener volume (0 while an ad plays, the player's mute) to the mixer for as
// long as the engine lives.
class ListenerVolumeBridge : public System {
public:
  // The sink holds `audio` by reference, so the mixer must exist for as long as the sink can be
  // called. The current volume is also pushed once, so the mixer has it even if no change follows.
  explicit ListenerVolumeBridge(audio::AudioSystem& audio) {
    auto& listener = game::AudioListener::Shared();
    listener.setSink([&audio](float volume) { audio.setListenerVolume(volume); });
    audio.setListenerVolume(listener.volume());
  }
  ~ListenerVolumeBridge() override { game::AudioListener::Shared().setSink(nullptr); }
};

}  // namespace

void addRuntimeSystems(Engine& engine, const RuntimeOptions& options) {
  // Presses on the UI are settled right after input sampling, before any game code looks.
  engine.addSystem(std::make_unique<ui::UiEventSystem>());
  engine.addSystem(std::make_unique<PhysicsWorld>());
  engine.addSystem(std::make_unique<tween::TweenSystem>(engine.config().seed));
  engine.addSystem(std::make_unique<render::SkeletonLibrary>(options.assetsRoot));
  audio::AudioSystem::Options audio;
  audio.sounds = options.assetsRoot + "/sounds";
  if (options.headless) audio.engine.backend = audio::AudioEngine::Backend::Null;
  audio.renderInBackground = options.soundInBackground;
  auto& sound = engine.addSystem(std::make_unique<audio::AudioSystem>(audio));
  // Has to follow the audio system, whose reference its constructor takes.
  engine.addSystem(std::make_unique<ListenerVolumeBridge>(sound));
}

// Passes on the address of `store`, so the caller must keep the store alive longer than this
// object.
GameServices::GameServices(store::KeyValueStore& store, const std::string& assetsRoot) {
  game::GlobalGameSettings::SharedInstance().setStore(&store);
  playerData_ = services::LocalPlayerData::open(store, assetsRoot + "/catalogue/player_data.json");
  game::Inventory::SetPlayerDataService(playerData_.get());
}

// Members are freed after this body, so Inventory has to let go of playerData_ here or it would be
// left with a dangling pointer.
GameServices::~GameServices() {
  game::Inventory::SetPlayerDataService(nullptr);
  game::GlobalGameSettings::SharedInstance().setStore(nullptr);
}

services::PlayerDataService* GameServices::playerData() { return playerData_.get(); }

}  // namespace pim::app
