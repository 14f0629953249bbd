/*
 * Loads the sound index in stages: open the file, parse the JSON, check its outer shape, then
 * validate the entries one by one. The first problem ends the work and is returned in the index's
 * error, next to the entries accepted before it. An entry is stored only after its fields, kind
 * and unique name have passed.
 */
#include "platform/audio/sound_index.h"

#include <array>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/audio/definition_reader.h"
#include "platform/core/json_read.h"

namespace pim::audio {

SoundIndex loadSoundIndex(const std::filesystem::path& file) {
  SoundIndex index;
  DefinitionReader r(file.string());
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    index.error = DefinitionError{file.string(), "", "cannot open the sound index"};
    return index;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json root;
  if (auto problem = pim::parseJson(text.str(), root)) {
    index.error = DefinitionError{file.string(), "", *problem};
    return index;
  }
  // The order of tests matters: on a non-const JSON value, operator[] throws for a non-object and
  // would insert a missing key as null.
  if (!r.requireObject(root, "") || !root.contains("sounds") || !root["sounds"].is_array()) {
    r.fail("sounds", "expected an array of sound entries");
    index.error = r.error();
    return index;
  }
  static constexpr std::array<std::string_view, 4> kKeys = {"name", "kind", "usedBy", "board"};
  std::set<std::string> seen;
  const auto& sounds = root["sounds"];
  for (std::size_t i = 0; i < sounds.size() && r.ok(); ++i) {
    const std::string path = DefinitionReader::index("sounds", i);
    if (!r.requireObject(sounds[i], path)) break;
    r.rejectUnknownKeys(sounds[i], path, kKeys);
    SoundIndexEntry e;
    e.name = r.requiredString(sounds[i], path, "name");
    e.kind = r.requiredString(sounds[i], path, "kind");
    e.usedBy = r.string(sounds[i], path, "usedBy", "");
    e.board = r.boolean(sounds[i], path, "board", false);
    if (!r.ok()) break;
    if (e.kind != "effect" && e.kind != "music" && e.kind != "jingle") {
      r.fail(DefinitionReader::join(path, "kind"),
             "expected \"effect\", \"music\" or \"jingle\", got '" + e.kind + "'");
      break;
    }
    // insert() reports false in second for a name already present, so the earlier entry stays and
    // the duplicate is not stored.
    if (!seen.insert(e.name).second) {
      r.fail(DefinitionReader::join(path, "name"), "'" + e.name + "' is listed twice");
      break;
    }
    index.entries.push_back(std::move(e));
  }
  index.error = r.error();
  return index;
}

}  // namespace pim::audio
