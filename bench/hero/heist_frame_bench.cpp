// Cost of one frame of the heist sandbox (five floors, ten stashes with their triggers, stairs,
// a lift, doors, the target, the alert door, the top bar) with the hero walking back and forth
// across the ground floor through a stash, a stair door and a shadowed stash. Headless: the
// frame is the game's logic, the fixed steps with physics and contacts, tweens and the null
// audio — no drawing. Five fixed steps run in every six frames, as in play at 60 frames a second.

#include <benchmark/benchmark.h>

#include "app/sim/harness.h"
#include "app/sim/runtime_setup.h"
#include "platform/core/log.h"
#include "platform/input/input.h"

namespace {

using Json = nlohmann::json;

pim::sim::Harness& heist() {
  static pim::sim::Harness harness = [] {
    pim::sim::HarnessOptions options = pim::sim::defaultHarnessOptions();
    options.assetsRoot = PIM_SOURCE_DIR "/assets";
    return pim::sim::Harness(options);
  }();
  return harness;
}

void start(pim::sim::Harness& h) {
  pim::log::setStderrEnabled(false);
  Json report = h.run(Json::parse(R"({"seed": 3, "assets": ")" PIM_SOURCE_DIR R"(/assets", "steps": [
      {"initSeason": "france"}, {"load": "SandboxHeist"}, {"seconds": 1.5},
      {"expect": "PimHero/PimScript.isBusy", "equals": false}]})"));
  if (!report["ok"].get<bool>()) std::abort();
}

// Walks between x = -3.0 and 1.2, turning at each end.
void BM_HeistFrameHeroWalking(benchmark::State& state) {
  pim::sim::Harness& h = heist();
  start(h);
  pim::Engine& engine = *h.engine();
  pim::Input& input = *engine.system<pim::Input>();
  pim::GameObject* hero = engine.find("PimHero");
  bool right = true;
  int turns = 0;
  input.keyDown(pim::Key::RightArrow);
  for (auto _ : state) {
    engine.frame(1.0f / 60.0f);
    const float x = hero->transform().position().x;
    if (right && x > 1.2f) {
      input.keyUp(pim::Key::RightArrow);
      input.keyDown(pim::Key::LeftArrow);
      right = false;
      ++turns;
    } else if (!right && x < -3.0f) {
      input.keyUp(pim::Key::LeftArrow);
      input.keyDown(pim::Key::RightArrow);
      right = true;
      ++turns;
    }
  }
  state.counters["turns"] = turns;  // proof that he walked the whole way, again and again
}
BENCHMARK(BM_HeistFrameHeroWalking)->Unit(benchmark::kMicrosecond);

// The same level with the hero standing still (what the rest of the level costs).
void BM_HeistFrameHeroStanding(benchmark::State& state) {
  pim::sim::Harness& h = heist();
  start(h);
  pim::Engine& engine = *h.engine();
  for (auto _ : state) engine.frame(1.0f / 60.0f);
}
BENCHMARK(BM_HeistFrameHeroStanding)->Unit(benchmark::kMicrosecond);

}  // namespace
