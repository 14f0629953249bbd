/*
 * Hands the box's unscaled size and offset to the world, leaving scaling to placeShape.
 */
#include "platform/physics/box_collider_2d.h"

namespace pim {

ColliderShape BoxCollider2D::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.size = size;
  s.offset = offset;
  return s;
}

PIM_REGISTER_COMPONENT(BoxCollider2D)

}  // namespace pim
