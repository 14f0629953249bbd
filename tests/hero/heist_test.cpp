// The hero at the level's objects, in the heist sandbox and in small levels reduced to their
// exit: money while hidden and with the autopick costume, the target's money bonus on a replay
// (30 % of the loot, rounded half to even) and with the Stalker costume, card doors, and the
// level-complete sequence with its next scene.

#include <gtest/gtest.h>

#include "hero_harness.h"

namespace pim::hero::testing {
namespace {

// The sandbox after the start door has let the hero out (1.5 s).
Json heistStart(Json before = Json::array()) {
  // The season comes first, then the caller's settings, then the scene, so whatever `before` sets
  // is already in place when the level starts. With the default empty array the loop adds nothing.
  // Json::array keeps the outer braces a list, while the inner name and value pair becomes one
  // step object.
  Json steps = Json::array({{{"initSeason", "france"}}});
  for (auto& s : before) steps.push_back(s);
  steps.push_back({{"load", "SandboxHeist"}});
  steps.push_back({{"seconds", 1.5}});
  return steps;
}

// Adds steps at the end of the script, so the order of calls is the order in which they run. The
// text must be a whole JSON array with its brackets. Malformed text makes Json::parse throw, which
// fails the test before anything is run.
void append(Json& steps, const char* more) {
  // The parsed array lives until the loop ends, and push_back copies each step out of it.
  for (auto& s : Json::parse(more)) steps.push_back(s);
}

// ---- money ---------------------------------------------------------------------------------------

TEST(HeroMoney, HiddenOnAStashTheUpKeyStillTakesItsMoney) {
  Json steps = heistStart();
  // The amount is set after the load because hm2 belongs to the scene. While he is hidden,
  // moneyNear reads -1 and the 50 is kept in lastMoneyNear, so both are checked before the key.
  // The tag and the stash count change within a few frames of the press, but levelMoney is read 2
  // seconds later, when the money has been added up.
  append(steps, R"([
    {"set": "hm2/HiddenMoneyScript.moneyAmount", "value": 50},
    {"set": "PimHero.position", "value": [0.2, -3.7, 0]}, {"seconds": 1},
    {"expect": "PimHero/PimScript.currentAction", "equals": "pimInShadow"},
    {"expect": "PimHero/PimScript.objectNearPimName", "equals": "Money"},
    {"expect": "PimHero/PimScript.moneyNear", "equals": -1},
    {"expect": "PimHero/PimScript.lastMoneyNear", "equals": 50},
    {"keyDown": "Up"}, {"frames": 4}, {"keyUp": "Up"},
    {"expect": "PimHero/PimScript.pimInShadow", "equals": false},
    {"expect": "hm2.tag", "equals": "Untagged"},
    {"expect": "PimHero/PimScript.collected_stash", "equals": 1},
    {"seconds": 2},
    {"expect": "GlobalGameSettings.levelMoney", "equals": 50},
    {"expect": "PimHero/PimScript.objectNearPimName", "equals": "none"}])");
  Json report = runSteps(steps);
  // The checks are steps inside the script, so this one flag carries their verdict.
  // describe(report) is evaluated and printed just when the flag is false.
  EXPECT_TRUE(report["ok"].get<bool>()) << describe(report);
}

TEST(HeroMoney, AutopickCostumeTakesStashesOnTheWayWithoutStopping) {
  // The costume goes in through `before`, so he already wears it when the scene loads.
  Json steps = heistStart(Json::parse(R"([{"set": "GlobalGameSettings.currentPimGameCostume", "value": 11}])"));
  // No Up key is pressed here: the stash must be taken while the action is still "pimWalk". The 30
  // is read 2 seconds after he stops, since the money arrives later than the tag change.
  append(steps, R"([
    {"set": "hm1/HiddenMoneyScript.moneyAmount", "value": 30},
    {"keyDown": "Right"}, {"seconds": 1.0},
    {"expect": "PimHero/PimScript.currentAction", "equals": "pimWalk"},
    {"expect": "hm1.tag", "equals": "Untagged"},
    {"expect": "PimHero/PimScript.collected_stash", "equals": 1},
    {"keyUp": "Right"}, {"seconds": 2},
    {"expect": "GlobalGameSettings.levelMoney", "equals": 30}])");
  Json report = runSteps(steps);
  EXPECT_TRUE(report["ok"].get<bool>()) << describe(report);
}

