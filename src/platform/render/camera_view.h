#pragma once
// The world rectangle an orthographic camera shows on a screen of a given pixel size.
//
// The full height (2 × halfHeight world units) always fits the screen; the width follows the
// aspect ratio, so wider screens show more at the sides and never a different vertical slice.
// World space is y-up; screen pixels have their origin at the top-left corner, y down.

#include "platform/core/math.h"

namespace pim::render {

struct CameraView {
  Vec2 center{0, 0};
  float halfHeight = 4;
  Vec2 screen{1280, 720};

  /// Screen pixels per world unit (the same along x and y).
  float pixelsPerUnit() const { return halfHeight > 0 && screen.y > 0 ? screen.y / (2 * halfHeight) : 1.0f; }
  /// Half the visible width in world units.
  float halfWidth() const { return screen.y > 0 ? halfHeight * screen.x / screen.y : halfHeight; }
  /// The visible world rectangle (x, y = bottom-left corner).
  Rect worldRect() const {
    float hw = halfWidth();
    return {center.x - hw, center.y - halfHeight, 2 * hw, 2 * halfHeight};
  }

  Vec2 worldToScreen(Vec2 world) const {
    float ppu = pixelsPerUnit();
    return {(world.x - center.x) * ppu + screen.x * 0.5f, screen.y * 0.5f - (world.y - center.y) * ppu};
  }
  Vec2 screenToWorld(Vec2 pixel) const {
    float ppu = pixelsPerUnit();
    return {(pixel.x - screen.x * 0.5f) / ppu + center.x, (screen.y * 0.5f - pixel.y) / ppu + center.y};
  }
};

}  // namespace pim::render
