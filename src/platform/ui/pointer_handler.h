#pragma once
// What widgets receive from the UiEventSystem about the primary pointer.
//
// On a press, the event system finds the top-most raycast target graphic under the pointer and
// walks up from its object (towards the canvas) to the first active component that takes
// presses and to the first one that takes drags; those two get the whole gesture:
//   press:   onPointerDown (press handler), onInitializePotentialDrag (drag handler)
//   moving:  onBeginDrag once the pointer moved the drag threshold (at once for handlers that
//            do not use it); if the press handler is another component its press is cancelled
//            (onPointerUp, no click); then onDrag on every move
//   release: onPointerUp, then onPointerClick when released over the same press handler, then
//            onEndDrag when dragging

#include "platform/core/math.h"

namespace pim::ui {

struct PointerEvent {
  /// Pointer position now, screen pixels (origin top-left).
  Vec2 position;
  /// Where the press began.
  Vec2 pressPosition;
  /// Movement since the previous event of this press.
  Vec2 delta;
};

class PointerHandler {
public:
  virtual ~PointerHandler() = default;

  /// Takes presses (down, up, click): buttons, sliders.
  virtual bool handlesPress() const { return false; }
  /// Takes drags: scroll views, sliders.
  virtual bool handlesDrag() const { return false; }
  /// False to start dragging on the first movement instead of after the threshold.
  virtual bool usesDragThreshold() const { return true; }

  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}
  virtual void onInitializePotentialDrag(const PointerEvent&) {}
  virtual void onBeginDrag(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onEndDrag(const PointerEvent&) {}
};

}  // namespace pim::ui
