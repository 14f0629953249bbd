// Cold start of `pim` to the first frame of the sandbox room, against its floor: each iteration
// starts a fresh `pim --scene Sandbox --screenshot … --frames 1` (headless, in-memory save) and
// a fresh `pim_start_floor` (SDL's video, one 1280 x 720 frame, the same PNG writer), and reports
// their wall times and peak resident memory with the ratios.
//
//   taskset -c 2 build/release/bench/menus/pim_menus_bench --benchmark_filter=StartRatio
//
// Targets: the game's time at most 100 ms and its peak memory at most 40 MiB.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  bool ok = false;
  double ms = 0;
  double rssMiB = 0;
};

// Starts a program with its output discarded and waits for it: wall time and peak memory.
Run spawnAndWait(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0x1 /* O_WRONLY */, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0x1, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  Run run;
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  run.rssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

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
    const Run g = spawnAndWait(game);
    const Run f = spawnAndWait(floor);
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
