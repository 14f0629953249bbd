/*
 * Tracks whether a widget is held and turns that into a tint on its graphic. The pointer callbacks
 * update pressed_ and tint at once, while the applyTint() in LateUpdate picks up changes made to
 * the colours, the switch or a canvas group.
 */
#include "platform/ui/selectable.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace pim::ui {

bool Selectable::isInteractable() const { return interactable && CanvasGroup::allowsInteraction(gameObject()); }

Graphic* Selectable::graphic() const {
  if (Image* image = targetGraphic.get()) return image;
  return gameObject().getComponent<Image>();
}

void Selectable::Awake() { requireRectTransform(gameObject()); }

void Selectable::onPointerDown(const PointerEvent&) {
  if (isActiveAndEnabled() && isInteractable()) pressed_ = true;
  applyTint();
}

void Selectable::onPointerUp(const PointerEvent&) {
  pressed_ = false;
  applyTint();
}

void Selectable::OnDisable() {
  pressed_ = false;
  // No LateUpdate follows once disabled, so the tint is reset here.
  if (Graphic* g = graphic()) g->setTint({1, 1, 1, 1});
}

void Selectable::applyTint() {
  Graphic* g = graphic();
  if (!g) return;
  if (transition == Transition::None) {
    g->setTint({1, 1, 1, 1});
    return;
  }
  // Disabled wins over pressed.
  g->setTint(!isInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

}  // namespace pim::ui
