// AdManager and MediationAdController driving the local mediation service through real frames:
// start-up order, rewarded videos watched, closed early or failing, sound, banners, the
// publisher's interstitials and late callbacks.

#include <fstream>
#include <string>
#include <vector>

#include "ads_fixture.h"

namespace pim::ads::testing {
namespace {

using game::AdManager;
using game::AdType;
using game::AudioListener;
using game::GlobalGameSettings;

// Tallies the callbacks of a rewarded show. The counters are for waiting on a single callback; the
// order list proves that no other outcome slipped in and that close came last.
struct Outcomes {
  int success = 0, failure = 0, close = 0, displayFailure = 0;
  std::vector<std::string> order;
};

// The four callbacks keep a reference to o, so o has to stay alive until the video has ended.
void showRewarded(AdManager& manager, Outcomes& o) {
  manager.ShowRewarded([&o] { ++o.success, o.order.push_back("success"); },
                       [&o] { ++o.failure, o.order.push_back("failure"); },
                       [&o] { ++o.close, o.order.push_back("close"); },
                       [&o] { ++o.displayFailure, o.order.push_back("displayFailure"); });
}

class AdFlowTest : public AdsTest {};

TEST_F(AdFlowTest, StartsInOrderAndLogsEveryAdapter) {
  start();
  log::Capture log;
  // The first banner waits for this flag, so it is set early to let the banner come without a
  // request.
  GlobalGameSettings::SharedInstance().initComplete = true;
  std::vector<AdType> available;
  int sub = AdManager::OnAdAvailable.subscribe([&](AdType t) { available.push_back(t); });
  makeAdObjects();
  frames(30);
  EXPECT_FALSE(manager->mediationInitialized) << "nothing starts before the publisher SDK reports ready";
  EXPECT_EQ(count("ad", "initialize"), 0u);

  local->publisher().initialize();
  ASSERT_TRUE(runUntil([&] { return controller->rewardedAdLoaded && controller->bannerAdLoaded; }));
  // The event is a static member and the handler refers to a local vector, so the handler has to
  // go before the vector does.
  AdManager::OnAdAvailable.unsubscribe(sub);

  EXPECT_TRUE(manager->mediationInitialized);
  EXPECT_TRUE(log.contains("AdapterName: LocalVideoAdapter AdapterStatus: Ready Description: "));
  EXPECT_TRUE(log.contains("AdapterName: LocalBannerAdapter AdapterStatus: Ready"));
  EXPECT_TRUE(log.contains("AdSDK: Finished initialization."));
  EXPECT_TRUE(log.contains("Rewarded ad succesfully preloaded"));
  // The banner has loaded by now as well, yet only the rewarded video was announced.
  EXPECT_EQ(available, std::vector<AdType>{AdType::RewardedVideo});
  EXPECT_EQ(local->publisher().privacy(), 0) << "no consent, no privacy value";
  ASSERT_TRUE(runUntil([&] { return controller->bannerAdDisplaying; }));
  EXPECT_TRUE(local->mediation().screen()->banner().visible);
  EXPECT_TRUE(log.contains("Ad Displayed"));
  // The initialised event comes first (the banner), then the ad objects and the first video.
  const auto loads = local->recorder().find("ad", "load");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].params["adUnit"], "/pim-local-ads/banner");
  EXPECT_EQ(loads[1].params["adUnit"], "/pim-local-ads/rewarded");
}

TEST_F(AdFlowTest, ConsentStoresThePrivacyValueAndTheFirstBannerWaitsForTheSeason) {
  auto settings = quickSettings();
  settings.publisher.consent = true;
  start(settings);
  startAds();
  EXPECT_EQ(local->publisher().privacy(), 3);
  frames(60);
  EXPECT_EQ(count("ad", "banner_shown"), 0u) << "the season has not finished initialising";
  // Only the flag changes here, with no new banner request, so the banner that follows shows that
  // the flag alone was holding it back.
  GlobalGameSettings::SharedInstance().initComplete = true;
  ASSERT_TRUE(runUntil([&] { return local->mediation().screen()->banner().visible; }));
}

TEST_F(AdFlowTest, RewardedRequestBeforeInitialisationGetsNoAnswer) {
  start();
  makeAdObjects();
  Outcomes o;
  showRewarded(*manager, o);
  manager->PreloadAd(
      AdType::RewardedVideo, [&] { o.order.push_back("loaded"); }, [&] { o.order.push_back("failed"); });
  manager->ShowInterstitial([&] { o.order.push_back("interstitial"); }, nullptr);
  // The publisher is not initialised in this test, so the wait shows that early requests neither
  // turn into a failure callback after a while nor reach the service.
  frames(200);
  EXPECT_TRUE(o.order.empty());
  EXPECT_EQ(count("ad", "show"), 0u);
  EXPECT_EQ(count("ad", "load"), 0u);
  // The sound must not be switched off for a request that shows nothing, since no closing video
  // would bring it back.
  EXPECT_EQ(AudioListener::Shared().volume(), 1.0f);
}

