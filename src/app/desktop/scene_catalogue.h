#pragma once
// The scenes a player can start with --scene, told apart from the ones only the harness and the
// tests run (listed under "testOnly" in scenes/index.json: without the harness driving them
// they show an empty screen).

#include <filesystem>
#include <string>
#include <vector>

namespace pim::app {

class SceneCatalogue {
public:
  /// Reads `<dataRoot>/scenes/index.json`; a file that cannot be read gives empty lists and
  /// `error()`.
  static SceneCatalogue read(const std::filesystem::path& dataRoot);

  /// Scenes for players, in index order (the first is the start scene).
  const std::vector<std::string>& playerScenes() const { return player_; }
  const std::vector<std::string>& testOnlyScenes() const { return testOnly_; }
  const std::string& error() const { return error_; }

  /// "" when `name` may be started by a player; else the message that says why not and lists
  /// the scenes that can.
  std::string refusal(const std::string& name) const;

private:
  std::filesystem::path root_;
  std::vector<std::string> player_;
  std::vector<std::string> testOnly_;
  std::string error_;
};

}  // namespace pim::app
