/*
 * Passes a click on to onClick, checking the button's state at that moment.
 */
#include "platform/ui/button.h"

namespace pim::ui {

PIM_REGISTER_COMPONENT(Button)

void Button::onPointerClick(const PointerEvent&) {
  if (isActiveAndEnabled() && isInteractable()) onClick.invoke();
}

}  // namespace pim::ui
