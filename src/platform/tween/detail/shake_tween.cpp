/*
 * Moves a position along straight lines through a list of offsets around its start value.
 * makeOffsets() draws all random numbers up front and apply() only reads the list, so every loop
 * follows the same path.
 */
#include "platform/tween/detail/shake_tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pim::tween::detail {

std::vector<Vec2> ShakeTween::makeOffsets(float duration, Vec2 strength, int vibrato, float randomness, bool fadeOut,
                                          const std::function<float()>& random) {
  // 10 turns per second for 0.5 s gives 5 offsets. There is at least one, and the cap of 10000 is
  // applied before the cast to int.
  const double turns = std::max(1.0, std::round(static_cast<double>(std::max(vibrato, 1)) * std::max(duration, 0.0f)));
  const auto count = static_cast<int>(std::min(turns, 10000.0));
  const float spread = std::clamp(randomness, 0.0f, 180.0f);
  const Vec2 amp{std::fabs(strength.x), std::fabs(strength.y)};
  auto unit = [&random] { return std::clamp(random(), 0.0f, 1.0f); };

  std::vector<Vec2> offsets;
  offsets.reserve(static_cast<std::size_t>(count));
  double angle = unit() * 360.0;
  for (int i = 0; i < count; ++i) {
    // A spread of 90 turns the direction by 90 to 270 degrees.
    if (i > 0) angle += 180.0 + (unit() * 2.0 - 1.0) * spread;
    // With 4 offsets the factors are 1, 0.75, 0.5 and 0.25; the last segment in apply() covers the
    // rest of the way to the origin.
    const double decay = fadeOut ? static_cast<double>(count - i) / count : 1.0;
    const double rad = angle * std::numbers::pi / 180.0;
    offsets.push_back(
        {static_cast<float>(std::cos(rad) * amp.x * decay), static_cast<float>(std::sin(rad) * amp.y * decay)});
  }
  return offsets;
}

ShakeTween::ShakeTween(Getter<Vec2> get, Setter<Vec2> set, double duration, std::vector<Vec2> offsets)
    : get_(std::move(get)), set_(std::move(set)), duration_(std::max(duration, 0.0)), offsets_(std::move(offsets)) {}

void ShakeTween::apply(long long loop, double loopTime) {
  double t = duration_ > 0.0 ? std::clamp(loopTime / duration_, 0.0, 1.0) : 1.0;
  if (settings().loopType == LoopType::Yoyo && loop % 2 != 0) t = 1.0 - t;
  if (t <= 0.0 || t >= 1.0 || offsets_.empty()) {
    set_(origin_);
    return;
  }
  // Segments: origin -> offset 0 -> ... -> offset n-1 -> origin, all of equal length.
  const auto n = offsets_.size();
  const double scaledT = t * static_cast<double>(n + 1);
  // With 3 offsets and t = 0.6, scaledT is 2.4, so the point lies 0.4 of the way from offset 1 to
  // offset 2. The min keeps rounding near t = 1 from indexing past the last segment.
  const auto seg = std::min(static_cast<std::size_t>(scaledT), n);
  const auto u = static_cast<float>(scaledT - static_cast<double>(seg));
  const Vec2 a = seg == 0 ? Vec2{} : offsets_[seg - 1];
  const Vec2 b = seg == n ? Vec2{} : offsets_[seg];
  set_(origin_ + lerp(a, b, u));
}

}  // namespace pim::tween::detail