// ---- the target's money bonus --------------------------------------------------------------------

struct BonusCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores, as GoogleTest demands.
  const char* name;
  int level;        // currentLevelNumber
  // 1 stands for a level not yet completed and 2 for a replay. The tutorial is one lower: 0 the
  // first time, 1 when it was done before.
  int progress;     // entry level − 1 of `levels` (entry 0 for the tutorial)
  // Zero in the tutorial rows is not used: there the sum is a flat 100 the first time, then 30 %
  // of 50, which is 15.
  int loot;         // levelsLoot_france entry (the tutorial uses trainingLevelLoot 50)
  int costume;      // 18 = Stalker
  // The sum of both bonuses. With loot 350, 30 % is 105: costume 18 pays it once on a first
  // completion, and a replay in that costume pays it twice, 210.
  int levelMoney;   // what the flying money adds up to
};

class HeroTargetBonus : public ::testing::TestWithParam<BonusCase> {};

// Builds the progress and loot lists for one row, loads the sandbox with them, lets the hero
// finish the target and compares the money he ends up with.
TEST_P(HeroTargetBonus, PaysWhatTheRulesSay) {
  const BonusCase& c = GetParam();
  Json levels = Json::array();
  // Thirteen entries, one for each level, with the first open and the rest at 0. The loot list
  // below has the same length and indexing.
  for (int i = 0; i < 13; ++i) levels.push_back(i == 0 ? 1 : 0);
  // Level 3 with progress 2 gives [1,0,2,0,...]. Level 0 would give index -1, which the cast would
  // turn into a huge number, so it is raised to entry 0, the one the tutorial uses.
  levels[static_cast<size_t>(std::max(c.level - 1, 0))] = c.progress;
  Json loot = Json::array({250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800, 850});
  // The tutorial has no entry in this list, so the default values stay as they are for level 0.
  // For level 3 the index is 2, and the row's 350 equals the default there.
  if (c.level >= 1) loot[static_cast<size_t>(c.level - 1)] = c.loot;
  Json before = Json::array({{{"set", "GlobalGameSettings.levels"}, {"value", levels}},
                             {{"set", "GlobalGameSettings.levelsLoot_france"}, {"value", loot}},
                             {{"set", "GlobalGameSettings.currentLevelNumber"}, {"value", c.level}},
                             {{"set", "GlobalGameSettings.currentPimGameCostume"}, {"value", c.costume}}});
  Json steps = heistStart(before);
  // Up must stay down for the whole 3.8 seconds, because letting go early resets the bar.
  // Finishing the target switches levelTarget off and gives ExitDoor the tag "endLevel", which
  // makes the level's exit usable. The last 2 seconds let the flying money land before it is
  // counted.
  append(steps, R"([
    {"set": "PimHero.position", "value": [0.3, 0.5, 0]}, {"frames": 3},
    {"expect": "PimHero/PimScript.objectNearPimName", "equals": "Targets"},
    {"keyDown": "Up"}, {"seconds": 3.8}, {"keyUp": "Up"},
    {"expect": "levelTarget.active", "equals": false},
    {"expect": "ExitDoor.tag", "equals": "endLevel"},
    {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
    {"seconds": 2}])");
  // Added separately because the expected sum comes from the row, which the fixed text above
  // cannot hold. It has to stay behind the final wait.
  steps.push_back({{"expect", "GlobalGameSettings.levelMoney"}, {"equals", c.levelMoney}});
  Json report = runSteps(steps);
  EXPECT_TRUE(report["ok"].get<bool>()) << describe(report);
}

