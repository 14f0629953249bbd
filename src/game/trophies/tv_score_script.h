#pragma once
// TVScoreScript: the score television of the results screen. It counts the level time up in
// about ten steps, waits, counts the money collected up the same way, then starts the star TV
// ("TVStars", `GetStars.startShow`). With `showTotal` it shows both totals and the stars at once.

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/render/text_renderer.h"

namespace pim::game {

class TVScoreScript : public pim::Component {
  PIM_COMPONENT(TVScoreScript)

public:
  pim::ComponentRef<pim::render::TextRenderer> timeCounter, moneyCounter;
  pim::ObjectRef TVStars;
  int time_ = 0;
  int money = 0;
  float spiniTimer = 0;
  float spiniTimerStop = 0.03f;
  float delay = 0.6f;
  std::string currentAction = "timeCount";
  int spiniScore = 0;
  int spiniCount = 10;
  pim::ComponentRef<pim::audio::AudioSource> audio;
  bool showTotal = false;

  template <class R>
  static void reflect(R& r) {
    r.field("timeCounter", &TVScoreScript::timeCounter);
    r.field("moneyCounter", &TVScoreScript::moneyCounter);
    r.field("TVStars", &TVScoreScript::TVStars);
    r.field("time_", &TVScoreScript::time_);
    r.field("money", &TVScoreScript::money);
    r.field("spiniTimer", &TVScoreScript::spiniTimer);
    r.field("spiniTimerStop", &TVScoreScript::spiniTimerStop);
    r.field("delay", &TVScoreScript::delay);
    r.field("currentAction", &TVScoreScript::currentAction);
    r.field("spiniScore", &TVScoreScript::spiniScore);
    r.field("spiniCount", &TVScoreScript::spiniCount);
    r.field("audio", &TVScoreScript::audio);
    r.field("showTotal", &TVScoreScript::showTotal);
    r.operation("setTotalScore", &TVScoreScript::setTotalScore);
  }

  void Start() override;
  void Update() override;

  /// Both totals at once, then the stars.
  void setTotalScore();

private:
  void showTime(int value);
  void showMoney(int value);
  /// One counting step towards `target` on `text`; true once the target is reached.
  bool countStep(int target, pim::render::TextRenderer* text);
  void startStars();
};

}  // namespace pim::game
