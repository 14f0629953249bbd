/*
 * Finds includes that break the layering by matching the text of source files, without running a
 * preprocessor. The folder list read from CMake gives each game folder a rank, and a Checker
 * compares ranks and follows quoted includes from header to header until a library header turns
 * up. One query walks the game and platform trees and reports violations; the other needs only the
 * header walk and lists the platform headers that reach a library. Results are sorted by path, so
 * they do not depend on directory order.
 */
#include "architecture/include_rules.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace pim::architecture {
namespace fs = std::filesystem;
namespace {

struct Include {
  std::string name;
  bool quoted = false;
  int line = 0;
};

// Conditions are not evaluated, so an include inside a disabled #if block still counts, while one
// behind // does not match. A file that cannot be opened yields an empty list.
std::vector<Include> includesOf(const fs::path& file) {
  // Group 1 is the opening delimiter, which tells quoted from angle includes, and group 2 is the
  // name. Spaces are allowed before and after the hash.
  static const std::regex pattern(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  std::vector<Include> out;
  std::ifstream in(file);
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    std::smatch m;
    if (std::regex_search(text, m, pattern)) out.push_back({m[2].str(), m[1].str() == "\"", line});
  }
  return out;
}

/// The third-party library a header belongs to, when game code must not see it.
std::optional<std::string> forbiddenLibrary(const std::string& header) {
  // rfind with position 0 is a starts-with test, so SDL_ttf.h counts as SDL too.
  if (header.rfind("SDL", 0) == 0 || header.rfind("SDL2/", 0) == 0) return "SDL";
  if (header.rfind("box2d/", 0) == 0 || header == "Box2D.h") return "Box2D";
  if (header.rfind("sqlite3", 0) == 0) return "SQLite";
  if (header.rfind("curl/", 0) == 0) return "curl";
  return std::nullopt;
}

/// "game/<folder>/..." → folder; "" for anything else.
std::string gameFolderOf(const std::string& include) {
  if (include.rfind("game/", 0) != 0) return "";
  size_t slash = include.find('/', 5);
  return slash == std::string::npos ? std::string("<none>") : include.substr(5, slash - 5);
}

bool isSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

class Checker {
public:
  Checker(fs::path srcRoot, const std::vector<std::string>& folders) : root_(std::move(srcRoot)) {
    for (size_t i = 0; i < folders.size(); ++i) order_[folders[i]] = static_cast<int>(i);
  }

  // The header is passed as a quoted include so that reaches looks it up below the root.
  bool headerReaches(const std::string& rel) {
    std::vector<std::string> chain;
    std::set<std::string> seen;
    return reaches({rel, true, 0}, chain, seen).has_value();
  }