// 30 % in single precision, halves to even: 15 → 4.5 → 4, 35 → 10.5 → 10, 25 → 7.5 → 8.
const BonusCase kBonusCases[] = {
    {"first_completion_pays_nothing", 1, 1, 250, 1, 0},
    {"replay_pays_30_percent", 1, 2, 250, 1, 75},
    {"replay_loot_15_gives_4", 1, 2, 15, 1, 4},
    {"replay_loot_35_gives_10", 1, 2, 35, 1, 10},
    {"replay_loot_25_gives_8", 1, 2, 25, 1, 8},
    {"replay_with_stalker_adds_a_second_bonus", 3, 2, 350, 18, 105 + 105},
    {"first_completion_with_stalker", 3, 1, 350, 18, 105},
    {"tutorial_first_time_gives_100", 0, 0, 0, 1, 100},
    {"tutorial_done_before_gives_30_percent_of_its_loot", 0, 1, 0, 1, 15},
};

// Runs the test once for each row, and the lambda names each run after the row instead of
// numbering it.
INSTANTIATE_TEST_SUITE_P(Cases, HeroTargetBonus, ::testing::ValuesIn(kBonusCases),
                         [](const ::testing::TestParamInfo<BonusCase>& p) { return std::string(p.param.name); });

TEST(HeroTarget, ReleasingUpBeforeTheEndResetsTheBarAndHeStands) {
  Json steps = heistStart();
  // One second is well short of the time the target takes, so the bar is still running when Up is
  // released. Afterwards the progress is 0, the tag is still "Targets" and icon 13 is back, so he
  // can start again from the beginning.
  append(steps, R"([
    {"set": "PimHero.position", "value": [0.3, 0.5, 0]}, {"frames": 3},
    {"expect": "PimHero/PimIcons/PimIconsScript.currentIcon", "equals": 13},
    {"keyDown": "Up"}, {"seconds": 1},
    {"expect": "PimHero/PimScript.currentAction", "equals": "targetProgress"},
    {"expect": "PimHero/SkeletonRenderer.animation", "equals": "anim_action_back"},
    {"expect": "PimHero/AudioSource.clip", "equals": "searchSound"},
    {"expect": "PimHero/PimIcons/PimIconsScript.currentIcon", "equals": 0},
    {"expect": "levelTarget/LevelTargetScript.isProgress", "equals": true},
    {"keyUp": "Up"}, {"frames": 3},
    {"expect": "levelTarget/LevelTargetScript.isProgress", "equals": false},
    {"expect": "levelTarget/LevelTargetScript.progressDelta", "equals": 0},
    {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
    {"expect": "PimHero/PimIcons/PimIconsScript.currentIcon", "equals": 13},
    {"expect": "levelTarget.tag", "equals": "Targets"}])");
  Json report = runSteps(steps);
  EXPECT_TRUE(report["ok"].get<bool>()) << describe(report);
}

// ---- card doors ----------------------------------------------------------------------------------

TEST(HeroCardDoor, OpensOnlyWithItsCardAndUsesTheCardUp) {
  Json steps = heistStart();
  // The first try is made without the card and waits 20 frames, so that a door opening late would
  // still be noticed. Then he picks the card up; its object goes on existing while he carries it.
  // The second try clears the flag, removes the card object, takes the door's tag away and turns
  // stairs3a into usable "Stairs", which he is then offered on the spot.
  append(steps, R"([
    {"set": "PimHero.position", "value": [-1.6, -0.9, 0]}, {"frames": 3},
    {"expect": "PimHero/PimScript.objectNearPimName", "equals": "Doors"},
    {"expect": "PimHero/PimIcons/PimIconsScript.currentIcon", "equals": 14},
    {"keyDown": "Up"}, {"frames": 4}, {"keyUp": "Up"}, {"frames": 20},
    {"expect": "reddoor.tag", "equals": "Doors"},
    {"expect": "stairs3a.tag", "equals": "Untagged"},
    {"set": "PimHero.position", "value": [-3.3, -0.9, 0]}, {"seconds": 1},
    {"expect": "PimHero/PimScript.redcard", "equals": true},
    {"expect": "redcard.exists", "equals": true},
    {"set": "PimHero.position", "value": [-1.6, -0.9, 0]}, {"frames": 6},
    {"keyDown": "Up"}, {"frames": 4}, {"keyUp": "Up"}, {"frames": 2},
    {"expect": "PimHero/PimScript.redcard", "equals": false},
    {"expect": "redcard.exists", "equals": false},
    {"expect": "reddoor.tag", "equals": "Untagged"},
    {"expect": "stairs3a.tag", "equals": "Stairs"},
    {"seconds": 1},
    {"expect": "PimHero/PimScript.objectNearPimName", "equals": "Stairs"}])");
  Json report = runSteps(steps);
  EXPECT_TRUE(report["ok"].get<bool>()) << describe(report);
}

