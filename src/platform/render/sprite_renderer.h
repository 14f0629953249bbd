#pragma once
// Draws one image (an SVG by name or an atlas region) at its object's transform.

#include <string>

#include "platform/core/engine.h"
#include "platform/render/drawable.h"

namespace pim::render {

class SpriteRenderer : public Component, public Drawable {
  PIM_COMPONENT(SpriteRenderer)
public:
  /// Image or region name ("room/floor", "door_closed"); empty draws nothing.
  std::string sprite;
  /// Multiplies the image; alpha fades it.
  Color color{1, 1, 1, 1};
  /// Mirror the image about its pivot.
  bool flipX = false;
  bool flipY = false;
  /// Point of the image on the object's position: (0,0) bottom-left, (1,1) top-right.
  Vec2 pivot{0.5f, 0.5f};
  /// Size in world units; 0 takes the image's size at 100 SVG pixels per unit (one component
  /// 0 keeps the image's aspect ratio).
  Vec2 size{0, 0};

  template <class R>
  static void reflect(R& r) {
    r.field("sprite", &SpriteRenderer::sprite);
    r.field("color", &SpriteRenderer::color);
    r.field("flipX", &SpriteRenderer::flipX);
    r.field("flipY", &SpriteRenderer::flipY);
    r.field("pivot", &SpriteRenderer::pivot);
    r.field("size", &SpriteRenderer::size);
    Drawable::reflectSorting<SpriteRenderer>(r);
  }

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }

  void draw(RenderContext& context) override;
};

/// World size of an image drawn with `size` (see SpriteRenderer::size).
Vec2 spriteSize(Vec2 size, Vec2 nominalPixels);

}  // namespace pim::render
