// The verb table of the harness: every bad script is an error naming the step (counted from 1)
// and never an abort; and each verb drives the real game: reflected operations, element paths,
// taps on named objects, restarts on the same save, service controls and record expectations.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include "app/sim/harness.h"
#include "app/sim/runtime_setup.h"
#include "support/temp_dir.h"

namespace pim::sim {
namespace {

const std::string kSource = PIM_SOURCE_DIR;

Json run(const std::string& script) {
  HarnessOptions o = defaultHarnessOptions();
  o.assetsRoot = kSource + "/assets";
  Harness h(o);
  return h.run(Json::parse(script));
}

std::string fixture(const char* name) { return kSource + "/tests/harness/fixtures/" + name; }

std::vector<Json> readsOf(const Json& report, const char* key) {
  std::vector<Json> out;
  for (const auto& r : report["reads"])
    if (r.contains(key)) out.push_back(r);
  return out;
}

struct BadScript {
  const char* script;
  int step;             // 0: not a step error
  const char* message;  // a piece of the error
};

class ScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptErrors, NameTheStepAndNeverAbort) {
  const Json r = run(GetParam().script);
  EXPECT_FALSE(r["ok"]);
  ASSERT_EQ(r["failures"].size(), 1u) << r["failures"].dump();
  const Json& f = r["failures"][0];
  EXPECT_NE(f.value("error", "").find(GetParam().message), std::string::npos) << f.dump();
  if (GetParam().step) {
    EXPECT_EQ(f.value("step", 0), GetParam().step) << f.dump();
    EXPECT_EQ(f["error"].get<std::string>().rfind("step " + std::to_string(GetParam().step), 0), 0u) << f.dump();
  } else {
    EXPECT_FALSE(f.contains("step")) << f.dump();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptErrors,
    ::testing::Values(
        BadScript{R"({"stepz": []})", 0, "unknown top-level key \"stepz\""},
        BadScript{R"({"seed": -1, "steps": []})", 0,
                  "field \"seed\": expected a whole number from 0 to 4294967295, got -1"},
        BadScript{R"({"seed": 4294967296, "steps": []})", 0, "field \"seed\""},
        BadScript{R"({"seed": "one", "steps": []})", 0, "field \"seed\""},
        BadScript{R"({"assets": 5, "steps": []})", 0, "field \"assets\": expected a string"},
        BadScript{R"({"store": {"values": {"k": 4294967301}}, "steps": []})", 0,
                  "store.values.k\": the store keeps 32-bit"},
        BadScript{R"({"store": {"path": "x.db"}, "steps": []})", 0, "store.path"},
        BadScript{R"({"wallet": {"100049": 4294967301}, "steps": []})", 0, "wallet.100049"},
        BadScript{R"({"steps": [{"frames": 1}, {"dance": 1}]})", 2, "unknown step \"dance\""},
        BadScript{R"({"steps": [{"frames": 1, "keyDown": "Up"}]})", 1, "two actions in one step"},
        BadScript{R"({"steps": [{"keyDown": "Up", "speed": 2}]})", 1, "\"keyDown\" has no argument \"speed\""},
        BadScript{R"({"steps": [{"keyDown": "Banana"}]})", 1, "unknown key"},
        BadScript{R"({"steps": [{"touches": "two"}]})", 1, "\"touches\": expected"},
        BadScript{R"({"steps": [{"touches": 2.5}]})", 1, "expected a whole number"},
        BadScript{R"({"steps": [{"pointerDown": [0, 0], "space": 3}]})", 1, "\"space\": expected a string"},
        BadScript{R"({"steps": [{"pointerDown": [0, 0], "space": "galaxy"}]})", 1,
                  "expected one of \"screen\", \"world\""},
        BadScript{R"({"steps": [{"pointerDown": [0, 0], "space": "world"}]})", 1, "no camera"},
        BadScript{R"({"steps": [{"pointerMove": [1e308, 0]}]})", 1, "within float range"},
        BadScript{R"({"steps": [{"expect": "GlobalGameSettings.levels", "equals": 1, "tolerance": "x"}]})", 1,
                  "\"tolerance\": expected"},
        BadScript{R"({"steps": [{"frames": 4294967297}]})", 1, "\"frames\": expected a whole number from 0 to 1000000"},
        BadScript{R"({"steps": [{"frames": 18446744073709551615}]})", 1, "\"frames\""},
        BadScript{R"({"steps": [{"frames": -1}]})", 1, "\"frames\""},
        BadScript{R"({"steps": [{"seconds": -1}]})", 1, "\"seconds\""},
        BadScript{R"({"steps": [{"seconds": 1e300}]})", 1, "\"seconds\""},
        BadScript{R"({"steps": [{"timeScale": -2}]})", 1, "\"timeScale\""},
        BadScript{R"({"steps": [{"storeSet": {"k": 4294967301}}]})", 1, "\"k\": the store keeps 32-bit integers"},
        BadScript{R"({"steps": [{"set": "GlobalGameSettings.levels"}]})", 1, "\"set\" needs \"value\""},
        BadScript{R"({"steps": [{"set": "GlobalGameSettings.currentLevelNumber", "value": 18446744073709551615}]})", 1,
                  "integer out of range"},
        BadScript{R"({"steps": [{"set": "GlobalGameSettings.currentLevelNumber", "value": 4294967301}]})", 1,
                  "integer out of range"},
        BadScript{R"({"steps": [{"load": "SandboxWalk"}, {"set": "Walker/SandboxWalker.speed", "value": 1e300}]})", 2,
                  "number out of range"},
        BadScript{R"({"steps": [{"call": "GlobalGameSettings.setScore", "args": [4294967301]}]})", 1, "argument 1"},
        BadScript{R"({"steps": [{"get": "GlobalGameSettings.levels[13]"}]})", 1,
                  "index 13 is out of range (13 elements)"},
        BadScript{R"({"steps": [{"set": "GlobalGameSettings.levels[20]", "value": 1}]})", 1,
                  "index 20 is out of range"},
        BadScript{R"({"steps": [{"get": "GlobalGameSettings.currentGameSeason[0]"}]})", 1, "a string has no elements"},
        BadScript{R"({"steps": [{"get": "GlobalGameSettings.levels[x]"}]})", 1, "an index is a whole number"},
        BadScript{R"({"steps": [{"call": "GlobalGameSettings.noSuchThing"}]})", 1, "noSuchThing"},
        BadScript{R"({"steps": [{"call": "GlobalGameSettings.checkTrophyInSlots", "args": ["twelve"]}]})", 1,
                  "argument 1"},
        BadScript{R"({"steps": [{"call": "GlobalGameSettings.checkTrophyInSlots", "args": [1, 2]}]})", 1,
                  "expected 1 argument"},
        BadScript{R"({"steps": [{"call": "Nobody/Inventory.GetCurrentMoney"}]})", 1, "no global, object or component"},
        BadScript{R"({"steps": [{"tapObject": "Nobody"}]})", 1, "no object \"Nobody\""},
        BadScript{R"({"steps": [{"expect": "log", "contains": "x", "since": "never"}]})", 1, "no mark \"never\""},
        BadScript{R"({"steps": [{"expect": "log", "contains": "x", "equals": 1}]})", 1, "exactly one of"},
        BadScript{R"({"steps": [{"expect": "GlobalGameSettings.levels", "contains": 1}]})", 1,
                  "look at \"services\" or \"log\""},
        BadScript{R"({"steps": [{"services": {"time": 5}}]})", 1, "time: expected"},
        BadScript{R"({"steps": [{"services": {"ads": {"fill": {"poster": "never"}}}}]})", 1,
                  "unknown ad format \"poster\""},
        BadScript{R"({"steps": [{"bannerLoad": "pause"}]})", 1, "expected one of \"hold\", \"release\""},
        BadScript{R"({"steps": [{"frames": 2}, {"restart": true}, 7]})", 3, "a step is an object"}));

TEST(HarnessScript, BrokenJsonIsReportedWithLineAndColumn) {
  testing::TempDir dir;
  const std::string path = dir.file("broken.json");
  std::ofstream(path) << "{\n  \"steps\": [\n    {\"frames\": 1},\n    {\"frames\" 2}\n  ]\n}\n";
  Harness h(defaultHarnessOptions());
  const Json r = h.runFile(path);
  EXPECT_FALSE(r["ok"]);
  const std::string error = r["failures"][0]["error"];
  EXPECT_NE(error.find(path + ":4:15: malformed JSON"), std::string::npos) << error;
}

// A time scale far beyond anything the game uses must not make a frame run for ever.
TEST(HarnessScript, AHugeTimeScaleStillEndsTheFrame) {
  const Json r = run(R"({"steps": [{"load": "SandboxWalk"}, {"timeScale": 1e30}, {"frames": 1},
                                    {"get": "Walker.position"}]})");
  EXPECT_TRUE(r["ok"]) << r["failures"].dump();
  EXPECT_EQ(r["frames"], 1);
}