// ---- notes --------------------------------------------------------------------------------------

TEST(HeroNote, ShowsTheDoorsCodeAndAWalkingKeyClosesIt) {
  Json steps = heistStart();
  // A second press of Up must leave the note open; only then is Left tried, which closes it and
  // frees him. The two "get" steps record the code and the note's text while the note still
  // exists, for comparison after the run.
  append(steps, R"([
    {"set": "PimHero.position", "value": [-3.1, -2.3, 0]}, {"frames": 3},
    {"expect": "PimHero/PimScript.objectNearPimName", "equals": "Messages"},
    {"expect": "PimHero/PimIcons/PimIconsScript.currentIcon", "equals": 2},
    {"keyDown": "Up"}, {"frames": 4}, {"keyUp": "Up"}, {"frames": 2},
    {"expect": "PimHero/PimScript.currentAction", "equals": "showPaper"},
    {"expect": "PimHero/PimScript.isBusy", "equals": true},
    {"expect": "PimHero/PimScript.noteSeen", "equals": true},
    {"expect": "Note.exists", "equals": true},
    {"get": "codeDoor/DoorScript.passCode"},
    {"get": "NoteText/TextRenderer.text"},
    {"keyDown": "Up"}, {"frames": 4}, {"keyUp": "Up"}, {"frames": 2},
    {"expect": "PimHero/PimScript.currentAction", "equals": "showPaper"},
    {"keyDown": "Left"}, {"frames": 2}, {"keyUp": "Left"}, {"frames": 2},
    {"expect": "Note.exists", "equals": false},
    {"expect": "PimHero/PimScript.isBusy", "equals": false}])");
  Json report = runSteps(steps);
  // ASSERT stops the test here, because the reads below are of no use when the script has failed.
  ASSERT_TRUE(report["ok"].get<bool>()) << describe(report);
  const Json code = readOf(report, "codeDoor/DoorScript.passCode");
  // Checked before get<std::string>(), which throws when the value is of another type.
  ASSERT_TRUE(code.is_string());
  EXPECT_EQ(code.get<std::string>().size(), 4u);
  // The expected text is rebuilt from the code read in the same run, so the test is not tied to a
  // particular code. The match is exact, including the blank before the line break: code "0427"
  // needs "Today's Code \n0427".
  EXPECT_EQ(readOf(report, "NoteText/TextRenderer.text"), "Today's Code \n" + code.get<std::string>());
}

// ---- windows --------------------------------------------------------------------------------------

