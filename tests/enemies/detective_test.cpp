// The detective: the route record, the countdown and arrival, the hunt through a stairs and a
// lift in the recorded order, sight into shadows, capture by sight and by touch, stop and restart.

#include <algorithm>

#include "enemies/enemy_room.h"
#include "platform/anim/skeleton_instance.h"
#include "platform/anim/skeleton_loader.h"
#include "game/hero/door_script.h"
#include "game/hero/top_bar.h"
#include "platform/ui/text.h"

namespace pim::game::testing {
namespace {

// The upper floors are 1.4 apart; the first floor's height is kFloor, which comes from the room
// helper.
constexpr float kFloor2 = -1.9f;
constexpr float kFloor3 = -0.5f;
// Passage objects sit at their door's height above the floor: the detective steps out of stairs
// 0.7 below the far door (as the hero does) and out of a lift 0.64 below it.
constexpr float kStairsDoor = 0.7f;
constexpr float kLiftDoor = 0.64f;

// A sensor strip centred on x = 0 and 8.4 wide, so it reaches from −4.2 to 4.2 and takes in both
// passages and the detective's start. Collider and sprite are given the same size so that the two
// outlines agree.
Json zone(const char* name, float y) {
  return {{"prefab", "EnemiesSensor"},
          {"name", name},
          {"position", {0, y}},
          {"components",
           {{{"type", "BoxCollider2D"}, {"size", {8.4, 1.2}}}, {{"type", "SpriteRenderer"}, {"size", {8.4, 1.2}}}}}};
}

// Builds one end of a stairs or lift. The tag picks both the script and the key that names the far
// end: "Stairs" gives StairsScript with exitStair, and any other tag gives ElevatorScript with
// exitLift. Two ends must name each other. The tests below expect the detective to leave in the
// direction held in `way` by the end where he comes out.
Json passage(const char* name, const char* tag, float x, float y, const char* exit, const char* way) {
  const bool stairs = std::string(tag) == "Stairs";
  Json script = {{"type", stairs ? "StairsScript" : "ElevatorScript"},
                 {stairs ? "exitStair" : "exitLift", exit},
                 {"wherePimToGo", way}};
  return {{"name", name},
          {"tag", tag},
          {"position", {x, y}},
          {"components", {{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {0.5, 1.0}}, {"offset", {0, 0.0}}},
                          script}}};
}

// Three floors: stairs from floor 1 up to floor 2 at x = 1, a lift from floor 2 up to floor 3 at
// x = −2; the detective starts on floor 1 at x = −3. The hero waits out of every zone.
RoomPlan building(float hideStopTime = 2.0f, bool onDuty = true) {
  // hideStopTime is the base length of the countdown in seconds. With onDuty false the detective
  // is created inactive, so a test can change the global settings before he first runs.
  RoomPlan room;
  // The room's own zone is kept to a sliver 0.2 wide, because the three wide zones added below do
  // the work here.
  room.zoneX = 0;
  room.zoneWidth = 0.2f;
  room.heroX = 3.9f;
  // Each passage is placed at its floor plus the door offset, so taking the same offset off again
  // lands him on the floor: StairsUp_1 is at −1.9 + 0.7 = −1.2, and he steps out at −1.9.
  room.extra = Json::array(
      {zone("Zone1", kFloor), zone("Zone2", kFloor2), zone("Zone3", kFloor3),
       passage("Stairs_1", "Stairs", 1.0f, kFloor + kStairsDoor, "StairsUp_1", "right"),
       passage("StairsUp_1", "Stairs", 1.0f, kFloor2 + kStairsDoor, "Stairs_1", "left"),
       passage("Lift_2", "Elevators", -2.0f, kFloor2 + kLiftDoor, "LiftTop_2", "left"),
       passage("LiftTop_2", "Elevators", -2.0f, kFloor3 + kLiftDoor, "Lift_2", "right"),
       {{"prefab", "detectiveShadow"}},
       {{"prefab", "TopBar"}},
       // A code door on floor 1 that the detective opens on his way (it was locked for the hero).
       {{"name", "Door7"}, {"tag", "CodePanels"}, {"position", {-1.0, kFloor + 0.7}}, {"components", {{{"type", "DoorScript"}}}}},
       {{"name", "Door7Opener"},
        {"tag", "remove_by_detective"},
        {"position", {-1.0, kFloor}},
        {"components",
         {{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {0.3, 1.0}}, {"offset", {0, 0.5}}},
          {{"type", "RemoveDetectivePoint"}, {"removeType", "codepanel"}, {"gameobjectName", "Door7"}}}}},
       {{"prefab", "Detective"},
        {"active", onDuty},
        {"position", {-3.0, kFloor}},
        {"components",
         {{{"type", "DetectiveScript"}, {"hideStopTime", hideStopTime}, {"sensor", "Zone1"}, {"idleStopTime", 1.5}}}}}});
  return room;
}

