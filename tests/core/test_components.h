/*
 * Gives the tests components that leave evidence of what the engine did to them. Tracer adds a
 * line to one shared list from its hooks, so the order of calls can be compared across objects.
 * Everything offers reflected fields for data to fill, and Keeper records its survivor in a static
 * pointer. The list and the pointer belong to the whole process, not to an engine, so one test's
 * entries can be seen by the next unless they are cleared.
 */
#pragma once
// Components used by the core tests: they record what the runtime calls on them.

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace pim::test {

/// Shared trace of lifecycle calls: "Name.Hook".
std::vector<std::string>& trace();

class Tracer : public Component {
  PIM_COMPONENT(Tracer)
public:
  // Prefixes each entry; being reflected, it can be set in scene data to tell objects apart.
  std::string label = "t";
  bool traceFrames = false;
  template <class R>
  static void reflect(R& r) {
    r.field("label", &Tracer::label);
    r.field("traceFrames", &Tracer::traceFrames);
  }
  void Awake() override { trace().push_back(label + ".Awake"); }
  void OnEnable() override { trace().push_back(label + ".OnEnable"); }
  void Start() override { trace().push_back(label + ".Start"); }
  void FixedUpdate() override {
    // The per-frame hooks are recorded only on request, or they would swamp the lifecycle entries.
    if (traceFrames) trace().push_back(label + ".FixedUpdate");
  }
  void Update() override {
    if (traceFrames) trace().push_back(label + ".Update");
  }
  void LateUpdate() override {
    if (traceFrames) trace().push_back(label + ".LateUpdate");
  }
  void OnDisable() override { trace().push_back(label + ".OnDisable"); }
  void OnDestroy() override { trace().push_back(label + ".OnDestroy"); }
};

enum class Mood { Calm, Alert, Angry };

/// One field of every supported type.
class Everything : public Component {
  PIM_COMPONENT(Everything)
public:
  bool flag = false;
  int count = 0;
  float speed = 1.5f;
  std::string state = "idle";
  Vec2 size{1, 1};
  Vec3 offset{};
  Color tint{};
  std::vector<int> numbers;
  std::vector<std::string> names;
  Mood mood = Mood::Calm;
  ObjectRef target;
  std::vector<ObjectRef> targets;
  ComponentRef<Tracer> tracer;
  template <class R>
  static void reflect(R& r) {
    r.field("flag", &Everything::flag);
    r.field("count", &Everything::count);
    r.field("speed", &Everything::speed);
    r.field("state", &Everything::state);
    r.field("size", &Everything::size);
    r.field("offset", &Everything::offset);
    r.field("tint", &Everything::tint);
    r.field("numbers", &Everything::numbers);
    r.field("names", &Everything::names);
    // Data uses these names, so a new Mood value needs an entry here before a scene can set it.
    r.enumField("mood", &Everything::mood, {{"Calm", Mood::Calm}, {"Alert", Mood::Alert}, {"Angry", Mood::Angry}});
    r.field("target", &Everything::target);
    r.field("targets", &Everything::targets);
    r.field("tracer", &Everything::tracer);
  }
};

/// Keeps one instance alive across scene loads; a second copy destroys itself in Awake.
class Keeper : public Component {
  PIM_COMPONENT(Keeper)
public:
  // Only a declaration: one source file must define it.
  static Keeper* instance;
  int value = 0;
  template <class R>
  static void reflect(R& r) {
    r.field("value", &Keeper::value);
  }
  void Awake() override {
    if (instance && instance != this) {
      trace().push_back("Keeper.duplicate");
      engine().destroy(gameObject());
      return;
    }
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
  }
  void OnDestroy() override {
    // A destroyed duplicate also comes through here, and must not clear the pointer to the one
    // that stays.
    if (instance == this) instance = nullptr;
  }
};

}  // namespace pim::test
