#pragma once
// CrossScript: the walk-target marker ("Cross") placed where the player taps on the hero's floor.
// It grows from nothing to full size per physics step and sends the hero walking toward it; the
// hero stops when he arrives (within 0.2 along x) or when a wall is in the way.

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace pim::game {

class CrossScript : public pim::Component {
  PIM_COMPONENT(CrossScript)

public:
  bool showStart = false;
  float currentScale = 0;
  float showSpeed = 0.1f;
  /// "LevelObjects" (its ScreensInput hears whether the marker is shown).
  pim::ObjectRef screen;
  /// "PimHero".
  pim::ObjectRef pim;

  template <class R>
  static void reflect(R& r);

  void Start() override;
  void FixedUpdate() override;
  /// Places the marker at (x, hero y + 0.4) when the tap lies on the hero's floor (|y − 0.4 −
  /// hero y| below 1), then steers the hero toward it; other taps are ignored.
  void showCross(float x, float y, float z);
  void hideCross();

private:
  void setShown(bool shown);
};

}  // namespace pim::game
