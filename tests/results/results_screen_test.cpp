// The results scene "LevelComplete" from its real file, driven through the harness: the news
// reader, the stolen trophy, the score TV's count of time then money, the stars of the run, the
// skip ahead on "nextButton", the scene that follows per season and after level 13 with the
// first season's achievement, and a results scene that lacks its named objects.

#include <vector>

#include "results_fixture.h"

namespace pim::results::testing {
namespace {

const Json kNextButton = Json::array({5.1, -2.65});

// Press and release; the release is given in screen pixels, since the press may have left the
// scene (and its camera) by then.
Json press(const Json& at) {
  return Json::array({{{"pointerDown", at}, {"space", "world"}},
                      {{"frames", 1}},
                      {{"pointerUp", Json::array({640, 360})}, {"space", "screen"}},
                      {{"frames", 1}}});
}

void append(Json& steps, const Json& more) {
  for (const auto& s : more) steps.push_back(s);
}

struct RunCase {
  const char* season;
  int level;
  int time;
  int money;
  int stars;
  const char* background;
  std::vector<float> fog;
  const char* trophy;
  int timeStep;  // the count's step: a tenth of the time, 10 below 10 s
};

class ResultsRunTest : public ResultsTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ResultsRunTest, NewsThenTrophyThenScoresCountedThenTheRunsStars) {
  const RunCase& c = GetParam();
  const Json globals = {{"currentGameSeason", c.season}, {"currentLevelNumber", c.level},
                        {"currentLevelTime", c.time},   {"levelMoney", c.money},
                        {"currentLevelStars", c.stars}, {"levelsStars", Json::array({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3})}};
  Json steps = {
      {{"load", "LevelComplete"}},
      {{"frames", 1}},
      {{"expect", "GlobalGameSettings.currentGameScene"}, {"equals", "complete"}},
      {{"expect", "completeBackground/SpriteRenderer.sprite"}, {"equals", c.background}},
      {{"expect", "cupFog.position"}, {"equals", Json::array({c.fog[0], c.fog[1], 0})}, {"tolerance", 0.001}},
      {{"frames", 147}},  // 2.47 s: the news reader still speaks
      {{"expect", "LevelCompleteInput/LevelCompleteInputScript.currentScreen"}, {"equals", "dictor"}},
      {{"expect", "TVDictor.exists"}, {"equals", true}},
      {{"frames", 4}},  // 2.53 s: the stolen trophy
      {{"expect", "LevelCompleteInput/LevelCompleteInputScript.currentScreen"}, {"equals", "trophy"}},
      {{"expect", "TVDictor.exists"}, {"equals", false}},
      {{"expect", "StolenTrophy.position"}, {"equals", Json::array({-0.3, -0.6, 0})}, {"tolerance", 0.001}},
      {{"expect", "StolenTrophy/SpriteRenderer.sprite"}, {"equals", c.trophy}},
      {{"frames", 104}},  // 4.27 s
      {{"expect", "LevelCompleteInput/LevelCompleteInputScript.currentScreen"}, {"equals", "trophy"}},
      {{"expect", "TVScore.exists"}, {"equals", false}},
      {{"frames", 4}},  // 4.33 s: the scores
      {{"expect", "LevelCompleteInput/LevelCompleteInputScript.currentScreen"}, {"equals", "scores"}},
      {{"expect", "StolenTrophy.exists"}, {"equals", false}},
      {{"expect", "TVScore.position"}, {"equals", Json::array({-0.35, 1.3, 0})}, {"tolerance", 0.001}},
      {{"expect", "TVScore/TVScoreScript.showTotal"}, {"equals", false}},
  };
  // The time text, frame by frame, while it counts.
  for (int i = 0; i < 40; ++i) {
    steps.push_back({{"get", "TVScore/TimeText/TextRenderer.text"}});
    steps.push_back({{"frames", 1}});
  }
  append(steps, Json::array({{{"seconds", 6}},
                             {{"expect", "TVScore/TVScoreScript.currentAction"}, {"equals", "stop"}},
                             {{"expect", "TVScore/TimeText/TextRenderer.text"}, {"equals", std::to_string(c.time)}},
                             {{"expect", "TVScore/MoneyText/TextRenderer.text"}, {"equals", std::to_string(c.money)}},
                             {{"expect", "TVStars/GetStars.status"}, {"equals", "wait"}}}));
  for (int n = 1; n <= 3; ++n)
    steps.push_back({{"expect", "TVStars/tvStar" + std::to_string(n) + "/SkeletonRenderer.animation"},
                     {"equals", n <= c.stars ? "action" : "idle"}});
  const Json report = run(globals, steps);
  ASSERT_TRUE(report["ok"]) << failures(report);
  maybeSave(std::string("results_") + c.season);

