/*
 * Shows a costume's price on six digits or hides them all. showCostumePrice looks the costume up
 * in the shared settings and hands its price to showScore. Start stores the position that
 * showScore passes on for the layout, so it must run first.
 */
#include "game/shop/costume_counter_price.h"

#include <string>

#include "game/state/global_game_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(CostumeCounterPrice)

SixPlaces CostumeCounterPrice::places() const {
  return {costumeDigit1.get(), costumeDigit2.get(), costumeDigit3.get(),
          costumeDigit4.get(), costumeDigit5.get(), costumeDigit6.get()};
}

void CostumeCounterPrice::Start() {
  startPos = transform().localPosition();
  hideNumbers();
}

void CostumeCounterPrice::showScore(int value) {
  showSixDigits(*this, places(), digits, value, {startPos, deltaCenterX, true});
}

void CostumeCounterPrice::hideNumbers() { hideSixDigits(places()); }

void CostumeCounterPrice::showCostumePrice(int costumeNumber) {
  const GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  const int index = costumeNumber - 1;
  // Costume 1 is slot 0, so a number of 0 or one past the price list ends here, and hiding the
  // digits keeps an earlier price from staying on show.
  if (index < 0 || index >= static_cast<int>(g.costumePrices.size())) {
    pim::log::warning("CostumeCounterPrice on \"" + gameObject().name() + "\": no costume " +
                      std::to_string(costumeNumber) + " in the catalogue");
    hideNumbers();
    return;
  }
  if (g.boughtCostumes[static_cast<size_t>(index)] != 0) {
    hideNumbers();
    return;
  }
  showScore(g.costumePrices[static_cast<size_t>(index)]);
}

}  // namespace pim::game