  // One include can produce two lines, one for folder order and one for a library it reaches.
  void checkFile(const fs::path& file, std::vector<std::string>& out) {
    const std::string rel = fs::relative(file, root_).generic_string();
    const bool inGame = rel.rfind("game/", 0) == 0;
    const bool inPlatform = rel.rfind("platform/", 0) == 0;
    const std::string ownFolder = inGame ? gameFolderOf(rel) : "";
    for (const Include& inc : includesOf(file)) {
      const std::string where = "src/" + rel + ":" + std::to_string(inc.line) + ": " + inc.name;
      const std::string target = gameFolderOf(inc.name);
      if (inPlatform && !target.empty()) out.push_back(where + ": platform code includes game code");
      if (inGame && !target.empty() && target != ownFolder) {
        auto own = order_.find(ownFolder);
        auto other = order_.find(target);
        if (other == order_.end())
          out.push_back(where + ": \"" + target + "\" is not a folder of PIM_GAME_FOLDERS");
        else if (own == order_.end())
          out.push_back(where + ": the including folder \"" + ownFolder + "\" is not in PIM_GAME_FOLDERS");
        else if (other->second > own->second)
          out.push_back(where + ": " + ownFolder + " comes before " + target +
                        " in PIM_GAME_FOLDERS, so it may not include it");
      }
      if (inGame) {
        // Fresh for each include, so a header visited for an earlier one is searched again and
        // every offending include gets its own chain.
        std::vector<std::string> chain;
        std::set<std::string> seen;
        if (auto lib = reaches(inc, chain, seen))
          out.push_back(where + ": reaches " + *lib + " headers" + (chain.size() > 1 ? " through " : "") +
                        joinChain(chain));
      }
    }
  }

private:
  // Follows quoted includes that resolve inside src/ and stops at the first forbidden header.
  std::optional<std::string> reaches(const Include& inc, std::vector<std::string>& chain, std::set<std::string>& seen) {
    // Tested before the quoted check and the lookup on disk, so a library header is caught in
    // either form of include and need not exist under the root.
    if (auto lib = forbiddenLibrary(inc.name)) {
      chain.push_back("<" + inc.name + ">");
      return lib;
    }
    if (!inc.quoted) return std::nullopt;
    const fs::path header = root_ / inc.name;
    // Names resolve from the root only, not from the including file's folder. A header seen before
    // is either on the current path, which ends cycles, or was searched without result, since a
    // find ends the whole walk.
    if (!fs::exists(header) || !seen.insert(inc.name).second) return std::nullopt;
    chain.push_back(inc.name);
    for (const Include& next : includesOf(header))
      if (auto lib = reaches(next, chain, seen)) return lib;
    // Only a dead end is removed; on success the chain stays whole for the message.
    chain.pop_back();
    return std::nullopt;
  }

  static std::string joinChain(const std::vector<std::string>& chain) {
    // A chain of one is the include itself, which the message already names.
    if (chain.size() <= 1) return "";
    std::string s;
    for (size_t i = 0; i < chain.size(); ++i) s += (i ? " → " : "") + chain[i];
    return s;
  }

  fs::path root_;
  // Folder name to its position in the list; a file may include folders with a lower or equal
  // position.
  std::map<std::string, int> order_;
};

}  // namespace

std::vector<std::string> gameFolders(const fs::path& cmakeLists) {
  std::ifstream in(cmakeLists);
  std::stringstream text;
  text << in.rdbuf();
  // Comments first, so a folder named in a comment is not taken for one of the list.
  const std::string body = std::regex_replace(text.str(), std::regex("#[^\n]*"), "");
  std::smatch m;
  // The capture runs to the first closing parenthesis and may span lines. A missing file leaves
  // the body empty, so it ends here as well.
  if (!std::regex_search(body, m, std::regex(R"(set\s*\(\s*PIM_GAME_FOLDERS\s+([^)]*)\))"))) return {};
  std::vector<std::string> folders;
  std::istringstream words(m[1].str());
  for (std::string w; words >> w;) folders.push_back(w);
  return folders;
}

std::vector<std::string> includeViolations(const fs::path& srcRoot, const std::vector<std::string>& folders) {
  Checker checker(srcRoot, folders);
  std::vector<fs::path> files;
  for (const char* top : {"game", "platform"}) {
    // A tree may lack either folder; the iterator below would throw on a missing one.
    if (!fs::exists(srcRoot / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(srcRoot / top))
      if (entry.is_regular_file() && isSource(entry.path())) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> out;
  for (const auto& f : files) checker.checkFile(f, out);
  return out;
}

std::vector<std::string> platformHeadersReachingLibraries(const fs::path& srcRoot) {
  // The empty folder list is fine here because headerReaches does not look at the ranks.
  Checker checker(srcRoot, {});
  std::vector<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(srcRoot / "platform"))
    if (entry.is_regular_file() && entry.path().extension() == ".h") {
      const std::string rel = fs::relative(entry.path(), srcRoot).generic_string();
      if (checker.headerReaches(rel)) out.push_back(rel);
    }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace pim::architecture
