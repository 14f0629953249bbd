// Scene and prefab data built to break the loader: numbers beyond range, wrong types in prefab
// merges, values that overflow floats, deep nesting, expansion bombs, names leaving the assets
// folder and unknown format versions. Each is refused with the file, object and field, the old
// scene stays, and nothing crashes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/json_read.h"
#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "test_components.h"

namespace pim::test {
namespace {

EngineConfig fixtures() {
  EngineConfig c;
  c.assetsRoot = std::string(PIM_SOURCE_DIR) + "/tests/core/fixtures";
  return c;
}

// Builds the long runs of brackets and letters that would be unreadable written out.
std::string repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// `levels` objects, each the only child of the one before.
std::string nestedObjects(int levels) {
  // The first loop opens the levels and the second closes them. For two levels the result is
  // {"objects":[{"name":"N0","children":[{"name":"N1","children":[]}]}]}, so the innermost object
  // has an empty child list.
  std::string doc = R"({"objects":[)";
  for (int i = 0; i < levels; ++i) doc += R"({"name":"N)" + std::to_string(i) + R"(","children":[)";
  for (int i = 0; i < levels; ++i) doc += "]}";
  return doc + "]}";
}

// One refused document and the error expected for it. The label also becomes part of the test name
// and the temp file name, so it must be unique and use only letters and digits. An object of "*"
// skips the path check; message needs to appear somewhere in the described error, not match it
// whole.
struct BadData {
  std::string label;
  std::string document;
  std::string object;
  std::string field;
  std::string message;
};

// GoogleTest finds this by argument lookup and prints the label for a failing case instead of
// dumping the struct.
void PrintTo(const BadData& c, std::ostream* os) { *os << c.label; }

class BadSceneData : public ::testing::TestWithParam<BadData> {};

TEST_P(BadSceneData, IsRefusedNamingFileObjectAndField) {
  const BadData& c = GetParam();
  Engine e(fixtures());
  // Load calls return an error when they fail and nothing when they succeed, so ASSERT_FALSE here
  // means the scene loaded.
  ASSERT_FALSE(e.loadSceneNow("Empty"));
  // An object made at run time is in no scene file. If a refused load had cleared the old scene,
  // even by reloading it afterwards, this object would be missing.
  e.createObject("Survivor");
  const std::string path = ::testing::TempDir() + "/bad_data_" + c.label + ".json";
  // The temporary stream closes at the end of the statement, so the document is fully on disk
  // before the loader opens it.
  std::ofstream(path) << c.document;
  log::Capture capture;
  auto err = e.loadSceneFileNow(path);
  ASSERT_TRUE(err) << c.label << " was accepted";
  if (c.object != "*") {
    EXPECT_EQ(err->objectPath, c.object) << err->describe();
  }
  EXPECT_EQ(err->field, c.field) << err->describe();
  EXPECT_NE(err->describe().find(c.message), std::string::npos) << err->describe();
  // The DeepArrays document holds over 117,000 brackets, so an error that echoed its input would
  // far exceed this bound.
  EXPECT_LT(err->describe().size(), 600u) << "the message quotes too much of the input";
  EXPECT_EQ(e.activeSceneName(), "Empty");
  EXPECT_NE(e.find("Survivor"), nullptr);
}

// The cases fail at different stages. 1e400 does not fit a double, so parsing itself fails and no
// object or field can be named. 1e39 fits a double but not a float, so it is caught when the field
// is read, with object and field known. 3e38 would still fit a float and 2e6 easily does, which
// shows that the accepted ranges end well below the float maximum. DeepMistypedField stays under
// the 256-level parse limit with its 200 arrays, so it reaches the type check instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneData,
    ::testing::Values(
        BadData{"HugePosition", R"({"objects":[{"name":"A","position":[1e400,0]}]})", "", "", "number out of range"},
        BadData{"HugeNumberInPrefabField",
                R"({"objects":[{"prefab":"Lamp","components":[{"type":"Tracer","label":1e999}]}]})", "", "",
                "number out of range"},
        BadData{"PrefabNameNotAString", R"({"objects":[{"prefab":"NumberName"}]})", "?", "name", "non-empty name"},
        BadData{"OverrideIntoNumberType",
                R"({"objects":[{"prefab":"Lamp","name":"L","children":[{"name":"c","components":[{"type":5}]}],)"
                R"("overrides":{"c":{"components":[{"type":"Image"}]}}}]})",
                "L/c", "components", "needs a \"type\" name"},
        BadData{"RotationBeyondFloat", R"({"objects":[{"name":"A","rotation":1e39}]})", "A", "rotation",
                "out of range"},
        BadData{"ScaleBeyondFloat", R"({"objects":[{"name":"A","scale":1e39}]})", "A", "scale", "out of range"},
        BadData{"ScaleListBeyondFloat", R"({"objects":[{"name":"A","scale":[1,3e38]}]})", "A", "scale", "out of range"},
        BadData{"HugeTransformValue", R"({"objects":[{"name":"A","position":[2e6,0]}]})", "A", "position",
                "out of range"},
        BadData{"FieldBeyondFloat",
                R"({"objects":[{"name":"A","components":[{"type":"Everything","size":[3e38,0]}]}]})", "A",
                "Everything.size", "out of range"},
        BadData{"NotFiniteAfterCast", R"({"objects":[{"name":"A","components":[{"type":"Everything","speed":1e39}]}]})",
                "A", "Everything.speed", "out of range"},
        BadData{"DeepArrays",
                R"({"objects":[{"name":"A","components":[{"type":"Everything","numbers":)" + repeat("[", 58700) +
                    repeat("]", 58700) + "}]}]}",
                "", "", "nested deeper than 256 levels"},
        BadData{"DeepMistypedField",
                R"({"objects":[{"name":"A","components":[{"type":"Everything","count":)" + repeat("[", 200) +
                    repeat("]", 200) + "}]}]}",
                "A", "Everything.count", "expected int"},
        BadData{"DeepObjects", nestedObjects(70), "*", "children", "objects nest deeper than 64 levels"},
        BadData{"RecursivePrefab", R"({"objects":[{"prefab":"Loop"}]})", "*", "prefab",
                "prefab instances nest deeper than 16 levels"},
        BadData{"PrefabLeavesFolder", R"({"objects":[{"prefab":"../scenes/Empty","name":"P"}]})", "P", "prefab",
                "leaves its asset folder"},
        BadData{"PrefabAbsolute", R"({"objects":[{"prefab":"/etc/passwd","name":"P"}]})", "P", "prefab",
                "absolute path"},
        BadData{"NewerVersion", R"({"version":2,"objects":[]})", "", "version", "newer than this game reads"},
        BadData{"VersionNotANumber", R"({"version":"one","objects":[]})", "", "version", "format version number"}),
    [](const auto& p) { return p.param.label; });

// "*" above: the deep cases' paths are long; this one checks where it starts.
TEST(BadSceneData, TheObjectDepthLimitNamesThePlace) {
  Engine e(fixtures());
  const std::string path = ::testing::TempDir() + "/deep_named.json";
  std::ofstream(path) << nestedObjects(70);
  auto err = e.loadSceneFileNow(path);
  ASSERT_TRUE(err);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(err->objectPath.rfind("N0/N1/N2/", 0), 0u) << err->describe();
  EXPECT_EQ(err->field, "children");
}

// Twenty lies between the limit of 16 for nested prefab instances and the limit of 64 for nested
// objects, so a loader that counted plain children as prefab instances would fail here.
TEST(BadSceneData, PlainObjectsNestFarBeyondThePrefabLimit) {
  // Twenty levels of plain children are a fine scene, prefab limit or not.
  Engine e(fixtures());
  const std::string path = ::testing::TempDir() + "/nested20.json";
  std::ofstream(path) << nestedObjects(20);
  auto err = e.loadSceneFileNow(path);
  ASSERT_FALSE(err) << err->describe();
  // The lookup walks the full path down to the innermost object, proving that no level was
  // dropped.
  EXPECT_NE(e.find("N0/N1/N2/N3/N4/N5/N6/N7/N8/N9/N10/N11/N12/N13/N14/N15/N16/N17/N18/N19"), nullptr);
}

TEST(BadSceneData, ScenesWithAndWithoutAVersionReadAlike) {
  Engine e(fixtures());
  // Both documents go through the same engine and the same file name, so the second pass also
  // replaces the scene left by the first.
  for (const char* doc : {R"({"objects":[{"name":"A","position":[1,2]}]})",
                          R"({"version":1,"objects":[{"name":"A","position":[1,2]}]})"}) {
    const std::string path = ::testing::TempDir() + "/versioned.json";
    std::ofstream(path) << doc;
    auto err = e.loadSceneFileNow(path);
    ASSERT_FALSE(err) << err->describe();
    ASSERT_NE(e.find("A"), nullptr);
    // A position with two numbers leaves z at 0.
    EXPECT_EQ(e.find("A")->transform().localPosition(), (Vec3{1, 2, 0}));
  }
  EXPECT_EQ(SceneLoader::currentFormatVersion(), 1);
}

TEST(BadSceneData, APrefabExpansionBombStopsAtTheObjectLimit) {
  // Eight prefabs of twelve instances of the next: 12^8 objects if nothing stopped it.
  namespace fs = std::filesystem;
  const fs::path root = fs::path(::testing::TempDir()) / "bomb_assets";
  fs::create_directories(root / "prefabs");
  fs::create_directories(root / "scenes");
  for (int level = 0; level < 8; ++level) {
    std::string doc = R"({"name":"B)" + std::to_string(level) + R"(","children":[)";
    // The last prefab, B7, gets no children, so the chain ends after eight levels. That is under
    // the prefab depth limit of 16, which means breadth has to stop this load: B4 alone would
    // appear 12 × 12 × 12 × 12 = 20736 times, already past 20000.
    for (int k = 0; k < 12 && level < 7; ++k)
      doc += std::string(k ? "," : "") + R"({"prefab":"B)" + std::to_string(level + 1) + R"(","name":"c)" +
             std::to_string(k) + "\"}";
    std::ofstream(root / "prefabs" / ("B" + std::to_string(level) + ".json")) << doc << "]}";
  }
  std::ofstream(root / "scenes" / "Bomb.json") << R"({"objects":[{"prefab":"B0"}]})";
  // The generated prefabs live in their own assets root, away from the shared fixtures.
  EngineConfig config;
  config.assetsRoot = root.string();
  Engine e(config);
  auto err = e.loadSceneNow("Bomb");
  ASSERT_TRUE(err);
  EXPECT_NE(err->message.find("more than 20000 objects"), std::string::npos) << err->describe();
  // A load that stops midway must leave none of the objects it had already expanded.
  EXPECT_TRUE(e.allObjects().empty());
}

