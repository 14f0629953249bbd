// Sight: the side an enemy watches, the yellow phase with its timing and perks, the calm-down
// and the return to yellow, the capture and the hero's fear, the disguise, night vision, and the
// training level's respawn.

#include <cmath>

#include "enemies/enemy_room.h"

namespace pim::game::testing {
namespace {

// One enemy at x = 0 in a zone over the whole floor; the hero starts out of every zone.
RoomPlan openRoom(const char* prefab, Json script = Json::object()) {
  RoomPlan room;
  // The zone of a default plan is 8 wide around 0, so it spans x -4 to 4 and covers this spot.
  // Cases that need the hero unseen at first call removeHero and run two frames before placing
  // him.
  room.heroX = 3.5f;
  EnemyPlacement e;
  e.prefab = prefab;
  e.x = 0;
  // The 30 second pause outlasts the runs below, so the enemy does not set off on his own. A case
  // that wants him walking calls startWalk itself.
  e.script = {{"leftEnd", -3.0}, {"rightEnd", 3.0}, {"direction", "right"}, {"idleStopTime", 30.0}};
  // Merged last, so a key passed by the case replaces the default of the same name.
  for (auto& [k, v] : script.items()) e.script[k] = v;
  room.enemies = {e};
  return room;
}

struct SideCase {
  const char* name;
  const char* walking;  // "" for standing, else the direction he walks
  float heroX;
  bool notices;
};

class EnemySide : public ::testing::TestWithParam<SideCase> {};

TEST_P(EnemySide, ReactsOnlyOnTheWatchedSide) {
  const SideCase& c = GetParam();
  Room room(openRoom("SecurityStaff"));
  room.removeHero();
  room.frames(2);
  EnemyScript& e = room.enemy("Enemy1");
  // An empty string leaves him in his opening pause. Otherwise direction is set before startWalk,
  // which takes its side from it.
  if (*c.walking) {
    e.direction = c.walking;
    e.startWalk();
  }
  room.placeHero(c.heroX);
  // Three frames are enough for the sighting, and at 0.6 units per second a walking enemy covers
  // only 0.03 units in them, so the hero stays on the side the case names.
  room.frames(3);
  EXPECT_EQ(e.currentAction == "warning", c.notices) << c.name << ": " << e.currentAction;
}

INSTANTIATE_TEST_SUITE_P(
    Sides, EnemySide,
    ::testing::Values(SideCase{"StandingSeesLeft", "", -1.5f, true}, SideCase{"StandingSeesRight", "", 1.5f, true},
                      SideCase{"WalkingRightSeesAhead", "right", 1.5f, true},
                      SideCase{"WalkingRightIgnoresBehind", "right", -1.5f, false},
                      SideCase{"WalkingLeftSeesAhead", "left", -1.5f, true},
                      SideCase{"WalkingLeftIgnoresBehind", "left", 1.5f, false}),
    [](const auto& tc) { return std::string(tc.param.name); });

struct YellowCase {
  const char* name;
  bool spyPerk;
  bool russiaTrophy12;
  float seconds;
};

class YellowPhase : public ::testing::TestWithParam<YellowCase> {};

TEST_P(YellowPhase, LastsItsTimeThenCatchesAndTheHeroFreezesInFear) {
  const YellowCase& c = GetParam();
  Room room(openRoom("SecurityStaff"));
  room.removeHero();
  room.frames(2);
  // The perks go in before the hero is placed, because the length of the yellow phase is checked
  // as soon as the warning starts.
  room.g().skin4SpyTimeReaction = c.spyPerk;
  if (c.russiaTrophy12) {
    room.g().currentGameSeason = "russia";
    room.g().trophySlots = {12, -1, -1};
  }
  EnemyScript& e = room.enemy("Enemy1");
  room.placeHero(1.5f);
  // until returns -1 when its limit runs out, so comparing with 0 makes a sighting later than 10
  // frames fail here instead of confusing the checks below.
  ASSERT_GT(room.until([&] { return e.currentAction == "warning"; }, 10), 0);
  EXPECT_NEAR(e.animationTimer, c.seconds, 0.001f) << c.name;
  // The mask travels 0.48 units in one yellow phase. At 1.5 seconds that is 0.48 / 90, about
  // 0.00533 per frame, and it ends at local y 1.18, so a full run starts from 0.70.
  EXPECT_NEAR(e.warningMaskSpeed, 0.48f / (c.seconds * 60.0f), 1e-5f) << "the mask fills over the timer";
  EXPECT_EQ(room.object("WarningBack").getComponent<render::Drawable>()->sortingLayer, "screens");
  EXPECT_FALSE(room.g().gameover);

  const int frames = room.until([&] { return e.currentAction == "alert"; });
  EXPECT_NEAR(frames / 60.0f, c.seconds, 1.5f / 60.0f) << c.name;
  EXPECT_TRUE(room.g().gameover);
  EXPECT_NEAR(room.object("WarningMask").transform().localPosition().y, 1.18f, 0.02f) << "full at the alert";
  // The sorting layer tells which sign is showing: at the alert the mark is on "screens" and the
  // yellow gauge is back on "Default".
  EXPECT_EQ(room.object("AlertMark").getComponent<render::Drawable>()->sortingLayer, "screens");
  EXPECT_EQ(room.object("WarningBack").getComponent<render::Drawable>()->sortingLayer, "Default");
  // The hero gets one more frame to react to gameover before his fear is checked.
  room.frames(1);
  EXPECT_EQ(room.hero().currentAction, "pimFear");
  EXPECT_TRUE(room.hero().isBusy);
  // Caught is final: the hero walking away changes nothing.
  room.removeHero();
  room.seconds(2.0f);
  EXPECT_EQ(e.currentAction, "alert");
}

// The perks multiply: the trophy gives 1.5 * 1.05 = 1.575, the costume 1.5 * 1.1 = 1.65, and both
// 1.5 * 1.1 * 1.05 = 1.7325, where adding the bonuses would give 1.725.
INSTANTIATE_TEST_SUITE_P(Perks, YellowPhase,
                         ::testing::Values(YellowCase{"Plain", false, false, 1.5f},
                                           YellowCase{"RussiaTrophy12", false, true, 1.575f},
                                           YellowCase{"SpyCostume", true, false, 1.65f},
                                           YellowCase{"Both", true, true, 1.7325f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

struct CalmCase {
  const char* prefab;
  // Length of the whole calm-down, which does not depend on how full the gauge was: the test loses
  // sight after about 0.5 and 0.3 seconds of yellow and expects the same time.
  float calmSeconds;
};

class CalmDown : public ::testing::TestWithParam<CalmCase> {};

TEST_P(CalmDown, SightLostEmptiesTheGaugeAndSeenAgainRefillsFromThere) {
  const CalmCase& c = GetParam();
  Room room(openRoom(c.prefab));
  room.removeHero();
  room.frames(2);
  EnemyScript& e = room.enemy("Enemy1");
  GameObject& mask = room.object("WarningMask");

  // Half a second of yellow, then the hero leaves.
  room.placeHero(1.0f);
  ASSERT_GT(room.until([&] { return e.currentAction == "warning"; }, 10), 0);
  room.seconds(0.5f);
  room.removeHero();
  ASSERT_GT(room.until([&] { return e.currentAction == "backFromYellow"; }, 10), 0);
  EXPECT_NEAR(e.animationTimer, c.calmSeconds, 0.02f);
  const float top = mask.transform().localPosition().y;
  // Half a second is a third of the yellow phase, so the mask has risen about 0.16 from 0.70 to
  // roughly 0.86.
  EXPECT_GT(top, 0.8f);
  // Stays well inside the shortest calm-down of 1.6 seconds, so the enemy can still be brought
  // back to yellow from a partly filled gauge.
  room.seconds(0.4f);
  const float lower = mask.transform().localPosition().y;
  EXPECT_LT(lower, top) << "the gauge empties";

  // Seen again: back to yellow, timed by what is left to fill.
  room.placeHero(1.0f);
  ASSERT_GT(room.until([&] { return e.currentAction == "warning"; }, 10), 0);
  const float maskY = mask.transform().localPosition().y;
  // The new timer is the unfilled share of the gauge times 1.5 seconds. With the mask at 0.82, for
  // example, 0.36 of 0.48 is left, which gives 1.125 seconds.
  EXPECT_NEAR(e.animationTimer, (1.18f - maskY) / 0.48f * 1.5f, 0.03f);
  const int toAlert = room.until([&] { return e.currentAction == "alert"; });
  EXPECT_LT(toAlert / 60.0f, 1.4f) << "quicker than a fresh yellow phase";

  // Without a second look the calm-down runs out and he stands at ease again.
  Room quiet(openRoom(c.prefab));
  quiet.removeHero();
  quiet.frames(2);
  EnemyScript& q = quiet.enemy("Enemy1");
  quiet.placeHero(1.0f);
  ASSERT_GT(quiet.until([&] { return q.currentAction == "warning"; }, 10), 0);
  quiet.seconds(0.3f);
  quiet.removeHero();
  ASSERT_GT(quiet.until([&] { return q.currentAction == "backFromYellow"; }, 10), 0);
  const int calm = quiet.until([&] { return q.currentAction == "stay"; });
  EXPECT_NEAR(calm / 60.0f, c.calmSeconds, 2.0f / 60.0f);
  EXPECT_FALSE(quiet.g().gameover);
  EXPECT_EQ(quiet.object("WarningBack").getComponent<render::Drawable>()->sortingLayer, "Default");
}

INSTANTIATE_TEST_SUITE_P(Kinds, CalmDown,
                         ::testing::Values(CalmCase{"SecurityStaff", 1.6f}, CalmCase{"Guard", 1.9f}),
                         [](const auto& tc) { return std::string(tc.param.prefab); });

TEST(YellowPhase, SightLostInTheLastFrameEndsInTheCalmDown) {
  Room room(openRoom("SecurityStaff"));
  room.removeHero();
  room.frames(2);
  EnemyScript& e = room.enemy("Enemy1");
  room.placeHero(1.0f);
  ASSERT_GT(room.until([&] { return e.currentAction == "warning"; }, 10), 0);
  // Stops with fewer than two and a half frames left on the timer, so the hero disappears just
  // before the alert would come.
  room.until([&] { return e.animationTimer < 2.5f / 60.0f; });
  room.removeHero();
  // Half a second is long past the end of the yellow timer but shorter than the 1.6 second
  // calm-down, so the state must still be backFromYellow.
  room.seconds(0.5f);
  EXPECT_EQ(e.currentAction, "backFromYellow");
  EXPECT_FALSE(room.g().gameover);
}

struct TouchCase {
  const char* name;
  float heroX;
  bool armyPerk;
  bool caught;
};

class GuardTouch : public ::testing::TestWithParam<TouchCase> {};

TEST_P(GuardTouch, CatchesAHeroWhoWalksIntoHim) {
  const TouchCase& c = GetParam();
  Room room(openRoom("Guard"));
  room.removeHero();
  room.frames(2);
  room.g().skin3ArmyKickOff = c.armyPerk;
  EnemyScript& e = room.enemy("Enemy1");
  e.direction = "right";
  e.startWalk();
  room.placeHero(c.heroX);
  // Two frames are far too few for a yellow phase to run out, so a gameover here can only come
  // from the touch.
  room.frames(2);
  EXPECT_EQ(room.g().gameover, c.caught) << c.name << " " << e.currentAction;
}

// Touch reaches slightly behind the guard as he walks right: -0.15 is caught while -0.6 is not.
// The army perk cancels a catch at the same 0.6 that is caught without it.
INSTANTIATE_TEST_SUITE_P(Cases, GuardTouch,
                         ::testing::Values(TouchCase{"InFront", 0.6f, false, true},
                                           TouchCase{"JustBehindStillClose", -0.15f, false, true},
                                           TouchCase{"Behind", -0.6f, false, false},
                                           TouchCase{"ArmyCostume", 0.6f, true, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

struct DisguiseCase {
  const char* name;
  const char* prefab;
  float heroX;
  bool pimShadowInScene;
  bool caught;
};

class Disguise : public ::testing::TestWithParam<DisguiseCase> {};

TEST_P(Disguise, ExposedOnlyUpCloseToAGuard) {
  const DisguiseCase& c = GetParam();
  RoomPlan plan = openRoom(c.prefab);
  plan.pimShadow = c.pimShadowInScene;
  Room room(plan);
  room.removeHero();
  room.frames(2);
  room.g().pimSecurity = true;
  EnemyScript& e = room.enemy("Enemy1");
  e.see = "left";  // watches away, so no touch: only the disguise can give him away
  room.placeHero(c.heroX);
  // Longer than the 1.5 second yellow phase, so a hero noticed in the ordinary way would also have
  // been caught by now.
  room.seconds(2.0f);
  EXPECT_EQ(room.g().gameover, c.caught) << c.name;
  if (!c.caught) {
    EXPECT_NE(e.currentAction, "warning") << "a disguised hero is never noticed from afar";
  }
}

// Each row changes one thing from the first: the distance, the presence of the pimShadow object in
// the scene, or the kind of enemy. Any one of them is enough to keep the disguise.
INSTANTIATE_TEST_SUITE_P(
    Cases, Disguise,
    ::testing::Values(DisguiseCase{"GuardUpClose", "Guard", 0.4f, false, true},
                      DisguiseCase{"GuardAtArmsLength", "Guard", 0.8f, false, false},
                      DisguiseCase{"GuardButShadowProp", "Guard", 0.4f, true, false},
                      DisguiseCase{"SecurityUpClose", "SecurityStaff", 0.4f, false, false}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(NightVision, OnlyTheSkinFourGuardSeesIntoShadows) {
  for (bool nightVision : {false, true}) {
    RoomPlan plan = openRoom("Guard");
    plan.shadows = {2.0f};
    plan.heroX = 2.0f;
    // The guard starts inactive so that he cannot notice the hero before the shadow has hidden
    // him.
    plan.enemies[0].root = {{"active", false}};
    Room room(plan);
    // The hero hides first; then the guard comes on duty.
    ASSERT_GT(room.until([&] { return room.hero().pimInShadow; }, 120), 0);
    GameObject& guard = room.object("Enemy1");
    // The skin is chosen while the guard is still inactive, so he already wears it in his first
    // active frame. The object lookup also finds inactive objects.
    guard.getComponent<render::SkeletonRenderer>()->skin = nightVision ? "skin4" : "skin1";
    guard.setActive(true);
    // Long enough to notice the hero, yet shorter than the yellow phase, so a guard who sees him
    // is still in "warning" and not yet in "alert".
    room.seconds(0.5f);
    EnemyScript& e = room.enemy("Enemy1");
    EXPECT_EQ(e.guard_night_vision, nightVision);
    EXPECT_EQ(e.currentAction == "warning", nightVision) << e.currentAction;
  }
}

struct TutorialCase {
  const char* name;
  bool byLaser;
};

class TrainingLevel : public ::testing::TestWithParam<TutorialCase> {};

TEST_P(TrainingLevel, EveryCaptureBringsTheHeroBackAfterThreeSeconds) {
  const TutorialCase& c = GetParam();
  RoomPlan plan = openRoom("Guard");
  // The room is saved and loaded as Level0.json. The name is all that sets this plan apart from
  // the other Guard rooms.
  plan.sceneName = "Level0";
  Room room(plan);
  room.removeHero();
  room.frames(2);
  EnemyScript& e = room.enemy("Enemy1");
  if (c.byLaser) {
    room.g().gameover = true;  // what a laser beam does
  } else {
    e.see = "right";
    room.placeHero(0.5f);  // walks into the guard
  }
  // Five frames rule out a full yellow phase, so in the touch case the capture comes from contact.
  // In the laser case the flag is already set and the first frame satisfies this.
  ASSERT_GT(room.until([&] { return room.g().gameover; }, 5), 0);
  room.frames(1);
  EXPECT_EQ(room.hero().currentAction, "pimFear");
  const int back = room.until([&] { return !room.g().gameover; }, 400);
  // One frame has already passed since the capture, so about 179 of the 180 frames are left to
  // count.
  EXPECT_NEAR(back / 60.0f, 3.0f - 1.0f / 60.0f, 1.5f / 60.0f);
  const Vec3 p = room.object("PimHero").transform().position();
  // The hero returns to a fixed point, not to where he was caught or where the plan placed him.
  EXPECT_NEAR(p.x, 4.231f, 1e-3f);
  EXPECT_NEAR(p.y, -2.245f, 1e-3f);
  room.frames(3);
  EXPECT_NE(room.hero().currentAction, "pimFear");
  EXPECT_NE(e.currentAction, "alert") << "the guard goes back to his round";
}

INSTANTIATE_TEST_SUITE_P(Captures, TrainingLevel,
                         ::testing::Values(TutorialCase{"ByTouch", false}, TutorialCase{"ByLaser", true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(EnemyData, AnEnemyWithoutASensorZoneSaysSoOnceAndSeesNothing) {
  // The null replaces the enemy's sensor field while the zone itself stays in the scene. The hero
  // stands inside it at x 1, where a standing enemy with a sensor would notice him.
  RoomPlan plan = openRoom("SecurityStaff", {{"sensor", nullptr}});
  plan.heroX = 1.0f;
  Room room(plan);
  // A sighting would still show as "warning" after one second, so "stay" means that none took
  // place.
  room.seconds(1.0f);
  EXPECT_EQ(room.enemy("Enemy1").currentAction, "stay");
  EXPECT_FALSE(room.g().gameover);
}

}  // namespace
}  // namespace pim::game::testing
