/*
 * Places a marker where the player taps and lets it grow step by step. An accepted tap in
 * `showCross` sets the position, resets the scale, tells the level HUD and then calls `newCross`
 * on the hero. `FixedUpdate` grows the marker while `showStart` is set, and `hideCross` stops that
 * growth and parks the marker.
 */
#include "game/hero/cross_script.h"

#include <cmath>

#include "game/hero/hero_links.h"
#include "game/hero/pim_script.h"
#include "platform/core/engine.h"

namespace pim::game {

template <class R>
void CrossScript::reflect(R& r) {
  r.field("showStart", &CrossScript::showStart);
  r.field("currentScale", &CrossScript::currentScale);
  r.field("showSpeed", &CrossScript::showSpeed);
  r.field("screen", &CrossScript::screen);
  r.field("pim", &CrossScript::pim);
  r.operation("showCross", &CrossScript::showCross);
  r.operation("hideCross", &CrossScript::hideCross);
}

PIM_REGISTER_COMPONENT(CrossScript)

void CrossScript::Start() {
  if (!screen.get()) screen.set(engine().find("LevelObjects"), "LevelObjects");
  if (!pim.get()) pim.set(engine().find("PimHero"), "PimHero");
}

void CrossScript::setShown(bool shown) {
  // The level HUD keeps a flag of its own; a level without one simply has none to tell.
  if (links::has(screen.get(), "ScreensInput")) links::setField(screen.get(), "ScreensInput", "isCrossShow", shown);
}

void CrossScript::showCross(float x, float y, float /*z*/) {
  GameObject* hero = pim.get();
  if (hero == nullptr) return;
  const float heroY = hero->transform().position().y;
  // With the hero at y 2.0, a tap at 3.0 gives 0.6 and passes, while 3.5 gives 1.1 and is ignored.
  // The negated test also rejects NaN.
  if (!(std::fabs(y - 0.4f - heroY) < 1.0f)) return;
  transform().setPosition({x, heroY + 0.4f, 0});
  transform().setLocalScale({0, 0, 1});
  currentScale = 0;
  showStart = true;
  setShown(true);
  if (auto* p = hero->getComponent<PimScript>()) p->newCross();
}

void CrossScript::hideCross() {
  showStart = false;
  currentScale = 0;
  transform().setLocalScale({0, 0, 1});
  transform().setLocalPosition({10, 5, 0});
  setShown(false);
}

void CrossScript::FixedUpdate() {
  if (!showStart) return;
  Vec3 s = transform().localScale();
  s.x += showSpeed;
  s.y += showSpeed;
  currentScale += showSpeed;
  // Repeated float additions rarely hit 1 exactly, so the scale is snapped to full size.
  if (currentScale >= 1) {
    showStart = false;
    s = {1, 1, 1};
  }
  transform().setLocalScale(s);
}

}  // namespace pim::game
