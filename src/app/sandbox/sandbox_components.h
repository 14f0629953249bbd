#pragma once
// Small behaviours for the sandbox scenes that show and exercise the runtime: a walker steered
// by the arrow keys and a patrol that paces between two limits. They are not part of the game.

#include <string>

#include "platform/core/engine.h"

namespace pim::sandbox {

/// Plays `clip` once through the AudioSource on `object`; nothing when it has none or `clip`
/// is empty (sandboxes work silent too).
void playSandboxSound(GameObject& object, const std::string& clip);

/// Walks left and right under the arrow keys, per fixed step, and stops at the walls.
class SandboxWalker : public Component {
  PIM_COMPONENT(SandboxWalker)
public:
  float speed = 1.6f;
  float leftWall = -4.3f;
  float rightWall = 4.3f;
  std::string currentAction = "pimStay";
  std::string lastDirection = "right";
  int steps = 0;
  /// Looped through the object's AudioSource while walking ("" for silence).
  std::string stepsSound;
  template <class R>
  static void reflect(R& r) {
    r.field("speed", &SandboxWalker::speed);
    r.field("leftWall", &SandboxWalker::leftWall);
    r.field("rightWall", &SandboxWalker::rightWall);
    r.field("currentAction", &SandboxWalker::currentAction);
    r.field("lastDirection", &SandboxWalker::lastDirection);
    r.field("steps", &SandboxWalker::steps);
    r.field("stepsSound", &SandboxWalker::stepsSound);
  }
  void Update() override;
  void FixedUpdate() override;

private:
  int direction_ = 0;
  bool stepping_ = false;
};

/// Paces between `left` and `right` at `speed`, turning at each end.
class SandboxPatrol : public Component {
  PIM_COMPONENT(SandboxPatrol)
public:
  float speed = 1.0f;
  float left = -2.0f;
  float right = 2.0f;
  std::string side = "right";
  int turns = 0;
  template <class R>
  static void reflect(R& r) {
    r.field("speed", &SandboxPatrol::speed);
    r.field("left", &SandboxPatrol::left);
    r.field("right", &SandboxPatrol::right);
    r.field("side", &SandboxPatrol::side);
    r.field("turns", &SandboxPatrol::turns);
  }
  void FixedUpdate() override;
};

}  // namespace pim::sandbox
