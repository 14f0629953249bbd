#pragma once
// A scroll view: a viewport rectangle (the `viewport` field, else the scroll view's own
// rectangle) through which a larger `content` panel is dragged with the primary pointer.
//
// - Dragging moves the content's anchoredPosition by the pointer's movement (along the enabled
//   axes). Elastic movement lets it be pulled past the ends with growing resistance and springs
//   it back after release (`elasticity` is the spring's smoothing time in seconds); Clamped
//   never lets it past; Unrestricted has no ends.
// - With inertia, the content keeps the drag's velocity after release, multiplied by
//   decelerationRate every second, and stops when below 1 unit per second.
// - velocity is in content units per second; normalizedPosition is 0..1 per axis (x: 0 left end,
//   y: 0 bottom end) and 0 or 1 when the content is not larger than the viewport.
// - onValueChanged(normalizedPosition) fires once per frame in which the content moved (by
//   drag, inertia, code or a tween) or the viewport or content changed size.
//
// Movement runs in LateUpdate on unscaled time (lists keep moving while the game is paused),
// after tweens, so a tween that sets anchoredPosition and zeroes the velocity wins.

#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace pim::ui {

class ScrollRect : public Component, public PointerHandler {
  PIM_COMPONENT(ScrollRect)
public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  ComponentRef<RectTransform> content;
  ComponentRef<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Event<Vec2> onValueChanged;

  template <class R>
  static void reflect(R& r) {
    r.field("content", &ScrollRect::content);
    r.field("viewport", &ScrollRect::viewport);
    r.field("horizontal", &ScrollRect::horizontal);
    r.field("vertical", &ScrollRect::vertical);
    r.enumField("movementType", &ScrollRect::movementType,
                {{"Unrestricted", MovementType::Unrestricted},
                 {"Elastic", MovementType::Elastic},
                 {"Clamped", MovementType::Clamped}});
    r.field("elasticity", &ScrollRect::elasticity);
    r.field("inertia", &ScrollRect::inertia);
    r.field("decelerationRate", &ScrollRect::decelerationRate);
  }

  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 v) { velocity_ = v; }
  /// Stops inertia (and any spring back) where the content is now.
  void stopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  /// Moves the content so that normalizedPosition() becomes `p` (the velocity along a moved axis
  /// is zeroed). Values outside 0..1 place the content past its ends.
  void setNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return normalizedAlong(0); }
  float verticalNormalizedPosition() const { return normalizedAlong(1); }
  void setHorizontalNormalizedPosition(float v) { setNormalizedAlong(v, 0); }
  void setVerticalNormalizedPosition(float v) { setNormalizedAlong(v, 1); }

  bool handlesDrag() const override { return true; }
  void onInitializePotentialDrag(const PointerEvent& e) override;
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent& e) override;

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  RectTransform* viewRect() const;
  /// Viewport and content rectangles in the viewport's space; false without content.
  bool bounds(Bounds& view, Bounds& contentBounds) const;
  Vec2 offsetFor(const Bounds& view, const Bounds& contentBounds, Vec2 delta) const;
  void setContentPosition(Vec2 position);
  float normalizedAlong(int axis) const;
  void setNormalizedAlong(float value, int axis);

  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 pointerStart_{};
  Vec2 contentStart_{};
  bool hasPrevious_ = false;
  Vec2 previousPosition_{};
  Bounds previousView_{}, previousContent_{};
};

}  // namespace pim::ui