// --help-steps and docs/harness.md name the same steps: every verb has a row in the docs'
// step table and the table names no step the harness does not know.
TEST(HarnessScript, TheDocsListEveryStepAndNoOther) {
  std::ifstream in(kSource + "/docs/harness.md");
  std::stringstream text;
  text << in.rdbuf();
  // A step row starts with "| `{"; every `{"verb"` in its first cell documents a verb.
  std::set<std::string> documented;
  const std::regex verb(R"re(`\{"([A-Za-z]+)")re");
  std::istringstream lines(text.str());
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("| `{\"", 0) != 0) continue;
    const std::string cell = line.substr(0, line.find(" | ", 2));
    for (std::sregex_iterator it(cell.begin(), cell.end(), verb), end; it != end; ++it)
      documented.insert((*it)[1].str());
  }
  Harness h(defaultHarnessOptions());
  std::set<std::string> known;
  for (const auto& v : h.verbs().verbs()) known.insert(v.name);
  for (const auto& name : known)
    EXPECT_TRUE(documented.count(name)) << "docs/harness.md has no row for \"" << name << "\"";
  for (const auto& name : documented)
    EXPECT_TRUE(known.count(name)) << "docs/harness.md documents an unknown step \"" << name << "\"";
  for (const auto& v : h.verbs().verbs()) EXPECT_FALSE(v.help.empty()) << v.name;
}

