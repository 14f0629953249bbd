// Knock-outs and bodies: a punch and the shocker and their state chains, the body's names, the
// zone's shocker target, bodies noticed by other enemies unless shadowed or boxed, and the
// retry's reset.

#include <algorithm>

#include "enemies/enemy_room.h"
#include "game/hero/fly_money_script.h"

namespace pim::game::testing {
namespace {

RoomPlan twoOnAFloor(const char* first, const char* second = nullptr, std::vector<float> shadows = {}) {
  RoomPlan room;
  room.heroX = 3.5f;
  room.shadows = std::move(shadows);
  EnemyPlacement a;
  a.prefab = first;
  a.name = "Enemy1";
  a.x = -1.0f;
  a.script = {{"leftEnd", -3.0}, {"rightEnd", 3.0}, {"idleStopTime", 30.0}};
  room.enemies = {a};
  if (second) {
    EnemyPlacement b = a;
    b.prefab = second;
    b.name = "Enemy2";
    b.x = 2.0f;
    room.enemies.push_back(b);
  }
  return room;
}

struct KnockCase {
  const char* name;
  const char* prefab;
  const char* how;
  std::vector<std::string> chain;  // states after the hit, in order
  float seconds;                   // from the hit to "kicked"
};

class KnockOut : public ::testing::TestWithParam<KnockCase> {};

TEST_P(KnockOut, FallsThroughItsStatesAndLiesAsABody) {
  const KnockCase& c = GetParam();
  Room room(twoOnAFloor(c.prefab));
  room.removeHero();
  room.frames(2);
  EnemyScript& e = room.enemy("Enemy1");
  // The hero stands next to him in the zone; the hit lands through the hero's flags.
  room.placeHero(-0.5f);  // close, but not touching: the hero does not attack by himself
  room.frames(1);
  PimScript& hero = room.hero();
  room.g().skin14DragonMummyOut = true;  // every knock-down drops the level's stash money
  room.g().moneyInStashes_onLevel = 7;
  if (std::string(c.how) == "fist") {
    hero.pimKick = true;
  } else {
    hero.pimShocker = true;
    hero.shock_enemy_name = "Enemy1";
  }
  std::vector<std::string> seen;
  const int frames = room.until([&] {
    if (seen.empty() || seen.back() != e.currentAction) seen.push_back(e.currentAction);
    return e.currentAction == "kicked";
  });
  EXPECT_EQ(seen, c.chain) << c.name;
  EXPECT_NEAR(frames / 60.0f, c.seconds, 2.0f / 60.0f) << c.name;
  GameObject& body = room.object("Body");
  EXPECT_EQ(body.tag(), "Untagged");
  EXPECT_EQ(e.prevName, "Enemy1");
  EXPECT_FALSE(hero.pimKick);
  EXPECT_FALSE(hero.pimShocker);
  EXPECT_EQ(room.object("SleepMark").getComponent<render::Drawable>()->sortingLayer, "objects");
  EXPECT_FALSE(room.g().gameover);
  int pickups = 0;
  for (GameObject* go : room.engine().allObjects())
    if (go->getComponent<FlyMoneyScript>() && !go->isDestroyed()) ++pickups;
  EXPECT_EQ(pickups, c.chain.size() == 3 ? 2 : 1) << "one money pickup per fall, two after a stun";
  // A body never wakes by itself, whatever the hero does.
  room.placeHero(-1.5f);
  room.seconds(1.0f);
  EXPECT_EQ(e.currentAction, "kicked");
}

INSTANTIATE_TEST_SUITE_P(
    Hits, KnockOut,
    ::testing::Values(KnockCase{"SecurityPunched", "SecurityStaff", "fist", {"kicking", "kicked"}, 0.6f},
                      KnockCase{"GuardPunched", "Guard", "fist", {"shocked", "kicking", "kicked"}, 1.1f},
                      KnockCase{"SecurityShocked", "SecurityStaff", "shock", {"shocked", "kicking", "kicked"}, 1.1f},
                      KnockCase{"GuardShocked", "Guard", "shock", {"shocked", "kicking", "kicked"}, 1.1f}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(KnockOut, TheHerosOwnPunchFellsTheSecurityStaff) {
  // The whole path: the hero runs into the enemy's outline, attacks, and the punch lands.
  Room room(twoOnAFloor("SecurityStaff"));
  room.frames(2);
  EnemyScript& e = room.enemy("Enemy1");
  room.placeHero(-0.75f);  // the outlines overlap
  ASSERT_GT(room.until([&] { return e.currentAction == "kicked"; }, 120), 0) << room.hero().currentAction;
  EXPECT_FALSE(room.g().gameover);
  EXPECT_EQ(room.object("Body").tag(), "Untagged");
}

TEST(KnockOut, AGuardFallsOnlyToTheHerosStunGun) {
  for (bool stunGun : {false, true}) {
    Room room(twoOnAFloor("Guard"));
    room.removeHero();
    room.frames(2);
    if (stunGun) room.g().currentEquippedItemsInSlot = {4, -1, -1};
    EnemyScript& e = room.enemy("Enemy1");
    e.see = "left";  // looking away: a guard facing the hero would catch him first
    room.placeHero(-0.75f);
    const int down = room.until([&] { return e.currentAction == "kicked"; }, 150);
    if (stunGun) {
      EXPECT_GT(down, 0) << room.hero().currentAction;
      EXPECT_EQ(room.g().currentEquippedItemsInSlot[0], 0) << "the stun gun is spent";
      EXPECT_FALSE(room.g().gameover);
    } else {
      EXPECT_EQ(down, -1) << "bare hands do nothing to a guard";
      EXPECT_NE(e.gameObject().tag(), "Untagged");
    }
  }
}

TEST(ShockerTarget, TheZoneAimsAtTheNearestEnemyInFrontOnce) {
  Room room(twoOnAFloor("Guard", "Guard"));
  room.removeHero();
  room.frames(2);
  EnemiesSensorScript& zone = room.zone();
  std::vector<std::string> names = zone.enemies_names;
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Enemy1", "Enemy2"}));
  EXPECT_EQ(zone.GetLoneEnemy(), "none");
  room.placeHero(3.0f);
  room.frames(1);
  PimScript& hero = room.hero();
  EnemyScript& far = room.enemy("Enemy1");
  EnemyScript& near = room.enemy("Enemy2");
  hero.lastDirection = "left";
  hero.pimShocker = true;
  room.frames(1);
  EXPECT_TRUE(zone.pim_shocker);
  // The nearer one in front takes the shot; the one behind is left alone.
  EXPECT_EQ(near.currentAction, "shocked");
  EXPECT_NE(far.currentAction, "shocked");
  EXPECT_EQ(far.gameObject().name(), "Enemy1");
  EXPECT_FALSE(hero.pimShocker) << "the target takes the shot";
  EXPECT_EQ(hero.shock_enemy_name, "");
  EXPECT_EQ(zone.GetLoneEnemy(), "Enemy1") << "the one hit left the list";
}

struct BeamCase {
  const char* name;
  float heroX;
  const char* facing;
  float beam;  // zone at x = 0, 8 wide
};

class MissedShot : public ::testing::TestWithParam<BeamCase> {};

TEST_P(MissedShot, TheBeamRunsToTheEdgeOfTheZoneItCrosses) {
  const BeamCase& c = GetParam();
  RoomPlan plan;
  plan.heroX = 3.5f;
  Room room(plan);  // a zone with nobody to hit
  room.removeHero();
  room.frames(2);
  room.placeHero(c.heroX);
  room.frames(1);
  PimScript& hero = room.hero();
  hero.lastDirection = c.facing;
  hero.pimShocker = true;
  room.frames(1);
  EXPECT_NEAR(hero.enemyDistance, c.beam, 0.01f) << c.name;
  EXPECT_FALSE(hero.pimShocker) << "the shot is spent";
  EXPECT_FALSE(room.zone().pim_shocker) << "a miss chooses no target";
}

INSTANTIATE_TEST_SUITE_P(Beams, MissedShot,
                         ::testing::Values(BeamCase{"LeftOfCentreFacingIt", -1.0f, "right", 5.0f},
                                           BeamCase{"LeftOfCentreFacingAway", -1.0f, "left", 3.0f},
                                           BeamCase{"RightOfCentreFacingIt", 2.0f, "left", 6.0f},
                                           BeamCase{"RightOfCentreFacingAway", 2.0f, "right", 2.0f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

struct BodyCase {
  const char* name;
  bool inShadow;
  bool boxed;
  bool noticed;
};

class BodySeen : public ::testing::TestWithParam<BodyCase> {};

TEST_P(BodySeen, AColleagueNoticesABodyInTheOpenOnly) {
  const BodyCase& c = GetParam();
  Room room(twoOnAFloor("SecurityStaff", "SecurityStaff", c.inShadow ? std::vector<float>{-1.0f} : std::vector<float>{}));
  room.removeHero();
  room.frames(2);
  EnemyScript& down = room.enemy("Enemy1");
  EnemyScript& other = room.enemy("Enemy2");
  down.kickOff("fist");
  room.seconds(0.7f);
  ASSERT_EQ(down.currentAction, "kicked");
  EXPECT_EQ(down.gameObject().name(), c.inShadow ? "Shadowed" : "Body");
  if (c.boxed) {
    down.gameObject().setName("BoxCover");  // the hero's box gadget asks for a box
    room.frames(1);
    EXPECT_EQ(down.gameObject().name(), "BoxCovered");
    ASSERT_TRUE(down.box);
    EXPECT_EQ(down.box->name(), "BoxCover");
  }
  // The other enemy was told to stand still until now; he looks round.
  room.seconds(0.3f);
  EXPECT_EQ(other.currentAction == "warning", c.noticed) << c.name << ": " << other.currentAction;
  if (c.noticed) {
    room.seconds(1.6f);
    EXPECT_EQ(other.currentAction, "alert") << "a body in sight raises the alarm";
    EXPECT_TRUE(room.g().gameover);
  }
}

INSTANTIATE_TEST_SUITE_P(Bodies, BodySeen,
                         ::testing::Values(BodyCase{"InTheOpen", false, false, true},
                                           BodyCase{"InAShadow", true, false, false},
                                           BodyCase{"UnderABox", false, true, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(ResetEnemy, CalmsTheWatchersAndBoxesTheBodies) {
  Room room(twoOnAFloor("SecurityStaff", "Guard"));
  room.removeHero();
  room.frames(2);
  EnemyScript& down = room.enemy("Enemy1");
  EnemyScript& up = room.enemy("Enemy2");
  down.kickOff("fist");
  room.seconds(0.7f);
  room.placeHero(3.0f);
  ASSERT_GT(room.until([&] { return up.currentAction == "alert"; }, 200), 0);
  // The retry: every enemy of the level is reset through IEnemy.
  for (IEnemy* e : room.engine().findAll<IEnemy>()) e->ResetEnemy();
  room.g().gameover = false;
  EXPECT_EQ(up.currentAction, "stay");
  EXPECT_EQ(room.object("AlertMark").getComponent<render::Drawable>()->sortingLayer, "Default");
  EXPECT_EQ(down.gameObject().name(), "BoxCovered");
  EXPECT_EQ(down.currentAction, "kicked");
  // Boxing is done once: a second reset leaves the one box.
  down.ResetEnemy();
  int boxes = 0;
  for (GameObject* go : room.engine().allObjects())
    if (go->name() == "BoxCover" && !go->isDestroyed()) ++boxes;
  EXPECT_EQ(boxes, 1);
  // Woken (an animation event may do it), the body is the enemy it was.
  down.resurrectEnemy();
  EXPECT_EQ(down.gameObject().name(), "Enemy1");
  EXPECT_EQ(down.gameObject().tag(), "Enemies");
  EXPECT_EQ(down.currentAction, "stay");
}

}  // namespace
}  // namespace pim::game::testing
