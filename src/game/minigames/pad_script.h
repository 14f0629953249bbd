#pragma once
// PadScript: the padlock on a side door in a level (tag "Padlocks"). Using it opens the "Padlock"
// window; a picked lock (or the master key, a checkpoint replay, the debug tools) calls
// openSidedoor, which moves the door out of the way and lets the hero pass.

#include <string>

#include "platform/core/engine.h"

namespace pim::game {

class PadScript : public pim::Component {
  PIM_COMPONENT(PadScript)

public:
  std::string doorName;
  /// 1 = one hole, 2 = two holes in a row.
  int padLevel = 1;
  Vec3 baseSidedoorPosition{};
  std::string prevTag;

  template <class R>
  static void reflect(R& r) {
    r.field("doorName", &PadScript::doorName);
    r.field("padLevel", &PadScript::padLevel);
    r.field("baseSidedoorPosition", &PadScript::baseSidedoorPosition);
    r.field("prevTag", &PadScript::prevTag);
    r.operation("openSidedoor", &PadScript::openSidedoor);
    r.operation("closeSidedoor", &PadScript::closeSidedoor);
  }

  void Start() override;
  /// Untags the padlock, moves the side door to y = 10 and fades the padlock picture out.
  void openSidedoor();
  /// Puts tag, door and picture back as they were at start.
  void closeSidedoor();

private:
  GameObject* sidedoor();
};

}  // namespace pim::game
