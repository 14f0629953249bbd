/*
 * Tries candidate directories in a fixed order and stops at the first that holds the game's index
 * file. locateData() records each one it tests, and describeFailure() turns that record into a
 * message when none fits.
 */
#include "app/desktop/data_locator.h"

#include <system_error>

namespace pim::app {

bool holdsGameData(const std::filesystem::path& dir) {
  std::error_code ec;
  // An empty path would test the working directory by accident, so it is refused. The error code
  // makes an unreadable path count as "no" instead of throwing.
  return !dir.empty() && std::filesystem::is_regular_file(dir / "scenes" / "index.json", ec);
}

std::string DataLocation::describeFailure() const {
  std::string text = "no game data found (looked for scenes/index.json in";
  for (size_t i = 0; i < tried.size(); ++i) text += (i ? ", " : " ") + tried[i].string();
  return text + "); give the data directory with --data-dir DIR";
}

DataLocation locateData(const DataSearch& search) {
  DataLocation result;
  auto attempt = [&result](const std::filesystem::path& dir) {
    if (dir.empty()) return false;
    std::error_code ec;
    // Resolves links and `..` even when the tail of the path does not exist; if that fails, the
    // path is only tidied as text.
    std::filesystem::path clean = std::filesystem::weakly_canonical(dir, ec);
    if (ec) clean = dir.lexically_normal();
    result.tried.push_back(clean);
    if (!holdsGameData(clean)) return false;
    result.root = clean;
    return true;
  };
  if (!search.explicitDir.empty()) {
    std::filesystem::path given = search.explicitDir;
    if (given.is_relative()) given = search.workingDir / given;
    if (attempt(given)) return result;
    std::error_code ec;
    result.warning = "--data-dir " + search.explicitDir +
                     (std::filesystem::exists(given, ec) ? ": holds no game data (no scenes/index.json)"
                                                         : ": no such directory") +
                     "; looking in the usual places";
  }
  if (!search.executableDir.empty()) {
    if (attempt(search.executableDir / "assets")) return result;
    // For a program in /usr/bin this is /usr/share/pim.
    if (attempt(search.executableDir.parent_path() / "share" / "pim")) return result;
  }
  if (!search.workingDir.empty() && attempt(search.workingDir / "assets")) return result;
  return result;
}

}  // namespace pim::app
