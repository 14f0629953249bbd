#pragma once
// Where the game keeps its files for the current user.
//
// Data (the save database): $XDG_DATA_HOME/pim, else ~/.local/share/pim.
// Config (settings):         $XDG_CONFIG_HOME/pim, else ~/.config/pim.
// PIM_DATA_DIR overrides both: data goes to $PIM_DATA_DIR and config to $PIM_DATA_DIR/config,
// so tests and the harness can run in a temporary directory without touching the user's files.
// Relative XDG values are ignored, as the XDG rules require.

#include <filesystem>
#include <string>

namespace pim::store {

/// The environment values the directories are derived from (empty = unset).
struct DirectoryEnvironment {
  std::string pimDataDir;
  std::string xdgDataHome;
  std::string xdgConfigHome;
  std::string home;

  /// Reads the variables of this process; `home` falls back to the password database.
  static DirectoryEnvironment fromProcess();
};

struct UserDirectories {
  std::filesystem::path data;
  std::filesystem::path config;
  /// Set when no directory can be derived (no override, no XDG value and no home).
  std::string error;
  bool ok() const { return error.empty(); }
};

/// Works out the directories from `env` without touching the disk.
UserDirectories resolveUserDirectories(const DirectoryEnvironment& env);

struct DirectoryResult {
  std::filesystem::path path;
  std::string error;
  bool ok() const { return error.empty(); }
};

/// The data directory of this process's user, created if missing. On failure `error` says why
/// (the game then keeps its progress in memory).
DirectoryResult dataDirectory();
/// The config directory of this process's user, created if missing.
DirectoryResult configDirectory();
/// Creates `dir` and its parents if needed; fails when it exists but is not a directory.
DirectoryResult ensureDirectory(const std::filesystem::path& dir);

/// The save database inside a data directory.
inline std::filesystem::path storeFilePath(const std::filesystem::path& dataDir) { return dataDir / "store.sqlite"; }

}  // namespace pim::store
