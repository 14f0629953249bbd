#pragma once
// PaperScript: the link from a note or a computer to the door whose code it shows (`doorName`),
// and from a door to the stairs behind it (`stairName`). A card or hacker door whose paper goes
// away (the door object is destroyed) leaves its stairs usable. The stairs are the ones of the
// door's own scene: a door going with its scene on a load never touches the next scene's stairs.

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

  /// Finds the stairs now, so that only this scene's stairs are ever re-tagged.
  void Start() override;
  void OnDestroy() override;

private:
  ObjectRef stairs_;
};

}  // namespace pim::game
