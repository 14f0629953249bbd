// Solid contacts: begin and end between bodies pushed together and apart, walls that stop a
// dynamic body (its position written back to the transform), and the layer collision matrix.

#include <gtest/gtest.h>

#include "physics_probe.h"

namespace pim::test {
namespace {

// Builds small scenes with PhysicsRig, steps the physics world and compares the transitions each
// object's probe recorded with an exact list. Bodies are driven by velocity or MovePosition, and
// the positions they end at are checked next to the events. A fixed step is 0.02 s, so speeds,
// distances and step counts are chosen together: at speed 1 a body covers 0.5 in 25 steps. Each
// test has its own rig, so no body, contact or layer rule carries over.
TEST(CollisionContacts, TwoDynamicBodiesPushedTogetherThenApart) {
  PhysicsRig rig;
  GameObject& a = rig.box("A", {-1, 0}, {0.5f, 0.5f}, false, RigidbodyType2D::Dynamic);
  GameObject& b = rig.circle("B", {1, 0}, 0.25f, false, RigidbodyType2D::Dynamic);
  a.getComponent<Rigidbody2D>()->setVelocity({1, 0});
  b.getComponent<Rigidbody2D>()->setVelocity({-1, 0});
  // The facing edges start at -0.75 and 0.75 and close at 2 units a second, so they meet after
  // about 38 steps; the rest of the 60 would show a second enter or an early exit.
  rig.steps(60);
  auto& ap = PhysicsRig::probe(a);
  auto& bp = PhysicsRig::probe(b);
  EXPECT_EQ(ap.transitions(), (std::vector<std::string>{"CollisionEnter:B"}));
  EXPECT_EQ(bp.transitions(), (std::vector<std::string>{"CollisionEnter:A"}));
  EXPECT_EQ(ap.count("TriggerStay"), 0);
  // They met near the middle and did not pass through each other.
  EXPECT_LT(a.transform().position().x, b.transform().position().x - 0.45f);
  EXPECT_TRUE(rig.world.isTouching(*a.getComponent<Collider2D>(), *b.getComponent<Collider2D>()));

  a.getComponent<Rigidbody2D>()->setVelocity({-2, 0});
  b.getComponent<Rigidbody2D>()->setVelocity({2, 0});
  // Parting at 4 units a second opens a gap of about 0.8 in 10 steps, far more than a contact
  // margin.
  rig.steps(10);
  EXPECT_EQ(ap.transitions(), (std::vector<std::string>{"CollisionEnter:B", "CollisionExit:B"}));
  EXPECT_EQ(bp.transitions(), (std::vector<std::string>{"CollisionEnter:A", "CollisionExit:A"}));
  EXPECT_EQ(rig.world.touchingPairCount(), 0u);
}

TEST(CollisionContacts, AStaticWallStopsADynamicBodyAndTheTransformFollowsTheBody) {
  PhysicsRig rig;
  GameObject& wall = rig.box("Wall", {2, 0}, {0.2f, 4}, false);  // no Rigidbody2D: static
  GameObject& hero = rig.box("Hero", {0, 0}, {0.5f, 0.5f}, false, RigidbodyType2D::Dynamic);
  auto& rb = *hero.getComponent<Rigidbody2D>();
  rb.setVelocity({1, 0});
  rig.steps(25);  // half a second of free travel
  EXPECT_NEAR(hero.transform().position().x, 0.5f, 1e-3f);
  EXPECT_NEAR(rb.position().x, 0.5f, 1e-3f);
  // At speed 1 the hero needs about 83 steps to cover the 1.65 to the wall; 125 have run after
  // this call, so it has been pressing on the wall for a while.
  rig.steps(100);
  // Stopped at the wall's face (1.9) minus half its width, within Box2D's skin.
  EXPECT_NEAR(hero.transform().position().x, 1.65f, 0.03f);
  EXPECT_EQ(PhysicsRig::probe(hero).transitions(), (std::vector<std::string>{"CollisionEnter:Wall"}));
  EXPECT_EQ(PhysicsRig::probe(wall).transitions(), (std::vector<std::string>{"CollisionEnter:Hero"}));

  // Game code pulls the hero back by its transform: the body jumps, the contact ends.
  hero.transform().setPosition({0, 0});
  // Any velocity left over would carry the hero on during the next step, and the exact comparison
  // with 0 below would fail.
  rb.setVelocity({});
  rig.steps(1);
  EXPECT_EQ(PhysicsRig::probe(wall).transitions(),
            (std::vector<std::string>{"CollisionEnter:Hero", "CollisionExit:Hero"}));
  EXPECT_EQ(hero.transform().position().x, 0.0f);
}

TEST(CollisionContacts, FixedRotationIsTheDefaultAndCanBeTurnedOff) {
  PhysicsRig rig;
  rig.box("Wall", {1, 0}, {0.2f, 4}, false);
  GameObject& crate = rig.box("Crate", {0, 0.2f}, {0.5f, 0.5f}, false, RigidbodyType2D::Dynamic);
  // Tilted by 30 degrees, the crate's leading corner lies about 0.09 below its centre, so the hit
  // turns any body that is free to rotate.
  crate.transform().setRotation(30);
  auto& rb = *crate.getComponent<Rigidbody2D>();
  rb.setVelocity({2, 0});
  rig.steps(40);
  EXPECT_EQ(crate.transform().rotation(), 30.0f);
  // The angle is still exactly 30 here, so restoring position and velocity repeats the first run
  // with fixedRotation as the only difference.
  crate.transform().setPosition({0, 0.2f});
  rb.fixedRotation = false;
  rb.setVelocity({2, 0});
  rig.steps(40);
  EXPECT_NE(crate.transform().rotation(), 30.0f) << "a free box hitting the wall off-centre turns";
}

TEST(CollisionContacts, IgnoredLayersPassThroughButTriggersStillSeeThem) {
  PhysicsRig rig;
  rig.world.ignoreLayerCollision(8, 9);
  // Asked with the layers swapped: the rule belongs to the pair, not to an order.
  EXPECT_TRUE(rig.world.getIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(rig.world.getIgnoreLayerCollision(8, 8));
  GameObject& ghost = rig.box("Ghost", {-1, 0}, {0.5f, 0.5f}, false, RigidbodyType2D::Dynamic);
  GameObject& wall = rig.box("Wall", {0, 0}, {0.2f, 4}, false);
  GameObject& sensor = rig.box("Sensor", {0, 0}, {0.4f, 4}, true);
  // The layers are set before the first step, so no step sees these objects on the layer they were
  // created with.
  ghost.setLayer(8);
  wall.setLayer(9);
  sensor.setLayer(9);
  ghost.getComponent<Rigidbody2D>()->setVelocity({2, 0});
  // 50 steps at speed 2 take the ghost from -1 to about 1, past 0.2 + 0.25 = 0.45, where it leaves
  // the sensor.
  rig.steps(50);
  EXPECT_GT(ghost.transform().position().x, 0.5f) << "went through the wall";
  EXPECT_EQ(PhysicsRig::probe(ghost).transitions(),
            (std::vector<std::string>{"TriggerEnter:Sensor", "TriggerExit:Sensor"}));
  EXPECT_TRUE(PhysicsRig::probe(wall).events.empty());

  // Collisions come back once the layers collide again (and a layer change is seen too).
  rig.world.ignoreLayerCollision(8, 9, false);
  ghost.transform().setPosition({-1, 0});
  // The ghost still has its velocity of 2; now it should stop with its centre near -0.1 - 0.25 =
  // -0.35.
  rig.steps(50);
  EXPECT_LT(ghost.transform().position().x, 0);
  EXPECT_EQ(PhysicsRig::probe(wall).transitions(), (std::vector<std::string>{"CollisionEnter:Ghost"}));
  wall.setLayer(8);
  // Wall and ghost now share layer 8, so this rule has to end a contact that is already touching,
  // at the next step.
  rig.world.ignoreLayerCollision(8, 8);
  rig.steps(1);
  EXPECT_EQ(PhysicsRig::probe(wall).transitions(),
            (std::vector<std::string>{"CollisionEnter:Ghost", "CollisionExit:Ghost"}));
}

TEST(CollisionContacts, KinematicMovePositionPushesDynamicBodiesAndIsNotPushed) {
  PhysicsRig rig;
  GameObject& lift = rig.box("Lift", {0, -1}, {2, 0.2f}, false, RigidbodyType2D::Kinematic);
  GameObject& crate = rig.box("Crate", {0, -0.5f}, {0.5f, 0.5f}, false, RigidbodyType2D::Dynamic);
  auto& rb = *lift.getComponent<Rigidbody2D>();
  // The target is renewed before every step because one MovePosition drives one step. 50 moves of
  // 0.02 lift the platform from -1 to 0; its top ends at 0.1, which puts the crate's centre near
  // 0.35.
  for (int i = 0; i < 50; ++i) {
    rb.MovePosition(rb.position() + Vec2{0, 0.02f});
    rig.steps(1);
  }
  EXPECT_NEAR(lift.transform().position().y, 0.0f, 1e-3f);
  EXPECT_GT(crate.transform().position().y, 0.2f) << "carried up";
  EXPECT_EQ(rb.velocity(), (Vec2{0, 0})) << "MovePosition's velocity lasts one step";
  EXPECT_EQ(PhysicsRig::probe(lift).count("CollisionEnter", "Crate"), 1);
}

TEST(CollisionContacts, VelocityIsKeptWhileOutOfTheSimulation) {
  PhysicsRig rig;
  GameObject& hero = rig.box("Hero", {0, 0}, {0.5f, 0.5f}, false, RigidbodyType2D::Dynamic);
  auto& rb = *hero.getComponent<Rigidbody2D>();
  rb.setVelocity({1, 0});
  rig.steps(10);
  rb.setSimulated(false);
  const float x = hero.transform().position().x;
  rig.steps(10);
  EXPECT_EQ(hero.transform().position().x, x);
  EXPECT_EQ(rb.velocity(), (Vec2{1, 0}));
  // The velocity is not set again, so the 0.2 covered in the next 10 steps has to come from the
  // value kept meanwhile.
  rb.setSimulated(true);
  rig.steps(10);
  EXPECT_NEAR(hero.transform().position().x, x + 0.2f, 1e-4f);
}

}  // namespace
}  // namespace pim::test
