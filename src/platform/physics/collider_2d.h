#pragma once
// Base of the 2D colliders (BoxCollider2D, CircleCollider2D). A collider gives its object a
// shape in the physics world: solid (collision begin/end) or a trigger (trigger
// begin/continue/end). Contacts are delivered to every component of both objects.
//
// The collider uses the Rigidbody2D on its own object; without one (or with one that is not
// simulated) see docs/physics.md: an object with colliders and no Rigidbody2D gets a static body.
// Colliders on children do not join a parent's Rigidbody2D: give a child its own body.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pim {

class PhysicsWorld;
class Rigidbody2D;

namespace physics {
class WorldImpl;
struct ColliderSlot;
}  // namespace physics

/// Axis-aligned box in world units.
struct Bounds2D {
  Vec2 min{};
  Vec2 max{};
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  Vec2 extents() const { return size() * 0.5f; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// A collider's shape in its object's local space, before the object's scale.
struct ColliderShape {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  Vec2 size{1, 1};      ///< box: full width and height
  float radius = 0.5f;  ///< circle
  Vec2 offset{};        ///< centre relative to the object's position
  bool operator==(const ColliderShape&) const = default;
};

class Collider2D : public Component {
public:
  /// A trigger reports overlaps (OnTrigger*) and never pushes; a solid collider collides.
  /// Changing it while simulated ends the collider's contacts at the next fixed step, and
  /// they begin again, of the new kind, in that same step.
  bool isTrigger = false;
  /// Centre of the shape relative to the object, in local units (scaled with the object).
  Vec2 offset{};

  template <class R>
  static void reflect(R& r) {
    r.field("isTrigger", &Collider2D::isTrigger);
    r.field("offset", &Collider2D::offset);
  }

  /// The unscaled local shape; the world scales it by the object's lossy scale.
  virtual ColliderShape shape() const = 0;

  const std::string& name() const;
  const std::string& tag() const;
  bool compareTag(std::string_view tag) const;
  /// The Rigidbody2D on this collider's object, or nullptr (the collider is then static).
  Rigidbody2D* attachedRigidbody() const;
  /// World bounds from the object's current transform (valid whether simulated or not).
  Bounds2D bounds() const;
  /// True when the world point lies inside the shape at the object's current transform.
  bool overlapPoint(Vec2 point) const;
  /// True while the collider has a shape in the physics world (it took part in a step or query).
  bool simulated() const;

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

private:
  friend class physics::WorldImpl;
  friend class PhysicsWorld;
  physics::WorldImpl* world_ = nullptr;
  physics::ColliderSlot* slot_ = nullptr;
};

}  // namespace pim
