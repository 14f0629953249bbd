/*
 * Gives the mask's object a RectTransform, whose rectangle defines the clip.
 */
#include "platform/ui/rect_mask_2d.h"

#include "platform/ui/rect_transform.h"

namespace pim::ui {

PIM_REGISTER_COMPONENT(RectMask2D)

void RectMask2D::Awake() { requireRectTransform(gameObject()); }

}  // namespace pim::ui
