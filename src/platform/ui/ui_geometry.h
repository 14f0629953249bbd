#pragma once
// Affine helpers shared by the canvas layout, hit tests and drawing.
//
// Canvas space: canvas units, y up, origin at the centre of the screen. A canvas unit is
// `scale` screen pixels (see Canvas::scaleFactor), so canvas → pixel is a scale and a flip.

#include <array>

#include "platform/anim/affine.h"
#include "platform/core/math.h"

namespace pim::ui {

using Affine2 = anim::Affine2;

/// Inverse of `m`; false (and `out` untouched) when `m` squashes space flat (a zero scale).
inline bool invert(const Affine2& m, Affine2& out) {
  const float det = m.determinant();
  if (det == 0.0f || !std::isfinite(det)) return false;
  const float inv = 1.0f / det;
  out = {
      m.d * inv, -m.b * inv, -m.c * inv, m.a * inv, (m.c * m.ty - m.d * m.tx) * inv, (m.b * m.tx - m.a * m.ty) * inv};
  return true;
}

/// Maps the unit square onto `r` (x, y = bottom-left corner, in the space of `r`).
constexpr Affine2 unitToRect(const Rect& r) { return {r.w, 0, 0, r.h, r.x, r.y}; }

/// Canvas space → screen pixels (origin top-left, y down) for a screen of `screen` pixels.
constexpr Affine2 canvasToPixel(float scale, Vec2 screen) {
  return {scale, 0, 0, -scale, screen.x * 0.5f, screen.y * 0.5f};
}

/// The four corners of `r` through `m`: bottom-left, top-left, top-right, bottom-right.
inline std::array<Vec2, 4> corners(const Affine2& m, const Rect& r) {
  return {m.apply({r.x, r.y}), m.apply({r.x, r.y + r.h}), m.apply({r.x + r.w, r.y + r.h}), m.apply({r.x + r.w, r.y})};
}

}  // namespace pim::ui
