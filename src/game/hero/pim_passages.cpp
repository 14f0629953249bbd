// The hero's side of stairs, lifts and the start and exit doors. The passages themselves
// (StairsScript, ElevatorScript, ExitDoorScript) mark their pair busy and slide their doors; the
// hero steps in, travels and steps out, shrinking and growing per physics step.

#include <cmath>

#include "game/hero/elevator_script.h"
#include "game/hero/hero_links.h"
#include "game/hero/stairs_script.h"
#include "game/hero/pim_script.h"
#include "platform/core/engine.h"

namespace pim::game {

void PimScript::upAtStairs() {
  // The passage the hero was sent into wins; the object he stands near is the fallback. Both can
  // be unset, so the checkpoint call below tests for null before it asks for a name.
  GameObject* stairs = stairGoIn.get() ? stairGoIn.get() : objectNearPim.get();
  cameraNearPim.reset();
  leaveHiding();
  if (auto* s = findComponentOn<StairsScript>(stairs)) s->setBusy(true);
  // This has to follow leaveHiding, which turns simulation on again. In the other order physics
  // would act on the hero during the climb.
  setBodySimulated(false);
  // FixedUpdate calls goUp on each step while upKey is set, so a key still held down must not
  // count again here.
  upKey = false;
  isBusy = true;
  // The direction is taken before the hero is raised by 0.2 below. With the exit at 1.1 and the
  // hero at 1.0 he goes "up", but measured after the raise, at 1.2, the same exit would read as
  // "down". Equal heights count as "up".
  whereToGo = stairExitCoor.y < position().y ? "down" : "up";
  enterTimed("pimStairIn", "anim_door_in", 0.3f);
  setDrawing("background", 0);
  Vec3 p = position();
  setPosition({stairExitCoor.x, p.y + 0.2f, p.z});
  if (targetReach && stairs != nullptr)
    links::call(detective.get(), "DetectiveScript", "addCheckPoint", Json::array({stairs->name()}));
  stopAudio();
  removeObjectNearPim();
  if (GameObject* sensor = engine().find(current_sensor))
    links::setField(sensor, "EnemiesSensorScript", "pimHereForDetective", false);
}

void PimScript::upAtLift() {
  GameObject* lift = liftGoIn.get() ? liftGoIn.get() : objectNearPim.get();
  leaveHiding();
  if (auto* l = findComponentOn<ElevatorScript>(lift)) l->setBusy("pim");
  upKey = false;
  isBusy = true;
  setBodySimulated(false);
  whereToGo = stairExitCoor.y < position().y ? "down" : "up";
  setDrawing("objects", -1);
  enterTimed("pimLiftIn", "anim_lift_in", 0.5f);
  setFacing(false);
  Vec3 p = position();
  setPosition({stairExitCoor.x, p.y, p.z});
  if (targetReach && lift != nullptr)
    links::call(detective.get(), "DetectiveScript", "addCheckPoint", Json::array({lift->name()}));
  stopAudio();
}

// Runs the ride in three phases: wait for the doors, move the marker, wait again and step out. The
// tests stand in ride order without else, so a phase that ends can start the next one within the
// same step.
void PimScript::liftPhases() {
  const float dt = engine().time().deltaTime();
  if (currentAction == "readyToElevate") {
    timerWaitForLiftDoors -= dt;
    if (timerWaitForLiftDoors <= 0) {
      if (GameObject* marker = pimShadow.get()) marker->transform().setPosition(position() + Vec3{0, 0.3f, 0});
      shaftY_ = position().y + 0.3f;
      isElevated = true;
      currentAction = "elevating";
    }
  }
  if (isElevated) {
    GameObject* marker = pimShadow.get();
    // Without a shaft marker in the scene the ride counts on a height of its own.
    Vec3 m = marker ? marker->transform().position() : Vec3{position().x, shaftY_, 0};
    m.x = position().x;
    m.y += (whereToGo == "down" ? -1.0f : 1.0f) * elevatorSpeed * dt;
    m.z = 0;
    if (marker) marker->transform().setPosition(m);
    else shaftY_ = m.y;
    const float markerY = marker ? m.y : shaftY_;
    // The marker stops about 0.3 below the exit point: for an exit at 5 it must land between 4.6
    // and 4.8. That window is 0.2 wide, so a single step of elevatorSpeed times dt has to stay
    // smaller than it.
    if (std::fabs(markerY + 0.3f - stairExitCoor.y) < 0.1f) {
      isElevated = false;
      setDrawing("background", -1);
      if (auto* l = findComponentOn<ElevatorScript>(liftGoIn.get())) l->EndLoop();
      // The figure stands at the exit only while the doors open; the next phase parks it at height
      // 10, out of play.
      if (GameObject* figure = pimInElev.get()) figure->transform().setPosition(stairExitCoor);
      setPosition({position().x, stairExitCoor.y - 0.4f, 1});
      if (marker) marker->transform().setPosition({0, 10, 0});
      timerWaitForLiftDoors = 0.6f;
      currentAction = "readyToLiftOut";
      playOneShot(blinkSound);
      if (auto* l = findComponentOn<ElevatorScript>(liftGoIn.get()))
        if (auto* exit = findComponentOn<ElevatorScript>(l->exitLift.get())) exit->OpenDoors();
    }
  }
  if (currentAction == "readyToLiftOut") {
    timerWaitForLiftDoors -= dt;
    if (timerWaitForLiftDoors <= 0) {
      if (GameObject* figure = pimInElev.get()) figure->transform().setPosition({0, 10, 0});
      // enterTimed replaces currentAction, so this phase runs once per ride and the lift is
      // released once.
      enterTimed("pimLiftOut", "anim_lift_out", 0.5f);
      setDrawing("objects", -1);
      if (auto* l = findComponentOn<ElevatorScript>(liftGoIn.get())) l->setBusy("none");
    }
  }
}

void PimScript::startDoorOut() {
  if (GameObject* figure = pimInElev.get()) figure->transform().setPosition({0, 10, 0});
  enterTimed("pimLiftOut", "anim_door_out", 0.5f);
  setDrawing("hero", 0);
}

void PimScript::goToExit() {
  setBodySimulated(false);
  enterTimed("pimGoToExit", "anim_lift_in", 0.5f);
  setDrawing("background", 0);
  setFacing(false);
}

void PimScript::hidePimIcons(std::string exitName) {
  // The icon goes only if the hero is still at the named exit; an icon that belongs to another
  // object stays.
  if (GameObject* at = objectNearPim.get(); at != nullptr && at->name() == exitName) hideIcon();
}

}  // namespace pim::game
