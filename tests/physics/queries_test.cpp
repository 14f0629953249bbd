// Point, box and ray queries: triggers included, layer masks, the pick rule when several
// colliders qualify, and what queries see between steps.

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/log.h"

#include "physics_probe.h"

namespace pim::test {
namespace {

// Builds small scenes of named boxes and circles in a PhysicsRig and puts questions straight to
// rig.world, comparing the collider that comes back by name or address. Every test or case has its
// own rig, so no scene carries over. Some tests ask before any step and others change an object
// after stepping, so an answer has to follow the present transforms and flags, not those of the
// last step. The unsafe-value tests also read the captured log.
constexpr uint32_t layerBit(int layer) { return 1u << layer; }

// Sizes are full widths: the door covers x from -0.5 to 0.5 and y from -1 to 1, so (0.4, 0.9) lies
// just inside its corner.
TEST(PointQuery, FindsTriggersAndSolidsUnderALayerMask) {
  PhysicsRig rig;
  GameObject& door = rig.box("Door", {0, 0}, {1, 2}, true);
  GameObject& guard = rig.circle("Guard", {3, 0}, 0.5f, false, RigidbodyType2D::Dynamic);
  door.setLayer(8);
  guard.setLayer(9);
  // Queries work before the first step, on colliders just created.
  Collider2D* hit = rig.world.overlapPoint({0.4f, 0.9f});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "Door");
  EXPECT_TRUE(hit->isTrigger);
  EXPECT_EQ(rig.world.overlapPoint({0.4f, 0.9f}, layerBit(9)), nullptr);
  EXPECT_EQ(rig.world.overlapPoint({3.3f, 0.3f}, layerBit(9) | layerBit(2))->name(), "Guard");
  // About 0.57 from the centre, beyond the radius of 0.5; (3.3, 0.3) above is about 0.42 away and
  // counts.
  EXPECT_EQ(rig.world.overlapPoint({3.4f, 0.4f}), nullptr) << "outside the circle, inside its box";
  EXPECT_EQ(rig.world.overlapPoint({1.6f, 0}), nullptr);

