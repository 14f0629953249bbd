#pragma once
// FlyCardScript: a card key ("bluecard", "redcard") taken from a scientist. It rises like flying
// money, then flies to the top bar's card slot 1 and stays there ("installed") until the card
// door it opens destroys it.

#include <string>

#include "platform/core/component.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

class FlyCardScript : public pim::Component {
  PIM_COMPONENT(FlyCardScript)

public:
  ComponentRef<render::SpriteRenderer> moneyColor;
  float deltaColor = 1;
  float showSpeed = 0.02f;
  Vec3 endPoint{};
  float deltaX = 0.2f;
  float deltaY = 0.2f;
  float rastX = 0;
  float rastY = 0;
  /// "up", "delay", "none", "installed".
  std::string status = "up";

  template <class R>
  static void reflect(R& r) {
    r.field("moneyColor", &FlyCardScript::moneyColor);
    r.field("deltaColor", &FlyCardScript::deltaColor);
    r.field("showSpeed", &FlyCardScript::showSpeed);
    r.field("endPoint", &FlyCardScript::endPoint);
    r.field("deltaX", &FlyCardScript::deltaX);
    r.field("deltaY", &FlyCardScript::deltaY);
    r.field("rastX", &FlyCardScript::rastX);
    r.field("rastY", &FlyCardScript::rastY);
    r.field("status", &FlyCardScript::status);
  }

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace pim::game
