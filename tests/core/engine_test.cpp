// The runtime contract: lifecycle order, frame order, time scale, deferred destroy, activation,
// persistence across scene loads, lookups.

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "test_components.h"

namespace pim::test {

// The shared event log. Components and OrderProbe append to it and tests compare it whole, so the
// order of entries is what is tested. It sits outside the unnamed namespace so that code in other
// source files can link to it, and being static it outlives each Engine.
std::vector<std::string>& trace() {
  static std::vector<std::string> t;
  return t;
}
// The one definition of the static member. It stays null until a Keeper claims it.
Keeper* Keeper::instance = nullptr;
PIM_REGISTER_COMPONENT(Tracer)
PIM_REGISTER_COMPONENT(Everything)
PIM_REGISTER_COMPONENT(Keeper)

namespace {

constexpr float kFrame = 1.0f / 60.0f;

EngineConfig fixtures() {
  EngineConfig c;
  c.assetsRoot = std::string(PIM_SOURCE_DIR) + "/tests/core/fixtures";
  return c;
}

// Resets the state that outlives a test. The engine is a local of the test body and is gone before
// TearDown, so without the reset Keeper::instance would point at a destroyed component and the
// next test's Keeper would take itself for a duplicate.
class EngineTest : public ::testing::Test {
protected:
  void SetUp() override { trace().clear(); }
  void TearDown() override { Keeper::instance = nullptr; }
};

// Marks where the engine calls its systems, so their phases can be compared with component
// callbacks in one log.
class OrderProbe : public System {
public:
  void fixedStep(Engine&) override { trace().push_back("physics"); }
  void afterUpdate(Engine&) override { trace().push_back("tweens"); }
  void render(Engine&) override { trace().push_back("draw"); }
};

TEST_F(EngineTest, FrameOrderAndFixedStepsAtSixtyFramesPerSecond) {
  Engine e(fixtures());
  e.addSystem(std::make_unique<OrderProbe>());
  auto& go = e.createObject("A");
  auto& t = go.addComponent<Tracer>();
  t.label = "A";
  t.traceFrames = true;
  e.scheduler().after(0, [] { trace().push_back("timer"); });
  // addComponent has already run Awake and OnEnable, before the label was set; those entries are
  // dropped here.
  trace().clear();
  // 0.02 s fixed steps at 1/60 s frames: the first frame runs none, then one per frame, five in six.
  e.frame(kFrame);
  EXPECT_EQ(trace(), (std::vector<std::string>{"A.Start", "A.Update", "timer", "tweens", "A.LateUpdate", "draw"}));
  trace().clear();
  int steps = 0;
  for (int i = 0; i < 59; ++i) e.frame(kFrame);
  // The comparison adds 1 for a match. The first frame ran no fixed step, so these 59 frames hold
  // all 50 steps of the first second: 60 × 1/60 s ÷ 0.02 s.
  for (auto& s : trace()) steps += s == "A.FixedUpdate";
  EXPECT_EQ(steps, 50);  // one second of game time
  trace().clear();
  // One frame in six has no fixed step, so two frames are needed to be sure of seeing one.
  e.frame(kFrame);
  e.frame(kFrame);
  // Within a frame: fixed update, physics, then update, timers, tweens, late update, draw.
  auto first = std::find(trace().begin(), trace().end(), "A.FixedUpdate");
  // Stops the test before the lines below would read past the end of the log.
  ASSERT_NE(first, trace().end());
  EXPECT_EQ(*(first + 1), "physics");
  EXPECT_EQ(*(first + 2), "A.Update");
}

TEST_F(EngineTest, LifecycleOfASceneLoad) {
  Engine e(fixtures());
  ASSERT_FALSE(e.loadSceneNow("Lifecycle"));
  // Awake and OnEnable object by object at load; Start waits for the first frame, after every Awake.
  EXPECT_EQ(trace(), (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable", "second.Awake",
                                               "second.OnEnable"}));
  trace().clear();
  e.frame(kFrame);
  EXPECT_EQ(trace(), (std::vector<std::string>{"root.Start", "child.Start", "second.Start"}));
  trace().clear();
  // The switch waits for the end of the next frame. Teardown goes one root object at a time: the
  // whole tree under root is disabled, then destroyed, before second is touched. A child's
  // OnDisable therefore runs while its parent still exists.
  e.loadScene("Empty");
  e.frame(kFrame);
  EXPECT_EQ(trace(), (std::vector<std::string>{"root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy",
                                               "second.OnDisable", "second.OnDestroy"}));
  EXPECT_EQ(e.activeSceneName(), "Empty");
}

TEST_F(EngineTest, InactiveObjectsAwakeWhenFirstActivated) {
  Engine e(fixtures());
  auto& go = e.createObject("Hidden");
  go.setActive(false);
  // On an inactive object addComponent does not run Awake, so the label set afterwards is in place
  // by the time the first activation logs it.
  go.addComponent<Tracer>().label = "h";
  EXPECT_TRUE(trace().empty());
  e.frame(kFrame);
  EXPECT_TRUE(trace().empty());
  go.setActive(true);
  EXPECT_EQ(trace(), (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
  e.frame(kFrame);
  go.setActive(false);
  go.setActive(true);
  // Awake and Start run once in a component's life. Turning the object off and on again adds only
  // the OnDisable and OnEnable pair, at once and without waiting for a frame.
  EXPECT_EQ(trace(), (std::vector<std::string>{"h.Awake", "h.OnEnable", "h.Start", "h.OnDisable", "h.OnEnable"}));
}

TEST_F(EngineTest, DeactivatingAParentDisablesTheSubtree) {
  Engine e(fixtures());
  auto& parent = e.createObject("P");
  auto& child = e.createObject("C", &parent);
  child.addComponent<Tracer>().label = "c";
  trace().clear();
  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // The child keeps its own flag when a parent is switched off. That is why reactivating the
  // parent brings it back without touching the child.
  EXPECT_TRUE(child.activeSelf());
  // A plain find skips inactive objects, and being inactive through a parent counts.
  EXPECT_EQ(e.find("C"), nullptr);
  EXPECT_EQ(e.findIncludingInactive("C"), &child);
  EXPECT_EQ(trace(), std::vector<std::string>{"c.OnDisable"});
  parent.setActive(true);
  EXPECT_EQ(e.find("P/C"), &child);
}

TEST_F(EngineTest, TimeScaleZeroFreezesFixedStepsAndGameTimers) {
  Engine e(fixtures());
  auto& t = e.createObject("A").addComponent<Tracer>();
  t.traceFrames = true;
  int gameFired = 0, realFired = 0;
  e.scheduler().after(0.5f, [&] { ++gameFired; });
  // This timer counts real time, so it fires at half a second even though game time stands still.
  e.scheduler().after(0.5f, [&] { ++realFired; }, TimeKind::Unscaled);
  e.time().setTimeScale(0);
  trace().clear();
  for (int i = 0; i < 60; ++i) e.frame(kFrame);
  // The "t" in these entries is the label a Tracer has when none is set.
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "t.FixedUpdate"), 0);
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "t.Update"), 60);  // Update still runs
  EXPECT_EQ(gameFired, 0);
  EXPECT_EQ(realFired, 1);
  EXPECT_FLOAT_EQ(e.time().deltaTime(), 0);
  EXPECT_NEAR(e.time().unscaledTime(), 1.0, 1e-4);
  e.time().setTimeScale(1);
  // 31 frames make about 0.517 s of game time, just past the 0.5 s delay. The frozen second before
  // counted for nothing.
  for (int i = 0; i < 31; ++i) e.frame(kFrame);
  EXPECT_EQ(gameFired, 1);
}

