#pragma once
// Finds the game's data (scenes, art, sounds …) wherever the program runs. A directory is the
// data when it holds scenes/index.json. Looked for, in order:
//   1. the directory given with --data-dir;
//   2. `assets/` next to the executable (a build tree links it there);
//   3. `../share/pim/` beside the executable's directory (an installed program, any prefix);
//   4. `assets/` in the working directory (running from a source checkout).
// A --data-dir that holds no data is reported and the search goes on, so the game still starts.

#include <filesystem>
#include <string>
#include <vector>

namespace pim::app {

struct DataSearch {
  std::string explicitDir;  ///< --data-dir, empty when not given
  std::filesystem::path executableDir;
  std::filesystem::path workingDir;
};

struct DataLocation {
  std::filesystem::path root;  ///< empty when no data was found
  std::vector<std::filesystem::path> tried;
  /// One line for the log when --data-dir was given but held no data.
  std::string warning;
  bool found() const { return !root.empty(); }
  /// "no game data found (looked in a, b, c)".
  std::string describeFailure() const;
};

/// True when `dir` holds the game's data.
bool holdsGameData(const std::filesystem::path& dir);

DataLocation locateData(const DataSearch& search);

}  // namespace pim::app
