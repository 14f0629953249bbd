#pragma once
// FlyMoneyScript: the banknote that carries a take to the top bar. It rises and grows for 10
// physics steps ("up"), grows for 10 more ("delay"), then flies to the top bar's money icon in
// equal steps while fading ("none", 41 steps); on arrival the take joins the level money and the
// bar counts up. `setMoney` adds the trophy and costume bonuses to the take.

#include <string>

#include "platform/core/component.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

class FlyMoneyScript : public pim::Component {
  PIM_COMPONENT(FlyMoneyScript)

public:
  ComponentRef<render::SpriteRenderer> moneyColor;
  /// Counts each phase down from 1.
  float deltaColor = 1;
  float showSpeed = 0.02f;
  Vec3 endPoint{};
  float deltaX = 0.2f;
  float deltaY = 0.2f;
  float rastX = 0;
  float rastY = 0;
  /// "up", "delay", "none".
  std::string status = "up";
  int money = 0;

  template <class R>
  static void reflect(R& r) {
    r.field("moneyColor", &FlyMoneyScript::moneyColor);
    r.field("deltaColor", &FlyMoneyScript::deltaColor);
    r.field("showSpeed", &FlyMoneyScript::showSpeed);
    r.field("endPoint", &FlyMoneyScript::endPoint);
    r.field("deltaX", &FlyMoneyScript::deltaX);
    r.field("deltaY", &FlyMoneyScript::deltaY);
    r.field("rastX", &FlyMoneyScript::rastX);
    r.field("rastY", &FlyMoneyScript::rastY);
    r.field("status", &FlyMoneyScript::status);
    r.field("money", &FlyMoneyScript::money);
    r.operation("setMoney", &FlyMoneyScript::setMoney);
  }

  void Start() override;
  void FixedUpdate() override;

  /// The take with its bonuses; `hide_shadowed` says it came from a stash in a shadow.
  void setMoney(int amount, bool hide_shadowed);

  /// The take `amount` with every bonus of the current season, trophies and costume perks.
  static int moneyWithBonuses(int amount, bool hideShadowed);

private:
  bool credited_ = false;
};

/// The shared rise of flying money and cards: the "up" and "delay" phases; returns true while
/// the object is in one of them (and sets up the flight toward `endPoint` at the end of "up").
bool riseBeforeFlight(Transform& transform, std::string& status, float& deltaColor, float showSpeed, Vec3 endPoint,
                      float& rastX, float& rastY, float& deltaX, float& deltaY);

}  // namespace pim::game
