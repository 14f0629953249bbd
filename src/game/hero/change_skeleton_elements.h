#pragma once
// ChangeSkeletonElements: swaps the hero's hat. The hat slot `hatSlot` shows one of three
// attachments (`hatBackName`, `hatFrontName`, `hatSideName`) depending on the pose; a hat number
// n picks the regions "pim_hat_back000n" … from the atlas `hatSource`. An unknown hat changes
// nothing, so a costume without a hat of its own keeps the one it has.

#include <string>

#include "platform/core/component.h"

namespace pim::game {

class ChangeSkeletonElements : public pim::Component {
  PIM_COMPONENT(ChangeSkeletonElements)

public:
  /// The atlas the hat regions come from ("" = the rig's own atlas).
  std::string hatSource;
  std::string hatSlot = "hat";
  std::string hatBackName = "hat_back";
  std::string hatFrontName = "hat_front";
  std::string hatSideName = "hat_side";
  /// The hat on show (0 = none changed yet).
  int currentHat = 0;

  template <class R>
  static void reflect(R& r);

  /// Puts hat n on the skeleton of this object; returns whether it changed.
  bool changeHat(int n);
};

}  // namespace pim::game
