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
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

int runPim(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0x1 /* O_WRONLY */, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0x1, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_ColdStartToMainMenu(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string picture = (std::filesystem::temp_directory_path() / "pim_menus_bench.png").string();
  // Frame 1 runs the start scene and asks for the menu, frame 2 starts the menu, frame 3 is
  // the first frame that takes a press.
  const std::vector<std::string> args = {PIM_GAME_BINARY, "--data-dir", std::string(PIM_SOURCE_DIR) + "/assets",
                                         "--screenshot", picture, "--frames", "3"};
  for (auto _ : state) {
    if (runPim(args) != 0) {
      state.SkipWithError("pim did not start");
      break;
    }
  }
  std::filesystem::remove(picture);
}
BENCHMARK(BM_ColdStartToMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
