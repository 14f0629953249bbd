// Loading a shipped level scene: reading the file, expanding the furniture prefab and every
// building block, checking the references, building the objects with their colliders and
// running Awake / OnEnable, then the first frame (every Start: the hero's look-ups, the loot
// spread over the stashes, the doors and the enemies). Target: below 20 ms a level.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/runtime/game_services.h"
#include "app/sim/harness.h"
#include "app/sim/runtime_setup.h"
#include "platform/core/log.h"

namespace {

using Json = nlohmann::json;

pim::sim::Harness& harness() {
  static pim::sim::Harness h = [] {
    pim::sim::HarnessOptions options = pim::sim::defaultHarnessOptions();
    options.assetsRoot = PIM_SOURCE_DIR "/assets";
    return pim::sim::Harness(options);
  }();
  return h;
}

void BM_LevelLoad(benchmark::State& state, const char* scene) {
  pim::log::setStderrEnabled(false);
  pim::sim::Harness& h = harness();
  Json report = h.run(Json::parse(R"({"seed": 3, "assets": ")" PIM_SOURCE_DIR R"(/assets", "steps": [{"initSeason": "france"}]})"));
  if (!report["ok"].get<bool>()) std::abort();
  pim::Engine& engine = *h.engine();
  for (auto _ : state) {
    if (auto err = engine.loadSceneNow(scene)) {
      state.SkipWithError(err->describe().c_str());
      break;
    }
    engine.frame(1.0f / 60.0f);
  }
  state.counters["objects"] = static_cast<double>(engine.objectCount());
}

// The first load of a run: the prefab files are read and parsed too (the loader keeps them
// for later loads), and the rigs and the art are made. Each iteration starts a new game, outside
// the timing, with its sound synthesised in the background as the game does.
void BM_LevelLoadCold(benchmark::State& state, const char* scene) {
  pim::log::setStderrEnabled(false);
  std::unique_ptr<pim::sim::Harness> h;
  for (auto _ : state) {
    state.PauseTiming();
    h.reset();
    pim::sim::HarnessOptions options = pim::sim::defaultHarnessOptions();
    options.assetsRoot = PIM_SOURCE_DIR "/assets";
    // As the game runs: the level's music is synthesised in the background, not in the load.
    options.configure = [](pim::Engine& engine) {
      pim::app::RuntimeOptions runtime;
      runtime.assetsRoot = engine.config().assetsRoot;
      runtime.soundInBackground = true;
      pim::app::addRuntimeSystems(engine, runtime);
    };
    h = std::make_unique<pim::sim::Harness>(options);
    Json report = h->run(Json::parse(R"({"seed": 3, "assets": ")" PIM_SOURCE_DIR R"(/assets", "steps": [{"initSeason": "france"}]})"));
    if (!report["ok"].get<bool>()) std::abort();
    state.ResumeTiming();
    if (auto err = h->engine()->loadSceneNow(scene)) {
      state.SkipWithError(err->describe().c_str());
      break;
    }
    h->engine()->frame(1.0f / 60.0f);
  }
  h.reset();
}

BENCHMARK_CAPTURE(BM_LevelLoad, Level0, "Level0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelLoad, France1, "France1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelLoadCold, Level0, "Level0")->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_LevelLoadCold, France1, "France1")->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
