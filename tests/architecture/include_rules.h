#pragma once
// The include rules of the source tree, checked over the files themselves:
//   - a game folder includes only game folders before it in PIM_GAME_FOLDERS
//     (src/game/CMakeLists.txt, read from there so the list has one home);
//   - nothing under src/platform includes game code;
//   - no file under src/game reaches SDL, Box2D, SQLite or curl headers, whether it names them
//     itself or gets them through a header it includes (followed through every header in src/).

#include <filesystem>
#include <string>
#include <vector>

namespace pim::architecture {

/// The folders of `set(PIM_GAME_FOLDERS ...)` in `cmakeLists`, bottom first; empty when the
/// file or the list is missing.
std::vector<std::string> gameFolders(const std::filesystem::path& cmakeLists);

/// Every broken rule under `srcRoot` (the folder holding game/ and platform/), one line each:
/// the file, the include and why it is refused; for a header reached through others, the chain.
std::vector<std::string> includeViolations(const std::filesystem::path& srcRoot,
                                           const std::vector<std::string>& folders);

/// The headers under src/platform that reach SDL, Box2D, SQLite or curl (themselves or through
/// others), as paths from src/ ("platform/render/text_cache.h").
std::vector<std::string> platformHeadersReachingLibraries(const std::filesystem::path& srcRoot);

}  // namespace pim::architecture