TEST_F(EngineTest, FrameTimeIsCapped) {
  Engine e(fixtures());
  e.frame(2.0f);
  EXPECT_FLOAT_EQ(e.time().deltaTime(), Time::kMaximumDeltaTime);
  // The cap applies to game time alone; the unscaled value still reports the real length of the
  // frame.
  EXPECT_FLOAT_EQ(e.time().unscaledDeltaTime(), 2.0f);
}

// A huge time scale must not make one frame run for ever: the scale is clamped and a frame
// runs a bounded number of fixed steps, dropping the rest rather than carrying it over.
TEST_F(EngineTest, AHugeTimeScaleRunsABoundedNumberOfFixedSteps) {
  Engine e(fixtures());
  auto& t = e.createObject("A").addComponent<Tracer>();
  t.traceFrames = true;
  // Uses up Start and the first, stepless frame before the scale changes.
  e.frame(kFrame);
  e.time().setTimeScale(1e30f);
  EXPECT_FLOAT_EQ(e.time().timeScale(), Time::kMaximumTimeScale);
  trace().clear();
  e.frame(kFrame);
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "t.FixedUpdate"), Time::kMaximumFixedStepsPerFrame);
  e.time().setTimeScale(1);
  trace().clear();
  for (int i = 0; i < 3; ++i) e.frame(kFrame);  // nothing was carried over
  // Three frames make 0.05 s, or 2.5 steps. With a remainder of less than one step left from
  // before, at most 3 can run; a carried backlog would give far more.
  EXPECT_LE(std::count(trace().begin(), trace().end(), "t.FixedUpdate"), 3);
  e.time().setTimeScale(std::numeric_limits<float>::quiet_NaN());
  // NaN would pass through ordinary comparisons and poison every later time sum, so it is turned
  // into a stopped clock.
  EXPECT_FLOAT_EQ(e.time().timeScale(), 0);
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrame) {
  Engine e(fixtures());
  auto& go = e.createObject("Doomed");
  e.createObject("Child", &go).addComponent<Tracer>().label = "child";
  auto& t = go.addComponent<Tracer>();
  t.label = "d";
  // A weak handle: it does not keep the object alive, and it turns false once the object is really
  // gone.
  ObjectRef ref(&go);
  e.frame(kFrame);
  trace().clear();
  e.destroy(go);
  EXPECT_TRUE(go.isDestroyed());
  EXPECT_EQ(e.find("Doomed"), nullptr);  // already gone for lookups
  EXPECT_TRUE(trace().empty());          // but no callbacks yet
  // Until the end of the frame the object still exists in memory, so references held by running
  // code stay usable.
  EXPECT_TRUE(ref);
  e.frame(kFrame);
  EXPECT_FALSE(ref);
  // The child's Tracer was added first, yet the parent's comes first in the log: the order follows
  // the hierarchy, not creation. The whole subtree is disabled before any of it is destroyed.
  EXPECT_EQ(trace(), (std::vector<std::string>{"d.OnDisable", "child.OnDisable", "d.OnDestroy", "child.OnDestroy"}));
  EXPECT_TRUE(e.allObjects().empty());
}