TEST(HeroWindows, AWindowMissingFromTheBuildLeavesTheHeroFree) {
  Json steps = heistStart();
  // The press on the panel cannot open its window, and the hero must not be left busy waiting for
  // it. He still has the panel at hand, and holding Right sets him walking, which shows that the
  // controls respond.
  append(steps, R"([
    {"set": "PimHero.position", "value": [2.32, -0.9, 0]}, {"frames": 3},
    {"expect": "PimHero/PimScript.objectNearPimName", "equals": "CodePanels"},
    {"expect": "PimHero/PimIcons/PimIconsScript.currentIcon", "equals": 7},
    {"keyDown": "Up"}, {"frames": 4}, {"keyUp": "Up"}, {"frames": 2},
    {"expect": "PimHero/PimScript.isBusy", "equals": false},
    {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
    {"expect": "PimHero/PimScript.objectNearPimName", "equals": "CodePanels"},
    {"keyDown": "Right"}, {"frames": 6},
    {"expect": "PimHero/PimScript.currentAction", "equals": "pimWalk"}])");
  Json report = runSteps(steps, Json::object(), assetsWithoutWindows());
  ASSERT_TRUE(report["ok"].get<bool>()) << describe(report);
  // Exactly one message is wanted: none would mean the failure passed silently, and more would
  // mean that one press, held for 4 frames, tried to spawn the window repeatedly.
  int lines = 0;
  for (const auto& l : report["log"])
    if (l["text"].get<std::string>().find("cannot spawn \"CodePanel\"") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1) << describe(report);
}

// ---- stairs -------------------------------------------------------------------------------------

TEST(HeroStairs, UpInThreeTenthsOutInThreeTenthsOnTheFloorAbove) {
  Json steps = heistStart();
  // Eighteen frames are the three tenths of the test's name at 60 frames a second. During the trip
  // both ends of the stairs are busy, his body is not simulated and he is drawn in the background
  // layer; all of this must be undone at the end. He rises 1.4 units, from -3.7 to -2.3, with x
  // unchanged.
  append(steps, R"([
    {"set": "PimHero.position", "value": [-0.8, -3.7, 0]}, {"frames": 3},
    {"expect": "PimHero/PimScript.objectNearPimName", "equals": "Stairs"},
    {"expect": "PimHero/PimIcons/PimIconsScript.currentIcon", "equals": 5},
    {"keyDown": "Up"}, {"frames": 3},
    {"expect": "PimHero/PimScript.currentAction", "equals": "pimStairIn"},
    {"expect": "PimHero/PimScript.whereToGo", "equals": "up"},
    {"expect": "stairs1a/StairsScript.isBusy", "equals": true},
    {"expect": "stairs1b/StairsScript.isBusy", "equals": true},
    {"expect": "PimHero/SkeletonRenderer.sortingLayer", "equals": "background"},
    {"expect": "PimHero/Rigidbody2D.simulated", "equals": false},
    {"keyUp": "Up"}, {"frames": 18},
    {"expect": "PimHero/PimScript.currentAction", "equals": "pimStairOut"},
    {"expect": "PimHero/SkeletonRenderer.animation", "equals": "anim_door_out"},
    {"frames": 18},
    {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
    {"expect": "PimHero/PimScript.isBusy", "equals": false},
    {"expect": "PimHero.position", "equals": [-0.8, -2.3, 1], "tolerance": 0.001},
    {"expect": "PimHero.scale", "equals": [1, 1, 1]},
    {"expect": "stairs1a/StairsScript.isBusy", "equals": false},
    {"expect": "PimHero/Rigidbody2D.simulated", "equals": true}])");
  Json report = runSteps(steps);
  EXPECT_TRUE(report["ok"].get<bool>()) << describe(report);
}

TEST(HeroStairs, BusyStairsAreNotOffered) {
  Json steps = heistStart();
  // The flag is set before he is moved there, so the stairs are busy from the moment he is near
  // them. Marking the lower end alone is enough: nothing is offered, and ten frames of Up leave
  // him in place.
  append(steps, R"([
    {"set": "stairs1a/StairsScript.isBusy", "value": true},
    {"set": "PimHero.position", "value": [-0.8, -3.7, 0]}, {"frames": 3},
    {"expect": "PimHero/PimScript.objectNearPimName", "equals": "none"},
    {"keyDown": "Up"}, {"frames": 10}, {"keyUp": "Up"},
    {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
    {"expect": "PimHero.position", "equals": [-0.8, -3.7, 0], "tolerance": 0.001}])");
  Json report = runSteps(steps);
  EXPECT_TRUE(report["ok"].get<bool>()) << describe(report);
}

