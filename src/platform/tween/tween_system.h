#pragma once
// Runs the tweens as part of the frame (after the scheduler, before LateUpdate and drawing) and
// gives object-level shortcuts: move, local move and scale of a scene object. Each shortcut
// targets the object (for killByTarget / isTweening) and dies quietly with it.

#include "platform/core/engine.h"
#include "platform/tween/tween_manager.h"

namespace pim::tween {

class TweenSystem : public pim::System {
public:
  explicit TweenSystem(uint32_t seed = 1) : tweens_(seed) {}

  TweenManager& tweens() { return tweens_; }

  void afterUpdate(pim::Engine& engine) override {
    tweens_.update(engine.time().deltaTime(), engine.time().unscaledDeltaTime());
  }

  /// World position of `object` to `end`.
  TweenHandle move(GameObject& object, Vec3 end, float duration);
  /// Local position of `object` to `end`.
  TweenHandle localMove(GameObject& object, Vec3 end, float duration);
  /// Local scale of `object` to `end`.
  TweenHandle scale(GameObject& object, Vec3 end, float duration);
  /// Kills every tween that targets `object`.
  void kill(GameObject& object, bool complete = false) { tweens_.killByTarget(&object, complete); }
  bool isTweening(const GameObject& object) const { return tweens_.isTweening(&object); }

private:
  TweenManager tweens_;
};

}  // namespace pim::tween
