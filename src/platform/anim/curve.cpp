/*
 * Turns linear progress into eased progress. Curve::bezier does the costly solving up front and
 * fills `table_`, which Curve::ease then only interpolates; linear and stepped curves do not read
 * the table.
 */
#include "platform/anim/curve.h"

#include <algorithm>

namespace pim::anim {

namespace {

float cubic(float p1, float p2, float s) {
  // Bernstein form with the end points fixed at 0 and 1.
  const float inv = 1.0f - s;
  return 3.0f * inv * inv * s * p1 + 3.0f * inv * s * s * p2 + s * s * s;
}

}  // namespace

Curve Curve::bezier(float x1, float y1, float x2, float y2) {
  Curve c(Kind::Bezier);
  for (int i = 0; i <= kSteps; ++i) {
    const float x = static_cast<float>(i) / static_cast<float>(kSteps);
    // x(s) grows monotonically on 0..1 when x1 and x2 lie in 0..1: bisect for the parameter.
    float lo = 0.0f;
    float hi = 1.0f;
    // Thirty halvings narrow the range to about one billionth, so its midpoint serves as the
    // parameter for `x`.
    for (int k = 0; k < 30; ++k) {
      const float mid = 0.5f * (lo + hi);
      if (cubic(x1, x2, mid) < x) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
    c.table_[static_cast<size_t>(i)] = cubic(y1, y2, 0.5f * (lo + hi));
  }
  // Bisection only comes close to the ends; pinning them makes the curve meet both keys exactly.
  c.table_[0] = 0.0f;
  c.table_[kSteps] = 1.0f;
  return c;
}

float Curve::ease(float t) const {
  switch (kind_) {
    case Kind::Linear:
      return t;
    case Kind::Stepped:
      return t >= 1.0f ? 1.0f : 0.0f;
    case Kind::Bezier:
      break;
  }
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float pos = t * static_cast<float>(kSteps);
  // The cap keeps entry i + 1 inside the table. For t = 0.26, pos is 8.32, so the result lies 32 %
  // of the way from entry 8 to entry 9.
  const int i = std::min(static_cast<int>(pos), kSteps - 1);
  const float f = pos - static_cast<float>(i);
  const float a = table_[static_cast<size_t>(i)];
  return a + (table_[static_cast<size_t>(i) + 1] - a) * f;
}

}  // namespace pim::anim
