#pragma once
// PaperScript: the link from a note or a computer to the door whose code it shows (`doorName`),
// and from a door to the stairs behind it (`stairName`). A card or hacker door whose paper goes
// away (the door object is destroyed) leaves its stairs usable.

#include <string>

#include "platform/core/component.h"

namespace pim::game {

class PaperScript : public pim::Component {
  PIM_COMPONENT(PaperScript)

public:
  std::string stairName;
  std::string doorName;

  template <class R>
  static void reflect(R& r) {
    r.field("stairName", &PaperScript::stairName);
    r.field("doorName", &PaperScript::doorName);
  }

  void OnDestroy() override;
};

}  // namespace pim::game
