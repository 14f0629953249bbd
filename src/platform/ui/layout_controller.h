#pragma once
// A component that adjusts RectTransforms (its own children's) just before the canvas places
// them: a slider moving its fill and handle to the value. Called on every layout.

namespace pim::ui {

class LayoutController {
public:
  virtual ~LayoutController() = default;
  virtual void controlLayout() = 0;
};

}  // namespace pim::ui
