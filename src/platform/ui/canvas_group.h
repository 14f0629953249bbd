#pragma once
// Fades and switches off a whole panel at once: every graphic below the group is drawn with
// its alpha multiplied by `alpha`; with blocksRaycasts false nothing below can be hit (presses
// go through to what lies under the panel); with interactable false the widgets below ignore
// presses (they still take them). Groups nest by multiplying, unless ignoreParentGroups.

#include "platform/core/engine.h"

namespace pim::ui {

class CanvasGroup : public Component {
  PIM_COMPONENT(CanvasGroup)
public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  template <class R>
  static void reflect(R& r) {
    r.field("alpha", &CanvasGroup::alpha);
    r.field("interactable", &CanvasGroup::interactable);
    r.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    r.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }

  /// False when an enabled group on `object` or its ancestors (up to one that ignores its
  /// parents) is not interactable.
  static bool allowsInteraction(const GameObject& object);
};

}  // namespace pim::ui
