/*
 * Brings up one engine per test with input, runtime systems and stub services, loads a scene and
 * steps it by hand in frames of a sixtieth of a second. Input helpers put an event into Input and
 * then run a frame, so the scene reacts during the helper call and a test can check the result
 * right after it. Waiting is counted in frames, through runUntil or seconds, and does not depend
 * on real time. The global settings and GameServices are shared by the whole process: the
 * constructor points them at this fixture's members and the destructor detaches them again, so two
 * scenes must not be alive at once.
 */
#pragma once
// The mini-games sandbox ("SandboxMinigames") run in-process: the runtime's headless systems,
// the local services on a manual clock, a fresh game state on an in-memory store, and optionally
// the software renderer. Helpers press keys and the pointer (at world points, through the main
// camera) one frame at a time, as a player would.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/runtime/game_services.h"
#include "app/sandbox/minigame_host.h"
#include "game/ads/ad_manager.h"
#include "game/ads/mediation_ad_controller.h"
#include "game/state/game_services.h"
#include "game/state/global_game_settings.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/software_device.h"
#include "platform/services/ad_screen.h"
#include "platform/services/local_services.h"
#include "platform/store/memory_store.h"

namespace pim::game::testing {

constexpr float kFrame = 1.0f / 60.0f;

// Delays short enough for a test: at 60 frames a second, start-up takes about 6 frames, a load 12
// and a video 60. With fill off no video ever loads, so startAds would wait in vain.
inline services::ServiceSettings quickAds(bool fill = true) {
  services::ServiceSettings s;
  s.ads.initDelaySeconds = 0.1;
  s.ads.loadDelaySeconds = 0.2;
  s.ads.videoSeconds = 1.0;
  s.ads.bannerRefreshSeconds = 0;
  s.ads.fill = fill ? services::AdFill::Always : services::AdFill::Never;
  s.achievements.confirmDelaySeconds = 0.1;
  return s;
}

class MinigameScene {
public:
  struct Options {
    uint32_t seed = 12345;
    bool draw = false;
    services::ServiceSettings services = quickAds();
    std::string scene = "SandboxMinigames";
  };

  // Settings are reset and given the store before the scene loads, so objects that read them while
  // loading see defaults. A test that needs other values at load time passes an empty scene name,
  // changes the settings and loads the scene itself.
  explicit MinigameScene(Options o) : engine_(EngineConfig{PIM_SOURCE_DIR "/assets", o.seed}) {
    auto& g = GlobalGameSettings::SharedInstance();
    g.resetToDefaults();
    g.setStore(&store_);
    input_ = &engine_.addSystem(std::make_unique<Input>());
    input_->setScreenSize({1280, 720});
    app::RuntimeOptions runtime;
    runtime.assetsRoot = engine_.config().assetsRoot;
    app::addRuntimeSystems(engine_, runtime);
    if (o.draw) {
      std::string error;
      auto device = render::SoftwareDevice::create(1280, 720, error);
      EXPECT_TRUE(device) << error;
      // The raw pointer is taken before the move, as the renderer owns the device from then on.
      // Without draw it stays null.
      device_ = device.get();
      engine_.addSystem(std::make_unique<render::Renderer2D>(std::move(device), engine_.config().assetsRoot));
    }
    services_ = services::LocalServices::create({o.services, services::ServiceClock::Mode::Manual, {}});
    Engine* e = &engine_;
    // A press counts only on the frame where button 0 goes down, so a held button gives one tap.
    services_->attach(engine_, {[e]() -> std::optional<pim::Vec2> {
                                  auto* in = e->system<Input>();
                                  if (in && in->getMouseButtonDown(0)) return in->mousePosition();
                                  return std::nullopt;
                                },
                                [e] { return e->system<Input>()->screenSize(); }});
    GameServices::Set({&services_->publisher(), &services_->mediation(), &services_->analytics(), &services_->achievements()});
    if (!o.scene.empty()) {
      auto error = engine_.loadSceneNow(o.scene);
      EXPECT_FALSE(error) << (error ? error->describe() : "");
      // One frame runs at once, so tests start from a scene that has been updated.
      frames(1);
    }
  }
  // The reporter may capture a test's locals and the store is a member, so both are detached from
  // the settings before they go out of scope. The store goes before the reset, which then runs
  // without it.
  ~MinigameScene() {
    GameServices::Clear();
    auto& g = GlobalGameSettings::SharedInstance();
    g.setAchievementReporter(nullptr);
    g.setStore(nullptr);
    g.resetToDefaults();
  }
  // Not copyable, since the settings and the service callbacks hold addresses of members.
  MinigameScene(const MinigameScene&) = delete;
  MinigameScene& operator=(const MinigameScene&) = delete;

