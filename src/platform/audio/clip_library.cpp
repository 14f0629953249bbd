#include "platform/audio/clip_library.h"

#include "platform/core/json_read.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/audio/definition_reader.h"
#include "platform/audio/music_definition.h"
#include "platform/audio/sequencer.h"
#include "platform/audio/sfx_definition.h"
#include "platform/audio/synthesizer.h"
#include "platform/core/log.h"

namespace pim::audio {
namespace {

bool validName(std::string_view name) {
  if (name.empty() || name.size() > 128) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

ClipLibrary::ClipLibrary(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::filesystem::path ClipLibrary::fileFor(std::string_view name) const {
  return directory_ / (std::string(name) + ".json");
}

ClipLibrary::LoadResult ClipLibrary::load(std::string_view name) const {
  const std::string file = fileFor(name).string();
  auto failed = [&](DefinitionError e) {
    return LoadResult{std::make_shared<const Clip>(Clip::silent(std::string(name))), std::move(e)};
  };
  if (!validName(name))
    return failed(
        {directory_.string(), "", "'" + std::string(name) + "' is not a sound name (letters, digits and '_' only)"});

  std::ifstream in(file, std::ios::binary);
  if (!in) return failed({file, "", "no such sound definition (the file is missing or unreadable)"});
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json root;
  if (auto problem = pim::parseJson(text.str(), root)) return failed({file, "", *problem});

  DefinitionReader reader(file);
  if (!reader.requireObject(root, "")) return failed(*reader.error());
  const std::string type = reader.requiredString(root, "", "type");
  if (!reader.ok()) return failed(*reader.error());
  if (type == "sfx") {
    auto def = parseSfxDefinition(root, reader);
    if (!def) return failed(*reader.error());
    return {std::make_shared<const Clip>(renderEffect(std::string(name), *def)), std::nullopt};
  }
  if (type == "music") {
    auto def = parseMusicDefinition(root, reader);
    if (!def) return failed(*reader.error());
    Clip music = renderMusic(std::string(name), *def);
    music.setKind(ClipKind::Music);
    return {std::make_shared<const Clip>(std::move(music)), std::nullopt};
  }
  return failed({file, "type", "expected \"sfx\" or \"music\", got '" + type + "'"});
}

ClipPtr ClipLibrary::get(std::string_view name) {
  if (auto it = cache_.find(std::string(name)); it != cache_.end()) return it->second.clip;
  LoadResult result = load(name);
  if (result.error)
    pim::log::error("audio: " + result.error->text() + " (playing silence for '" + std::string(name) + "')");
  auto [it, inserted] = cache_.emplace(std::string(name), Entry{std::move(result.clip), std::move(result.error)});
  return it->second.clip;
}

const DefinitionError* ClipLibrary::error(std::string_view name) const {
  auto it = cache_.find(std::string(name));
  if (it == cache_.end() || !it->second.error) return nullptr;
  return &*it->second.error;
}

bool ClipLibrary::isCached(std::string_view name) const { return cache_.contains(std::string(name)); }

}  // namespace pim::audio
