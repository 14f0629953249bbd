#pragma once
// Weak references to scene objects and components. They read as null once the object is
// destroyed, so a late callback (a timer, a service reply) never touches a dead object.

#include <memory>
#include <string>

namespace pim {

class GameObject;
class Component;

/// Keeps a liveness token that weak references watch. Objects and components own one.
class LifeToken {
public:
  LifeToken() : token_(std::make_shared<char>(0)) {}
  std::weak_ptr<void> watch() const { return token_; }
  /// Ends the life early (at destroy); watchers see it at once.
  void end() { token_.reset(); }
  bool alive() const { return token_ != nullptr; }

private:
  std::shared_ptr<char> token_;
};

/// The first component of type T on `go`; defined in game_object.h.
template <class T>
T* findComponentOn(GameObject* go);

/// A weak reference to a scene object, settable by name in data.
class ObjectRef {
public:
  ObjectRef() = default;
  ObjectRef(GameObject* object);  // NOLINT(google-explicit-constructor): references read like pointers

  /// The object, or nullptr when unset or destroyed.
  GameObject* get() const { return alive_.expired() ? nullptr : object_; }
  GameObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  /// The name the reference was given in data (or the object's name when set in code).
  const std::string& name() const { return name_; }
  void set(GameObject* object, std::string name);
  void reset();

private:
  GameObject* object_ = nullptr;
  std::weak_ptr<void> alive_;
  std::string name_;
};

/// A weak reference to a component, given in data by the name of the object that carries it.
template <class T>
class ComponentRef {
public:
  ComponentRef() = default;
  ComponentRef(T* component) { set(component, ""); }  // NOLINT(google-explicit-constructor)

  T* get() const { return alive_.expired() ? nullptr : component_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  const std::string& name() const { return name_; }
  void set(T* component, std::string name) {
    component_ = component;
    alive_ = component ? component->lifeToken().watch() : std::weak_ptr<void>();
    name_ = std::move(name);
  }
  void reset() { set(nullptr, ""); }

private:
  T* component_ = nullptr;
  std::weak_ptr<void> alive_;
  std::string name_;
};

}  // namespace pim
