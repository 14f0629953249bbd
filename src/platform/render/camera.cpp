/*
 * Builds the view for a given screen and picks the main camera, tagged objects first.
 */
#include "platform/render/camera.h"

namespace pim::render {

PIM_REGISTER_COMPONENT(Camera)

CameraView Camera::view(Vec2 screen) const {
  CameraView v;
  v.center = transform().position().xy();
  // A size of zero or less falls back to 4, which keeps the visible height positive.
  v.halfHeight = orthographicSize > 0 ? orthographicSize : 4.0f;
  v.screen = screen;
  return v;
}

Camera* Camera::main(const Engine& engine) {
  for (GameObject* go : engine.findAllWithTag("MainCamera"))
    for (Camera* c : go->getComponents<Camera>())
      if (c->isActiveAndEnabled()) return c;
  for (Camera* c : engine.findAll<Camera>())
    if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

}  // namespace pim::render
