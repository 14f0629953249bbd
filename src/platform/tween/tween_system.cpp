/*
 * Wraps a transform's accessors in lambdas for the generic tween calls, then tags each tween with
 * the object as its target key and the object's life token.
 */
#include "platform/tween/tween_system.h"

namespace pim::tween {

TweenHandle TweenSystem::move(GameObject& object, Vec3 end, float duration) {
  Transform* t = &object.transform();
  TweenHandle h = tweens_.move([t] { return t->position(); }, [t](Vec3 v) { t->setPosition(v); }, end, duration);
  // The lambdas hold a raw transform pointer, so the token is what ends the tween before they
  // could touch a destroyed object.
  h.setTarget(&object).setAliveToken(object.lifeToken().watch());
  return h;
}

TweenHandle TweenSystem::localMove(GameObject& object, Vec3 end, float duration) {
  Transform* t = &object.transform();
  TweenHandle h =
      tweens_.move([t] { return t->localPosition(); }, [t](Vec3 v) { t->setLocalPosition(v); }, end, duration);
  h.setTarget(&object).setAliveToken(object.lifeToken().watch());
  return h;
}

TweenHandle TweenSystem::scale(GameObject& object, Vec3 end, float duration) {
  Transform* t = &object.transform();
  TweenHandle h =
      tweens_.scale([t] { return t->localScale(); }, [t](Vec3 v) { t->setLocalScale(v); }, end, duration);
  h.setTarget(&object).setAliveToken(object.lifeToken().watch());
  return h;
}

}  // namespace pim::tween
