#pragma once
// Flat shapes and text placed in screen pixels (origin at the top-left, y down) through the
// frame's RenderContext, for the service overlays that sit on top of everything: the ad
// intermission, the banner and the achievement toast. The context draws in world space through
// the camera; the painter maps pixels into that space, so what it draws lands exactly on the
// pixels given, whatever the camera shows.
//
//   ScreenPainter paint(context);
//   if (!paint.ready()) return;              // a degenerate view: nothing can be placed
//   paint.roundedRect({10, 10, 200, 80}, 12, {0.1f, 0.1f, 0.2f, 1});
//   paint.text("Hello", kBold, 24, {110, 50}, TextAlign::Center, {1, 1, 1, 1});
//
// Only valid during the draw call that made the context.

#include <string_view>

#include "platform/anim/affine.h"
#include "platform/core/math.h"
#include "platform/render/text_cache.h"

namespace pim::render {
class RenderContext;
}

namespace pim::services {

inline constexpr std::string_view kOverlayFont = "DejaVuSans";
inline constexpr std::string_view kOverlayBoldFont = "DejaVuSans-Bold";

class ScreenPainter {
public:
  explicit ScreenPainter(render::RenderContext& context);

  /// False when the view cannot be inverted (nothing is drawn then).
  bool ready() const { return ready_; }
  /// The size of the frame in pixels.
  Vec2 screen() const;

  /// Multiplies the alpha of everything drawn next (fades); 1 by default.
  void setAlpha(float alpha) { alpha_ = alpha; }

  /// Rectangles are snapped to whole pixels, so pieces laid edge to edge meet without a seam.
  void rect(const Rect& r, Color color);
  /// A rectangle with corners rounded to `radius` pixels (clamped to half the shorter side).
  void roundedRect(const Rect& r, float radius, Color color);
  void circle(Vec2 centre, float radius, Color color);
  /// The parallelogram with one corner at `corner` and edges `u` and `v` (a rhombus, a slant).
  void parallelogram(Vec2 corner, Vec2 u, Vec2 v, Color color);
  /// A stroke `thickness` pixels wide; `roundCaps` puts a half disc on each end.
  void line(Vec2 from, Vec2 to, float thickness, Color color, bool roundCaps = true);

  /// Size in pixels of `text` at `pixelHeight` (line height); zero when it cannot be set.
  Vec2 measure(std::string_view text, std::string_view font, float pixelHeight);
  /// Draws one block of text with its vertical centre on `anchor.y`; `align` puts its left
  /// edge, centre or right edge on `anchor.x`. Placed on whole pixels so it stays crisp.
  /// Returns the rectangle drawn (empty for empty text).
  Rect text(std::string_view text, std::string_view font, float pixelHeight, Vec2 anchor, render::TextAlign align,
            Color color);

private:
  /// The unit square (0,0 bottom-left, 1,1 top-right) onto the pixel rectangle `r`.
  anim::Affine2 unitToWorld(const Rect& r) const;
  Color faded(Color c) const { return {c.r, c.g, c.b, c.a * alpha_}; }

  render::RenderContext& context_;
  anim::Affine2 pixelToWorld_;
  float unitsPerPixel_ = 1;
  bool ready_ = false;
  float alpha_ = 1;
};

}  // namespace pim::services