// The component pointer is not checked, so this needs a room whose plan came from building().
DetectiveScript& detective(Room& room) { return *room.object("Detective").getComponent<DetectiveScript>(); }

TEST(DetectiveRig, HasEveryAnimationHeIsAskedForAndArrivesFromNothing) {
  using namespace pim::anim;
  LoadResult rig = SkeletonLoader::loadFile(SkeletonLoader::pathFor(PIM_SOURCE_DIR "/assets", "detective"));
  // Null data means the load failed, and the reason is then in rig.error.
  ASSERT_NE(rig.data, nullptr) << rig.error;
  for (const char* name : {"anim _appear", "anim _idle", "anim _walk_side", "anim _attention_yellow",
                           "anim _warning_red", "anim _door_in", "anim _door_out"})
    EXPECT_NE(rig.data->findAnimation(name), nullptr) << name;
  EXPECT_NE(rig.data->findSkin("skin1"), nullptr);
  // Out of play he shows the first frame of his arrival: nothing at all.
  SkeletonInstance figure(rig.data);
  figure.setSkin("skin1");
  figure.setAnimation("anim _appear", true);
  float alpha = 0;
  // The largest alpha over all the parts: if even that is below 0.01, every part is invisible.
  // After the update below, the same measure shows that at least one part is fully opaque.
  for (const DrawItem& item : figure.drawList()) alpha = std::max(alpha, item.color.a);
  EXPECT_LT(alpha, 0.01f);
  figure.update(1.0f);
  alpha = 0;
  for (const DrawItem& item : figure.drawList()) alpha = std::max(alpha, item.color.a);
  EXPECT_GT(alpha, 0.99f) << "standing in full view once he has landed";
}

struct RouteCase {
  std::vector<std::string> taken;
  std::vector<std::string> recorded;
};

class Route : public ::testing::TestWithParam<RouteCase> {};

// The names are fed in by hand in the order a hero would pass them. Going through a passage and
// then its other end must remove the pair from the record, so that the detective does not walk a
// detour the hero undid.
TEST_P(Route, AStairsTakenBackCancelsOut) {
  Room room(building());
  room.removeHero();
  DetectiveScript& d = detective(room);
  for (const std::string& name : GetParam().taken) d.addCheckPoint(name);
  EXPECT_EQ(d.checkPoints, GetParam().recorded);
}

// In the last case LiftTop_2 cancels Lift_2 and Stairs_1 stays, giving Stairs_1, Stairs_3. No
// Stairs_3 exists in the building, so recording a name does not depend on finding its object.
INSTANTIATE_TEST_SUITE_P(Records, Route,
                         ::testing::Values(RouteCase{{"Stairs_1"}, {"Stairs_1"}},
                                           RouteCase{{"Stairs_1", "StairsUp_1"}, {}},
                                           RouteCase{{"Stairs_1", "Lift_2"}, {"Stairs_1", "Lift_2"}},
                                           RouteCase{{"Stairs_1", "Lift_2", "LiftTop_2", "Stairs_3"},
                                                     {"Stairs_1", "Stairs_3"}}));

struct CountdownCase {
  const char* name;
  const char* season;
  int trophy;
  float seconds;
};

class Countdown : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(Countdown, RunsOutThenHeDropsInAndWalks) {
  const CountdownCase& c = GetParam();
  // He starts off duty because season and trophy must be in place before he is activated; the
  // length of his countdown is checked one frame later.
  Room room(building(2.0f, false));
  room.removeHero();
  room.g().currentGameSeason = c.season;
  room.g().trophySlots = {c.trophy, -1, -1};
  room.object("Detective").setActive(true);
  room.frames(1);
  DetectiveScript& d = detective(room);
  EXPECT_NEAR(d.hideStopTime, c.seconds, 1e-4f) << c.name;
  EXPECT_EQ(d.currentAction, "hide");
  // Time alone must not start him: the countdown begins only with GetReady.
  room.seconds(1.0f);
  EXPECT_EQ(d.currentAction, "hide") << "he waits for the alarm";

