// Trigger contacts: enter, a stay on every fixed step after the enter step, exit — for every
// way the game moves an actor through a trigger.

#include <gtest/gtest.h>

#include "physics_probe.h"

namespace pim::test {

// Moves bodies into and out of trigger zones and checks what a ContactProbe on each object
// recorded. An event holds the callback kind, the other object's name and the fixed step it came
// on, so tests can compare exact step numbers as well as order. Scenes advance either by whole
// fixed steps or by 1/60 s frames, where a frame may run no step at all. transitions() leaves the
// stays out, which keeps the enter and exit order easy to compare.
PIM_REGISTER_COMPONENT(ContactProbe)

namespace {

// Takes the stays of every partner together, in recorded order, so the result describes one
// contact only when the probe has met a single other object.
std::vector<uint64_t> staySteps(const ContactProbe& p) {
  std::vector<uint64_t> out;
  for (auto& e : p.events)
    if (e.kind == "TriggerStay") out.push_back(e.step);
  return out;
}

// Gives the first match only. Zero can stand for "not found" because the first step is numbered 1.
uint64_t stepOf(const ContactProbe& p, std::string_view kind) {
  for (auto& e : p.events)
    if (e.kind == kind) return e.step;
  return 0;
}

TEST(TriggerContacts, StayArrivesEveryFixedStepAfterTheEnterStepFiftyPerSecond) {
  PhysicsRig rig;
  GameObject& zone = rig.box("Zone", {0, 0}, {2, 2}, true);
  GameObject& hero = rig.box("Hero", {0, 0}, {0.5f, 0.5f}, false, RigidbodyType2D::Dynamic);
  auto& zp = PhysicsRig::probe(zone);
  auto& hp = PhysicsRig::probe(hero);

  rig.frames(1);
  EXPECT_TRUE(zp.events.empty()) << "the first 1/60 s frame runs no fixed step";
  rig.frames(1);
  ASSERT_EQ(zp.events, (std::vector<ContactEvent>{{"TriggerEnter", "Hero", 1}}));
  EXPECT_EQ(hp.events, (std::vector<ContactEvent>{{"TriggerEnter", "Zone", 1}}));

  rig.frames(60);  // one second: 50 steps
  // 62 frames of 1/60 s make about 1.033 s, which holds 51 whole steps of 0.02 s. Step 1 was the
  // enter, so steps 2 to 51 give 50 stays.
  EXPECT_EQ(rig.world.stepCount(), 51u);
  std::vector<uint64_t> expected;
  for (uint64_t s = 2; s <= 51; ++s) expected.push_back(s);
  EXPECT_EQ(staySteps(zp), expected);
  EXPECT_EQ(staySteps(hp), expected);

  hero.transform().setPosition({5, 0});
  rig.steps(1);
  EXPECT_EQ(zp.events.back(), (ContactEvent{"TriggerExit", "Hero", 52}));
  EXPECT_EQ(hp.events.back(), (ContactEvent{"TriggerExit", "Zone", 52}));
  rig.steps(10);
  // Still 50: the exit step brings no stay of its own, and neither do the ten steps after it.
  EXPECT_EQ(zp.count("TriggerStay"), 50);
  EXPECT_EQ(zp.transitions(), (std::vector<std::string>{"TriggerEnter:Hero", "TriggerExit:Hero"}));
}

// Velocity is set once before the loop; the other two act again on every frame, one by writing the
// transform and one by asking the body to move.
enum class Drive { Velocity, Transform, MovePosition };

struct Crossing {
  const char* name;
  RigidbodyType2D moverBody;
  Drive drive;
  bool moverIsTrigger;  // the mover carries the trigger and the zone is solid
  bool zoneHasBody;     // the zone has an explicit static Rigidbody2D
};

void PrintTo(const Crossing& c, std::ostream* os) { *os << c.name; }

class TriggerCrossing : public ::testing::TestWithParam<Crossing> {};

// The mover starts left of a 1×1 zone at the origin and travels right at 1.5 units per second
// until it is well past it.
TEST_P(TriggerCrossing, EnterOnceStayEveryStepExitOnceOnBothSides) {
  const Crossing& c = GetParam();
  PhysicsRig rig;
  // Exactly one of the pair is a trigger, so the two never collide as solids, whichever side
  // carries the flag.
  GameObject& zone = rig.box("Zone", {0, 0}, {1, 1}, !c.moverIsTrigger,
                             c.zoneHasBody ? std::optional(RigidbodyType2D::Static) : std::nullopt);
  GameObject& mover = rig.box("Mover", {-2, 0}, {0.4f, 0.4f}, c.moverIsTrigger, c.moverBody);
  auto& rb = *mover.getComponent<Rigidbody2D>();
  const float speed = 1.5f;
  if (c.drive == Drive::Velocity) rb.setVelocity({speed, 0});

  // Four units at 1.5 per second take about 160 frames. The limit of 200 ends the loop if the
  // mover gets stuck, and the check after it then fails.
  for (int frame = 0; frame < 200 && mover.transform().position().x < 2.0f; ++frame) {
    if (c.drive == Drive::Transform) {
      Vec3 p = mover.transform().position();
      mover.transform().setPosition({p.x + speed * kFrame, p.y, p.z});
    }
    // The target is one fixed step of travel, 1.5 × 0.02 = 0.03 units, not one frame's, because
    // the body moves when a step runs.
    if (c.drive == Drive::MovePosition) rb.MovePosition(rb.position() + Vec2{speed * 0.02f, 0});
    rig.engine.frame(kFrame);
  }
  ASSERT_GE(mover.transform().position().x, 2.0f) << "the mover never got past the zone";
  EXPECT_NEAR(mover.transform().position().y, 0.0f, 1e-4f) << "a trigger must not push";

  for (GameObject* side : {&zone, &mover}) {
    const auto& p = PhysicsRig::probe(*side);
    const std::string other = side == &zone ? "Mover" : "Zone";
    SCOPED_TRACE(side->name());
    ASSERT_EQ(p.transitions(), (std::vector<std::string>{"TriggerEnter:" + other, "TriggerExit:" + other}));
    uint64_t enter = stepOf(p, "TriggerEnter"), exit = stepOf(p, "TriggerExit");
    std::vector<uint64_t> expected;
    // Both ends are left out: the enter step and the exit step carry no stay.
    for (uint64_t s = enter + 1; s < exit; ++s) expected.push_back(s);
    EXPECT_EQ(staySteps(p), expected) << "a stay on every step between enter and exit";
    // 1.4 units of overlap (plus Box2D's skin) at 0.03 units per step.
    EXPECT_GE(expected.size(), 44u);
    // The half widths add up to 0.5 + 0.2, so the boxes overlap while the mover goes from x = -0.7
    // to 0.7. That is about 47 steps, and the bounds leave a little room on both sides.
    EXPECT_LE(expected.size(), 49u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayToMove, TriggerCrossing,
    ::testing::Values(
        Crossing{"DynamicByVelocity", RigidbodyType2D::Dynamic, Drive::Velocity, false, false},
        Crossing{"DynamicByTransform", RigidbodyType2D::Dynamic, Drive::Transform, false, false},
        Crossing{"DynamicByMovePosition", RigidbodyType2D::Dynamic, Drive::MovePosition, false, false},
        Crossing{"KinematicByVelocity", RigidbodyType2D::Kinematic, Drive::Velocity, false, false},
        Crossing{"KinematicByTransform", RigidbodyType2D::Kinematic, Drive::Transform, false, true},
        Crossing{"KinematicByMovePosition", RigidbodyType2D::Kinematic, Drive::MovePosition, false, false},
        Crossing{"KinematicTriggerThroughStaticSolid", RigidbodyType2D::Kinematic, Drive::Transform, true, false},
        Crossing{"DynamicTriggerThroughStaticSolid", RigidbodyType2D::Dynamic, Drive::Velocity, true, false}),
    [](const auto& param) { return std::string(param.param.name); });

// All four boxes end up overlapping, with triggers and a solid among them, but none has a moving
// body. Whether the static body is explicit, as on the lift, makes no difference.
TEST(TriggerContacts, StaticAgainstStaticNeverTouches) {
  PhysicsRig rig;
  GameObject& a = rig.box("ZoneA", {0, 0}, {1, 1}, true);
  GameObject& b = rig.box("ZoneB", {0.2f, 0}, {1, 1}, true);
  GameObject& wall = rig.box("Wall", {-0.2f, 0}, {1, 1}, false);
  GameObject& lift = rig.box("Lift", {5, 0}, {1, 1}, false, RigidbodyType2D::Static);
  rig.steps(5);
  lift.transform().setPosition({0, 0});  // a static body moved by its transform
  rig.steps(5);
  for (GameObject* go : {&a, &b, &wall, &lift}) EXPECT_TRUE(PhysicsRig::probe(*go).events.empty()) << go->name();
  EXPECT_EQ(rig.world.touchingPairCount(), 0u);
}

TEST(TriggerContacts, KinematicTriggerSeesAnotherKinematicAndStaticTriggers) {
  PhysicsRig rig;
  GameObject& zone = rig.box("Zone", {0, 0}, {1, 1}, true);
  GameObject& platform = rig.box("Platform", {0.3f, 0}, {1, 1}, false, RigidbodyType2D::Kinematic);
  GameObject& eye = rig.circle("Eye", {0, 0.2f}, 0.3f, true, RigidbodyType2D::Kinematic);
  rig.steps(2);
  auto& ep = PhysicsRig::probe(eye);
  EXPECT_EQ(ep.count("TriggerEnter", "Zone"), 1);
  EXPECT_EQ(ep.count("TriggerEnter", "Platform"), 1);
  EXPECT_EQ(PhysicsRig::probe(zone).count("TriggerEnter", "Platform"), 1);
  EXPECT_EQ(PhysicsRig::probe(platform).count("TriggerEnter"), 2);
  // The pairs are Zone with Platform, Zone with Eye and Platform with Eye; each is counted once
  // although both sides get a callback.
  EXPECT_EQ(rig.world.touchingPairCount(), 3u);
}

TEST(TriggerContacts, ChildObjectsCarryTheirOwnCollidersAndFollowTheParent) {
  PhysicsRig rig;
  GameObject& zone = rig.box("Zone", {3, 0}, {1, 1}, true);
  GameObject& guard = rig.engine.createObject("Guard");
  // The guard has a body but no collider, while the eyes have a collider but no body of their own.
  // The contact must still name the child that owns the collider, not the parent that moved.
  guard.addComponent<Rigidbody2D>();
  GameObject& eyes = rig.box("Eyes", {0, 0}, {0.5f, 0.5f}, true);
  eyes.transform().setParent(&guard.transform(), false);
  eyes.transform().setLocalPosition({1, 0});
  rig.steps(2);
  EXPECT_TRUE(PhysicsRig::probe(zone).events.empty());
  guard.transform().setPosition({2, 0});  // the child's world position becomes (3, 0)
  rig.steps(1);
  EXPECT_EQ(PhysicsRig::probe(zone).transitions(), (std::vector<std::string>{"TriggerEnter:Eyes"}));
}

TEST(TriggerContacts, TurningATriggerSolidEndsTheTriggerContactAndBeginsACollisionInTheSameStep) {
  PhysicsRig rig;
  rig.box("Block", {0, 0}, {1, 1}, false, RigidbodyType2D::Dynamic);
  GameObject& zone = rig.box("Zone", {0.9f, 0}, {1, 1}, true, RigidbodyType2D::Dynamic);
  rig.steps(2);
  // The boxes overlap by 0.1, from x = 0.4 to 0.5, and nothing moves them apart here. Only the
  // flag changes, and the next step must report the exit before the new collision.
  zone.getComponent<BoxCollider2D>()->isTrigger = false;
  rig.steps(1);
  const auto& p = PhysicsRig::probe(zone);
  EXPECT_EQ(p.transitions(),
            (std::vector<std::string>{"TriggerEnter:Block", "TriggerExit:Block", "CollisionEnter:Block"}));
  EXPECT_EQ(stepOf(p, "TriggerExit"), stepOf(p, "CollisionEnter"));
}

TEST(TriggerContacts, BodyTypeAndSizeChangesKeepATouchingContact) {
  PhysicsRig rig;
  GameObject& zone = rig.box("Zone", {0, 0}, {2, 2}, true);
  GameObject& hero = rig.box("Hero", {0, 0}, {0.5f, 0.5f}, false, RigidbodyType2D::Dynamic);
  rig.steps(2);
  hero.getComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
  rig.steps(2);
  hero.transform().setLocalScale({2, 2, 1});
  zone.getComponent<BoxCollider2D>()->size = {1.5f, 1.5f};
  rig.steps(2);
  const auto& p = PhysicsRig::probe(zone);
  EXPECT_EQ(p.transitions(), (std::vector<std::string>{"TriggerEnter:Hero"}));
  // Six steps have run: the enter on step 1, then stays on 2 to 6. A contact rebuilt by the body
  // type or size change would show up as an extra exit and enter.
  EXPECT_EQ(p.count("TriggerStay"), 5);
  // Shrinking the hero to nothing far from the zone ends the contact after one step.
  hero.getComponent<BoxCollider2D>()->offset = {10, 0};
  // The hero's transform is still inside the zone; its collider alone has moved, to 10 × 2 = 20.
  rig.steps(1);
  EXPECT_EQ(p.transitions(), (std::vector<std::string>{"TriggerEnter:Hero", "TriggerExit:Hero"}));
  EXPECT_EQ(hero.getComponent<BoxCollider2D>()->bounds().center().x, 20.0f) << "the offset scales with the object";
}

TEST(TriggerContacts, TimeScaleZeroRunsNoStepsAndNoCallbacks) {
  PhysicsRig rig;
  GameObject& zone = rig.box("Zone", {0, 0}, {1, 1}, true);
  GameObject& hero = rig.box("Hero", {-3, 0}, {0.4f, 0.4f}, false, RigidbodyType2D::Dynamic);
  hero.getComponent<Rigidbody2D>()->setVelocity({3, 0});
  rig.engine.time().setTimeScale(0);
  // Two seconds of frames, in which the hero would cover 6 units and pass right through the zone
  // if steps ran.
  rig.frames(120);
  EXPECT_EQ(rig.world.stepCount(), 0u);
  EXPECT_EQ(hero.transform().position().x, -3.0f);
  hero.transform().setPosition({0, 0});  // even moved into the zone: nothing without a step
  rig.frames(30);
  EXPECT_TRUE(PhysicsRig::probe(zone).events.empty());
  rig.engine.time().setTimeScale(1);
  // Two frames are enough for one step. Only an enter may follow: catching up on the 150 paused
  // frames could carry the hero out of the zone again.
  rig.frames(2);
  EXPECT_EQ(PhysicsRig::probe(zone).transitions(), (std::vector<std::string>{"TriggerEnter:Hero"}));
}

}  // namespace
}  // namespace pim::test
