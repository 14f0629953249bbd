// The harness reports failed expectations and bad steps instead of crashing, and reads and
// writes fields of real scene components by name.

#include <gtest/gtest.h>

#include <fstream>

#include "app/sim/harness.h"
#include "app/sim/runtime_setup.h"
#include "platform/audio/audio_system.h"

namespace pim::sim {
namespace {

// Runs small JSON scripts through the harness and checks the report that comes back. The helper
// here builds a fresh harness for each script, so no test sees another's scene or state, and it
// sets only the assets root. The table of bad scripts shares one test body. The mixer test starts
// from the default runtime options instead and adds a verb of its own, while the nesting test goes
// through a file on disk.
Json run(const char* script) {
  HarnessOptions o;
  o.assetsRoot = std::string(PIM_SOURCE_DIR) + "/assets";
  Harness h(o);
  return h.run(Json::parse(script));
}

TEST(Harness, ReadsAndSetsComponentFieldsByName) {
  // Speed 0 pins the guard, so 30 frames later its position can still be compared exactly.
  Json r = run(R"({"steps":[{"load":"SandboxWalk"},
    {"set":"Guard/SandboxPatrol.speed","value":0},{"frames":30},
    {"get":"Guard/SandboxPatrol.speed"},{"get":"Guard.position"},{"get":"Guard.components"}]})");
  ASSERT_TRUE(r["ok"]) << r.dump(2);
  EXPECT_EQ(r["reads"][0]["value"], 0.0);
  // The y value is -3.2 stored as a float and widened to double, hence the extra digits in an
  // exact comparison.
  EXPECT_EQ(r["reads"][1]["value"], Json::parse("[-2.0, -3.200000047683716, 0.0]"));
  EXPECT_EQ(r["reads"][2]["value"], Json::parse(R"(["SandboxPatrol"])"));
  EXPECT_EQ(r["scenes"], Json::parse(R"(["SandboxWalk"])"));
}

struct Bad {
  const char* script;
  // A fragment looked up in the dumped failures; dumping escapes quotes, so a fragment containing
  // a plain quote would not match.
  const char* message;
};

class HarnessErrors : public ::testing::TestWithParam<Bad> {};

TEST_P(HarnessErrors, AreReportedNotFatal) {
  Json r = run(GetParam().script);
  EXPECT_FALSE(r["ok"]);
  ASSERT_FALSE(r["failures"].empty());
  EXPECT_NE(r["failures"].dump().find(GetParam().message), std::string::npos) << r["failures"].dump();
}

// The wrong-tag case looks for "Player", which its script never mentions, so the failure has to
// report the value actually found.
INSTANTIATE_TEST_SUITE_P(
    Cases, HarnessErrors,
    ::testing::Values(Bad{R"({"steps":[{"load":"NoSuchScene"}]})", "NoSuchScene.json"},
                      Bad{R"({"steps":[{"load":"SandboxWalk"},{"expect":"Walker.tag","equals":"Enemy"}]})", "Player"},
                      Bad{R"({"steps":[{"load":"SandboxWalk"},{"get":"Walker/SandboxWalker.nope"}]})", "no field"},
                      Bad{R"({"steps":[{"load":"SandboxWalk"},{"set":"Walker/SandboxWalker.speed","value":"fast"}]})", "expected float"},
                      Bad{R"({"steps":[{"keyDown":"Banana"}]})", "unknown key"},
                      Bad{R"({"steps":[{"dance":1}]})", "unknown step"},
                      Bad{R"({"steps":[{"pointerDown":[0,0],"space":"world"}]})", "no camera"},
                      Bad{R"({"store":{"values":{"k":1.5}},"steps":[]})", "store.values.k"},
                      Bad{R"({"nosteps":true})", "steps"}));

}  // namespace
}  // namespace pim::sim

namespace pim::sim {
namespace {

// The ad flow's listener volume reaches the mixer: silent while the video plays, back after.
TEST(HarnessRuntime, RewardedVideoSilencesTheMixerWhileItPlays) {
  HarnessOptions o = defaultHarnessOptions();
  o.assetsRoot = std::string(PIM_SOURCE_DIR) + "/assets";
  ArgSpec flag;
  flag.name = "mixerVolume";
  flag.type = ArgType::Bool;
  // The verb goes into the options before the harness is built from them. Its reading joins the
  // report's reads, so the checks below pick readings by position.
  o.verbs.push_back({"mixerVolume", "reads the mixer's listener volume", {flag}, [](StepContext& c) -> std::string {
                       c.report["reads"].push_back({{"mixer", c.engine.system<audio::AudioSystem>()->listenerVolume()}});
                       return "";
                     }});
  Harness h(o);
  // One second covers the 0.1 s initialisation and 0.1 s load before the tap; the later two
  // seconds outlast the 1 s video.
  Json r = h.run(Json::parse(R"({
    "store": {"values": {"muteAudio": 0}},
    "services": {"ads": {"videoSeconds": 1, "loadDelaySeconds": 0.1, "initDelaySeconds": 0.1, "outcome": "watch"}},
    "steps": [{"load": "SandboxAds"}, {"publisherInitialize": true}, {"seconds": 1},
              {"mixerVolume": true}, {"tap": "R"}, {"frames": 3}, {"mixerVolume": true},
              {"seconds": 2}, {"mixerVolume": true},
              {"expect": "Offer/SandboxRewardOffer.lastOutcome", "equals": "reward"}]})"));
  ASSERT_TRUE(r["ok"]) << r["failures"].dump(2);
  EXPECT_EQ(r["reads"][0]["mixer"], 1.0);
  EXPECT_EQ(r["reads"][1]["mixer"], 0.0);
  EXPECT_EQ(r["reads"][2]["mixer"], 1.0);
}

TEST(Harness, ADeeplyNestedScriptIsAReportedErrorNotACrash) {
  // A deep "equals" once overflowed the stack when it was compared.
  const std::string path = ::testing::TempDir() + "/deep_script.json";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // runFile opens it.
  std::ofstream(path) << R"({"steps": [{"expect": {"path": "x", "equals": )" << std::string(100000, '[')
                      << std::string(100000, ']') << "}}]}";
  Harness harness;
  const Json r = harness.runFile(path);
  EXPECT_FALSE(r["ok"].get<bool>());
  EXPECT_NE(r["failures"][0]["error"].get<std::string>().find("nested deeper than"), std::string::npos) << r.dump();
}

}  // namespace
}  // namespace pim::sim
