// A scripted run through the harness with the local services wired in: a rewarded video
// requested, watched to the end and rewarded; another closed early without reward; both stop
// scenes on their way to the result scenes. The script steps are the harness's own plus the
// services' steps; one test step stands in for the screens that offer videos.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/sim/harness.h"
#include "app/sim/runtime_setup.h"
#include "game/ads/ad_manager.h"
#include "game/state/game_services.h"
#include "game/state/global_game_settings.h"
#include "game/state/publisher_tracking.h"
#include "platform/input/input.h"
#include "platform/services/local_services.h"

namespace pim::ads::testing {
namespace {

using Json = nlohmann::json;

// The wiring the harness needs for the services, as docs/services.md describes it.
sim::HarnessOptions servicesHarness(std::shared_ptr<services::LocalServices>& local) {
  sim::HarnessOptions o;
  o.assetsRoot = PIM_SOURCE_DIR "/tests/ads/fixtures/assets";
  // The lambda fills the caller's pointer when the harness sets up its engine, not while this
  // function runs. The reference is kept in the options, so the caller's variable has to outlive
  // the harness.
  o.configure = [&local](Engine& engine) {
    local = services::LocalServices::create({{}, services::ServiceClock::Mode::Manual, {}});
    // A position is returned only in the frame where button 0 goes down, so a held button counts
    // as one press.
    local->attach(engine, {[&engine]() -> std::optional<Vec2> {
                             Input* in = engine.system<Input>();
                             if (in && in->getMouseButtonDown(0)) return in->mousePosition();
                             return std::nullopt;
                           },
                           [&engine] { return engine.system<Input>()->screenSize(); }});
    game::GameServices::Set({&local->publisher(), &local->mediation(), &local->analytics(), &local->achievements()});
  };
  // The global settings are one instance for the whole process. Without the reset, values left by
  // an earlier test in the same binary would leak into this run.
  o.storeReady = [](Engine&, store::KeyValueStore& store, const Json&, bool, std::string&) -> std::shared_ptr<void> {
    auto& g = game::GlobalGameSettings::SharedInstance();
    g.resetToDefaults();
    g.setStore(&store);
    return nullptr;
  };
  // Passes a getter rather than the pointer itself, because `local` is still null at this point
  // and is set later by `configure`.
  o.verbs = sim::serviceVerbs([&local] { return local.get(); });
  // Stands in for a screen offering a video: {"offerRewarded": placement}.
  sim::ArgSpec placement;
  placement.name = "offerRewarded";
  placement.type = sim::ArgType::String;
  o.verbs.push_back({"offerRewarded", "offers a rewarded video as a screen would", {placement},
                     [](sim::StepContext& c) -> std::string {
                       const std::string where = c.step["offerRewarded"].get<std::string>();
                       game::GlobalGameSettings::SharedInstance().lastRewardedVideo = where;
                       // The request is tracked before availability is checked, so an offer that
                       // finds no video still leaves a request behind.
                       game::tracking::requestRewardedVideo(where);
                       if (game::AdManager::Instance == nullptr ||
                           !game::AdManager::Instance->IsAdAvailable(game::AdType::RewardedVideo))
                         return "no rewarded video available";
                       // The callbacks run after this step has returned, so they capture the
                       // address of the report entry and a copy of the placement name instead of
                       // `c`. The entry starts as null and becomes an array at the first
                       // `push_back`.
                       Json* outcomes = &c.report["outcomes"];
                       game::AdManager::Instance->ShowRewarded(
                           [outcomes, where] { outcomes->push_back(where + ": reward"); },
                           [outcomes, where] { outcomes->push_back(where + ": no reward"); });
                       return "";
                     }});
  // The services write their records first. Then the global pointers to the services and the store
  // are dropped, since both belong to this run and the globals outlive it.
  o.report = [&local](Engine&, Json& report) {
    local->report(report);
    game::GameServices::Clear();
    game::GlobalGameSettings::SharedInstance().setStore(nullptr);
  };
  return o;
}

Json script() {
  // The waits follow from the settings in the first step. 2.2 seconds outlast the 2-second video,
  // so the first close pays; 0.5 seconds cover the 0.25-second load of the next one; closing that
  // after about 0.5 of its 2 seconds pays nothing. The press gets a frame of its own before the
  // release so that the pointer callback can see it.
  std::string text = R"({
    "store": {"values": {"muteAudio": 0}},
    "steps": [
      {"services": {"ads": {"videoSeconds": 2, "loadDelaySeconds": 0.25, "initDelaySeconds": 0.1}}},
      {"load": "AdsStart"},
      {"publisherInitialize": true},
      {"seconds": 1},
      {"expect": "AdManager/AdManager.mediationInitialized", "equals": true},
      {"expect": "MediationAdController/MediationAdController.rewardedAdLoaded", "equals": true},

      {"offerRewarded": "Rewarded_Rewind"},
      {"frames": 3},
      {"expect": "AdIntermission/AdIntermission.showing", "equals": true},
      {"expect": "AdIntermission/AdIntermission.format", "equals": "rewarded"},
      {"expect": "AudioListener.volume", "equals": 0},
      {"seconds": 2.2},
      {"expect": "AdIntermission/AdIntermission.countdownDone", "equals": true},
      {"pointerDown": [1229, 50]},
      {"frames": 1},
      {"pointerUp": [1229, 50]},
      {"frames": 3},
      {"expect": "AdIntermission/AdIntermission.showing", "equals": false},
      {"expect": "AudioListener.volume", "equals": 1},
      {"seconds": 0.5},

      {"offerRewarded": "Rewarded_BreakLock"},
      {"frames": 3},
      {"expect": "AdIntermission/AdIntermission.countdown", "equals": 2},
      {"seconds": 0.5},
      {"adClose": true},
      {"frames": 3},
      {"expect": "MediationAdController/MediationAdController.isRewardSuccess", "equals": false},

      {"set": "GlobalGameSettings.currentLevelNumber", "value": 5},
      {"loadFile": "@SRC@/assets/scenes/LevelCompleteAds.json"},
      {"frames": 1},
      {"expect": "LevelCompleteScreen.exists", "equals": true},
      {"loadFile": "@SRC@/assets/scenes/LevelFailAds.json"},
      {"frames": 1},
      {"expect": "LevelFailScreen.exists", "equals": true}
    ]})";
  // These two scenes lie outside the fixture assets root, so they need full paths. The 5 is the
  // length of the marker, and the path lands inside a JSON string as it stands, before parsing.
  for (std::size_t at; (at = text.find("@SRC@")) != std::string::npos;) text.replace(at, 5, PIM_SOURCE_DIR);
  return Json::parse(text);
}

