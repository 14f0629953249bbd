/*
 * Turns settings text into a Settings value plus a list of its lines, and turns both back into
 * text. Both load and parse lead to parseText, which splits the text for parseLine; readSetting
 * stores accepted values in settings_, while lines_ keeps the lines, accepted or not. From these
 * render builds the new text, with current values in the lines that read well and missing entries
 * added, and save writes it through a temporary file. Input that cannot be read or is not text
 * clears writable_, which turns save into a no-op.
 */
#include "app/desktop/settings_file.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/input/keys.h"
#include "platform/input/sdl_input.h"
#include "platform/store/user_directories.h"

namespace pim::app {
namespace {

// Also the order in which render appends absent sections. A name added here needs its own branch
// in keysOf, sectionComment, readSetting and valueText, whose last cases otherwise treat it as
// gamepad or reject its keys.
constexpr const char* kSections[] = {"sound", "window", "network", "keys", "gamepad"};

// The result is a view into the caller's text, so it must not outlive it. A '\r' is dropped at the
// end only, where a CRLF line leaves one.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool knownSection(std::string_view s) {
  return std::find(std::begin(kSections), std::end(kSections), s) != std::end(kSections);
}

// The 1-based line of the first byte that no text file holds (NUL, control characters other
// than tab and line ends, broken UTF-8); 0 when the text is clean.
int firstBinaryLine(std::string_view text) {
  int line = 1;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') ++line;
    if (c < 0x80) {
      if (c < 0x20 && c != '\n' && c != '\r' && c != '\t') return line;
      if (c == 0x7f) return line;
      ++i;
      continue;
    }
    // The lead byte's high bits tell how many bytes follow: 110 one, 1110 two, 11110 three. For
    // 0xC3, c >> 5 is 6, so one follows; a stray 0x80 matches none and gives -1.
    const int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
    if (extra < 0) return line;
    // Each following byte must start with the bits 10; a sequence cut off by the end of the text
    // counts as broken too.
    for (int k = 1; k <= extra; ++k) {
      if (i + static_cast<size_t>(k) >= text.size()) return line;
      if ((static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) >> 6) != 0x2) return line;
    }
    i += static_cast<size_t>(extra) + 1;
  }
  return 0;
}

// The whole text must be used up, so "0.5x" fails; out changes only on success. Unlike the stream
// and strtof routes, from_chars ignores the locale, so the decimal sign is always a point.
bool readFloat(std::string_view v, float& out) {
  float value = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  if (ec != std::errc() || end != v.data() + v.size()) return false;
  out = value;
  return true;
}

// Same rule as readFloat: "1280.5" stops at the point and fails instead of giving 1280.
bool readInt(std::string_view v, int& out) {
  int value = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  if (ec != std::errc() || end != v.data() + v.size()) return false;
  out = value;
  return true;
}

bool readBool(std::string_view v, bool& out) {
  std::string lower(v);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "true" || lower == "yes" || lower == "on" || lower == "1") return out = true, true;
  if (lower == "false" || lower == "no" || lower == "off" || lower == "0") return out = false, true;
  return false;
}

std::string floatText(float v) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + names[i];
  return out;
}

// "Left, A" → {"Left", "A"}; empty items are dropped.
std::vector<std::string> splitList(std::string_view v) {
  std::vector<std::string> out;
  while (!v.empty()) {
    const size_t comma = v.find(',');
    // Without a comma, substr(0, npos) takes all that is left, and the loop ends after this item.
    std::string_view item = trim(v.substr(0, comma));
    if (!item.empty()) out.emplace_back(item);
    if (comma == std::string_view::npos) break;
    v.remove_prefix(comma + 1);
  }
  return out;
}

// The keys of a section that a file without them gets, in the order they are written.
std::vector<std::string> keysOf(const Settings& s, const std::string& section) {
  if (section == "sound") return {"music-volume", "effects-volume"};
  if (section == "window") return {"fullscreen", "width", "height"};
  if (section == "network") return {"time-endpoint"};
  // Bindings come in the map's order, sorted by name, so Alpha1 is written before DownArrow. Any
  // section not handled above is taken as gamepad; render passes only names from kSections.
  std::vector<std::string> out;
  for (const auto& [key, names] : section == "keys" ? s.keys : s.gamepad) out.push_back(key);
  return out;
}

