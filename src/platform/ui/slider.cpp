/*
 * Maps a pointer position on the track to a value, and the value back to anchors for the fill and
 * handle. A press or drag goes through valueFromPointer() to setNormalizedValue() and setValue(),
 * which sends the event; controlLayout() later reads the value to place the parts. grabOffset_ is
 * set on press and applied until the next one.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"

namespace pim::ui {

PIM_REGISTER_COMPONENT(Slider)

namespace {

float& component(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

float Slider::clampValue(float v) const {
  // The limits may be given in reverse, but std::clamp requires them ordered.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
  // Compares the values as read back, so a change that clamping or rounding hides sends no event.
  const float before = value();
  value_ = clampValue(v);
  if (value() != before) onValueChanged.invoke(value());
}

void Slider::setValueWithoutNotify(float v) { value_ = clampValue(v); }

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Also works for reversed limits: from 10 to 0, a value of 7 gives -3 / -10 = 0.3.
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float normalized) {
  setValue(lerp(minValue, maxValue, std::clamp(normalized, 0.0f, 1.0f)));
}

RectTransform* Slider::track() const {
  for (const ComponentRef<RectTransform>* part : {&handleRect, &fillRect})
    if (RectTransform* rt = part->get())
      if (GameObject* parent = rt->gameObject().parent())
        if (auto* parentRect = parent->getComponent<RectTransform>()) return parentRect;
  return gameObject().getComponent<RectTransform>();
}

void Slider::onPointerDown(const PointerEvent& e) {
  Selectable::onPointerDown(e);
  if (!isActiveAndEnabled() || !isInteractable()) return;
  // Cleared first, so a press beside the handle does not inherit the offset of an earlier grab.
  grabOffset_ = {};
  RectTransform* handle = handleRect.get();
  RectTransform* area = track();
  Canvas* canvas = area ? area->canvas() : nullptr;
  if (handle && canvas && handle->containsScreenPoint(e.position)) {
    // Keep the grabbed point under the pointer instead of jumping the handle's centre there.
    Vec2 pointer, centre;
    const UiFrame h = handle->frame();
    const Vec2 handleCentre{h.rect.x + h.rect.w * 0.5f, h.rect.y + h.rect.h * 0.5f};
    // The centre goes through screen pixels so that both points are converted into the track's
    // space in the same way.
    const Vec2 centrePixel = canvas->canvasToScreen(h.toCanvas.apply(handleCentre));
    if (area->screenPointToLocal(e.position, pointer) && area->screenPointToLocal(centrePixel, centre))
      grabOffset_ = pointer - centre;
    return;
  }
  valueFromPointer(e.position);
}

void Slider::onDrag(const PointerEvent& e) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  valueFromPointer(e.position);
}

void Slider::valueFromPointer(Vec2 pixel) {
  RectTransform* area = track();
  Vec2 local;
  if (!area || !area->screenPointToLocal(pixel, local)) return;
  local -= grabOffset_;
  const Rect r = area->rect();
  const int a = axis();
  const float start = a == 0 ? r.x : r.y;
  const float length = a == 0 ? r.w : r.h;
  if (length <= 0) return;
  // On a track starting at -100 with length 200, a local 50 gives 0.75, or 0.25 when reversed.
  float t = std::clamp((component(local, a) - start) / length, 0.0f, 1.0f);
  if (reversed()) t = 1 - t;
  setNormalizedValue(t);
}

void Slider::controlLayout() {
  const int a = axis();
  float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    // At t = 0.3 a normal fill spans 0 to 0.3 and a reversed one 0.7 to 1, with the handle at 0.7.
    if (reversed())
      component(fill->anchorMin, a) = 1 - t;
    else
      component(fill->anchorMax, a) = t;
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin = {0, 0};
    handle->anchorMax = {1, 1};
    if (reversed()) t = 1 - t;
    // Equal anchors pin the handle to one point along the axis, while it stays stretched across
    // the other.
    component(handle->anchorMin, a) = t;
    component(handle->anchorMax, a) = t;
  }
}

}  // namespace pim::ui
