/*
 * Turns untrusted text into JSON values and data-supplied names into asset paths, reporting
 * failures as returned text. A file is read whole, scanned for nesting depth, and only then handed
 * to the JSON library, whose exceptions are turned into short messages. Asset names are checked
 * part by part before a path is joined from them.
 */
#include "platform/core/json_read.h"

#include <fstream>
#include <sstream>

namespace pim {
namespace {

// Line and column (from 1) of byte `at` in `text`.
std::string position(std::string_view text, std::size_t at) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < at && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Finds the first place where arrays and objects nest deeper than `maxDepth` (outside strings).
std::optional<std::size_t> tooDeep(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so \" does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With maxDepth 2, "[[[" returns index 2, the first bracket that goes too deep. Mismatched
      // brackets are left for the parser to reject.
      if (++depth > maxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string excerpt(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // The limit covers the quoted bytes only; the ellipsis is added on top.
  return std::string(text.substr(0, limit)) + "…";
}

std::string describeJson(const nlohmann::json& value, std::size_t limit) {
  // Containers are summarised without dumping them whole: a long or deep value stays short.
  if (value.is_array() || value.is_object()) {
    if (value.empty()) return value.is_array() ? "[]" : "{}";
    return std::string(value.type_name()) + " of " + std::to_string(value.size()) +
           (value.size() == 1 ? " element" : " elements");
  }
  // The replace handler substitutes invalid UTF-8, where the default would throw while a message
  // is being built.
  return excerpt(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), limit);
}

std::optional<std::string> parseJson(std::string_view text, nlohmann::json& out, int maxDepth) {
  if (auto at = tooDeep(text, maxDepth))
    return "nested deeper than " + std::to_string(maxDepth) + " levels at " + position(text, *at);
  try {
    // Assigned only once parsing succeeded, so `out` keeps its old value on failure.
    out = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    // The library's text quotes the last token read, which may be long: cut it.
    return "malformed JSON: " + excerpt(e.what(), 160);
  } catch (const nlohmann::json::out_of_range& e) {
    return "number out of range: " + excerpt(e.what(), 160);
  } catch (const nlohmann::json::exception& e) {
    return "cannot be read: " + excerpt(e.what(), 160);
  }
  return std::nullopt;
}

std::optional<std::string> readJsonFile(const std::string& path, nlohmann::json& out, int maxDepth) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string("file not found or unreadable");
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return std::string("cannot read the file");
  // An empty file arrives here as empty text, which the parser reports as malformed.
  return parseJson(buffer.str(), out, maxDepth);
}

std::optional<std::string> checkAssetName(std::string_view name) {
  if (name.empty()) return std::string("an asset name cannot be empty");
  if (name.front() == '/') return "\"" + excerpt(name) + "\" is an absolute path; asset names are relative";
  if (name.size() >= 2 && name[1] == ':') return "\"" + excerpt(name) + "\" names a drive; asset names are relative";
  for (char c : name) {
    if (c == '\\') return "\"" + excerpt(name) + "\" holds a backslash; parts are separated by \"/\"";
    // Without the unsigned cast, UTF-8 bytes above 0x7F would be negative where char is signed,
    // and be refused as control characters.
    if (static_cast<unsigned char>(c) < 0x20) return std::string("an asset name cannot hold control characters");
  }
  std::size_t start = 0;
  // The <= gives a trailing slash its own empty part: "ui/" yields "ui", then start = 3 equals the
  // size and the empty rest is refused.
  while (start <= name.size()) {
    std::size_t slash = name.find('/', start);
    if (slash == std::string_view::npos) slash = name.size();
    const std::string_view part = name.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..")
      return "\"" + excerpt(name) + "\" leaves its asset folder or has an empty part; use a plain relative name";
    start = slash + 1;
  }
  return std::nullopt;
}

std::optional<std::string> assetPath(std::string_view root, std::string_view folder, std::string_view name,
                                     std::string_view extension, std::string& error) {
  if (auto refused = checkAssetName(name)) {
    error = *refused;
    return std::nullopt;
  }
  std::string path(root);
  if (!path.empty() && path.back() != '/') path += '/';
  path.append(folder);
  if (!folder.empty() && path.back() != '/') path += '/';
  path.append(name);
  // With root "assets", folder "prefabs" and extension ".json", both "Guard" and "Guard.json" give
  // "assets/prefabs/Guard.json".
  if (!extension.empty() && !name.ends_with(extension)) path.append(extension);
  return path;
}

}  // namespace pim
