// Every shipped level is completed from a fresh save by its script in tests/levels/playthroughs/
// (as the level map starts it): the script checks the route, the money, the progress and that
// the progress survives a restart; this test adds the scene the level hands over to.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "app/sim/harness.h"
#include "app/sim/runtime_setup.h"

namespace pim::levels {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

std::string source(const std::string& relative) { return std::string(PIM_SOURCE_DIR) + "/" + relative; }

// The real assets plus an empty stand-in for each scene a level may hand over to that this
// build does not have yet, so the run shows which scene was asked for.
std::string assetsWithNextScenes() {
  static std::string root;
  if (!root.empty()) return root;
  const fs::path real = source("assets");
  const fs::path tmp = fs::temp_directory_path() / ("pim_levels_assets_" + std::to_string(::getpid()));
  fs::remove_all(tmp);
  fs::create_directories(tmp / "scenes");
  for (const auto& e : fs::directory_iterator(real))
    if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), tmp / e.path().filename());
  for (const auto& e : fs::directory_iterator(real / "scenes")) fs::create_symlink(e.path(), tmp / "scenes" / e.path().filename());
  for (const char* next : {"PimsRoom", "LevelMap", "LevelCompleteAds"}) {
    const fs::path f = tmp / "scenes" / (std::string(next) + ".json");
    if (!fs::exists(f)) std::ofstream(f) << "{\"objects\": []}";
  }
  root = tmp.string();
  return root;
}

std::vector<std::string> shippedLevels() {
  std::ifstream in(source("assets/scenes/index.json"));
  Json index = Json::parse(in);
  std::vector<std::string> out;
  const std::regex level("^(Level0|(France|Russia|Japan)([1-9]|1[0-3]))$");
  for (const auto& s : index["scenes"])
    if (std::regex_match(s.get<std::string>(), level)) out.push_back(s.get<std::string>());
  return out;
}

Json play(const std::string& level) {
  std::ifstream in(source("tests/levels/playthroughs/" + level + ".json"));
  Json script = Json::parse(in);
  sim::HarnessOptions options = sim::defaultHarnessOptions();
  options.assetsRoot = assetsWithNextScenes();
  script["assets"] = options.assetsRoot;
  sim::Harness harness(options);
  return harness.run(script);
}

std::string describe(const Json& report) {
  std::string out = "failures: " + report["failures"].dump(1) + "\nscenes: " + report["scenes"].dump() + "\nlog:\n";
  for (const auto& l : report["log"])
    if (l.value("level", "") != "debug") out += "  " + l.dump() + "\n";
  return out;
}

// Every level of the index has a playthrough, so a new level cannot ship unplayed.
TEST(LevelPlaythroughs, EveryShippedLevelHasOne) {
  const auto levels = shippedLevels();
  EXPECT_FALSE(levels.empty());
  for (const auto& l : levels)
    EXPECT_TRUE(fs::exists(source("tests/levels/playthroughs/" + l + ".json"))) << l << " has no playthrough script";
}

struct Case {
  const char* level;
  const char* next;  // the scene the first completion loads
  int wallet;        // what the level paid in
  int maxSeconds;    // the level time the run must stay within (three stars for numbered levels)
};

class LevelPlaythrough : public ::testing::TestWithParam<Case> {};

TEST_P(LevelPlaythrough, CompletesFromAFreshSave) {
  const Case& c = GetParam();
  Json report = play(c.level);
  ASSERT_TRUE(report["ok"].get<bool>()) << describe(report);
  // The level, then the scene its first completion hands over to.
  ASSERT_GE(report["scenes"].size(), 2u) << describe(report);
  EXPECT_EQ(report["scenes"][0], c.level);
  EXPECT_EQ(report["scenes"].back(), c.next) << describe(report);
  // The wallet after the level and again after the restart.
  int wallets = 0;
  for (const auto& r : report["reads"])
    if (r.contains("wallet")) {
      EXPECT_EQ(r["value"], c.wallet);
      ++wallets;
    }
  EXPECT_EQ(wallets, 2);
  for (const auto& r : report["reads"]) {
    if (r.value("path", "") == "GlobalGameSettings.currentLevelTime") {
      EXPECT_LE(r["value"].get<int>(), c.maxSeconds);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelPlaythrough,
                         ::testing::Values(Case{"Level0", "LevelMap", 150, 0}, Case{"France1", "PimsRoom", 250, 145}),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.level); });