// Used only below a header that render itself adds. A text of two lines is still one entry of
// render's output, so it carries its inner line break but not the last one.
std::string_view sectionComment(std::string_view section) {
  if (section == "sound") return "# volumes from 0 (silent) to 1 (full)";
  if (section == "window") return "# the window's size in points is remembered from the last run";
  if (section == "network")
    return "# time-endpoint: an http(s) address answering the time in seconds (daily income);\n"
           "# empty: the computer's own clock (UTC)";
  if (section == "keys") return "# game key = keyboard keys that press it (SDL key names), separated by commas";
  return "# game key = gamepad buttons that press it (a, b, x, y, back, start, leftshoulder,\n"
         "# rightshoulder, dpup, dpdown, dpleft, dpright); the left stick and the triggers are fixed";
}

}  // namespace

SettingsFile SettingsFile::load(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    // existed_ stays false here, which makes render start with the introductory comment and save
    // write the file even though nothing was changed.
    SettingsFile file;
    file.path_ = path;
    return file;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // A file that did not open has its fail bit set without end-of-file. Clearing writable_ keeps
  // save from replacing contents that were never seen.
  if (!in && !in.eof()) {
    SettingsFile file;
    file.path_ = path;
    file.existed_ = true;
    file.writable_ = false;
    file.problems_.push_back({1, "cannot be read"});
    return file;
  }
  return parse(text.str(), path);
}

SettingsFile SettingsFile::parse(std::string_view text, std::filesystem::path path) {
  SettingsFile file;
  file.path_ = std::move(path);
  file.existed_ = true;
  // Kept byte for byte: save compares against it to skip a needless write, and render looks at its
  // last byte.
  file.original_ = std::string(text);
  file.parseText(text);
  return file;
}

