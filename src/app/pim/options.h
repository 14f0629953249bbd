#pragma once
// Command line of the `pim` game program, on CLI11. Every flag is declared in one place
// (addOptions in options.cpp): a new flag is one more line there and one more field here.

#include <string>
#include <vector>

namespace pim::app {

struct Options {
  std::string scene;    ///< empty: the first player scene of scenes/index.json
  std::string dataDir;  ///< --data-dir; empty: looked for (see data_locator.h)
  int width = 0;        ///< window size in points; 0: from the settings
  int height = 0;
  bool fullscreen = false;  ///< --fullscreen
  bool windowed = false;    ///< --windowed (overrides a fullscreen setting)
  bool noVsync = false;
  bool mute = false;
  std::string screenshot;  ///< headless: draw `frames` frames, save this PNG and exit
  int frames = 1;
  int quitAfterFrames = 0;  ///< window: quit after this many frames (0 = run until closed)
  bool verbose = false;
  std::string record;  ///< window: write every input of the session to this harness script
};

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  Options options;
  /// Help: the flags part of --help; Version: the version line; Error: the message.
  std::string text;
};

/// Parses the arguments after the program name.
CommandLine parseCommandLine(const std::vector<std::string>& args);

/// "pim 0.1.0".
std::string versionLine();

}  // namespace pim::app
