/*
 * Computes collider geometry in two stages. placeShape applies the scale and yields a shape in the
 * body frame; worldBounds and containsPoint then combine that shape with a pose, so neither takes
 * a scale.
 */
#include "platform/physics/detail/collider_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pim::physics {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Vec2 rotate(Vec2 v, float c, float s) { return {v.x * c - v.y * s, v.x * s + v.y * c}; }

}  // namespace

float PlacedShape::area() const {
  if (kind == ColliderShape::Kind::Circle) return std::numbers::pi_v<float> * radius * radius;
  // The half sizes each count twice: 2x times 2y.
  return 4.0f * halfSize.x * halfSize.y;
}

PlacedShape placeShape(const ColliderShape& shape, Vec2 scale) {
  PlacedShape out;
  out.kind = shape.kind;
  // The sign is kept: offset 2 at scale -1 lands at -2.
  out.center = {shape.offset.x * scale.x, shape.offset.y * scale.y};
  float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
  if (shape.kind == ColliderShape::Kind::Circle) {
    // A circle stays round under uneven scale: radius 0.5 at scale (2, -3) becomes 1.5.
    out.radius = std::max(kMinimumExtent, std::fabs(shape.radius) * std::max(sx, sy));
  } else {
    // A negative size counts by its magnitude: -4 at scale 0.5 gives half size 1, while zero gives
    // kMinimumExtent.
    out.halfSize = {std::max(kMinimumExtent, std::fabs(shape.size.x) * sx * 0.5f),
                    std::max(kMinimumExtent, std::fabs(shape.size.y) * sy * 0.5f)};
  }
  return out;
}

Bounds2D worldBounds(const PlacedShape& shape, const Pose& pose) {
  float r = pose.rotation * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  Vec2 center = pose.position + rotate(shape.center, c, s);
  Vec2 extent;
  if (shape.kind == ColliderShape::Kind::Circle) {
    extent = {shape.radius, shape.radius};
  } else {
    // Extents of a turned box: |R| times the half size.
    extent = {std::fabs(c) * shape.halfSize.x + std::fabs(s) * shape.halfSize.y,
              std::fabs(s) * shape.halfSize.x + std::fabs(c) * shape.halfSize.y};
  }
  return {center - extent, center + extent};
}

bool containsPoint(const PlacedShape& shape, const Pose& pose, Vec2 point) {
  float r = pose.rotation * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  // Into the body frame: undo the translation, then the rotation.
  Vec2 d = point - pose.position;
  // Negating s reverses the turn: at 90 degrees, d = (0, 2) becomes (2, 0). The centre is
  // subtracted last because it is in body axes.
  Vec2 local = rotate(d, c, -s) - shape.center;
  if (shape.kind == ColliderShape::Kind::Circle)
    return local.x * local.x + local.y * local.y <= shape.radius * shape.radius;
  return std::fabs(local.x) <= shape.halfSize.x && std::fabs(local.y) <= shape.halfSize.y;
}

}  // namespace pim::physics
