#pragma once
// The pointer pick every screen uses: this frame's pointer position is turned into a world point
// through the screen's camera, and the collider at that point is found (a ray of length 1.5 with
// zero direction, over the layers of `mask`). A button is "pressed" when the primary pointer
// button goes down this frame while the pick names it. Presses the canvas UI took never reach
// the world.
//
//   PointerPick pick = pickAtPointer(engine(), guiCamera.get(), mask);
//   if (pressedOn(engine(), pick, "nextButton")) nextButtonAction();

#include <cstdint>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace pim::render {
class Camera;
}

namespace pim::game {

struct PointerPick {
  /// The object whose collider is under the pointer, or nullptr.
  pim::GameObject* hit = nullptr;
  /// The pointer's world position, z = 0.
  pim::Vec3 inputPos{};
  /// The pointer's screen position (pixels, origin top-left).
  pim::Vec2 mousePos{};
};

/// Every layer: the mask screens start with.
inline constexpr std::uint32_t kPickAllLayers = 0xffffffffu;

/// Picks at the pointer through `camera` (the main camera when null). Without input or physics
/// in the engine the pick names nothing.
PointerPick pickAtPointer(pim::Engine& engine, const pim::render::Camera* camera,
                          std::uint32_t mask = kPickAllLayers);

/// The primary button went down this frame (and the UI did not take the press).
bool pointerWentDown(const pim::Engine& engine);
/// The primary button went up this frame (and the UI did not take the press).
bool pointerWentUp(const pim::Engine& engine);

/// A press on the object named `name`: the button went down this frame while the pick names it.
bool pressedOn(const pim::Engine& engine, const PointerPick& pick, std::string_view name);

/// The camera on the scene object `objectName` ("MainCamera"), else the main camera, else null.
pim::render::Camera* screenCamera(const pim::Engine& engine, std::string_view objectName = "MainCamera");

}  // namespace pim::game
