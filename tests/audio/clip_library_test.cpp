/*
 * Runs ClipLibrary against JSON definitions that each test writes into its own temporary folder. A
 * definition travels from write() to a library built on that folder, then comes back as a clip
 * from get(), load() or ready(), with failures read through error() and a log capture. Definitions
 * have to be on disk before the library is asked for them. A library made with just a folder
 * renders within the call, while one made with a second argument of true renders prefetched names
 * on a worker.
 */
#include "platform/audio/clip_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <fstream>

#include "platform/core/log.h"

namespace pim::audio {
namespace {

// A private folder of definitions per test.
class ClipLibraryTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The running test's name is part of the path, so tests of this fixture that run at the same
    // time in separate processes do not share files.
    dir_ = std::filesystem::temp_directory_path() /
           ("pim_audio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what a run that ended before TearDown may have left, since old definitions would
    // otherwise be found by this test.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // Several tests provoke error lines on purpose. TearDown has to switch stderr back on, or
    // later tests in the same process would stay quiet.
    pim::log::setStderrEnabled(false);
  }
  void TearDown() override {
    pim::log::setStderrEnabled(true);
    std::filesystem::remove_all(dir_);
  }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before a library can read it. Writing an existing name replaces its content.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / (name + ".json")) << text; }
  // Built from the same folder the library gets, so the string can be compared with an error's
  // file and searched for in the log.
  std::string file(const std::string& name) const { return (dir_ / (name + ".json")).string(); }

  std::filesystem::path dir_;
};

constexpr const char* kBeep = R"({"type": "sfx", "wave": "square", "frequency": 880, "sustain": 0.1, "decay": 0.1})";

TEST_F(ClipLibraryTest, RendersOnceAndSharesTheClip) {
  write("beep", kBeep);
  ClipLibrary library(dir_);
  EXPECT_FALSE(library.isCached("beep"));
  const ClipPtr first = library.get("beep");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name(), "beep");
  EXPECT_FALSE(first->isPlaceholder());
  EXPECT_GT(first->peak(), 0.5f);
  // 0.1 s of sustain plus 0.1 s of decay gives 0.2 s.
  EXPECT_NEAR(first->length(), 0.2, 1e-3);
  // Changing the file afterwards does not matter: the render is cached.
  write("beep", R"({"type": "sfx", "sustain": 2})");
  // Compares pointers, not samples: a second render would be another object and fail here, even
  // with equal content.
  EXPECT_EQ(library.get("beep"), first);
  EXPECT_EQ(library.cachedCount(), 1u);
  EXPECT_EQ(library.error("beep"), nullptr);
}

TEST_F(ClipLibraryTest, BrokenDefinitionsGiveASilentClipAndOneLogLineNamingFileAndField) {
  struct Case {
    const char* name;
    const char* text;  // null: no file at all
    // Empty when the failure concerns the document as a whole and no single field can be named.
    const char* field;
    const char* words;
  };
  // The two huge numbers fail at different stages. 1e400 does not fit a double, so reading the
  // JSON fails and no field is named; 1e300 does fit and is refused by the range check of
  // "frequency".
  const Case cases[] = {
      {"missing", nullptr, "", "no such sound definition"},
      {"malformed", R"({"type": "sfx", "frequency": 440,,})", "", "malformed JSON"},
      {"hugeNumber", R"({"type": "sfx", "frequency": 1e400})", "", "number out of range"},
      {"deepNesting", R"({"type": "sfx", "layers": )" "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
       "", "nested deeper than 256 levels"},
      {"hugeAsNumberField", R"({"type": "sfx", "frequency": 1e300})", "frequency", "outside"},
      {"wrongType", R"({"type": "sfx", "frequency": "high"})", "frequency", "expected a number, got a string"},
      {"layerField", R"({"type": "sfx", "layers": [{"sustain": 0.1}, {"attack": true}]})", "layers[1].attack",
       "expected a number, got a boolean"},
      {"unknownWave", R"({"type": "sfx", "wave": "sqare"})", "wave", "unknown wave 'sqare'"},
      {"misspelt", R"({"type": "sfx", "frequncy": 440})", "frequncy", "unknown field"},
      {"outOfRange", R"({"type": "sfx", "volume": 3})", "volume", "outside 0 .. 1"},
      {"noType", R"({"wave": "sine"})", "type", "missing"},
      {"badType", R"({"type": "speech"})", "type", "expected \"sfx\" or \"music\""},
      {"notObject", R"([1, 2, 3])", "", "expected an object"},
      {"loopNoLength", R"({"type": "sfx", "loop": true})", "length", "needs its length"},
      {"musicField", R"({"type": "music", "instruments": {"a": {}}, "tracks": [{"instrument": "a", "pattern": "Q"}]})",
       "tracks[0].pattern", "'Q' is not a note"},
  };
  for (const Case& c : cases)
    if (c.text) write(c.name, c.text);

  ClipLibrary library(dir_);
  for (const Case& c : cases) {
    // A new capture for each case keeps the counts below to the lines logged for this name.
    pim::log::Capture log;
    const ClipPtr clip = library.get(c.name);
    ASSERT_TRUE(clip) << c.name;
    EXPECT_TRUE(clip->isPlaceholder()) << c.name;
    EXPECT_EQ(clip->peak(), 0.0f) << c.name;
    EXPECT_EQ(clip->name(), c.name);
    const DefinitionError* error = library.error(c.name);
    // Must be fatal, because the next lines dereference the pointer.
    ASSERT_NE(error, nullptr) << c.name;
    EXPECT_EQ(error->file, file(c.name)) << c.name;
    EXPECT_EQ(error->field, c.field) << c.name << ": " << error->text();
    EXPECT_NE(error->text().find(c.words), std::string::npos) << c.name << ": " << error->text();
    // Logged once as an error naming the file (and the field), not again on the next requests.
    EXPECT_EQ(log.count(file(c.name)), 1) << c.name;
    EXPECT_TRUE(log.contains(error->text(), pim::log::Level::Error)) << c.name;
    // Two more requests for the failed name: the count staying at 1 shows that the failure is
    // remembered and not reported again.
    library.get(c.name);
    library.get(c.name);
    EXPECT_EQ(log.count(file(c.name)), 1) << c.name;
  }
}

