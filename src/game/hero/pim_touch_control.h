#pragma once
// PimTouchControl: turns a press (a tap or a mouse click) into hero input, on the level's
// "LevelObjects". A press on a gadget slot uses that gadget, a press on the action bubble
// ("PimIcons") or right at the hero with something at hand acts like the up key, a press on the
// hero's floor sends him walking to the walk marker, and a press on nothing closes a note.
// Presses taken by a canvas or an advert never reach the world.

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace pim::game {

class PimScript;

class PimTouchControl : public pim::Component {
  PIM_COMPONENT(PimTouchControl)

public:
  /// Layers the pick sees (bit n = layer n).
  int layerMask = -1;
  /// "PimHero", found at start-up when not given.
  pim::ObjectRef pim;
  /// The name of what the last press picked ("" for nothing).
  std::string lastPick;

  template <class R>
  static void reflect(R& r);

  void Start() override;
  void Update() override;

  /// The press rules at world point `point`; `picked` is the name of the control under it ("" for none).
  static void press(PimScript& hero, pim::Vec2 point, const std::string& picked);
};

}  // namespace pim::game
