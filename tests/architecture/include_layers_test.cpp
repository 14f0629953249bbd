// The layering of the source tree holds: game folders include only the folders below them,
// platform code never includes game code, and game code never reaches SDL, Box2D, SQLite or
// curl, not even through a platform header. The checker itself is tried on small trees first,
// so a checker that finds nothing cannot pass for a clean tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "architecture/include_rules.h"
#include "support/temp_dir.h"

namespace pim::architecture {
namespace {

namespace fs = std::filesystem;

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

TEST(IncludeRules, TheSourceTreeKeepsItsLayers) {
  const fs::path source = PIM_SOURCE_DIR;
  const auto folders = gameFolders(source / "src/game/CMakeLists.txt");
  ASSERT_GE(folders.size(), 2u) << "PIM_GAME_FOLDERS not found in src/game/CMakeLists.txt";
  EXPECT_EQ(folders.front(), "state");
  const auto violations = includeViolations(source / "src", folders);
  EXPECT_TRUE(violations.empty()) << joined(violations);
}

// Game code may include any platform header but the back ends'. A new header that pulls in a
// library (as the widget text once did, for the name of a font) must either lose that include
// or be named here as a back-end header, on purpose.
TEST(IncludeRules, OnlyBackEndHeadersOfThePlatformReachLibraries) {
  const std::vector<std::string> backEnds = {
      "platform/physics/detail/box2d_callbacks.h",
      "platform/render/render_context.h",
      "platform/render/sdl_handles.h",
      "platform/render/software_device.h",
      "platform/render/software_raster.h",
      "platform/render/svg_raster.h",
      "platform/render/text_cache.h",
      "platform/render/texture_cache.h",
      "platform/render/window_device.h",
      "platform/services/screen_painter.h",
  };
  const auto reaching = platformHeadersReachingLibraries(fs::path(PIM_SOURCE_DIR) / "src");
  for (const auto& header : reaching)
    EXPECT_NE(std::find(backEnds.begin(), backEnds.end(), header), backEnds.end())
        << header << " reaches SDL, Box2D, SQLite or curl headers; game code could include it";
  for (const auto& header : backEnds)  // the list stays exact
    EXPECT_NE(std::find(reaching.begin(), reaching.end(), header), reaching.end())
        << header << " no longer reaches a library";
}

struct Tree {
  const char* name;
  std::vector<std::pair<const char*, const char*>> files;  // path under src/, contents
  const char* expected;                                    // "" = no violation
};

class IncludeRuleCases : public ::testing::TestWithParam<Tree> {};

TEST_P(IncludeRuleCases, FindEveryBrokenRule) {
  testing::TempDir dir;
  const fs::path src = dir.path() / "src";
  auto write = [&](const std::string& rel, const std::string& text) {
    fs::create_directories((src / rel).parent_path());
    std::ofstream(src / rel) << text;
  };
  write("game/CMakeLists.txt", "# shop would be first in a comment\nset(PIM_GAME_FOLDERS state ads\n  hero shop)\n");
  for (auto& [path, text] : GetParam().files) write(path, text);
  const auto folders = gameFolders(src / "game/CMakeLists.txt");
  ASSERT_EQ(folders, (std::vector<std::string>{"state", "ads", "hero", "shop"}));
  const auto found = includeViolations(src, folders);
  const std::string expected = GetParam().expected;
  if (expected.empty()) {
    EXPECT_TRUE(found.empty()) << joined(found);
  } else {
    ASSERT_EQ(found.size(), 1u) << joined(found);
    EXPECT_NE(found[0].find(expected), std::string::npos) << found[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Trees, IncludeRuleCases,
    ::testing::Values(
        Tree{"DownwardIsFine",
             {{"game/hero/pim.h",
               "#include \"game/state/money.h\"\n#include \"game/ads/ad.h\"\n#include \"game/hero/other.h\"\n"},
              {"game/state/money.h", "#pragma once\n"}},
             ""},
        Tree{"UpwardIsRefused",
             {{"game/ads/ad.cpp", "  #  include \"game/hero/pim_script.h\"\n"}},
             "src/game/ads/ad.cpp:1: game/hero/pim_script.h: ads comes before hero"},
        Tree{"UnknownFolder", {{"game/hero/a.cpp", "#include \"game/loot/b.h\"\n"}}, "\"loot\" is not a folder"},
        Tree{"PlatformIncludesGame",
             {{"platform/core/x.cpp", "#include \"game/state/money.h\"\n"}},
             "platform code includes game code"},
        Tree{"DirectLibraryHeader", {{"game/state/s.cpp", "#include <box2d/box2d.h>\n"}}, "reaches Box2D headers"},
        Tree{"LibraryHeaderThroughPlatform",
             {{"game/shop/s.cpp", "#include \"platform/ui/text.h\"\n"},
              {"platform/ui/text.h", "#include \"platform/render/cache.h\"\n"},
              {"platform/render/cache.h", "#include <SDL.h>\n"}},
             "reaches SDL headers through platform/ui/text.h → platform/render/cache.h → <SDL.h>"},
        Tree{"PlatformSourceFilesMayUseLibraries",
             {{"game/state/s.cpp", "#include \"platform/net/http.h\"\n"},
              {"platform/net/http.h", "#pragma once\n"},
              {"platform/net/http.cpp", "#include <curl/curl.h>\n#include <sqlite3.h>\n"}},
             ""}),
    [](const ::testing::TestParamInfo<Tree>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pim::architecture
