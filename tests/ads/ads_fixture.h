#pragma once
// Shared set-up of the ad and service tests: the local services on a manual clock, an engine
// with the services attached, a fresh global state on an in-memory store, and helpers that run
// frames until something happens.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "game/ads/ad_manager.h"
#include "game/ads/audio_listener.h"
#include "game/ads/mediation_ad_controller.h"
#include "game/state/game_services.h"
#include "game/state/global_game_settings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/local_services.h"
#include "platform/store/memory_store.h"
#include "support/temp_dir.h"

namespace pim::ads::testing {

using pim::testing::TempDir;

/// Settings that keep the tests short: quick loads, a one-second video.
inline services::ServiceSettings quickSettings() {
  services::ServiceSettings s;
  s.ads.initDelaySeconds = 0.1;
  s.ads.loadDelaySeconds = 0.2;
  s.ads.videoSeconds = 1.0;
  s.ads.interstitialSeconds = 0.5;
  s.ads.bannerRefreshSeconds = 0;
  s.achievements.confirmDelaySeconds = 0.1;
  s.achievements.toastSeconds = 1.0;
  return s;
}

class AdsTest : public ::testing::Test {
protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  /// Makes the services and the engine; `assets` is the engine's assets root.
  void start(services::ServiceSettings settings = quickSettings(), std::string assets = PIM_SOURCE_DIR "/assets",
             services::ServiceClock::Mode clock = services::ServiceClock::Mode::Manual) {
    game::GlobalGameSettings& g = game::GlobalGameSettings::SharedInstance();
    g.resetToDefaults();
    g.setStore(&store);
    game::AudioListener::Shared().setVolume(1.0f);
    local = services::LocalServices::create({settings, clock, {}});
    engine = std::make_unique<Engine>(EngineConfig{assets});
    local->attach(*engine, {[this]() -> std::optional<Vec2> {
                              std::optional<Vec2> p = pendingPress;
                              pendingPress.reset();
                              return p;
                            },
                            {}});
    game::GameServices::Set({&local->publisher(), &local->mediation(), &local->analytics(), &local->achievements()});
  }

  void TearDown() override {
    engine.reset();
    game::GameServices::Clear();
    game::GlobalGameSettings::SharedInstance().setStore(nullptr);
    local.reset();
  }

  /// The persistent ad objects of the start scene.
  void makeAdObjects() {
    controller = &engine->createObject("MediationAdController").addComponent<game::MediationAdController>();
    manager = &engine->createObject("AdManager").addComponent<game::AdManager>();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame(kFrame);
  }

  /// Runs frames until `done` holds (at most `limit`); false when it never did.
  bool runUntil(const std::function<bool()>& done, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine->frame(kFrame);
    }
    return done();
  }

  /// Publisher SDK up, mediation initialised and the first rewarded video loaded.
  void startAds() {
    makeAdObjects();
    local->publisher().initialize();
    ASSERT_TRUE(runUntil([&] { return manager->mediationInitialized && controller->rewardedAdLoaded; }));
  }

  /// Presses the primary pointer on the intermission's close control in the next frame.
  void pressCloseControl() {
    Rect r = services::AdScreen::closeControlRect({1280, 720});
    pendingPress = Vec2{r.x + r.w / 2, r.y + r.h / 2};
  }

  std::optional<services::AdScreen::Intermission> onScreen() { return local->mediation().screen()->intermission(); }
  std::size_t count(std::string_view kind, std::string_view name) { return local->recorder().find(kind, name).size(); }

  store::MemoryStore store;
  std::shared_ptr<services::LocalServices> local;
  std::unique_ptr<Engine> engine;
  game::MediationAdController* controller = nullptr;
  game::AdManager* manager = nullptr;
  std::optional<Vec2> pendingPress;
};

}  // namespace pim::ads::testing