// ---- lifts ---------------------------------------------------------------------------------------

// The lift pair of the sandbox, made usable as its code door would (both cabins "Elevators").
Json liftReady() {
  Json steps = heistStart();
  // Both cabins get the tag before the hero arrives. The steps end with him in front of the lower
  // cabin as its doors start opening, and the lift tests carry on from there.
  append(steps, R"([
    {"set": "lift1a.tag", "value": "Elevators"}, {"set": "lift1b.tag", "value": "Elevators"},
    {"set": "PimHero.position", "value": [1.7, -3.7, 0]}, {"frames": 3},
    {"expect": "PimHero/PimScript.objectNearPimName", "equals": "Elevators"},
    {"expect": "PimHero/PimIcons/PimIconsScript.currentIcon", "equals": 5},
    {"expect": "lift1a/ElevatorScript.doorStatus", "equals": "opening"}])");
  return steps;
}

TEST(HeroLift, RideUpTwoFloorsAndStepOutOnTheFloor) {
  // In 0.5 s, doors 0.6 s, the shaft lamp from 0.3 above the raised hero to 0.3 below the exit
  // cabin (2.5 units at 1.2 a second: 2.08 s), doors 0.6 s, out 0.5 s.
  Json steps = liftReady();
  // By the times above, the phases end at about 0.5, 1.1, 3.18, 3.78 and 4.28 seconds after the
  // key. The checks fall at about 0.62, 1.27, 3.17, 3.47 and 4.67, counting the 4 key frames as
  // 0.07. Each wait adds to those before it, so changing one moves all later checks, and the
  // second "elevating" check has hardly any room before the ride ends.
  append(steps, R"([
    {"keyDown": "Up"}, {"frames": 4}, {"keyUp": "Up"},
    {"expect": "PimHero/PimScript.currentAction", "equals": "pimLiftIn"},
    {"expect": "PimHero/PimScript.isBusy", "equals": true},
    {"expect": "PimHero/Rigidbody2D.simulated", "equals": false},
    {"expect": "lift1a/ElevatorScript.someOneInLift", "equals": "pim"},
    {"expect": "lift1b/ElevatorScript.someOneInLift", "equals": "pim"},
    {"expect": "PimHero/SkeletonRenderer.sortingLayer", "equals": "objects"},
    {"seconds": 0.55},
    {"expect": "PimHero/PimScript.currentAction", "equals": "readyToElevate"},
    {"expect": "PimHero/SkeletonRenderer.sortingLayer", "equals": "background"},
    {"seconds": 0.65},
    {"expect": "PimHero/PimScript.currentAction", "equals": "elevating"},
    {"expect": "PimHero/PimScript.isElevated", "equals": true},
    {"seconds": 1.9},
    {"expect": "PimHero/PimScript.currentAction", "equals": "elevating"},
    {"seconds": 0.3},
    {"expect": "PimHero/PimScript.currentAction", "equals": "readyToLiftOut"},
    {"expect": "pimShadow.position", "equals": [0, 10, 0]},
    {"seconds": 1.2},
    {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
    {"expect": "PimHero/PimScript.isBusy", "equals": false},
    {"expect": "PimHero/Rigidbody2D.simulated", "equals": true},
    {"expect": "PimHero.position", "equals": [1.7, -0.9, 1], "tolerance": 0.001},
    {"expect": "PimHero.scale", "equals": [1, 1, 1]},
    {"expect": "PimHero/SkeletonRenderer.sortingLayer", "equals": "hero"},
    {"expect": "lift1a/ElevatorScript.someOneInLift", "equals": "none"},
    {"expect": "lift1b/ElevatorScript.doorStatus", "equals": "opened"}])");
  Json report = runSteps(steps);
  EXPECT_TRUE(report["ok"].get<bool>()) << describe(report);
}

