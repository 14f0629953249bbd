/*
 * Builds tweens that read and write one field of a UI component through a pair of small lambdas.
 * Each function takes the component's address, hands the tween manager a getter and a setter that
 * capture this raw pointer, and passes the resulting handle through bind before returning it. bind
 * attaches the component as the target and a watch on its life token, which is what allows a raw
 * pointer in the closures. The caller can go on chaining settings on the returned handle.
 */
#include "platform/ui/ui_tweens.h"

#include <cmath>

namespace pim::ui {

namespace {

// nearbyint follows the current rounding mode, by default to the even neighbour: 2.5 gives 2 and
// 3.5 gives 4.
float snap(float v, bool snapping) { return snapping ? std::nearbyint(v) : v; }

template <class C>
tween::TweenHandle& bind(tween::TweenHandle& handle, C& component) {
  // A new tween function must return through here too, or its setter could write to a component
  // that no longer exists.
  handle.setTarget(&component).setAliveToken(component.lifeToken().watch());
  return handle;
}

}  // namespace

tween::TweenHandle anchorPos(tween::TweenManager& tweens, RectTransform& rect, Vec2 end, float duration,
                             bool snapping) {
  RectTransform* r = &rect;
  tween::TweenHandle h = tweens.anchorPos([r] { return r->anchoredPosition; },
                                          [r, snapping](Vec2 v) {
                                            // Each coordinate is rounded by itself, so a step at
                                            // (1.5, 0.5) is written as (2, 0).
                                            r->anchoredPosition = {snap(v.x, snapping), snap(v.y, snapping)};
                                          },
                                          end, duration);
  return bind(h, rect);
}

tween::TweenHandle anchorPosX(tween::TweenManager& tweens, RectTransform& rect, float endX, float duration,
                              bool snapping) {
  RectTransform* r = &rect;
  tween::TweenHandle h =
      tweens.to<float>([r] { return r->anchoredPosition.x; },
                       [r, snapping](float v) { r->anchoredPosition.x = snap(v, snapping); }, endX, duration);
  return bind(h, rect);
}

tween::TweenHandle anchorPosY(tween::TweenManager& tweens, RectTransform& rect, float endY, float duration,
                              bool snapping) {
  RectTransform* r = &rect;
  tween::TweenHandle h =
      tweens.to<float>([r] { return r->anchoredPosition.y; },
                       [r, snapping](float v) { r->anchoredPosition.y = snap(v, snapping); }, endY, duration);
  return bind(h, rect);
}

tween::TweenHandle shakeAnchorPos(tween::TweenManager& tweens, RectTransform& rect, float duration, Vec2 strength,
                                  int vibrato, float randomness, bool fadeOut) {
  RectTransform* r = &rect;
  // No snapping here: shaken positions are written as they come, fractions included.
  tween::TweenHandle h = tweens.shake([r] { return r->anchoredPosition; }, [r](Vec2 v) { r->anchoredPosition = v; },
                                      duration, strength, vibrato, randomness, fadeOut);
  return bind(h, rect);
}

tween::TweenHandle fade(tween::TweenManager& tweens, Graphic& graphic, float endAlpha, float duration) {
  Graphic* g = &graphic;
  tween::TweenHandle h = tweens.fade([g] { return g->color; }, [g](Color c) { g->color = c; }, endAlpha, duration);
  return bind(h, graphic);
}

tween::TweenHandle fade(tween::TweenManager& tweens, CanvasGroup& group, float endAlpha, float duration) {
  CanvasGroup* g = &group;
  tween::TweenHandle h = tweens.to<float>([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, endAlpha, duration);
  return bind(h, group);
}

tween::TweenHandle color(tween::TweenManager& tweens, Graphic& graphic, Color end, float duration) {
  Graphic* g = &graphic;
  tween::TweenHandle h = tweens.color([g] { return g->color; }, [g](Color c) { g->color = c; }, end, duration);
  return bind(h, graphic);
}

}  // namespace pim::ui
