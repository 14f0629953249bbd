#pragma once
// Base of the widgets a player presses (Button, Slider): the interactable switch and the colour
// tint of the target graphic (normal, pressed while held, disabled while not interactable). The
// tint multiplies the graphic's colour without changing it (see Graphic::tint).
//
// A widget that is not interactable still takes presses that land on it (they do not reach the
// world below), it just does nothing with them.

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handler.h"

namespace pim::ui {

class Selectable : public Component, public PointerHandler {
public:
  enum class Transition { None, ColorTint };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  /// The image tinted; empty uses the Image on the same object.
  ComponentRef<Image> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  template <class R>
  static void reflectSelectable(R& r) {
    r.field("interactable", &Selectable::interactable);
    r.enumField("transition", &Selectable::transition,
                {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}});
    r.field("targetGraphic", &Selectable::targetGraphic);
    r.field("normalColor", &Selectable::normalColor);
    r.field("pressedColor", &Selectable::pressedColor);
    r.field("disabledColor", &Selectable::disabledColor);
  }

  /// interactable, and no enclosing CanvasGroup forbids interaction.
  bool isInteractable() const;
  /// Held down by the pointer right now.
  bool isPressed() const { return pressed_; }
  /// The graphic the tint goes to, or nullptr.
  Graphic* graphic() const;

  bool handlesPress() const override { return true; }
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

  void Awake() override;
  void LateUpdate() override { applyTint(); }
  void OnDisable() override;

protected:
  /// Sets the target graphic's tint for the current state.
  void applyTint();
  bool pressed_ = false;
};

}  // namespace pim::ui
