#pragma once
// The six-digit sprite display the price and score counters share. Digit k shows the k-th
// decimal digit of the value counted from the units; places above the highest non-zero one are
// fully transparent. The counter then centres itself: it moves right from its start position by
// `deltaCenterX` for each visible digit beyond the first, at most four times (five and six
// digits sit alike), and whenever it moves its local z becomes 10 so it draws over its plate.

#include <array>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

using SixPlaces = std::array<pim::render::SpriteRenderer*, 6>;

struct SixDigitLook {
  pim::Vec3 startPos{};
  float deltaCenterX = 0.1f;
  /// Also make the units place opaque (the costume price does; the others keep the scene's).
  bool opaqueUnits = false;
};

/// Draws `value` (clamped to 0 … 999999) on `places` (index 0 = units) of `owner`'s counter.
void showSixDigits(pim::Component& owner, const SixPlaces& places, const std::vector<std::string>& digits, int value,
                   const SixDigitLook& look);

/// Makes all six places transparent.
void hideSixDigits(const SixPlaces& places);

}  // namespace pim::game
