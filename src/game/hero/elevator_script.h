#pragma once
// ElevatorScript: one lift cabin of a pair. Its two doors slide apart by `doorsDelta` (0.35) at
// `doorsSpeed` (0.04) per frame and snap to their computed end positions; `someOneInLift` says
// who rides ("none", "pim" or "detective"): the first user to claim the pair wins it, and close
// requests from anybody but the rider are ignored (except "none", and "detective" on a free cabin).
//
// A slide reversed half-way (open while closing, or close while opening) restarts its countdown
// with less than the full distance to travel; it ends as soon as the doors reach their end
// positions, so the status never hangs in "opening" or "closing".

#include <string>

#include "platform/core/component.h"

namespace pim::game {

class ElevatorScript : public pim::Component {
  PIM_COMPONENT(ElevatorScript)

public:
  ObjectRef exitLift;
  ObjectRef leftDoor;
  ObjectRef rightDoor;
  bool openDoor = false;
  bool closeDoor = false;
  float doorsDelta = 0.35f;
  float doorsSpeed = 0.04f;
  std::string doorStatus = "closed";
  Vec2 leftDoorOpen{};
  Vec2 leftDoorClose{};
  Vec2 rightDoorOpen{};
  Vec2 rightDoorClose{};
  std::string someOneInLift = "none";
  std::string wherePimToGo = "left";
  std::string whereToExit = "left";
  std::string openDoorsSound;
  std::string closeDoorsSound;

  template <class R>
  static void reflect(R& r) {
    r.field("exitLift", &ElevatorScript::exitLift);
    r.field("leftDoor", &ElevatorScript::leftDoor);
    r.field("rightDoor", &ElevatorScript::rightDoor);
    r.field("openDoor", &ElevatorScript::openDoor);
    r.field("closeDoor", &ElevatorScript::closeDoor);
    r.field("doorsDelta", &ElevatorScript::doorsDelta);
    r.field("doorsSpeed", &ElevatorScript::doorsSpeed);
    r.field("doorStatus", &ElevatorScript::doorStatus);
    r.field("leftDoorOpen", &ElevatorScript::leftDoorOpen);
    r.field("leftDoorClose", &ElevatorScript::leftDoorClose);
    r.field("rightDoorOpen", &ElevatorScript::rightDoorOpen);
    r.field("rightDoorClose", &ElevatorScript::rightDoorClose);
    r.field("someOneInLift", &ElevatorScript::someOneInLift);
    r.field("wherePimToGo", &ElevatorScript::wherePimToGo);
    r.field("whereToExit", &ElevatorScript::whereToExit);
    r.field("openDoorsSound", &ElevatorScript::openDoorsSound);
    r.field("closeDoorsSound", &ElevatorScript::closeDoorsSound);
    r.operation("setBusy", &ElevatorScript::setBusy);
    r.operation("OpenDoors", &ElevatorScript::OpenDoors);
    r.operation("CloseDoors", &ElevatorScript::CloseDoors);
    r.operation("EndLoop", &ElevatorScript::EndLoop);
  }

  /// Computes the doors' open and closed positions (both at the left door's height).
  void Start() override;
  /// Slides the doors; the older rewind mode empties the cabin and closes it.
  void Update() override;

  /// Who rides: this cabin and its pair; a rider other than "none" empties the hero's icon for
  /// the far cabin and closes the far cabin's doors for that rider.
  void setBusy(std::string whoInLift);
  /// Opens the doors (from "closed" or half-way through closing).
  void OpenDoors();
  /// Closes the doors for `str` (from "opened" or half-way through opening), see the class note.
  void CloseDoors(std::string str);
  /// Stops the cabin's looping ride sound.
  void EndLoop();

private:
  void playOneShot(const std::string& clip);
  void finishSlide(bool opened);
};

}  // namespace pim::game
