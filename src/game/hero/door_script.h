#pragma once
// DoorScript: a locked door in front of stairs or a lift (a card door, a hacker door, a code
// door). Opening it tags the passage behind it usable, untags the door itself (so the hero's icon
// for it goes away) and shrinks it away sideways; closing it puts everything back.
//
// Each door carries its own codes, drawn when the level starts: `passCode` with exactly two
// non-zero digits ("0d0d", "d0d0" or "0dd0") and the easy `passCodeEasy` with one ("d000",
// "0d00" or "00d0") that the code-reading costume perk shows instead.

#include <string>

#include "platform/core/component.h"

namespace pim::game {

class DoorScript : public pim::Component {
  PIM_COMPONENT(DoorScript)

public:
  std::string passCode;
  std::string passCodeEasy;
  /// The stairs or lift cabin behind the door (scene value).
  std::string stairName;
  /// Scene flag kept for the level data; the door reads its own tag instead.
  bool isElevator = false;
  /// The door is shrinking away.
  bool open = false;
  float showSpeed = 0.05f;
  std::string prevTag;
  bool regenerateAgain = false;

  template <class R>
  static void reflect(R& r) {
    r.field("passCode", &DoorScript::passCode);
    r.field("passCodeEasy", &DoorScript::passCodeEasy);
    r.field("stairName", &DoorScript::stairName);
    r.field("isElevator", &DoorScript::isElevator);
    r.field("open", &DoorScript::open);
    r.field("showSpeed", &DoorScript::showSpeed);
    r.field("prevTag", &DoorScript::prevTag);
    r.field("regenerateAgain", &DoorScript::regenerateAgain);
    r.operation("openDoor", &DoorScript::openDoor);
    r.operation("closeDoor", &DoorScript::closeDoor);
    r.operation("getDoorCode", &DoorScript::getDoorCode);
    r.operation("ChangeStairPimDirection", &DoorScript::ChangeStairPimDirection);
    r.operation("generateCodes", &DoorScript::generateCodes);
  }

  void Start() override;
  /// Shrinks an opening door; the first frame of the older rewind mode draws new codes.
  void Update() override;

  void openDoor();
  void closeDoor();
  /// The code the note and the code panel show: the easy one while the perk is worn.
  std::string getDoorCode();
  /// The way the hero walked off: given to the stairs behind the door.
  void ChangeStairPimDirection(std::string dir);
  /// Draws new codes.
  void generateCodes();

private:
  /// Doors tagged "HackerDoors" or "Doors" guard stairs; any other door a lift.
  static bool guardsStairs(const std::string& tag) { return tag == "HackerDoors" || tag == "Doors"; }
};

}  // namespace pim::game
