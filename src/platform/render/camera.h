#pragma once
// Orthographic camera: looks at its object's position and shows `orthographicSize` world units
// above and below it (half the visible height). The full height fits any screen; wider screens
// show more at the sides. The main camera is the active one tagged "MainCamera", else the first
// active camera.

#include "platform/core/engine.h"
#include "platform/render/camera_view.h"

namespace pim::render {

class Camera : public Component {
  PIM_COMPONENT(Camera)
public:
  /// Half the visible height in world units.
  float orthographicSize = 4;
  /// The colour the frame is cleared to.
  Color backgroundColor{0.08f, 0.08f, 0.1f, 1};

  template <class R>
  static void reflect(R& r) {
    r.field("orthographicSize", &Camera::orthographicSize);
    r.field("backgroundColor", &Camera::backgroundColor);
  }

  /// What this camera shows on a screen of `screen` pixels.
  CameraView view(Vec2 screen) const;
  /// Screen pixel (origin top-left, y down) → world point, for a screen of `screen` pixels.
  Vec2 screenToWorld(Vec2 pixel, Vec2 screen) const { return view(screen).screenToWorld(pixel); }
  /// World point → screen pixel.
  Vec2 worldToScreen(Vec2 world, Vec2 screen) const { return view(screen).worldToScreen(world); }

  /// The main camera of the running scenes, or nullptr when there is none.
  static Camera* main(const Engine& engine);
};

}  // namespace pim::render
