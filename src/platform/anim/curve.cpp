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
  for (int i = 0; i < kSamples; ++i) {
    const float s = static_cast<float>(i + 1) / static_cast<float>(kSamples + 1);
    c.xs_[static_cast<size_t>(i)] = cubic(x1, x2, s);
    c.ys_[static_cast<size_t>(i)] = cubic(y1, y2, s);
  }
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
  // x grows monotonically with the curve parameter when x1, x2 are within 0..1.
  const auto it = std::lower_bound(xs_.begin(), xs_.end(), t);
  const auto i = static_cast<size_t>(it - xs_.begin());
  const float x0 = i == 0 ? 0.0f : xs_[i - 1];
  const float y0 = i == 0 ? 0.0f : ys_[i - 1];
  const float x1 = i == kSamples ? 1.0f : xs_[i];
  const float y1 = i == kSamples ? 1.0f : ys_[i];
  const float span = x1 - x0;
  if (span <= 1e-7f) return y1;
  return y0 + (y1 - y0) * (t - x0) / span;
}

}  // namespace pim::anim
