/*
 * Counts in whole steps and draws the count on six digit sprites. `Start` must run first to link
 * the sprites, then `Update` gathers frame time and redraws after each step.
 */
#include "game/enemies/time_counter_script.h"

#include <algorithm>
#include <string>

#include "game/state/digit_display.h"
#include "platform/core/engine.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(TimeCounterScript)

namespace {
constexpr int kPlaces = 6;
constexpr int kLargestShown = 999999;
}  // namespace

void TimeCounterScript::Start() {
  seconds = 0;
  gameTimer = 0;
  // Pointers to the members themselves, so the loop fills `tdc1` to `tdc6` and not copies.
  pim::ComponentRef<pim::render::SpriteRenderer>* places[kPlaces] = {&tdc1, &tdc2, &tdc3, &tdc4, &tdc5, &tdc6};
  for (int i = 0; i < kPlaces; ++i) {
    const std::string name = "tdc" + std::to_string(i + 1);
    places[i]->set(findDigitPlace(*this, name), name);
  }
}

void TimeCounterScript::Update() {
  gameTimer += engine().time().deltaTime();
  if (gameTimer < 1.0f) return;
  // With a step of -1 and a floor of 0, a count of 0 gives max(-1, 0) = 0 and stays there.
  seconds = std::max(seconds + timeCounter, timeToBack);
  showScore(seconds);
  gameTimer = 0;
}

void TimeCounterScript::setTimer(int sec) {
  seconds = sec;
  showScore(seconds);
}

void TimeCounterScript::showScore(int v) {
  // Only the drawn value is limited: 1000000 shows as 999999 while `seconds` keeps its own.
  v = std::clamp(v, 0, kLargestShown);
  pim::render::SpriteRenderer* places[kPlaces] = {tdc1.get(), tdc2.get(), tdc3.get(),
                                                  tdc4.get(), tdc5.get(), tdc6.get()};
  const int visible = placesNeeded(v);
  for (int place = 1; place <= kPlaces; ++place) {
    showDigitPicture(*this, places[place - 1], digits, digitAt(v, place));
    setPlaceAlpha(places[place - 1], place <= visible ? 1.0f : 0.0f);
  }
}

}  // namespace pim::game
