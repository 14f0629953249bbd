#pragma once
// CostumeCounterPrice: a costume's price on six sprite digits ("costumeDigit1" = units … set in
// the scene), hidden while nothing is asked and once the costume is bought.

#include <string>
#include <vector>

#include "game/shop/six_digit_display.h"
#include "platform/core/component.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

class CostumeCounterPrice : public pim::Component {
  PIM_COMPONENT(CostumeCounterPrice)

public:
  std::vector<std::string> digits;
  pim::ComponentRef<pim::render::SpriteRenderer> costumeDigit1, costumeDigit2, costumeDigit3, costumeDigit4,
      costumeDigit5, costumeDigit6;
  pim::Vec3 startPos{};
  float deltaCenterX = 0.1f;

  template <class R>
  static void reflect(R& r) {
    r.field("digits", &CostumeCounterPrice::digits);
    r.field("costumeDigit1", &CostumeCounterPrice::costumeDigit1);
    r.field("costumeDigit2", &CostumeCounterPrice::costumeDigit2);
    r.field("costumeDigit3", &CostumeCounterPrice::costumeDigit3);
    r.field("costumeDigit4", &CostumeCounterPrice::costumeDigit4);
    r.field("costumeDigit5", &CostumeCounterPrice::costumeDigit5);
    r.field("costumeDigit6", &CostumeCounterPrice::costumeDigit6);
    r.field("startPos", &CostumeCounterPrice::startPos);
    r.field("deltaCenterX", &CostumeCounterPrice::deltaCenterX);
    r.operation("showScore", &CostumeCounterPrice::showScore);
    r.operation("hideNumbers", &CostumeCounterPrice::hideNumbers);
    r.operation("showCostumePrice", &CostumeCounterPrice::showCostumePrice);
  }

  void Start() override;

  void showScore(int value);
  void hideNumbers();
  /// The price of costume `costumeNumber` (menu position + 1), or nothing once it is bought.
  void showCostumePrice(int costumeNumber);

private:
  SixPlaces places() const;
};

}  // namespace pim::game
