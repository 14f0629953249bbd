// The menus from their real scene files, as a player walks them: from the start scene through
// the main menu, the global map and France's level map into the hero's room and back out to the
// main menu, once with the pointer and once with keys only; the intro comic of a first start;
// starting a level whose scene is not there; the locked-region popups with their rewarded
// unlock; the progress clears with their confirmation.

#include <vector>

#include "menus_fixture.h"

namespace pim::menus::testing {
namespace {

// The exact sequence of scenes both input variants must produce. Scenes passed on the way back are
// listed again because each return counts as a new entry, so one extra or skipped load fails the
// comparison.
const std::vector<std::string> kWalk = {"Start", "MainMenu", "GlobalMap", "LevelMap", "PimsRoom", "LevelMap",
                                        "GlobalMap", "MainMenu"};

// One way of driving the same walk. The name becomes the suffix of the test's name and the flag
// picks which of the two step lists is used at every stop.
struct WalkCase {
  const char* name;
  bool keys;
};

class MenuWalkTest : public MenusTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(MenuWalkTest, StartSceneToTheRoomAndBackToTheMainMenu) {
  const bool keys = GetParam().keys;
  // After loading Start the script names no further scene; the main menu has to come up by itself
  // within three frames. The persistent objects are checked here because the later screens are
  // reached without loading Start again.
  Json steps = {{{"load", "Start"}}, {{"frames", 3}},
                {{"expect", "GlobalGameSettings.currentGameScene"}, {"equals", "menu"}},
                {{"expect", "Inventory.exists"}, {"equals", true}},
                {{"expect", "AdManager.exists"}, {"equals", true}},
                {{"expect", "MediationAdController.exists"}, {"equals", true}}};
  // Adds one leg of the walk. Both variants are passed in but just the one matching the test
  // parameter is appended, then two frames give the next scene time to come up before its name is
  // checked.
  auto step = [&](const Json& pointer, const Json& byKeys, const char* scene) {
    append(steps, keys ? byKeys : pointer);
    steps.push_back({{"frames", 2}});
    steps.push_back({{"expect", "GlobalGameSettings.currentGameScene"}, {"equals", scene}});
  };
  // With keys, the first Return merely puts the focus on a button and the second one activates it.
  // The checks in between prove that the first press did not already start the game.
  Json mainToMap = key("Return");
  // The highlight must sit at (0.5, -1.2), the same point the pointer variant presses. The
  // single-element lists are wrapped in an array because append walks over its argument's
  // elements; a bare step object would be taken apart into its values.
  append(mainToMap, Json::array({{{"expect", "MainMenuInput/MenuFocus.focused"}, {"equals", "menuPlayButton"}},
                                 {{"expect", "FocusHighlight.position"}, {"equals", {0.5, -1.2, 0}}, {"tolerance", 1e-3}}}));
  append(mainToMap, key("Return"));
  step(press(0.5f, -1.2f), mainToMap, "global_map");

  Json globalToFrance = key("Return");
  // A single step goes in with push_back, which keeps the object whole, whereas key() returns an
  // array and so needs append.
  globalToFrance.push_back({{"expect", "GlobalMapManager/MenuFocus.focused"}, {"equals", "france_icon"}});
  append(globalToFrance, key("Return"));
  step(press(-4.9f, 0.3f), globalToFrance, "map");

  Json mapToRoom = key("Return");
  append(mapToRoom, key("Down"));  // from the training hall down to the room's entrance
  // Confirms where Down moved the focus before Return acts on it; otherwise a changed focus order
  // would show up later as a wrong scene instead of a wrong button.
  mapToRoom.push_back({{"expect", "MapInput/MenuFocus.focused"}, {"equals", "levelsSecretRoom"}});
  append(mapToRoom, key("Return"));
  step(press(5.76f, -1.35f), mapToRoom, "load");  // the room keeps the scene name the map left
  // Checked while still in the room, before the first step back: no pending changes are shown and
  // the main buttons stand at their home position.
  steps.push_back({{"expect", "PimRoomInput/PimRoomInputManagerScript.changesShow"}, {"equals", false}});
  steps.push_back({{"expect", "MainButtons.position"}, {"equals", {0, 0, 0}}, {"tolerance", 1e-3}});

