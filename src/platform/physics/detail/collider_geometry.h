#pragma once
// Collider shapes placed in their body's frame (scaled and offset) and in the world, without
// Box2D: the world builds fixtures from these, and Collider2D::bounds uses them directly.

#include "platform/core/math.h"
#include "platform/physics/collider_2d.h"

namespace pim::physics {

/// Smallest half-extent or radius a shape gets; Box2D needs a non-empty area.
inline constexpr float kMinimumExtent = 0.001f;

/// A shape scaled by the object's scale, centred relative to the body origin (body frame).
struct PlacedShape {
  ColliderShape::Kind kind = ColliderShape::Kind::Box;
  Vec2 center{};
  Vec2 halfSize{};   // box
  float radius = 0;  // circle
  float area() const;
};

/// Scales a local shape: sizes by |scale|, the offset by the signed scale (mirroring moves it).
PlacedShape placeShape(const ColliderShape& shape, Vec2 scale);

/// A body pose: world position and rotation in degrees.
struct Pose {
  Vec2 position{};
  float rotation = 0;
  bool operator==(const Pose&) const = default;
};

Bounds2D worldBounds(const PlacedShape& shape, const Pose& pose);
bool containsPoint(const PlacedShape& shape, const Pose& pose, Vec2 point);

}  // namespace pim::physics