TEST_F(EngineTest, DestroyingAComponentKeepsTheObject) {
  Engine e(fixtures());
  auto& go = e.createObject("Keep");
  auto& t = go.addComponent<Tracer>();
  ComponentRef<Tracer> ref(&t);
  e.destroy(t);
  // Lookups stop returning the component at once, while its removal waits for the frame below.
  EXPECT_EQ(go.getComponent<Tracer>(), nullptr);
  e.frame(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_EQ(e.find("Keep"), &go);
}

TEST_F(EngineTest, PersistentSingleInstanceSurvivesAndCopiesDestroyThemselves) {
  Engine e(fixtures());
  ASSERT_FALSE(e.loadSceneNow("WithKeeper"));
  ASSERT_NE(Keeper::instance, nullptr);
  Keeper* first = Keeper::instance;
  // Marks the original. A fresh copy would not carry 42, so the value shows which of the two
  // survived.
  first->value = 42;
  std::vector<std::pair<std::string, std::string>> changes;
  e.activeSceneChanged.subscribe([&](const std::string& a, const std::string& b) { changes.emplace_back(a, b); });
  // The same scene again brings a second copy, which removes itself.
  e.loadScene("WithKeeper");
  // The first frame swaps the scenes at its end, which is when the copy appears; the second gives
  // the copy's own deferred destroy a frame end to finish in.
  e.frame(kFrame);
  e.frame(kFrame);
  EXPECT_EQ(Keeper::instance, first);
  EXPECT_EQ(Keeper::instance->value, 42);
  EXPECT_EQ(e.findAll<Keeper>().size(), 1u);
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "Keeper.duplicate"), 1);
  e.loadScene("Empty");
  e.frame(kFrame);
  // Comparing addresses proves that the same object outlived the scene change, not an equal one
  // built again.
  EXPECT_EQ(e.find("Keeper"), &first->gameObject());
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{{"WithKeeper", "WithKeeper"}, {"WithKeeper", "Empty"}}));
}

TEST_F(EngineTest, LookupsSeeRenamesRetagsAndInterfaces) {
  Engine e(fixtures());
  auto& a = e.createObject("Guard");
  a.setTag("Enemies");
  a.addComponent<Tracer>();
  auto& b = e.createObject("Shadow");
  b.addComponent<Everything>();
  EXPECT_EQ(e.findWithTag("Enemies"), &a);
  a.setName("Body");
  a.setTag("Untagged");
  EXPECT_EQ(e.find("Guard"), nullptr);
  EXPECT_EQ(e.find("Body"), &a);
  EXPECT_EQ(e.findWithTag("Enemies"), nullptr);
  // Asking for the base class matches derived types. The result is the two added components, so
  // transforms are not counted.
  EXPECT_EQ(e.findAll<Component>().size(), 2u);
  EXPECT_EQ(e.findComponent<Everything>(), b.getComponent<Everything>());
  // Lookup by registered type name and lookup by C++ type must give the same component.
  EXPECT_EQ(a.getComponent("Tracer"), a.getComponent<Tracer>());
}