  Engine& engine() { return engine_; }
  services::LocalServices& services() { return *services_; }
  render::SoftwareDevice* device() { return device_; }
  // Needs a loaded scene that holds the host; the search result is dereferenced unchecked.
  sandbox::SandboxMinigameHost& host() { return *engine_.findComponent<sandbox::SandboxMinigameHost>(); }
  GameObject* find(std::string_view name) { return engine_.findIncludingInactive(name); }
  template <class T>
  T* window() {
    // Null when no such window is open, which tests use to check that one has closed.
    return engine_.findComponent<T>();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.frame(kFrame);
  }
  // Rounds to the nearest frame: 0.33 s gives 19.8 + 0.5, cut to 20 frames.
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
  bool runUntil(const std::function<bool()>& done, int limit = 1200) {
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame. The default limit is 20 seconds of game time.
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine_.frame(kFrame);
    }
    return done();
  }
  /// Presses and releases a key, one frame each.
  void key(Key k) {
    input_->keyDown(k);
    frames(1);
    input_->keyUp(k);
    frames(1);
  }
  void type(const std::string& digits) {
    // Digits only: '3' maps to the key three places after Alpha0.
    for (char c : digits) key(static_cast<Key>(static_cast<int>(Key::Alpha0) + (c - '0')));
  }
  pim::Vec2 toScreen(pim::Vec2 world) {
    auto* camera = render::Camera::main(engine_);
    return camera ? camera->worldToScreen(world, input_->screenSize()) : pim::Vec2{};
  }
  /// A press and release of the pointer at a world point.
  void tapWorld(pim::Vec2 world) {
    pim::Vec2 px = toScreen(world);
    input_->pointerMove(px);
    input_->pointerDown(0, px);
    frames(1);
    input_->pointerUp(0, px);
    frames(1);
  }
  /// A swipe between two world points.
  void swipeWorld(pim::Vec2 from, pim::Vec2 to) {
    input_->pointerMove(toScreen(from));
    input_->pointerDown(0, toScreen(from));
    // Press, move and release fall on separate frames, so the scene sees the drag in between.
    frames(1);
    input_->pointerMove(toScreen(to));
    frames(1);
    input_->pointerUp(0, toScreen(to));
    frames(1);
  }
  void tapObject(std::string_view name) {
    GameObject* go = engine_.find(name);
    // The assertion leaves this helper alone; the calling test records the failure and runs on.
    ASSERT_TRUE(go) << name;
    Vec3 p = go->transform().position();
    tapWorld({p.x, p.y});
  }
  /// The publisher SDK up and the first rewarded video loaded.
  void startAds() {
    services_->publisher().initialize();
    auto* controller = engine_.findComponent<MediationAdController>();
    ASSERT_TRUE(controller);
    ASSERT_TRUE(runUntil([&] { return controller->rewardedAdLoaded; }));
  }

  /// Watches the video on screen to its end and closes it with its close control.
  void watchVideo() {
    // Half a second beyond the video's length, 90 frames with quickAds, so the video is over
    // before the close control is pressed. That control lies in screen pixels, hence no toScreen.
    seconds(static_cast<float>(services_->settings().ads.videoSeconds) + 0.5f);
    Rect r = services::AdScreen::closeControlRect(input_->screenSize());
    pim::Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
    input_->pointerMove(c);
    input_->pointerDown(0, c);
    frames(1);
    input_->pointerUp(0, c);
    frames(3);
  }

private:
  // Declared before the engine and therefore destroyed after it.
  store::MemoryStore store_;
  Engine engine_;
  Input* input_ = nullptr;
  render::SoftwareDevice* device_ = nullptr;
  std::shared_ptr<services::LocalServices> services_;
};

}  // namespace pim::game::testing
