/*
 * Derives the user's directories from environment values, and finds the program's own directory.
 * fromProcess() reads the variables once, and resolveDesktopPaths() works only on what it is
 * given, so it can be run with made-up values.
 */
#include "app/desktop/desktop_paths.h"

#include <cstdlib>
#include <system_error>

#include "platform/store/user_directories.h"

namespace pim::app {
namespace {

std::string envValue(const char* name) {
  // getenv() gives null for an unset variable, which a std::string must not be built from; unset
  // and empty become the same.
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

DesktopEnvironment DesktopEnvironment::fromProcess() {
  const store::DirectoryEnvironment base = store::DirectoryEnvironment::fromProcess();
  return {base.pimDataDir, base.xdgDataHome, base.xdgConfigHome, envValue("XDG_STATE_HOME"), base.home};
}

DesktopPaths resolveDesktopPaths(const DesktopEnvironment& env) {
  // Data and config follow the store's own rules, so the save is where the store looks for it.
  const store::UserDirectories base =
      store::resolveUserDirectories({env.pimDataDir, env.xdgDataHome, env.xdgConfigHome, env.home});
  DesktopPaths paths;
  paths.config = base.config;
  paths.data = base.data;
  paths.error = base.error;
  if (!env.pimDataDir.empty()) {
    paths.state = std::filesystem::path(env.pimDataDir) / "state";
  } else if (!env.xdgStateHome.empty() && env.xdgStateHome.front() == '/') {
    // A relative XDG_STATE_HOME is passed over in favour of the home directory.
    paths.state = std::filesystem::path(env.xdgStateHome) / "pim";
  } else if (!env.home.empty()) {
    paths.state = std::filesystem::path(env.home) / ".local" / "state" / "pim";
  } else if (paths.error.empty()) {
    // Set only when the store reported nothing, so its earlier message is kept.
    paths.error = "no home directory for the logs: set HOME or XDG_STATE_HOME";
  }
  return paths;
}

std::filesystem::path executableDirectory(const char* argv0) {
  std::error_code ec;
  // The link names the real executable, however the program was started.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self.parent_path();
  if (argv0 && *argv0) {
    std::filesystem::path p = std::filesystem::absolute(argv0, ec);
    if (!ec) return std::filesystem::weakly_canonical(p, ec).parent_path();
  }
  return {};
}

}  // namespace pim::app
