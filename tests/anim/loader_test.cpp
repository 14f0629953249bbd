// The skeleton file checks: each broken document gives an error naming the file, the element and
// the field, and loading never throws.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/anim/skeleton_instance.h"
#include "platform/anim/skeleton_loader.h"
#include "platform/core/log.h"
#include "rig_fixture.h"

namespace pim::anim {
namespace {

using Json = nlohmann::json;

// Feeds the skeleton loader one small valid document, damaged in one way per case, and checks the
// error text that comes back. Parsing reports failure through its result and does not throw, while
// the loaders that return a rig directly log the error and hand back a placeholder. Later tests
// cover cut-off text, absent files, extreme numbers, deep nesting and names that leave their
// folder. The parts of the base document refer to each other by name (slot "hand" sits on bone
// "arm" and shows "dot"), and the cases address them by name and index, so changing it means
// checking each case.
Json validDoc() {
  return Json::parse(R"({
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1}],
    "slots": [{"name": "hand", "bone": "arm", "attachment": "dot"}],
    "skins": {"default": {"hand": {"dot": {"region": "fx/dot", "width": 1, "height": 1}}}},
    "animations": {"walk": {"duration": 1, "loop": true,
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 10}]}},
      "slots": {"hand": {"attachment": [{"time": 0, "name": "dot"}]}}}}
  })");
}

// The damage function edits a document in place, and expected is a fragment of the message, so
// wording after that fragment may change freely.
struct BadCase {
  const char* what;
  std::function<void(Json&)> damage;
  const char* expected;
};

TEST(SkeletonLoader, TheValidBaseDocumentLoads) {
  // The path only labels the result here, since the text is passed in directly. The rig's name is
  // taken from it without folder and extension, giving "bad".
  const LoadResult r = SkeletonLoader::parse(validDoc().dump(), "assets/skeletons/bad.json");
  // Stops the test on failure, because the lines below dereference the data.
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.data->name(), "bad");
  EXPECT_EQ(r.data->bones().size(), 2u);
  EXPECT_NE(r.data->findAnimation("walk"), nullptr);
}

