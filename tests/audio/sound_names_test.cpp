// Every sound the game plays, as listed in assets/sounds/index.json, must load, render and be
// audible; and every definition in the folder must be listed there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/audio/clip_library.h"
#include "platform/audio/sound_index.h"

namespace pim::audio {
namespace {

const std::filesystem::path kSounds = std::filesystem::path(PIM_SOURCE_DIR) / "assets" / "sounds";

TEST(SoundNames, IndexReadsAndEveryDefinitionFileIsListed) {
  const SoundIndex index = loadSoundIndex(kSounds / "index.json");
  ASSERT_FALSE(index.error.has_value()) << index.error->text();
  ASSERT_FALSE(index.entries.empty());
  std::set<std::string> listed;
  for (const auto& e : index.entries) listed.insert(e.name);
  for (const auto& f : std::filesystem::directory_iterator(kSounds)) {
    if (f.path().extension() != ".json" || f.path().filename() == "index.json") continue;
    EXPECT_TRUE(listed.contains(f.path().stem().string())) << f.path() << " is not in index.json";
  }
}

TEST(SoundNames, EverySoundTheGamePlaysIsAnAudibleClipOfItsKind) {
  const SoundIndex index = loadSoundIndex(kSounds / "index.json");
  ASSERT_FALSE(index.error.has_value());
  ClipLibrary library(kSounds);
  for (const auto& e : index.entries) {
    SCOPED_TRACE(e.name);
    const auto result = library.load(e.name);
    ASSERT_FALSE(result.error.has_value()) << result.error->text();
    const Clip& clip = *result.clip;
    EXPECT_EQ(clip.name(), e.name);
    EXPECT_EQ(clip.nonFiniteCount(), 0u);
    EXPECT_LE(clip.peak(), 1.0f);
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
      EXPECT_EQ(e.kind, "jingle");
      EXPECT_FALSE(clip.loops());
      EXPECT_GE(clip.length(), 1.0);
      EXPECT_LE(clip.length(), 12.0);
    }
  }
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
  EXPECT_EQ(index.entries.size(), 1u);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pim::audio
