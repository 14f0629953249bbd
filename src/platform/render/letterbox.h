#pragma once
// Where the game's picture goes on a drawable area of another shape: the largest rectangle of
// the game's aspect ratio that fits, centred, with bars (top and bottom, or left and right) over
// the rest. Used by the window in fullscreen and after any resize, so the layout is the same on
// every screen.

#include "platform/core/math.h"
#include "platform/render/render_device.h"

namespace pim::render {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

/// The picture's rectangle in `area` for a picture of shape `aspect` (e.g. 16 × 9). An aspect
/// with a zero side fills the whole area. Sizes are at least one pixel; a leftover odd pixel
/// goes to the right or bottom bar.
constexpr PixelRect letterbox(PixelSize area, PixelSize aspect) {
  if (area.width <= 0 || area.height <= 0) return {0, 0, 1, 1};
  if (aspect.width <= 0 || aspect.height <= 0) return {0, 0, area.width, area.height};
  const long long aw = aspect.width, ah = aspect.height;
  const long long w = area.width, h = area.height;
  PixelRect r;
  if (w * ah > h * aw) {  // wider than the picture: bars left and right
    r.height = area.height;
    r.width = static_cast<int>((h * aw + ah / 2) / ah);
  } else {  // taller (or exact): bars top and bottom
    r.width = area.width;
    r.height = static_cast<int>((w * ah + aw / 2) / aw);
  }
  if (r.width < 1) r.width = 1;
  if (r.height < 1) r.height = 1;
  r.x = (area.width - r.width) / 2;
  r.y = (area.height - r.height) / 2;
  return r;
}

/// A point in the area's pixels → the same point in the picture's own pixels (0,0 at its
/// top-left corner); points on the bars fall outside 0..size.
constexpr Vec2 toPicture(const PixelRect& picture, Vec2 areaPixel) {
  return {areaPixel.x - static_cast<float>(picture.x), areaPixel.y - static_cast<float>(picture.y)};
}

}  // namespace pim::render
