#pragma once
// HiddenMoneyScript: a money stash ("hm" + its number from 1, tag "Money"). The level start
// (ScreensInput) fills some of them with `moneyAmount`; the hero takes a stash once.

#include "platform/core/component.h"

namespace pim::game {

class HiddenMoneyScript : public pim::Component {
  PIM_COMPONENT(HiddenMoneyScript)

public:
  int moneyAmount = 0;
  /// The stash lies in a shadow (scene value): hidden takes pay more with some perks.
  bool shadowed = false;

  template <class R>
  static void reflect(R& r) {
    r.field("moneyAmount", &HiddenMoneyScript::moneyAmount);
    r.field("shadowed", &HiddenMoneyScript::shadowed);
  }
};

}  // namespace pim::game
