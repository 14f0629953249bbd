// Cold start of `pim` to an interactive main menu: a fresh process finds its data, opens the
// start scene, makes the persistent objects, loads "MainMenu", runs the menu's start (frame
// rate, publisher SDK, France from the store, the time from the device's clock, sign-in) and
// draws the menu's first frames; the process then writes the picture and exits. Headless
// (software drawing, in-memory save), so the figure is the game's own start-up, not a window
// manager's.
//
//   build/ci/bench/menus/pim_menus_bench
//
// Target: below 0.5 s.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "spawn.h"

namespace {

void BM_ColdStartToMainMenu(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string picture = (std::filesystem::temp_directory_path() / "pim_menus_bench.png").string();
  // Frame 1 runs the start scene and asks for the menu, frame 2 starts the menu, frame 3 is
  // the first frame that takes a press.
  const std::vector<std::string> args = {PIM_GAME_BINARY, "--data-dir", std::string(PIM_SOURCE_DIR) + "/assets",
                                         "--screenshot", picture, "--frames", "3"};
  for (auto _ : state) {
    if (!pim::bench::spawnAndWait(args).ok) {
      state.SkipWithError("pim did not start");
      break;
    }
  }
  std::filesystem::remove(picture);
}
BENCHMARK(BM_ColdStartToMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
