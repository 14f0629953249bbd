/*
 * Runs a counter that climbs frame by frame from currentScore to a target. setScore raises the
 * target and sets startSpini, Update steps until it has passed the target, and stopping triggers a
 * follow-up chosen by the object's name: the time counter starts the money counter, and that one
 * starts the stars.
 */
#include "game/shop/universal_counter_script.h"

#include <set>

#include "game/state/global_game_settings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(UniversalCounterScript)

void UniversalCounterScript::logOnce(const std::string& line) {
  // insert reports true only for a line not yet in said_, so each counter object logs a given
  // problem once.
  if (said_.insert(line).second) pim::log::warning(line);
}

SixPlaces UniversalCounterScript::places() const {
  return {mdc1.get(), mdc2.get(), mdc3.get(), mdc4.get(), mdc5.get(), mdc6.get()};
}

void UniversalCounterScript::Start() {
  startPos = transform().localPosition();
  showScore(0);
  if (gameObject().name() == "LevelTimeCounter") {
    const GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
    currentScoreToSpini = g.currentLevelNumber < 1 ? g.levelTime0 : g.currentLevelTime;
    startSpini = true;
  }
}

void UniversalCounterScript::Update() {
  if (!startSpini) return;
  // Target 25 draws 10, 20, 30 and then 25 on the fourth frame; currentScore stays at 30, and a
  // later setScore counts on from there.
  if (currentScoreToSpini >= currentScore) {
    currentScore += kStep;
    if (auto* source = audio.get()) source->play();
    showScore(currentScore);
    return;
  }
  // Clearing this ends the count, so onCountStopped runs once per finished count and not on each
  // frame.
  startSpini = false;
  showScore(currentScoreToSpini);
  onCountStopped();
}

void UniversalCounterScript::onCountStopped() {
  if (gameObject().name() == "LevelTimeCounter") {
    pim::GameObject* money = engine().find("LevelMoneyCounter");
    auto* counter = money != nullptr ? money->getComponent<UniversalCounterScript>() : nullptr;
    if (counter == nullptr) {
      logOnce("UniversalCounterScript: no \"LevelMoneyCounter\" counter in the scene; the money is not counted");
      return;
    }
    counter->setMoney();
  } else if (gameObject().name() == "LevelMoneyCounter") {
    const std::string why = pim::callComponentOperation(engine().find("TVStars"), "GetStars", "startShow");
    if (!why.empty()) logOnce("UniversalCounterScript: the stars cannot start: " + why);
  }
}

void UniversalCounterScript::showScore(int value) {
  showSixDigits(*this, places(), digits, value, {startPos, deltaCenterX, false});
}

void UniversalCounterScript::setScore(int add) {
  currentScoreToSpini += add;
  startSpini = true;
}

void UniversalCounterScript::setMoney() { setScore(GlobalGameSettings::SharedInstance().levelMoney); }

}  // namespace pim::game
