// The local publisher SDK: stored consent, the interstitial pacing after level results,
// tracking records, and the settings every service reads.

#include <fstream>
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "game/state/publisher_tracking.h"
#include "platform/services/publisher_sdk_local.h"
#include "platform/services/service_settings.h"

namespace pim::ads::testing {
namespace {

using Json = nlohmann::json;
using services::LocalPublisherSdk;

// Runs the local publisher SDK on a hand-driven clock and checks its stored choices, events, ad
// pacing and tracking records. Each test builds its own SDK from the shared clock and recorder,
// adding settings or a file where it needs them. Events are queued by calls such as initialize and
// delivered by dispatchEvents, so a test has to dispatch before it looks for one. The settings
// test at the end needs no SDK: it applies JSON patches and checks that a bad one is refused
// whole.
class PublisherSdkTest : public ::testing::Test {
protected:
  // In manual mode time moves only through advance(), so the pacing test can name exact request
  // times.
  PublisherSdkTest() : clock(services::ServiceClock::Mode::Manual) {}
  services::ServiceClock clock;
  services::ServiceRecorder recorder;
};

TEST_F(PublisherSdkTest, ConsentAndPrivacyAreStored) {
  TempDir dir;
  const auto file = dir.path() / "publisher_sdk.json";
  {
    // Lives in its own scope so that it is gone before the next SDK reads the same file.
    LocalPublisherSdk sdk(clock, recorder, {}, file);
    EXPECT_FALSE(sdk.hasUserConsent()) << "no stored choice: the setting decides";
    sdk.setUserConsent(true);
    sdk.setPrivacy(3);
  }
  // These are the same default settings under which consent was false above, so the true seen
  // below can only come from the file.
  services::PublisherSettings noConsent;
  LocalPublisherSdk again(clock, recorder, noConsent, file);
  EXPECT_TRUE(again.hasUserConsent());
  EXPECT_EQ(again.privacy(), 3);

  // The temporary stream replaces the file and closes at the end of the statement, so the broken
  // text is on disk before the next SDK opens it. The closing brace is left out to make it invalid
  // JSON.
  std::ofstream(file) << "{\"consent\": \"yes\"";
  log::Capture log;
  // The log capture is created first because the error is written while the SDK is being
  // constructed.
  LocalPublisherSdk broken(clock, recorder, {}, file);
  EXPECT_TRUE(log.contains(file.string() + ": not a JSON object", log::Level::Error));
  EXPECT_FALSE(broken.hasUserConsent());
}

TEST_F(PublisherSdkTest, InitialisationCompletesAtTheNextDispatch) {
  LocalPublisherSdk sdk(clock, recorder);
  int completed = 0;
  sdk.initializationCompleted.subscribe([&] { ++completed; });
  sdk.initialize();
  EXPECT_EQ(completed, 0);
  sdk.dispatchEvents();
  EXPECT_EQ(completed, 1);
  // A second initialize on a ready SDK raises nothing, so subscribers hear of completion once.
  sdk.initialize();
  sdk.dispatchEvents();
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(sdk.isInitialized());
}

TEST_F(PublisherSdkTest, InterstitialsArePacedByResultsAndTime) {
  services::PublisherSettings pacing;
  pacing.interstitialEvery = 2;
  pacing.interstitialMinSeconds = 60;
  LocalPublisherSdk sdk(clock, recorder, pacing);
  std::vector<double> requests;
  // Stores the clock at delivery. That equals the time of the result only because the loop
  // dispatches after each one.
  sdk.adRequested.subscribe([&](const std::string& kind) {
    EXPECT_EQ(kind, "interstitial");
    requests.push_back(clock.now());
  });
  sdk.trackLevelComplete("france_1");  // before initialisation: not counted
  sdk.initialize();
  sdk.dispatchEvents();
  // (seconds to wait before the result, complete or failed)
  const std::vector<std::pair<double, bool>> results = {{0, true},  {10, false}, {10, true}, {10, true},
                                                        {50, true}, {0, false},  {0, true},  {70, true}};
  for (auto [wait, complete] : results) {
    // The results fall at 0, 10, 20, 30, 80, 80, 80 and 150 seconds. The first request comes at
    // 10, so the 60 seconds apply between requests and not from the start. A result that is due
    // but too soon keeps its count: the one at 30 is held back, and the next at 80 triggers the
    // request although it is the third since the last.
    clock.advance(wait);
    // Failed levels count like completed ones; the request at 10 comes from a failure.
    complete ? sdk.trackLevelComplete("france_2") : sdk.trackLevelFailed("france_2");
    sdk.dispatchEvents();
  }
  // 2nd result at t=10; 4th at 30 is too soon; 5th at 80 (counting since the last request); 7th at 80
  // is too soon; 8th at 150.
  EXPECT_EQ(requests, (std::vector<double>{10, 80, 150}));
}

TEST_F(PublisherSdkTest, TrackingCallsAreRecordedWithTheirLevelNames) {
  LocalPublisherSdk sdk(clock, recorder);
  game::GameServices::Set({&sdk, nullptr, nullptr, nullptr});
  game::tracking::levelStart("France4");
  game::tracking::levelComplete(game::tracking::resultLevelName("france", 4));
  game::tracking::levelFailed("japan_2");
  game::tracking::transitionToMenu();
  game::tracking::requestRewardedVideo("Rewarded_BreakLock");
  // Clears the table while the SDK still exists, since it holds a pointer to this local object.
  game::GameServices::Clear();
  std::vector<std::string> seen;
  // Records without a level fall back to an empty string, which is why the menu transition is
  // expected as "transition_to_menu:".
  for (const auto& r : recorder.find("tracking")) seen.push_back(r.name + ":" + r.params.value("level", ""));
  EXPECT_EQ(seen, (std::vector<std::string>{"level_start:France4", "level_complete:france_4", "level_failed:japan_2",
                                            "transition_to_menu:"}));
  // The rewarded request is filed under "publisher", so it does not appear in the tracking list
  // above.
  EXPECT_EQ(recorder.find("publisher", "rewarded_requested")[0].params["placement"], "Rewarded_BreakLock");
}

TEST(ServiceSettingsTest, PatchesApplyAndBadValuesNameTheirField) {
  services::ServiceSettings s;
  // An empty string means success. A numeric "fill" sets two fields at once: the mode becomes
  // Probability and 0.25 is kept as its chance.
  EXPECT_EQ(s.apply({{"ads", {{"fill", 0.25}, {"outcome", "closeEarly"}, {"videoSeconds", 2}}},
                     {"achievements", {{"fail", true}}}}),
            "");
  EXPECT_EQ(s.ads.fill, services::AdFill::Probability);
  EXPECT_EQ(s.ads.fillProbability, 0.25);
  EXPECT_EQ(s.ads.outcome, services::AdOutcome::CloseEarly);
  EXPECT_EQ(s.ads.videoSeconds, 2);
  EXPECT_TRUE(s.achievements.fail);

  // The last patch joins a valid videoSeconds of 9 with a bad outcome. It must be refused as a
  // unit, leaving videoSeconds at the 2 set above.
  const std::vector<std::pair<Json, std::string>> bad = {
      {{{"ads", {{"fill", "sometimes"}}}}, "ads.fill: expected"},
      {{{"ads", {{"fill", 1.5}}}}, "ads.fill: expected"},
      {{{"ads", {{"loadDelaySeconds", -1}}}}, "ads.loadDelaySeconds: expected seconds"},
      {{{"ads", {{"lenght", 3}}}}, "ads.lenght: unknown setting"},
      {{{"publisher", {{"interstitialEvery", 0}}}}, "publisher.interstitialEvery: expected"},
      {{{"achievements", {{"fail", "yes"}}}}, "achievements.fail: expected true or false"},
      {{{"video", {}}}, "video: unknown section"},
      {{{"ads", {{"videoSeconds", 9}, {"outcome", "later"}}}}, "ads.outcome: expected"},
  };
  for (const auto& [patch, error] : bad) {
    // Taken anew for each patch, so a change is blamed on the patch that made it.
    const services::ServiceSettings before = s;
    EXPECT_NE(s.apply(patch).find(error), std::string::npos) << patch.dump();
    EXPECT_EQ(s.toJson(), before.toJson()) << "a refused patch changes nothing: " << patch.dump();
  }
}

}  // namespace
}  // namespace pim::ads::testing
