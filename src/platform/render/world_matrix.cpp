/*
 * Walks from the object up to its root, multiplying each parent's matrix on the left so local
 * transforms apply first.
 */
#include "platform/render/world_matrix.h"

namespace pim::render {

anim::Affine2 worldMatrix(const Transform& transform) {
  anim::Affine2 m;
  for (const Transform* t = &transform; t; t = t->parent()) {
    const Vec3 p = t->localPosition();
    const Vec3 s = t->localScale();
    m = anim::Affine2::fromTRS(p.x, p.y, t->localRotation(), s.x, s.y) * m;
  }
  return m;
}

}  // namespace pim::render
