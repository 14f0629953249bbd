// settings.ini: what a player's file gives the game, and that writing it back never loses what
// the player wrote.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/desktop/settings_file.h"
#include "support/temp_dir.h"

namespace pim::app {
namespace {

// Binary mode keeps line ends as they are on disk, which the byte-for-byte comparisons rely on. A
// file that cannot be opened reads as an empty string.
std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the text is on disk before a test
// loads it. Writing a std::string uses its length, so embedded zero bytes are written too.
void writeAll(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

TEST(SettingsFile, EveryChangedSettingSurvivesASaveAndARead) {
  testing::TempDir dir;
  // The config directory does not exist yet, so save has to create it along with the file.
  const auto path = dir.path() / "config" / "settings.ini";
  SettingsFile first = SettingsFile::load(path);  // no file yet: defaults, no warning
  EXPECT_TRUE(first.problems().empty());
  EXPECT_EQ(first.settings(), Settings{});
  // A reference into first: the changes below are what save writes, and the later comparison with
  // s sees the same object.
  Settings& s = first.settings();
  s.musicVolume = 0.25f;
  // Zero is the lowest volume allowed and must come back as a real value, not as a missing one
  // replaced by the default.
  s.effectsVolume = 0.0f;
  s.fullscreen = true;
  s.windowWidth = 1024;
  s.windowHeight = 600;
  // Two keys for one game key check that the list keeps its order; "Keypad 5" below checks that a
  // key name may hold a space.
  s.keys["LeftArrow"] = {"Left", "A"};
  s.keys["R"] = {"Keypad 5"};
  s.gamepad["UpArrow"] = {"b"};
  ASSERT_EQ(first.save(), "");

  SettingsFile again = SettingsFile::load(path);
  EXPECT_TRUE(again.problems().empty()) << again.warning();
  EXPECT_EQ(again.settings(), s);
  // Nothing changed: saving again leaves the file byte for byte.
  const std::string text = readAll(path);
  ASSERT_EQ(again.save(), "");
  EXPECT_EQ(readAll(path), text);
}

TEST(SettingsFile, APlayersCommentsAndUnknownLinesStayWhenAValueChanges) {
  testing::TempDir dir;
  const auto path = dir.path() / "settings.ini";
  // Mixes one good value followed by trailing spaces with a comment, an unknown key, a value that
  // is no number and an unknown section. All but the width must outlive the save.
  const std::string mine =
      "# my settings\n"
      "[window]\n"
      "width = 800   \n"
      "colour = blue\n"
      "\n"
      "[sound]\n"
      "music-volume = loud\n"
      "[mods]\n"
      "speedrun = yes\n";
  writeAll(path, mine);
  SettingsFile file = SettingsFile::load(path);
  EXPECT_EQ(file.settings().windowWidth, 800);
  EXPECT_EQ(file.settings().musicVolume, Settings{}.musicVolume);  // "loud" is no volume
  file.settings().windowWidth = 1000;
  ASSERT_EQ(file.save(), "");
  const std::string text = readAll(path);
  for (const char* kept : {"# my settings", "colour = blue", "music-volume = loud", "[mods]", "speedrun = yes"})
    EXPECT_NE(text.find(kept), std::string::npos) << kept << " was lost:\n" << text;
  // The new width takes the place of the old line: 1000 is present and 800 is gone, so a later
  // read cannot meet two widths.
  EXPECT_NE(text.find("width = 1000"), std::string::npos) << text;
  EXPECT_EQ(text.find("width = 800"), std::string::npos) << text;
  // The bad volume line is the player's to fix: it is not joined by a second music-volume.
  EXPECT_EQ(text.find("music-volume"), text.rfind("music-volume")) << text;
  // Settings the file lacked are added to their sections.
  EXPECT_NE(text.find("height = 720"), std::string::npos) << text;
  EXPECT_NE(text.find("[keys]"), std::string::npos) << text;
}

// One malformed file and what its warning must say. Lines count from 1, and reason is matched as a
// substring, so the rest of the wording may change freely.
struct BadFile {
  const char* name;
  std::string text;
  int line;            // of the first problem the warning names
  const char* reason;  // part of the warning
};

class SettingsFileBadInput : public ::testing::TestWithParam<BadFile> {};

TEST_P(SettingsFileBadInput, WarnsOnceWithFileAndLine) {
  const BadFile& bad = GetParam();
  const SettingsFile file = SettingsFile::parse(bad.text, "/home/p/.config/pim/settings.ini");
  // An ASSERT, since front() below must not be called on an empty list.
  ASSERT_FALSE(file.problems().empty());
  EXPECT_EQ(file.problems().front().line, bad.line);
  const std::string warning = file.warning();
  EXPECT_NE(warning.find("/home/p/.config/pim/settings.ini line " + std::to_string(bad.line)), std::string::npos)
      << warning;
  EXPECT_NE(warning.find(bad.reason), std::string::npos) << warning;
  EXPECT_EQ(warning.find('\n'), std::string::npos) << "one line: " << warning;
  // Whatever read well still counts; the rest are defaults.
  EXPECT_EQ(file.settings().effectsVolume, 0.5f);
  // For the TruncatedValue row this shows that a height of 7, below the minimum of 180, is dropped
  // and not clamped.
  EXPECT_EQ(file.settings().windowHeight, Settings{}.windowHeight);
}

std::string good = "[sound]\neffects-volume = 0.5\n";

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFileBadInput,
    ::testing::Values(BadFile{"UnknownKey", good + "bass-boost = 3\n", 3, "unknown key \"bass-boost\""},
                      BadFile{"UnknownSection", "[video]\nvsync = 1\n" + good, 1, "unknown section [video]"},
                      BadFile{"VolumeOutOfRange", good + "music-volume = 2\n", 3, "volume from 0 to 1"},
                      BadFile{"TruncatedLine", good + "[window]\nhei", 4, "expected \"key = value\""},
                      BadFile{"TruncatedValue", good + "[window]\nheight = 7", 4, "from 180 to 16384"},
                      BadFile{"OutsideASection", "width = 3\n" + good, 1, "outside a section"},
                      BadFile{"UnknownGameKey", good + "[keys]\nJump = Space\n", 4, "unknown game key \"Jump\""},
                      BadFile{"UnknownKeyboardKey", good + "[keys]\nLeftArrow = Lefty\n", 4, "\"Lefty\" is no keyboard key"},
                      BadFile{"UnknownPadButton", good + "[gamepad]\nUpArrow = z\n", 4, "\"z\" is no gamepad button"},
                      BadFile{"SeveralProblems", good + "a = 1\nb = 2\n", 3, "(and 1 more)"}),
    [](const ::testing::TestParamInfo<BadFile>& param) { return std::string(param.param.name); });

TEST(SettingsFile, AnEmptyFileWarnsAndIsFilledWithTheDefaults) {
  testing::TempDir dir;
  const auto path = dir.path() / "settings.ini";
  // The file exists but holds nothing, which earns a warning; a missing file, as in the first
  // test, does not.
  writeAll(path, "");
  SettingsFile file = SettingsFile::load(path);
  EXPECT_NE(file.warning().find("line 1: the file is empty"), std::string::npos) << file.warning();
  EXPECT_EQ(file.settings(), Settings{});
  // No setting was changed, yet save must write, because the file lacks the settings.
  ASSERT_EQ(file.save(), "");
  EXPECT_NE(readAll(path).find("music-volume = 0.8"), std::string::npos);
}

TEST(SettingsFile, ABinaryFileIsNeverWrittenOver) {
  testing::TempDir dir;
  const auto path = dir.path() / "settings.ini";
  const char bytes[] = "[sound]\nmusic-volume = 0.1\n\x00\x01\xff\xfe garbage";
  // The explicit length keeps the zero byte and what follows it; building the string from the
  // pointer alone would stop there. The 1 taken off is the literal's terminator.
  const std::string junk(bytes, sizeof bytes - 1);
  writeAll(path, junk);
  SettingsFile file = SettingsFile::load(path);
  EXPECT_NE(file.warning().find("line 3: not a text file"), std::string::npos) << file.warning();
  EXPECT_FALSE(file.writable());
  EXPECT_EQ(file.settings(), Settings{});
  // Gives save something to write, so the unchanged bytes below prove that it held back. It
  // returns an empty string all the same, so callers who need to know must ask writable().
  file.settings().windowWidth = 999;
  EXPECT_EQ(file.save(), "");
  EXPECT_EQ(readAll(path), junk);
}

TEST(SettingsFile, AnUnwritableDirectoryIsReportedAndThePlayersFileKept) {
  testing::TempDir dir;
  // A plain file where the config directory should be: nothing can be created below it.
  writeAll(dir.path() / "config", "not a directory");
  SettingsFile file = SettingsFile::load(dir.path() / "config" / "settings.ini");
  file.settings().windowWidth = 640;
  // The failure comes back as text naming the path, and the plain file in the way must be left
  // alone.
  const std::string error = file.save();
  EXPECT_NE(error.find("config"), std::string::npos) << error;
  EXPECT_EQ(readAll(dir.path() / "config"), "not a directory");
}

TEST(SettingsFile, WindowsLineEndsAndSpacingReadTheSame) {
  // Spaces around the equals sign and the comma are optional, and the carriage return must not
  // become part of a value.
  const SettingsFile file =
      SettingsFile::parse("[window]\r\n  fullscreen=yes \r\nwidth =1600\r\n[keys]\r\nUp = W ,Up\r\n", "s.ini");
  EXPECT_TRUE(file.problems().empty()) << file.warning();
  EXPECT_TRUE(file.settings().fullscreen);
  EXPECT_EQ(file.settings().windowWidth, 1600);
  const std::vector<std::string> up{"W", "Up"};
  // The game key written as Up is stored under its full name UpArrow, while the keyboard key Up in
  // the value keeps its spelling and its place after W.
  EXPECT_EQ(file.settings().keys.at("UpArrow"), up);
}

}  // namespace
}  // namespace pim::app
