// One frame of a guarded level: eight enemies patrolling four floors, six sensor zones, the
// detective hunting on the ground floor (walking wall to wall) and the hero walking to and fro
// on the top floor. The whole frame runs (physics steps, every component, tweens), headless.
//
//   build/release/bench/enemies/pim_enemies_bench

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/sim/harness.h"
#include "app/sim/runtime_setup.h"
#include "game/enemies/detective_script.h"
#include "game/state/global_game_settings.h"
#include "platform/core/log.h"
#include "platform/input/input.h"

namespace {

using Json = nlohmann::json;
constexpr float kFloors[] = {-3.7f, -2.3f, -0.9f, 0.5f, 1.9f};

Json zone(const std::string& name, float x, float y, float w) {
  return {{"prefab", "EnemiesSensor"},
          {"name", name},
          {"position", {x, y}},
          {"components", {{{"type", "BoxCollider2D"}, {"size", {w, 1.2}}}, {{"type", "SpriteRenderer"}, {"size", {w, 1.2}}}}}};
}

Json level() {
  Json objects = Json::array();
  objects.push_back({{"name", "MainCamera"}, {"tag", "MainCamera"}, {"position", {0, 0, -10}},
                     {"components", {{{"type", "Camera"}, {"orthographicSize", 4}}}}});
  for (float y : kFloors)
    for (float x : {-4.3f, 4.3f})
      objects.push_back({{"name", "wall"}, {"position", {x, y + 0.7f}},
                         {"components", {{{"type", "BoxCollider2D"}, {"size", {0.2, 1.4}}}}}});
  // Floors 1 to 3: one zone each with two enemies; floor 1 has a second zone; the ground floor
  // and the top floor have a zone each (the detective's and the hero's).
  int n = 0;
  for (int f = 1; f <= 3; ++f) {
    const std::string z = "Zone" + std::to_string(f);
    objects.push_back(zone(z, -1.0f, kFloors[f], 5.5f));
    for (float x : {-2.5f, 0.8f}) {
      ++n;
      objects.push_back({{"prefab", n % 2 ? "SecurityStaff" : "Guard"},
                         {"name", "Enemy" + std::to_string(n)},
                         {"position", {x, kFloors[f]}},
                         {"components",
                          {{{"type", "EnemyScript"}, {"sensor", z}, {"leftEnd", x - 1.0}, {"rightEnd", x + 1.0},
                            {"idleStopTime", 1.0}}}}});
    }
  }
  objects.push_back(zone("ZoneEast1", 3.3f, kFloors[1], 1.8f));
  for (float x : {2.8f, 3.6f}) {
    ++n;
    objects.push_back({{"prefab", "Guard"}, {"name", "Enemy" + std::to_string(n)}, {"position", {x, kFloors[1]}},
                       {"components", {{{"type", "EnemyScript"}, {"sensor", "ZoneEast1"}, {"leftEnd", 2.6},
                                        {"rightEnd", 3.9}, {"idleStopTime", 1.5}}}}});
  }
  objects.push_back(zone("Ground", 0, kFloors[0], 8.4f));
  objects.push_back(zone("Top", 0, kFloors[4], 8.4f));
  objects.push_back({{"prefab", "detectiveShadow"}});
  objects.push_back({{"prefab", "Detective"}, {"position", {-3.0, kFloors[0]}},
                     {"components", {{{"type", "DetectiveScript"}, {"sensor", "Ground"}, {"hideStopTime", 0.1}}}}});
  objects.push_back({{"prefab", "PimHero"}, {"position", {0, kFloors[4]}},
                     {"components", {{{"type", "PimScript"}, {"noStartDoor", true}}}}});
  objects.push_back({{"prefab", "Cross"}});
  objects.push_back({{"prefab", "pimInLift"}});
  objects.push_back({{"prefab", "pimShadow"}});
  return {{"objects", objects}};
}

void BM_GuardedLevelFrame(benchmark::State& state) {
  pim::sim::HarnessOptions options = pim::sim::defaultHarnessOptions();
  options.assetsRoot = PIM_SOURCE_DIR "/assets";
  pim::sim::Harness harness(options);
  const std::string file = (std::filesystem::temp_directory_path() / "PimEnemiesBench.json").string();
  {
    std::ofstream out(file);
    out << level().dump();
  }
  pim::log::setStderrEnabled(false);
  Json report = harness.run({{"seed", 3}, {"steps", {{{"loadFile", file}}, {{"frames", 2}}}}});
  if (!report["ok"].get<bool>()) {
    state.SkipWithError(report["failures"].dump().c_str());
    return;
  }
  pim::Engine& engine = *harness.engine();
  auto* detective = engine.find("Detective")->getComponent<pim::game::DetectiveScript>();
  detective->GetReady();
  auto* input = engine.system<pim::Input>();
  // Let the detective drop in and the patrols spread out.
  for (int i = 0; i < 240; ++i) engine.frame(1.0f / 60.0f);
  int frame = 0;
  bool right = true;
  input->keyDown(pim::Key::RightArrow);
  for (auto _ : state) {
    // The hero turns every 1.5 s, so he keeps walking between the walls.
    if (++frame % 90 == 0) {
      input->keyUp(right ? pim::Key::RightArrow : pim::Key::LeftArrow);
      right = !right;
      input->keyDown(right ? pim::Key::RightArrow : pim::Key::LeftArrow);
    }
    engine.frame(1.0f / 60.0f);
  }
  state.counters["detective_walking"] = detective->currentAction == "walk" || detective->currentAction == "stay";
  state.counters["gameover"] = pim::game::GlobalGameSettings::SharedInstance().gameover;
  std::filesystem::remove(file);
}
BENCHMARK(BM_GuardedLevelFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