// How a rewarded video ends decides the single outcome action and the sound afterwards.
struct RewardedCase {
  const char* name;
  bool watchToEnd;
  // The stored sound setting: with 1 the volume stays at 0 after the video, with 0 it returns to
  // 1.
  int muteAudio;
  std::vector<std::string> order;
  float volumeAfter;
};

class RewardedEndTest : public AdsTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedEndTest, OneOutcomeThenCloseAndSound) {
  const RewardedCase& c = GetParam();
  start();
  store.setInt("muteAudio", c.muteAudio);
  startAds();
  Outcomes o;
  showRewarded(*manager, o);
  ASSERT_TRUE(runUntil([&] { return onScreen().has_value(); }));
  // The video appears on the service's side first, while its answers to the game go through a
  // queue that is drained in a frame. One more frame lets the controller catch up before its state
  // is checked.
  frames(1);
  EXPECT_EQ(AudioListener::Shared().volume(), 0.0f) << "sound is off while the video plays";
  EXPECT_TRUE(manager->IsAdDisplaying(AdType::RewardedVideo));
  EXPECT_FALSE(manager->IsAdAvailable(AdType::RewardedVideo)) << "a shown video is used up";
  // This wait decides the outcome. Once the countdown is done the reward is earned and closing
  // gives success; after only 20 frames it is not, and the same close gives failure.
  if (c.watchToEnd)
    ASSERT_TRUE(runUntil([&] { return onScreen()->countdownDone; }));
  else
    frames(20);  // a third of the countdown
  frames(5);
  pressCloseControl();
  // Close is the last callback expected, so the 30 frames after it are there to catch a second
  // outcome or close that arrives late.
  ASSERT_TRUE(runUntil([&] { return o.close == 1; }, 60));
  frames(30);
  EXPECT_EQ(o.order, c.order);
  EXPECT_EQ(AudioListener::Shared().volume(), c.volumeAfter);
  EXPECT_FALSE(manager->IsAdDisplaying(AdType::RewardedVideo));
  ASSERT_TRUE(runUntil([&] { return manager->IsAdAvailable(AdType::RewardedVideo); }))
      << "the next video loads by itself";
  EXPECT_EQ(count("ad", "reward_earned"), c.watchToEnd ? 1u : 0u);
}

