#pragma once
// Interpolation shape of one keyframe interval: linear, stepped (hold the left key), or a cubic
// bezier easing in unit space from (0,0) to (1,1) with control points (x1,y1) and (x2,y2), like CSS
// cubic-bezier. The bezier is solved once at load into a table of eased values at evenly spaced
// times, so evaluation is one table interpolation (error below 0.001 for the usual easings).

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

  static constexpr int kSteps = 32;
  Kind kind_ = Kind::Linear;
  // Eased value at t = i / kSteps, for i = 0..kSteps.
  std::array<float, kSteps + 1> table_{};
};

}  // namespace pim::anim
