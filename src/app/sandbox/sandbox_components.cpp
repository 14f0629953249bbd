/*
 * Moves objects sideways in two ways: by the arrow keys or by pacing between two limits. The
 * walker splits its work, with Update() turning keys into direction_, animation and sound, and
 * FixedUpdate() using direction_ to move.
 */
#include "app/sandbox/sandbox_components.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/render/skeleton_renderer.h"

namespace pim::sandbox {

PIM_REGISTER_COMPONENT(SandboxWalker)
PIM_REGISTER_COMPONENT(SandboxPatrol)

void playSandboxSound(GameObject& object, const std::string& clip) {
  if (clip.empty()) return;
  if (auto* source = object.getComponent<audio::AudioSource>()) source->playOneShot(clip);
}

void SandboxWalker::Update() {
  // Keys are read per frame; the fixed steps that follow do the walking.
  const Input* in = engine().system<Input>();
  if (!in) return;
  bool left = in->getKey(Key::LeftArrow), right = in->getKey(Key::RightArrow);
  // Both keys held cancel out to 0, the same as none held.
  direction_ = left == right ? 0 : (left ? -1 : 1);
  currentAction = direction_ == 0 ? "pimStay" : "pimWalk";
  if (direction_ != 0) lastDirection = direction_ < 0 ? "left" : "right";
  // Footsteps loop while he walks and stop with him.
  if (auto* source = gameObject().getComponent<audio::AudioSource>(); source && !stepsSound.empty()) {
    const bool walking = direction_ != 0;
    // Sound changes just on the frame where walking starts or stops; calling play() on each frame
    // would keep restarting the loop.
    if (walking && !stepping_) {
      source->setClip(stepsSound);
      source->setLoop(true);
      source->play();
    } else if (!walking && stepping_) {
      source->stop();
    }
    stepping_ = walking;
  }
  // A walker drawn by a character rig walks and idles with it, facing its way.
  if (auto* rig = gameObject().getComponent<render::SkeletonRenderer>()) {
    rig->setAnimation(direction_ == 0 ? "anim_idle1" : "anim_walk_side", true);
    // Facing comes from lastDirection, which keeps its value while he stands, so he idles facing
    // the way he last walked.
    rig->flipX = lastDirection == "left";
  }
}

void SandboxWalker::FixedUpdate() {
  if (direction_ == 0) return;
  Vec3 p = transform().position();
  // std::clamp needs leftWall to be no greater than rightWall.
  p.x = std::clamp(p.x + static_cast<float>(direction_) * speed * engine().time().deltaTime(), leftWall, rightWall);
  transform().setPosition(p);
  ++steps;
}

void SandboxPatrol::FixedUpdate() {
  Vec3 p = transform().position();
  float dir = side == "right" ? 1.0f : -1.0f;
  p.x += dir * speed * engine().time().deltaTime();
  // An overshoot is cut to the limit: with right = 2, a step to 2.01 lands on 2 and turns left.
  if (p.x >= right) {
    p.x = right;
    side = "left";
    ++turns;
  } else if (p.x <= left) {
    p.x = left;
    side = "right";
    ++turns;
  }
  transform().setPosition(p);
}

}  // namespace pim::sandbox