TEST(SkeletonLoader, BrokenDocumentsNameTheElementAndField) {
  // Messages identify an element by name when it has one and by index when it does not: "bone
  // 'arm'", but "bone #1" once its name is erased. A parent must be listed earlier, so root naming
  // arm fails even though arm exists; this order also rules out parent cycles.
  const BadCase cases[] = {
      {"top level", [](Json& d) { d = Json::array(); }, "document: the top level must be an object"},
      {"no bones", [](Json& d) { d.erase("bones"); }, "document: field 'bones' is missing"},
      {"unknown top field", [](Json& d) { d["bonez"] = 1; }, "document: unknown field 'bonez'"},
      {"bone name", [](Json& d) { d["bones"][1].erase("name"); }, "bone #1: field 'name' is missing"},
      {"bone number", [](Json& d) { d["bones"][1]["x"] = "far"; }, "bone 'arm': field 'x' must be a number"},
      {"bone typo", [](Json& d) { d["bones"][1]["rotaton"] = 3; }, "bone 'arm': unknown field 'rotaton'"},
      {"bone parent", [](Json& d) { d["bones"][1]["parent"] = "body"; },
       "bone 'arm': field 'parent': no bone 'body' is listed before it"},
      {"bone parent order", [](Json& d) { d["bones"][0]["parent"] = "arm"; },
       "bone 'root': field 'parent': no bone 'arm'"},
      {"bone duplicate", [](Json& d) { d["bones"][1]["name"] = "root"; }, "bone 'root': the name is used"},
      {"slot bone", [](Json& d) { d["slots"][0]["bone"] = "paw"; }, "slot 'hand': field 'bone': no bone 'paw'"},
      {"slot colour", [](Json& d) { d["slots"][0]["color"] = "zz00zz"; }, "slot 'hand': field 'color' must be"},
      {"slot attachment", [](Json& d) { d["slots"][0]["attachment"] = "claw"; },
       "slot 'hand': field 'attachment': no skin defines 'claw'"},
      {"skin slot",
       [](Json& d) {
         // The double braces build an object with the single key "tail", for which the base
         // document has no slot.
         d["skins"]["red"] = {{"tail", Json::object()}};
       },
       "skin 'red', slot 'tail': no such slot"},
      {"attachment width", [](Json& d) { d["skins"]["default"]["hand"]["dot"].erase("width"); },
       "skin 'default', slot 'hand', attachment 'dot': field 'width' is missing"},
      {"attachment height", [](Json& d) { d["skins"]["default"]["hand"]["dot"]["height"] = 0; },
       "attachment 'dot': fields 'width' and 'height' must be above 0"},
      {"attachment region", [](Json& d) { d["skins"]["default"]["hand"]["dot"]["region"] = ""; },
       "attachment 'dot': field 'region' must be a non-empty string"},
      {"attachment pivot", [](Json& d) { d["skins"]["default"]["hand"]["dot"]["pivot"] = {1}; },
       "attachment 'dot': field 'pivot' must be [x, y]"},
      {"bare region",
       [](Json& d) {
         // Gives the attachment as a plain string in place of an object. The parser recognises
         // this short form and answers with its own message instead of a general type error.
         d["skins"]["red"] = {{"hand", {{"claw", "fx/claw"}}}};
       },
       "skin 'red', slot 'hand', attachment 'claw': a bare region name needs"},
      {"duration", [](Json& d) { d["animations"]["walk"].erase("duration"); },
       "animation 'walk': field 'duration' is missing"},
      {"negative duration", [](Json& d) { d["animations"]["walk"]["duration"] = -1; },
       "animation 'walk': field 'duration' must be above 0"},
      {"loop", [](Json& d) { d["animations"]["walk"]["loop"] = "yes"; },
       "animation 'walk': field 'loop' must be true or false"},
      {"timeline bone",
       [](Json& d) { d["animations"]["walk"]["bones"]["tail"] = d["animations"]["walk"]["bones"]["arm"]; },
       "animation 'walk', bone 'tail': no such bone"},
      {"key time", [](Json& d) { d["animations"]["walk"]["bones"]["arm"]["rotate"][1]["time"] = 2; },
       "animation 'walk', bone 'arm', rotate key 1: field 'time' must be within 0..1"},
      {"key order",
       [](Json& d) {
         // Both times stay inside the duration of 1, so the range check passes and only the order
         // check can refuse the second key, which goes back from 1 to 0.5.
         d["animations"]["walk"]["bones"]["arm"]["rotate"][0]["time"] = 1;
         d["animations"]["walk"]["bones"]["arm"]["rotate"][1]["time"] = 0.5;
       },
       "rotate key 1: field 'time' is earlier than the key before it"},
      {"key value", [](Json& d) { d["animations"]["walk"]["bones"]["arm"]["rotate"][0].erase("angle"); },
       "animation 'walk', bone 'arm', rotate key 0: field 'angle' is missing"},
      {"empty keys", [](Json& d) { d["animations"]["walk"]["bones"]["arm"]["rotate"] = Json::array(); },
       "animation 'walk', bone 'arm', rotate: must be a non-empty array of keys"},
      {"curve name", [](Json& d) { d["animations"]["walk"]["bones"]["arm"]["rotate"][0]["curve"] = "bouncy"; },
       "rotate key 0: field 'curve' 'bouncy' is not one of"},
      {"curve range",
       [](Json& d) {
         // The four numbers are x1, y1, x2, y2, so x1 = 2 is the fault. With both x values within
         // 0..1 the curve never turns back in time and has one value at each moment.
         d["animations"]["walk"]["bones"]["arm"]["rotate"][0]["curve"] = {2, 0, 0.5, 1};
       },
       "rotate key 0: field 'curve' needs x1 and x2 within 0..1"},
      {"timeline typo", [](Json& d) { d["animations"]["walk"]["bones"]["arm"]["rotation"] = Json::array(); },
       "animation 'walk', bone 'arm': unknown field 'rotation'"},
      {"attachment key", [](Json& d) { d["animations"]["walk"]["slots"]["hand"]["attachment"][0]["name"] = "claw"; },
       "animation 'walk', slot 'hand', attachment key 0: field 'name': no skin defines 'claw'"},
      {"colour key",
       [](Json& d) {
         // The extra pair of braces makes an array holding one key object, so the key is well
         // formed apart from its missing colour.
         d["animations"]["walk"]["slots"]["hand"]["color"] = {{{"time", 0}}};
       },
       "animation 'walk', slot 'hand', color key 0: field 'color' is missing"},
      {"event name",
       [](Json& d) {
         // Again an array with one key. Its time of 0.5 is valid, which leaves the absent name as
         // the only fault.
         d["animations"]["walk"]["events"] = {{{"time", 0.5}}};
       },
       "animation 'walk', events key 0: field 'name' is missing"},
  };
  for (const BadCase& c : cases) {
    // Each case starts from a fresh document, so damage does not add up from one case to the next.
    Json doc = validDoc();
    c.damage(doc);
    // Declared outside the macro because the assignment inside it runs in a block of its own, and
    // the checks below need the result.
    LoadResult r;
    // Turning the document back into text sends it through the same parse step as a file's
    // contents.
    EXPECT_NO_THROW(r = SkeletonLoader::parse(doc.dump(), "assets/skeletons/bad.json")) << c.what;
    EXPECT_FALSE(r.ok()) << c.what;
    // Searching backwards from position 0 can match only at position 0, so this tests that the
    // message starts with the file name.
    EXPECT_EQ(r.error.rfind("assets/skeletons/bad.json: ", 0), 0u) << c.what << ": " << r.error;
    EXPECT_NE(r.error.find(c.expected), std::string::npos)
        << c.what << "\n  got:  " << r.error << "\n  want: " << c.expected;
  }
}