// The table above names every shipped level.
TEST(LevelPlaythroughs, TheTableNamesEveryShippedLevel) {
  std::set<std::string> inTable = {"Level0", "France1"};
  for (const auto& l : shippedLevels()) EXPECT_TRUE(inTable.count(l)) << l << " is shipped but not played in LevelPlaythrough";
}

}  // namespace
}  // namespace pim::levels

namespace pim::levels {
namespace {

Json runSteps(const char* steps, Json script = Json::object()) {
  sim::HarnessOptions options = sim::defaultHarnessOptions();
  options.assetsRoot = assetsWithNextScenes();
  script["assets"] = options.assetsRoot;
  script["seed"] = 9;
  script["steps"] = Json::parse(steps);
  sim::Harness harness(options);
  return harness.run(script);
}

// Caught in training, the hero is put back past the guard's corridor after 3 s, where no zone
// sees him, and the training goes on.
TEST(LevelDesign, TrainingCaptureRespawnsTheHeroWhereNoZoneSeesHim) {
  Json report = runSteps(R"([
    {"initSeason": "france"}, {"set": "GlobalGameSettings.currentLevelNumber", "value": 0},
    {"load": "Level0"}, {"frames": 2},
    {"until": "PimHero/PimScript.isBusy", "equals": false, "maxSeconds": 3},
    {"set": "PimHero.position", "value": [0.8, -2.3, 0]},
    {"until": "GlobalGameSettings.gameover", "equals": true, "maxSeconds": 8},
    {"expect": "PimHero/PimScript.currentAction", "equals": "pimFear"},
    {"seconds": 3.1},
    {"expect": "GlobalGameSettings.gameover", "equals": false},
    {"expect": "PimHero.position", "equals": [4.231, -2.245, 0], "tolerance": 0.06},
    {"seconds": 4},
    {"expect": "GlobalGameSettings.gameover", "equals": false},
    {"expect": "CorridorZone/EnemiesSensorScript.pimHere", "equals": false}])");
  EXPECT_TRUE(report["ok"].get<bool>()) << describe(report);
}

// In France1 the alarm matters: a hero who stays by the forced alert door is found by the
// detective, who drops in on the top floor when the countdown runs out and sees through the
// drapes.
TEST(LevelDesign, FranceOneDetectiveCatchesAHeroWhoLingersAfterTheAlarm) {
  Json report = runSteps(R"([
    {"initSeason": "france"}, {"load": "France1"}, {"frames": 2},
    {"until": "PimHero/PimScript.isBusy", "equals": false, "maxSeconds": 3},
    {"set": "PimHero.position", "value": [2.6, 1.9, 0]}, {"frames": 3},
    {"expect": "PimHero/PimScript.objectNearPimName", "equals": "Alerts"},
    {"keyDown": "Up"}, {"until": "alertDoor.tag", "equals": "Untagged", "maxSeconds": 4}, {"keyUp": "Up"},
    {"frames": 2},
    {"expect": "Detective/DetectiveScript.currentAction", "equals": "ready"},
    {"seconds": 20},
    {"expect": "GlobalGameSettings.gameover", "equals": false},
    {"until": "Detective/DetectiveScript.currentAction", "equals": "fallDown", "maxSeconds": 8},
    {"until": "GlobalGameSettings.gameover", "equals": true, "maxSeconds": 15},
    {"expect": "PimHero/PimScript.detectiveCatch", "equals": true}])");
  EXPECT_TRUE(report["ok"].get<bool>()) << describe(report);
}

}  // namespace
}  // namespace pim::levels
