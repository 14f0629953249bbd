/*
 * Runs the count as a chain of `currentAction` states, "timeCount", "waitForMoney", "moneyCount"
 * and "stop", paced by the one countdown `spiniTimer`. Start copies the totals from the settings,
 * and both counts share `spiniScore` and `spiniCount`, so the score is cleared between them. Both
 * the counted path and setTotalScore end in "stop" and startStars.
 */
#include "game/trophies/tv_score_script.h"

#include <string>

#include "game/state/global_game_settings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(TVScoreScript)

namespace {
constexpr int kSteps = 10;
}  // namespace

void TVScoreScript::Start() {
  const GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  spiniTimer = spiniTimerStop;
  time_ = g.currentLevelNumber < 1 ? g.levelTime0 : g.currentLevelTime;
  money = g.levelMoney;
  // Integer division: a time of 125 gives steps of 12. A total of 10 or less leaves the step at
  // its field value, which also avoids a step of 0.
  if (time_ > kSteps) spiniCount = time_ / kSteps;
  if (!TVStars) TVStars = engine().find("TVStars");
  if (!timeCounter || !moneyCounter)
    pim::log::warning("TVScoreScript on \"" + gameObject().name() +
                      "\": fields \"timeCounter\" and \"moneyCounter\" need text objects; the counts are not shown");
}

void TVScoreScript::showTime(int value) {
  if (auto* text = timeCounter.get()) text->text = std::to_string(value);
}

void TVScoreScript::showMoney(int value) {
  if (auto* text = moneyCounter.get()) text->text = std::to_string(value);
}

bool TVScoreScript::countStep(int target, pim::render::TextRenderer* text) {
  // A target already reached (no money collected) ends the count without a step.
  if (spiniScore < target) {
    spiniScore += spiniCount;
    if (text != nullptr) text->text = std::to_string(spiniScore);
    if (auto* source = audio.get()) source->play();
  }
  return spiniScore >= target;
}

void TVScoreScript::startStars() {
  // An empty result counts as success; any other text is the reason put into the warning.
  const std::string why = pim::callComponentOperation(TVStars.get(), "GetStars", "startShow");
  if (!why.empty()) pim::log::warning("TVScoreScript on \"" + gameObject().name() + "\": the stars cannot start: " + why);
}

void TVScoreScript::Update() {
  if (currentAction == "stop") return;
  spiniTimer -= engine().time().deltaTime();
  if (spiniTimer > 0) return;
  if (currentAction == "timeCount") {
    // setTotalScore moves to "stop", so this branch is taken once.
    if (showTotal) {
      setTotalScore();
      return;
    }
    spiniTimer = spiniTimerStop;
    if (countStep(time_, timeCounter.get())) {
      currentAction = "waitForMoney";
      // Replaces the short step interval set above with the longer pause before the money count.
      spiniTimer = delay;
      spiniScore = 0;
      // The last step may overshoot: steps of 12 towards 125 end on 132, so the exact total is
      // written over it.
      showTime(time_);
    }
  } else if (currentAction == "waitForMoney") {
    spiniTimer = spiniTimerStop;
    currentAction = "moneyCount";
    // A money total of 10 or less keeps the step used for the time.
    if (money > kSteps) spiniCount = money / kSteps;
    pim::log::debug("TVScoreScript: money counts up in steps of " + std::to_string(spiniCount));
  } else if (currentAction == "moneyCount") {
    spiniTimer = spiniTimerStop;
    if (countStep(money, moneyCounter.get())) {
      spiniTimer = delay;
      spiniScore = 0;
      currentAction = "stop";
      showMoney(money);
      startStars();
    }
  }
}

void TVScoreScript::setTotalScore() {
  currentAction = "stop";
  showTime(time_);
  showMoney(money);
  startStars();
}

}  // namespace pim::game
