#pragma once
// A pressable button: onClick fires when a press that began on the button is released over it,
// while the button is active and interactable. Dragging away (or handing the gesture to a scroll
// view around the button) and releasing elsewhere fires nothing.
//
//   button.onClick.subscribe([this] { ButtonClicked(0); });

#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace pim::ui {

class Button : public Selectable {
  PIM_COMPONENT(Button)
public:
  Event<> onClick;

  template <class R>
  static void reflect(R& r) {
    Selectable::reflectSelectable(r);
  }

  void onPointerClick(const PointerEvent& e) override;
};

}  // namespace pim::ui