  // The same corner point and the same key lead back from three different screens, so only the
  // expected scene name tells the legs apart. The order room, level map, global map must match the
  // tail of kWalk.
  step(press(-6.35f, 3.3f), key("Escape"), "map");
  step(press(-6.35f, 3.3f), key("Escape"), "global_map");
  step(press(-6.35f, 3.3f), key("Escape"), "menu");

  // The stored progress matters here: with an empty store, Play would open the intro comic instead
  // of the global map and the second leg would fail.
  const Json report = run(returningPlayer(), steps);
  EXPECT_TRUE(report["ok"].get<bool>()) << failures(report);
  EXPECT_EQ(report["scenes"].get<std::vector<std::string>>(), kWalk);
  // The steps can pass while a scene file refers to something that cannot be found, so the log is
  // searched as well. The full log is printed on failure.
  EXPECT_EQ(logCount(report, "has no object"), 0) << report["log"].dump(1);
  EXPECT_EQ(logCount(report, "not loaded"), 0) << report["log"].dump(1);
}

// The lambda turns the case name into the test suffix, giving for example
// Inputs/MenuWalkTest.StartSceneToTheRoomAndBackToTheMainMenu/keys. GoogleTest needs these names
// to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, MenuWalkTest,
                         ::testing::Values(WalkCase{"pointer", false}, WalkCase{"keys", true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MenusTest, AFirstStartShowsTheIntroComicThenHeadsForTheTraining) {
  Json steps = {{{"load", "Start"}}, {{"frames", 3}}};
  append(steps, press(0.5f, -1.2f));
  // The comic lies beside the menu in the same scene: the camera jumps to x = 16 at once, while
  // the picture needs time to fade in. After two seconds showComix is true and the picture is
  // fully opaque, and only then is it pressed.
  append(steps, Json::array({{{"expect", "MainMenuInput/MainMenuInputManager.startShowComix"}, {"equals", true}},
                             {{"expect", "MainCamera.position"}, {"equals", {16, 0, -10}}, {"tolerance", 1e-3}},
                             {{"seconds", 2}},
                             {{"expect", "MainMenuInput/MainMenuInputManager.showComix"}, {"equals", true}},
                             {{"expect", "franceComix/SpriteRenderer.color"}, {"equals", {1, 1, 1, 1}}, {"tolerance", 1e-3}}}));
  append(steps, press(16.0f, 0.0f));  // the comic's last picture leads into the training level
  steps.push_back({{"expect", "GlobalGameSettings.currentLevelNumber"}, {"equals", 0}});
  // The empty store is what makes this a first start; returningPlayer() would go straight to the
  // global map.
  const Json report = run(Json::object(), steps);
  EXPECT_TRUE(report["ok"].get<bool>()) << failures(report);
  EXPECT_EQ(logCount(report, "not loaded"), 0) << report["log"].dump(1);
  EXPECT_EQ(report["scenes"].back(), "Level0");
}

TEST_F(MenusTest, AFailedLevelLoadKeepsTheMapUsable) {
  // The level map is loaded directly, without passing through Start and the global map, so the
  // season has to be chosen first by initSeason.
  Json steps = {{{"initSeason", "france"}}, {{"load", "LevelMap"}}, {{"frames", 2}},
                {{"expect", "levelBuildNumber2.position"}, {"equals", {-2.54, 1.05, 0}}, {"tolerance", 1e-3}}};
  steps.push_back({{"expect", "level3Build/MapBuildScript.buildStatus"}, {"equals", "close"}});
  append(steps, press(-2.54f, 1.05f));  // France2 is open but not built: its load fails
  // The state after the failed load: the level number has already moved to 2, but the camera is at
  // its usual place, the loading text is empty and the scene name still reads as the map. A screen
  // left under a loading cover would fail here.
  append(steps, Json::array({{{"expect", "GlobalGameSettings.currentLevelNumber"}, {"equals", 2}},
                             {{"expect", "MainCamera.position"}, {"equals", {0, 0, -10}}, {"tolerance", 1e-3}},
                             {{"expect", "LoadingText/TextRenderer.text"}, {"equals", ""}},
                             {{"expect", "GlobalGameSettings.currentGameScene"}, {"equals", "map"}}}));
  append(steps, press(5.76f, -1.35f));  // the room still opens
  // One more frame on top of the two that end press(), so the room's scene is in the report before
  // the script stops.
  steps.push_back({{"frames", 1}});
  const Json report = run(returningPlayer(), steps);
  EXPECT_TRUE(report["ok"].get<bool>()) << failures(report);
  // Exactly one message is expected: none would mean the tap did not reach the building, two that
  // the load was tried again.
  EXPECT_EQ(logCount(report, "scene \"France2\" not loaded"), 1) << report["log"].dump(1);
  EXPECT_EQ(report["scenes"].back(), "PimsRoom");
}

TEST_F(MenusTest, ANewlyOpenedBuildingDropsItsFencesOnceAndIsTappableAfter) {
  Json store = returningPlayer();
  // Removing this one key makes building 2 count as newly opened, while building 1 keeps its key
  // and therefore starts without fences.
  store.erase("pim4_firstOpenLevel2");
  // The fences fall one after the other: front fence 2 is gone by 0.6 seconds, front fence 1 by
  // 1.2 seconds, and only then is the status open. The store is read before the first wait, so the
  // visit must be recorded when the animation starts, not when it ends.
  Json steps = {{{"initSeason", "france"}}, {{"load", "LevelMap"}}, {{"frames", 2}},
                {{"expect", "level2Build/MapBuildScript.buildStatus"}, {"equals", "removeFence2"}},
                {{"expect", "level1Build/MapBuildScript.buildStatus"}, {"equals", "open"}},
                {{"expect", "level1FenceFront1.exists"}, {"equals", false}},
                {{"storeGet", "pim4_firstOpenLevel2"}},
                {{"seconds", 0.6}},
                {{"expect", "level2Build/MapBuildScript.buildStatus"}, {"equals", "removeLastFence"}},
                {{"expect", "level2FenceFront2.exists"}, {"equals", false}},
                {{"seconds", 0.6}},
                {{"expect", "level2Build/MapBuildScript.buildStatus"}, {"equals", "open"}},
                {{"expect", "level2FenceFront1.exists"}, {"equals", false}}};
  steps.push_back({{"expect", "levelBuildNumber2.localPosition"}, {"equals", {0, 0, 0}}, {"tolerance", 1e-4}});
  // Next visit: open from the first frame.
  steps.push_back({{"load", "LevelMap"}});
  // Two frames without any waiting is the point of the second visit: a replayed animation would
  // still show removeFence2 here.
  steps.push_back({{"frames", 2}});
  steps.push_back({{"expect", "level2Build/MapBuildScript.buildStatus"}, {"equals", "open"}});
  const Json report = run(store, steps);
  EXPECT_TRUE(report["ok"].get<bool>()) << failures(report);
  EXPECT_EQ(report["reads"][0]["value"], 1);
}

// The season is also the prefix of the object and field names, so "russia" yields
// russia_icon_close, russiaActive and russiaInfoText. The position is both the region's index in
// game_seasons and the number in its chapterUnlocked_ key.
struct RegionCase {
  const char* season;
  Json store;
  float x, y;
  const char* popup;
  const char* info;
  int position;
};

class LockedRegionTest : public MenusTest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(LockedRegionTest, ATapOnTheLockedRegionOffersItsPopupAndAWatchedVideoOpensIt) {
  const RegionCase& c = GetParam();
  const std::string s = c.season;
  Json steps = {{{"load", "Start"}}, {{"frames", 3}}, {{"seconds", 1.5}}};  // the ads load meanwhile
  append(steps, press(0.5f, -1.2f));
  steps.push_back({{"expect", s + "_icon_close.exists"}, {"equals", true}});
  append(steps, press(c.x, c.y));  // the locked region: its popup, never the region
  // The 0.7 seconds let the popup grow to its final scale of 0.75 and the fade come up. The scene
  // name is checked too, since a tap that entered the region would leave the global map.
  append(steps, Json::array({{{"seconds", 0.7}},
                             {{"expect", "GlobalGameSettings.currentGameScene"}, {"equals", "global_map"}},
                             {{"expect", std::string(c.popup) + ".scale"}, {"equals", {0.75, 0.75, 1}}, {"tolerance", 1e-3}},
                             {{"expect", "GlobalMapManager/UpsellManager." + s + "Active"}, {"equals", true}},
                             {{"expect", s + "InfoText/TextRenderer.text"}, {"equals", c.info}},
                             {{"expect", "blackFade.active"}, {"equals", true}},
                             {{"expect", "GlobalMapManager/UpsellManager.videoButtonsInteractive"}, {"equals", true}}}));
  // The popup is centred at y = 0.1 and drawn at scale 0.75, so the button's own offset of -2.55
  // must be scaled as well: 0.1 - 1.9125 gives a world y of -1.8125.
  append(steps, press(0.0f, 0.1f - 2.55f * 0.75f));  // the video button
  // Six seconds cover the video, the reward and the popup shrinking back to zero. The expected
  // seasons are 1, 1, 0 for Russia at position 1 and 1, 1, 1 for Japan at position 2, as Russia is
  // open beforehand in that case.
  append(steps, Json::array({{{"seconds", 6}},
                             {{"expect", "GlobalGameSettings.game_seasons"}, {"equals", {1, 1, c.position == 2 ? 1 : 0}}},
                             {{"expect", s + "_icon.exists"}, {"equals", true}},
                             {{"expect", std::string(c.popup) + ".scale"}, {"equals", {0, 0, 1}}, {"tolerance", 1e-3}},
                             {{"storeGet", "chapterUnlocked_" + std::to_string(c.position)}}}));
  const Json report = run(c.store, steps, {{"services", {{"ads", {{"outcome", "watch"}}}}}});
  EXPECT_TRUE(report["ok"].get<bool>()) << failures(report);
}

// Japan's store already holds chapterUnlocked_1, so Russia is open and its popup is not in play.
// It also lets Play reach the global map although the store holds little other progress.
INSTANTIATE_TEST_SUITE_P(
    Regions, LockedRegionTest,
    ::testing::Values(RegionCase{"russia", returningPlayer(), 0.3f, 1.6f, "russiaUpsell",
                                 "COMPLETE 12 MORE LEVELS IN FRANCE", 1},
                      RegionCase{"japan", Json{{"pim4_levels1", 1}, {"chapterUnlocked_1", 1}}, 5.2f, -0.3f,
                                 "japanUpsell", "COMPLETE 0 MORE LEVELS IN RUSSIA", 2}),
    [](const auto& p) { return std::string(p.param.season); });

// The counterpart of the rewarded unlock: the same wait, region and button position, but with an
// ad service that has nothing to offer.
TEST_F(MenusTest, WithoutAVideoThePopupsVideoButtonTakesNoPress) {
  Json steps = {{{"load", "Start"}}, {{"frames", 3}}, {{"seconds", 1.5}}};
  append(steps, press(0.5f, -1.2f));
  append(steps, press(0.3f, 1.6f));
  append(steps, Json::array({{{"seconds", 0.7}},
                             {{"expect", "GlobalMapManager/UpsellManager.videoButtonsInteractive"}, {"equals", false}},
                             {{"expect", "russiaRewardedVideo/SpriteRenderer.color"}, {"equals", {1, 1, 1, 0.5}}, {"tolerance", 1e-3}}}));
  // The press lands exactly where a working video button would be, so the unchanged seasons show
  // that the button ignored it, not that the tap missed.
  append(steps, press(0.0f, 0.1f - 2.55f * 0.75f));
  append(steps, Json::array({{{"seconds", 1}},
                             {{"expect", "GlobalGameSettings.game_seasons"}, {"equals", {1, 0, 0}}}}));
  // Scaled in the same way as the video button: 3.75 × 0.75 = 2.8125 across and 0.1 + 2.0625 =
  // 2.1625 up.
  append(steps, press(3.75f * 0.75f, 0.1f + 2.75f * 0.75f));  // the close button
  append(steps, Json::array({{{"seconds", 0.7}},
                             {{"expect", "GlobalMapManager/UpsellManager.russiaActive"}, {"equals", false}},
                             {{"expect", "blackFade.active"}, {"equals", false}}}));
  const Json report = run(returningPlayer(), steps, {{"services", {{"ads", {{"fill", "never"}}}}}});
  EXPECT_TRUE(report["ok"].get<bool>()) << failures(report);
}

// The open coordinates are the button that brings up the confirmation, and next is the last scene
// expected once YES has been pressed.
struct ClearCase {
  const char* name;
  const char* scene;
  float openX, openY;
  Json after;  // expected store value of "pim4_levels2" after the confirmed clear
  const char* next;
};

class ProgressClearTest : public MenusTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ProgressClearTest, NoKeepsTheProgressAndYesClearsIt) {
  const ClearCase& c = GetParam();
  // The two screens use different object names for their dialog, but it opens at the same place
  // and has its answers at the same points, so the remaining steps are shared.
  const std::string dialog = std::string(c.scene) == "GlobalMap" ? "confirmProgressDialog" : "clearProgressConfirm";
  Json steps = {{{"initSeason", "france"}}, {{"load", c.scene}}, {{"frames", 2}}};
  append(steps, press(c.openX, c.openY));
  steps.push_back({{"expect", dialog + ".position"}, {"equals", {0, 0, 0}}, {"tolerance", 1e-3}});
  append(steps, press(1.45f, -1.05f));  // NO
  // A closed dialog is not destroyed but parked at y = -20, out of view, so its position tells
  // whether it is open. The store is read here to catch a clear that happened despite NO.
  append(steps, Json::array({{{"expect", dialog + ".position"}, {"equals", {0, -20, 0}}, {"tolerance", 1e-3}},
                             {{"storeGet", "pim4_levels2"}}}));
  // The dialog has to be opened a second time, because NO has moved it away and the YES point
  // would otherwise hit the screen beneath.
  append(steps, press(c.openX, c.openY));
  append(steps, press(-1.45f, -1.05f));  // YES
  append(steps, Json::array({{{"frames", 2}}, {{"storeGet", "pim4_levels2"}}}));
  const Json report = run(returningPlayer(), steps);
  EXPECT_TRUE(report["ok"].get<bool>()) << failures(report);
  // This stops the test if a read is absent, since the lines below index the list. The first read
  // must still be the 1 from returningPlayer(), the second the cleared value.
  ASSERT_EQ(report["reads"].size(), 2u);
  EXPECT_EQ(report["reads"][0]["value"], 1);
  EXPECT_EQ(report["reads"][1]["value"], c.after);
  EXPECT_EQ(report["scenes"].back(), c.next);
}

// The screens differ in where YES leaves the player: clearing from the global map ends in the main
// menu, clearing from the level map ends on the level map.
INSTANTIATE_TEST_SUITE_P(Screens, ProgressClearTest,
                         ::testing::Values(ClearCase{"globalMap", "GlobalMap", -6.35f, 1.85f, 0, "MainMenu"},
                                           ClearCase{"levelMap", "LevelMap", -5.2f, 3.3f, 0, "LevelMap"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pim::menus::testing

namespace pim::menus::testing {
namespace {

// Every screen drawn as the player sees it: the picture is the screen's own (its backdrop fills
// the frame, with the loading cover clear), and with PIM_SCREENSHOT_DIR set it is saved.
struct ScreenCase {
  // Names both the test and the picture handed to maybeSave, so it has to be unique across the
  // table.
  const char* name;
  const char* scene;
  Json steps;  // after the scene has loaded
  int x, y;    // a pixel that shows the screen's own art, not the camera's clear colour
};

// The larger screen is needed not just for the saved pictures: the probe pixels in the table are
// given in 1280 × 720 coordinates and would mean other places, or none, at 480 × 270.
class ScreenPictureTest : public MenusTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
  std::pair<int, int> screenSize() const override { return {1280, 720}; }
};

TEST_P(ScreenPictureTest, DrawsTheScreen) {
  const ScreenCase& c = GetParam();
  Json steps = {{{"load", "Start"}}, {{"frames", 3}}, {{"seconds", 1.2}}};
  // Start leads to the main menu by itself, so loading it again would be redundant. The other
  // screens are loaded directly after Start has set up the shared objects.
  if (std::string(c.scene) != "MainMenu") {
    steps.push_back({{"load", c.scene}});
    steps.push_back({{"frames", 3}});
  }
  append(steps, c.steps);
  steps.push_back({{"frames", 1}});
  const Json report = run(returningPlayer(), steps, {{"wallet", {{"100049", 1250}}}});
  // These assertions end the test early because the pixel reads below need a finished script and
  // an existing device.
  ASSERT_TRUE(report["ok"].get<bool>()) << failures(report);
  ASSERT_NE(device, nullptr);
  const render::Rgba8 corner = device->pixel(2, 2);
  const render::Rgba8 art = device->pixel(c.x, c.y);
  // Black in the corner stands for the cover still being up; one nonzero channel is enough to
  // pass. The probe must then differ from the corner in at least one channel, so a new case needs
  // a probe whose colour is not that of its own backdrop corner.
  EXPECT_FALSE(corner.r == 0 && corner.g == 0 && corner.b == 0) << "the loading cover is up";
  EXPECT_FALSE(art.r == corner.r && art.g == corner.g && art.b == corner.b) << "nothing drawn at the probe";
  maybeSave(c.name);
}

// Joins several step lists into one flat list, so that a table entry can be written as a single
// expression. Each part must itself be an array, as press() and key() return.
Json stepsOf(std::initializer_list<Json> parts) {
  Json all = Json::array();
  for (const auto& p : parts) append(all, p);
  return all;
}

// All cases run with the returning player's store, so intro_comic first zeroes the level progress
// in memory to bring the comic back. Cases with a single press pass its array directly, without
// stepsOf.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenPictureTest,
    ::testing::Values(
        ScreenCase{"main_menu", "MainMenu", Json::array(), 640, 200},
        ScreenCase{"main_menu_focus", "MainMenu", stepsOf({key("Return")}), 685, 465},
        ScreenCase{"intro_comic", "MainMenu",
                   stepsOf({Json::array({{{"set", "GlobalGameSettings.levels"},
                                          {"value", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}}),
                            press(0.5f, -1.2f), Json::array({{{"seconds", 2}}})}),
                   300, 200},
        ScreenCase{"global_map", "GlobalMap", Json::array(), 200, 330},
        ScreenCase{"global_map_russia_locked", "GlobalMap", stepsOf({press(0.3f, 1.6f), Json::array({{{"seconds", 1}}})}),
                   640, 300},
        ScreenCase{"global_map_clear", "GlobalMap", press(-6.35f, 1.85f), 640, 330},
        ScreenCase{"level_map_france", "LevelMap", Json::array(), 640, 300},
        ScreenCase{"level_map_russia", "LevelMapRussia", Json::array(), 640, 300},
        ScreenCase{"level_map_japan", "LevelMapJapan", Json::array(), 640, 300},
        ScreenCase{"level_map_money", "LevelMap", press(2.4f, 3.3f), 640, 330},
        ScreenCase{"room_france", "PimsRoom", Json::array(), 640, 300},
        ScreenCase{"room_russia", "PimsRoomRussia", Json::array(), 640, 300},
        ScreenCase{"room_japan", "PimsRoomJapan", stepsOf({key("Return"), key("Right")}), 640, 300},
        ScreenCase{"room_coming_soon", "PimsRoom", press(-2.6f, -3.05f), 640, 300}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pim::menus::testing

namespace pim::menus::testing {
namespace {

TEST_F(MenusTest, OnceRussiaIsOpenTheSkipDoesNothingAndPlayLeadsToTheGlobalMap) {
  // Zeroed levels alone would make Play start the intro comic, so the second entry of game_seasons
  // is what this test isolates.
  Json steps = {{{"load", "Start"}}, {{"frames", 3}},
                {{"set", "GlobalGameSettings.game_seasons"}, {"value", {1, 1, 0}}},
                {{"set", "GlobalGameSettings.levels"}, {"value", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}};
  const Json report = run(Json::object(), steps);
  ASSERT_TRUE(report["ok"].get<bool>()) << failures(report);
  // The harness stays live after run(), so the menu can be driven by direct calls from here on.
  // SkipComics must leave both the scene and its skip button in place.
  call("MainMenuInput", "MainMenuInputManager", "SkipComics");
  frames(2);
  EXPECT_EQ(harness->engine()->activeSceneName(), "MainMenu");
  EXPECT_EQ(read("skipButton.exists"), true);
  // Calls the press handler with the button's name instead of a screen point, so the result does
  // not depend on the layout. The two frames let the scene change take effect before it is read.
  call("MainMenuInput", "MainMenuInputManager", "press", Json::array({"menuPlayButton"}));
  frames(2);
  EXPECT_EQ(harness->engine()->activeSceneName(), "GlobalMap");
}

}  // namespace
}  // namespace pim::menus::testing

namespace pim::menus::testing {
namespace {

// A region's intro comic plays on its first entry only: France before the training, Russia while
// its first level is still open; afterwards the icon goes straight to the level map.
struct ComicCase {
  // The picture is compared only when comic is true, which is why the entries without a comic
  // leave it empty.
  const char* name;
  Json store;
  float x, y;
  bool comic;
  const char* next;  // the scene the region leads to ("" when it cannot be loaded yet)
  const char* picture;
};

class RegionComicTest : public MenusTest, public ::testing::WithParamInterface<ComicCase> {};

TEST_P(RegionComicTest, TheComicPlaysOnTheFirstEntryOnly) {
  const ComicCase& c = GetParam();
  // Going to the global map by a direct load avoids the main menu's Play, which on an empty store
  // would show its own comic and lead to the training instead.
  Json steps = {{{"load", "Start"}}, {{"frames", 3}}, {{"load", "GlobalMap"}}, {{"frames", 2}}};
  append(steps, press(c.x, c.y));
  if (c.comic) {
    // The shop button is moved out of view to y = -20 while the comic is up. Two seconds later the
    // comic is ready for the press at x = 16 that moves on to the region.
    append(steps, Json::array({{{"expect", "GlobalMapManager/GlobalMapManagerScript.startShowComix"}, {"equals", true}},
                               {{"expect", "startComix/SpriteRenderer.sprite"}, {"equals", c.picture}},
                               {{"expect", "shopButton.position"}, {"equals", {0, -20, 0}}, {"tolerance", 1e-3}},
                               {{"seconds", 2}},
                               {{"expect", "GlobalMapManager/GlobalMapManagerScript.showComix"}, {"equals", true}}}));
    append(steps, press(16.0f, 0.0f));
  }
  const Json report = run(c.store, steps);
  EXPECT_TRUE(report["ok"].get<bool>()) << failures(report);
  if (*c.next != '\0') EXPECT_EQ(report["scenes"].back(), c.next);
  else EXPECT_EQ(logCount(report, "scene \"Level0\" not loaded"), 1) << report["log"].dump(1);
}

// The cases come in pairs with the same tap and a different store. For Russia the single
// difference is pim4_ru_levels1 = 2, which marks its first level as done and turns the comic off.
INSTANTIATE_TEST_SUITE_P(
    Regions, RegionComicTest,
    ::testing::Values(ComicCase{"franceBeforeTheTraining", Json::object(), -4.9f, 0.3f, true, "Level0", "menus/comic_france"},
                      ComicCase{"franceAfterTheTraining", returningPlayer(), -4.9f, 0.3f, false, "LevelMap", ""},
                      ComicCase{"russiaFirstEntry", Json{{"pim4_levels1", 2}, {"chapterUnlocked_1", 1}}, 0.3f, 1.6f, true,
                                "LevelMapRussia", "menus/comic_russia"},
                      ComicCase{"russiaAfterItsFirstLevel",
                                Json{{"pim4_levels1", 2}, {"chapterUnlocked_1", 1}, {"pim4_ru_levels1", 2}}, 0.3f, 1.6f,
                                false, "LevelMapRussia", ""}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pim::menus::testing
