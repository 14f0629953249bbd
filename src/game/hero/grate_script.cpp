/*
 * Lowers and raises a grate and tags the stairs behind it to match. `closeGrate` and `openGrate`
 * switch the tags at once, before the grate has moved; `Update` then calls `travel` until
 * `deltaY`, the distance left, drops below zero.
 */
#include "game/hero/grate_script.h"

#include <algorithm>

#include "game/hero/passage_tags.h"
#include "platform/core/engine.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(GrateScript)

void GrateScript::Start() {
  status = "opened";
  deltaY = 0.92f;
}

void GrateScript::closeGrate() {
  status = "closing";
  tagStairsPair(engine(), "GrateScript", stairName, "Untagged");
}

void GrateScript::openGrate() {
  // A finished closing leaves `deltaY` below zero, so the distance is refilled here.
  deltaY = 0.92f;
  status = "opening";
  tagStairsPair(engine(), "GrateScript", stairName, "Stairs");
}

void GrateScript::travel(float sign) {
  const float step = grateSpeed * engine().time().deltaTime();
  // The last frame's move is cut to what is left, so the grate stops exactly at its end.
  const float move = std::max(0.0f, std::min(step, deltaY));
  Vec3 p = transform().localPosition();
  p.y += sign * move;
  transform().setLocalPosition(p);
  // The full step is subtracted, not the cut move. With 0.03 left and a step of 0.05 the grate
  // moves 0.03 and `deltaY` becomes -0.02, which ends the slide.
  deltaY -= step;
}

void GrateScript::Update() {
  if (status == "closing") {
    travel(-1);
    if (deltaY < 0) status = "closed";
  } else if (status == "opening") {
    travel(1);
    if (deltaY < 0) {
      deltaY = 0.92f;
      status = "opened";
    }
  }
}

}  // namespace pim::game
