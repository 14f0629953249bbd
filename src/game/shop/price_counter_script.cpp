/*
 * Sets up one shop counter from its scene number. Start binds six digit sprites by name, picks a
 * gadget or slot price from that number, draws it, and hides it again if the item is owned.
 * Drawing goes through showScore to the shared six-digit helper. The count-up stays idle until
 * setScore raises the target, after which Update steps towards it each frame.
 */
#include "game/shop/price_counter_script.h"

#include <string>

#include "game/state/digit_display.h"
#include "game/state/global_game_settings.h"
#include "game/state/inventory.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(PriceCounterScript)

namespace {
constexpr int kLastGadgetCounter = 11;
constexpr int kSecondSlotCounter = 12;
constexpr int kThirdSlotCounter = 13;
}  // namespace

SixPlaces PriceCounterScript::places() const {
  return {mdc1.get(), mdc2.get(), mdc3.get(), mdc4.get(), mdc5.get(), mdc6.get()};
}

bool PriceCounterScript::itemOwned() const {
  const GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  const int n = gameobjectNameNumber;
  // Counter 0 is settled by slot 2 alone and returns here, so for the numbers 0 to 11 that Start
  // lets through, the index n - 1 below is never negative.
  if (n == 0) return g.currentEquippedItemsInSlot[2] >= 0;
  if (n > kLastGadgetCounter) return false;
  if (Inventory::Instance != nullptr && Inventory::Instance->IsGadgetInInventory(n - 1)) return true;
  for (int slot : g.currentEquippedItemsInSlot)
    if (slot == n) return true;
  return false;
}

void PriceCounterScript::Start() {
  // Must be read before the first showScore, which moves the object and measures from startPos
  // each time.
  startPos = transform().localPosition();
  const int n = gameobjectNameNumber;
  pim::ComponentRef<pim::render::SpriteRenderer>* refs[6] = {&mdc1, &mdc2, &mdc3, &mdc4, &mdc5, &mdc6};
  for (int i = 0; i < 6; ++i) {
    const std::string name = "gpc" + std::to_string(n) + std::to_string(i + 1);
    refs[i]->set(findDigitPlace(*this, name), name);
  }
  const GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  if (n >= 0 && n <= kLastGadgetCounter) {
    int price = 0;
    if (Inventory::Instance != nullptr) price = Inventory::Instance->GetGadgetPrice(n + 1);
    else pim::log::warning("PriceCounterScript on \"" + gameObject().name() + "\": no Inventory, the price shows 0");
    showScore(price);
    // Hiding has to follow showScore, which sets the alpha of places 2 to 6 and would make them
    // visible again.
    if (itemOwned()) hideNumbers();
  } else if (n == kSecondSlotCounter) {
    showScore(g.trophySlotPrice2);
  } else if (n == kThirdSlotCounter) {
    showScore(g.trophySlotPrice3);
  } else {
    pim::log::warning("PriceCounterScript on \"" + gameObject().name() + "\": field \"gameobjectNameNumber\" is " +
                      std::to_string(n) + ", expected 0 … 13");
    hideNumbers();
  }
  currentScoreToSpini = 0;
  currentScore = 0;
  startSpini = false;
}

void PriceCounterScript::Update() {
  if (!startSpini) return;
  // Target 25 shows 10, 20, 30, then the exact 25; the strict test makes target 20 pass through 30
  // as well.
  if (currentScoreToSpini < currentScore) {
    startSpini = false;
    showScore(currentScoreToSpini);
    return;
  }
  currentScore += kStep;
  showScore(currentScore);
}

void PriceCounterScript::showScore(int value) {
  showSixDigits(*this, places(), digits, value, {startPos, deltaCenterX, false});
}

void PriceCounterScript::setScore(int add) {
  currentScoreToSpini += add;
  startSpini = true;
}

void PriceCounterScript::hideNumbers() { hideSixDigits(places()); }

}  // namespace pim::game
