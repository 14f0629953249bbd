#pragma once
// A value between minValue and maxValue, shown by a fill (stretched from the start to the value)
// and a handle (placed at the value), both RectTransforms the slider re-anchors on every layout.
// Pressing on the track jumps the value to the pointer; pressing on the handle grabs it where it
// was touched; dragging moves the value (dragging starts on the first movement). onValueChanged
// fires whenever the value changes, by the pointer or setValue.
//
// The track is the handle's parent rectangle (else the fill's parent, else the slider's own).
// `value` read back is always inside [minValue, maxValue] (and whole with wholeNumbers); the
// stored value may be set before the range in scene data.

#include "platform/core/event.h"
#include "platform/ui/layout_controller.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace pim::ui {

class Slider : public Selectable, public LayoutController {
  PIM_COMPONENT(Slider)
public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  ComponentRef<RectTransform> fillRect;
  ComponentRef<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Event<float> onValueChanged;

  template <class R>
  static void reflect(R& r) {
    Selectable::reflectSelectable(r);
    r.field("fillRect", &Slider::fillRect);
    r.field("handleRect", &Slider::handleRect);
    r.enumField("direction", &Slider::direction,
                {{"LeftToRight", Direction::LeftToRight},
                 {"RightToLeft", Direction::RightToLeft},
                 {"BottomToTop", Direction::BottomToTop},
                 {"TopToBottom", Direction::TopToBottom}});
    r.field("minValue", &Slider::minValue);
    r.field("maxValue", &Slider::maxValue);
    r.field("wholeNumbers", &Slider::wholeNumbers);
    r.property(
        "value", "float", [](const Slider& s) { return Json(s.value()); },
        [](Slider& s, const Json& v) -> std::string {
          if (!v.is_number()) return typeMismatch("number", v);
          s.setValue(v.get<float>());
          return "";
        });
  }

  float value() const { return clampValue(value_); }
  /// Clamps (and rounds with wholeNumbers); notifies when the value changed.
  void setValue(float value);
  void setValueWithoutNotify(float value);
  /// The value as 0..1 of the range (0 when the range is empty).
  float normalizedValue() const;
  void setNormalizedValue(float normalized);

  bool handlesDrag() const override { return true; }
  bool usesDragThreshold() const override { return false; }
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;

  void controlLayout() override;

private:
  float clampValue(float v) const;
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
  RectTransform* track() const;
  void valueFromPointer(Vec2 pixel);

  float value_ = 0;
  Vec2 grabOffset_{};
};

}  // namespace pim::ui
