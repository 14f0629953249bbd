#pragma once
// StairsScript: one stair door of a pair joining two floors. The hero (and the detective) step in
// at one door and out at the paired door, `exitStair`; the pair is busy for the whole trip.
// The pair is usable while both doors carry the tag "Stairs" (doors and grates switch it).

#include <string>

#include "platform/core/component.h"

namespace pim::game {

class StairsScript : public pim::Component {
  PIM_COMPONENT(StairsScript)

public:
  /// The paired stair door on the other floor (scene value).
  ObjectRef exitStair;
  bool isBusy = false;
  /// The way the hero walked off these stairs; the detective follows it.
  std::string wherePimToGo = "left";
  /// Scene value read by the detective.
  std::string whereToExit = "left";

  template <class R>
  static void reflect(R& r) {
    r.field("exitStair", &StairsScript::exitStair);
    r.field("isBusy", &StairsScript::isBusy);
    r.field("wherePimToGo", &StairsScript::wherePimToGo);
    r.field("whereToExit", &StairsScript::whereToExit);
    r.operation("setBusy", &StairsScript::setBusy);
  }

  /// The older rewind mode frees the stairs every frame.
  void Update() override;

  /// Marks these stairs and their pair busy or free; when busy, the hero's action icon for the
  /// far door is emptied.
  void setBusy(bool bu);
};

}  // namespace pim::game
