#pragma once
// TimeCounterScript: whole seconds on a six-digit sprite display ("tdc1" = units … "tdc6" =
// hundred-thousands). Once a second it adds `timeCounter` (1 by default; a negative step counts
// down) and never goes below `timeToBack`. A long frame still makes one step: the excess over a
// second is dropped. Leading zeros are transparent; the units place always shows.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

class TimeCounterScript : public pim::Component {
  PIM_COMPONENT(TimeCounterScript)

public:
  std::vector<std::string> digits;
  pim::ComponentRef<pim::render::SpriteRenderer> tdc1, tdc2, tdc3, tdc4, tdc5, tdc6;
  int seconds = 0;
  float gameTimer = 0;
  int timeCounter = 1;
  int timeToBack = 0;

  template <class R>
  static void reflect(R& r) {
    r.field("digits", &TimeCounterScript::digits);
    r.field("tdc1", &TimeCounterScript::tdc1);
    r.field("tdc2", &TimeCounterScript::tdc2);
    r.field("tdc3", &TimeCounterScript::tdc3);
    r.field("tdc4", &TimeCounterScript::tdc4);
    r.field("tdc5", &TimeCounterScript::tdc5);
    r.field("tdc6", &TimeCounterScript::tdc6);
    r.field("seconds", &TimeCounterScript::seconds);
    r.field("gameTimer", &TimeCounterScript::gameTimer);
    r.field("timeCounter", &TimeCounterScript::timeCounter);
    r.field("timeToBack", &TimeCounterScript::timeToBack);
    r.operation("getSeconds", &TimeCounterScript::getSeconds);
    r.operation("setTimer", &TimeCounterScript::setTimer);
    r.operation("showScore", &TimeCounterScript::showScore);
  }

  void Start() override;
  void Update() override;

  int getSeconds() const { return seconds; }
  /// Sets the shown value and draws it.
  void setTimer(int sec);
  /// Draws `v` (0 … 999999) without leading zeros.
  void showScore(int v);
};

}  // namespace pim::game
