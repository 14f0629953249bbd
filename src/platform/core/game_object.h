#pragma once
// A named scene object: tag, layer, active flag, transform and components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/transform.h"

namespace pim {

class Engine;

class GameObject {
public:
  GameObject(Engine& engine, std::string name, uint64_t id);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Engine& engine() const { return engine_; }
  uint64_t id() const { return id_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  /// Layer 0..31, used by physics query masks. Values outside are clamped.
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates the object and its subtree at once (OnEnable / OnDisable run now).
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const;

  /// Adds a component. Awake and OnEnable run at once when the object is active and awake.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  /// First component of type T (or derived from it), destroyed ones excluded.
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (!c->isDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->isDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// This object's or a descendant's component (inactive descendants only when asked).
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (auto* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
      GameObject& go = child->gameObject();
      if (!includeInactive && !go.activeInHierarchy()) continue;
      if (auto* t = go.getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    for (auto* t : getComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children()) {
      GameObject& go = child->gameObject();
      if (!includeInactive && !go.activeInHierarchy()) continue;
      go.getComponentsInChildren<T>(out, includeInactive);
    }
  }
  /// A component by registered type name.
  Component* getComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Grows whenever a component joins or leaves components(): a system may keep a list made
  /// from them for as long as this stays the same.
  uint64_t componentListStamp() const { return componentListStamp_; }

  /// Destroy was requested (the object goes at the end of the frame) or it is gone.
  bool isDestroyed() const { return destroyRequested_ || !life_.alive(); }
  /// The same answer for an object still in memory (its life only ends after the request), read
  /// from the flag alone: systems that poll every object each step keep to one cache line.
  bool destroyRequested() const { return destroyRequested_; }
  const LifeToken& lifeToken() const { return life_; }
  /// Survives scene loads (root objects only; a child is moved to the root).
  bool persistent() const { return persistent_; }

private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend class SceneLoader;
  void attach(std::unique_ptr<Component> component);
  void refreshActive(bool parentActive);

  Engine& engine_;
  uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  bool persistent_ = false;
  bool live_ = false;  // part of the running world (lifecycle runs); false while a scene is staged
  int sceneGeneration_ = 0;
  uint64_t componentListStamp_ = 0;  // next to the flags: both are read for every contact
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  LifeToken life_;
};

/// Calls a reflected operation of the component registered as `componentType` on `object`, with
/// a JSON array of arguments. This is how a lower game folder reaches a component that a higher
/// folder defines (the hero telling the results badge to start) without including its header.
/// Returns "" on success, else why the call did not happen (no object, no such component, no
/// such operation, bad arguments). `result` receives the return value (null for void).
std::string callComponentOperation(GameObject* object, std::string_view componentType, std::string_view operation,
                                   const Json& args = Json::array(), Json* result = nullptr);

template <class T>
T* findComponentOn(GameObject* go) {
  return go ? go->getComponent<T>() : nullptr;
}

}  // namespace pim
