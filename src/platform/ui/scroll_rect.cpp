/*
 * Turns pointer drags into movement of the content rectangle and, once per LateUpdate, carries on
 * with spring or inertia and reports changes. The geometry starts in bounds(), which puts view and
 * content into one space; offsetFor() derives from that the correction back to an end, and both
 * onDrag() and LateUpdate() apply it through setContentPosition(). onBeginDrag() must succeed
 * before onDrag() has any effect, since it records the start points and sets dragging_. The
 * velocity_ that drives the glide is measured in LateUpdate() from the position stored at the end
 * of its previous run.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pim::ui {

PIM_REGISTER_COMPONENT(ScrollRect)

namespace {

float& at(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float at(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

/// How far content pulled `overStretch` past an end is drawn: less and less the further it goes.
float rubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // k stays below 1, so the result approaches viewSize but never reaches it. With a view of 200, a
  // pull of 100 gives k = 1 - 1 / 1.275, about 0.216, and is drawn as about 43.
  const float k = 1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1);
  return k * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

/// Critically damped spring from `current` towards `target` (smoothing time in seconds).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // Polynomial approximation of exp(-x), which keeps the step stable for large dt, where a plain
  // Euler step could blow up.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (out > target)) {
    // Landing exactly on the target also brings the velocity to 0, so the spring comes to rest
    // instead of swinging to the other side.
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

}  // namespace

void ScrollRect::Awake() { requireRectTransform(gameObject()); }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject().getComponent<RectTransform>();
}

bool ScrollRect::bounds(Bounds& view, Bounds& contentBounds) const {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  if (!c || !v) return false;
  const UiFrame vf = v->frame();
  const UiFrame cf = c->frame();
  view = {{vf.rect.x, vf.rect.y}, {vf.rect.x + vf.rect.w, vf.rect.y + vf.rect.h}};
  Affine2 fromCanvas;
  // A view transform that cannot be inverted, such as one with zero scale, has no local space to
  // measure in, so callers get false and leave the content alone.
  if (!invert(vf.toCanvas, fromCanvas)) return false;
  const Affine2 contentToView = fromCanvas * cf.toCanvas;
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  // All four corners are needed because a rotated or mirrored content rectangle has its extremes
  // at different corners.
  for (Vec2 p : corners(contentToView, cf.rect)) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Content smaller than the view behaves as if it were as large, grown around its pivot.
  for (int a = 0; a < 2; ++a) {
    const float excess = at(view.size(), a) - (at(hi, a) - at(lo, a));
    if (excess > 0) {
      // For a view of 100 and content of 60 the excess is 40: pivot 0.5 adds 20 on each side,
      // while pivot 1 adds all 40 below, so the upper edge stays the one that is aligned.
      at(lo, a) -= excess * at(c->pivot, a);
      at(hi, a) += excess * (1 - at(c->pivot, a));
    }
  }
  contentBounds = {lo, hi};
  return true;
}

Vec2 ScrollRect::offsetFor(const Bounds& view, const Bounds& contentBounds, Vec2 delta) const {
  Vec2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  for (int a = 0; a < 2; ++a) {
    if (!(a == 0 ? horizontal : vertical)) continue;
    const float lo = at(contentBounds.min, a) + at(delta, a);
    const float hi = at(contentBounds.max, a) + at(delta, a);
    const float toMin = at(view.min, a) - lo;  // negative: content starts after the view's start
    const float toMax = at(view.max, a) - hi;  // positive: content ends before the view's end
    // bounds() makes the content at least as large as the view, so a gap can be open at one end
    // only. With a view of 0..100, content at 10..160 gives -10 and content at -60..90 gives 10.
    // The 0.001 tolerance keeps rounding noise from counting as a gap.
    if (toMin < -0.001f)
      at(offset, a) = toMin;
    else if (toMax > 0.001f)
      at(offset, a) = toMax;
  }
  return offset;
}

void ScrollRect::setContentPosition(Vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  // A disabled axis keeps its present position, whatever the drag or the spring computed for it.
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  c->anchoredPosition = position;
}

float ScrollRect::normalizedAlong(int a) const {
  Bounds view, cb;
  if (!bounds(view, cb)) return 0;
  const float hidden = at(cb.size(), a) - at(view.size(), a);
  // Nothing is hidden, so dividing would be meaningless; the answer is one end or the other.
  if (hidden <= 0.001f) return at(view.min, a) > at(cb.min, a) ? 1.0f : 0.0f;
  // Content at -50..150 behind a view of 0..100 hides 100 and gives 50 / 100 = 0.5. The result is
  // not clamped, so content pulled past an end reads below 0 or above 1.
  return (at(view.min, a) - at(cb.min, a)) / hidden;
}

void ScrollRect::setNormalizedAlong(float value, int a) {
  Bounds view, cb;
  if (!bounds(view, cb)) return;
  RectTransform* c = content.get();
  const float hidden = at(cb.size(), a) - at(view.size(), a);
  // With 100 hidden, a view starting at 0 and a value of 0.25, the content's low edge belongs at
  // -25; if it is at -50 now, the position moves by +25. Differences up to 0.01 are ignored and
  // leave the velocity untouched.
  const float wantedMin = at(view.min, a) - value * hidden;
  const float target = at(c->anchoredPosition, a) + wantedMin - at(cb.min, a);
  if (std::abs(target - at(c->anchoredPosition, a)) > 0.01f) {
    at(c->anchoredPosition, a) = target;
    at(velocity_, a) = 0;
  }
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  setNormalizedAlong(p.x, 0);
  setNormalizedAlong(p.y, 1);
}

// Pressing halts a gliding list at once, before it is known whether a drag follows.
void ScrollRect::onInitializePotentialDrag(const PointerEvent&) { velocity_ = {}; }

void ScrollRect::onBeginDrag(const PointerEvent& e) {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  if (!isActiveAndEnabled() || !c || !v) return;
  // Measured from the press position, so movement made before the drag was recognised is included
  // and the grabbed point stays under the pointer.
  if (!v->screenPointToLocal(e.pressPosition, pointerStart_)) return;
  contentStart_ = c->anchoredPosition;
  dragging_ = true;
}

void ScrollRect::onDrag(const PointerEvent& e) {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  Vec2 local;
  if (!dragging_ || !isActiveAndEnabled() || !c || !v || !v->screenPointToLocal(e.position, local)) return;
  Bounds view, cb;
  if (!bounds(view, cb)) return;
  // Computed from the drag's start rather than added up per event, so rounding and earlier
  // corrections do not accumulate.
  Vec2 position = contentStart_ + (local - pointerStart_);
  const Vec2 offset = offsetFor(view, cb, position - c->anchoredPosition);
  position += offset;
  // The offset has just put the content exactly at its end; this gives back a damped part of the
  // pull. For a pull 100 past the start of a 200 view the offset is -100, and subtracting about
  // -43 leaves the content 43 past the end.
  if (movementType == MovementType::Elastic)
    for (int a = 0; a < 2; ++a)
      if (at(offset, a) != 0) at(position, a) -= rubberDelta(at(offset, a), at(view.size(), a));
  setContentPosition(position);
}

void ScrollRect::onEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  Bounds view, cb;
  if (!c || !bounds(view, cb)) return;
  const float dt = engine().time().unscaledDeltaTime();
  if (dt > 0) {
    const Vec2 offset = offsetFor(view, cb, {});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
      Vec2 position = c->anchoredPosition;
      for (int a = 0; a < 2; ++a) {
        if (movementType == MovementType::Elastic && at(offset, a) != 0) {
          float speed = at(velocity_, a);
          // The target is recomputed each frame as the position plus the remaining offset, which
          // is the end of the content.
          at(position, a) = smoothDamp(at(position, a), at(position, a) + at(offset, a), speed, elasticity, dt);
          if (std::abs(speed) < 1) speed = 0;
          at(velocity_, a) = speed;
        } else if (inertia) {
          // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed
          // of 1000 is 135 after one second, however many frames that took.
          at(velocity_, a) *= std::pow(decelerationRate, dt);
          if (std::abs(at(velocity_, a)) < 1) at(velocity_, a) = 0;
          at(position, a) += at(velocity_, a) * dt;
        } else {
          at(velocity_, a) = 0;
        }
      }
      if (movementType == MovementType::Clamped) position += offsetFor(view, cb, position - c->anchoredPosition);
      setContentPosition(position);
    }
    if (dragging_ && inertia && hasPrevious_) {
      const Vec2 dragVelocity = (c->anchoredPosition - previousPosition_) / dt;
      // Blending smooths out jittery pointer samples: a 0.02 s frame moves the velocity 20%
      // towards the latest measurement, and frames of 0.1 s or longer replace it.
      velocity_ = lerp(velocity_, dragVelocity, std::min(1.0f, dt * 10));
    }
  }
  // Measured again because the content may have moved since the first call, and the comparison
  // below needs the final state.
  bounds(view, cb);
  const bool changed =
      c->anchoredPosition != previousPosition_ || !(view == previousView_) || !(cb == previousContent_);
  // The first run only records a baseline, so no event is sent for the initial layout.
  if (hasPrevious_ && changed) onValueChanged.invoke(normalizedPosition());
  hasPrevious_ = true;
  previousPosition_ = c->anchoredPosition;
  previousView_ = view;
  previousContent_ = cb;
}

}  // namespace pim::ui
