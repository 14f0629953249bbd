/*
 * Makes sure a graphic's object has a RectTransform from Awake on, adding one if needed.
 */
#include "platform/ui/graphic.h"

#include "platform/ui/rect_transform.h"

namespace pim::ui {

RectTransform& Graphic::rectTransform() const { return requireRectTransform(gameObject()); }

void Graphic::Awake() { requireRectTransform(gameObject()); }

}  // namespace pim::ui