void SettingsFile::parseText(std::string_view text) {
  if (int line = firstBinaryLine(text)) {
    // Not ours to interpret or to write over: the player keeps the file, the game its defaults.
    problems_.push_back({line, "not a text file; it is left as it is and this run's settings are not saved"});
    writable_ = false;
    // Returning before any line is parsed leaves settings_ at its defaults.
    return;
  }
  if (trim(text).empty()) {
    problems_.push_back({1, "the file is empty"});
  }
  std::string section;
  bool sectionKnown = true;
  int number = 0;
  // A final '\n' empties the text and ends the loop, so it makes no extra blank line: "a\nb\n" and
  // "a\nb" both give two lines.
  while (!text.empty()) {
    const size_t end = text.find('\n');
    parseLine(++number, text.substr(0, end), section, sectionKnown);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

void SettingsFile::parseLine(int number, std::string_view raw, std::string& section, bool& sectionKnown) {
  // The stored line has neither '\n' nor a trailing '\r', as render adds the line break itself. It
  // starts out as a plain line; only an accepted value turns setting on.
  Line line{std::string(raw.substr(0, raw.size() - (raw.ends_with('\r') ? 1 : 0))), section, "", false};
  const std::string_view t = trim(raw);
  auto problem = [&](std::string text) { problems_.push_back({number, std::move(text)}); };
  if (t.empty() || t.front() == '#' || t.front() == ';') {
    // comment or blank
  } else if (t.front() == '[') {
    if (t.back() != ']') {
      problem("a section name needs a closing ']'");
      // With no section and sectionKnown false, the lines up to the next header are kept but
      // neither read nor reported: "[sound" gives one problem, not one more for each line below
      // it.
      section.clear();
      sectionKnown = false;
    } else {
      section = std::string(trim(t.substr(1, t.size() - 2)));
      sectionKnown = knownSection(section);
      if (!sectionKnown) problem("unknown section [" + section + "] (known: sound, window, network, keys, gamepad)");
    }
    // A header belongs to the section it opens. Thus a bare "[sound]" counts as present, and
    // render adds its entries right below it.
    line.section = section;
  } else if (const size_t eq = t.find('='); eq == std::string_view::npos) {
    if (sectionKnown) problem("expected \"key = value\", got \"" + std::string(t.substr(0, 40)) + "\"");
  } else if (section.empty()) {
    // An empty section with sectionKnown still true means that no header has come yet.
    if (sectionKnown) problem("\"" + std::string(trim(t.substr(0, eq))) + "\" is outside a section");
  } else if (sectionKnown) {
    const std::string key(trim(t.substr(0, eq)));
    std::string why;
    if (readSetting(section, key, trim(t.substr(eq + 1)), why)) {
      // The key keeps the player's spelling, which render reuses when it rewrites the line.
      line.setting = true;
      line.key = key;
    } else {
      problem(why);
    }
  }
  lines_.push_back(std::move(line));
}

bool SettingsFile::readSetting(const std::string& section, const std::string& key, std::string_view value,
                               std::string& why) {
  Settings& s = settings_;
  const std::string v(value);
  // Writes out only after the check, so a rejected value leaves the default, or what an earlier
  // line set.
  auto volume = [&](float& out) {
    float f = 0;
    if (!readFloat(value, f) || f < 0 || f > 1) {
      why = key + ": expected a volume from 0 to 1, got \"" + v + "\"";
      return false;
    }
    out = f;
    return true;
  };
  // The limits themselves are allowed: with a minimum of 320, 320 is stored and 319 is rejected.
  auto side = [&](int& out, int minimum) {
    int n = 0;
    if (!readInt(value, n) || n < minimum || n > Settings::kMaxSide) {
      why = key + ": expected a whole number from " + std::to_string(minimum) + " to " +
            std::to_string(Settings::kMaxSide) + ", got \"" + v + "\"";
      return false;
    }
    out = n;
    return true;
  };
  if (section == "sound") {
    if (key == "music-volume") return volume(s.musicVolume);
    if (key == "effects-volume") return volume(s.effectsVolume);
  } else if (section == "window") {
    if (key == "fullscreen") {
      if (readBool(value, s.fullscreen)) return true;
      why = "fullscreen: expected true or false, got \"" + v + "\"";
      return false;
    }
    if (key == "width") return side(s.windowWidth, Settings::kMinWidth);
    if (key == "height") return side(s.windowHeight, Settings::kMinHeight);
  } else if (section == "network") {
    if (key == "time-endpoint") {
      if (!v.empty() && v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) {
        why = "time-endpoint: expected an http:// or https:// address or nothing, got \"" + v + "\"";
        return false;
      }
      s.timeEndpoint = v;
      return true;
    }
  } else if (section == "keys" || section == "gamepad") {
    const auto gameKey = keyFromName(key);
    if (!gameKey || *gameKey == Key::Unknown) {
      why = "unknown game key \"" + key + "\" in [" + section + "] (e.g. LeftArrow, UpArrow, Space, Alpha1, R)";
      return false;
    }
    const bool keyboard = section == "keys";
    // Every name is checked before the list is stored, so one bad name rejects the line and leaves
    // the previous binding whole. An empty value gives an empty list, which unbinds the game key.
    // The entry goes under keyName's spelling, so that a line replaces the default entry instead
    // of adding a second one.
    std::vector<std::string> names = splitList(value);
    for (const std::string& name : names) {
      if (keyboard ? !SdlInput::isKeyName(name) : !SdlInput::isPadButtonName(name)) {
        why = key + ": \"" + name + "\" is no " + (keyboard ? "keyboard key" : "gamepad button");
        return false;
      }
    }
    (keyboard ? s.keys : s.gamepad)[std::string(keyName(*gameKey))] = std::move(names);
    return true;
  }
  why = "unknown key \"" + key + "\" in [" + section + "]";
  return false;
}

// The counterpart of readSetting, giving the text that render writes. It expects a key that
// readSetting accepted or keysOf listed: in [sound], whatever is not music-volume is answered as
// the effects volume.
std::string SettingsFile::valueText(const std::string& section, const std::string& key) const {
  const Settings& s = settings_;
  if (section == "sound") return floatText(key == "music-volume" ? s.musicVolume : s.effectsVolume);
  if (section == "network") return s.timeEndpoint;
  if (section == "window") {
    if (key == "fullscreen") return s.fullscreen ? "true" : "false";
    return std::to_string(key == "width" ? s.windowWidth : s.windowHeight);
  }
  const Bindings& b = section == "keys" ? s.keys : s.gamepad;
  const auto gameKey = keyFromName(key);
  auto it = gameKey ? b.find(std::string(keyName(*gameKey))) : b.end();
  return it == b.end() ? "" : joined(it->second);
}

std::string SettingsFile::warning() const {
  if (problems_.empty()) return "";
  const SettingsProblem& first = problems_.front();
  std::string text = "settings: " + path_.string() + " line " + std::to_string(first.line) + ": " + first.text;
  // The first problem is already in the text, so three problems give "(and 2 more)".
  if (problems_.size() > 1) text += " (and " + std::to_string(problems_.size() - 1) + " more)";
  return text + "; defaults used where a line could not be read, and the file keeps every line as written";
}

std::string SettingsFile::render() const {
  // Canonical names of the settings present: written (new value) or held by a line that did not
  // read (left as the player wrote it, not duplicated).
  auto canonical = [](const std::string& section, const std::string& key) {
    // Binding keys are compared by keyName's spelling, so a line spelled differently still counts
    // as present.
    if (section == "keys" || section == "gamepad")
      if (auto k = keyFromName(key)) return section + "." + std::string(keyName(*k));
    return section + "." + key;
  };
  // Collected over all lines before any output, so that an entry standing further down, in a
  // second block of the same section, is not added to the first block.
  std::vector<std::string> present;
  for (const Line& l : lines_) {
    if (!l.section.empty()) {
      const std::string_view t = trim(l.raw);
      const size_t eq = t.find('=');
      if (!t.empty() && t.front() != '#' && t.front() != ';' && t.front() != '[' && eq != std::string_view::npos)
        present.push_back(canonical(l.section, std::string(trim(t.substr(0, eq)))));
    }
  }
  auto missing = [&](const std::string& section) {
    std::vector<std::string> out;
    for (const std::string& key : keysOf(settings_, section))
      if (std::find(present.begin(), present.end(), canonical(section, key)) == present.end()) out.push_back(key);
    return out;
  };

  std::vector<std::string> out;
  if (!existed_) out.push_back("# Pim settings. Lines are \"key = value\"; lines starting with # are comments.");
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    if (l.setting) {
      const std::string value = valueText(l.section, l.key);
      const std::string_view t = trim(l.raw);
      // Compared as text: an equal value keeps the raw line with its spacing, while any other is
      // rewritten as "key = value". If a setting occurs twice, the later line has set the value,
      // and both lines get it.
      const bool same = trim(t.substr(t.find('=') + 1)) == value;
      out.push_back(same ? l.raw : l.key + " = " + value);
    } else {
      out.push_back(l.raw);
    }
    // New entries of a section go after its last line that is not blank.
    const bool sectionEnds = i + 1 == lines_.size() || lines_[i + 1].section != l.section;
    if (sectionEnds && knownSection(l.section)) {
      size_t at = out.size();
      while (at > 0 && trim(out[at - 1]).empty()) --at;
      // For "[sound]", "music-volume = 0.8" and a blank line, at goes from 3 back to 2, so
      // effects-volume lands before the blank line. Counting at up after each insertion keeps the
      // order of keysOf.
      for (const std::string& key : missing(l.section)) {
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at++), key + " = " + valueText(l.section, key));
        // Marks the entry as present, or a later block of the same section would get it again.
        present.push_back(canonical(l.section, key));
      }
    }
  }
  for (const char* section : kSections) {
    const bool has = std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.section == section; });
    // A section with any line, even just its header, was completed in the loop above; only wholly
    // absent ones are appended here.
    if (has) continue;
    const std::vector<std::string> keys = missing(section);
    if (keys.empty()) continue;
    if (!out.empty() && !trim(out.back()).empty()) out.push_back("");
    std::string header = "[";
    header.append(section).append("]");
    out.push_back(std::move(header));
    out.emplace_back(sectionComment(section));
    for (const std::string& key : keys) out.push_back(key + " = " + valueText(section, key));
  }
  std::string text;
  for (const std::string& l : out) text += l + "\n";
  // A file that ended without a line break keeps ending so when nothing was added.
  if (!original_.empty() && original_.back() != '\n' && text.size() == original_.size() + 1) text.pop_back();
  return text;
}

