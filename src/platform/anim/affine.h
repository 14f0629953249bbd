#pragma once
// 2D affine transform stored as the top two rows of a 3×3 matrix:
//   | a  c  tx |
//   | b  d  ty |
// A point p maps to (a·x + c·y + tx, b·x + d·y + ty). Skeleton space is y-up, in world units.

#include <cmath>

#include "platform/core/math.h"

namespace pim::anim {

struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  /// Translation · rotation (degrees, counter-clockwise) · scale, the order bones and attachments use.
  static Affine2 fromTRS(float x, float y, float rotationDeg, float scaleX, float scaleY) {
    if (rotationDeg == 0.0f) return {scaleX, 0, 0, scaleY, x, y};
    constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
    const float r = rotationDeg * kDegToRad;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
  }

  /// this ∘ o: applies o first, then this.
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// Maps a direction (no translation).
  constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  constexpr Vec2 origin() const { return {tx, ty}; }
  /// Negative when the transform mirrors (flipX, or a negative scale).
  constexpr float determinant() const { return a * d - b * c; }
  constexpr bool operator==(const Affine2&) const = default;
};

}  // namespace pim::anim
