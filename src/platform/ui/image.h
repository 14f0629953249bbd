#pragma once
// A picture (an SVG image or atlas region by name) or a plain colour filling its rectangle.
// With type "Filled" only the `fillAmount` part (0..1) is drawn, growing from `fillOrigin`
// horizontally, the picture cropped rather than squeezed: progress bars and gauges.

#include <string>

#include "platform/ui/graphic.h"

namespace pim::ui {

class Image : public Graphic {
  PIM_COMPONENT(Image)
public:
  enum class Type { Simple, Filled };
  enum class FillOrigin { Left, Right };

  /// Image or region name; empty draws a plain rectangle in `color`.
  std::string sprite;
  Type type = Type::Simple;
  float fillAmount = 1;
  FillOrigin fillOrigin = FillOrigin::Left;
  /// Fit the picture inside the rectangle with its own aspect ratio, centred.
  bool preserveAspect = false;

  template <class R>
  static void reflect(R& r) {
    Graphic::reflectGraphic(r);
    r.field("sprite", &Image::sprite);
    r.enumField("type", &Image::type, {{"Simple", Type::Simple}, {"Filled", Type::Filled}});
    r.field("fillAmount", &Image::fillAmount);
    r.enumField("fillOrigin", &Image::fillOrigin, {{"Left", FillOrigin::Left}, {"Right", FillOrigin::Right}});
    r.field("preserveAspect", &Image::preserveAspect);
  }

  void drawGraphic(const GraphicDraw& draw) override;
};

}  // namespace pim::ui
