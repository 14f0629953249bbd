/*
 * Implements a scene object's active state, its component list and name-based calls into
 * components. Whether an object is active in the hierarchy is cached rather than computed on each
 * query, so a change is pushed down the tree by recursion. Only a live object passes its
 * components to the engine for lifecycle calls.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace pim {

GameObject::GameObject(Engine& engine, std::string name, uint64_t id)
    : engine_(engine), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

GameObject* GameObject::parent() const {
  return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

Component* GameObject::getComponent(std::string_view typeName) const {
  for (auto& c : components_)
    if (!c->isDestroyed() && c->typeInfo().name == typeName) return c.get();
  return nullptr;
}

void GameObject::setActive(bool active) {
  // Under an inactive parent only the own flag changes: refreshActive then finds the effective
  // state still false and stops.
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive(parent() ? parent()->activeInHierarchy() : true);
}

void GameObject::refreshActive(bool parentActive) {
  bool now = activeSelf_ && parentActive;
  // Children depend on this object only through the cached value, so an unchanged value ends the
  // walk here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (live_ && !isDestroyed()) {
    // Snapshot: a callback may add components to this object.
    std::vector<Component*> snapshot;
    for (auto& c : components_) snapshot.push_back(c.get());
    for (Component* c : snapshot) {
      if (c->isDestroyed()) continue;
      if (now)
        engine_.componentBecameActive(*c);
      else
        engine_.componentBecameInactive(*c);
    }
  }
  // Copied because a callback may reparent children. They receive the member, not `now`, since a
  // callback may have toggled this object again.
  std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) child->gameObject().refreshActive(activeInHierarchy_);
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The owner and list entry are set before activation, so callbacks can already reach the object
  // and find the component.
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  ++componentListStamp_;
  if (live_) {
    engine_.components_.push_back(c);
    engine_.componentsChanged();
    if (activeInHierarchy_) engine_.componentBecameActive(*c);
  }
}

}  // namespace pim

namespace pim {

std::string callComponentOperation(GameObject* object, std::string_view componentType, std::string_view operation,
                                   const Json& args, Json* result) {
  if (object == nullptr) return "no object to call " + std::string(componentType) + "." + std::string(operation) + " on";
  Component* component = object->getComponent(componentType);
  if (component == nullptr) return "object \"" + object->name() + "\" has no " + std::string(componentType);
  Engine& engine = object->engine();
  FieldContext context{[&engine](std::string_view name) { return engine.find(name); }, nullptr};
  // Takes the return value when the caller passed no result.
  Json ignored;
  return callOperation(component->typeInfo(), component, operation, args, result ? *result : ignored, context);
}

}  // namespace pim