TEST(SkeletonLoader, SyntaxErrorsAndTruncatedFilesAreErrorsNotCrashes) {
  const std::string text = testing::kFixtureRig;
  // Starts with empty text and cuts every 7 characters, landing at varied points inside strings,
  // numbers and brackets. The cut stays below the full size, so the complete rig is never tried.
  for (size_t cut = 0; cut < text.size(); cut += 7) {
    LoadResult r;
    EXPECT_NO_THROW(r = SkeletonLoader::parse(text.substr(0, cut), "cut.json"));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error.rfind("cut.json: ", 0), 0u) << r.error;
  }
  EXPECT_NE(SkeletonLoader::parse("{\"bones\": [", "x.json").error.find("not valid JSON"), std::string::npos);
}

TEST(SkeletonLoader, MissingFileGivesAnErrorAndAPlaceholder) {
  const LoadResult r = SkeletonLoader::loadFile("assets/skeletons/no_such_rig.json");
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error, "assets/skeletons/no_such_rig.json: cannot open the skeleton file");

  // Begins after the plain loadFile call, so the error found below belongs to loadOrPlaceholder.
  log::Capture capture;
  auto stand_in = SkeletonLoader::loadOrPlaceholder("assets/skeletons/no_such_rig.json");
  ASSERT_NE(stand_in, nullptr);
  EXPECT_TRUE(capture.contains("no_such_rig.json: cannot open", log::Level::Error));
  SkeletonInstance s(stand_in);
  // The placeholder lacks the requested animation and refuses it, but still draws one item.
  // Callers thus get something visible and need no null check.
  EXPECT_FALSE(s.setAnimation("anim_idle1", true));
  ASSERT_EQ(s.drawList().size(), 1u);
  EXPECT_EQ(s.drawList()[0].region, "missing");
}

TEST(SkeletonLoader, HugeNumbersDeepNestingAndEscapingNamesAreErrors) {
  std::string huge = validDoc().dump();
  // Edited as text because 1e400 is beyond what a double can hold, so it could not be stored in
  // the document and written out again. The 5 is the length of "x":1 with its quotes, which relies
  // on dump() adding no spaces.
  huge.replace(huge.find("\"x\":1"), 5, "\"x\":1e400");
  LoadResult r;
  EXPECT_NO_THROW(r = SkeletonLoader::parse(huge, "huge.json"));
  EXPECT_NE(r.error.find("huge.json: not valid JSON: number out of range"), std::string::npos) << r.error;

  // Builds 60000 nested arrays. The parser has to answer with its depth limit, as recursing
  // through all of them could exhaust the stack.
  const std::string deep = "{\"bones\": " + std::string(60000, '[') + std::string(60000, ']') + "}";
  EXPECT_NO_THROW(r = SkeletonLoader::parse(deep, "deep.json"));
  EXPECT_NE(r.error.find("nested deeper than"), std::string::npos) << r.error.substr(0, 200);
  // Keeps the message short, so that the 120000 brackets are not quoted into the log.
  EXPECT_LT(r.error.size(), 300u);

  // A name that leaves the skeletons folder reads no file (the fixtures folder holds a rig one
  // level up that it would otherwise reach).
  log::Capture capture;
  auto stand_in = SkeletonLoader::loadByName(PIM_SOURCE_DIR "/tests/render/fixtures", "../skeletons/slider");
  ASSERT_NE(stand_in, nullptr);
  EXPECT_TRUE(capture.contains("leaves its asset folder", log::Level::Error)) << capture.text();
  // at(0) throws on an empty draw list, which fails the test instead of reading past the end.
  EXPECT_EQ(SkeletonInstance(stand_in).drawList().at(0).region, "missing");
  // Loads a rig from the same fixtures folder by its plain name, showing that real rigs there do
  // not draw "missing" and that the refusal above is due to the path.
  EXPECT_NE(SkeletonInstance(SkeletonLoader::loadByName(PIM_SOURCE_DIR "/tests/render/fixtures", "slider"))
                .drawList()
                .at(0)
                .region,
            "missing");
}

}  // namespace
}  // namespace pim::anim
