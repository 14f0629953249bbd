// The local ad-mediation service on its own: fills, errors, the intermission and its close
// control, banners, and ad objects that go away while the service thread is busy.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/ad_mediation_local.h"
#include "platform/services/service_clock.h"
#include "platform/services/service_recorder.h"

namespace pim::services {
namespace {

class AdServiceTest : public ::testing::Test {
protected:
  // With a manual clock, time moves only when a test advances it, so delays can be checked exactly
  // and without sleeping.
  AdServiceTest() : clock(ServiceClock::Mode::Manual) {}

  void make(AdSimulationSettings s = {}) {
    // These two values replace whatever a test put in its settings. The waits in the tests depend
    // on them: 0.1 for initialisation and 0.5 for a load.
    s.initDelaySeconds = 0.1;
    s.loadDelaySeconds = 0.5;
    service = std::make_unique<LocalAdMediation>(clock, recorder, s);
  }
  /// Moves the clock on and lets the service thread answer.
  void pass(double seconds) {
    // pass(0) leaves the clock where it is and only has waiting requests, such as a show, handled.
    clock.advance(seconds);
    service->pump();
  }
  // The app name has to match the first part of the ad unit: after "app", "/app/rewarded" is
  // accepted and "/other/interstitial" is refused.
  void initialise(std::string app = "app") {
    // The callback writes these members on the service's thread; tests read them only after pass
    // has returned.
    service->initialize(app, [this](const InitializationStatus& s) {
      adapters = s.adapters.size();
      initThread = std::this_thread::get_id();
    });
    pass(0.1);
  }

  // The service is built on the clock and the recorder, so both are declared before it: members
  // are destroyed in reverse order, and the service goes first.
  ServiceClock clock;
  ServiceRecorder recorder;
  std::unique_ptr<LocalAdMediation> service;
  std::size_t adapters = 0;
  std::thread::id initThread;
};

TEST_F(AdServiceTest, AnswersOnItsOwnThreadAfterTheDelay) {
  make();
  initialise();
  EXPECT_EQ(adapters, 2u);
  EXPECT_NE(initThread, std::this_thread::get_id());
  auto ad = service->createRewarded("/app/rewarded");
  std::thread::id loadedOn;
  int loaded = 0;
  ad->loaded.subscribe([&] { ++loaded, loadedOn = std::this_thread::get_id(); });
  ad->load();
  // 0.4 is short of the 0.5 load delay and the 0.1 below completes it, which pins the answer to
  // the delay itself.
  pass(0.4);
  EXPECT_EQ(loaded, 0);
  pass(0.1);
  EXPECT_EQ(loaded, 1);
  EXPECT_NE(loadedOn, std::this_thread::get_id());
  EXPECT_TRUE(ad->isLoaded());
}

struct FillCase {
  const char* name;
  AdFill fill;
  double probability;
  std::string unit;
  int expectLoaded;  // of 200 loads; -1: between 60 and 140
  // Compared with each failed load; in the Always case no load fails, so it is not looked at.
  AdErrorCode error;
};

class AdFillTest : public AdServiceTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(AdFillTest, LoadsFillAsSet) {
  const FillCase& c = GetParam();
  AdSimulationSettings s;
  s.fill = c.fill;
  s.fillProbability = c.probability;
  make(s);
  initialise();
  auto ad = service->createInterstitial(c.unit);
  int loaded = 0;
  std::vector<AdErrorCode> errors;
  ad->loaded.subscribe([&] { ++loaded; });
  ad->loadFailed.subscribe([&](const AdError& e) { errors.push_back(e.code); });
  // Each load gets its full delay before the next one starts, so 200 requests must give 200
  // answers, either loaded or failed.
  for (int i = 0; i < 200; ++i) {
    ad->load();
    pass(0.5);
  }
  if (c.expectLoaded >= 0) {
    EXPECT_EQ(loaded, c.expectLoaded);
  } else {
    // At probability 0.5, 200 loads fill 100 times on average with a standard deviation of about
    // 7, so these limits lie more than five deviations out and chance alone hardly reaches them.
    EXPECT_GT(loaded, 60);
    EXPECT_LT(loaded, 140);
  }
  EXPECT_EQ(loaded + static_cast<int>(errors.size()), 200);
  for (AdErrorCode e : errors) EXPECT_EQ(e, c.error);
}

// The last two cases use AdFill::Always, so only the unit can make them fail: one names another
// app than initialise, the other asks for an interstitial with a rewarded unit.
INSTANTIATE_TEST_SUITE_P(
    Fills, AdFillTest,
    ::testing::Values(FillCase{"Always", AdFill::Always, 1, "/app/interstitial", 200, AdErrorCode::NoFill},
                      FillCase{"Never", AdFill::Never, 1, "/app/interstitial", 0, AdErrorCode::NoFill},
                      FillCase{"Half", AdFill::Probability, 0.5, "/app/interstitial", -1, AdErrorCode::NoFill},
                      FillCase{"OtherApp", AdFill::Always, 1, "/other/interstitial", 0, AdErrorCode::InvalidRequest},
                      FillCase{"WrongFormat", AdFill::Always, 1, "/app/rewarded", 0, AdErrorCode::InvalidRequest}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(AdServiceTest, ShowNeedsALoadedAdAndAFreeScreen) {
  make();
  initialise();
  auto first = service->createRewarded("/app/rewarded");
  auto second = service->createInterstitial("/app/interstitial");
  std::vector<AdErrorCode> errors;
  second->showFailed.subscribe([&](const AdError& e) { errors.push_back(e.code); });
  second->show();  // not loaded
  // Has the show handled before anything is loaded; otherwise the loads below could be requested
  // first and NotReady would not be certain.
  pass(0);
  first->load();
  second->load();
  pass(0.5);
  first->show();
  pass(0);
  ASSERT_TRUE(service->screen()->intermission().has_value());
  second->show();  // the screen is taken
  pass(0);
  EXPECT_EQ(errors, (std::vector<AdErrorCode>{AdErrorCode::NotReady, AdErrorCode::AlreadyShowing}));
  service->screen()->pressClose();
  pass(0);
  // Loaded once and shown once, so another show without a new load must leave the screen empty.
  first->show();  // used up by the first show
  pass(0);
  EXPECT_FALSE(service->screen()->intermission().has_value());
}

TEST_F(AdServiceTest, RewardComesOnlyWhenTheCountdownEnds) {
  AdSimulationSettings s;
  s.videoSeconds = 2;
  make(s);
  initialise();
  auto ad = service->createRewarded("/app/rewarded");
  std::vector<std::string> events;
  ad->opened.subscribe([&] { events.push_back("opened"); });
  ad->rewardEarned.subscribe([&](const Reward&) { events.push_back("reward"); });
  ad->closed.subscribe([&] { events.push_back("closed"); });
  ad->load();
  pass(0.5);
  ad->show();
  pass(0);
  auto screen = service->screen();
  // The countdown runs on the screen's ticks and not on the service's clock: of 2 seconds, one
  // tick of 1.0 leaves 1.0, while pass(0) only delivers events.
  screen->tick(1.0);
  pass(0);
  EXPECT_EQ(screen->intermission()->secondsLeft, 1.0);
  screen->tick(1.0);
  pass(0);
  EXPECT_TRUE(screen->intermission()->countdownDone) << "the video waits for its close control";
  // A press on the video is a click, not a close.
  EXPECT_FALSE(screen->pressPointer({640, 360}, {1280, 720}));
  const Rect close = AdScreen::closeControlRect({1280, 720});
  EXPECT_TRUE(screen->pressPointer({close.x + 1, close.y + 1}, {1280, 720}));
  pass(0);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "reward", "closed"}));
  EXPECT_EQ(recorder.find("ad", "clicked").size(), 1u);
  EXPECT_EQ(recorder.find("ad", "closed")[0].params["rewarded"], true);
}

void expectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
  EXPECT_NEAR(actual.w, expected.w, 1e-3);
  EXPECT_NEAR(actual.h, expected.h, 1e-3);
}

