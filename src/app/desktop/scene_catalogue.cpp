/*
 * Sorts the scene names of scenes/index.json into two lists and decides by them whether a
 * requested scene may start. The read function fills the lists once; refusal then checks a name
 * against them and, failing that, looks for a scene file on disk. A catalogue whose index did not
 * read still keeps its root, so refusal can accept a scene by its file.
 */
#include "app/desktop/scene_catalogue.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

namespace pim::app {
namespace {

std::string listed(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + names[i];
  return out.empty() ? "(none)" : out;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

SceneCatalogue SceneCatalogue::read(const std::filesystem::path& dataRoot) {
  SceneCatalogue c;
  c.root_ = dataRoot;
  const std::filesystem::path file = dataRoot / "scenes" / "index.json";
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, bad JSON gives a discarded value; a file that did not open leaves empty
  // text, which ends the same way.
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (!in || doc.is_discarded() || !doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    c.error_ = file.string() + ": expected an object with a \"scenes\" list";
    return c;
  }
  // Read before "scenes", because the loop below filters by this list: a name in both lists counts
  // as test-only.
  if (doc.contains("testOnly") && doc["testOnly"].is_array())
    for (const auto& s : doc["testOnly"])
      if (s.is_string()) c.testOnly_.push_back(s.get<std::string>());
  for (const auto& s : doc["scenes"])
    if (s.is_string() && !contains(c.testOnly_, s.get<std::string>())) c.player_.push_back(s.get<std::string>());
  return c;
}

std::string SceneCatalogue::refusal(const std::string& name) const {
  if (contains(testOnly_, name))
    return "\"" + name + "\" is a test-only scene (run it with pim-sim); scenes to play: " + listed(player_);
  if (contains(player_, name)) return "";
  // A scene file outside the index (a level in the making) may still be started by name.
  std::error_code ec;
  // Names such as "a/b" or "../x" are refused without a file lookup.
  const bool plain = !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
  if (plain && std::filesystem::is_regular_file(root_ / "scenes" / (name + ".json"), ec)) return "";
  return "no scene \"" + name + "\"; scenes to play: " + listed(player_) + " (test-only: " + listed(testOnly_) + ")";
}

}  // namespace pim::app
