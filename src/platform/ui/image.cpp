/*
 * Paints a sprite or a plain rectangle through the render context. The rectangle is first fitted
 * to the picture's aspect ratio, then cut to the fill fraction. A partly filled picture has its
 * source cropped by the same fraction, so it keeps its scale.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/render_context.h"

namespace pim::ui {

PIM_REGISTER_COMPONENT(Image)

void Image::drawGraphic(const GraphicDraw& d) {
  const Color c = drawColor(d.groupAlpha);
  Rect area = d.rect;
  if (c.a <= 0 || area.w <= 0 || area.h <= 0) return;
  const render::Texture* texture = sprite.empty() ? nullptr : &d.context.textures().get(sprite);

  if (texture && preserveAspect && texture->nominalSize.x > 0 && texture->nominalSize.y > 0) {
    const float aspect = texture->nominalSize.x / texture->nominalSize.y;
    // A 200 by 100 area with a square picture has ratio 2 > 1, so the width becomes 100 and x
    // moves in by 50.
    if (area.w / area.h > aspect) {
      const float w = area.h * aspect;
      area.x += (area.w - w) * 0.5f;
      area.w = w;
    } else {
      const float h = area.w / aspect;
      area.y += (area.h - h) * 0.5f;
      area.h = h;
    }
  }

  const float fill = type == Type::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
  if (fill <= 0) return;
  Rect drawn = area;
  drawn.w = area.w * fill;
  if (fillOrigin == FillOrigin::Right) drawn.x = area.x + area.w - drawn.w;

  if (!texture) {
    d.context.fillQuad(d.toWorld * unitToRect(drawn), c);
    return;
  }
  if (fill >= 1) {
    d.context.drawImage(*texture, d.toWorld * unitToRect(drawn), c);
    return;
  }
  // The crop edits a copy, so the looked-up texture keeps its full source.
  render::Texture part = *texture;
  // At least one source pixel remains however small the fill; 64 pixels at 0.25 give 16.
  const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(part.source.w) * fill)));
  if (fillOrigin == FillOrigin::Right) part.source.x += part.source.w - width;
  part.source.w = width;
  d.context.drawImage(part, d.toWorld * unitToRect(drawn), c);
}

}  // namespace pim::ui