TEST_F(ClipLibraryTest, NamesCannotLeaveTheFolder) {
  ClipLibrary library(dir_ / "sub");
  std::filesystem::create_directories(dir_ / "sub");
  // The file lands in the parent of the library's folder and is a valid definition. "../secret"
  // would therefore load if the name were simply joined to the path, so the error has to come from
  // the name check.
  write("secret", kBeep);
  pim::log::Capture log;
  const auto result = library.load("../secret");
  EXPECT_TRUE(result.clip->isPlaceholder());
  ASSERT_TRUE(result.error.has_value());
  EXPECT_NE(result.error->text().find("not a sound name"), std::string::npos);
  EXPECT_EQ(log.text(), "");  // load() itself never logs
}

TEST_F(ClipLibraryTest, MusicDefinitionsRenderToStereo) {
  write("tune", R"({"type": "music", "tempo": 120, "bars": 1,
                    "instruments": {"lead": {"wave": "triangle"}},
                    "tracks": [{"instrument": "lead", "pattern": "C4 E4 G4 C5"}]})");
  ClipLibrary library(dir_);
  const ClipPtr tune = library.get("tune");
  EXPECT_EQ(tune->channels(), 2);
  EXPECT_TRUE(tune->loops());
  EXPECT_EQ(tune->kind(), ClipKind::Music);  // under the player's music volume
  // One bar of 4 beats at 120 bpm is 4 * 60 / 120 = 2 s.
  EXPECT_NEAR(tune->length(), 2.0, 1e-3);
  EXPECT_GT(tune->rms(), 0.05f);
}

TEST_F(ClipLibraryTest, BackgroundRendersMatchTheSameRenderDoneAtOnce) {
  write("tune", R"({"type": "music", "tempo": 120, "bars": 2, "echo": {"time": 0.5, "feedback": 0.4},
                    "instruments": {"lead": {"wave": "square", "echo": 0.5}},
                    "tracks": [{"instrument": "lead", "pattern": "C4 E4 G4 C5 G4 E4 C4 -"}]})");
  write("broken", R"({"type": "music", "tempo": "fast"})");
  ClipLibrary now(dir_);
  ClipLibrary later(dir_, true);
  later.prefetch("tune");
  later.prefetch("tune");  // asked twice, rendered once
  later.prefetch("broken");
  EXPECT_TRUE(later.isPending("tune"));
  // Starts after the prefetches, so the single line counted for "broken" has to be logged from
  // here on.
  pim::log::Capture log;
  // get() waits for the render under way instead of starting its own.
  const ClipPtr tune = later.get("tune");
  EXPECT_FALSE(later.isPending("tune"));
  EXPECT_EQ(later.ready("tune"), tune);
  const ClipPtr reference = now.get("tune");
  // Fatal because std::equal below takes no end for the second range and would read past a shorter
  // reference.
  ASSERT_EQ(tune->samples().size(), reference->samples().size());
  EXPECT_TRUE(std::equal(tune->samples().begin(), tune->samples().end(), reference->samples().begin()));
  EXPECT_EQ(tune->kind(), ClipKind::Music);
  // A broken definition fails in the background as it does at once: silence, one line, the field.
  const ClipPtr broken = later.get("broken");
  EXPECT_TRUE(broken->isPlaceholder());
  ASSERT_NE(later.error("broken"), nullptr);
  EXPECT_EQ(later.error("broken")->field, "tempo");
  EXPECT_EQ(log.count(file("broken")), 1);
  // The silent clip of "broken" counts as cached too, next to "tune".
  EXPECT_EQ(later.cachedCount(), 2u);
}

TEST_F(ClipLibraryTest, ALibraryGoingAwayStopsItsBackgroundRenders) {
  // Long pieces queued behind each other and one under way when the library goes: the worker
  // stops and is joined, and (under the address sanitizer) nothing touches the library after.
  write("long", R"({"type": "music", "tempo": 60, "bars": 8,
                    "instruments": {"lead": {"wave": "saw", "release": 0.5}},
                    "tracks": [{"instrument": "lead", "pattern": "C4 D4 E4 F4 G4 A4 B4 C5"}]})");
  // Separate names are needed because prefetching one name repeatedly leads to a single render.
  for (int i = 0; i < 6; ++i) std::filesystem::copy_file(file("long"), file("long" + std::to_string(i)));
  // Held by pointer so that reset() runs the destructor inside the test body, while the files
  // still exist.
  auto library = std::make_unique<ClipLibrary>(dir_, true);
  for (int i = 0; i < 6; ++i) library->prefetch("long" + std::to_string(i));
  library.reset();
}

TEST_F(ClipLibraryTest, WithoutABackgroundWorkerPrefetchRendersAtOnce) {
  write("beep", kBeep);
  ClipLibrary library(dir_);
  library.prefetch("beep");
  EXPECT_FALSE(library.isPending("beep"));
  EXPECT_TRUE(library.isCached("beep"));
  // Since get() returns a clip, equality also shows that ready() did not return null.
  EXPECT_EQ(library.ready("beep"), library.get("beep"));
}

}  // namespace
}  // namespace pim::audio
