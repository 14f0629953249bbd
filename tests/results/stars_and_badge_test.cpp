// The star display in its two uses (the results screen's star TV, lit star by star for this
// run; the level maps' icons of the stored best stars), the well-done badge of the levels,
// started by name as the hero starts it, and the rigs of the results screen.

#include <cmath>
#include <fstream>
#include <vector>

#include "platform/anim/skeleton_instance.h"
#include "platform/anim/skeleton_loader.h"
#include "results_fixture.h"

namespace pim::results::testing {
namespace {

// Builds the star TV with its three stars as children in the idle animation, so a change to
// "action" marks the moment a star lights. No levelNumber is given here, unlike the map icons
// further down.
Json starsTv() {
  Json stars = Json::array();
  for (int n = 1; n <= 3; ++n)
    stars.push_back({{"name", "tvStar" + std::to_string(n)},
                     {"components", {{{"type", "SkeletonRenderer"}, {"skeleton", "tvStar"}, {"animation", "idle"}}}}});
  return {{"name", "TVStars"},
          {"components",
           {{{"type", "AudioSource"}},
            {{"type", "GetStars"}, {"star1", "star1"}, {"star2", "star2"}, {"star3", "star3"}}}},
          {"children", stars}};
}

// The two star counts differ in most cases, so that a display which used the stored best instead
// of the run's stars would be noticed.
struct StarCase {
  int runStars;
  int storedBest;
  std::vector<int> litAtFrame;  // frame after startShow at which star n lights (0 = never)
};

class StarTvTest : public ResultsTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarTvTest, LightsThisRunsStarsAThirdOfASecondApart) {
  const StarCase& c = GetParam();
  writeScene("Stars", Json({{"objects", {starsTv()}}}).dump());
  // One entry for each of the thirteen levels, counted from zero, so level 5 is entry 4.
  Json best = Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  best[4] = c.storedBest;
  const Json report = run({{"currentLevelNumber", 5}, {"currentLevelStars", c.runStars}, {"levelsStars", best}},
                          {{{"load", "Stars"}}, {{"frames", 1}}});
  ASSERT_TRUE(report["ok"]) << failures(report);
  call("TVStars", "GetStars", "startShow");
  std::vector<int> litAt(3, 0);
  // Frames are counted from 1, the first one after startShow. The last star is due at frame 54;
  // going on to 90 also catches a star that lights late or should not light at all. Only the first
  // frame at which a star is seen in "action" is kept.
  for (int frame = 1; frame <= 90; ++frame) {
    frames(1);
    for (int n = 1; n <= 3; ++n)
      if (litAt[n - 1] == 0 &&
          read("TVStars/tvStar" + std::to_string(n) + "/SkeletonRenderer.animation") == "action")
        litAt[n - 1] = frame;
  }
  EXPECT_EQ(litAt, c.litAtFrame);
  // The display must come back to "wait" whatever the number of stars, including none.
  EXPECT_EQ(read("TVStars/GetStars.status"), "wait");
}

// 0.3 s is 18 frames of 1/60 s.
INSTANTIATE_TEST_SUITE_P(Runs, StarTvTest,
                         ::testing::Values(StarCase{0, 3, {0, 0, 0}}, StarCase{1, 3, {18, 0, 0}},
                                           StarCase{2, 2, {18, 36, 0}}, StarCase{3, 1, {18, 36, 54}}),
                         [](const auto& tc) {
                           // Gives names such as "Run0Best3". Each pair of values may appear only
                           // once in the list, since test names must be unique.
                           return "Run" + std::to_string(tc.param.runStars) + "Best" +
                                  std::to_string(tc.param.storedBest);
                         });

// Level-map icons: in a level-map scene, an open level's icons show its stored best stars.
struct MapCase {
  // The scene name is part of the case because it decides whether the icons are filled at all.
  const char* scene;
  int levelState;  // levels[3]
  int stars;       // levelsStars[3]
  std::vector<bool> full;
};

class MapStarsTest : public ResultsTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(MapStarsTest, AnOpenLevelShowsItsStoredStars) {
  const MapCase& c = GetParam();
  // The icons are separate root objects found by name, the star's number followed by the level's:
  // level 4 has mapStar14, mapStar24 and mapStar34. They start with the empty picture, so a full
  // one can only come from the script.
  Json objects = {{{"name", "Level4"},
                   {"components", {{{"type", "GetStars"}, {"levelNumber", 4}, {"starFull", "results/star/map_star_full"}}}}}};
  for (int n = 1; n <= 3; ++n)
    objects.push_back({{"name", "mapStar" + std::to_string(n) + "4"},
                       {"components", {{{"type", "SpriteRenderer"}, {"sprite", "results/star/map_star_empty"}}}}});
  writeScene(c.scene, Json({{"objects", objects}}).dump());
  // Levels count from zero here too, so level 4 is entry 3, and its state and stars are
  // overwritten with those of the case. The levels before it hold three stars, so reading a
  // neighbouring entry below would give a wrong picture.
  Json levels = Json::array({2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  levels[3] = c.levelState;
  Json stars = Json::array({3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  stars[3] = c.stars;
  const Json report = run({{"levels", levels}, {"levelsStars", stars}}, {{{"load", c.scene}}, {{"frames", 1}}});
  ASSERT_TRUE(report["ok"]) << failures(report);
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(read("mapStar" + std::to_string(n) + "4/SpriteRenderer.sprite"),
              c.full[static_cast<size_t>(n - 1)] ? "results/star/map_star_full" : "results/star/map_star_empty")
        << "star " << n;
}

// States 1 and 2 both count as open. State 0 leaves the icons empty although three stars are
// stored, and so does a scene that is not a level map, even with an open level.
INSTANTIATE_TEST_SUITE_P(Maps, MapStarsTest,
                         ::testing::Values(MapCase{"LevelMap", 2, 2, {true, true, false}},
                                           MapCase{"LevelMapRussia", 1, 1, {true, false, false}},
                                           MapCase{"LevelMapJapan", 2, 3, {true, true, true}},
                                           MapCase{"LevelMap", 0, 3, {false, false, false}},
                                           MapCase{"NotALevelMap", 2, 3, {false, false, false}}),
                         [](const auto& tc) {
                           return std::string(tc.param.scene) + "_" + std::to_string(tc.param.levelState) + "_" +
                                  std::to_string(tc.param.stars);
                         });

// The badge every level includes ("wellDone" prefab), started through its reflected operation.
class WellDoneTest : public ResultsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WellDoneTest, GrowsPastDoubleShrinksAndSettlesAtOne) {
  const bool hiRes = GetParam();
  // The prefab comes from the real assets, which the fixture links into the temporary root, so
  // this checks the badge as the levels use it.
  writeScene("Level", R"({"objects": [{"prefab": "wellDone"}]})");
  const Json report = run({{"hiResScreen", hiRes}}, {{{"load", "Level"}}, {{"frames", 2}}});
  ASSERT_TRUE(report["ok"]) << failures(report);
  EXPECT_EQ(read("wellDone/WellDoneScript.currentStatus"), "wait");
  EXPECT_EQ(read("wellDone.scale")[0], 0.0f) << "the badge is invisible until the exit";
  call("wellDone", "WellDoneScript", "startWellDone");
  std::vector<std::string> phases;
  // The starting values lie outside the range the badge reaches, so the first reading replaces
  // them.
  float largest = 0, smallest = 10;
  int upFrames = 0;
  for (int i = 0; i < 200 && read("wellDone/WellDoneScript.currentStatus") != "stop"; ++i) {
    // The status is read before the frame and the scale after it, so each scale belongs to the
    // phase that produced it. As the loop ends on "stop", that status is not in the list.
    const std::string now = read("wellDone/WellDoneScript.currentStatus").get<std::string>();
    if (phases.empty() || phases.back() != now) phases.push_back(now);
    if (now == "up") ++upFrames;
    frames(1);
    const float s = read("wellDone.scale")[0].get<float>();
    largest = std::max(largest, s);
    // The growing phase is left out because the badge starts from 0, which would hide how far it
    // shrinks afterwards.
    if (now != "up") smallest = std::min(smallest, s);
  }
  EXPECT_EQ(phases, (std::vector<std::string>{"up", "down", "upBack"}));
  EXPECT_EQ(read("wellDone/WellDoneScript.currentStatus"), "stop");
  EXPECT_GT(largest, 2.0f);
  EXPECT_LT(smallest, 0.7f);
  // Compared without a tolerance: the badge must be set to exactly 1 at the end, not merely come
  // close to it.
  EXPECT_EQ(read("wellDone.scale"), Json::array({1.0f, 1.0f, 1.0f}));
  frames(1);
  if (!hiRes) maybeSave("well_done_badge");
  // 0.1 a frame (0.2 on a high-resolution screen) up to 2: 20 or 21 frames (10 or 11), by rounding.
  EXPECT_NEAR(upFrames, hiRes ? 10.5 : 20.5, 0.6);
}

// Bool() runs the test with false and with true, that is, on both kinds of screen.
INSTANTIATE_TEST_SUITE_P(Screens, WellDoneTest, ::testing::Bool(),
                         [](const auto& tc) { return tc.param ? "HighResolution" : "Normal"; });

// The rigs of the results screen carry the animations the screen plays and name only images
// that exist.
TEST(ResultsRigs, EveryAnimationIsThereMovesAndEveryImageExists) {
  struct Rig {
    const char* name;
    std::vector<const char*> animations;
  };
  for (const Rig& r : {Rig{"newsReader", {"anim_idle", "anim_speak"}}, Rig{"tvStar", {"idle", "action"}}}) {
    // The rigs are loaded from the source tree without an engine or a scene, which is why this is
    // a plain TEST with no fixture.
    const anim::LoadResult loaded =
        anim::SkeletonLoader::loadFile(anim::SkeletonLoader::pathFor(PIM_SOURCE_DIR "/assets", r.name));
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // A region name is also the path of its picture below the art folder, so
    // "results/star/star_full" needs results/star/star_full.svg.
    for (const std::string& region : loaded.data->regionNames())
      EXPECT_TRUE(std::ifstream(std::string(PIM_SOURCE_DIR "/assets/art/") + region + ".svg").good())
          << r.name << ": " << region;
    for (const char* animation : r.animations) {
      anim::SkeletonInstance s(loaded.data);
      s.setAnimation(animation, false);
      const auto first = s.drawList();
      // The middle is compared with the start because an animation made to loop can end on its
      // first pose, which would look like no movement.
      s.setTime(s.duration() * 0.5f);
      const auto middle = s.drawList();
      // A different number of drawn parts already counts as movement. The loop is then skipped,
      // which also keeps the index inside both lists.
      bool moved = first.size() != middle.size();
      for (size_t i = 0; !moved && i < first.size(); ++i) {
        const auto a = anim::corners(first[i]), b = anim::corners(middle[i]);
        // A part has moved when one of its four corners has shifted by more than 0.005; smaller
        // shifts are taken as rounding. A swapped picture counts as well, even if the part stays
        // in place.
        for (size_t k = 0; k < 4; ++k) moved = moved || (a[k] - b[k]).length() > 0.005f;
        moved = moved || first[i].region != middle[i].region;
      }
      EXPECT_TRUE(moved) << r.name << " " << animation << " moves";
    }
  }
  // A won star stays gold after its animation: the last pose shows the full star.
  const anim::LoadResult star =
      anim::SkeletonLoader::loadFile(anim::SkeletonLoader::pathFor(PIM_SOURCE_DIR "/assets", "tvStar"));
  anim::SkeletonInstance s(star.data);
  s.setAnimation("action", false);
  s.update(2.0f);
  bool full = false;
  for (const auto& d : s.drawList()) full = full || d.region == "results/star/star_full";
  EXPECT_TRUE(full);
}

}  // namespace
}  // namespace pim::results::testing

namespace pim::results::testing {
namespace {

// A trophy on a showcase slot pops up the first time it is seen, but only once no gadget or
// costume unlock window is on screen; seen once, it never pops up again.
TEST_F(ResultsTest, ATrophyPopsUpOnceWhenNoUnlockWindowIsOpen) {
  // The gadget window at the origin counts as open, and the costume window at y -20 as closed. The
  // slot's trophy must wait for the first one.
  writeScene("Room", R"({"objects": [
    {"name": "newGadgetWindow", "position": [0, 0]},
    {"name": "newCostumeWindow", "position": [0, -20]},
    {"name": "Slot1", "components": [{"type": "AudioSource", "clip": "trophyAppear"},
                                     {"type": "TrophyAppearScript", "slotNumber": 0, "isSlotTrophy": true}]}]})");
  // Trophy numbers in the slots count from 1, while the script's trophyNumber and firstOpenTrophy
  // count from 0: trophy 4 is entry 3. The flag is already set while the trophy is still waiting
  // for the window.
  const Json report = run({{"trophySlots", {4, -1, -1}}}, {{{"load", "Room"}}, {{"frames", 30}}});
  ASSERT_TRUE(report["ok"]) << failures(report);
  EXPECT_EQ(read("GlobalGameSettings.firstOpenTrophy")[3], 1);
  EXPECT_EQ(read("Slot1/TrophyAppearScript.trophyNumber"), 3);
  EXPECT_EQ(read("Slot1/TrophyAppearScript.currentStatus"), "checkForNewWindows") << "waits for the gadget window";
  EXPECT_EQ(read("Slot1.scale")[0], 0.0f);
  std::string error;
  // Moving the window to y -20 is what closes it for the script; the object itself stays in the
  // scene.
  ASSERT_TRUE(harness->write("newGadgetWindow.position", Json::array({0, -20, 0}), error)) << error;
  std::vector<std::string> phases;
  float largest = 0;
  for (int i = 0; i < 200 && read("Slot1/TrophyAppearScript.currentStatus") != "stop"; ++i) {
    frames(1);
    // Here the status is read after the frame, so the final "stop" is in the list, unlike in the
    // badge's loop.
    const std::string now = read("Slot1/TrophyAppearScript.currentStatus").get<std::string>();
    if (phases.empty() || phases.back() != now) phases.push_back(now);
    largest = std::max(largest, read("Slot1.scale")[0].get<float>());
  }
  EXPECT_EQ(phases, (std::vector<std::string>{"up", "down", "upBack", "stop"}));
  EXPECT_GT(largest, 1.5f);
  // A trophy settles at 0.9 in x and y, not at 1 as the badge does.
  EXPECT_EQ(read("Slot1.scale"), Json::array({0.9f, 0.9f, 1.0f}));

  // The next visit of the room: the trophy is simply there.
  ASSERT_FALSE(harness->engine()->loadSceneNow("Room").has_value());
  // The global fields outlive the scene change, so the flag for trophy 4 is still set and the slot
  // stays in "wait" even after the same 30 frames.
  frames(30);
  EXPECT_EQ(read("Slot1/TrophyAppearScript.currentStatus"), "wait");
  call("Slot1", "TrophyAppearScript", "startNewTrophy", {4});
  EXPECT_EQ(read("Slot1/TrophyAppearScript.currentStatus"), "wait") << "seen once: never again";
  // Trophy 5 is entry 4, which is not yet marked as seen, so the same call that did nothing for
  // trophy 4 now starts the appearance with its delay.
  call("Slot1", "TrophyAppearScript", "startNewTrophy", {5});
  EXPECT_EQ(read("Slot1/TrophyAppearScript.currentStatus"), "delay") << "a trophy not yet seen pops up";
}

}  // namespace
}  // namespace pim::results::testing