TEST_F(AdServiceTest, CloseControlSitsInTheTopRightCorner) {
  // Margin and side follow the screen's height: 2% and 10% of 720 are 14.4 and 72. For 240 the
  // margin is 4.8, but the side is 48 where 10% would give 24, so small screens keep a control
  // large enough to press.
  expectRect(AdScreen::closeControlRect({1280, 720}), Rect{1280 - 14.4f - 72, 14.4f, 72, 72});
  expectRect(AdScreen::closeControlRect({320, 240}), Rect{320 - 4.8f - 48, 4.8f, 48, 48});
  expectRect(AdScreen::bannerRect({1280, 720}, AdPosition::Bottom), Rect{0, 720 - 57.6f, 1280, 57.6f});
}

TEST_F(AdServiceTest, BannerShowsOnlyOnceLoadedAndRefreshesWhileVisible) {
  AdSimulationSettings s;
  s.bannerRefreshSeconds = 10;
  make(s);
  initialise();
  auto banner = service->createBanner("/app/banner", AdPosition::Bottom);
  int refreshed = 0;
  banner->refreshed.subscribe([&] { ++refreshed; });
  banner->show();  // before loading: nothing
  banner->load(AdSize::standardBanner());
  pass(0.5);
  // The early show is not remembered: even with the load finished, the banner waits for another
  // show.
  EXPECT_FALSE(service->screen()->banner().visible);
  banner->show();
  pass(0);
  EXPECT_TRUE(service->screen()->banner().visible);
  pass(10);
  pass(10);
  // Only two refresh periods of 10 have passed, so the event also fires once for the ad that was
  // there before them.
  EXPECT_EQ(refreshed, 3);
  banner->hide();
  pass(30);
  EXPECT_EQ(refreshed, 3) << "a hidden banner does not refresh";
  EXPECT_FALSE(service->screen()->banner().visible);
}

TEST_F(AdServiceTest, DestroyedAdObjectsHearNothingMore) {
  make();
  initialise();
  auto ad = service->createRewarded("/app/rewarded");
  // Atomic because a handler would run on the service's thread while the test reads the count on
  // its own.
  std::atomic<int> heard{0};
  ad->loaded.subscribe([&] { ++heard; });
  ad->load();
  ad.reset();
  pass(1);
  EXPECT_EQ(heard, 0);

  // An ad destroyed while on screen takes its intermission with it.
  auto shown = service->createInterstitial("/app/interstitial");
  shown->load();
  pass(0.5);
  shown->show();
  pass(0);
  ASSERT_TRUE(service->screen()->intermission().has_value());
  // No pass follows, so destroying the ad has to clear the screen at once, unlike show, which
  // waits for the service to handle it.
  shown.reset();
  EXPECT_FALSE(service->screen()->intermission().has_value());
  EXPECT_FALSE(service->screen()->pressClose());
}

TEST_F(AdServiceTest, LoadsBeforeInitialisationFail) {
  make();
  auto ad = service->createRewarded("/app/rewarded");
  AdError error;
  ad->loadFailed.subscribe([&](const AdError& e) { error = e; });
  ad->load();
  pass(0.5);
  // The unit itself is well formed, so the missing initialisation is reported as InternalError and
  // not as InvalidRequest.
  EXPECT_EQ(error.code, AdErrorCode::InternalError);
}

}  // namespace
}  // namespace pim::services
