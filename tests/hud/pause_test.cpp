// The level HUD in the heist sandbox: pausing by every way a player has (top-bar button, Escape
// or the gamepad's start button, the window losing focus), leaving the pause by button and by
// keys, restart and level map with the gadgets given back, the capture hand-off after 2 s, the
// music switches and the debug skin and hat keys.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../hero/hero_harness.h"

namespace pim::hero::testing {
namespace {

// The real assets plus empty stand-ins for the scenes the HUD may leave to, and a copy of the
// heist sandbox named "Level0" (the training level never hands a capture over).
std::string hudAssets() {
  namespace fs = std::filesystem;
  // Built on the first call and kept for the life of the process; later calls return the same path
  // without touching the disk.
  static std::string root;
  if (!root.empty()) return root;
  const fs::path real = sourcePath("assets");
  // The process id keeps test processes that run side by side out of each other's directory.
  const fs::path tmp = fs::temp_directory_path() / ("pim_hud_assets_" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left. remove_all deletes symbolic
  // links themselves and does not follow them, so the real assets stay untouched.
  fs::remove_all(tmp);
  fs::create_directories(tmp / "scenes");
  // Everything except "scenes" is linked whole. That one directory is made anew and filled link by
  // link, so that scenes can be added or swapped without writing into the real assets.
  for (const auto& e : fs::directory_iterator(real))
    if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), tmp / e.path().filename());
  for (const auto& e : fs::directory_iterator(real / "scenes"))
    fs::create_symlink(e.path(), tmp / "scenes" / e.path().filename());
  for (const char* next : {"LevelMap", "LevelMapRussia", "LevelMapJapan", "LevelFail", "LevelFailAds"}) {
    const fs::path f = tmp / "scenes" / (std::string(next) + ".json");
    // The check is needed because opening an existing link for writing would empty the real scene
    // behind it. A scene the build already has is used as it is.
    if (!fs::exists(f)) std::ofstream(f) << "{\"objects\": []}";
  }
  // The training level's rules, tried on the heist sandbox's building.
  fs::remove(tmp / "scenes" / "Level0.json");
  // The link of that name has to be gone first, since copy_file reports an error when the target
  // exists. The building is then the same as in the sandbox and just the scene name differs.
  fs::copy_file(real / "scenes" / "SandboxHeist.json", tmp / "scenes" / "Level0.json");
  // Set last, so a call that throws halfway leaves the path empty and the next call starts over.
  root = tmp.string();
  return root;
}

// `body` is a comma-separated run of JSON steps without outer brackets. It is parsed as a list of
// its own, so an empty body is fine here, while a trailing comma throws. Its first step runs 1.5 s
// after the scene is loaded.
Json steps(const std::string& season, const std::string& scene, const std::string& body) {
  // The listener volume is one for the whole process: a run starts from full volume.
  Json out = Json::array({{{"set", "AudioListener.volume"}, {"value", 1}},
                          {{"initSeason", season}}, {{"load", scene}}, {{"seconds", 1.5}}});
  for (auto& s : Json::parse("[" + body + "]")) out.push_back(s);
  return out;
}

// `script` carries top-level keys such as "inventory"; runSteps() adds the steps, the assets root
// and seed 7 when none is given.
Json run(const Json& s, Json script = Json::object()) { return runSteps(s, std::move(script), hudAssets()); }

// Looks through the whole list of scenes, so it also answers for a scene that was passed on the
// way to another one.
bool visited(const Json& report, const std::string& scene) {
  for (const auto& s : report["scenes"])
    if (s == scene) return true;
  return false;
}

// ---- pausing -------------------------------------------------------------------------------------

struct PauseCase {
  // Becomes the end of the test name, so letters, digits and underscores are what it may hold.
  const char* name;
  const char* trigger;  // steps that ask for the pause
};

class HudPause : public ::testing::TestWithParam<PauseCase> {};

// The screen is up at once, time runs on for 0.3 s, then the game freezes in silence.
TEST_P(HudPause, ShowsTheScreenAtOnceAndFreezesAfterAThirdOfASecond) {
  // The trigger is spliced in front of a comma, so it must be at least one step and must not end
  // in a comma itself. The waits close in on the 0.3 s delay: after 0.25 s the volume is still 1,
  // and after 0.35 s it is 0 and the pending action is "none". Holding Right for a second then has
  // to leave the hero in "pimStay", which shows that the game itself has stopped.
  const std::string body = std::string(GetParam().trigger) + R"(,
    {"expect": "LevelObjects/ScreensInput.gamePaused", "equals": true},
    {"expect": "GlobalGameSettings.gamePaused", "equals": true},
    {"expect": "pauseBack.localPosition", "equals": [0, 0, 0]},
    {"expect": "LevelObjects/ScreensInput.pauseAction", "equals": "setPause"},
    {"seconds": 0.25},
    {"expect": "AudioListener.volume", "equals": 1},
    {"get": "PimHero.position"}, {"seconds": 0.1},
    {"expect": "LevelObjects/ScreensInput.pauseAction", "equals": "none"},
    {"expect": "AudioListener.volume", "equals": 0},
    {"mark": "frozen"}, {"keyDown": "Right"}, {"seconds": 1}, {"keyUp": "Right"},
    {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
    {"expect": "pauseBack.localPosition", "equals": [0, 0, 0]})";
  Json report = run(steps("france", "SandboxHeist", body));
  ASSERT_TRUE(report["ok"].get<bool>()) << describe(report);
}

// Four ways in share one set of checks, so they must end in the same state at the same time. The
// last row presses the control by name through the component and does not go through the pointer.
INSTANTIATE_TEST_SUITE_P(
    Ways, HudPause,
    ::testing::Values(PauseCase{"top_bar_button", R"({"seconds": 0.5}, {"tapObject": "MenuButton"}, {"frames": 1})"},
                      PauseCase{"escape_or_start_button", R"({"tap": "Escape"})"},
                      PauseCase{"window_loses_focus", R"({"focus": false}, {"frames": 1})"},
                      PauseCase{"world_pause_button", R"({"call": "LevelObjects/ScreensInput.pressControl", "args": ["pauseButton"]})"}),
    [](const ::testing::TestParamInfo<PauseCase>& p) { return std::string(p.param.name); });

// The pause is refused after a capture and while another screen holds the game at time scale 0.
TEST(HudPauseRefused, AfterACaptureAndWhileTimeIsStopped) {
  // The two refusals are kept apart: the time scale is back at 1 before `gameover` is set, so the
  // later attempts can fail on the capture alone. The remaining steps take far less than the 2 s
  // after which a capture leaves the level, so LevelObjects is still there to be read.
  Json report = run(steps("france", "SandboxHeist", R"(
    {"timeScale": 0}, {"tap": "Escape"},
    {"expect": "LevelObjects/ScreensInput.gamePaused", "equals": false},
    {"timeScale": 1}, {"set": "GlobalGameSettings.gameover", "value": true}, {"tap": "Escape"},
    {"expect": "LevelObjects/ScreensInput.gamePaused", "equals": false},
    {"focus": false}, {"frames": 1},
    {"expect": "LevelObjects/ScreensInput.gamePaused", "equals": false})"));
  ASSERT_TRUE(report["ok"].get<bool>()) << describe(report);
}

// ---- leaving the pause ---------------------------------------------------------------------------

struct ResumeCase {
  const char* name;
  const char* press;  // steps that press "resume" on the frozen pause screen
};

class HudResume : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(HudResume, TimeRunsAtOnceAndTheScreenLeavesAfterAFifthOfASecond) {
  // Half a second after Escape the 0.3 s freeze is over, hence "none" before the press. One frame
  // after the press the sound is back but gamePaused still holds; it falls within the next 0.25 s,
  // when the screen moves down to y = -20. The closing check comes right after the key is let go,
  // with no frame in between, so the hero is still in "pimWalk".
  const std::string body = std::string(R"({"tap": "Escape"}, {"seconds": 0.5},
    {"expect": "LevelObjects/ScreensInput.pauseAction", "equals": "none"}, )") + GetParam().press + R"(,
    {"frames": 1},
    {"expect": "LevelObjects/ScreensInput.pauseAction", "equals": "closePause"},
    {"expect": "AudioListener.volume", "equals": 1},
    {"expect": "LevelObjects/ScreensInput.gamePaused", "equals": true},
    {"seconds": 0.25},
    {"expect": "LevelObjects/ScreensInput.gamePaused", "equals": false},
    {"expect": "GlobalGameSettings.gamePaused", "equals": false},
    {"expect": "pauseBack.localPosition", "equals": [0, -20, 0]},
    {"keyDown": "Right"}, {"seconds": 0.5}, {"keyUp": "Right"},
    {"expect": "PimHero/PimScript.currentAction", "equals": "pimWalk"})";
  Json report = run(steps("france", "SandboxHeist", body));
  ASSERT_TRUE(report["ok"].get<bool>()) << describe(report);
}

// Resume is the button chosen when the screen opens, so Up presses it without any move. Going left
// and back right returns to selection 2, which Return then presses.
INSTANTIATE_TEST_SUITE_P(
    Ways, HudResume,
    ::testing::Values(ResumeCase{"click_resume", R"({"tapObject": "pauseClose", "space": "world"})"},
                      ResumeCase{"escape_again", R"({"tap": "Escape"})"},
                      ResumeCase{"chosen_button_is_resume", R"({"tap": "Up"})"},
                      ResumeCase{"left_then_right_then_return",
                                 R"({"tap": "Left"}, {"frames": 1}, {"tap": "Right"}, {"frames": 1},
                                    {"expect": "LevelObjects/ScreensInput.pauseSelection", "equals": 2},
                                    {"tap": "Return"})"}),
    [](const ::testing::TestParamInfo<ResumeCase>& p) { return std::string(p.param.name); });

// Pausing and resuming inside the 0.3 s: the later action wins, the game never freezes.
TEST(HudResumeEarly, ResumingBeforeTheFreezeKeepsTheGameRunning) {
  // The second Escape comes 0.1 s after the first, while "setPause" is still waiting. The checks
  // fall 0.6 s after the first press, well past the moment the freeze was due, so a volume of 1
  // shows that it was dropped and not just late.
  Json report = run(steps("france", "SandboxHeist", R"(
    {"tap": "Escape"}, {"seconds": 0.1},
    {"expect": "LevelObjects/ScreensInput.pauseAction", "equals": "setPause"},
    {"tap": "Escape"}, {"seconds": 0.5},
    {"expect": "LevelObjects/ScreensInput.pauseAction", "equals": "none"},
    {"expect": "LevelObjects/ScreensInput.gamePaused", "equals": false},
    {"expect": "AudioListener.volume", "equals": 1},
    {"keyDown": "Right"}, {"seconds": 0.5}, {"keyUp": "Right"},
    {"expect": "PimHero/PimScript.currentAction", "equals": "pimWalk"})"));
  ASSERT_TRUE(report["ok"].get<bool>()) << describe(report);
}

// ---- restart and level map -----------------------------------------------------------------------

struct LeaveCase {
  const char* name;
  // Decides which map the level map button leads to: france goes to LevelMap, russia to
  // LevelMapRussia and japan to LevelMapJapan.
  const char* season;
  // Played on the frozen pause screen, half a second after Escape. It sits between two commas, so
  // it needs at least one step and no comma at either end.
  const char* press;
  double delay;       // seconds before the scene changes
  const char* scene;  // where the HUD goes
};

class HudLeave : public ::testing::TestWithParam<LeaveCase> {};

// An umbrella used in the attempt is back in the inventory before the next scene loads.
TEST_P(HudLeave, GivesBackTheGadgetsUsedAndLoadsTheScene) {
  const LeaveCase& c = GetParam();
  // Gadget 5 is the fifth entry of the list, index 4: it drops from 2 to 1 when used and must read
  // 2 again after the change. The waits bracket the delay. With a delay of 0.2 the script waits
  // 0.15 s, finds the level still loaded, then waits 0.1 s more and so looks at about 0.25 s.
  const std::string body = std::string(R"(
    {"expect": "PimHero/PimScript.startingGadgetsAmount", "equals": [2, 0, 0]},
    {"call": "Inventory/Inventory.UsedGadget", "args": [5, "france_1"]},
    {"expect": "Inventory/Inventory.gadgets", "equals": [0, 0, 0, 0, 1, 0]},
    {"tap": "Escape"}, {"seconds": 0.5}, )") + c.press + R"(, {"frames": 1},
    {"expect": "LevelObjects/ScreensInput.gamePaused", "equals": false},
    {"expect": "AudioListener.volume", "equals": 1},
    {"expect": "pauseBack.localPosition", "equals": [0, -20, 0]},
    {"seconds": )" + std::to_string(c.delay - 0.05) + R"(},
    {"expect": "LevelObjects.exists", "equals": true},
    {"seconds": 0.1},
    {"expect": "Inventory/Inventory.gadgets", "equals": [0, 0, 0, 0, 2, 0]})";
  Json script = {{"inventory", {{"105093", 2}}}};
  // Written out here because steps() has no place for the equipped slots, which must be set before
  // the scene loads for the hero to record his starting amounts as [2, 0, 0].
  Json s = Json::array({{{"set", "AudioListener.volume"}, {"value", 1}},
                        {{"initSeason", c.season}},
                        {{"set", "GlobalGameSettings.currentEquippedItemsInSlot"}, {"value", {5, 0, -1}}},
                        {{"load", "SandboxHeist"}},
                        {{"seconds", 1.5}}});
  for (auto& step : Json::parse("[" + body + "]")) s.push_back(step);
  Json report = run(s, script);
  ASSERT_TRUE(report["ok"].get<bool>()) << describe(report);
  // back() on an empty list is undefined, so the test has to stop here if no scene was recorded.
  ASSERT_FALSE(report["scenes"].empty());
  // The list begins with the sandbox that the script loads, so the destination is its last entry.
  EXPECT_EQ(report["scenes"].back(), c.scene) << describe(report);
}

// Restart is due after 0.1 s and the level map after 0.2 s. By keys, one step left of resume is
// restart and two steps left is the level map; Up and Space both press the chosen button.
INSTANTIATE_TEST_SUITE_P(
    Ways, HudLeave,
    ::testing::Values(
        LeaveCase{"restart_button", "france", R"({"tapObject": "pauseRestart", "space": "world"})", 0.1, "SandboxHeist"},
        LeaveCase{"restart_by_keys", "france", R"({"tap": "Left"}, {"frames": 1}, {"tap": "Up"})", 0.1, "SandboxHeist"},
        LeaveCase{"level_map_france", "france", R"({"tapObject": "pauseLevelMap", "space": "world"})", 0.2, "LevelMap"},
        LeaveCase{"level_map_russia", "russia", R"({"tapObject": "pauseLevelMap", "space": "world"})", 0.2,
                  "LevelMapRussia"},
        LeaveCase{"level_map_japan_by_keys", "japan", R"({"tap": "Left"}, {"frames": 1}, {"tap": "Left"}, {"frames": 1},
                                                         {"tap": "Space"})",
                  0.2, "LevelMapJapan"}),
    [](const ::testing::TestParamInfo<LeaveCase>& p) { return std::string(p.param.name); });

// The pause buttons do nothing while the game runs (the screen is away below the view).
TEST(HudLeaveRefused, PauseButtonsAreDeadWhileNotPaused) {
  // The controls are pressed by name because the buttons are out of reach of a tap here. An empty
  // pauseAction is the value before any action has begun; after one has run out it would read
  // "none".
  Json report = run(steps("france", "SandboxHeist", R"(
    {"call": "LevelObjects/ScreensInput.pressControl", "args": ["pauseRestart"]},
    {"call": "LevelObjects/ScreensInput.pressControl", "args": ["pauseLevelMap"]},
    {"seconds": 0.5},
    {"expect": "LevelObjects.exists", "equals": true},
    {"expect": "LevelObjects/ScreensInput.pauseAction", "equals": ""})"));
  ASSERT_TRUE(report["ok"].get<bool>()) << describe(report);
  // The single entry is the sandbox's own load. A restart would add a second one, even though the
  // name would be the same.
  EXPECT_EQ(report["scenes"].size(), 1u) << describe(report);
}

// ---- level start ---------------------------------------------------------------------------------

TEST(HudLevelStart, CountsTheRoundSendsLevelStartAndClearsACapture) {
  // The capture flag and the level number are set before the load, because the level start has to
  // find them: it clears the first and reports the second.
  Json s = Json::array({{{"initSeason", "france"}},
                        {{"set", "GlobalGameSettings.gameover"}, {"value", true}},
                        {{"set", "GlobalGameSettings.currentLevelNumber"}, {"value", 4}},
                        {{"load", "SandboxHeist"}},
                        {{"frames", 2}}});
  for (auto& step : Json::parse(R"([
    {"expect": "GlobalGameSettings.gameover", "equals": false},
    {"expect": "GlobalGameSettings.currentGameScene", "equals": "level_scene"},
    {"expect": "GlobalGameSettings.lifetime_rounds_played", "equals": 4},
    {"storeGet": "pim4_lifetime_rounds_played"},
    {"expect": "services", "contains": {"name": "level_start", "params": {"level": 4, "lifetime_rounds_played": 4}}},
    {"expect": "LevelObjects/AudioSource.clip", "equals": "franceMusic"}])"))
    s.push_back(step);
  // The store starts with 3 rounds, so the level start must count to 4 in the settings, in the
  // "level_start" event and in the store.
  Json report = run(s, {{"store", {{"values", {{"pim4_lifetime_rounds_played", 3}}}}}});
  ASSERT_TRUE(report["ok"].get<bool>()) << describe(report);
  EXPECT_EQ(readOf(report, "pim4_lifetime_rounds_played"), nullptr);  // storeGet reads go under "store"
  bool stored = false;
  // An entry made by storeGet carries the key under "store" and has no "path", so value() with an
  // empty default skips the other reads without throwing. This confirms that the new count was
  // written back and not just held in memory.
  for (const auto& r : report["reads"])
    if (r.value("store", "") == "pim4_lifetime_rounds_played") stored = r["value"] == 4;
  EXPECT_TRUE(stored) << describe(report);
}

// ---- the capture hand-off ------------------------------------------------------------------------

struct CaptureCase {
  const char* name;
  const char* scene;
  // True when the capture must lead to LevelFailAds, false when the level has to stay.
  bool handsOver;
};

class HudCapture : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(HudCapture, GoesToTheFailStopTwoSecondsAfterACapture) {
  const CaptureCase& c = GetParam();
  // The level must still be loaded 1.9 s after the capture, and 0.2 s later, at 2.1 s, the
  // hand-off is due.
  Json report = run(steps("france", c.scene, R"(
    {"set": "GlobalGameSettings.gameover", "value": true},
    {"seconds": 1.9},
    {"expect": "LevelObjects.exists", "equals": true},
    {"seconds": 0.2})"));
  ASSERT_TRUE(report["ok"].get<bool>()) << describe(report);
  // Compared with the flag, so the training row fails if the fail scene does turn up. Both rows
  // play the same building, which leaves the scene name as the cause of the difference.
  EXPECT_EQ(visited(report, "LevelFailAds"), c.handsOver) << describe(report);
}

INSTANTIATE_TEST_SUITE_P(Levels, HudCapture,
                         ::testing::Values(CaptureCase{"a_level", "SandboxHeist", true},
                                           CaptureCase{"the_training_level_respawns_instead", "Level0", false}),
                         [](const ::testing::TestParamInfo<CaptureCase>& p) { return std::string(p.param.name); });

// A real capture: the hero walks into the staff member's zone; the fail stop follows 2 s after
// `gameover` is set.
TEST(HudCaptureBySight, TheStaffMemberCatchesHimAndTheLevelEnds) {
  // The capture may come at any moment in a window. Reading ScreensInput at 2.2 s needs the level
  // still loaded, so he must not be caught in about the first 0.2 s; the final 2.1 s then cover
  // the 2 s delay even for a capture in the last frame before the check.
  Json report = run(steps("france", "SandboxHeist", R"(
    {"set": "PimHero.position", "value": [-2.0, 0.5, 0]},
    {"seconds": 2.2},
    {"expect": "GlobalGameSettings.gameover", "equals": true},
    {"expect": "LevelObjects/ScreensInput.gamePaused", "equals": false},
    {"seconds": 2.1})"));
  ASSERT_TRUE(report["ok"].get<bool>()) << describe(report);
  EXPECT_TRUE(visited(report, "LevelFailAds")) << describe(report);
}

// ---- music ---------------------------------------------------------------------------------------

TEST(HudMusic, AlertDoorTurnsOnTheDangerMusicAndTheOperationsSwitchIt) {
  // The progress is set so close to its end that two frames take the door to "opening".
  // ReturnOriginalMusic is called after the danger music and the rewind music have both played,
  // and it goes back to the season's own track, not to the one heard just before.
  Json report = run(steps("france", "SandboxHeist", R"(
    {"expect": "LevelObjects/AudioSource.clip", "equals": "franceMusic"},
    {"set": "alertDoor/LevelAlertScript.isProgress", "value": true},
    {"set": "alertDoor/LevelAlertScript.progressDelta", "value": 0.799},
    {"frames": 2},
    {"expect": "alertDoor/LevelAlertScript.doorStatus", "equals": "opening"},
    {"expect": "LevelObjects/AudioSource.clip", "equals": "franceDangerMusic"},
    {"expect": "LevelObjects/AudioSource.loop", "equals": true},
    {"call": "LevelObjects/ScreensInput.SetRewindMusic"},
    {"expect": "LevelObjects/AudioSource.clip", "equals": "rewindMusic"},
    {"call": "LevelObjects/ScreensInput.ReturnOriginalMusic"},
    {"expect": "LevelObjects/AudioSource.clip", "equals": "franceMusic"})"));
  ASSERT_TRUE(report["ok"].get<bool>()) << describe(report);
}

// ---- the rewind screen ---------------------------------------------------------------------------

TEST(HudRewindScreen, WithoutAVideoTheRequestIsLoggedAndNothingHappens) {
  // The request leaves nothing but a log line, so the script reports the failure itself through
  // RewardAdFail, and a single frame is enough to reach the fail scene.
  Json report = run(steps("france", "SandboxHeist", R"(
    {"call": "LevelObjects/ScreensInput.pressControl", "args": ["rewindStart"]},
    {"call": "LevelObjects/ScreensInput.ShowRewardAd"},
    {"expect": "log", "contains": "Requested Rewarded ad which is not available!"},
    {"call": "LevelObjects/ScreensInput.RewardAdFail"}, {"frames": 1})"));
  ASSERT_TRUE(report["ok"].get<bool>()) << describe(report);
  EXPECT_TRUE(visited(report, "LevelFail")) << describe(report);
}

// ---- debug keys ----------------------------------------------------------------------------------

struct DebugCase {
  const char* name;
  const char* key;
  // Must be at least 1, because the expectation appended after the presses begins with a comma.
  int presses;
  // A field of ScreensInput, spliced into the path that is read at the end.
  const char* field;
  int expected;
};

class HudDebugKeys : public ::testing::TestWithParam<DebugCase> {};

TEST_P(HudDebugKeys, CycleTheHerosSkinAndHat) {
  const DebugCase& c = GetParam();
  std::string body;
  // A comma goes before each press except the first. One press of S gives {"tap": "S"}, {"frames":
  // 1}, and the frame between presses lets them count one by one.
  for (int i = 0; i < c.presses; ++i) body += std::string(i ? ", " : "") + R"({"tap": ")" + c.key + R"("}, {"frames": 1})";
  body += std::string(R"(, {"expect": "LevelObjects/ScreensInput.)") + c.field + R"(", "equals": )" +
          std::to_string(c.expected) + "}";
  Json report = run(steps("france", "SandboxHeist", body));
  ASSERT_TRUE(report["ok"].get<bool>()) << describe(report);
}

// Skins run from 1 to 23, so 23 presses come round to 1. Hats go 1, 3, 4 and on to 14, which is 13
// values because 2 is left out: three presses reach 5, twelve reach 14 and the thirteenth returns
// to 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, HudDebugKeys,
    ::testing::Values(DebugCase{"skin_steps", "S", 1, "currentSkinNumber", 2},
                      DebugCase{"skin_wraps_after_23", "S", 23, "currentSkinNumber", 1},
                      DebugCase{"hat_skips_2", "H", 1, "currentHatNumber", 3},
                      DebugCase{"hat_steps", "H", 3, "currentHatNumber", 5},
                      DebugCase{"hat_wraps_at_15", "H", 13, "currentHatNumber", 1}),
    [](const ::testing::TestParamInfo<DebugCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pim::hero::testing
