// Where the program finds its data, and which scenes a player may start.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/desktop/data_locator.h"
#include "app/desktop/scene_catalogue.h"
#include "support/temp_dir.h"

namespace pim::app {
namespace {

namespace fs = std::filesystem;

// Writes the scene index and no scene files. The default index names Probe both as a scene and as
// test-only. The temporary stream closes at the end of its statement, so the file is complete
// before anything reads it.
void makeData(const fs::path& root, const std::string& index = R"({"scenes": ["Room", "Probe"], "testOnly": ["Probe"]})") {
  fs::create_directories(root / "scenes");
  std::ofstream(root / "scenes" / "index.json") << index;
}

// A prefix with bin/ and share/pim as installed, a build tree with assets/ beside the program,
// and a checkout with assets/ in the working directory.
struct Layout {
  // Must stay the first member: members are initialised in the order they are declared, and the
  // paths below are built from it.
  testing::TempDir dir;
  fs::path prefix = dir.path() / "prefix";
  fs::path build = dir.path() / "build";
  fs::path checkout = dir.path() / "checkout";
  fs::path elsewhere = dir.path() / "elsewhere";
  Layout() {
    fs::create_directories(prefix / "bin");
    makeData(prefix / "share" / "pim");
    fs::create_directories(build);
    makeData(build / "assets");
    makeData(checkout / "assets");
    // Stays empty, to serve as a program or working directory where no data can be found.
    fs::create_directories(elsewhere);
  }
};

TEST(DataLocator, FindsTheDataOfEachLayoutFromAnyWorkingDirectory) {
  Layout l;
  // The three values are the data directory option, the program's directory and the working
  // directory. An empty option means that none was given.
  EXPECT_EQ(locateData({"", l.prefix / "bin", l.elsewhere}).root, l.prefix / "share" / "pim");
  EXPECT_EQ(locateData({"", l.build, l.elsewhere}).root, l.build / "assets");
  EXPECT_EQ(locateData({"", l.elsewhere, l.checkout}).root, l.checkout / "assets");
  // Next to the program comes before the working directory.
  EXPECT_EQ(locateData({"", l.prefix / "bin", l.checkout}).root, l.prefix / "share" / "pim");
}

TEST(DataLocator, DataDirWinsAndARelativeOneIsTakenFromTheWorkingDirectory) {
  Layout l;
  const DataLocation at = locateData({"../checkout/assets", l.prefix / "bin", l.elsewhere});
  // Paths compare by their text, so the result must come back with the ".." already resolved.
  // Taken from bin instead, the same option would lead to prefix/checkout/assets, which does not
  // exist.
  EXPECT_EQ(at.root, l.checkout / "assets");
  EXPECT_TRUE(at.warning.empty());
}

TEST(DataLocator, ADataDirWithoutDataIsReportedAndTheSearchGoesOn) {
  Layout l;
  // "nowhere" is never created, while elsewhere exists without an index. The two cases must give
  // different warnings.
  const DataLocation missing = locateData({(l.dir.path() / "nowhere").string(), l.prefix / "bin", l.elsewhere});
  EXPECT_EQ(missing.root, l.prefix / "share" / "pim");
  EXPECT_NE(missing.warning.find("nowhere: no such directory"), std::string::npos) << missing.warning;
  const DataLocation empty = locateData({l.elsewhere.string(), l.prefix / "bin", l.elsewhere});
  EXPECT_NE(empty.warning.find("holds no game data"), std::string::npos) << empty.warning;
}

TEST(DataLocator, NoDataAnywhereSaysWhereItLooked) {
  Layout l;
  // Program and working directory are the same empty folder, so every place searched comes up
  // without data.
  const DataLocation none = locateData({"", l.elsewhere, l.elsewhere});
  EXPECT_FALSE(none.found());
  const std::string text = none.describeFailure();
  EXPECT_NE(text.find((l.elsewhere / "assets").string()), std::string::npos) << text;
  EXPECT_NE(text.find("--data-dir"), std::string::npos) << text;
}

TEST(SceneCatalogue, PlayerScenesAndTestOnlyScenesAreToldApart) {
  testing::TempDir dir;
  makeData(dir.path());
  // Lies in the scenes folder but is not named in the index.
  std::ofstream(dir.path() / "scenes" / "Draft.json") << "{}";
  const SceneCatalogue c = SceneCatalogue::read(dir.path());
  EXPECT_EQ(c.playerScenes(), std::vector<std::string>{"Room"});
  EXPECT_EQ(c.testOnlyScenes(), std::vector<std::string>{"Probe"});
  // An empty refusal means that the scene may start. Room has no file here, so its entry in the
  // index is enough.
  EXPECT_EQ(c.refusal("Room"), "");
  EXPECT_EQ(c.refusal("Draft"), "");  // a scene file outside the index
  EXPECT_NE(c.refusal("Probe").find("test-only"), std::string::npos);
  // One letter off from Room: the answer must repeat the name as typed and list the scenes that
  // can be played.
  const std::string bad = c.refusal("Roon");
  EXPECT_NE(bad.find("no scene \"Roon\""), std::string::npos) << bad;
  EXPECT_NE(bad.find("scenes to play: Room"), std::string::npos) << bad;
  // A name with path parts is treated as unknown, even though its last part is a listed scene.
  EXPECT_NE(c.refusal("../scenes/Room").find("no scene"), std::string::npos);
}

TEST(SceneCatalogue, TheGamesOwnIndexOffersOnlyScenesThatShowSomething) {
  const SceneCatalogue c = SceneCatalogue::read(fs::path(PIM_SOURCE_DIR) / "assets");
  // These two must stop the test, because a catalogue that failed to load would have nothing to
  // compare and the loop would pass.
  ASSERT_TRUE(c.error().empty()) << c.error();
  ASSERT_FALSE(c.playerScenes().empty());
  for (const std::string& scene : c.testOnlyScenes())
    EXPECT_EQ(std::count(c.playerScenes().begin(), c.playerScenes().end(), scene), 0) << scene;
}

}  // namespace
}  // namespace pim::app
