#pragma once
// Clips everything below its object to the object's rectangle, for drawing and for hits: the
// viewport of a scroll view shows only the part of its content inside it, and content scrolled
// out of view cannot be pressed. Masks nest by intersecting. The clip is the rectangle's
// on-screen bounding box (a rotated mask clips to the box around it).

#include "platform/core/engine.h"

namespace pim::ui {

class RectMask2D : public Component {
  PIM_COMPONENT(RectMask2D)
public:
  void Awake() override;
};

}  // namespace pim::ui
