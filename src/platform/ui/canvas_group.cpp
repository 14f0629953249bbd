/*
 * Walks from an object up through its ancestors to decide whether the groups there let it react.
 */
#include "platform/ui/canvas_group.h"

namespace pim::ui {

PIM_REGISTER_COMPONENT(CanvasGroup)

bool CanvasGroup::allowsInteraction(const GameObject& object) {
  for (const GameObject* g = &object; g; g = g->parent()) {
    bool stop = false;
    for (const CanvasGroup* group : g->getComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!group->interactable) return false;
      // Every group on one object is checked before stopping, so their order does not matter.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

}  // namespace pim::ui
