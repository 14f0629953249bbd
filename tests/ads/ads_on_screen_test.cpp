// The local ads and the achievement toast as a player sees them: the rewarded-video sandbox
// drawn on the software back end with the services attached on a manual clock. The close
// control is drawn exactly where presses close the ad, dimmed while a rewarded video counts
// down and bright once it is done; the intermission covers every game canvas; nothing of it
// is drawn when no ad is up; the banner and the toast come and go.
//
// With PIM_ADS_SCREENSHOTS=<folder> the cases also write what they drew there as PNG files
// (rewarded_countdown, rewarded_done, interstitial, banner_and_toast; other screen sizes than
// 1280 × 720 get the size after the name).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/sandbox/reward_offer.h"
#include "game/ads/ad_manager.h"
#include "game/ads/audio_listener.h"
#include "game/ads/mediation_ad_controller.h"
#include "game/state/achievements.h"
#include "game/state/game_services.h"
#include "game/state/global_game_settings.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/software_device.h"
#include "platform/services/achievement_toast_view.h"
#include "platform/services/achievements_toast.h"
#include "platform/services/ad_intermission.h"
#include "platform/services/ad_intermission_view.h"
#include "platform/services/local_services.h"
#include "platform/services/overlay_style.h"
#include "platform/store/memory_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"

namespace pim::ads::testing {
namespace {

using render::Rgba8;
namespace overlay = services::overlay;

constexpr float kFrame = 1.0f / 60.0f;

Rgba8 rgba(Color c) {
  auto ch = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), 255};
}

/// `over` with its alpha on top of the opaque `under`.
Rgba8 blend(Color over, Color under) {
  const float a = over.a;
  return rgba({over.r * a + under.r * (1 - a), over.g * a + under.g * (1 - a), over.b * a + under.b * (1 - a), 1});
}

bool near(Rgba8 a, Rgba8 b, int tolerance = 4) {
  auto d = [](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)); };
  return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

