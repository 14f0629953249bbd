// Every sound the game plays, as listed in assets/sounds/index.json, must load, render and be
// audible; and every definition in the folder must be listed there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "platform/audio/clip_library.h"
#include "platform/audio/music_definition.h"
#include "platform/audio/sfx_definition.h"
#include "platform/audio/sound_index.h"

namespace pim::audio {
namespace {

// Anchored at the source tree through a build definition, so the tests do not depend on the
// working directory.
const std::filesystem::path kSounds = std::filesystem::path(PIM_SOURCE_DIR) / "assets" / "sounds";

TEST(SoundNames, IndexReadsAndEveryDefinitionFileIsListed) {
  const SoundIndex index = loadSoundIndex(kSounds / "index.json");
  ASSERT_FALSE(index.error.has_value()) << index.error->text();
  ASSERT_FALSE(index.entries.empty());
  std::set<std::string> listed;
  for (const auto& e : index.entries) listed.insert(e.name);
  for (const auto& f : std::filesystem::directory_iterator(kSounds)) {
    // The index lives in the same folder as the definitions but is not one itself, so it is passed
    // over.
    if (f.path().extension() != ".json" || f.path().filename() == "index.json") continue;
    EXPECT_TRUE(listed.contains(f.path().stem().string())) << f.path() << " is not in index.json";
  }
}

TEST(SoundNames, EverySoundTheGamePlaysIsAnAudibleClipOfItsKind) {
  const SoundIndex index = loadSoundIndex(kSounds / "index.json");
  ASSERT_FALSE(index.error.has_value());
  ClipLibrary library(kSounds);
  for (const auto& e : index.entries) {
    // Names the sound in every failure below, as most of the checks do not print it.
    SCOPED_TRACE(e.name);
    const auto result = library.load(e.name);
    // Ends the whole test at the first sound that fails to load, leaving later entries unchecked
    // in that run.
    ASSERT_FALSE(result.error.has_value()) << result.error->text();
    const Clip& clip = *result.clip;
    EXPECT_EQ(clip.name(), e.name);
    EXPECT_EQ(clip.nonFiniteCount(), 0u);
    EXPECT_LE(clip.peak(), 1.0f);
    // The lower bounds on peak and RMS catch a definition that parses but renders to next to
    // nothing.
    EXPECT_GT(clip.peak(), 0.2f);
    EXPECT_GT(clip.rms(), 0.02f);
    if (e.kind == "effect") {
      EXPECT_EQ(clip.channels(), 1);
      EXPECT_LE(clip.length(), 3.0);
    } else if (e.kind == "music") {
      EXPECT_EQ(clip.channels(), 2);
      EXPECT_TRUE(clip.loops());
      EXPECT_GE(clip.length(), 8.0);
      EXPECT_LE(clip.length(), 17.0);
    } else {
      // Reached by every kind other than the two above, so an unexpected kind fails here.
      EXPECT_EQ(e.kind, "jingle");
      EXPECT_FALSE(clip.loops());
      EXPECT_GE(clip.length(), 1.0);
      EXPECT_LE(clip.length(), 12.0);
    }
  }
}

// Calls `visit(path, value)` for every leaf of a definition, with paths written the way errors
// name fields ("layers[1].attack", "instruments.bass.gain", "tracks[0].pattern").
void forEachLeaf(nlohmann::json& node, const std::string& path,
                 const std::function<void(const std::string&, nlohmann::json&)>& visit) {
  // Objects are walked by key and arrays of objects by index. Anything else is a leaf, including
  // an empty array or a list of plain values, which is visited once under the name of the whole
  // array. The emptiness test has to come before node[0] is looked at.
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it)
      forEachLeaf(it.value(), path.empty() ? it.key() : path + "." + it.key(), visit);
  } else if (node.is_array() && !node.empty() && node[0].is_object()) {
    for (std::size_t i = 0; i < node.size(); ++i) forEachLeaf(node[i], path + "[" + std::to_string(i) + "]", visit);
  } else {
    visit(path, node);
  }
}

TEST(SoundNames, EveryFieldOfEveryDefinitionIsChecked) {
  // Each field of each shipped definition, given a value of the wrong type, must be refused with
  // an error naming exactly that field (so no field is read without a check).
  const SoundIndex index = loadSoundIndex(kSounds / "index.json");
  int checked = 0;
  for (const auto& e : index.entries) {
    std::ifstream in(kSounds / (e.name + ".json"));
    const nlohmann::json original = nlohmann::json::parse(in);
    // A separate copy to walk, because forEachLeaf() hands out mutable references; the original
    // stays as the source for each broken version.
    nlohmann::json paths = original;
    forEachLeaf(paths, "", [&](const std::string& path, nlohmann::json& leaf) {
      // Left alone because it decides which of the two parsers is called below.
      if (path == "type") return;
      // A new copy for each leaf, so one field is wrong at a time. Strings become a number, and
      // everything else becomes text.
      nlohmann::json broken = original;
      nlohmann::json* target = &broken;
      // Walk to the same leaf in the copy.
      std::size_t at = 0;
      // For "layers[1].attack" the first round takes the key "layers" and index 1, then steps over
      // the dot to position 10; the second round takes "attack" and reaches the end. This relies
      // on keys that contain neither a dot nor a bracket.
      while (at < path.size()) {
        std::size_t end = path.find_first_of(".[", at);
        if (end == std::string::npos) end = path.size();
        if (end > at) target = &(*target)[path.substr(at, end - at)];
        if (end < path.size() && path[end] == '[') {
          const std::size_t close = path.find(']', end);
          target = &(*target)[std::stoul(path.substr(end + 1, close - end - 1))];
          end = close + 1;
        }
        at = end < path.size() && path[end] == '.' ? end + 1 : end;
      }
      *target = leaf.is_string() ? nlohmann::json(5) : nlohmann::json("wrong");
      DefinitionReader reader(e.name + ".json");
      const bool parsed = original["type"] == "sfx" ? parseSfxDefinition(broken, reader).has_value()
                                                    : parseMusicDefinition(broken, reader).has_value();
      EXPECT_FALSE(parsed) << e.name << ": " << path;
      // Inside the lambda a fatal check leaves only this call, so the remaining leaves are still
      // visited.
      ASSERT_TRUE(reader.error().has_value()) << e.name << ": " << path;
      // Exact equality, so the paths built by forEachLeaf() have to match the parsers' spelling of
      // field names.
      EXPECT_EQ(reader.error()->field, path) << e.name << ": " << reader.error()->text();
      ++checked;
    });
  }
  // Without a minimum, an empty index would let the test pass with nothing checked.
  EXPECT_GT(checked, 1000);
}

TEST(SoundNames, BrokenIndexIsReportedWithFileAndField) {
  const auto dir = std::filesystem::temp_directory_path() / "pim_audio_index";
  std::filesystem::create_directories(dir);
  {
    std::ofstream(dir / "index.json")
        << R"({"sounds": [{"name": "a", "kind": "effect"}, {"name": "b", "kind": "song"}]})";
  }
  const SoundIndex index = loadSoundIndex(dir / "index.json");
  ASSERT_TRUE(index.error.has_value());
  EXPECT_EQ(index.error->field, "sounds[1].kind");
  EXPECT_NE(index.error->text().find((dir / "index.json").string()), std::string::npos);
  // The entry "a" read before the faulty second one is kept, so an index with an error can still
  // hold entries.
  EXPECT_EQ(index.entries.size(), 1u);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pim::audio
