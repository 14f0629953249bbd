/*
 * Draws flat shapes and text given in frame pixels by turning each one into world space and
 * handing it to the render context. The constructor inverts the context's world-to-pixel transform
 * once, and the drawing methods multiply their own placement by that inverse, so the camera
 * cancels out. When the inversion fails, the painter stays not ready and those methods return
 * without drawing. Colours pass through faded(), so the current alpha applies to shapes and text
 * alike.
 */
#include "platform/services/screen_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/render_context.h"

namespace pim::services {

ScreenPainter::ScreenPainter(render::RenderContext& context) : context_(context) {
  const anim::Affine2& m = context.worldToPixel();
  const float det = m.determinant();
  // A zero determinant means the view squashes the plane onto a line or a point and has no
  // inverse; a NaN or infinite one would spread into the coordinates.
  if (det == 0.0f || !std::isfinite(det)) return;
  const float inv = 1.0f / det;
  pixelToWorld_ = {
      m.d * inv, -m.b * inv, -m.c * inv, m.a * inv, (m.c * m.ty - m.d * m.tx) * inv, (m.b * m.tx - m.a * m.ty) * inv};
  const float ppu = context.pixelsPerUnit();
  unitsPerPixel_ = ppu > 0 ? 1.0f / ppu : 1.0f;
  ready_ = true;
}

Vec2 ScreenPainter::screen() const { return context_.view().screen; }

anim::Affine2 ScreenPainter::unitToWorld(const Rect& r) const {
  // Unit (0, 0) is the bottom-left corner: pixel (x, y + h) with y down.
  return pixelToWorld_ * anim::Affine2{r.w, 0, 0, -r.h, r.x, r.y + r.h};
}

void ScreenPainter::rect(const Rect& r, Color color) {
  if (!ready_ || r.w <= 0 || r.h <= 0) return;
  const float x0 = std::round(r.x), y0 = std::round(r.y);
  // Both edges are rounded, not the width: x 10.4 with width 5.3 covers 10 to 16, and a neighbour
  // starting at 15.7 also starts at 16.
  const Rect snapped{x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
  if (snapped.w <= 0 || snapped.h <= 0) return;
  context_.fillQuad(unitToWorld(snapped), faded(color));
}

void ScreenPainter::roundedRect(const Rect& r, float radius, Color color) {
  if (!ready_ || r.w <= 0 || r.h <= 0) return;
  // On whole pixels, corners as one strip per pixel row: nothing overlaps, so a translucent
  // card has one even colour.
  const float x0 = std::round(r.x), y0 = std::round(r.y);
  const float x1 = std::round(r.x + r.w), y1 = std::round(r.y + r.h);
  const float w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  // A whole radius gives a whole number of corner rows, and the clamp keeps the top and bottom
  // rows from overlapping: with h = 8 the radius is at most 4, and the middle rect, then 0 high,
  // is dropped by rect().
  const float rad = std::floor(std::clamp(radius, 0.0f, std::min(w, h) * 0.5f));
  rect({x0, y0 + rad, w, h - 2 * rad}, color);
  for (int row = 0; row < static_cast<int>(rad); ++row) {
    const float dy = rad - (static_cast<float>(row) + 0.5f);
    // Circle equation at the row's centre: with rad 4, row 0 has dy 3.5 and half width 1.94, so
    // the inset is 2; row 3 has dy 0.5 and inset 0.
    const float inset = std::round(rad - std::sqrt(std::max(0.0f, rad * rad - dy * dy)));
    const Rect top{x0 + inset, y0 + static_cast<float>(row), w - 2 * inset, 1};
    rect(top, color);
    rect({top.x, y1 - 1 - static_cast<float>(row), top.w, 1}, color);
  }
}

void ScreenPainter::circle(Vec2 centre, float radius, Color color) {
  if (!ready_ || radius <= 0) return;
  const anim::Affine2 unitCircleToPixel{radius, 0, 0, radius, centre.x, centre.y};
  context_.fillEllipse(pixelToWorld_ * unitCircleToPixel, faded(color));
}

void ScreenPainter::parallelogram(Vec2 corner, Vec2 u, Vec2 v, Color color) {
  if (!ready_) return;
  context_.fillQuad(pixelToWorld_ * anim::Affine2{u.x, u.y, v.x, v.y, corner.x, corner.y}, faded(color));
}

void ScreenPainter::line(Vec2 from, Vec2 to, float thickness, Color color, bool roundCaps) {
  if (!ready_ || thickness <= 0) return;
  context_.drawLine(pixelToWorld_.apply(from), pixelToWorld_.apply(to), thickness * unitsPerPixel_, faded(color));
  if (roundCaps) {
    circle(from, thickness * 0.5f, color);
    circle(to, thickness * 0.5f, color);
  }
}

Vec2 ScreenPainter::measure(std::string_view text, std::string_view font, float pixelHeight) {
  const int size = static_cast<int>(std::lround(pixelHeight));
  if (text.empty() || size <= 0) return {};
  const render::TextImage* image = context_.texts().get(text, font, size, render::TextAlign::Left);
  if (!image) return {};
  return {static_cast<float>(image->width), static_cast<float>(image->height)};
}

Rect ScreenPainter::text(std::string_view text, std::string_view font, float pixelHeight, Vec2 anchor,
                         render::TextAlign align, Color color) {
  const int size = static_cast<int>(std::lround(pixelHeight));
  if (!ready_ || text.empty() || size <= 0) return {};
  const render::TextImage* image = context_.texts().get(text, font, size, align);
  if (!image) return {};
  const float w = static_cast<float>(image->width);
  const float h = static_cast<float>(image->height);
  const float left = align == render::TextAlign::Left     ? anchor.x
                     : align == render::TextAlign::Center ? anchor.x - w * 0.5f
                                                          : anchor.x - w;
  // An odd width centred on a whole anchor lands on a half pixel: width 101 at 110 gives 59.5,
  // rounded to 60. Width and height stay those of the image, so it is not scaled.
  const Rect placed{std::round(left), std::round(anchor.y - h * 0.5f), w, h};
  context_.drawText(*image, unitToWorld(placed), faded(color));
  return placed;
}

}  // namespace pim::services
