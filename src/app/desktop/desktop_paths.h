#pragma once
// Where `pim` keeps its files for the current user, and where the program itself lives.
//
//   config (settings.ini):   $XDG_CONFIG_HOME/pim, else ~/.config/pim
//   data (the save):         $XDG_DATA_HOME/pim, else ~/.local/share/pim
//   state (logs of the last runs): $XDG_STATE_HOME/pim, else ~/.local/state/pim
// PIM_DATA_DIR puts all three under one directory (config/ and state/ inside it), for tests.

#include <filesystem>
#include <string>

namespace pim::app {

struct DesktopEnvironment {
  std::string pimDataDir;
  std::string xdgDataHome;
  std::string xdgConfigHome;
  std::string xdgStateHome;
  std::string home;

  /// This process's variables; `home` falls back to the password database.
  static DesktopEnvironment fromProcess();
};

struct DesktopPaths {
  std::filesystem::path config;
  std::filesystem::path data;
  std::filesystem::path state;
  /// Set when no directory can be derived (no home and no override).
  std::string error;
  bool ok() const { return error.empty(); }

  std::filesystem::path settingsFile() const { return config / "settings.ini"; }
  std::filesystem::path logDirectory() const { return state / "logs"; }
};

/// Works the directories out of `env` without touching the disk.
DesktopPaths resolveDesktopPaths(const DesktopEnvironment& env);

/// The directory holding the running program (from /proc/self/exe, else `argv0`); empty when
/// neither tells.
std::filesystem::path executableDirectory(const char* argv0);

}  // namespace pim::app
