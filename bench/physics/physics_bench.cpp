// Frame cost of a busy level and scene load time.
//
// BM_FrameOfThreeFixedSteps: 300 objects — 50 guards walking the five floors of a level as
//   dynamic bodies (turning at the walls), 100 static trigger zones they keep crossing, and 150
//   objects whose component updates every frame. One iteration is engine.frame(0.06 s): three
//   fixed steps (FixedUpdate, physics step, contact callbacks) plus Update and LateUpdate. The
//   "steps_per_frame" counter shows the fixed steps an iteration ran on average. The
//   /EngineOnly variant is the same scene without the PhysicsWorld system (the physics
//   components stay, inert): the difference is the cost of physics.
// BM_LoadScene500: a 500-object scene (bodies, triggers, plain objects with a component with
//   fields, some nested) generated as JSON into a temporary assets folder and loaded with
//   engine.loadSceneNow every iteration (which also unloads the previous copy).
// BM_LoadScene500AndFirstStep: the same plus the first fixed step, which builds the Box2D bodies.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"

namespace pim::bench {

/// Walks left and right along its floor, turning at the walls.
class Walker : public Component {
  PIM_COMPONENT(Walker)
public:
  float speed = 1.6f;
  template <class R>
  static void reflect(R& r) {
    r.field("speed", &Walker::speed);
  }
  void Start() override {
    body_ = gameObject().getComponent<Rigidbody2D>();
    body_->setVelocity({speed, 0});
  }
  void FixedUpdate() override {
    Vec2 v = body_->velocity();
    float x = transform().position().x;
    if ((x > 4.0f && v.x > 0) || (x < -4.0f && v.x < 0)) body_->setVelocity({-v.x, 0});
  }

private:
  Rigidbody2D* body_ = nullptr;
};

/// Counts what a trigger zone sees, as a light switch or an alarm zone would.
class ZoneCounter : public Component {
  PIM_COMPONENT(ZoneCounter)
public:
  int inside = 0;
  int stays = 0;
  template <class R>
  static void reflect(R& r) {
    r.field("inside", &ZoneCounter::inside);
  }
  void OnTriggerEnter2D(Collider2D&) override { ++inside; }
  void OnTriggerStay2D(Collider2D&) override { ++stays; }
  void OnTriggerExit2D(Collider2D&) override { --inside; }
};

/// A per-frame behaviour: a small bit of arithmetic and a transform write, like a bobbing icon.
class Bobber : public Component {
  PIM_COMPONENT(Bobber)
public:
  float phase = 0;
  float amplitude = 0.05f;
  std::string state = "idle";
  template <class R>
  static void reflect(R& r) {
    r.field("phase", &Bobber::phase);
    r.field("amplitude", &Bobber::amplitude);
    r.field("state", &Bobber::state);
  }
  void Update() override {
    phase += engine().time().deltaTime();
    Vec3 p = transform().localPosition();
    p.y = base_ + amplitude * std::sin(phase * 3.0f);
    transform().setLocalPosition(p);
  }
  void Start() override { base_ = transform().localPosition().y; }

private:
  float base_ = 0;
};

PIM_REGISTER_COMPONENT(Walker)
PIM_REGISTER_COMPONENT(ZoneCounter)
PIM_REGISTER_COMPONENT(Bobber)

namespace {

constexpr float kFloorY[] = {-3.0f, -1.6f, -0.2f, 1.2f, 2.6f};

// The busy level of the frame benchmarks: 100 static trigger zones on five floors, 50 guards
// walking through them (not colliding with each other), and `icons` objects updating every frame.
void buildBusyLevel(Engine& engine, PhysicsWorld& w, int icons) {
  for (int i = 0; i < 100; ++i) {
    GameObject& zone = engine.createObject("Zone" + std::to_string(i));
    zone.transform().setPosition({-4.2f + 0.42f * static_cast<float>(i % 20), kFloorY[i / 20]});
    auto& c = zone.addComponent<BoxCollider2D>();
    c.isTrigger = true;
    c.size = {0.3f, 1.0f};
    zone.addComponent<ZoneCounter>();
  }
  for (int i = 0; i < 50; ++i) {
    GameObject& guard = engine.createObject("Guard" + std::to_string(i));
    guard.transform().setPosition({-3.9f + 0.8f * static_cast<float>(i % 10), kFloorY[i / 10] + 0.1f});
    guard.addComponent<Rigidbody2D>();
    auto& c = guard.addComponent<BoxCollider2D>();
    c.size = {0.3f, 0.8f};
    guard.addComponent<Walker>().speed = (i % 2 ? 1.6f : -1.6f);
    guard.setLayer(8 + i % 2);
  }
  // Guards walk through each other: layers 8 and 9 do not collide, and neither does 8 with 8.
  w.ignoreLayerCollision(8, 9);
  w.ignoreLayerCollision(8, 8);
  w.ignoreLayerCollision(9, 9);
  for (int i = 0; i < icons; ++i) {
    GameObject& icon = engine.createObject("Icon" + std::to_string(i));
    icon.transform().setPosition({-4 + 0.05f * static_cast<float>(i), 3.5f});
    icon.addComponent<Bobber>().phase = 0.1f * static_cast<float>(i);
  }
}

void BM_FrameOfThreeFixedSteps(benchmark::State& state, bool physics) {
  log::setStderrEnabled(false);
  Engine engine;
  auto world = std::make_unique<PhysicsWorld>();
  if (physics) engine.addSystem(std::move(world));
  PhysicsWorld& w = physics ? *engine.system<PhysicsWorld>() : *world;
  buildBusyLevel(engine, w, 150);
  for (int i = 0; i < 50; ++i) engine.frame(0.06f);  // settle: starts done, contacts under way

  const uint64_t stepsBefore = w.stepCount();
  for (auto _ : state) engine.frame(0.06f);
  if (physics) {
    state.counters["steps_per_frame"] =
        static_cast<double>(w.stepCount() - stepsBefore) / static_cast<double>(state.iterations());
    state.counters["touching_pairs"] = static_cast<double>(w.touchingPairCount());
  }
  state.counters["objects"] = static_cast<double>(engine.allObjects().size());
}
BENCHMARK_CAPTURE(BM_FrameOfThreeFixedSteps, WithPhysics, true)->Unit(benchmark::kMicrosecond);

// The floor of the frame above: the same world written straight in Box2D — 100 sensor boxes on
// static bodies, 50 dynamic guards whose filter keeps them from colliding with each other, a
// listener that counts begins and ends — stepped three times with the turn at the walls.
class PlainFrameWorld : public b2ContactListener {
public:
  PlainFrameWorld() : world_(b2Vec2(0, 0)) {
    world_.SetContinuousPhysics(false);
    world_.SetContactListener(this);
    for (int i = 0; i < 100; ++i) {
      b2BodyDef def;
      def.position.Set(-4.2f + 0.42f * static_cast<float>(i % 20), kFloorY[i / 20]);
      b2PolygonShape box;
      box.SetAsBox(0.15f, 0.5f);
      b2FixtureDef f;
      f.shape = &box;
      f.isSensor = true;
      world_.CreateBody(&def)->CreateFixture(&f);
    }
    for (int i = 0; i < 50; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.fixedRotation = true;
      def.allowSleep = false;
      def.position.Set(-3.9f + 0.8f * static_cast<float>(i % 10), kFloorY[i / 10] + 0.1f);
      def.linearVelocity.Set(i % 2 ? 1.6f : -1.6f, 0);
      b2PolygonShape box;
      box.SetAsBox(0.15f, 0.4f);
      b2FixtureDef f;
      f.shape = &box;
      f.density = 1;
      f.filter.categoryBits = 2;
      f.filter.maskBits = 1;  // guards pass through each other, sensors (category 1) see them
      guards_.push_back(world_.CreateBody(&def));
      guards_.back()->CreateFixture(&f);
    }
    for (int i = 0; i < 50; ++i) frame();
  }
  // Not inlined, so profiles show the floor's cost apart from the engine's.
  [[gnu::noinline]] void frame() {
    for (int step = 0; step < 3; ++step) {
      for (b2Body* g : guards_) {
        b2Vec2 v = g->GetLinearVelocity();
        float x = g->GetPosition().x;
        if ((x > 4.0f && v.x > 0) || (x < -4.0f && v.x < 0)) g->SetLinearVelocity(b2Vec2(-v.x, 0));
      }
      world_.Step(0.02f, 8, 3);
    }
  }
  void BeginContact(b2Contact*) override { ++events_; }
  void EndContact(b2Contact*) override { ++events_; }
  long events() const { return events_; }

private:
  b2World world_;
  std::vector<b2Body*> guards_;
  long events_ = 0;
};

// BM_PhysicsFrameRatio: one iteration runs the engine frame of BM_FrameOfThreeFixedSteps and the
// plain Box2D frame, each timed; counters project_us, floor_us and ratio (target at most 1.2).
void BM_PhysicsFrameRatio(benchmark::State& state) {
  log::setStderrEnabled(false);
  Engine engine;
  PhysicsWorld& w = engine.addSystem(std::make_unique<PhysicsWorld>());
  buildBusyLevel(engine, w, 0);  // physics only: the floor has no per-frame components
  for (int i = 0; i < 50; ++i) engine.frame(0.06f);
  PlainFrameWorld plain;
  double project = 0, floor = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    engine.frame(0.06f);
    auto t1 = std::chrono::steady_clock::now();
    plain.frame();
    auto t2 = std::chrono::steady_clock::now();
    project += std::chrono::duration<double, std::micro>(t1 - t0).count();
    floor += std::chrono::duration<double, std::micro>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["project_us"] = project / n;
  state.counters["floor_us"] = floor / n;
  state.counters["ratio"] = floor > 0 ? project / floor : 0;
}
BENCHMARK(BM_PhysicsFrameRatio)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameOfThreeFixedSteps, EngineOnly, false)->Unit(benchmark::kMicrosecond);

std::string sceneJson(int count = 500) {
  Json objects = Json::array();
  for (int i = 0; i < count; ++i) {
    Json o;
    o["name"] = "Object" + std::to_string(i);
    o["position"] = {-4 + 0.016 * i, kFloorY[i % 5]};
    Json comps = Json::array();
    switch (i % 5) {
      case 0:  // a walking body
        comps.push_back({{"type", "Rigidbody2D"}, {"bodyType", "Dynamic"}, {"fixedRotation", true}});
        comps.push_back({{"type", "BoxCollider2D"}, {"size", {0.3, 0.8}}, {"offset", {0, 0.4}}});
        comps.push_back({{"type", "Walker"}, {"speed", 1.6}});
        break;
      case 1:  // a trigger zone
        comps.push_back({{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {0.5, 1.2}}});
        comps.push_back({{"type", "ZoneCounter"}});
        break;
      case 2:  // a round trigger on a kinematic body
        comps.push_back({{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}});
        comps.push_back({{"type", "CircleCollider2D"}, {"isTrigger", true}, {"radius", 0.4}});
        break;
      default:  // decoration with a behaviour and a child
        comps.push_back({{"type", "Bobber"}, {"amplitude", 0.1}, {"state", "shown"}});
        o["children"] = Json::array({{{"name", "Shadow"}, {"position", {0, -0.5}}, {"scale", 0.5}}});
        break;
    }
    o["components"] = std::move(comps);
    objects.push_back(std::move(o));
  }
  return Json{{"objects", objects}}.dump();
}

void BM_LoadScene500(benchmark::State& state, bool step) {
  log::setStderrEnabled(false);
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("pim_physics_bench_" + std::to_string(::getpid()));
  fs::create_directories(root / "scenes");
  std::ofstream(root / "scenes" / "Bench500.json") << sceneJson();
  {
    Engine engine(EngineConfig{root.string()});
    engine.addSystem(std::make_unique<PhysicsWorld>());
    for (auto _ : state) {
      auto err = engine.loadSceneNow("Bench500");
      if (err) {
        state.SkipWithError(err->describe().c_str());
        break;
      }
      if (step) engine.frame(0.02f);
    }
    state.counters["objects"] = static_cast<double>(engine.allObjects().size());
  }
  fs::remove_all(root);
}
BENCHMARK_CAPTURE(BM_LoadScene500, LoadOnly, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScene500, AndFirstStep, true)->Unit(benchmark::kMillisecond);

// The floor of a scene load's physics: the same bodies built straight in Box2D (a dynamic box per
// walker, one sleeping dynamic body with a sensor per trigger zone, a dynamic sensor body per
// kinematic trigger) and stepped once.
double plainBox2dLoadMs(int count) {
  const auto begin = std::chrono::steady_clock::now();
  {
    b2World world(b2Vec2(0, 0));
    for (int i = 0; i < count; ++i) {
      const float x = -4 + 0.016f * static_cast<float>(i), y = kFloorY[i % 5];
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(x, y);
      def.fixedRotation = true;
      b2PolygonShape box;
      b2CircleShape circle;
      b2FixtureDef fixture;
      switch (i % 5) {
        case 0:
          box.SetAsBox(0.15f, 0.4f, b2Vec2(0, 0.4f), 0);
          fixture.shape = &box;
          break;
        case 1:
          def.awake = false;
          box.SetAsBox(0.25f, 0.6f);
          fixture.shape = &box;
          fixture.isSensor = true;
          fixture.density = 0;
          break;
        case 2:
          circle.m_radius = 0.4f;
          fixture.shape = &circle;
          fixture.isSensor = true;
          break;
        default:
          continue;
      }
      world.CreateBody(&def)->CreateFixture(&fixture);
    }
    world.Step(0.02f, 8, 3);
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// BM_LoadSceneScaled/N: a generated N-object scene (the 500-object mix above, repeated) loaded
// with loadSceneNow and stepped once, against plainBox2dLoadMs(N) timed in the same iteration.
// Counters: project_ms, floor_ms, ratio, and us_per_object (which must stay flat as N grows).
void BM_LoadSceneScaled(benchmark::State& state) {
  log::setStderrEnabled(false);
  namespace fs = std::filesystem;
  const int count = static_cast<int>(state.range(0));
  fs::path root = fs::temp_directory_path() / ("pim_physics_bench_scaled_" + std::to_string(::getpid()));
  fs::create_directories(root / "scenes");
  std::ofstream(root / "scenes" / "Scaled.json") << sceneJson(count);
  double project = 0, floor = 0;
  {
    Engine engine(EngineConfig{root.string()});
    engine.addSystem(std::make_unique<PhysicsWorld>());
    for (auto _ : state) {
      const auto begin = std::chrono::steady_clock::now();
      auto err = engine.loadSceneNow("Scaled");
      if (err) {
        state.SkipWithError(err->describe().c_str());
        break;
      }
      engine.frame(0.02f);
      project += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
      floor += plainBox2dLoadMs(count);
    }
  }
  fs::remove_all(root);
  const double n = static_cast<double>(state.iterations());
  state.counters["project_ms"] = project / n;
  state.counters["floor_ms"] = floor / n;
  state.counters["ratio"] = floor > 0 ? project / floor : 0;
  state.counters["us_per_object"] = 1000.0 * project / n / count;
}
BENCHMARK(BM_LoadSceneScaled)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pim::bench
