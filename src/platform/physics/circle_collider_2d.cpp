/*
 * Hands over the circle's unscaled radius and offset; size stays at its unused default.
 */
#include "platform/physics/circle_collider_2d.h"

namespace pim {

ColliderShape CircleCollider2D::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.radius = radius;
  s.offset = offset;
  return s;
}

PIM_REGISTER_COMPONENT(CircleCollider2D)

}  // namespace pim
