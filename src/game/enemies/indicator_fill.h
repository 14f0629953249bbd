#pragma once
// IndicatorFill: draws the orange fill of an enemy's attention indicator up to the height its
// mask has reached. The enemy moves the mask between `emptyY` and `fullY` (local y); the fill's
// sprite grows from its bottom edge in step, so the indicator reads as a gauge filling up.

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace pim::game {

class IndicatorFill : public Component {
  PIM_COMPONENT(IndicatorFill)

public:
  ObjectRef mask;
  float emptyY = 0.7f;
  float fullY = 1.18f;
  /// Drawn size of the full gauge (world units).
  Vec2 fullSize{0.22f, 0.3f};

  template <class R>
  static void reflect(R& r) {
    r.field("mask", &IndicatorFill::mask);
    r.field("emptyY", &IndicatorFill::emptyY);
    r.field("fullY", &IndicatorFill::fullY);
    r.field("fullSize", &IndicatorFill::fullSize);
  }
  /// How full the gauge is, 0 to 1.
  float fraction() const;
  void LateUpdate() override;
};

}  // namespace pim::game
