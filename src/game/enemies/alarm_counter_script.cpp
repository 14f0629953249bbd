/*
 * Draws a countdown on five sprite places and animates the entrance of the digits. showSeconds and
 * showMSeconds share those places and must be given the same seconds, since both move the
 * separator at 100 s. The entrance is a state machine held in digitsStatus: setScaleSpeedDigits
 * starts it, Update steps it through scaleUp, scaleDown, move and stop, and an empty status means
 * idle. Steps are per frame, not scaled by elapsed time. A second path in Update, gated by
 * timerOn, drifts and flies the same digits using the same flight fields.
 */
#include "game/enemies/alarm_counter_script.h"

#include <cmath>
#include <cstdlib>

#include "game/state/digit_display.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(AlarmCounterScript)

namespace {
// The corner of the alarm bar the entrance flies to, and where the bar sits when shown.
constexpr pim::Vec3 kEndPoint{0.38f, 3.55f, 0.0f};
constexpr pim::Vec3 kBarShownAt{0.0f, 3.58f, 0.0f};
// The entrance: where the digits start, how far they may grow and shrink, how they drift.
constexpr pim::Vec3 kEntranceStart{-0.52f, -3.0f, 0.0f};
constexpr float kEntranceStartScale = 0.1f;
constexpr float kEntranceScaleSpeed = 0.1f;
constexpr float kEntranceDeltaColor = 1.5f;
// Growing from 0.1 by 0.1 a frame takes about 42 frames to pass 4.2, then about 33 more to shrink
// below 1.1, so these limits also set the duration.
constexpr float kScaleUpUntil = 4.2f;
constexpr float kScaleDownUntil = 1.1f;
constexpr float kScaleShiftX = 0.024f;
constexpr float kFlightFraction = 0.025f;  // 40 steps to arrive
// Narrower than one step: y covers 6.55 from -3.0 to 3.55 in steps of about 0.164, so arrival is
// caught on the 40th step. A flight fraction whose inverse is not whole could step over this
// window and fly on.
constexpr float kArrivedWithin = 0.01f;
constexpr float kDriftX = 0.005f, kDriftY = 0.01f;
}  // namespace

void AlarmCounterScript::bindPlaces() {
  const char* names[5] = {"adc1", "adc2", "adc3", "adc4", "dots"};
  if (!isAlertBar) {
    names[0] = "wdc1";
    names[1] = "wdc2";
    names[2] = "wdc3";
    names[3] = "wdc4";
    names[4] = "wiresDots";
  }
  // Index i must mean the same place here and in names.
  pim::ComponentRef<pim::render::SpriteRenderer>* places[5] = {&adc1, &adc2, &adc3, &adc4, &dots};
  for (int i = 0; i < 5; ++i) places[i]->set(findDigitPlace(*this, names[i]), names[i]);
}

void AlarmCounterScript::Start() {
  bindPlaces();
  // Needs the places bound first, because hiding fades them through those references.
  if (isAlertBar) HideAlarmBar();
  // Set on every start, so end-point values held before Start are replaced.
  endPoint_x = kEndPoint.x;
  endPoint_y = kEndPoint.y;
  endPoint_z = kEndPoint.z;
}

void AlarmCounterScript::show(pim::render::SpriteRenderer* place, int picture) {
  showDigitPicture(*this, place, digits, picture);
}

void AlarmCounterScript::showSeconds(int sec) {
  if (sec < 0) sec = 0;
  // 125 s gives 1, 2 and 5; digits above the hundreds are dropped, so 1234 reads 234.
  if (sec >= 100) {
    show(adc4.get(), (sec / 100) % 10);
    show(adc3.get(), (sec % 100) / 10);
    show(dots.get(), sec % 10);
    return;
  }
  // 7 s leaves the tens place empty instead of showing a leading zero.
  show(adc4.get(), sec >= 10 ? sec / 10 : kEmptyPicture);
  show(adc3.get(), sec % 10);
  show(dots.get(), kDotsPicture);
}

void AlarmCounterScript::showMSeconds(int mSec, int Sec) {
  if (mSec < 0) return;
  mSec %= 100;  // hundredths; a caller passing more keeps the two places readable
  // With 47 hundredths, 125 s shows the tenths digit 4 after the separator, while 25 s shows 4
  // then 7.
  if (Sec >= 100) {
    show(adc1.get(), mSec / 10);
    show(adc2.get(), kDotsPicture);
  } else {
    show(adc1.get(), mSec % 10);
    show(adc2.get(), mSec / 10);
  }
}

void AlarmCounterScript::setDigitsAlpha(float alpha) {
  for (auto* place : {adc1.get(), adc2.get(), adc3.get(), adc4.get(), dots.get()}) setPlaceAlpha(place, alpha);
}

void AlarmCounterScript::setOwnAlpha(float alpha) {
  if (auto* own = gameObject().getComponent<pim::render::SpriteRenderer>()) setPlaceAlpha(own, alpha);
}