TEST(BadSceneData, SceneNamesStayInsideTheScenesFolder) {
  Engine e(fixtures());
  ASSERT_FALSE(e.loadSceneNow("Empty"));
  // The list covers climbing out directly and from a subfolder, an absolute path, an empty name, a
  // backslash separator, and a "." segment that would stay inside the folder but is refused all
  // the same.
  for (const char* name : {"../../x", "/etc/hosts", "a/../../b", "", "..\\x", "./Empty"}) {
    auto err = e.loadSceneNow(name);
    ASSERT_TRUE(err) << name;
    EXPECT_EQ(err->field, "scene") << err->describe();
  }
  // A deferred load of a bad name is refused at the end of the frame the same way.
  int failed = 0;
  // loadScene only queues the request, so its failure is reported through this event and not by a
  // return value.
  e.sceneLoadFailed.subscribe([&](const LoadError&) { ++failed; });
  log::Capture capture;
  e.loadScene("../scenes/Empty");
  e.frame(1 / 60.0f);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(e.activeSceneName(), "Empty");
}

// Dots are refused as whole path segments, not as characters: "a.b" passes while "..", "x/.." and
// "x/./y" do not. Empty segments, colons and backslashes are refused too, so a name means the same
// on platforms with other path rules.
TEST(JsonRead, AssetNamesTable) {
  struct Case {
    const char* name;
    bool ok;
  };
  for (const Case& c : {Case{"Guard", true}, Case{"ui/button", true}, Case{"a.b", true}, Case{"..", false},
                        Case{"../x", false}, Case{"x/..", false}, Case{"x//y", false}, Case{"/abs", false},
                        Case{"C:x", false}, Case{"a\\b", false}, Case{"x/./y", false}, Case{"", false}})
    EXPECT_EQ(!checkAssetName(c.name).has_value(), c.ok) << c.name;
}

TEST(JsonRead, MessagesQuoteOnlyAShortExcerpt) {
  Json out;
  // An unquoted run of 100000 letters is a single invalid token, the worst case for a parser
  // message that quotes what it last read.
  const std::string longToken = "{\"a\": " + repeat("x", 100000) + "}";
  auto problem = parseJson(longToken, out);
  ASSERT_TRUE(problem);
  EXPECT_LT(problem->size(), 300u);
  // The value here is a valid string, so this checks shortening in describeJson apart from parse
  // errors.
  EXPECT_LT(describeJson(Json(repeat("y", 5000))).size(), 100u);
}

}  // namespace
}  // namespace pim::test