TEST_F(EngineTest, InstantiateRunsAwakeAtOnceAndPlacesTheInstance) {
  Engine e(fixtures());
  GameObject* go = e.instantiate("Lamp", {1, 2, 0});
  ASSERT_NE(go, nullptr);
  // The entries already read "lamp", so the prefab's field values are applied before Awake runs.
  EXPECT_EQ(trace(), (std::vector<std::string>{"lamp.Awake", "lamp.OnEnable"}));
  EXPECT_EQ(go->transform().position(), (Vec3{1, 2, 0}));
  log::Capture capture;
  // The error is expected, so it is kept off the console. The switch is global and has to be
  // turned back on for later tests.
  log::setStderrEnabled(false);
  EXPECT_EQ(e.instantiate("NoSuchPrefab", {}), nullptr);
  log::setStderrEnabled(true);
  EXPECT_TRUE(capture.contains("NoSuchPrefab", log::Level::Error));
}

TEST_F(EngineTest, PostedActionsRunOnTheGameThreadAtFrameStart) {
  Engine e(fixtures());
  int ran = 0;
  std::thread worker([&] { e.post([&] { ++ran; }); });
  // Joining first makes reading ran free of a data race and shows that the posted action did not
  // run on the worker thread.
  worker.join();
  EXPECT_EQ(ran, 0);
  e.frame(kFrame);
  EXPECT_EQ(ran, 1);
}

TEST_F(EngineTest, WorldTransformsFollowTheParent) {
  Engine e(fixtures());
  auto& p = e.createObject("P");
  auto& c = e.createObject("C", &p);
  p.transform().setLocalPosition({1, 0, 0});
  p.transform().setLocalScale({2, 2, 1});
  p.transform().setLocalRotation(90);
  c.transform().setLocalPosition({1, 0, 0});
  // Scale, then rotation, then translation: the child's (1, 0) doubles to (2, 0), turns 90 degrees
  // to (0, 2) and moves by the parent's (1, 0) to (1, 2).
  Vec3 w = c.transform().position();
  EXPECT_NEAR(w.x, 1, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  // Setting a world position has to run that chain backwards: (-1, 0) from the parent, turned back
  // to (0, 1), halved to a local (0, 0.5).
  c.transform().setPosition({0, 0, 0});
  EXPECT_NEAR(c.transform().position().x, 0, 1e-5);
  EXPECT_NEAR(c.transform().position().y, 0, 1e-5);
  // Re-parenting keeps the world position by default.
  c.transform().setParent(nullptr);
  EXPECT_NEAR(c.transform().localPosition().x, 0, 1e-5);
  // An object cannot be its own parent; the call reports failure, since a cycle would make walks
  // up the hierarchy endless.
  EXPECT_FALSE(p.transform().setParent(&p.transform()));
}

// Loads the scene named in `scene` at once from its Update: what a careless component might do.
class LoadsNowInUpdate : public Component {
  PIM_COMPONENT(LoadsNowInUpdate)
public:
  std::string scene = "Lifecycle";
  std::optional<LoadError> result;
  template <class R>
  static void reflect(R& r) {
    // Exposes the scene name to the engine's reflected fields under the key "scene".
    r.field("scene", &LoadsNowInUpdate::scene);
  }
  void Update() override {
    // Update runs again in the next frame, so result holds the outcome of the latest attempt.
    result = engine().loadSceneNow(scene);
    // More components appear while the pass runs; none of them may be visited in this pass.
    for (int i = 0; i < 50; ++i) engine().createObject("Spawned").addComponent<Tracer>();
  }
};
PIM_REGISTER_COMPONENT(LoadsNowInUpdate)

TEST_F(EngineTest, LoadingASceneAtOnceInsideAFrameIsRefusedNamingLoadScene) {
  Engine e(fixtures());
  ASSERT_FALSE(e.loadSceneNow("Empty"));
  auto& loader = e.createObject("Loader").addComponent<LoadsNowInUpdate>();
  // These come after the loader, so the update pass still has components to visit when the load is
  // attempted. Unloading the scene there would destroy objects the pass has yet to reach.
  for (int i = 0; i < 40; ++i) e.createObject("Filler").addComponent<Tracer>();
  log::Capture capture;
  e.frame(kFrame);
  e.frame(kFrame);
  ASSERT_TRUE(loader.result.has_value());
  // The refusal must point to loadScene, the deferred call that may be used from inside a frame.
  EXPECT_NE(loader.result->message.find("loadScene"), std::string::npos) << loader.result->describe();
  EXPECT_EQ(e.activeSceneName(), "Empty") << "nothing was unloaded under the running pass";
  EXPECT_TRUE(capture.contains("loadSceneNow", log::Level::Error));
  // Outside the frame it works as before.
  EXPECT_FALSE(e.loadSceneNow("Lifecycle"));
  EXPECT_EQ(e.activeSceneName(), "Lifecycle");
}

}  // namespace
}  // namespace pim::test