  // The time went up in equal steps and ended on the exact time.
  std::vector<int> seen;
  for (const auto& r : report["reads"]) {
    const int v = std::stoi(r["value"].get<std::string>());
    if (seen.empty() || seen.back() != v) seen.push_back(v);
  }
  ASSERT_GE(seen.size(), 2u);  // at least the start and the exact time
  EXPECT_EQ(seen.back(), c.time);
  for (size_t i = 1; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i] - seen[i - 1], c.timeStep) << "step " << i;
  EXPECT_LE(seen.back() - seen[seen.size() - 2], c.timeStep) << "the last step lands on the exact time";
}

INSTANTIATE_TEST_SUITE_P(
    Seasons, ResultsRunTest,
    ::testing::Values(RunCase{"france", 4, 95, 340, 3, "results/complete_france", {-2.0f, -0.93f}, "trophies/fr_04", 9},
                      RunCase{"russia", 11, 7, 0, 1, "results/complete_russia", {-2.0f, -0.93f}, "trophies/ru_11", 10},
                      RunCase{"japan", 2, 250, 1200, 0, "results/complete_japan", {-1.45f, -1.5f}, "trophies/jp_02", 25}),
    [](const auto& tc) { return std::string(tc.param.season); });

// A press on "nextButton" before the scores shows the totals and the stars at once; the next
// press leaves. Presses elsewhere do nothing.
struct SkipCase {
  const char* name;
  int framesBeforePress;
  const char* screenBefore;
};

class SkipAheadTest : public ResultsTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipAheadTest, ThePressShowsTotalsAndStarsAtOnceAndTheNextPressLeaves) {
  const SkipCase& c = GetParam();
  const Json globals = {{"currentGameSeason", "france"}, {"currentLevelNumber", 6}, {"currentLevelTime", 160},
                        {"levelMoney", 420},             {"currentLevelStars", 2}};
  Json steps = {{{"load", "LevelComplete"}}, {{"frames", c.framesBeforePress}}};
  append(steps, press(Json::array({0.0, 3.6})));  // the wall: nothing there to press
  append(steps, Json::array({{{"expect", "LevelCompleteInput/LevelCompleteInputScript.currentScreen"},
                              {"equals", c.screenBefore}}}));
  append(steps, press(kNextButton));
  append(steps, Json::array({
                    {{"expect", "LevelCompleteInput/LevelCompleteInputScript.currentScreen"}, {"equals", "scores"}},
                    {{"expect", "TVDictor.exists"}, {"equals", false}},
                    {{"expect", "StolenTrophy.exists"}, {"equals", false}},
                    {{"expect", "TVScore/TVScoreScript.showTotal"}, {"equals", true}},
                    {{"frames", 3}},
                    {{"expect", "TVScore/TVScoreScript.currentAction"}, {"equals", "stop"}},
                    {{"expect", "TVScore/TimeText/TextRenderer.text"}, {"equals", "160"}},
                    {{"expect", "TVScore/MoneyText/TextRenderer.text"}, {"equals", "420"}},
                    {{"expect", "TVStars/GetStars.status"}, {"equals", "star1"}},
                    {{"seconds", 1}},
                    {{"expect", "TVStars/tvStar2/SkeletonRenderer.animation"}, {"equals", "action"}},
                    {{"expect", "TVStars/tvStar3/SkeletonRenderer.animation"}, {"equals", "idle"}},
                    {{"expect", "GlobalGameSettings.currentGameScene"}, {"equals", "complete"}},
                }));
  append(steps, press(kNextButton));
  const Json report = run(globals, steps);
  ASSERT_TRUE(report["ok"]) << failures(report);
  EXPECT_EQ(report["activeScene"], "PimsRoom");
  EXPECT_EQ(report["scenes"], Json::array({"LevelComplete", "PimsRoom"}));
}

