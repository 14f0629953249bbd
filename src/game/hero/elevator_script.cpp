/*
 * Slides the two doors of a lift cabin and keeps the rider's name in step with the cabin at
 * `exitLift`. `OpenDoors` and `CloseDoors` check the status, restart the countdown and set a
 * direction flag; `Update` then moves both doors until `finishSlide` snaps them and settles the
 * status. `setBusy` writes the rider into both cabins before it asks the far one to close.
 */
#include "game/hero/elevator_script.h"

#include "game/hero/passage_tags.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(ElevatorScript)

void ElevatorScript::Start() {
  GameObject* left = leftDoor.get();
  GameObject* right = rightDoor.get();
  if (left == nullptr || right == nullptr) {
    pim::log::warning("ElevatorScript on \"" + gameObject().name() + "\": leftDoor and rightDoor must both be set");
  } else {
    const Vec3 l = left->transform().localPosition();
    const Vec3 r = right->transform().localPosition();
    // The doors must stand closed in the scene, because the open positions are measured from where
    // they are now. A left door at x -0.2 opens to -0.55, and a right door at 0.2 opens to 0.55.
    leftDoorOpen = {l.x - doorsDelta, l.y};
    leftDoorClose = {l.x, l.y};
    rightDoorOpen = {r.x + doorsDelta, l.y};
    rightDoorClose = {r.x, l.y};
  }
  someOneInLift = "none";
}

void ElevatorScript::setBusy(std::string whoInLift) {
  someOneInLift = whoInLift;
  GameObject* exit = exitLift.get();
  ElevatorScript* other = exit ? exit->getComponent<ElevatorScript>() : nullptr;
  // The far cabin needs the new rider before `CloseDoors` below, which compares its argument with
  // `someOneInLift` and would otherwise refuse the request.
  if (other != nullptr) other->someOneInLift = whoInLift;
  if (whoInLift == "none" || exit == nullptr) return;
  callHero(engine(), "ElevatorScript", "hidePimIcons", Json::array({exit->name()}));
  if (other != nullptr) other->CloseDoors(whoInLift);
}

void ElevatorScript::OpenDoors() {
  if (doorStatus != "closed" && doorStatus != "closing") return;
  doorsDelta = 0.35f;
  doorStatus = "opening";
  openDoor = true;
  closeDoor = false;
  playOneShot(openDoorsSound);
}

void ElevatorScript::CloseDoors(std::string str) {
  if (doorStatus != "opened" && doorStatus != "opening") return;
  // While "pim" rides, "pim" and "none" may close the doors and "detective" is refused. On a free
  // cabin "detective" and "none" pass, but "pim" does not.
  const bool allowed = str == someOneInLift || str == "none" || (str == "detective" && someOneInLift == "none");
  if (!allowed) return;
  doorsDelta = 0.35f;
  doorStatus = "closing";
  closeDoor = true;
  openDoor = false;
  playOneShot(closeDoorsSound);
}

void ElevatorScript::EndLoop() {
  if (auto* source = gameObject().getComponent<audio::AudioSource>()) {
    source->setLoop(false);
    source->stop();
  }
}

void ElevatorScript::playOneShot(const std::string& clip) {
  if (clip.empty()) return;
  if (auto* source = gameObject().getComponent<audio::AudioSource>()) source->playOneShot(clip);
}

void ElevatorScript::finishSlide(bool opened) {
  doorsDelta = 0.35f;
  GameObject* left = leftDoor.get();
  GameObject* right = rightDoor.get();
  const Vec2 l = opened ? leftDoorOpen : leftDoorClose;
  const Vec2 r = opened ? rightDoorOpen : rightDoorClose;
  if (left != nullptr) left->transform().setLocalPosition({l.x, l.y, left->transform().localPosition().z});
  if (right != nullptr) right->transform().setLocalPosition({r.x, r.y, right->transform().localPosition().z});
  if (opened) {
    openDoor = false;
    doorStatus = "opened";
  } else {
    closeDoor = false;
    doorStatus = "closed";
  }
}

void ElevatorScript::Update() {
  // This repeats on each frame of the rewind; the status check in `CloseDoors` keeps the closing
  // slide and its sound from restarting.
  if (olderRewindRunning(engine())) {
    someOneInLift = "none";
    CloseDoors("none");
  }
  GameObject* left = leftDoor.get();
  GameObject* right = rightDoor.get();
  if (left == nullptr || right == nullptr) return;
  Transform& lt = left->transform();
  Transform& rt = right->transform();
  if (openDoor) {
    if (lt.localPosition().x > leftDoorOpen.x) {
      lt.setLocalPosition(lt.localPosition() + Vec3{-doorsSpeed, 0, 0});
      rt.setLocalPosition(rt.localPosition() + Vec3{doorsSpeed, 0, 0});
      doorsDelta -= doorsSpeed;
    }
    // The countdown ends a full slide; reaching the end position ends a reversed one.
    if (doorsDelta <= 0 || lt.localPosition().x <= leftDoorOpen.x) finishSlide(true);
  } else if (closeDoor) {
    if (lt.localPosition().x < leftDoorClose.x) {
      lt.setLocalPosition(lt.localPosition() + Vec3{doorsSpeed, 0, 0});
      rt.setLocalPosition(rt.localPosition() + Vec3{-doorsSpeed, 0, 0});
      doorsDelta -= doorsSpeed;
    }
    if (doorsDelta <= 0 || lt.localPosition().x >= leftDoorClose.x) finishSlide(false);
  }
}

}  // namespace pim::game
