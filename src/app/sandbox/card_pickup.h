#pragma once
// SandboxCardPickup: in the heist sandbox, a card key lying on a desk. In the game a card comes
// from a knocked-out scientist, who hands it to the hero (`SetCardKey`, `PickUpCardKey`); the
// sandbox has no scientist yet, so walking into the desk hands the card over the same way.
// Not part of the game.

#include <string>

#include "platform/core/engine.h"

namespace pim::sandbox {

class SandboxCardPickup : public Component {
  PIM_COMPONENT(SandboxCardPickup)
public:
  /// "redcard" or "bluecard".
  std::string card = "redcard";
  bool taken = false;
  template <class R>
  static void reflect(R& r) {
    r.field("card", &SandboxCardPickup::card);
    r.field("taken", &SandboxCardPickup::taken);
  }
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace pim::sandbox
