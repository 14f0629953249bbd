#pragma once
// AlarmCounterScript: a countdown drawn with sprite digits, seconds and hundredths. The wire box
// drives it every frame with its defusing time (`showSeconds`, `showMSeconds`). In its alarm-bar
// form it belongs to a bar at the top of the level that can show, tick and hide, and it can play
// an entrance: the digits zoom up, settle, and fly to the bar's corner.
//
// The five places read, left to right, adc4 adc3 dots adc2 adc1 ("wdc4 wdc3 wiresDots wdc2 wdc1"
// in the wire-box form). Under 100 s they read "SS:hh"; from 100 s the separator moves one place
// right ("SSS:t"). `digits` holds the pictures 0 … 9, then 10 = an empty place, 11 = the dots.

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

class AlarmCounterScript : public pim::Component {
  PIM_COMPONENT(AlarmCounterScript)

public:
  static constexpr int kEmptyPicture = 10;
  static constexpr int kDotsPicture = 11;

  std::vector<std::string> digits;
  pim::ComponentRef<pim::render::SpriteRenderer> adc1, adc2, adc3, adc4, dots;
  bool isAlertBar = false;
  float digitsScaleSpeed = 0.01f;
  pim::ObjectRef alarmDigits;
  float deltaColor = 1;
  float endPoint_x = 0, endPoint_y = 0, endPoint_z = 0;
  float deltaX = 0.2f, deltaY = 0.2f;
  float rastX = 0, rastY = 0;
  std::string clockTick;
  bool timerOn = false, startMove = false, moveStarted = false;
  std::string digitsStatus;

  template <class R>
  static void reflect(R& r) {
    r.field("digits", &AlarmCounterScript::digits);
    r.field("adc1", &AlarmCounterScript::adc1);
    r.field("adc2", &AlarmCounterScript::adc2);
    r.field("adc3", &AlarmCounterScript::adc3);
    r.field("adc4", &AlarmCounterScript::adc4);
    r.field("dots", &AlarmCounterScript::dots);
    r.field("isAlertBar", &AlarmCounterScript::isAlertBar);
    r.field("digitsScaleSpeed", &AlarmCounterScript::digitsScaleSpeed);
    r.field("alarmDigits", &AlarmCounterScript::alarmDigits);
    r.field("deltaColor", &AlarmCounterScript::deltaColor);
    r.field("endPoint_x", &AlarmCounterScript::endPoint_x);
    r.field("endPoint_y", &AlarmCounterScript::endPoint_y);
    r.field("endPoint_z", &AlarmCounterScript::endPoint_z);
    r.field("deltaX", &AlarmCounterScript::deltaX);
    r.field("deltaY", &AlarmCounterScript::deltaY);
    r.field("rastX", &AlarmCounterScript::rastX);
    r.field("rastY", &AlarmCounterScript::rastY);
    r.field("clockTick", &AlarmCounterScript::clockTick);
    r.field("timerOn", &AlarmCounterScript::timerOn);
    r.field("startMove", &AlarmCounterScript::startMove);
    r.field("moveStarted", &AlarmCounterScript::moveStarted);
    r.field("digitsStatus", &AlarmCounterScript::digitsStatus);
    r.operation("showSeconds", &AlarmCounterScript::showSeconds);
    r.operation("showMSeconds", &AlarmCounterScript::showMSeconds);
    r.operation("ShowAlarmBar", &AlarmCounterScript::ShowAlarmBar);
    r.operation("HideAlarmBar", &AlarmCounterScript::HideAlarmBar);
    r.operation("resetAlarmBar", &AlarmCounterScript::resetAlarmBar);
    r.operation("setScaleSpeedDigits", &AlarmCounterScript::setScaleSpeedDigits);
  }

  void Start() override;
  void Update() override;

  /// Draws whole seconds on adc4, adc3 (and dots from 100 s on).
  void showSeconds(int sec);
  /// Draws hundredths on adc2, adc1 (tenths on adc1 and the separator on adc2 when `Sec` ≥ 100);
  /// a negative `mSec` draws nothing.
  void showMSeconds(int mSec, int Sec);
  /// Bar, digits and dots visible; the ticking starts.
  void ShowAlarmBar();
  /// Bar, digits and dots transparent; the ticking stops and the entrance is idle.
  void HideAlarmBar();
  /// As HideAlarmBar, leaving the bar object itself alone.
  void resetAlarmBar();
  /// Starts the entrance animation (`sec` is not used).
  void setScaleSpeedDigits(int sec);

private:
  void bindPlaces();
  void setDigitsAlpha(float alpha);
  void setOwnAlpha(float alpha);
  void setBarAlpha(float alpha);
  void startFlight();
  /// One flight step; true on arrival.
  bool stepFlight();
  pim::Transform* digitsTransform() const;
  void show(pim::render::SpriteRenderer* place, int picture);
};

}  // namespace pim::game