INSTANTIATE_TEST_SUITE_P(Phases, SkipAheadTest,
                         ::testing::Values(SkipCase{"DuringTheNews", 30, "dictor"},
                                           SkipCase{"DuringTheTrophy", 200, "trophy"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Where the results screen leads, and the first season's achievement after its last level.
struct NextCase {
  const char* season;
  int level;
  int achievementFlag6;  // pim4Achievements position 5 before the press
  int muteAudio;
  const char* next;
  bool achievementReported;
  float volumeAfter;
};

class NextSceneTest : public ResultsTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextSceneTest, LeavesForTheSeasonsRoomOrTheSeasonEnd) {
  const NextCase& c = GetParam();
  Json flags = Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  flags[5] = c.achievementFlag6;
  const Json globals = {{"currentGameSeason", c.season}, {"currentLevelNumber", c.level}, {"pim4Achievements", flags}};
  Json steps = {{{"storeSet", {{"muteAudio", c.muteAudio}}}},
                {{"load", "LevelComplete"}},
                {{"frames", 2}},
                {{"set", "AudioListener.volume"}, {"value", 0}},
                {{"set", "LevelCompleteInput/LevelCompleteInputScript.currentScreen"}, {"value", "scores"}}};
  append(steps, press(kNextButton));
  append(steps, Json::array({{{"frames", 2}}, {{"expect", "AudioListener.volume"}, {"equals", c.volumeAfter}}}));
  const Json report = run(globals, steps);
  ASSERT_TRUE(report["ok"]) << failures(report);
  EXPECT_EQ(report["activeScene"], c.next);
  int reports = 0;
  for (const auto& record : report["services"])
    if (record["kind"] == "achievement" && record["name"] == "report") {
      EXPECT_EQ(record["params"]["identifier"], "pim4.complete_all_levels_of_season1");
      ++reports;
    }
  EXPECT_EQ(reports, c.achievementReported ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Seasons, NextSceneTest,
    ::testing::Values(NextCase{"france", 5, 0, 0, "PimsRoom", false, 1.0f},
                      NextCase{"russia", 7, 0, 0, "PimsRoomRussia", false, 1.0f},
                      NextCase{"japan", 12, 0, 0, "PimsRoomJapan", false, 1.0f},
                      NextCase{"france", 13, 0, 0, "SeasonEnd", true, 1.0f},
                      NextCase{"france", 13, 1, 0, "SeasonEnd", false, 1.0f},
                      NextCase{"russia", 13, 0, 0, "SeasonEnd", false, 1.0f},
                      NextCase{"japan", 13, 0, 1, "SeasonEnd", false, 0.0f}),
    [](const auto& tc) {
      return std::string(tc.param.season) + "_" + std::to_string(tc.param.level) +
             (tc.param.achievementFlag6 ? "_AchievementHeld" : "") + (tc.param.muteAudio ? "_Muted" : "");
    });

// A results scene without its televisions and trophy still runs to the scores and leaves: one
// log line per missing object, no crash.
TEST_F(ResultsTest, AResultsSceneWithoutItsNamedObjectsLogsOnceEachAndCarriesOn) {
  writeScene("LevelCompleteBare", R"({"objects": [
    {"name": "MainCamera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "LevelCompleteInput", "components": [{"type": "LevelCompleteInputScript"}]}]})");
  const Json report =
      run({{"currentLevelNumber", 3}}, {{{"load", "LevelCompleteBare"}},
                                        {{"seconds", 6}},
                                        {{"expect", "LevelCompleteInput/LevelCompleteInputScript.currentScreen"},
                                         {"equals", "scores"}},
                                        {{"expect", "TVScore.exists"}, {"equals", true}}});
  ASSERT_TRUE(report["ok"]) << failures(report);
  for (const char* name : {"\"completeBackground\"", "\"TVDictor\"", "\"StolenTrophy\""})
    EXPECT_EQ(logCount(report, std::string("results scene has no object ") + name), 1) << name;
  EXPECT_EQ(logCount(report, "the stars cannot start"), 1) << "no star TV: said once";
}

}  // namespace
}  // namespace pim::results::testing

namespace pim::results::testing {
namespace {

// The screen as a player sees it, drawn by the software renderer: the news, the trophy, then
// the scores with the won stars lit in gold and the others dark. PIM_SCREENSHOT_DIR keeps the
// frames (docs/screenshots/results/).
TEST_F(ResultsTest, TheWonStarsLightUpOnScreen) {
  const Json report = run({{"currentGameSeason", "france"}, {"currentLevelNumber", 9}, {"currentLevelTime", 212},
                           {"levelMoney", 655}, {"currentLevelStars", 2}},
                          {{{"load", "LevelComplete"}}, {{"seconds", 1.2}}});
  ASSERT_TRUE(report["ok"]) << failures(report);
  maybeSave("complete_1_news");
  auto starPixel = [&](int n) {
    // Star n of the star TV at world (-0.35 + 1.25 (n - 2), -2.18): 90 pixels per unit on 720 lines.
    const float x = 640.0f + (-0.35f + 1.25f * static_cast<float>(n - 2)) * 90.0f;
    const float y = 360.0f + 2.18f * 90.0f;
    return device->pixel(static_cast<int>(x), static_cast<int>(y));
  };
  for (int n = 1; n <= 3; ++n) EXPECT_LT(starPixel(n).r, 90) << "star " << n << " is dark before the scores";
  frames(120);
  maybeSave("complete_2_trophy");
  frames(80);
  maybeSave("complete_3_counting");
  frames(120);
  maybeSave("complete_4_star_pops");
  frames(240);
  maybeSave("complete_5_stars");
  for (int n = 1; n <= 2; ++n) {
    const auto p = starPixel(n);
    EXPECT_GT(p.r, 200) << "star " << n << " is lit";
    EXPECT_GT(p.g, 170) << "star " << n << " is lit";
  }
  EXPECT_LT(starPixel(3).r, 90) << "the third star was not won";
}

}  // namespace
}  // namespace pim::results::testing
