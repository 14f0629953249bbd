/*
 * Sizes text in screen pixels, fetches its image from the context's text cache, then converts the
 * image's size back to world units for drawing.
 */
#include "platform/render/text_renderer.h"

#include <cmath>

#include "platform/render/render_context.h"
#include "platform/render/text_cache.h"
#include "platform/render/world_matrix.h"

namespace pim::render {

PIM_REGISTER_COMPONENT(TextRenderer)

void TextRenderer::draw(RenderContext& context) {
  if (text.empty() || fontSize <= 0) return;
  const float ppu = context.pixelsPerUnit();
  // At 100 pixels per unit, 0.4 gives 40.
  const int pixelSize = static_cast<int>(std::lround(fontSize * ppu));
  const TextImage* image = context.texts().get(text, font, pixelSize, alignment);
  if (!image) return;
  const float w = static_cast<float>(image->width) / ppu;
  const float h = static_cast<float>(image->height) / ppu;
  // A 2-unit-wide image starts at 0, -2 or -1 for left, right or centre.
  const float x0 = alignment == TextAlign::Left ? 0.0f : alignment == TextAlign::Right ? -w : -w * 0.5f;
  context.drawText(*image, worldMatrix(transform()) * Affine2{w, 0, 0, h, x0, -h * 0.5f}, color);
}

}  // namespace pim::render
