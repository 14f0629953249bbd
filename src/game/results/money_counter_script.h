#pragma once
// MoneyCounterScript: seven sprite digits ("mdc1" = units … "mdc7" = millions) for money: the
// wallet in the maps, room, shop and menus (`isTotalMoneyCounter`), or a count-up by about a
// tenth of the target per frame. Values are capped at 9,999,999; leading zeros are transparent.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

class MoneyCounterScript : public pim::Component {
  PIM_COMPONENT(MoneyCounterScript)

public:
  static constexpr int kLargestShown = 9999999;

  std::vector<std::string> digits;
  pim::ComponentRef<pim::render::SpriteRenderer> mdc1, mdc2, mdc3, mdc4, mdc5, mdc6, mdc7;
  int currentScoreToSpini = 0;
  int currentScore = 0;
  bool startSpini = false;
  int spini_counter = 0;
  bool isTotalMoneyCounter = false;
  pim::Vec3 startPos{};

  template <class R>
  static void reflect(R& r) {
    r.field("digits", &MoneyCounterScript::digits);
    r.field("mdc1", &MoneyCounterScript::mdc1);
    r.field("mdc2", &MoneyCounterScript::mdc2);
    r.field("mdc3", &MoneyCounterScript::mdc3);
    r.field("mdc4", &MoneyCounterScript::mdc4);
    r.field("mdc5", &MoneyCounterScript::mdc5);
    r.field("mdc6", &MoneyCounterScript::mdc6);
    r.field("mdc7", &MoneyCounterScript::mdc7);
    r.field("currentScoreToSpini", &MoneyCounterScript::currentScoreToSpini);
    r.field("currentScore", &MoneyCounterScript::currentScore);
    r.field("startSpini", &MoneyCounterScript::startSpini);
    r.field("spini_counter", &MoneyCounterScript::spini_counter);
    r.field("isTotalMoneyCounter", &MoneyCounterScript::isTotalMoneyCounter);
    r.field("startPos", &MoneyCounterScript::startPos);
    r.operation("showScore", &MoneyCounterScript::showScore);
    r.operation("refreshTotalMoney", &MoneyCounterScript::refreshTotalMoney);
    r.operation("setScore", &MoneyCounterScript::setScore);
    r.operation("setScoreAfterRewind", &MoneyCounterScript::setScoreAfterRewind);
    r.operation("hideNumbers", &MoneyCounterScript::hideNumbers);
  }

  void Start() override;
  void Update() override;

  void showScore(int value);
  /// Shows the wallet's money now.
  void refreshTotalMoney();
  /// Counts up by `add` from the value shown. Each frame adds a tenth of the target, and at
  /// least 1, so a target below 10 also arrives.
  void setScore(int add);
  /// Back to 0, then counts up to `value`.
  void setScoreAfterRewind(int value);
  void hideNumbers();

private:
  std::vector<pim::render::SpriteRenderer*> places() const;
};

}  // namespace pim::game