  d.GetReady();
  EXPECT_EQ(d.currentAction, "ready");
  // The top bar's alarm box counts down in minutes and seconds and stops at zero.
  auto* label = room.object("AlarmLabel").getComponent<ui::Text>();
  room.seconds(0.5f);
  EXPECT_EQ(label->text, TopBar::FormatMinutesSeconds(d.hideTimer)) << "shown every frame";
  // until returns the frames it ran. The 30 added are the half second already spent above, at 60
  // frames a second: a countdown of 2.0 s is 120 frames, of which about 90 are left here. The
  // tolerance is one and a half frames.
  const int countdown = room.until([&] { return d.currentAction == "prepareToFall"; }) + 30;
  EXPECT_NEAR(countdown / 60.0f, c.seconds, 1.5f / 60.0f);
  EXPECT_EQ(label->text, "00:00");
  // The timer is full again as soon as the countdown ends, while the label stays at zero, so after
  // this point the two no longer match.
  EXPECT_FLOAT_EQ(d.hideTimer, d.hideStopTime) << "reloaded for the next alarm";
  const int drop = room.until([&] { return d.currentAction == "fallDown"; });
  EXPECT_NEAR(drop / 60.0f, 0.7f, 1.5f / 60.0f);
  const Vec3 p = room.object("Detective").transform().position();
  EXPECT_NEAR(p.x, -3.0f, 1e-3f);
  EXPECT_NEAR(p.y, kFloor, 1e-3f);
  const int land = room.until([&] { return d.currentAction == "walk"; });
  // The fall takes 1.4 s, about 84 frames, and he must be on his floor from its first frame, as
  // the position check above shows.
  EXPECT_NEAR(land / 60.0f, 1.4f, 1.5f / 60.0f);
  EXPECT_EQ(d.see, "right");
}

