#pragma once
// Position, scale and z rotation of a scene object, local to its parent. World values are
// computed from the parent chain on demand (hierarchies here are shallow).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace pim {

class GameObject;

class Transform {
public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touch();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    touch();
  }
  /// Rotation about z in degrees, relative to the parent.
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) {
    localRotation_ = degrees;
    touch();
  }

  /// Stamp of this transform's latest change of local values or parent, from one process-wide
  /// counter, so a larger stamp is always a later change. Systems that cache world values (the
  /// physics bodies) compare `worldChangeStamp` with the stamp they last saw.
  uint64_t changeStamp() const { return stamp_; }
  /// The latest stamp along the parent chain: the world values may differ from those at any
  /// earlier value of it, and are the same as long as it stays.
  uint64_t worldChangeStamp() const {
    uint64_t s = stamp_;
    for (const Transform* t = parent_; t; t = t->parent_) s = t->stamp_ > s ? t->stamp_ : s;
    return s;
  }

  /// World position.
  Vec3 position() const;
  void setPosition(Vec3 world);
  /// World rotation in degrees.
  float rotation() const;
  void setRotation(float degrees);
  /// World scale (product of the chain; exact without rotation).
  Vec3 lossyScale() const;

  /// Local point → world point.
  Vec3 transformPoint(Vec3 local) const;
  /// World point → local point.
  Vec3 inverseTransformPoint(Vec3 world) const;

  Transform* parent() const { return parent_; }
  /// Re-parents; with `worldPositionStays` the world position, rotation and scale are kept.
  /// A parent inside this object's own subtree is refused.
  bool setParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Transform* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  /// A descendant by name or slash path ("Panel/Button"), inactive ones included.
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& ancestor) const;
  /// Slash path from the root ("LevelObjects/Hero/Body").
  std::string path() const;

private:
  friend class Engine;
  void touch();
  GameObject& owner_;
  // The stamp and the parent first: systems that poll every object each step read them together.
  uint64_t stamp_ = 0;
  Transform* parent_ = nullptr;
  Vec3 localPosition_{};
  Vec3 localScale_{1, 1, 1};
  float localRotation_ = 0;
  std::vector<Transform*> children_;
};

}  // namespace pim
