#pragma once
// Internal: arithmetic on tweened value types. Colours get named helpers here rather than
// operators on pim::Color, which belongs to the core layer.

#include "platform/core/math.h"

namespace pim::tween::detail {

inline float add(float a, float b) { return a + b; }
inline Vec2 add(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 add(Vec3 a, Vec3 b) { return a + b; }
inline Color add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

inline float sub(float a, float b) { return a - b; }
inline Vec2 sub(Vec2 a, Vec2 b) { return a - b; }
inline Vec3 sub(Vec3 a, Vec3 b) { return a - b; }
inline Color sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

inline float scaled(float a, float s) { return a * s; }
inline Vec2 scaled(Vec2 a, float s) { return a * s; }
inline Vec3 scaled(Vec3 a, float s) { return a * s; }
inline Color scaled(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

/// Blend from `a` to `b` by `e`; exactly `a` at 0 and exactly `b` at 1.
template <class T>
T mix(T a, T b, float e) {
  if (e == 0.0f) return a;
  if (e == 1.0f) return b;
  return add(a, scaled(sub(b, a), e));
}

}  // namespace pim::tween::detail
