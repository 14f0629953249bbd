#pragma once
// A label: one or more lines (split at '\n') placed in the rectangle by `alignment`. fontSize
// is in canvas units, so text grows with the canvas scale; it is rasterised through the render
// layer's text cache at the screen size it is seen at, once per string and size (scaling the
// object, e.g. a pulsing label, stretches the cached image instead of rasterising again).
// Text that does not fit overflows the rectangle.

#include <string>

#include "platform/render/text_style.h"
#include "platform/ui/graphic.h"

namespace pim::ui {

class Text : public Graphic {
  PIM_COMPONENT(Text)
public:
  enum class Anchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };

  std::string text;
  /// Font file name in assets/fonts/ without ".ttf".
  std::string font = render::kDefaultFont;
  /// Line height in canvas units.
  int fontSize = 14;
  Anchor alignment = Anchor::UpperLeft;

  template <class R>
  static void reflect(R& r) {
    Graphic::reflectGraphic(r);
    r.field("text", &Text::text);
    r.field("font", &Text::font);
    r.field("fontSize", &Text::fontSize);
    r.enumField("alignment", &Text::alignment,
                {{"UpperLeft", Anchor::UpperLeft},
                 {"UpperCenter", Anchor::UpperCenter},
                 {"UpperRight", Anchor::UpperRight},
                 {"MiddleLeft", Anchor::MiddleLeft},
                 {"MiddleCenter", Anchor::MiddleCenter},
                 {"MiddleRight", Anchor::MiddleRight},
                 {"LowerLeft", Anchor::LowerLeft},
                 {"LowerCenter", Anchor::LowerCenter},
                 {"LowerRight", Anchor::LowerRight}});
  }

  void drawGraphic(const GraphicDraw& draw) override;
};

}  // namespace pim::ui
