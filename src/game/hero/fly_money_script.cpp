/*
 * Flies a banknote to the top bar and credits its amount at the end of the flight. `setMoney` must
 * set the amount before then, or the default of 0 is credited. `deltaColor` is the countdown of
 * the current phase, refilled at each change of `status`. `riseBeforeFlight` keeps its state in
 * the caller's fields, which lets the flying card share it.
 */
#include "game/hero/fly_money_script.h"

#include <cmath>

#include "game/hero/top_bar.h"
#include "game/state/global_game_settings.h"
#include "game/state/money.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(FlyMoneyScript)

bool riseBeforeFlight(Transform& transform, std::string& status, float& deltaColor, float showSpeed, Vec3 endPoint,
                      float& rastX, float& rastY, float& deltaX, float& deltaY) {
  if (status != "up" && status != "delay") return false;
  Vec3 s = transform.localScale();
  transform.setLocalScale({s.x + showSpeed, s.y + showSpeed, 1});
  deltaColor -= 0.1f;
  if (status == "up") {
    Vec3 p = transform.position();
    transform.setPosition({p.x, p.y + 0.05f, p.z});
    if (deltaColor < 0) {
      deltaColor = 1;
      status = "delay";
      // From here the flight takes 40 equal steps toward the end point.
      const Vec3 at = transform.position();
      // The "delay" phase does not move the object, so a path measured here still holds when the
      // flight starts. From (1, 2) to (-3, 6) both distances are 4, giving steps of -0.1 and 0.1.
      rastX = std::fabs(endPoint.x - at.x);
      rastY = std::fabs(endPoint.y - at.y);
      deltaX = (endPoint.x >= at.x ? 1.0f : -1.0f) * rastX / 40.0f;
      deltaY = (endPoint.y >= at.y ? 1.0f : -1.0f) * rastY / 40.0f;
    }
  } else if (deltaColor < 0) {
    deltaColor = 1;
    status = "none";
  }
  // This is also true on the step that sets "none", so the flight begins one physics step later.
  return true;
}

void FlyMoneyScript::Start() {
  if (auto* sprite = gameObject().getComponent<render::SpriteRenderer>()) moneyColor.set(sprite, gameObject().name());
  if (TopBar::Instance != nullptr)
    endPoint = TopBar::Instance->GetMoneyPosition();
  else
    pim::log::warning("FlyMoneyScript: no top bar; the money flies to the centre");
}

int FlyMoneyScript::moneyWithBonuses(int amount, bool hideShadowed) {
  const GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  // Each bonus is worked out from the plain take and not from the running total. For 100 from a
  // shadow in Japan, the factors 0.2, 2 and 3 each apply to 100. The `skin9LupenMoreMoney` bonus
  // counts in any season.
  const float a = static_cast<float>(amount);
  int total = amount;
  if (g.currentGameSeason == "france") {
    if (g.checkTrophyInSlots(12)) total += roundMoney(a, g.goldBarCoef);
  } else if (g.currentGameSeason == "russia") {
    if (g.checkTrophyInSlots(11)) total += roundMoney(a, g.moneyBagCoef);
  } else if (g.currentGameSeason == "japan") {
    if (g.checkTrophyInSlots(4)) total += roundMoney(a, 0.2f);
    if (g.checkTrophyInSlots(10) && hideShadowed) total += roundMoney(a, 2.0f);
    if (hideShadowed && g.skin15Ninja) total += roundMoney(a, 3.0f);
  }
  if (g.skin9LupenMoreMoney) total += roundMoney(a, g.moreMoneyCoef);
  return total;
}

void FlyMoneyScript::setMoney(int amount, bool hide_shadowed) { money = moneyWithBonuses(amount, hide_shadowed); }

void FlyMoneyScript::FixedUpdate() {
  // Keeps a further physics step from crediting the take twice if the object is still updated
  // after `destroy`.
  if (credited_) return;
  Transform& t = transform();
  if (riseBeforeFlight(t, status, deltaColor, showSpeed, endPoint, rastX, rastY, deltaX, deltaY)) return;
  if (auto* sprite = moneyColor.get()) sprite->setAlpha(sprite->alpha() - 0.001f);
  // This countdown ends the flight; no position is compared. The alpha loses just 0.001 per step,
  // about 0.04 in all.
  deltaColor -= 0.025f;
  Vec3 p = t.position();
  t.setPosition({p.x + deltaX, p.y + deltaY, p.z});
  if (deltaColor < 0) {
    credited_ = true;
    GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
    g.levelMoney += money;
    if (TopBar::Instance != nullptr) TopBar::Instance->SetMoney(g.levelMoney);
    engine().destroy(gameObject());
  }
}

}  // namespace pim::game
