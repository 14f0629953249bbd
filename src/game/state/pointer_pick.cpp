/*
 * Converts the pointer's screen position to a world point, finds the collider there and answers
 * whether a press landed on a named object. A screen gets its camera from screenCamera(), passes
 * it to pickAtPointer() and hands the resulting pick to pressedOn(). The pick is a snapshot, while
 * the button state is read from the input when asked, so both belong to the same frame.
 */
#include "game/state/pointer_pick.h"

#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_event_system.h"

namespace pim::game {

namespace {
// The pick is a point query; the length only matters to a ray with a direction.
constexpr float kPickRayLength = 1.5f;
}  // namespace

// A named object without a Camera component falls back to the main camera just like a missing
// object.
pim::render::Camera* screenCamera(const pim::Engine& engine, std::string_view objectName) {
  if (pim::GameObject* go = engine.find(objectName))
    if (auto* camera = go->getComponent<pim::render::Camera>()) return camera;
  return pim::render::Camera::main(engine);
}

PointerPick pickAtPointer(pim::Engine& engine, const pim::render::Camera* camera, std::uint32_t mask) {
  // Filled step by step, so an early return keeps what is known: without input everything stays at
  // its default, without a camera only mousePos is set.
  PointerPick pick;
  const auto* input = engine.system<pim::Input>();
  if (input == nullptr) return pick;
  pick.mousePos = input->mousePosition();
  if (camera == nullptr) camera = pim::render::Camera::main(engine);
  if (camera == nullptr) return pick;
  const pim::Vec2 world = camera->screenToWorld(pick.mousePos, input->screenSize());
  pick.inputPos = pim::Vec3(world.x, world.y, 0.0f);
  if (auto* physics = engine.system<pim::PhysicsWorld>()) {
    const pim::RaycastHit2D hit = physics->raycast(world, pim::Vec2{0, 0}, kPickRayLength, mask);
    if (hit) pick.hit = &hit.collider->gameObject();
  }
  return pick;
}

bool pointerWentDown(const pim::Engine& engine) {
  const auto* input = engine.system<pim::Input>();
  return input != nullptr && input->getMouseButtonDown(0) && !pim::ui::pressTakenByUi(engine);
}

bool pointerWentUp(const pim::Engine& engine) {
  const auto* input = engine.system<pim::Input>();
  return input != nullptr && input->getMouseButtonUp(0) && !pim::ui::pressTakenByUi(engine);
}

bool pressedOn(const pim::Engine& engine, const PointerPick& pick, std::string_view name) {
  return pick.hit != nullptr && pick.hit->name() == name && pointerWentDown(engine);
}

}  // namespace pim::game
