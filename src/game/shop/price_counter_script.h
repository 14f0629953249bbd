#pragma once
// PriceCounterScript: the price of a gadget (N = 0 … 11 shows gadget N + 1) or of a showcase
// slot (N = 12, 13) on six sprite digits "gpc<N>1" … "gpc<N>6", hidden once the item is owned.
// N is `gameobjectNameNumber`, set in the scene.

#include <string>
#include <vector>

#include "game/shop/six_digit_display.h"
#include "platform/core/component.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

class PriceCounterScript : public pim::Component {
  PIM_COMPONENT(PriceCounterScript)

public:
  static constexpr int kStep = 10;

  std::vector<std::string> digits;
  pim::ComponentRef<pim::render::SpriteRenderer> mdc1, mdc2, mdc3, mdc4, mdc5, mdc6;
  pim::Vec3 startPos{};
  float deltaCenterX = 0.1f;
  int currentScoreToSpini = 0;
  int currentScore = 0;
  bool startSpini = false;
  int gameobjectNameNumber = 0;

  template <class R>
  static void reflect(R& r) {
    r.field("digits", &PriceCounterScript::digits);
    r.field("mdc1", &PriceCounterScript::mdc1);
    r.field("mdc2", &PriceCounterScript::mdc2);
    r.field("mdc3", &PriceCounterScript::mdc3);
    r.field("mdc4", &PriceCounterScript::mdc4);
    r.field("mdc5", &PriceCounterScript::mdc5);
    r.field("mdc6", &PriceCounterScript::mdc6);
    r.field("startPos", &PriceCounterScript::startPos);
    r.field("deltaCenterX", &PriceCounterScript::deltaCenterX);
    r.field("currentScoreToSpini", &PriceCounterScript::currentScoreToSpini);
    r.field("currentScore", &PriceCounterScript::currentScore);
    r.field("startSpini", &PriceCounterScript::startSpini);
    r.field("gameobjectNameNumber", &PriceCounterScript::gameobjectNameNumber);
    r.operation("showScore", &PriceCounterScript::showScore);
    r.operation("setScore", &PriceCounterScript::setScore);
    r.operation("hideNumbers", &PriceCounterScript::hideNumbers);
  }

  void Start() override;
  void Update() override;

  void showScore(int value);
  void setScore(int add);
  void hideNumbers();

private:
  SixPlaces places() const;
  /// True when the item this counter prices is already owned.
  bool itemOwned() const;
};

}  // namespace pim::game
