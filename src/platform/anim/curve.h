#pragma once
// Interpolation shape of one keyframe interval: linear, stepped (hold the left key), or a cubic
// bezier easing in unit space from (0,0) to (1,1) with control points (x1,y1) and (x2,y2), like CSS
// cubic-bezier. The bezier is sampled once at load so evaluation is a short table lookup.

#include <array>

namespace pim::anim {

class Curve {
 public:
  enum class Kind { Linear, Stepped, Bezier };

  static Curve linear() { return Curve(Kind::Linear); }
  static Curve stepped() { return Curve(Kind::Stepped); }
  /// x1 and x2 must lie in 0..1 so the curve is a function of time; the loader checks this.
  static Curve bezier(float x1, float y1, float x2, float y2);

  Kind kind() const { return kind_; }

  /// Maps the linear progress t (0..1) through the interval to the eased progress.
  /// Stepped gives 0 until t reaches 1.
  float ease(float t) const;

 private:
  explicit Curve(Kind kind) : kind_(kind) {}

  static constexpr int kSamples = 24;
  Kind kind_ = Kind::Linear;
  // Points of the bezier at evenly spaced curve parameters, excluding (0,0) and (1,1).
  std::array<float, kSamples> xs_{};
  std::array<float, kSamples> ys_{};
};

}  // namespace pim::anim