TEST(HeroLift, ACabinInUseIsNotOfferedAndUpDoesNothing) {
  Json steps = liftReady();
  // The cabins become occupied when he is already standing at the lift, so the earlier offer must
  // not count any more. The last check makes sure that his key press did not overwrite the
  // occupant's name.
  append(steps, R"([
    {"set": "lift1a/ElevatorScript.someOneInLift", "value": "detective"},
    {"set": "lift1b/ElevatorScript.someOneInLift", "value": "detective"},
    {"keyDown": "Up"}, {"frames": 10}, {"keyUp": "Up"},
    {"expect": "PimHero/PimScript.currentAction", "equals": "pimStay"},
    {"expect": "PimHero/PimScript.isBusy", "equals": false},
    {"expect": "lift1a/ElevatorScript.someOneInLift", "equals": "detective"}])");
  Json report = runSteps(steps);
  EXPECT_TRUE(report["ok"].get<bool>()) << describe(report);
}

// ---- the level-complete sequence ------------------------------------------------------------------

struct EndCase {
  const char* name;
  // Used with a "$" in front as the argument of "loadFile".
  const char* scene;
  // 0 is the tutorial, which the level-end event reports as level 1.
  int level;
  // JSON text with 13 entries, where level n is entry n - 1.
  const char* levelsBefore;
  // A first completion raises the level's own entry from 1 to 2 and the next one from 0 to 1; a
  // replay changes nothing. The tutorial only raises entry 0 from 0 to 1.
  const char* levelsAfter;
  const char* nextScene;
};

class HeroLevelComplete : public ::testing::TestWithParam<EndCase> {};

