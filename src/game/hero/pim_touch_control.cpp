/*
 * Turns a mouse press or tap into an order for the hero. `Update` drops presses the UI has taken,
 * converts the rest to a world point and looks up the collider under it; `press` then decides by
 * that collider's name. Gadget slots and the icon bubble work in either control mode, while
 * tapping the hero or the ground counts only under `mobileControl`.
 */
#include "game/hero/pim_touch_control.h"

#include <cmath>

#include "game/hero/cross_script.h"
#include "game/hero/pim_script.h"
#include "game/state/global_game_settings.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_event_system.h"

namespace pim::game {

template <class R>
void PimTouchControl::reflect(R& r) {
  r.field("layerMask", &PimTouchControl::layerMask);
  r.field("pim", &PimTouchControl::pim);
  r.field("lastPick", &PimTouchControl::lastPick);
}

PIM_REGISTER_COMPONENT(PimTouchControl)

void PimTouchControl::Start() {
  // A reference already set in the scene is kept; the name lookup is the fallback.
  if (!pim.get()) pim.set(engine().find("PimHero"), "PimHero");
}

void PimTouchControl::Update() {
  const Input* in = engine().system<Input>();
  PimScript* hero = findComponentOn<PimScript>(pim.get());
  if (in == nullptr || hero == nullptr || !in->getMouseButtonDown(0)) return;
  if (ui::pressTakenByUi(engine())) return;
  const render::Camera* camera = render::Camera::main(engine());
  if (camera == nullptr) return;
  const Vec2 point = camera->screenToWorld(in->mousePosition(), in->screenSize());
  // Cleared first so that a miss leaves an empty name, which `press` takes as a tap on nothing.
  lastPick.clear();
  if (auto* physics = engine().system<PhysicsWorld>())
    if (Collider2D* c = physics->overlapPoint(point, static_cast<uint32_t>(layerMask))) lastPick = c->name();
  press(*hero, point, lastPick);
}

void PimTouchControl::press(PimScript& hero, pim::Vec2 point, const std::string& picked) {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  // Each new tap cancels the up action; the branches below raise it again if this tap asks for it.
  if (g.mobileControl) hero.upKey = false;
  if (picked == "gadgetSlot1") hero.useGadgetInSlot(0);
  else if (picked == "gadgetSlot2") hero.useGadgetInSlot(1);
  else if (picked == "gadgetSlot3") hero.useGadgetInSlot(2);
  else if (picked == "PimIcons") {
    if (!hero.isBusy) hero.upKey = true;
  } else if (picked.empty() && hero.currentAction == "showPaper") {
    hero.autoRemoveScreens();
  }
  // Closing sets `isBusy`, so the next line returns and the same tap doesn't also send him
  // walking.
  if (hero.currentAction == "umbrella") hero.close_umbrella();
  if (hero.isBusy || !g.mobileControl) return;
  const Vec3 at = hero.transform().localPosition();
  // With him at (2, 1), a tap at (2.3, 1.5) uses the object at hand; one at (2.5, 1) is too far
  // sideways and places the walk marker.
  if (std::fabs(point.x - at.x) < 0.42f && std::fabs(point.y - at.y) < 0.8f && hero.objectNearPimName != "none") {
    hero.upKey = true;
  } else if (!g.gamePaused && hero.engine().time().timeScale() != 0) {
    if (auto* cross = findComponentOn<CrossScript>(hero.cross.get())) cross->showCross(point.x, point.y, 0);
  }
}

}  // namespace pim::game
