#pragma once
// Test helpers: a component that records the contact callbacks its object receives (with the
// physics step they arrived in), an optional action to run inside a callback, and builders
// for the small scenes the physics tests drive frame by frame.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"

namespace pim::test {

inline constexpr float kFrame = 1.0f / 60.0f;

/// Assets root of the physics fixtures (scenes/, prefabs/).
inline EngineConfig fixtureConfig() {
  EngineConfig config;
  config.assetsRoot = PIM_SOURCE_DIR "/tests/physics/fixtures";
  return config;
}

struct ContactEvent {
  std::string kind;   // TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit
  std::string other;  // the other object's name
  uint64_t step;      // physics step the callback came in
  bool operator==(const ContactEvent&) const = default;
};

class ContactProbe : public Component {
  PIM_COMPONENT(ContactProbe)
public:
  std::string label = "probe";
  template <class R>
  static void reflect(R& r) {
    r.field("label", &ContactProbe::label);
  }

  std::vector<ContactEvent> events;
  /// Runs after an event is recorded; a test's way to act inside a callback.
  std::function<void(const ContactEvent&, Collider2D&)> onContact;

  int count(std::string_view kind, std::string_view other = "") const {
    int n = 0;
    for (auto& e : events)
      if (e.kind == kind && (other.empty() || e.other == other)) ++n;
    return n;
  }
  /// Events other than stays, in order: the shape of a contact's life.
  std::vector<std::string> transitions() const {
    std::vector<std::string> out;
    for (auto& e : events)
      if (e.kind != "TriggerStay") out.push_back(e.kind + ":" + e.other);
    return out;
  }

  void OnTriggerEnter2D(Collider2D& other) override { record("TriggerEnter", other); }
  void OnTriggerStay2D(Collider2D& other) override { record("TriggerStay", other); }
  void OnTriggerExit2D(Collider2D& other) override { record("TriggerExit", other); }
  void OnCollisionEnter2D(Collider2D& other) override { record("CollisionEnter", other); }
  void OnCollisionExit2D(Collider2D& other) override { record("CollisionExit", other); }

private:
  void record(const char* kind, Collider2D& other) {
    auto* world = engine().system<PhysicsWorld>();
    events.push_back({kind, other.name(), world ? world->stepCount() : 0});
    if (onContact) onContact(events.back(), other);
  }
};

/// An engine with a physics world, and shortcuts to build bodies.
class PhysicsRig {
public:
  PhysicsRig() : world(engine.addSystem(std::make_unique<PhysicsWorld>())) {}

  Engine engine{fixtureConfig()};
  PhysicsWorld& world;

  /// An object with a box collider (and a probe); `body` adds a Rigidbody2D of that type.
  GameObject& box(const std::string& name, Vec2 position, Vec2 size, bool trigger,
                  std::optional<RigidbodyType2D> body = std::nullopt) {
    GameObject& go = engine.createObject(name);
    go.transform().setPosition(position);
    if (body) go.addComponent<Rigidbody2D>().setBodyType(*body);
    auto& c = go.addComponent<BoxCollider2D>();
    c.size = size;
    c.isTrigger = trigger;
    go.addComponent<ContactProbe>().label = name;
    return go;
  }
  GameObject& circle(const std::string& name, Vec2 position, float radius, bool trigger,
                     std::optional<RigidbodyType2D> body = std::nullopt) {
    GameObject& go = engine.createObject(name);
    go.transform().setPosition(position);
    if (body) go.addComponent<Rigidbody2D>().setBodyType(*body);
    auto& c = go.addComponent<CircleCollider2D>();
    c.radius = radius;
    c.isTrigger = trigger;
    go.addComponent<ContactProbe>().label = name;
    return go;
  }

  static ContactProbe& probe(GameObject& go) { return *go.getComponent<ContactProbe>(); }

  /// Runs frames of 1/60 s until `steps` more physics steps have run.
  void steps(int steps) {
    uint64_t target = world.stepCount() + static_cast<uint64_t>(steps);
    while (world.stepCount() < target) engine.frame(kFrame);
  }
  void frames(int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(kFrame);
  }
};

}  // namespace pim::test