std::string show(Rgba8 c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

#define EXPECT_PIXEL(actual, expected) \
  EXPECT_TRUE(near(actual, expected)) << "pixel " << show(actual) << " expected " << show(expected)

// The sandbox scene's camera background.
constexpr Color kSceneBackground = overlay::hex(0x12131f);

services::ServiceSettings quickSettings() {
  services::ServiceSettings s;
  s.ads.initDelaySeconds = 0.1;
  s.ads.loadDelaySeconds = 0.2;
  s.ads.videoSeconds = 2.0;
  s.ads.interstitialSeconds = 2.0;
  s.ads.bannerRefreshSeconds = 0;
  s.achievements.confirmDelaySeconds = 0.1;
  s.achievements.toastSeconds = 2.0;
  return s;
}

/// SandboxAds with input, UI events and the software renderer at a given size, the services
/// attached as the game attaches them (pointer and screen size from Input).
class AdsOnScreen {
public:
  AdsOnScreen(int width, int height) : engine_(EngineConfig{PIM_SOURCE_DIR "/assets"}) {
    auto& g = game::GlobalGameSettings::SharedInstance();
    g.resetToDefaults();
    g.setStore(&store_);
    game::AudioListener::Shared().setVolume(1.0f);
    input_ = &engine_.addSystem(std::make_unique<Input>());
    input_->setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    engine_.addSystem(std::make_unique<ui::UiEventSystem>());
    std::string error;
    auto device = render::SoftwareDevice::create(width, height, error);
    if (!device) throw std::runtime_error(error);
    device_ = device.get();
    engine_.addSystem(std::make_unique<render::Renderer2D>(std::move(device), engine_.config().assetsRoot));
    services_ = services::LocalServices::create({quickSettings(), services::ServiceClock::Mode::Manual, {}});
    Engine* e = &engine_;
    services_->attach(engine_, {[e]() -> std::optional<Vec2> {
                                  auto* in = e->system<Input>();
                                  if (in && in->getMouseButtonDown(0)) return in->mousePosition();
                                  return std::nullopt;
                                },
                                [e] { return e->system<Input>()->screenSize(); }});
    game::GameServices::Set(
        {&services_->publisher(), &services_->mediation(), &services_->analytics(), &services_->achievements()});
  }
  ~AdsOnScreen() {
    game::GameServices::Clear();
    game::GlobalGameSettings::SharedInstance().setStore(nullptr);
  }
  AdsOnScreen(const AdsOnScreen&) = delete;
  AdsOnScreen& operator=(const AdsOnScreen&) = delete;

  /// Loads the sandbox, starts the publisher SDK and waits for the first rewarded video.
  ::testing::AssertionResult startSandbox() {
    if (auto error = engine_.loadSceneNow("SandboxAds")) return ::testing::AssertionFailure() << error->describe();
    services_->publisher().initialize();
    auto* controller = engine_.findComponent<game::MediationAdController>();
    if (!controller) return ::testing::AssertionFailure() << "no MediationAdController";
    if (!runUntil([&] { return controller->rewardedAdLoaded; }))
      return ::testing::AssertionFailure() << "the rewarded video never loaded";
    return ::testing::AssertionSuccess();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.frame(kFrame);
  }
  bool runUntil(const std::function<bool()>& done, int limit = 1000) {
    for (int i = 0; i < limit && !done(); ++i) engine_.frame(kFrame);
    return done();
  }
  /// A press and release of the primary pointer, one frame each.
  void tap(Vec2 pixel) {
    input_->pointerDown(0, pixel);
    engine_.frame(kFrame);
    input_->pointerUp(0, pixel);
    engine_.frame(kFrame);
  }

  Rgba8 pixel(float x, float y) const { return device_->pixel(static_cast<int>(x), static_cast<int>(y)); }
  Vec2 screen() const { return input_->screenSize(); }
  Vec2 centre() const { return screen() * 0.5f; }

  services::AdIntermission& ad() { return *engine_.find("AdIntermission")->getComponent<services::AdIntermission>(); }
  services::AchievementToast& toast() {
    return *engine_.find("AchievementToast")->getComponent<services::AchievementToast>();
  }
  sandbox::SandboxRewardOffer& offer() { return *engine_.findComponent<sandbox::SandboxRewardOffer>(); }

  /// Writes the last frame to $PIM_ADS_SCREENSHOTS/<name>.png when that is set.
  void screenshot(const std::string& name) {
    const char* dir = std::getenv("PIM_ADS_SCREENSHOTS");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    const std::string error = device_->savePng((std::filesystem::path(dir) / (name + ".png")).string());
    EXPECT_EQ(error, "");
  }

  /// Every pixel of the frame, for comparing two frames.
  std::vector<Rgba8> frameImage() const {
    std::vector<Rgba8> out;
    const Vec2 s = screen();
    for (int y = 0; y < static_cast<int>(s.y); ++y)
      for (int x = 0; x < static_cast<int>(s.x); ++x) out.push_back(device_->pixel(x, y));
    return out;
  }

  Engine& engine() { return engine_; }
  services::LocalServices& services() { return *services_; }

private:
  store::MemoryStore store_;
  Engine engine_;
  Input* input_ = nullptr;
  render::SoftwareDevice* device_ = nullptr;
  std::shared_ptr<services::LocalServices> services_;
};

struct ScreenCase {
  int width;
  int height;
};

class CloseControlOnScreen : public ::testing::TestWithParam<ScreenCase> {};

/// The extent along one line of the pixels near `colour`: the first and the last position.
template <class At>
std::optional<std::pair<int, int>> extent(int from, int to, Rgba8 colour, At at) {
  std::optional<std::pair<int, int>> found;
  for (int i = from; i <= to; ++i)
    if (near(at(i), colour)) {
      if (!found) found = std::pair{i, i};
      found->second = i;
    }
  return found;
}

// A rewarded video from the sandbox's button, watched to the end: the close control is an "×"
// in a circle whose drawn extent is the hit rectangle; dimmed while the countdown runs (a
// press on it then pays nothing), bright after; a press just outside what is drawn does not
// close it, one just inside does and pays.
TEST_P(CloseControlOnScreen, IsDrawnWhereItIsHitDimmedUntilTheCountdownEnds) {
  const ScreenCase size = GetParam();
  const std::string suffix = size.width == 1280 && size.height == 720
                                 ? ""
                                 : "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
  AdsOnScreen s(size.width, size.height);
  ASSERT_TRUE(s.startSandbox());

  s.tap(s.centre());  // "Watch a video (R)"
  ASSERT_TRUE(s.runUntil([&] { return s.ad().showing; }, 30));
  EXPECT_EQ(s.ad().format, "rewarded");
  s.frames(40);
  ASSERT_FALSE(s.ad().countdownDone);
  s.screenshot("rewarded_countdown" + suffix);

  const Rect r = s.ad().closeControl();
  const Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  const Rgba8 backdrop = blend(overlay::kBackdrop, kSceneBackground);
  // Counting down: the dimmed disc, its cross through the middle, the backdrop around.
  EXPECT_PIXEL(s.pixel(c.x, c.y), rgba(overlay::kDimCross));
  EXPECT_PIXEL(s.pixel(c.x, r.y + r.h * 0.1f), rgba(overlay::kDimFill));
  EXPECT_PIXEL(s.pixel(r.x + 1, r.y + 1), backdrop) << "corner of the square outside the disc";
  EXPECT_PIXEL(s.pixel(c.x, r.y - 3), backdrop);

  ASSERT_TRUE(s.runUntil([&] { return s.ad().countdownDone; }, 200));
  s.frames(1);
  s.screenshot("rewarded_done" + suffix);
  EXPECT_PIXEL(s.pixel(c.x, c.y), rgba(overlay::kInk));
  const Rgba8 cream = rgba(overlay::kCream);
  auto across = extent(static_cast<int>(r.x) - 8, static_cast<int>(r.x + r.w) + 8, cream,
                       [&](int x) { return s.pixel(static_cast<float>(x), c.y); });
  auto down = extent(static_cast<int>(r.y) - 8, static_cast<int>(r.y + r.h) + 8, cream,
                     [&](int y) { return s.pixel(c.x, static_cast<float>(y)); });
  ASSERT_TRUE(across && down) << "no bright close control drawn";
  EXPECT_NEAR(across->first, r.x, 1.5);
  EXPECT_NEAR(across->second + 1, r.x + r.w, 1.5);
  EXPECT_NEAR(down->first, r.y, 1.5);
  EXPECT_NEAR(down->second + 1, r.y + r.h, 1.5);

  s.tap({static_cast<float>(across->first) - 2.5f, c.y});
  s.frames(2);
  EXPECT_TRUE(s.ad().showing) << "a press left of the drawn control is a click on the ad";
  s.tap({static_cast<float>(across->first) + 1.5f, c.y});
  ASSERT_TRUE(s.runUntil([&] { return !s.ad().showing && s.offer().lastOutcome != ""; }, 30));
  EXPECT_EQ(s.offer().lastOutcome, "reward");
  s.frames(1);
  EXPECT_PIXEL(s.pixel(c.x, c.y), rgba(kSceneBackground)) << "nothing left on screen after the close";

  // The next video closed with the dimmed control while it counts: no reward.
  ASSERT_TRUE(s.runUntil([&] { return s.engine().findComponent<game::MediationAdController>()->rewardedAdLoaded; }));
  s.tap(s.centre());
  ASSERT_TRUE(s.runUntil([&] { return s.ad().showing; }, 30));
  s.frames(10);
  EXPECT_PIXEL(s.pixel(c.x, r.y + r.h * 0.1f), rgba(overlay::kDimFill));
  s.tap({c.x, r.y + r.h * 0.1f});
  ASSERT_TRUE(s.runUntil([&] { return s.offer().lastOutcome == "no reward"; }, 30));
  EXPECT_EQ(s.offer().rewards, 1);
}

// 400 × 300 gets the smallest control (48 pixels); the others scale with the shorter side.
INSTANTIATE_TEST_SUITE_P(Screens, CloseControlOnScreen,
                         ::testing::Values(ScreenCase{1280, 720}, ScreenCase{1600, 900}, ScreenCase{400, 300}),
                         [](const ::testing::TestParamInfo<ScreenCase>& screen) {
                           return std::to_string(screen.param.width) + "x" + std::to_string(screen.param.height);
                         });

// Before any ad the views draw nothing at all: the frame is the same with them switched off.
// Once an interstitial is up it covers even an overlay canvas ordered far above the game's.
TEST(AdsOnScreen, NothingDrawnWithoutAnAdAndTheIntermissionCoversEveryCanvas) {
  AdsOnScreen s(320, 180);
  ASSERT_TRUE(s.startSandbox());
  s.frames(1);
  const std::vector<Rgba8> withViews = s.frameImage();
  auto* adView = s.engine().find("AdIntermission")->getComponent<services::AdIntermissionView>();
  auto* toastView = s.engine().find("AchievementToast")->getComponent<services::AchievementToastView>();
  ASSERT_TRUE(adView && toastView);
  adView->setEnabled(false);
  toastView->setEnabled(false);
  s.frames(1);
  EXPECT_TRUE(s.frameImage() == withViews);
  adView->setEnabled(true);
  toastView->setEnabled(true);

  // A red overlay canvas over the whole screen, ordered above any game canvas.
  GameObject& top = s.engine().createObject("TopCanvas");
  top.addComponent<ui::RectTransform>();
  top.addComponent<ui::Canvas>().setSortingOrder(100000);
  GameObject& fill = s.engine().createObject("Fill", &top);
  auto& rect = fill.addComponent<ui::RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  fill.addComponent<ui::Image>().color = {1, 0, 0, 1};
  s.frames(1);
  EXPECT_PIXEL(s.pixel(4, 170), rgba({1, 0, 0, 1}));

  auto* manager = game::AdManager::Instance;
  ASSERT_TRUE(manager);
  manager->PreloadAd(game::AdType::Interstitial);
  ASSERT_TRUE(s.runUntil([&] { return manager->IsAdAvailable(game::AdType::Interstitial); }));
  manager->ShowInterstitial();
  ASSERT_TRUE(s.runUntil([&] { return s.ad().showing; }, 30));
  s.frames(1);
  EXPECT_EQ(s.ad().format, "interstitial");
  EXPECT_PIXEL(s.pixel(4, 170), blend(overlay::kBackdrop, {1, 0, 0, 1}));
  const Rect r = s.ad().closeControl();
  EXPECT_PIXEL(s.pixel(r.x + r.w * 0.5f, r.y + r.h * 0.1f), rgba(overlay::kDimFill));
}

// The interstitial's picture, then the banner at the bottom edge and the toast sliding in at
// the top centre and leaving again.
TEST(AdsOnScreen, InterstitialBannerAndToastShowAndGo) {
  AdsOnScreen s(1280, 720);
  ASSERT_TRUE(s.startSandbox());
  auto* manager = game::AdManager::Instance;
  ASSERT_TRUE(manager);
  manager->PreloadAd(game::AdType::Interstitial);
  ASSERT_TRUE(s.runUntil([&] { return manager->IsAdAvailable(game::AdType::Interstitial); }));
  manager->ShowInterstitial();
  ASSERT_TRUE(s.runUntil([&] { return s.ad().showing; }, 30));
  s.frames(30);
  s.screenshot("interstitial");
  ASSERT_TRUE(s.services().mediation().screen()->pressClose());
  s.frames(2);
  ASSERT_FALSE(s.ad().showing);

  // Banner: the first one appears once the season has initialised.
  const Rect strip = services::AdScreen::bannerRect(s.screen(), services::AdPosition::Bottom);
  EXPECT_PIXEL(s.pixel(3, s.screen().y - 3), rgba(kSceneBackground));
  game::GlobalGameSettings::SharedInstance().initComplete = true;
  ASSERT_TRUE(s.runUntil([&] { return s.ad().bannerVisible; }, 200));
  s.frames(1);
  EXPECT_PIXEL(s.pixel(3, s.screen().y - 3), rgba(overlay::kCream));
  EXPECT_PIXEL(s.pixel(3, strip.y + strip.h * 0.5f), rgba(overlay::kCream));
  EXPECT_PIXEL(s.pixel(3, strip.y - 2), rgba(kSceneBackground)) << "nothing above the strip";

  // Toast: off screen above the top edge as it appears, in place after the slide.
  const int topRow = 40;  // inside the card once it has slid in
  EXPECT_PIXEL(s.pixel(s.centre().x, topRow), rgba(kSceneBackground));
  game::GlobalGameSettings::SharedInstance().gainAchievement("complete_all_levels_of_season1", 6);
  ASSERT_TRUE(s.runUntil([&] { return s.toast().showing; }, 60));
  s.frames(1);
  EXPECT_PIXEL(s.pixel(s.centre().x, topRow), rgba(kSceneBackground)) << "still above the screen";
  s.frames(30);
  s.screenshot("banner_and_toast");
  EXPECT_FALSE(near(s.pixel(s.centre().x, topRow), rgba(kSceneBackground)));
  const Rgba8 edge = s.pixel(s.centre().x, 17);
  EXPECT_PIXEL(edge, rgba(overlay::kGold)) << "the card's gold edge";
  ASSERT_TRUE(s.runUntil([&] { return !s.toast().showing; }, 200));
  s.frames(1);
  EXPECT_PIXEL(s.pixel(s.centre().x, topRow), rgba(kSceneBackground));
  EXPECT_PIXEL(s.pixel(3, s.screen().y - 3), rgba(overlay::kCream)) << "the banner stays";

  manager->HideBanner();
  ASSERT_TRUE(s.runUntil([&] { return !s.ad().bannerVisible; }, 30));
  s.frames(1);
  EXPECT_PIXEL(s.pixel(3, s.screen().y - 3), rgba(kSceneBackground));
}

}  // namespace
}  // namespace pim::ads::testing
