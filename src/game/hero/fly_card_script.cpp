/*
 * Carries a card from where it was taken to slot 1 of the top bar. `Start` fixes the target and
 * shows the slot, `riseBeforeFlight` handles the rise and works out the flight step, and
 * `FixedUpdate` then adds that step until the card arrives.
 */
#include "game/hero/fly_card_script.h"

#include <cmath>

#include "game/hero/fly_money_script.h"
#include "game/hero/top_bar.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(FlyCardScript)

void FlyCardScript::Start() {
  if (auto* sprite = gameObject().getComponent<render::SpriteRenderer>()) moneyColor.set(sprite, gameObject().name());
  if (TopBar::Instance != nullptr) {
    const Vec2 slot = TopBar::Instance->GetSlotPosition(1);
    endPoint = {slot.x, slot.y, transform().position().z};
    TopBar::Instance->ShowSlot(1, true);
  } else {
    pim::log::warning("FlyCardScript: no top bar; the card flies to the centre");
  }
}

void FlyCardScript::FixedUpdate() {
  if (status == "installed") return;
  Transform& t = transform();
  if (riseBeforeFlight(t, status, deltaColor, showSpeed, endPoint, rastX, rastY, deltaX, deltaY)) return;
  Vec3 p = t.position();
  p = {p.x + deltaX, p.y + deltaY, p.z};
  t.setPosition(p);
  // A step can be longer than the 0.01 tolerance: a distance of 8 gives steps of 0.2. The card is
  // caught because 40 steps add up to the distance, so another step size could jump past the
  // target.
  if (std::fabs(p.x - endPoint.x) <= 0.01f && std::fabs(p.y - endPoint.y) <= 0.01f) {
    t.setLocalScale({1, 1, 1});
    t.setPosition({endPoint.x, endPoint.y, p.z});
    status = "installed";
  }
}

}  // namespace pim::game
