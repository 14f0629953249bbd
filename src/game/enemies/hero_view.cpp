#include "game/enemies/hero_view.h"

#include "platform/core/engine.h"

namespace pim::game {

bool HeroView::bind(Engine& engine) {
  GameObject* hero = engine.find("PimHero");
  if (!hero) {
    link_.reset();
    return false;
  }
  if (!link_.bind(hero)) {
    logOnce("hero-view/controller", "\"PimHero\" carries no hero controller (no field pimInShadow)");
    return false;
  }
  return true;
}

Vec3 HeroView::position() const {
  GameObject* hero = link_.object();
  return hero ? hero->transform().position() : Vec3{};
}

void HeroView::callLogged(Operation op, const Json& args, Json* result) const {
  if (!link_) return;
  if (!link_.call(op, args, result))
    logOnce(std::string("hero-view/") + link_.operationName(op),
            std::string("the hero controller does not answer ") + link_.operationName(op) + "; skipped");
}

bool HeroView::CheckPimAsSecurity() const {
  Json r;
  callLogged(opCheckPimAsSecurity, Json::array(), &r);
  return r.is_boolean() && r.get<bool>();
}

float HeroView::checkGuardPosition(Vec3 point) const {
  Json r;
  callLogged(opCheckGuardPosition, Json::array({Json::array({point.x, point.y, point.z})}), &r);
  return r.is_number() ? r.get<float>() : -1.0f;
}

void HeroView::setEnemyDistance(float dist) const { callLogged(opSetEnemyDistance, Json::array({dist})); }

void HeroView::interactWithEnemy(const std::string& objectName, const std::string& objectTag) const {
  callLogged(opInteractWithEnemy, Json::array({objectName, objectTag}));
}

void HeroView::ResetPim() const { callLogged(opResetPim, Json::array()); }

}  // namespace pim::game
