#pragma once
// settings.ini: the player's settings as a small text file of sections and `key = value` lines.
//
//   [sound]
//   music-volume = 0.8
//   [keys]
//   LeftArrow = Left, A
//
// Reading never fails: a missing file gives the defaults; an empty, truncated or binary file, an
// unknown key or a bad value gives the default for that entry and one warning naming the file
// and the line. Writing keeps the file as the player wrote it: comments, unknown keys and bad
// lines stay word for word, only the values of known settings change and missing ones are
// added. A file that is not text is never written over.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/settings.h"

namespace pim::app {

struct SettingsProblem {
  int line = 0;  ///< 1-based
  std::string text;
};

class SettingsFile {
public:
  /// Reads `path`; a missing file is no problem (defaults).
  static SettingsFile load(const std::filesystem::path& path);
  /// Reads `text` as if it were the file at `path` (tests).
  static SettingsFile parse(std::string_view text, std::filesystem::path path);

  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }
  const std::vector<SettingsProblem>& problems() const { return problems_; }
  const std::filesystem::path& path() const { return path_; }
  /// False for a file that is not text: it is left alone.
  bool writable() const { return writable_; }

  /// One line for the log naming the file, the first problem's line and how many more there
  /// are; empty when the file read cleanly.
  std::string warning() const;
  /// The file's new text for the current settings (see the rules above).
  std::string render() const;
  /// Writes render() to the file (atomically, creating its directory) when it differs from
  /// what is there. Returns "" or why it could not.
  std::string save();

private:
  struct Line {
    std::string raw;
    std::string section;
    std::string key;   // set for a line holding a known setting that read well
    bool setting = false;
  };

  void parseText(std::string_view text);
  void parseLine(int number, std::string_view raw, std::string& section, bool& sectionKnown);
  bool readSetting(const std::string& section, const std::string& key, std::string_view value, std::string& why);
  std::string valueText(const std::string& section, const std::string& key) const;

  std::filesystem::path path_;
  Settings settings_;
  std::vector<SettingsProblem> problems_;
  std::vector<Line> lines_;
  std::string original_;
  bool existed_ = false;
  bool writable_ = true;
};

}  // namespace pim::app
