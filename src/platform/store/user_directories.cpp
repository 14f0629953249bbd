/*
 * Turns environment variables into a data path and a config path, and creates the one that is
 * asked for. Each getter call reads the environment again and resolves both paths before it
 * creates its own directory, so nothing is cached. Failures to resolve or create come back as text
 * in `error`.
 */
#include "platform/store/user_directories.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace pim::store {
namespace {

std::string envValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The strings of `entry` live in `buffer`, so the home path is copied into the returned string
// before the buffer goes away. sysconf gives -1 when it has no limit to report; 16384 bytes are
// used then.
std::string passwordHome() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) return {};
  return found->pw_dir;
}

bool isAbsolute(const std::string& value) { return !value.empty() && value.front() == '/'; }

// An error for either path fails both getters: with no home and only XDG_DATA_HOME set, config
// stays empty and dataDirectory() fails too.
DirectoryResult pick(std::filesystem::path UserDirectories::*which) {
  UserDirectories dirs = resolveUserDirectories(DirectoryEnvironment::fromProcess());
  if (!dirs.ok()) return {{}, dirs.error};
  return ensureDirectory(dirs.*which);
}

}  // namespace

DirectoryEnvironment DirectoryEnvironment::fromProcess() {
  DirectoryEnvironment env{envValue("PIM_DATA_DIR"), envValue("XDG_DATA_HOME"), envValue("XDG_CONFIG_HOME"),
                           envValue("HOME")};
  if (env.home.empty()) env.home = passwordHome();
  return env;
}

UserDirectories resolveUserDirectories(const DirectoryEnvironment& env) {
  UserDirectories dirs;
  // Returns before the isAbsolute() checks, so a relative override is accepted and depends on the
  // working directory.
  if (!env.pimDataDir.empty()) {
    dirs.data = env.pimDataDir;
    dirs.config = dirs.data / "config";
    return dirs;
  }
  if (isAbsolute(env.xdgDataHome)) {
    dirs.data = std::filesystem::path(env.xdgDataHome) / "pim";
  } else if (!env.home.empty()) {
    dirs.data = std::filesystem::path(env.home) / ".local" / "share" / "pim";
  }
  if (isAbsolute(env.xdgConfigHome)) {
    dirs.config = std::filesystem::path(env.xdgConfigHome) / "pim";
  } else if (!env.home.empty()) {
    dirs.config = std::filesystem::path(env.home) / ".config" / "pim";
  }
  if (dirs.data.empty() || dirs.config.empty()) {
    dirs.error = "no home directory: set HOME, XDG_DATA_HOME and XDG_CONFIG_HOME, or PIM_DATA_DIR";
  }
  return dirs;
}

DirectoryResult ensureDirectory(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return {dir, "cannot create directory " + dir.string() + ": " + ec.message()};
  if (!std::filesystem::is_directory(dir, ec)) return {dir, dir.string() + " exists but is not a directory"};
  return {dir, {}};
}

DirectoryResult dataDirectory() { return pick(&UserDirectories::data); }

DirectoryResult configDirectory() { return pick(&UserDirectories::config); }

}  // namespace pim::store