// Plays one level to its end and checks the result in three places: the running game through the
// steps, then the saved values and the reported event through the report.
TEST_P(HeroLevelComplete, PaysSavesReportsAndMovesOn) {
  const EndCase& c = GetParam();
  // Progress and level number are set before the level is loaded. The 120 is set once the level is
  // running, and the same sum is expected later in the inventory and in the event.
  Json steps = Json::array({{{"initSeason", "france"}},
                            {{"set", "GlobalGameSettings.levels"}, {"value", Json::parse(c.levelsBefore)}},
                            {{"set", "GlobalGameSettings.currentLevelNumber"}, {"value", c.level}},
                            {{"loadFile", std::string("$") + c.scene}},
                            {{"frames", 2}},
                            {{"set", "GlobalGameSettings.levelMoney"}, {"value", 120}}});
  // Walking into the exit is enough to start the sequence; no Up key is needed. He is then held at
  // x = 1.5 although Right is still down. The 2.5 seconds cover the rest of the sequence, after
  // which the level's money is in the inventory.
  append(steps, R"([
    {"keyDown": "Right"}, {"seconds": 1},
    {"expect": "PimHero/PimScript.currentAction", "equals": "pimYes"},
    {"expect": "PimHero/PimScript.endLevel", "equals": true},
    {"expect": "PimHero/PimScript.pimFinish", "equals": true},
    {"expect": "PimHero.position", "equals": [1.5, -3.7, 0], "tolerance": 0.001},
    {"keyUp": "Right"}, {"seconds": 2.5},
    {"expect": "Inventory/Inventory.money", "equals": 120},
    {"expect": "GlobalGameSettings.lifetime_wins", "equals": 1},
    {"storeGet": "pim4_lifetime_wins"}])");
  steps.push_back({{"expect", "GlobalGameSettings.levels"}, {"equals", Json::parse(c.levelsAfter)}});
  // The stored keys count from 1 to 13, while the list in the game counts from 0.
  for (int i = 1; i <= 13; ++i) steps.push_back({{"storeGet", "pim4_levels" + std::to_string(i)}});
  // Keeps the key valid for the tutorial, whose stars are read under level 1 but not compared
  // below.
  const int level = c.level < 1 ? 1 : c.level;
  steps.push_back({{"storeGet", "pim4_levelsStars" + std::to_string(level)}});
  Json report = runSteps(steps, Json::object(), assetsWithNextScenes());
  ASSERT_TRUE(report["ok"].get<bool>()) << describe(report);
  // The scene right after the level (a stop scene moves on by itself afterwards).
  ASSERT_GE(report["scenes"].size(), 2u) << describe(report);
  // Entry 0 is the level itself, so entry 1 is the scene that follows it. The size check above
  // protects this access.
  EXPECT_EQ(report["scenes"][1], c.nextScene) << describe(report);
  // Stays false if the key was never read. Reads without a "store" field give an empty string here
  // and are passed over.
  bool stored = false;
  for (const auto& r : report["reads"])
    if (r.value("store", "") == "pim4_lifetime_wins") stored = r["value"] == 1;
  EXPECT_TRUE(stored) << report["reads"].dump();
  Json ends = servicesNamed(report, "level_end");
  // The event must be sent once and not repeated; the check also protects ends[0] below.
  ASSERT_EQ(ends.size(), 1u) << describe(report);
  const Json& p = ends[0]["params"];
  EXPECT_EQ(p["money"], 120);
  EXPECT_EQ(p["won"], true);
  // The same for every row, replays and the tutorial included, so it is not the level's entry in
  // `levels`.
  EXPECT_EQ(p["progress"], 1);
  EXPECT_EQ(p["lifetime_wins"], 1);
  EXPECT_EQ(p["level"], c.level < 1 ? 1 : c.level);
  // 0.7 + 2 + 0.1 makes 2.8 seconds, which rounds to 3. A change to the length of any part of the
  // sequence can move this number.
  EXPECT_EQ(p["time"], 3);
  // The progress reached the store: every level entry, and the stars the event reported.
  auto storeValue = [&](const std::string& key) -> Json {
    for (const auto& r : report["reads"])
      if (r.value("store", "") == key) return r["value"];
    // A key that was never read gives null, which equals no number, so the comparison below fails
    // instead of passing unnoticed.
    return nullptr;
  };
  const Json after = Json::parse(c.levelsAfter);
  // Key number i belongs to entry i - 1: "pim4_levels2" is compared with after[1].
  for (int i = 1; i <= 13; ++i)
    EXPECT_EQ(storeValue("pim4_levels" + std::to_string(i)), after[static_cast<size_t>(i - 1)]) << "pim4_levels" << i;
  if (c.level >= 1) {
    EXPECT_GT(p["stars"].get<int>(), 0);
    // The stored stars are compared with those in the event rather than with a fixed number, so
    // the two must agree whatever the rating is.
    EXPECT_EQ(storeValue("pim4_levelsStars" + std::to_string(level)), p["stars"]);
  }  // walk to the exit (0.7 s), "pimYes" (2 s), "pimStay2" (0.1 s), rounded
}

// The two France1 rows differ in their starting progress alone, which shows that the next scene
// depends on whether the level had been completed before.
const EndCase kEndCases[] = {
    {"france1_first_completion_goes_to_the_room", "France1", 1, "[1,0,0,0,0,0,0,0,0,0,0,0,0]",
     "[2,1,0,0,0,0,0,0,0,0,0,0,0]", "PimsRoom"},
    {"france1_again_goes_to_the_stop_scene", "France1", 1, "[2,1,0,0,0,0,0,0,0,0,0,0,0]",
     "[2,1,0,0,0,0,0,0,0,0,0,0,0]", "LevelCompleteAds"},
    {"another_level_goes_to_the_stop_scene", "France5", 5, "[2,2,2,2,1,0,0,0,0,0,0,0,0]",
     "[2,2,2,2,2,1,0,0,0,0,0,0,0]", "LevelCompleteAds"},
    {"the_tutorial_goes_to_the_level_map", "Level0", 0, "[0,0,0,0,0,0,0,0,0,0,0,0,0]",
     "[1,0,0,0,0,0,0,0,0,0,0,0,0]", "LevelMap"},
};

INSTANTIATE_TEST_SUITE_P(Cases, HeroLevelComplete, ::testing::ValuesIn(kEndCases),
                         [](const ::testing::TestParamInfo<EndCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pim::hero::testing
