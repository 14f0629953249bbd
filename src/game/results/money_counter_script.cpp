/*
 * Draws an amount on seven digit sprites, either at once or as a count-up. setScore raises the
 * target and picks the step, Update adds that step each frame, and showScore does the drawing;
 * refreshTotalMoney goes to showScore directly with the wallet's money. Start has to run first, as
 * it binds the sprites and stores the position that showScore restores.
 */
#include "game/results/money_counter_script.h"

#include <algorithm>

#include "game/state/digit_display.h"
#include "game/state/inventory.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(MoneyCounterScript)

namespace {
constexpr int kPlaces = 7;
constexpr int kStepsPerCount = 10;
}  // namespace

std::vector<pim::render::SpriteRenderer*> MoneyCounterScript::places() const {
  return {mdc1.get(), mdc2.get(), mdc3.get(), mdc4.get(), mdc5.get(), mdc6.get(), mdc7.get()};
}

void MoneyCounterScript::Start() {
  startPos = transform().localPosition();
  pim::ComponentRef<pim::render::SpriteRenderer>* refs[kPlaces] = {&mdc1, &mdc2, &mdc3, &mdc4, &mdc5, &mdc6, &mdc7};
  for (int i = 0; i < kPlaces; ++i) {
    const std::string name = "mdc" + std::to_string(i + 1);
    refs[i]->set(findDigitPlace(*this, name), name);
  }
  currentScoreToSpini = 0;
  currentScore = 0;
  startSpini = false;
  if (isTotalMoneyCounter) refreshTotalMoney();
}

void MoneyCounterScript::Update() {
  if (!startSpini) return;
  // The comparison is strict, so the count runs past the target and is then set back to it: for 25
  // the step is 2, and the display goes 24, 26, 25.
  if (currentScoreToSpini < currentScore) {
    startSpini = false;
    showScore(currentScoreToSpini);
    return;
  }
  currentScore += spini_counter;
  showScore(currentScore);
}

void MoneyCounterScript::showScore(int value) {
  transform().setLocalPosition(startPos);
  // Limits only what is drawn; the counters keep their own values. A negative amount shows as 0.
  value = std::clamp(value, 0, kLargestShown);
  const int visible = placesNeeded(value);
  const auto renderers = places();
  for (int place = 1; place <= kPlaces; ++place) {
    pim::render::SpriteRenderer* sprite = renderers[static_cast<size_t>(place - 1)];
    showDigitPicture(*this, sprite, digits, digitAt(value, place));
    setPlaceAlpha(sprite, place <= visible ? 1.0f : 0.0f);
  }
}

void MoneyCounterScript::refreshTotalMoney() {
  if (Inventory::Instance == nullptr) {
    pim::log::warning("MoneyCounterScript on \"" + gameObject().name() + "\": no Inventory, the wallet shows 0");
    showScore(0);
    return;
  }
  showScore(Inventory::Instance->GetCurrentMoney());
}

void MoneyCounterScript::setScore(int add) {
  // Adds to the old target, and the step follows the new sum: 50 plus 30 gives 80 and a step of 8.
  currentScoreToSpini += add;
  // A tenth of the target per frame; at least 1, or a target below 10 would never be reached.
  spini_counter = std::max(1, currentScoreToSpini / kStepsPerCount);
  startSpini = true;
}

void MoneyCounterScript::setScoreAfterRewind(int value) {
  currentScoreToSpini = 0;
  currentScore = 0;
  setScore(value);
}

void MoneyCounterScript::hideNumbers() {
  for (auto* sprite : places()) setPlaceAlpha(sprite, 0.0f);
}

}  // namespace pim::game