// Every case starts from 2.0 s. Trophy 9 lengthens it to 2.2 in one season and 2.3 in another, so
// season and trophy count together.
INSTANTIATE_TEST_SUITE_P(Trophies, Countdown,
                         ::testing::Values(CountdownCase{"Plain", "france", 0, 2.0f},
                                           CountdownCase{"FranceTrophy9", "france", 9, 2.2f},
                                           CountdownCase{"RussiaTrophy9", "russia", 9, 2.3f},
                                           CountdownCase{"JapanTrophy1", "japan", 1, 2.4f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

struct SpeedCase {
  const char* name;
  const char* season;
  int trophy;
  bool indianCostume;
  float speed;
};

class HuntSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(HuntSpeed, TrophyThirteenAndTheCostumeEachSlowHim) {
  const SpeedCase& c = GetParam();
  Room room(building());
  room.removeHero();
  room.g().currentGameSeason = c.season;
  room.g().trophySlots = {c.trophy, -1, -1};
  room.g().skin12IndianDetectiveSpeed = c.indianCostume;
  DetectiveScript& d = detective(room);
  // No frame runs between the settings and the check, so the speed must already be right when
  // GetReady returns.
  d.GetReady();
  EXPECT_NEAR(d.enemySpeed, c.speed, 1e-5f) << c.name;
}

// Each perk takes 0.06 off the base of 0.6. Both together give 0.48; multiplying by 0.9 twice
// would give 0.486, which the tolerance rejects. The Costume case also carries trophy 13, but in
// another season, where it must not count.
INSTANTIATE_TEST_SUITE_P(Perks, HuntSpeed,
                         ::testing::Values(SpeedCase{"Plain", "france", 0, false, 0.6f},
                                           SpeedCase{"FranceTrophy13", "france", 13, false, 0.54f},
                                           SpeedCase{"Costume", "russia", 13, true, 0.54f},
                                           SpeedCase{"Both", "france", 13, true, 0.48f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(Detective, FollowsTheRecordedStairsThenTheLiftInOrder) {
  // The settings live in one shared instance, so what an earlier test left there is cleared before
  // the room is built.
  GlobalGameSettings::SharedInstance().resetToDefaults();
  Room room(building(0.1f));
  room.removeHero();
  DetectiveScript& d = detective(room);
  d.addCheckPoint("Stairs_1");
  d.addCheckPoint("Lift_2");
  d.GetReady();
  GameObject& self = room.object("Detective");

  // Up the stairs: he walks right to them and comes out on floor 2.
  ASSERT_GT(room.until([&] { return d.currentAction == "goStairIn"; }, 900), 0);
  // The counter starts at 1 and moves on as he enters each recorded passage, so it is 2 here and 3
  // once he rides the lift.
  EXPECT_EQ(d.currentPoint, 2);
  EXPECT_EQ(d.whereToGo, "up");
  // He holds the stairs from the moment he enters until he walks on at the other end, not just
  // while he climbs.
  EXPECT_TRUE(room.object("Stairs_1").getComponent<StairsScript>()->isBusy);
  ASSERT_GT(room.until([&] { return d.currentAction == "stay"; }, 120), 0);
  EXPECT_NEAR(self.transform().position().y, kFloor2, 1e-3f) << "on floor 2";
  // He turns the way the hero went from these stairs (left) and walks on, freeing them.
  ASSERT_GT(room.until([&] { return d.currentAction == "walk"; }, 200), 0);
  EXPECT_EQ(d.direction, "left");
  EXPECT_FALSE(room.object("Stairs_1").getComponent<StairsScript>()->isBusy);

  // Into the lift, up to floor 3 and out again.
  ASSERT_GT(room.until([&] { return d.currentAction == "waitForLiftDoors"; }, 600), 0);
  // The lift records who is using it by name. The claim is made on the end he enters, Lift_2, and
  // it is that same end which must read "none" after he has left at the top.
  EXPECT_EQ(room.object("Lift_2").getComponent<ElevatorScript>()->someOneInLift, "detective");
  ASSERT_GT(room.until([&] { return d.currentAction == "elevating"; }, 120), 0);
  EXPECT_EQ(d.currentPoint, 3);
  EXPECT_TRUE(d.isElevated);
  ASSERT_GT(room.until([&] { return d.currentAction == "readyToLiftOut"; }, 240), 0);
  // A separate object stands in for him during the ride. At y = 10 it is far above the top floor
  // at −0.5.
  EXPECT_NEAR(room.object("detectiveShadow").transform().position().y, 10.0f, 1e-3f) << "the ride figure is parked";
  ASSERT_GT(room.until([&] { return d.currentAction == "stay"; }, 120), 0);
  const Vec3 out = self.transform().position();
  EXPECT_NEAR(out.x, -2.0f, 0.05f);
  EXPECT_NEAR(out.y, kFloor3, 0.02f) << "on floor 3";
  ASSERT_GT(room.until([&] { return d.currentAction == "walk"; }, 200), 0);
  EXPECT_EQ(d.direction, "right") << "the way the hero left the lift";
  EXPECT_EQ(room.object("Lift_2").getComponent<ElevatorScript>()->someOneInLift, "none");
  // The opener lies at x = −1, between his start at −3 and the stairs at 1, so the walk to the
  // stairs takes him through it.
  EXPECT_EQ(room.object("Door7").tag(), "Untagged") << "he opened the locked door on his way";
}

TEST(Detective, WaitsWhileTheHeroRidesTheLift) {
  GlobalGameSettings::SharedInstance().resetToDefaults();
  Room room(building(0.1f));
  room.removeHero();
  DetectiveScript& d = detective(room);
  d.addCheckPoint("Stairs_1");
  d.addCheckPoint("Lift_2");
  auto* lift = room.object("Lift_2").getComponent<ElevatorScript>();
  d.GetReady();
  // The lift is taken only once he is leaving the stairs, so he finds it occupied when he arrives.
  ASSERT_GT(room.until([&] { return d.currentAction == "goStairOut"; }, 900), 0);
  lift->setBusy("pim");
  ASSERT_GT(room.until([&] { return d.currentAction == "wairForElevator"; }, 600), 0);
  // A full second in the same state shows that he really waits and does not give up or enter
  // anyway.
  room.seconds(1.0f);
  EXPECT_EQ(d.currentAction, "wairForElevator");
  lift->setBusy("none");
  ASSERT_GT(room.until([&] { return d.currentAction == "waitForLiftDoors"; }, 60), 0);
}

TEST(Detective, SeesAHeroInAShadowAndCatchesHimAfterTheShortYellowPhase) {
  GlobalGameSettings::SharedInstance().resetToDefaults();
  RoomPlan plan = building(0.1f);
  // Shadow and hero share x = 2.5, which puts the hero inside the shadow.
  plan.shadows = {2.5f};
  plan.heroX = 2.5f;
  Room room(plan);
  // The alarm is raised only after the hero counts as hidden; otherwise the detective might simply
  // catch sight of him in the open.
  ASSERT_GT(room.until([&] { return room.hero().pimInShadow; }, 120), 0);
  DetectiveScript& d = detective(room);
  d.GetReady();
  ASSERT_GT(room.until([&] { return d.currentAction == "fallDown"; }, 300), 0);
  // He lands, starts his walk and sees the hidden hero ahead of him in the same moment.
  ASSERT_GT(room.until([&] { return d.currentAction == "warning"; }, 90), 0);
  EXPECT_EQ(room.object("DetectiveWarning").getComponent<render::Drawable>()->sortingLayer, "screens");
  const int caught = room.until([&] { return d.currentAction == "alert"; }, 120);
  // The yellow phase lasts 1.1 s, or 66 frames, before he raises the alert.
  EXPECT_NEAR(caught / 60.0f, 1.1f, 2.0f / 60.0f);
  EXPECT_TRUE(room.g().gameover);
  EXPECT_TRUE(room.hero().detectiveCatch);
  EXPECT_EQ(room.object("DetectiveAlert").getComponent<render::Drawable>()->sortingLayer, "screens");
}

TEST(Detective, CatchesByTouch) {
  GlobalGameSettings::SharedInstance().resetToDefaults();
  Room room(building(0.1f));
  room.removeHero();
  DetectiveScript& d = detective(room);
  d.GetReady();
  ASSERT_GT(room.until([&] { return d.currentAction == "walk"; }, 300), 0);
  room.placeHero(room.object("Detective").transform().position().x + 0.4f);
  // Five frames are far fewer than the 66 of the yellow phase, so a touch must lead to the alert
  // without waiting for it.
  ASSERT_GT(room.until([&] { return d.currentAction == "alert"; }, 5), 0);
  EXPECT_TRUE(room.g().gameover);
  EXPECT_TRUE(room.hero().detectiveCatch);
}

TEST(Detective, StopsAtTheExitAndRestartsHidden) {
  GlobalGameSettings::SharedInstance().resetToDefaults();
  Room room(building(0.1f));
  room.removeHero();
  DetectiveScript& d = detective(room);
  d.addCheckPoint("Stairs_1");
  d.GetReady();
  ASSERT_GT(room.until([&] { return d.currentAction == "walk"; }, 300), 0);
  d.detectiveStop();
  EXPECT_EQ(d.currentAction, "stop");
  EXPECT_EQ(d.enemySpeed, 0.0f);
  // The hero is put 2.0 away, well beyond the 0.4 used for a touch in the test above, so this
  // tries his sight alone.
  room.placeHero(room.object("Detective").transform().position().x + 2.0f);
  room.seconds(1.0f);
  EXPECT_EQ(d.currentAction, "stop") << "his sight no longer reacts";
  EXPECT_FALSE(room.g().gameover);

  d.restartDetective();
  EXPECT_EQ(d.currentAction, "hide");
  EXPECT_EQ(d.currentPoint, 1);
  EXPECT_TRUE(d.checkPoints.empty()) << "the route recorded in play is forgotten";
  const Vec3 p = room.object("Detective").transform().localPosition();
  // While hidden he is parked at 20, high above the building.
  EXPECT_NEAR(p.y, 20.0f, 1e-3f);
  // A second alarm shows that the restart leaves him ready for use, with no time carried over from
  // the first countdown.
  d.GetReady();
  EXPECT_NEAR(d.hideTimer, d.hideStopTime, 1e-5f) << "the countdown starts from full";
}

}  // namespace
}  // namespace pim::game::testing
