#pragma once
// Base of every behaviour attached to a scene object.
//
// Lifecycle (run by the Engine): Awake when the object is first active, OnEnable each time the
// component becomes active and enabled, Start once before its first FixedUpdate or Update (after
// every Awake of the same scene load), then FixedUpdate per fixed step, Update / LateUpdate per
// frame, contact callbacks after each physics step; OnDisable when it stops being active and
// enabled, OnDestroy when it is destroyed (deferred to the end of the frame).
//
// Constructors must not touch the scene: the loader builds components before it knows that the
// whole scene is valid, and throws them away unstarted when it is not.

#include <string>

#include "platform/core/object_ref.h"
#include "platform/core/reflection.h"

namespace pim {

class Engine;
class GameObject;
class Transform;
class Collider2D;

class Component {
public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual const TypeInfo& typeInfo() const = 0;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Engine& engine() const;

  /// The component's own switch; a disabled component gets no per-frame calls.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool isDestroyed() const { return destroyed_ || !life_.alive(); }

  const LifeToken& lifeToken() const { return life_; }
  /// The contact callbacks, as bits of the marks their defaults leave (see OnTriggerEnter2D).
  enum ContactHook : unsigned char {
    kTriggerEnter = 1,
    kTriggerStay = 2,
    kTriggerExit = 4,
    kCollisionEnter = 8,
    kCollisionExit = 16,
  };
  /// True once the default of that contact callback ran: the component does not handle it.
  bool ignoresContact(ContactHook hook) const { return (unusedContacts_ & hook) != 0; }
  /// True once the default OnTriggerStay2D ran: the component does not handle stays.
  bool ignoresTriggerStay() const { return ignoresContact(kTriggerStay); }

  // ---- lifecycle hooks ----
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults of the three per-frame hooks mark the component as not using that hook, and
  // the engine stops calling it there (most components of a level use none of them), as with
  // OnTriggerStay2D below: an override must not call these bases.
  virtual void FixedUpdate() { unusedHooks_ |= kNoFixedUpdate; }
  virtual void Update() { unusedHooks_ |= kNoUpdate; }
  virtual void LateUpdate() { unusedHooks_ |= kNoLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // ---- physics contacts, delivered after the physics step to both objects ----
  // Each default marks the component as not listening to that callback, and the physics layer
  // then stops calling it there (a level's zones see thousands of stays a second, and most
  // components on an actor or a zone handle none of these): an override must not call its base.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) { unusedContacts_ |= kTriggerEnter; }
  /// Comes every fixed step while a trigger pair touches.
  virtual void OnTriggerStay2D(Collider2D& /*other*/) { unusedContacts_ |= kTriggerStay; }
  virtual void OnTriggerExit2D(Collider2D& /*other*/) { unusedContacts_ |= kTriggerExit; }
  virtual void OnCollisionEnter2D(Collider2D& /*other*/) { unusedContacts_ |= kCollisionEnter; }
  virtual void OnCollisionExit2D(Collider2D& /*other*/) { unusedContacts_ |= kCollisionExit; }

private:
  friend class Engine;
  friend class GameObject;
  friend class SceneLoader;
  GameObject* gameObject_ = nullptr;
  LifeToken life_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool queuedToStart_ = false;  // in the engine's list of components waiting for Start
  bool enabledState_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool destroyed_ = false;     // destroy requested
  unsigned char unusedContacts_ = 0;  // ContactHook bits whose default ran
  // Per-frame hooks whose default ran (see FixedUpdate); bit n is the engine's hook n.
  static constexpr unsigned char kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4;
  unsigned char unusedHooks_ = 0;
};

/// Global table of component types by name, filled by PIM_REGISTER_COMPONENT.
class ComponentRegistry {
public:
  using TypeGetter = const TypeInfo& (*)();
  static bool add(TypeGetter getter);
  static const TypeInfo* find(std::string_view name);
  static std::vector<const TypeInfo*> all();
};

}  // namespace pim

/// Declares the type information of a component class; put it first in the class body.
#define PIM_COMPONENT(T)                                                            \
public:                                                                             \
  static const ::pim::TypeInfo& staticType();                                       \
  const ::pim::TypeInfo& typeInfo() const override { return T::staticType(); }      \
                                                                                    \
private:

/// Defines the type information and registers the component by its class name; use in the
/// .cpp file, inside the class's namespace. Link libraries holding components whole (see
/// pim_link_whole in cmake/Pim.cmake) so registration is not dropped by the linker.
#define PIM_REGISTER_COMPONENT(T)                                                             \
  const ::pim::TypeInfo& T::staticType() {                                                    \
    static const ::pim::TypeInfo info = [] {                                                  \
      ::pim::TypeInfo i = ::pim::makeTypeInfo<T>(#T);                                         \
      i.create = []() -> std::unique_ptr<::pim::Component> { return std::make_unique<T>(); }; \
      return i;                                                                               \
    }();                                                                                      \
    return info;                                                                              \
  }                                                                                           \
  [[maybe_unused]] static const bool pim_component_registered_##T = ::pim::ComponentRegistry::add(&T::staticType);

/// Type information for a plain (non-component) class the harness inspects.
#define PIM_REFLECTED(T)                \
public:                                 \
  static const ::pim::TypeInfo& staticType(); \
                                        \
private:

#define PIM_REGISTER_TYPE(T)                                                   \
  const ::pim::TypeInfo& T::staticType() {                                     \
    static const ::pim::TypeInfo info = ::pim::makeTypeInfo<T>(#T);            \
    return info;                                                               \
  }
