// Physics components built from scene files: their fields by name, contacts in a loaded
// scene, bad field values, and what a scene load does to contacts of surviving objects.

#include <gtest/gtest.h>

#include "physics_probe.h"
#include "platform/core/log.h"

namespace pim::test {

/// Switches its object off as it wakes, before the components after it wake.
class SwitchOffOnAwake : public Component {
  PIM_COMPONENT(SwitchOffOnAwake)
public:
  void Awake() override { gameObject().setActive(false); }
};
PIM_REGISTER_COMPONENT(SwitchOffOnAwake)

namespace {

TEST(PhysicsScene, FieldsLoadFromJsonAndTheSceneRuns) {
  PhysicsRig rig;
  ASSERT_FALSE(rig.engine.loadSceneNow("Corridor"));
  GameObject* hero = rig.engine.find("Hero");
  ASSERT_NE(hero, nullptr);
  auto* rb = hero->getComponent<Rigidbody2D>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_EQ(rb->velocity(), (Vec2{1.5f, 0}));
  Json value;
  ASSERT_TRUE(getField(rb->typeInfo(), rb, "bodyType", value));
  EXPECT_EQ(value, "Kinematic");
  ASSERT_TRUE(getField(rb->typeInfo(), rb, "isKinematic", value));
  EXPECT_EQ(value, true);
  auto* lamp = rig.engine.find("Lamp2")->getComponent<CircleCollider2D>();
  ASSERT_NE(lamp, nullptr);
  EXPECT_TRUE(lamp->isTrigger);
  EXPECT_FLOAT_EQ(lamp->bounds().size().x, 0.5f) << "radius 0.5 at scale 0.5";

  // The kinematic hero walks right through the door and the first lamp; the second is below.
  rig.frames(240);  // four seconds
  EXPECT_NEAR(hero->transform().position().x, 4.0f, 1e-3f);
  EXPECT_EQ(
      PhysicsRig::probe(*hero).transitions(),
      (std::vector<std::string>{"TriggerEnter:Door", "TriggerExit:Door", "TriggerEnter:Lamp1", "TriggerExit:Lamp1"}));
  EXPECT_TRUE(PhysicsRig::probe(*rig.engine.find("Lamp2")).events.empty());

  // Fields written by name go through the same rules as code.
  FieldContext ctx;
  EXPECT_EQ(setField(rb->typeInfo(), rb, "simulated", false, ctx), "");
  EXPECT_FALSE(rb->simulated());
  EXPECT_EQ(setField(rb->typeInfo(), rb, "velocity", Json::array({0, 2}), ctx), "");
  EXPECT_EQ(rb->velocity(), (Vec2{0, 2}));
  EXPECT_NE(setField(rb->typeInfo(), rb, "bodyType", 3, ctx), "");
}

struct BadScene {
  const char* scene;
  const char* objectPath;
  const char* field;
  const char* reason;
};

TEST(PhysicsScene, BadFieldValuesNameTheFileObjectAndField) {
  for (const BadScene& c : {BadScene{"BadBodyType", "Hero", "Rigidbody2D.bodyType", "unknown body type \"Floating\""},
                            BadScene{"BadColliderSize", "Crate/Lid", "BoxCollider2D.size", ""}}) {
    SCOPED_TRACE(c.scene);
    PhysicsRig rig;
    log::Capture quiet;
    auto err = rig.engine.loadSceneNow(c.scene);
    ASSERT_TRUE(err);
    EXPECT_NE(err->file.find(std::string(c.scene) + ".json"), std::string::npos);
    EXPECT_EQ(err->objectPath, c.objectPath);
    EXPECT_EQ(err->field, c.field);
    EXPECT_NE(err->message.find(c.reason), std::string::npos) << err->message;
    EXPECT_TRUE(rig.engine.allObjects().empty());
    EXPECT_EQ(rig.world.bodyCount(), 0);
  }
}

TEST(PhysicsScene, ASceneLoadEndsContactsOnlyForTheObjectsThatSurvive) {
  PhysicsRig rig;
  GameObject& hero = rig.box("Hero", {0, 0.5f}, {0.5f, 0.5f}, false, RigidbodyType2D::Dynamic);
  rig.engine.dontDestroyOnLoad(hero);
  ASSERT_FALSE(rig.engine.loadSceneNow("Corridor"));
  int doorHeard = 0;
  PhysicsRig::probe(*rig.engine.find("Door")).onContact = [&](const ContactEvent&, Collider2D&) { ++doorHeard; };
  rig.steps(2);
  EXPECT_EQ(doorHeard, 2) << "enter and one stay";
  ASSERT_FALSE(rig.engine.loadSceneNow("Hall"));
  EXPECT_EQ(doorHeard, 2) << "the unloaded door hears nothing";
  EXPECT_EQ(PhysicsRig::probe(hero).transitions(), (std::vector<std::string>{"TriggerEnter:Door", "TriggerExit:Door"}));
  rig.steps(1);
  EXPECT_EQ(PhysicsRig::probe(hero).transitions().back(), "TriggerEnter:Stairs");
  EXPECT_EQ(rig.world.touchingPairCount(), 1u);
}

TEST(PhysicsScene, AnObjectSwitchedOffWhileWakingCanBeDestroyedAndComesBackWhole) {
  PhysicsRig rig;
  log::Capture captured;
  ASSERT_FALSE(rig.engine.loadSceneNow("SwitchedOff"));
  GameObject* sleeper = rig.engine.findIncludingInactive("Sleeper");
  ASSERT_NE(sleeper, nullptr);
  rig.steps(2);
  EXPECT_TRUE(PhysicsRig::probe(*rig.engine.find("Zone")).events.empty());
  // Woken later, its Rigidbody2D (asleep until now) takes its collider in as a dynamic body.
  sleeper->setActive(true);
  rig.steps(1);
  EXPECT_EQ(PhysicsRig::probe(*rig.engine.find("Zone")).transitions(),
            (std::vector<std::string>{"TriggerEnter:Sleeper"}));
  sleeper->setActive(false);
  rig.engine.destroy(*sleeper);
  rig.steps(3);
  EXPECT_FALSE(captured.contains("physics:", log::Level::Warning)) << captured.text();
  // And one that never wakes at all, gone in a frame without a fixed step.
  ASSERT_FALSE(rig.engine.loadSceneNow("SwitchedOff"));
  rig.engine.destroy(*rig.engine.findIncludingInactive("Sleeper"));
  rig.engine.time().setTimeScale(0);
  rig.frames(1);
  rig.engine.time().setTimeScale(1);
  rig.steps(3);
  EXPECT_FALSE(captured.contains("physics:", log::Level::Warning)) << captured.text();
  EXPECT_EQ(rig.world.overlapPoint({0, 0})->name(), "Zone");
}

TEST(PhysicsScene, AWorldAddedAfterTheSceneTakesItsObjectsIn) {
  Engine engine(fixtureConfig());
  ASSERT_FALSE(engine.loadSceneNow("Corridor"));
  auto& world = engine.addSystem(std::make_unique<PhysicsWorld>());
  engine.frame(kFrame);
  engine.frame(kFrame);
  EXPECT_EQ(world.stepCount(), 1u);
  EXPECT_EQ(world.overlapPoint({0, 0.5f})->name(), "Door");
  EXPECT_GT(engine.find("Hero")->transform().position().x, -2.0f) << "the kinematic hero moves by its velocity";
}

}  // namespace
}  // namespace pim::test
