#pragma once
// A line (or lines, split at '\n') of text in the world. The text is rasterised once per
// (string, size on screen, font) and reused; changing the text, font or size rasterises the new
// one. Scaling the object scales the image, without rasterising again.

#include <string>

#include "platform/core/engine.h"
#include "platform/render/drawable.h"
#include "platform/render/text_style.h"

namespace pim::render {

class TextRenderer : public Component, public Drawable {
  PIM_COMPONENT(TextRenderer)
public:
  std::string text;
  /// Font file name in assets/fonts/ without ".ttf".
  std::string font = kDefaultFont;
  /// Em height in world units.
  float fontSize = 0.4f;
  Color color{1, 1, 1, 1};
  /// Which edge of the text sits on the object's position (it is centred vertically); lines
  /// are aligned the same way.
  TextAlign alignment = TextAlign::Center;

  template <class R>
  static void reflect(R& r) {
    r.field("text", &TextRenderer::text);
    r.field("font", &TextRenderer::font);
    r.field("fontSize", &TextRenderer::fontSize);
    r.field("color", &TextRenderer::color);
    r.enumField("alignment", &TextRenderer::alignment,
                {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});
    Drawable::reflectSorting<TextRenderer>(r);
  }

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }

  void draw(RenderContext& context) override;
};

}  // namespace pim::render