// Reflected operations of the global state and of a component, called by name with their
// arguments; the results land in the reads, the effects in the wallet.
TEST(HarnessVerbs, CallRunsReflectedOperationsOfGlobalsAndComponents) {
  const Json r = run(R"({"wallet": {"100049": 500}, "steps": [
    {"loadFile": ")" +
                     fixture("wallet_room.json") + R"("}, {"frames": 2},
    {"call": "GlobalGameSettings.checkTrophyInSlots", "args": [12]},
    {"set": "GlobalGameSettings.trophySlots[1]", "value": 12},
    {"call": "GlobalGameSettings.checkTrophyInSlots", "args": [12]},
    {"call": "Inventory/Inventory.ChangeMoneyInWallet", "args": [-300, "Bought trophy slot", "PimsRoom"]},
    {"call": "Inventory/Inventory.GetCurrentMoney"},
    {"wallet": 100049}]})");
  ASSERT_TRUE(r["ok"]) << r["failures"].dump(2);
  const auto calls = readsOf(r, "call");
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0]["value"], false);
  EXPECT_EQ(calls[1]["value"], true);
  EXPECT_EQ(calls[2]["value"], nullptr);
  EXPECT_EQ(calls[3]["value"], 200);
  EXPECT_EQ(readsOf(r, "wallet")[0]["value"], 200);
}

TEST(HarnessVerbs, ElementPathsReadAndWriteOneElement) {
  const Json r = run(R"({"steps": [
    {"set": "GlobalGameSettings.levels[5]", "value": 2},
    {"get": "GlobalGameSettings.levels[5]"},
    {"expect": "GlobalGameSettings.levels", "equals": [0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0]},
    {"expect": "GlobalGameSettings.levels[4]", "equals": 0},
    {"set": "GlobalGameSettings.levels[6]", "value": "open"}]})");
  EXPECT_EQ(r["reads"][0]["value"], 2);
  ASSERT_EQ(r["failures"].size(), 1u) << r["failures"].dump(2);  // the element's type is checked
  EXPECT_EQ(r["failures"][0]["step"], 5);
}

// A tap presses where the player sees the object: a canvas button's rectangle centre, or a
// world object through the main camera (half-height 4 on 720 pixels: 90 pixels a unit).
TEST(HarnessVerbs, TapObjectPressesCanvasAndWorldObjectsWhereTheyAreSeen) {
  const Json r = run(R"({"services": {"ads": {"loadDelaySeconds": 0.1, "initDelaySeconds": 0.1}}, "steps": [
    {"load": "SandboxAds"}, {"publisherInitialize": true}, {"seconds": 1},
    {"tapObject": "Panel/Watch"}, {"frames": 3},
    {"expect": "AdIntermission/AdIntermission.showing", "equals": true},
    {"expect": "Offer/SandboxRewardOffer.offers", "equals": 1},
    {"loadFile": ")" +
                     fixture("wallet_room.json") + R"("}, {"frames": 1},
    {"tapObject": "Lamp"}]})");
  ASSERT_TRUE(r["ok"]) << r["failures"].dump(2);
  const auto taps = readsOf(r, "tapObject");
  ASSERT_EQ(taps.size(), 2u);
  EXPECT_EQ(taps[0]["pixel"], Json::parse("[640.0, 360.0]"));
  EXPECT_EQ(taps[1]["pixel"], Json::parse("[820.0, 270.0]"));
}

