#pragma once
// Internal: a shake of a 2D position around the value it had when the shake started. The path
// is a zig-zag through precomputed offsets and always ends back on the start value.

#include <functional>
#include <vector>

#include "platform/tween/detail/tween_record.h"

namespace pim::tween::detail {

class ShakeTween final : public TweenRecord {
public:
  /// Offsets for a shake: about `vibrato` turns per second, each one `strength` away from the
  /// origin (per axis), the direction turning by 180 +/- `randomness` degrees each time, and the
  /// amplitude falling to zero when `fadeOut`. `random` returns numbers in 0..1.
  static std::vector<Vec2> makeOffsets(float duration, Vec2 strength, int vibrato, float randomness, bool fadeOut,
                                       const std::function<float()>& random);

  ShakeTween(Getter<Vec2> get, Setter<Vec2> set, double duration, std::vector<Vec2> offsets);

  double duration() override { return duration_; }

protected:
  void capture() override { origin_ = get_(); }
  void apply(long long loop, double loopTime) override;

private:
  Getter<Vec2> get_;
  Setter<Vec2> set_;
  double duration_;
  std::vector<Vec2> offsets_;
  Vec2 origin_;
};

}  // namespace pim::tween::detail