void AlarmCounterScript::setBarAlpha(float alpha) {
  if (pim::GameObject* bar = findCounterPart(*this, "alarmBar"))
    if (auto* sprite = bar->getComponent<pim::render::SpriteRenderer>()) setPlaceAlpha(sprite, alpha);
}

void AlarmCounterScript::HideAlarmBar() {
  if (isAlertBar) {
    setBarAlpha(0);
    setOwnAlpha(0);
  }
  resetAlarmBar();
}

void AlarmCounterScript::resetAlarmBar() {
  if (isAlertBar) setOwnAlpha(0);
  setDigitsAlpha(0);
  if (auto* audio = gameObject().getComponent<pim::audio::AudioSource>()) audio->stop();
  digitsStatus.clear();
}

void AlarmCounterScript::ShowAlarmBar() {
  if (isAlertBar) {
    if (pim::GameObject* bar = findCounterPart(*this, "alarmBar")) bar->transform().setLocalPosition(kBarShownAt);
    setBarAlpha(1);
    setOwnAlpha(1);
  }
  setDigitsAlpha(1);
  if (auto* audio = gameObject().getComponent<pim::audio::AudioSource>()) {
    audio->setClip(clockTick);
    audio->play();
  }
}

pim::Transform* AlarmCounterScript::digitsTransform() const {
  pim::GameObject* go = alarmDigits.get();
  return go != nullptr ? &go->transform() : nullptr;
}

void AlarmCounterScript::setScaleSpeedDigits(int /*sec*/) {
  if (pim::Transform* t = digitsTransform()) {
    t->setLocalPosition(kEntranceStart);
    t->setLocalScale({kEntranceStartScale, kEntranceStartScale, 1});
  }
  digitsScaleSpeed = kEntranceScaleSpeed;
  deltaColor = kEntranceDeltaColor;
  digitsStatus = "scaleUp";
}

void AlarmCounterScript::startFlight() {
  pim::Transform* t = digitsTransform();
  if (t == nullptr) return;
  const pim::Vec3 at = t->localPosition();
  // rastX and rastY keep unsigned distances; the direction is put back on the deltas below.
  rastX = std::fabs(endPoint_x - at.x);
  rastY = std::fabs(endPoint_y - at.y);
  deltaX = rastX * kFlightFraction;
  deltaY = rastY * kFlightFraction;
  if (endPoint_x < at.x) deltaX = -deltaX;
  if (endPoint_y < at.y) deltaY = -deltaY;
}

bool AlarmCounterScript::stepFlight() {
  pim::Transform* t = digitsTransform();
  // With no digits object the flight counts as arrived, so a caller does not keep stepping it.
  if (t == nullptr) return true;
  pim::Vec3 at = t->localPosition();
  at.x += deltaX;
  at.y += deltaY;
  t->setLocalPosition(at);
  return std::fabs(at.x - endPoint_x) < kArrivedWithin && std::fabs(at.y - endPoint_y) < kArrivedWithin;
}

void AlarmCounterScript::Update() {
  pim::Transform* t = digitsTransform();
  if (t != nullptr && !digitsStatus.empty()) {
    pim::Vec3 scale = t->localScale();
    pim::Vec3 at = t->localPosition();
    if (digitsStatus == "scaleUp") {
      scale = {scale.x + digitsScaleSpeed, scale.y + digitsScaleSpeed, 1};
      at.x -= kScaleShiftX;
      t->setLocalScale(scale);
      t->setLocalPosition(at);
      if (scale.x > kScaleUpUntil) digitsStatus = "scaleDown";
    } else if (digitsStatus == "scaleDown") {
      scale = {scale.x - digitsScaleSpeed, scale.y - digitsScaleSpeed, 1};
      at.x += kScaleShiftX;
      t->setLocalScale(scale);
      t->setLocalPosition(at);
      if (scale.x < kScaleDownUntil) {
        startFlight();
        digitsStatus = "move";
      }
    } else if (digitsStatus == "move") {
      if (stepFlight()) digitsStatus = "stop";
    }
  }

  if (timerOn && t != nullptr) {
    if (startMove && stepFlight()) startMove = false;
    if (t->localScale().x < kScaleDownUntil) timerOn = false;
    // Used as a countdown: 1.5 falling by 0.1 a frame gives about 15 frames of drift before the
    // flight.
    deltaColor -= digitsScaleSpeed;
    // moveStarted stays set after launch, so the flight is not restarted while deltaColor keeps
    // falling.
    if (deltaColor <= 0 && !moveStarted) {
      startFlight();
      startMove = true;
      moveStarted = true;
    }
    if (!moveStarted) {
      pim::Vec3 at = t->localPosition();
      t->setLocalPosition({at.x + kDriftX, at.y + kDriftY, at.z});
    }
  }
}

}  // namespace pim::game