// A restart is a new process on the same save: the game state starts from its defaults, the
// saved progress and the wallet come back from the store, and the records go on.
TEST(HarnessVerbs, RestartKeepsTheStoreAndThePlayerData) {
  const Json r = run(R"({"wallet": {"100049": 500}, "steps": [
    {"loadFile": ")" +
                     fixture("wallet_room.json") + R"("}, {"frames": 2}, {"initSeason": "france"},
    {"set": "GlobalGameSettings.levels[5]", "value": 2}, {"call": "GlobalGameSettings.saveLevelsProgress"},
    {"call": "Inventory/Inventory.ChangeMoneyInWallet", "args": [-300, "Bought trophy slot", "PimsRoom"]},
    {"set": "GlobalGameSettings.currentGameSeason", "value": "japan"},
    {"storeSet": {"muteAudio": 1}}, {"publisherInitialize": true},
    {"restart": true},
    {"expect": "Inventory.exists", "equals": false},
    {"expect": "GlobalGameSettings.currentGameSeason", "equals": "france"},
    {"expect": "GlobalGameSettings.levels[5]", "equals": 0},
    {"loadFile": ")" +
                     fixture("wallet_room.json") + R"("}, {"frames": 2}, {"initSeason": "france"},
    {"publisherInitialize": true},
    {"expect": "GlobalGameSettings.levels[5]", "equals": 2},
    {"expect": "Inventory/Inventory.money", "equals": 200},
    {"storeGet": "muteAudio"}, {"wallet": 100049}]})");
  ASSERT_TRUE(r["ok"]) << r["failures"].dump(2);
  EXPECT_EQ(readsOf(r, "store")[0]["value"], 1);
  EXPECT_EQ(readsOf(r, "wallet")[0]["value"], 200);
  EXPECT_EQ(r["frames"], 4);
  // The records of both runs, in order, frames counted from the start of the script.
  std::vector<int> starts;
  for (const auto& record : r["services"])
    if (record["kind"] == "publisher" && record["name"] == "initialize") starts.push_back(record["frame"]);
  EXPECT_EQ(starts, (std::vector<int>{2, 4}));
}

// Service controls: a fill per ad format, a held banner load, the publisher's ad event, the
// player data's available event held and raised again, the time endpoint's answers; and
// expectations over the service records and log lines since a mark.
TEST(HarnessVerbs, ServiceControlsDriveEveryServicePath) {
  const Json r =
      run(R"({"services": {"ads": {"fill": {"rewarded": "never"}, "loadDelaySeconds": 0.1, "initDelaySeconds": 0.1}},
   "steps": [
    {"load": "SandboxAds"}, {"publisherInitialize": true}, {"mark": "start"}, {"seconds": 1},
    {"expect": "services", "contains": {"kind": "ad", "name": "load_failed", "params": {"format": "rewarded"}}, "since": "start"},
    {"expect": "services", "notContains": {"kind": "ad", "name": "load_failed", "params": {"format": "interstitial"}}},
    {"publisherAdEvent": "interstitial"}, {"seconds": 1},
    {"expect": "AdIntermission/AdIntermission.format", "equals": "interstitial"},
    {"adClose": true}, {"frames": 2},
    {"bannerLoad": "hold"}, {"mark": "held"}, {"call": "GlobalGameSettings.ShowBanner"}, {"seconds": 1},
    {"expect": "AdIntermission/AdIntermission.bannerVisible", "equals": false},
    {"expect": "services", "notContains": {"kind": "ad", "name": "loaded", "params": {"format": "banner"}}, "since": "held"},
    {"bannerLoad": "release"}, {"frames": 3},
    {"expect": "AdIntermission/AdIntermission.bannerVisible", "equals": true},
    {"expect": "services", "contains": {"kind": "ad", "name": "loaded", "params": {"format": "banner"}}, "since": "held"},
    {"services": {"time": {"body": "1700000000"}}}, {"fetchTime": true}, {"frames": 1},
    {"services": {"time": "fail"}}, {"fetchTime": true}, {"frames": 1},
    {"services": {"time": {"body": "17e8"}}}, {"fetchTime": true}, {"frames": 1},
    {"services": {"time": {"body": "1700000123", "delaySeconds": 0.5}}}, {"fetchTime": true}, {"frames": 20},
    {"expect": "services", "contains": "time/failed"},
    {"mark": "late"}, {"frames": 15},
    {"expect": "services", "contains": {"kind": "time", "name": "answer", "params": {"seconds": 1700000123}}, "since": "late"},
    {"expect": "log", "notContains": "DATA AVAILABLE", "since": "late"}]})");
  ASSERT_TRUE(r["ok"]) << r["failures"].dump(2);
  std::vector<Json> times;
  for (const auto& read : readsOf(r, "fetchTime")) times.push_back(read["value"]);
  EXPECT_EQ(times, (std::vector<Json>{1700000000, nullptr, nullptr, 1700000123}));
}

