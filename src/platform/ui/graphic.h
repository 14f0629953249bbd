#pragma once
// Base of everything a canvas paints (Image, Text). A graphic fills its object's RectTransform
// and is drawn in hierarchy order: parents before children, siblings in order, so later ones
// cover earlier ones and are hit first.
//
// Graphics are not render::Drawables: the canvas that holds them draws them, in screen space.
// A graphic outside any canvas is never drawn.

#include "platform/core/engine.h"
#include "platform/ui/ui_geometry.h"

namespace pim::render {
class RenderContext;
}

namespace pim::ui {

class RectTransform;

/// What a graphic needs to paint itself.
struct GraphicDraw {
  render::RenderContext& context;
  /// The graphic's own space (origin at its pivot, canvas units) → the context's world space.
  Affine2 toWorld;
  /// The graphic's rectangle in its own space.
  Rect rect;
  /// Screen pixels per canvas unit (text is rasterised at this density).
  float pixelsPerUnit = 1;
  /// Product of the enclosing canvas groups' alpha.
  float groupAlpha = 1;
};

class Graphic : public Component {
public:
  /// The game's colour; alpha fades the graphic.
  Color color{1, 1, 1, 1};
  /// Whether pointer presses can land on this graphic (and so reach the widgets above it).
  bool raycastTarget = true;

  template <class R>
  static void reflectGraphic(R& r) {
    r.field("color", &Graphic::color);
    r.field("raycastTarget", &Graphic::raycastTarget);
  }

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }

  /// A multiplier kept apart from `color`, set by the widget that owns the graphic (a button's
  /// pressed and disabled tints), so the game's colour is never overwritten.
  Color tint() const { return tint_; }
  void setTint(Color tint) { tint_ = tint; }
  /// color × tint × group alpha, what is actually painted.
  Color drawColor(float groupAlpha) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
  }

  /// The object's RectTransform (added if it has none).
  RectTransform& rectTransform() const;

  /// Paints the graphic (the canvas calls it once per frame while it is active and enabled).
  virtual void drawGraphic(const GraphicDraw& draw) = 0;
  /// Whether a point of the graphic's own space is a hit; the whole rectangle by default.
  virtual bool hitTest(Vec2 local, const Rect& rect) const { return rect.contains(local); }

  void Awake() override;

private:
  Color tint_{1, 1, 1, 1};
};

}  // namespace pim::ui