  // The game's pick: a zero-direction ray.
  RaycastHit2D pick = rig.world.raycast({0, -0.9f}, {0, 0}, 1.5f, PhysicsWorld::kAllLayers);
  ASSERT_TRUE(pick);
  EXPECT_EQ(pick.collider, &*door.getComponent<BoxCollider2D>());
  // With no direction the ray acts as a point test, so the distance is exactly zero and needs no
  // tolerance.
  EXPECT_EQ(pick.distance, 0.0f);
}

TEST(PointQuery, SeesTransformsMovedSinceTheLastStepAndSkipsWhatIsGoing) {
  PhysicsRig rig;
  GameObject& crate = rig.box("Crate", {0, 0}, {1, 1}, false, RigidbodyType2D::Dynamic);
  GameObject& sign = rig.box("Sign", {5, 0}, {1, 1}, false);
  rig.steps(2);
  crate.transform().setPosition({10, 0});
  // No step runs after the move, so the query itself must take up the new transform. A stale shape
  // would fail here, a missing one on the next line.
  EXPECT_EQ(rig.world.overlapPoint({0, 0}), nullptr);
  EXPECT_EQ(rig.world.overlapPoint({10, 0})->name(), "Crate");
  sign.setActive(false);
  EXPECT_EQ(rig.world.overlapPoint({5, 0}), nullptr);
  sign.setActive(true);
  EXPECT_EQ(rig.world.overlapPoint({5, 0})->name(), "Sign") << "back at once for queries";
  rig.engine.destroy(sign);
  EXPECT_EQ(rig.world.overlapPoint({5, 0}), nullptr) << "being destroyed";
  // The object stays active; turning off simulation on its body alone hides the collider from
  // queries.
  crate.getComponent<Rigidbody2D>()->setSimulated(false);
  EXPECT_EQ(rig.world.overlapPoint({10, 0}), nullptr);
}

TEST(UnsafeValues, NeverReachBox2DAndTheObjectSitsOutOfPhysicsWithOneError) {
  // Values game code can reach at run time even when every file was checked: a scale that
  // overflows when multiplied out, a position beyond any level, a collider offset near the float
  // limit, a rotation that is not a number.
  struct Case {
    const char* what;
    void (*spoil)(GameObject&);
  };
  const Case cases[] = {
      {"scale", [](GameObject& g) { g.transform().setLocalScale({1e30f, 1e30f, 1}); }},
      {"position", [](GameObject& g) { g.transform().setPosition({3e38f, 0}); }},
      {"rotation", [](GameObject& g) { g.transform().setLocalRotation(std::numeric_limits<float>::quiet_NaN()); }},
      {"offset", [](GameObject& g) { g.getComponent<BoxCollider2D>()->offset = {3e38f, 0}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsRig rig;
    GameObject& crate = rig.box("Crate", {0, 0}, {1, 1}, false, RigidbodyType2D::Dynamic);
    rig.box("Floor", {0, -2}, {10, 1}, false);
    // The crate first enters the world with good values, so the bad one arrives as a change to an
    // existing body.
    rig.steps(1);
    log::Capture capture;
    c.spoil(crate);
    rig.steps(3);
    // Three steps run with the bad value in place, yet the message must appear once, not once per
    // step.
    EXPECT_EQ(capture.count("physics: \"Crate\""), 1) << capture.text();
    EXPECT_EQ(rig.world.overlapPoint({0, -2})->name(), "Floor") << "the rest of the world goes on";
  }
}

TEST(UnsafeValues, ALargeButFiniteRotationStaysInPhysics) {
  // Something that spins for a long time gathers a large angle; that is no fault.
  PhysicsRig rig;
  GameObject& fan = rig.box("Fan", {0, 0}, {1, 1}, false);
  // This is 100,000 turns of 360 degrees. The point tested below is the box's centre, which lies
  // inside at any angle.
  fan.transform().setLocalRotation(3.6e7f);
  log::Capture capture;
  rig.steps(2);
  EXPECT_EQ(capture.count("physics:"), 0) << capture.text();
  ASSERT_NE(rig.world.overlapPoint({0, 0}), nullptr);
  EXPECT_EQ(rig.world.overlapPoint({0, 0})->name(), "Fan");
}

struct PickCase {
  const char* name;
  float zA, zB;
  Vec2 sizeA, sizeB;
  const char* expected;  // A is created first
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class PickRule : public ::testing::TestWithParam<PickCase> {};

// The cases walk down the rule: lower z wins even for a 4×4 box over a 1×1 one, then the smaller
// box, then the later one. A is a trigger and B is solid, and each wins at least once, so that
// flag does not decide.
TEST_P(PickRule, ChoosesOneColliderDeterministically) {
  const PickCase& c = GetParam();
  PhysicsRig rig;
  GameObject& a = rig.box("A", {0, 0}, c.sizeA, true);
  GameObject& b = rig.box("B", {0, 0}, c.sizeB, false);
  a.transform().setPosition({0, 0, c.zA});
  b.transform().setPosition({0, 0, c.zB});
  EXPECT_EQ(rig.world.overlapPoint({0.1f, 0.1f})->name(), c.expected);
  auto all = rig.world.overlapPointAll({0.1f, 0.1f});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->name(), c.expected);
  // The ray starts inside both boxes, so neither is nearer and the same rule must settle it.
  EXPECT_EQ(rig.world.raycast({0.1f, 0.1f}, {1, 0}, 5).collider->name(), c.expected) << "a ray starting inside";
}

INSTANTIATE_TEST_SUITE_P(Cases, PickRule,
                         ::testing::Values(PickCase{"NearestTheCameraFirst", 0, -1, {1, 1}, {4, 4}, "B"},
                                           PickCase{"ThenTheSmallest", 0, 0, {1, 1}, {4, 4}, "A"},
                                           PickCase{"ThenTheLatestEnabled", 0, 0, {2, 2}, {2, 2}, "B"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Raycast, ReturnsTheFirstHitWithPointNormalAndDistance) {
  PhysicsRig rig;
  GameObject& nearWall = rig.box("Near", {2, 0}, {1, 4}, false);
  rig.box("Far", {5, 0}, {1, 4}, true);
  nearWall.setLayer(3);
  // The direction has length 2, but distance is in world units: from x = -2 to the near face at
  // 1.5 is 3.5, not 1.75.
  RaycastHit2D hit = rig.world.raycast({-2, 0.5f}, {2, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "Near");
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);

  hit = rig.world.raycast({-2, 0.5f}, {1, 0}, 20, ~layerBit(3));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "Far") << "the masked wall is skipped, the trigger behind is hit";
  EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);

  EXPECT_FALSE(rig.world.raycast({-2, 0.5f}, {1, 0}, 3.4f)) << "too short";
  EXPECT_FALSE(rig.world.raycast({-2, 0.5f}, {-1, 0})) << "the other way";
  EXPECT_EQ(rig.world.raycast({-2, 0.5f}, {1, 0}).collider->name(), "Near") << "no distance: unbounded";
  EXPECT_FALSE(rig.world.raycast({-2, 3}, {1, 0}, 20)) << "above the walls";
}

TEST(OverlapBox, FindsTurnedShapesUnderTheMask) {
  PhysicsRig rig;
  rig.circle("Lamp", {1.2f, 0}, 0.3f, true);
  GameObject& crate = rig.box("Crate", {-1.2f, 0}, {0.5f, 0.5f}, false);
  crate.setLayer(4);
  // This box reaches x = ±0.8, short of the lamp's edge at 0.9 and the crate's at -0.95; a width
  // of 2.0 reaches ±1 and touches both.
  EXPECT_EQ(rig.world.overlapBox({0, 0}, {1.6f, 0.2f}), nullptr);
  EXPECT_EQ(rig.world.overlapBoxAll({0, 0}, {2.0f, 0.2f}).size(), 2u);
  EXPECT_EQ(rig.world.overlapBox({0, 0}, {2.0f, 0.2f}, 0, layerBit(4))->name(), "Crate");
  // The same thin box turned upright misses both.
  EXPECT_EQ(rig.world.overlapBox({0, 0}, {2.0f, 0.2f}, 90), nullptr);
}

TEST(ColliderBounds, FollowScaleMirroringAndRotation) {
  PhysicsRig rig;
  GameObject& hero = rig.box("Hero", {1, 1}, {1, 2}, false, RigidbodyType2D::Dynamic);
  auto& box = *hero.getComponent<BoxCollider2D>();
  box.offset = {0.5f, 0};
  hero.transform().setLocalScale({-2, 1, 1});  // facing left: the offset mirrors
  // The centre is 1 + 0.5 × -2 = 0 and the width 2, so the box covers x from -1 to 1. Unmirrored
  // it would cover 1 to 3 and take in the point (1.1, 1) tested below.
  Bounds2D b = box.bounds();
  EXPECT_FLOAT_EQ(b.center().x, 0.0f);
  EXPECT_FLOAT_EQ(b.center().y, 1.0f);
  EXPECT_FLOAT_EQ(b.size().x, 2.0f);
  EXPECT_FLOAT_EQ(b.size().y, 2.0f);
  EXPECT_TRUE(box.overlapPoint({-0.9f, 1.9f}));
  EXPECT_FALSE(box.overlapPoint({1.1f, 1}));
  EXPECT_EQ(rig.world.overlapPoint({-0.9f, 1.9f}), &box) << "the world's shape agrees";
  EXPECT_EQ(box.attachedRigidbody(), hero.getComponent<Rigidbody2D>());
  EXPECT_EQ(box.tag(), "Untagged");

  GameObject& beam = rig.box("Beam", {0, 5}, {4, 0.2f}, false);
  beam.transform().setRotation(90);
  Bounds2D up = beam.getComponent<BoxCollider2D>()->bounds();
  EXPECT_NEAR(up.size().x, 0.2f, 1e-5f);
  EXPECT_NEAR(up.size().y, 4.0f, 1e-5f);
  // Upright, the beam covers y from 3 to 7; lying flat it would end at 5.1 and miss this point.
  EXPECT_EQ(rig.world.overlapPoint({0, 6.8f})->name(), "Beam");
  EXPECT_EQ(beam.getComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace pim::test
