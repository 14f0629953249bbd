#pragma once
// One image for the renderer to draw, produced by SkeletonInstance in slot order (back to front).

#include <array>
#include <string_view>

#include "platform/anim/affine.h"
#include "platform/core/math.h"

namespace pim::anim {

/// The image `region` is a `size.x` × `size.y` rectangle whose point `pivot` (0..1 of the size,
/// (0,0) = bottom-left, y-up) sits at the origin of `transform`'s local space; `transform` maps
/// that space into skeleton space (y-up, world units, skeleton origin at the object's position).
/// When `transform.determinant()` is negative the image is mirrored. `color` multiplies the image
/// (tint × slot colour × attachment colour, alpha in `color.a`).
struct DrawItem {
  std::string_view region;  ///< valid until the instance's skin or attachments change
  Affine2 transform;
  Color color;
  Vec2 size;
  Vec2 pivot;
  int slot = 0;  ///< index in SkeletonData::slots()
};

/// Skeleton-space corners of the item's image: bottom-left, bottom-right, top-right, top-left
/// of the image as drawn unmirrored.
inline std::array<Vec2, 4> corners(const DrawItem& item) {
  const float x0 = -item.pivot.x * item.size.x;
  const float y0 = -item.pivot.y * item.size.y;
  const float x1 = x0 + item.size.x;
  const float y1 = y0 + item.size.y;
  const Affine2& m = item.transform;
  return {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1})};
}

}  // namespace pim::anim
