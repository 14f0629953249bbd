#pragma once
// Box-shaped collider: `size` (full width and height) around `offset`, turned with the object.

#include "platform/physics/collider_2d.h"

namespace pim {

class BoxCollider2D : public Collider2D {
  PIM_COMPONENT(BoxCollider2D)
public:
  /// Full width and height in local units; negative or zero sizes are clamped to a sliver.
  Vec2 size{1, 1};

  template <class R>
  static void reflect(R& r) {
    Collider2D::reflect(r);
    r.field("size", &BoxCollider2D::size);
  }

  ColliderShape shape() const override;
};

}  // namespace pim
