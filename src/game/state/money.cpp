#include "game/state/money.h"

#include <cfenv>
#include <climits>
#include <cmath>

namespace pim::game {

int roundMoney(float value) {
  if (std::isnan(value)) return 0;
  // nearbyint follows the current rounding mode; the game never changes it from the default
  // round-to-nearest-even, but a library that did would make money depend on it, so pin it.
  const int savedMode = std::fegetround();
  if (savedMode != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  const float rounded = std::nearbyint(value);
  if (savedMode != FE_TONEAREST) std::fesetround(savedMode);
  // INT_MAX is not representable as a float; 2^31 is, so compare against it.
  constexpr float kTwoPow31 = 2147483648.0f;
  if (rounded >= kTwoPow31) return INT_MAX;
  if (rounded < -kTwoPow31) return INT_MIN;
  return static_cast<int>(rounded);
}

int roundMoney(float value, float coefficient) {
  // The product is stored in a float first so that it is rounded to single precision even on
  // targets that evaluate float expressions in wider registers.
  const float product = value * coefficient;
  return roundMoney(product);
}

}  // namespace pim::game
