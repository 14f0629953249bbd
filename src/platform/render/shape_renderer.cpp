/*
 * Draws one shape by building a local box from size and pivot, placing it with the object's world
 * matrix and handing it to the context.
 */
#include "platform/render/shape_renderer.h"

#include "platform/render/render_context.h"
#include "platform/render/world_matrix.h"

namespace pim::render {

PIM_REGISTER_COMPONENT(ShapeRenderer)

void ShapeRenderer::draw(RenderContext& context) {
  const Affine2 world = worldMatrix(transform());
  switch (shape) {
    case Shape::Rectangle:
      context.fillQuad(world * Affine2{size.x, 0, 0, size.y, -pivot.x * size.x, -pivot.y * size.y}, color);
      break;
    case Shape::Circle: {
      // The unit circle scaled to the box's half sizes, centred in the box.
      const Vec2 half = size * 0.5f;
      // With size (2, 1) and pivot (0, 0) the centre lands at (1, 0.5).
      context.fillEllipse(world * Affine2{half.x, 0, 0, half.y, (0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y},
                          color);
      break;
    }
    case Shape::Line:
      context.drawLine(world.apply({0, 0}), world.apply(lineEnd), thickness, color);
      break;
  }
}

}  // namespace pim::render
