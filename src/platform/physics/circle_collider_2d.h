#pragma once
// Circle-shaped collider around `offset`; the radius scales with the larger of |scale.x|, |scale.y|.

#include "platform/physics/collider_2d.h"

namespace pim {

class CircleCollider2D : public Collider2D {
  PIM_COMPONENT(CircleCollider2D)
public:
  float radius = 0.5f;

  template <class R>
  static void reflect(R& r) {
    Collider2D::reflect(r);
    r.field("radius", &CircleCollider2D::radius);
  }

  ColliderShape shape() const override;
};

}  // namespace pim