TEST(HarnessVerbs, PlayerDataAvailableEventHeldAndRaisedAgain) {
  const Json r = run(R"({"wallet": {"100049": 50}, "steps": [
    {"playerData": "hold"}, {"loadFile": ")" +
                     fixture("wallet_room.json") + R"("}, {"initSeason": "france"},
    {"mark": "held"}, {"frames": 5},
    {"expect": "Inventory/Inventory.hasLoaded", "equals": false},
    {"expect": "log", "notContains": "DATA AVAILABLE", "since": "held"},
    {"playerData": "release"}, {"frames": 2},
    {"expect": "Inventory/Inventory.hasLoaded", "equals": true},
    {"expect": "log", "contains": "DATA AVAILABLE", "since": "held"},
    {"mark": "again"}, {"playerData": "raiseAvailable"}, {"frames": 2},
    {"expect": "log", "notContains": "DATA AVAILABLE", "since": "again"},
    {"expect": "Inventory/Inventory.money", "equals": 50}]})");
  ASSERT_TRUE(r["ok"]) << r["failures"].dump(2);
}

// (A second available event, as after a reconnection, must not run the first-boot check again.)

// A failed expectation is a failure with what was expected and the run goes on; the failing
// contains names its pattern.
TEST(HarnessVerbs, FailedRecordExpectationsAreReported) {
  const Json r = run(R"({"steps": [{"mark": "m"}, {"expect": "services", "contains": "ad/loaded", "since": "m"},
                                    {"expect": "log", "notContains": ""}, {"frames": 1}]})");
  EXPECT_FALSE(r["ok"]);
  EXPECT_EQ(r["frames"], 1);
  ASSERT_EQ(r["failures"].size(), 1u) << r["failures"].dump(2);  // the log is empty: "" is in no line
  EXPECT_EQ(r["failures"][0]["contains"], "ad/loaded");
}

// `until` runs frames until the value holds and reports where it stopped; a bound never reached
// within maxSeconds is a step error naming the value it stayed at.
TEST(HarnessVerbs, UntilRunsFramesUntilTheValueHoldsOrNamesWhereItStopped) {
  const Json r = run(R"({"steps": [{"load": "SandboxWalk"}, {"keyDown": "Right"},
    {"until": "Walker.position[0]", "atLeast": 0.8, "maxSeconds": 2},
    {"get": "Walker.position"}, {"keyUp": "Right"},
    {"until": "Walker/SandboxWalker.currentAction", "equals": "pimStay", "maxSeconds": 1},
    {"until": "Walker.position[0]", "atMost": -5, "maxSeconds": 0.5}]})");
  EXPECT_FALSE(r["ok"]);
  ASSERT_EQ(r["failures"].size(), 1u) << r["failures"].dump(2);
  EXPECT_EQ(r["failures"][0]["step"], 7);
  EXPECT_NE(r["failures"][0]["error"].get<std::string>().find("after 30 frames (wanted atMost -5"), std::string::npos)
      << r["failures"][0].dump();
  const float x = r["reads"][1]["value"][0].get<float>();
  EXPECT_GE(x, 0.8f);
  EXPECT_LT(x, 0.8f + 0.04f);  // stopped within a fixed step of the bound
  EXPECT_EQ(r["reads"][0]["until"], "Walker.position[0]");
  const Json two = run(R"({"steps": [{"until": "Walker.position[0]", "atLeast": 1, "atMost": 2}]})");
  EXPECT_NE(two["failures"][0]["error"].get<std::string>().find("needs exactly one of"), std::string::npos);
}

}  // namespace
}  // namespace pim::sim
