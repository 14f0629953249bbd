/*
 * Draws a clamped number on six sprites, units first, and shifts the owner to suit the digit
 * count; hiding changes only the sprites' colour, not position or pictures.
 */
#include "game/shop/six_digit_display.h"

#include <algorithm>

#include "game/state/digit_display.h"
#include "platform/core/transform.h"

namespace pim::game {

namespace {
constexpr int kLargestShown = 999999;
constexpr int kMostShifts = 4;
constexpr float kRaisedZ = 10.0f;
}  // namespace

void showSixDigits(pim::Component& owner, const SixPlaces& places, const std::vector<std::string>& digits, int value,
                   const SixDigitLook& look) {
  // Going back to the start first keeps repeated calls from adding up shifts, and gives a
  // one-digit value its original z back.
  owner.transform().setLocalPosition(look.startPos);
  value = std::clamp(value, 0, kLargestShown);
  const int visible = placesNeeded(value);
  for (int place = 1; place <= 6; ++place) {
    pim::render::SpriteRenderer* sprite = places[static_cast<size_t>(place - 1)];
    showDigitPicture(owner, sprite, digits, digitAt(value, place));
    if (place > 1) setPlaceAlpha(sprite, place <= visible ? 1.0f : 0.0f);
    else if (look.opaqueUnits) setPlaceAlpha(sprite, 1.0f);
  }
  // 250 has three visible places, so it shifts twice: 0.2 in x with a step of 0.1.
  const int shifts = std::min(visible - 1, kMostShifts);
  if (shifts > 0) {
    pim::Vec3 at = look.startPos;
    at.x += look.deltaCenterX * static_cast<float>(shifts);
    at.z = kRaisedZ;
    owner.transform().setLocalPosition(at);
  }
}

void hideSixDigits(const SixPlaces& places) {
  for (auto* place : places) setPlaceAlpha(place, 0.0f);
}

}  // namespace pim::game