TEST(AdsScriptTest, RewardedWatchedAndClosedEarlyThenTheStopScenes) {
  // Declared before the harness and so destroyed after it, because the harness options refer to
  // this variable.
  std::shared_ptr<services::LocalServices> local;
  sim::Harness harness(servicesHarness(local));
  const Json report = harness.run(script());
  ASSERT_TRUE(report["ok"].get<bool>()) << report["failures"].dump(2);
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(report["outcomes"], (Json{"Rewarded_Rewind: reward", "Rewarded_BreakLock: no reward"}));

  std::vector<std::string> ads, tracking;
  for (const Json& r : report["services"]) {
    // A close that carries a reward is noted as "closed+", a plain one as "closed". `contains`
    // comes first because reading a missing key of a const Json is undefined.
    if (r["kind"] == "ad" && (r["name"] == "reward_earned" || r["name"] == "closed"))
      ads.push_back(r["name"].get<std::string>() +
                    (r["params"].contains("rewarded") && r["params"]["rewarded"] == true ? "+" : ""));
    if (r["kind"] == "tracking")
      tracking.push_back(r["name"].get<std::string>() + " " + r["params"]["level"].get<std::string>());
  }
  // The reward has to be recorded before the close of the first video; the second video leaves
  // only its close.
  EXPECT_EQ(ads, (std::vector<std::string>{"reward_earned", "closed+", "closed"}));
  EXPECT_EQ(tracking, (std::vector<std::string>{"level_complete france_5", "level_failed france_5"}));
  // The script itself never loads LevelComplete or LevelFail, so their presence here shows that
  // each stop scene moved on to its result scene.
  EXPECT_EQ(report["scenes"], (Json{"AdsStart", "LevelCompleteAds", "LevelComplete", "LevelFailAds", "LevelFail"}));
}

}  // namespace
}  // namespace pim::ads::testing
