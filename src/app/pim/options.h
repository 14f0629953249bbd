#pragma once
// Command line of the `pim` game program.

#include <optional>
#include <string>
#include <vector>

namespace pim::app {

struct Options {
  std::string scene;  ///< empty: the first scene of assets/scenes/index.json, else "Sandbox"
  std::string assetsRoot = "assets";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  std::string screenshot;  ///< headless: draw `frames` frames, save this PNG and exit
  int frames = 1;
  int quitAfterFrames = 0;  ///< window: quit after this many frames (0 = run until closed)
  std::string record;  ///< window: write every input of the session to this harness script
  bool help = false;
};

/// Parses argv; on a bad argument returns nullopt and sets `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

/// The usage text printed by --help.
std::string usage();

}  // namespace pim::app
