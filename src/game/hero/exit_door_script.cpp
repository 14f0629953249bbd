/*
 * Moves a level's start or exit door and times the arrows that mark the exit. `fOpenDoor` and
 * `fCloseDoor` start a slide from a settled state, and `Update` carries it out through
 * `slideLeaf`. The end of a slide triggers the next stage: the hero is called after an opening,
 * and a closed exit door loads "LevelMap". The start door also closes itself after a delay.
 */
#include "game/hero/exit_door_script.h"

#include "game/hero/passage_tags.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(ExitDoorScript)

void ExitDoorScript::Start() {
  pim = engine().find(kHeroName);
  const bool start = doorType == "start";
  const char* leafName = start ? "startDoor" : "endDoor";
  doorToSlide = engine().find(leafName);
  if (!doorToSlide)
    pim::log::warning("ExitDoorScript on \"" + gameObject().name() + "\": no door leaf \"" + leafName + "\"");
  if (start) fOpenDoor();
  closeTimer = closeStopTime;

  pulse_.find(engine(), "exitTarget", "ExitDoorScript");
  arrow1 = pulse_.arrows()[0];
  arrow2 = pulse_.arrows()[1];
  arrow3 = pulse_.arrows()[2];
  arrow4 = pulse_.arrows()[3];
  pulse_.startSlides(-0.1f, 0.1f, arrowsStopTime);
  arrowsTimer = arrowsStopTime;
  // The sign is flipped after each slide starts, so the first period in `Update` sends the arrows
  // back with the opposite offsets. They pulse from the start but stay invisible until
  // `showArrows`.
  arrowDir = -arrowDir;
  pulse_.setAlpha(0);
}

void ExitDoorScript::fOpenDoor() {
  // A slide can't be reversed half-way: both requests wait for a settled status, so `doorDelta`
  // starts each slide at its full value.
  if (doorStatus != "closed") return;
  openDoor = true;
  closeDoor = false;
  doorStatus = "opening";
  if (doorType == "exit") pulse_.setAlpha(0);
}

void ExitDoorScript::fCloseDoor() {
  if (doorStatus != "opened") return;
  closeDoor = true;
  openDoor = false;
  doorStatus = "closing";
}

void ExitDoorScript::showArrows() {
  gameObject().setTag("endLevel");
  pulse_.setAlpha(1);
}

void ExitDoorScript::hideArrows() { pulse_.setAlpha(0); }

void ExitDoorScript::slideLeaf(float sign) {
  if (GameObject* leaf = doorToSlide.get()) {
    // `sign` is 1 to open and -1 to close. A "left" leaf thus moves by -0.02 per frame when
    // opening and by 0.02 when closing.
    const float dir = whereToSlide == "left" ? -1.0f : 1.0f;
    Vec3 p = leaf->transform().localPosition();
    leaf->transform().setLocalPosition({p.x + sign * dir * doorSpeed, p.y, 0});
  }
  // The countdown runs even without a leaf, so the status still advances and the hero still gets
  // his call.
  doorDelta -= doorSpeed;
}

void ExitDoorScript::Update() {
  const float dt = engine().time().deltaTime();

  // Arrow pulse: a new slide out or back every period. The running slide takes its step first,
  // so it always ends where it was heading and the arrows never drift.
  pulse_.advance(dt);
  arrowsTimer -= dt;
  if (arrowsTimer <= 0) {
    arrowsTimer = arrowsStopTime;
    const float m = arrowDir <= 0 ? 0.1f : -0.1f;
    pulse_.startSlides(m, -m, arrowsStopTime);
    arrowDir = -arrowDir;
  }

  if (openDoor) {
    slideLeaf(1);
    if (doorDelta <= 0) {
      openDoor = false;
      doorDelta = 0.7f;
      doorStatus = "opened";
      if (doorType == "start")
        callHero(engine(), "ExitDoorScript", "startDoorOut");
      else if (doorType == "exit")
        callHero(engine(), "ExitDoorScript", "goToExit");
    }
  } else if (closeDoor) {
    slideLeaf(-1);
    if (doorDelta <= 0) {
      closeDoor = false;
      doorDelta = 0.7f;
      doorStatus = "closed";
      if (doorType == "exit") engine().loadScene("LevelMap");
    }
  }

  // The delay counts only while the door stands fully open, and is refilled for a later opening.
  if (doorType == "start" && doorStatus == "opened") {
    closeTimer -= dt;
    if (closeTimer <= 0) {
      closeTimer = closeStopTime;
      fCloseDoor();
    }
  }
}

}  // namespace pim::game
