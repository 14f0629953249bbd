// Cold start of `pim` to the first frame of the sandbox room, against its floor: each iteration
// starts a fresh `pim --scene Sandbox --screenshot … --frames 1` (headless, in-memory save) and
// a fresh `pim_start_floor` (SDL's video, one 1280 x 720 frame, the same PNG writer), and reports
// their wall times and peak resident memory with the ratios.
//
//   taskset -c 2 build/release/bench/menus/pim_menus_bench --benchmark_filter=StartRatio
//
// Targets: the game's time at most 100 ms and its peak memory at most 40 MiB.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "spawn.h"

namespace {

using pim::bench::spawnAndWait;

void BM_StartRatio(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto temp = std::filesystem::temp_directory_path();
  const std::string picture = (temp / "pim_start_bench.png").string();
  const std::string floorPicture = (temp / "pim_start_floor.png").string();
  const std::vector<std::string> game = {PIM_GAME_BINARY, "--data-dir", std::string(PIM_SOURCE_DIR) + "/assets",
                                         "--scene", "Sandbox", "--screenshot", picture, "--frames", "1"};
  const std::vector<std::string> floor = {PIM_START_FLOOR, floorPicture};
  double gameMs = 0, floorMs = 0, gameRss = 0, floorRss = 0;
  for (auto _ : state) {
    const auto g = spawnAndWait(game);
    const auto f = spawnAndWait(floor);
    if (!g.ok || !f.ok) {
      state.SkipWithError(g.ok ? "pim_start_floor did not run" : "pim did not start");
      break;
    }
    gameMs += g.ms;
    floorMs += f.ms;
    gameRss = std::max(gameRss, g.rssMiB);
    floorRss = std::max(floorRss, f.rssMiB);
  }
  const double n = static_cast<double>(state.iterations());
  if (n > 0 && floorMs > 0) {
    state.counters["project_ms"] = gameMs / n;
    state.counters["floor_ms"] = floorMs / n;
    state.counters["ratio"] = gameMs / floorMs;
    state.counters["project_rss_mib"] = gameRss;
    state.counters["floor_rss_mib"] = floorRss;
    state.counters["rss_ratio"] = floorRss > 0 ? gameRss / floorRss : 0;
  }
  std::filesystem::remove(picture);
  std::filesystem::remove(floorPicture);
}
BENCHMARK(BM_StartRatio)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
