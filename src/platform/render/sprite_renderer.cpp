/*
 * Turns a sprite's name, pivot, flips and size into one matrix that places the unit square in the
 * world, and hands it with the texture to the render context.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/render/render_context.h"
#include "platform/render/world_matrix.h"

namespace pim::render {

PIM_REGISTER_COMPONENT(SpriteRenderer)

Vec2 spriteSize(Vec2 size, Vec2 nominal) {
  const Vec2 natural = nominal / kArtPixelsPerUnit;
  if (size.x > 0 && size.y > 0) return size;
  // One given side scales the other: nominal 200 by 100 with size.x = 4 gives 4 by 2.
  if (size.x > 0 && natural.x > 0) return {size.x, size.x * natural.y / natural.x};
  if (size.y > 0 && natural.y > 0) return {size.y * natural.x / natural.y, size.y};
  return natural;
}

void SpriteRenderer::draw(RenderContext& context) {
  if (sprite.empty()) return;
  const Texture& texture = context.textures().get(sprite);
  const Vec2 s = spriteSize(size, texture.nominalSize);
  // Flip about the pivot, then place the pivot on the origin and stretch the unit square.
  const Affine2 local = Affine2{flipX ? -1.0f : 1.0f, 0, 0, flipY ? -1.0f : 1.0f, 0, 0} *
                        Affine2{s.x, 0, 0, s.y, -pivot.x * s.x, -pivot.y * s.y};
  context.drawImage(texture, worldMatrix(transform()) * local, color);
}

}  // namespace pim::render
