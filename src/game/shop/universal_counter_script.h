#pragma once
// UniversalCounterScript: a six-digit sprite counter that shows a value or counts up to it by 10
// a frame with a tick, then shows the exact target. The room and the showcase use it to show
// prices. On a results screen two of them chain: "LevelTimeCounter" counts the level time, then
// hands the level's money to "LevelMoneyCounter", which starts the star TV "TVStars" when done.

#include <set>
#include <string>
#include <vector>

#include "game/shop/six_digit_display.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

class UniversalCounterScript : public pim::Component {
  PIM_COMPONENT(UniversalCounterScript)

public:
  static constexpr int kStep = 10;

  std::vector<std::string> digits;
  pim::ComponentRef<pim::render::SpriteRenderer> mdc1, mdc2, mdc3, mdc4, mdc5, mdc6;
  pim::Vec3 startPos{};
  float deltaCenterX = 0.08f;
  int currentScoreToSpini = 0;
  int currentScore = 0;
  bool startSpini = false;
  pim::ComponentRef<pim::audio::AudioSource> audio;

  template <class R>
  static void reflect(R& r) {
    r.field("digits", &UniversalCounterScript::digits);
    r.field("mdc1", &UniversalCounterScript::mdc1);
    r.field("mdc2", &UniversalCounterScript::mdc2);
    r.field("mdc3", &UniversalCounterScript::mdc3);
    r.field("mdc4", &UniversalCounterScript::mdc4);
    r.field("mdc5", &UniversalCounterScript::mdc5);
    r.field("mdc6", &UniversalCounterScript::mdc6);
    r.field("startPos", &UniversalCounterScript::startPos);
    r.field("deltaCenterX", &UniversalCounterScript::deltaCenterX);
    r.field("currentScoreToSpini", &UniversalCounterScript::currentScoreToSpini);
    r.field("currentScore", &UniversalCounterScript::currentScore);
    r.field("startSpini", &UniversalCounterScript::startSpini);
    r.field("audio", &UniversalCounterScript::audio);
    r.operation("showScore", &UniversalCounterScript::showScore);
    r.operation("setScore", &UniversalCounterScript::setScore);
    r.operation("setMoney", &UniversalCounterScript::setMoney);
  }

  void Start() override;
  void Update() override;

  void showScore(int value);
  /// Adds to the target and starts counting.
  void setScore(int add);
  /// Adds the level's collected money to the target and starts counting.
  void setMoney();

private:
  SixPlaces places() const;
  /// What follows when this counter stops on a results screen.
  void onCountStopped();
  void logOnce(const std::string& line);

  std::set<std::string> said_;
};

}  // namespace pim::game