std::string SettingsFile::save() {
  // No error is returned, as leaving such a file alone is the intended result.
  if (!writable_) return "";
  const std::string text = render();
  if (existed_ && text == original_) return "";
  if (auto dir = store::ensureDirectory(path_.parent_path()); !dir.ok()) return dir.error;
  // The temporary file lies beside the target, as a rename can replace a file in one step only
  // within one file system. Until then the old settings stay in place.
  std::filesystem::path temp = path_;
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    // Pushes the buffered text out before the check; a failure while the stream is being destroyed
    // would go unnoticed. The enclosing block closes the file before it is renamed.
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return "cannot write " + temp.string();
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path_, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return "cannot replace " + path_.string() + ": " + ec.message();
  }
  original_ = text;
  existed_ = true;
  // parseText appends to lines_, so without this the next render would write each line twice.
  lines_.clear();
  problems_.clear();
  // Re-read what was written, so a second save compares against the file as it now is.
  const Settings kept = settings_;
  std::vector<SettingsProblem> none;
  parseText(text);
  // Drops what the re-read reported: bad lines kept in the file would otherwise be listed anew
  // after each save.
  problems_ = std::move(none);
  // The re-read also stored values in settings_; putting the copy back ensures that saving does
  // not alter the settings in memory.
  settings_ = kept;
  return "";
}

}  // namespace pim::app
