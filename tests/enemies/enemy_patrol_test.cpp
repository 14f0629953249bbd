// Patrol: an enemy pauses, walks at its speed, and turns at its patrol limits, at walls and at
// turrets; the training level brings a caught hero back.

#include "enemies/enemy_room.h"
#include "platform/input/input.h"

namespace pim::game::testing {
namespace {

// A room where the hero stands far from the only sensor zone, so nobody is distracted.
RoomPlan quietRoom(EnemyPlacement enemy) {
  RoomPlan room;
  room.zoneX = -3.8f;
  room.zoneWidth = 0.4f;
  room.heroX = 3.8f;
  room.enemies = {std::move(enemy)};
  return room;
}

struct TurnCase {
  const char* what;
  float rightEnd;
  std::vector<float> walls;
  float turnBelow;  // the enemy turns before passing this x
};

class EnemyTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(EnemyTurns, PausesWalksAtItsSpeedAndTurnsBack) {
  const TurnCase& c = GetParam();
  EnemyPlacement e;
  e.x = 0;
  e.script = {{"leftEnd", -2.0}, {"rightEnd", c.rightEnd}, {"direction", "right"}, {"idleStopTime", 2.0}};
  RoomPlan plan = quietRoom(e);
  plan.walls = c.walls;
  Room room(plan);
  EnemyScript& guard = room.enemy("Enemy1");
  EXPECT_EQ(guard.currentAction, "stay");
  EXPECT_EQ(guard.see, "front");

  // The first pause lasts idleStopTime, then he walks right watching right.
  EXPECT_NEAR(room.until([&] { return guard.currentAction == "walk"; }) / 60.0f, 2.0f - 1.0f / 60.0f, 0.03f);
  EXPECT_EQ(guard.see, "right");
  const float x0 = room.object("Enemy1").transform().position().x;
  room.seconds(1.0f);
  EXPECT_NEAR(room.object("Enemy1").transform().position().x - x0, 0.6f, 0.03f) << "0.6 units per second";

  // He stops at the limit or the wall, faces both ways and will walk back left.
  ASSERT_GT(room.until([&] { return guard.currentAction == "stay"; }), 0) << c.what;
  EXPECT_LT(room.object("Enemy1").transform().position().x, c.turnBelow) << c.what;
  EXPECT_EQ(guard.see, "front");
  EXPECT_EQ(guard.direction, "left");
  ASSERT_GT(room.until([&] { return guard.currentAction == "walk"; }), 0);
  EXPECT_EQ(guard.see, "left");
  const float x1 = room.object("Enemy1").transform().position().x;
  room.seconds(0.5f);
  EXPECT_LT(room.object("Enemy1").transform().position().x, x1 - 0.25f) << c.what << ": walks back";
}

INSTANTIATE_TEST_SUITE_P(LimitsAndWalls, EnemyTurns,
                         ::testing::Values(TurnCase{"patrol limit", 1.0f, {}, 1.03f},
                                           TurnCase{"wall", 3.0f, {1.6f}, 1.6f}),
                         [](const auto& tc) { return std::string(tc.param.what[0] == 'p' ? "Limit" : "Wall"); });

TEST(EnemyPatrol, AWallOnTheWayOutKeepsHimStanding) {
  // Standing right against a wall on his left, a walk to the left is refused: he stays put.
  EnemyPlacement e;
  e.x = -4.05f;
  e.script = {{"leftEnd", -4.0}, {"rightEnd", 2.0}, {"direction", "left"}, {"idleStopTime", 0.5}};
  Room room(quietRoom(e));
  EnemyScript& guard = room.enemy("Enemy1");
  room.seconds(0.2f);
  ASSERT_TRUE(guard.wallLeft);
  guard.direction = "left";
  guard.startWalk();
  EXPECT_EQ(guard.currentAction, "stay");
  EXPECT_EQ(guard.see, "front");
  EXPECT_EQ(guard.direction, "left") << "a blocked start keeps the direction";
}

TEST(EnemyPatrol, TurnsAtATurret) {
  EnemyPlacement e;
  e.x = 0;
  e.script = {{"leftEnd", -2.0}, {"rightEnd", 3.0}, {"direction", "right"}, {"idleStopTime", 0.1}};
  RoomPlan plan = quietRoom(e);
  plan.extra.push_back({{"name", "Turret1"},
                        {"tag", "Turret"},
                        {"position", {1.2, kFloor}},
                        {"components", {{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {0.3, 0.6}}}}}});
  Room room(plan);
  EnemyScript& guard = room.enemy("Enemy1");
  ASSERT_GT(room.until([&] { return guard.currentAction == "walk"; }), 0);
  ASSERT_GT(room.until([&] { return guard.currentAction == "stay"; }), 0);
  EXPECT_LT(room.object("Enemy1").transform().position().x, 1.2f);
  EXPECT_EQ(guard.direction, "left");
}

TEST(EnemyPatrol, EveryoneStandsStillWhileTheRewindRunsFast) {
  EnemyPlacement e;
  e.script = {{"leftEnd", -3.0}, {"rightEnd", 3.0}, {"direction", "right"}, {"idleStopTime", 2.0}};
  Room room(quietRoom(e));
  EnemyScript& guard = room.enemy("Enemy1");
  ASSERT_GT(room.until([&] { return guard.currentAction == "walk"; }), 0);
  room.engine().time().setTimeScale(1.1f);
  const float x = room.object("Enemy1").transform().position().x;
  room.seconds(1.0f);
  EXPECT_EQ(guard.currentAction, "stay");
  EXPECT_NEAR(room.object("Enemy1").transform().position().x, x, 0.03f);
  room.engine().time().setTimeScale(1.0f);
  ASSERT_GT(room.until([&] { return guard.currentAction == "walk"; }), 0) << "back on his round afterwards";
}

struct SkinCase {
  const char* prefab;
  std::vector<std::string> skins;  // after each press of G
};

class SkinCycle : public ::testing::TestWithParam<SkinCase> {};

TEST_P(SkinCycle, KeyGWrapsRoundTheKindsSkins) {
  EnemyPlacement e;
  e.prefab = GetParam().prefab;
  Room room(quietRoom(e));
  auto* input = room.engine().system<Input>();
  auto* rig = room.object("Enemy1").getComponent<render::SkeletonRenderer>();
  std::vector<std::string> seen;
  for (size_t i = 0; i < GetParam().skins.size(); ++i) {
    input->keyDown(Key::G);
    room.frames(1);
    input->keyUp(Key::G);
    room.frames(1);
    seen.push_back(rig->skin);
  }
  EXPECT_EQ(seen, GetParam().skins);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SkinCycle,
                         ::testing::Values(SkinCase{"SecurityStaff", {"skin2", "skin3", "skin1", "skin2"}},
                                           SkinCase{"Guard", {"skin2", "skin3", "skin4", "skin1"}}),
                         [](const auto& tc) { return std::string(tc.param.prefab); });

}  // namespace
}  // namespace pim::game::testing
