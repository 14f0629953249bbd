#pragma once
// WellDoneScript: the "well done" badge on the scene object "wellDone" of every level. When the
// hero reaches the exit he calls `startWellDone`: the badge grows past double size, shrinks
// below its size and settles at exactly 1. It changes by a fixed step per frame.

#include <string>

#include "platform/core/component.h"

namespace pim::game {

class WellDoneScript : public pim::Component {
  PIM_COMPONENT(WellDoneScript)

public:
  std::string currentStatus = "wait";
  float showSpeed = 0.1f;

  template <class R>
  static void reflect(R& r) {
    r.field("currentStatus", &WellDoneScript::currentStatus);
    r.field("showSpeed", &WellDoneScript::showSpeed);
    r.operation("startWellDone", &WellDoneScript::startWellDone);
  }

  void Start() override;
  void Update() override;

  void startWellDone();
};

}  // namespace pim::game