// Two independent choices give four cases. Watching to the end picks success or failure, and the
// mute setting only affects the volume afterwards: ClosedEarlyMuted ends with failure, close and
// volume 0.
INSTANTIATE_TEST_SUITE_P(Ends, RewardedEndTest,
                         ::testing::Values(RewardedCase{"Watched", true, 0, {"success", "close"}, 1.0f},
                                           RewardedCase{"ClosedEarly", false, 0, {"failure", "close"}, 1.0f},
                                           RewardedCase{"WatchedMuted", true, 1, {"success", "close"}, 0.0f},
                                           RewardedCase{"ClosedEarlyMuted", false, 1, {"failure", "close"}, 0.0f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(AdFlowTest, DisplayFailureGivesOnlyTheDisplayFailureAction) {
  auto settings = quickSettings();
  settings.ads.outcome = services::AdOutcome::DisplayFailure;
  start(settings);
  startAds();
  log::Capture log;
  Outcomes o;
  showRewarded(*manager, o);
  ASSERT_TRUE(runUntil([&] { return o.displayFailure == 1; }));
  // Leaves time for a close callback that must not come: close follows success or failure, but not
  // a display failure.
  frames(5);
  EXPECT_EQ(o.order, std::vector<std::string>{"displayFailure"});
  EXPECT_TRUE(log.contains("Rewarded ad failed to show: code 6"));
  EXPECT_EQ(AudioListener::Shared().volume(), 1.0f);
  EXPECT_FALSE(controller->rewardedAdDisplaying);
  EXPECT_TRUE(runUntil([&] { return controller->rewardedAdLoaded; })) << "reloaded after the failure";
}

TEST_F(AdFlowTest, NoFillReportsUnavailableAndARequestLoadsBeforeShowing) {
  auto settings = quickSettings();
  settings.ads.fill = services::AdFill::Never;
  start(settings);
  makeAdObjects();
  std::vector<AdType> unavailable;
  int sub = AdManager::OnAdUnavailable.subscribe([&](AdType t) { unavailable.push_back(t); });
  log::Capture log;
  local->publisher().initialize();
  // Exactly one failed load is expected, that of the rewarded video, because the banner is held
  // back until the season has finished initialising.
  ASSERT_TRUE(runUntil([&] { return manager->mediationInitialized && count("ad", "load_failed") == 1; }));
  // The recorder counts the failure on the service's side, so further frames are needed for it to
  // pass through the queue and reach OnAdUnavailable.
  frames(2);
  AdManager::OnAdUnavailable.unsubscribe(sub);
  EXPECT_EQ(unavailable, std::vector<AdType>{AdType::RewardedVideo});
  EXPECT_TRUE(log.contains("Rewarded ad failed to load: code 3, No fill"));
  EXPECT_FALSE(manager->IsAdAvailable(AdType::RewardedVideo));

  // Fill returns: a show without a loaded video loads one and shows it.
  ASSERT_EQ(local->applySettings({{"ads", {{"fill", "always"}, {"outcome", "watch"}}}}), "");
  Outcomes o;
  showRewarded(*manager, o);
  // With the outcome set to watch, the video runs to its end and closes without pressCloseControl,
  // so waiting for close covers loading, playing and closing.
  ASSERT_TRUE(runUntil([&] { return o.close == 1; }));
  EXPECT_EQ(o.order, (std::vector<std::string>{"success", "close"}));
}

TEST_F(AdFlowTest, UnknownAdTypesLogAnErrorAndAnswerFalse) {
  start();
  startAds();
  for (AdType type : {AdType::MoreApps, AdType::Unknown, static_cast<AdType>(9)}) {
    log::Capture log;
    EXPECT_FALSE(manager->IsAdAvailable(type));
    EXPECT_FALSE(manager->IsAdDisplaying(type));
    manager->PreloadAd(type);
    // The capture is new for each type and three calls were made on it, so 3 means that each call
    // logged the error once.
    EXPECT_EQ(log.count("unsupported ad type"), 3) << game::AdTypeName(type);
  }
  log::Capture log;
  manager->PreloadAd(AdType::Banner);
  EXPECT_FALSE(log.contains("unsupported"));
}

TEST_F(AdFlowTest, BannerHiddenWhileLoadingNeverAppears) {
  start();
  startAds();
  manager->ShowBanner();
  // Two frames are shorter than the load delay, so the hide below lands while the banner is still
  // loading.
  frames(2);
  manager->HideBanner();
  frames(60);  // well past the load delay
  EXPECT_FALSE(local->mediation().screen()->banner().visible);
  EXPECT_EQ(count("ad", "banner_shown"), 0u);
  EXPECT_FALSE(manager->IsAdDisplaying(AdType::Banner));

  // The next request starts a fresh banner, which shows.
  manager->ShowBanner();
  ASSERT_TRUE(runUntil([&] { return manager->IsAdDisplaying(AdType::Banner); }));
  EXPECT_TRUE(local->mediation().screen()->banner().visible);
}

TEST_F(AdFlowTest, BannerHiddenAfterItsLoadWasQueuedStaysHidden) {
  start();
  startAds();
  manager->ShowBanner();
  // Let the service finish the load (its answer is now queued for the game thread) …
  local->clock().advance(1.0);
  local->mediation().pump();
  // No frame has run since the pump, so the answer must still be waiting here. Without this check
  // the test could pass without ever reaching the gap between a finished load and its handling.
  ASSERT_GT(controller->queuedThreadAction->size(), 0u);
  // … and hide before the queue is drained.
  manager->HideBanner();
  // The queued answer is handled during these frames and has to notice that the banner was hidden
  // in the meantime.
  frames(30);
  EXPECT_FALSE(local->mediation().screen()->banner().visible);
  EXPECT_EQ(count("ad", "banner_shown"), 0u);
}

TEST_F(AdFlowTest, PublisherRequestShowsAnInterstitialAndTheSoundComesBack) {
  auto settings = quickSettings();
  // With a request after every level and no minimum time between them, the single
  // trackLevelComplete below is enough to trigger an interstitial.
  settings.publisher.interstitialEvery = 1;
  settings.publisher.interstitialMinSeconds = 0;
  settings.ads.outcome = services::AdOutcome::Watch;
  start(settings);
  startAds();
  log::Capture log;
  local->publisher().trackLevelComplete("france_3");
  ASSERT_TRUE(runUntil([&] { return onScreen().has_value(); }));
  EXPECT_EQ(onScreen()->format, services::AdFormat::Interstitial);
  EXPECT_TRUE(log.contains("Showing an interstitial on the publisher's request"));
  frames(1);
  EXPECT_EQ(AudioListener::Shared().volume(), 0.0f);
  // The Watch outcome lets the interstitial finish without a press, and this record shows that the
  // publisher was told about it.
  ASSERT_TRUE(runUntil([&] { return count("publisher", "ad_finished") == 1; }));
  frames(3);
  EXPECT_EQ(AudioListener::Shared().volume(), 1.0f);
  EXPECT_TRUE(log.contains("Interstitial ad closed at "));
  EXPECT_EQ(local->recorder().find("publisher", "ad_finished")[0].params["kind"], "interstitial");
  EXPECT_TRUE(runUntil([&] { return controller->interstitialAdLoaded; })) << "the next interstitial loads";
}

// A screen that offers a video and counts what reaches it.
class VideoOffer : public Component {
  PIM_COMPONENT(VideoOffer)
public:
  // Static, so the count can still be read after the component is destroyed with its object. It
  // also outlives a test, which is why the test sets it to 0 first.
  static inline int rewards = 0;
  void offer() {
    // Success and failure add to the same counter, so whichever of them got past WhileAlive after
    // the component is gone would show up as a count above 0.
    AdManager::Instance->ShowRewarded(AdManager::WhileAlive(*this, [] { ++rewards; }),
                                      AdManager::WhileAlive(*this, [] { ++rewards; }));
  }
};
PIM_REGISTER_COMPONENT(VideoOffer)

TEST_F(AdFlowTest, AVideoEndingAfterItsScreenIsGoneTouchesNothing) {
  auto settings = quickSettings();
  settings.ads.outcome = services::AdOutcome::Watch;
  start(settings);
  startAds();
  VideoOffer::rewards = 0;
  GameObject& screen = engine->createObject("OfferScreen");
  screen.addComponent<VideoOffer>().offer();
  ASSERT_TRUE(runUntil([&] { return onScreen().has_value(); }));
  // The video is on screen at this point, so its callbacks are still held by the ad code when
  // their owner goes away.
  engine->destroy(screen);
  ASSERT_TRUE(runUntil([&] { return count("ad", "closed") == 1; }));
  frames(10);
  EXPECT_EQ(VideoOffer::rewards, 0);
  EXPECT_FALSE(controller->rewardedAdDisplaying) << "the controller still finishes its own bookkeeping";
}

TEST_F(AdFlowTest, ControllerGoneWhileLoadingRunsNothingLater) {
  start();
  startAds();
  bool loaded = false;
  manager->PreloadAd(AdType::Interstitial, [&] { loaded = true; });
  // Destroyed in the same frame as the request, before the load can have been answered; the
  // callback must then be dropped along with the controller.
  engine->destroy(controller->gameObject());
  frames(60);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(game::MediationAdController::Instance, nullptr);
  // The manager outlives the controller and has to answer false instead of reaching for the
  // destroyed one.
  EXPECT_FALSE(manager->IsAdAvailable(AdType::RewardedVideo));
}

TEST_F(AdFlowTest, SecondCopiesDestroyThemselves) {
  start();
  makeAdObjects();
  auto& otherController = engine->createObject("MediationAdController2").addComponent<game::MediationAdController>();
  auto& otherManager = engine->createObject("AdManager2").addComponent<AdManager>();
  // The copies remove themselves within this frame, so otherController and otherManager must not
  // be used afterwards; the checks go through Instance and find instead.
  frames(1);
  EXPECT_EQ(game::MediationAdController::Instance, controller);
  EXPECT_EQ(AdManager::Instance, manager);
  EXPECT_EQ(engine->find("MediationAdController2"), nullptr);
  EXPECT_EQ(engine->find("AdManager2"), nullptr);
  (void)otherController;
  (void)otherManager;
  // The survivors are kept across scene loads.
  TempDir dir;
  const std::string empty = (dir.path() / "Empty.json").string();
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // scene is loaded from it.
  std::ofstream(empty) << R"({"objects": []})";
  // The scene has no objects of its own, so whatever is found below can only have survived the
  // load.
  ASSERT_FALSE(engine->loadSceneFileNow(empty).has_value());
  EXPECT_NE(engine->find("AdManager"), nullptr);
  EXPECT_NE(engine->find("MediationAdController"), nullptr);
}

}  // namespace
}  // namespace pim::ads::testing
