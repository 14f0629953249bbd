// The stop scenes "LevelCompleteAds" and "LevelFailAds" from their real files: tracking name,
// sound, banner, and the way on to the result scene.

#include <filesystem>
#include <fstream>
#include <string>

#include "ads_fixture.h"

namespace pim::ads::testing {
namespace {

// An assets folder with the real stop scenes and empty result scenes to arrive in.
class StopSceneTest : public AdsTest {
protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path() / "scenes");
    for (const char* scene : {"LevelCompleteAds.json", "LevelFailAds.json"})
      std::filesystem::copy_file(std::filesystem::path(PIM_SOURCE_DIR) / "assets/scenes" / scene,
                                 dir.path() / "scenes" / scene);
    for (const char* scene : {"LevelComplete.json", "LevelFail.json"})
      std::ofstream(dir.path() / "scenes" / scene) << R"({"objects": []})";
  }

  TempDir dir;
};

struct StopCase {
  const char* scene;
  const char* season;
  int level;
  const char* tracking;
  const char* trackedLevel;
  const char* next;
  int muteAudio;
  float volumeAfter;
};

class StopSceneFlowTest : public StopSceneTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopSceneFlowTest, ReportsTheResultAndGoesOn) {
  const StopCase& c = GetParam();
  start(quickSettings(), dir.path().string());
  store.setInt("muteAudio", c.muteAudio);
  auto& settings = game::GlobalGameSettings::SharedInstance();
  settings.currentGameSeason = c.season;
  settings.currentLevelNumber = c.level;
  ASSERT_FALSE(engine->loadSceneNow(c.scene).has_value());
  frames(1);
  const auto tracked = local->recorder().find("tracking");
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_EQ(tracked[0].name, c.tracking);
  EXPECT_EQ(tracked[0].params["level"], c.trackedLevel);
  EXPECT_EQ(engine->activeSceneName(), c.next);
  EXPECT_EQ(game::AudioListener::Shared().volume(), c.volumeAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, StopSceneFlowTest,
    ::testing::Values(StopCase{"LevelCompleteAds", "france", 4, "level_complete", "france_4", "LevelComplete", 0, 1.0f},
                      StopCase{"LevelFailAds", "russia", 11, "level_failed", "russia_11", "LevelFail", 0, 1.0f},
                      StopCase{"LevelCompleteAds", "japan", 13, "level_complete", "japan_13", "LevelComplete", 1, 0.0f},
                      StopCase{"LevelFailAds", "france", 1, "level_failed", "france_1", "LevelFail", 1, 0.0f}),
    [](const auto& tc) { return std::string(tc.param.scene) + "_" + tc.param.season; });

TEST_F(StopSceneTest, AnAdFinishedAfterTheStopSceneIsGoneChangesNothing) {
  start(quickSettings(), dir.path().string());
  ASSERT_FALSE(engine->loadSceneNow("LevelCompleteAds").has_value());
  frames(1);
  ASSERT_EQ(engine->activeSceneName(), "LevelComplete");
  local->publisher().notifyAdFinished("interstitial");
  frames(2);
  EXPECT_EQ(engine->activeSceneName(), "LevelComplete");
  EXPECT_EQ(local->publisher().adFinished.size(), 0u) << "the stop scene let go of the event";
}

TEST_F(StopSceneTest, ShowsTheBannerAndTheResultMayBringAnInterstitial) {
  auto settings = quickSettings();
  settings.publisher.interstitialEvery = 1;
  settings.publisher.interstitialMinSeconds = 0;
  start(settings, dir.path().string());
  game::GlobalGameSettings::SharedInstance().initComplete = true;
  startAds();
  ASSERT_TRUE(runUntil([&] { return controller->bannerAdDisplaying; }));
  manager->HideBanner();
  ASSERT_FALSE(engine->loadSceneNow("LevelFailAds").has_value());
  frames(1);
  EXPECT_TRUE(local->mediation().screen()->banner().visible) << "the stop scene shows the banner again";
  EXPECT_EQ(engine->activeSceneName(), "LevelFail");
  // The failed level counted as a result: the publisher asks for an interstitial over the result screen.
  ASSERT_TRUE(runUntil([&] { return onScreen().has_value(); }));
  EXPECT_EQ(onScreen()->format, services::AdFormat::Interstitial);
}

}  // namespace
}  // namespace pim::ads::testing

namespace pim::ads::testing {
namespace {

// Going on at once and the interstitial's finished event can both come in one visit of a stop
// scene; the result scene is still asked for and loaded once, and the result reported once.
struct OnceCase {
  const char* name;
  const char* scene;
  const char* result;
  bool eventBeforeStart;  // raised in the first frame, before the stop scene's start
};

class StopSceneOnceTest : public StopSceneTest, public ::testing::WithParamInterface<OnceCase> {};

TEST_P(StopSceneOnceTest, OneVisitLoadsItsResultSceneOnce) {
  const OnceCase& c = GetParam();
  start(quickSettings(), dir.path().string());
  int resultLoads = 0;
  engine->activeSceneChanged.subscribe([&](const std::string&, const std::string& now) {
    if (now == c.result) ++resultLoads;
  });
  ASSERT_FALSE(engine->loadSceneNow(c.scene).has_value());
  // The publisher hands its events out at the start of a frame: an event raised now arrives in
  // the same frame as the stop scene's start, before it.
  if (c.eventBeforeStart) local->publisher().notifyAdFinished("interstitial");
  engine->post([&] { local->publisher().notifyAdFinished("interstitial"); });
  frames(1);
  EXPECT_EQ(engine->activeSceneName(), c.result);
  local->publisher().notifyAdFinished("interstitial");
  frames(3);
  EXPECT_EQ(resultLoads, 1);
  EXPECT_EQ(local->recorder().find("tracking").size(), 1u);
  EXPECT_EQ(engine->activeSceneName(), c.result);
}

INSTANTIATE_TEST_SUITE_P(Scenes, StopSceneOnceTest,
                         ::testing::Values(OnceCase{"CompleteEventFirst", "LevelCompleteAds", "LevelComplete", true},
                                           OnceCase{"CompleteEventInTheFrame", "LevelCompleteAds", "LevelComplete", false},
                                           OnceCase{"FailEventFirst", "LevelFailAds", "LevelFail", true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace pim::ads::testing
