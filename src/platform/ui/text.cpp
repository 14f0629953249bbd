/*
 * Fetches an image of the string from the render context's text cache and places it in the
 * rectangle by alignment.
 */
#include "platform/ui/text.h"

#include <cmath>

#include "platform/render/render_context.h"

namespace pim::ui {

PIM_REGISTER_COMPONENT(Text)

void Text::drawGraphic(const GraphicDraw& d) {
  const Color c = drawColor(d.groupAlpha);
  if (text.empty() || fontSize <= 0 || c.a <= 0 || d.pixelsPerUnit <= 0) return;
  // Relies on Anchor listing three columns per row: LowerCenter is 7, so column 1 and row 2.
  const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
  const render::TextAlign align = column == 0   ? render::TextAlign::Left
                                  : column == 1 ? render::TextAlign::Center
                                                : render::TextAlign::Right;
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * d.pixelsPerUnit));
  const render::TextImage* image = d.context.texts().get(text, font, pixelSize, align);
  if (!image) return;
  // Back from pixels to canvas units: at 2 pixels per unit, size 14 is requested as 28 and a 60
  // pixel wide image covers 30 units.
  const float w = static_cast<float>(image->width) / d.pixelsPerUnit;
  const float h = static_cast<float>(image->height) / d.pixelsPerUnit;
  const Rect& r = d.rect;
  const float x = column == 0 ? r.x : column == 1 ? r.x + (r.w - w) * 0.5f : r.x + r.w - w;
  const float y = row == 0 ? r.y + r.h - h : row == 1 ? r.y + (r.h - h) * 0.5f : r.y;
  d.context.drawText(*image, d.toWorld * Affine2{w, 0, 0, h, x, y}, c);
}

}  // namespace pim::ui
