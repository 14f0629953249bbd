#pragma once
// ExitDoorScript: the sliding start and exit doors of a level. The start door ("start") slides
// its leaf "startDoor" open at once, releases the hero (`startDoorOut`) and closes again 1.2 s
// later. The exit door ("exit") slides "endDoor"; once the target is stolen `showArrows` makes it
// the level end (tag "endLevel") and lights the four pulsing arrows "exitTarget1" … "exitTarget4".
// Leaf slides move `doorSpeed` (0.02) per frame for `doorDelta` (0.7): 35 frames.

#include <string>

#include "game/hero/arrow_pulse.h"
#include "platform/core/component.h"

namespace pim::game {

class ExitDoorScript : public pim::Component {
  PIM_COMPONENT(ExitDoorScript)

public:
  /// "start" or "exit" (scene value).
  std::string doorType = "exit";
  /// "left" slides the leaf toward negative x, anything else toward positive x (scene value).
  std::string whereToSlide = "left";
  ObjectRef doorToSlide;
  bool openDoor = false;
  bool closeDoor = false;
  float doorDelta = 0.7f;
  float doorSpeed = 0.02f;
  std::string doorStatus = "closed";
  ObjectRef pim;
  float closeTimer = 0;
  float closeStopTime = 1.2f;
  ObjectRef arrow1, arrow2, arrow3, arrow4;
  float arrowsTimer = 0;
  float arrowsStopTime = 0.3f;
  int arrowDir = 1;

  template <class R>
  static void reflect(R& r) {
    r.field("doorType", &ExitDoorScript::doorType);
    r.field("whereToSlide", &ExitDoorScript::whereToSlide);
    r.field("doorToSlide", &ExitDoorScript::doorToSlide);
    r.field("openDoor", &ExitDoorScript::openDoor);
    r.field("closeDoor", &ExitDoorScript::closeDoor);
    r.field("doorDelta", &ExitDoorScript::doorDelta);
    r.field("doorSpeed", &ExitDoorScript::doorSpeed);
    r.field("doorStatus", &ExitDoorScript::doorStatus);
    r.field("pim", &ExitDoorScript::pim);
    r.field("closeTimer", &ExitDoorScript::closeTimer);
    r.field("closeStopTime", &ExitDoorScript::closeStopTime);
    r.field("arrow1", &ExitDoorScript::arrow1);
    r.field("arrow2", &ExitDoorScript::arrow2);
    r.field("arrow3", &ExitDoorScript::arrow3);
    r.field("arrow4", &ExitDoorScript::arrow4);
    r.field("arrowsTimer", &ExitDoorScript::arrowsTimer);
    r.field("arrowsStopTime", &ExitDoorScript::arrowsStopTime);
    r.field("arrowDir", &ExitDoorScript::arrowDir);
    r.operation("fOpenDoor", &ExitDoorScript::fOpenDoor);
    r.operation("fCloseDoor", &ExitDoorScript::fCloseDoor);
    r.operation("showArrows", &ExitDoorScript::showArrows);
    r.operation("hideArrows", &ExitDoorScript::hideArrows);
  }

  void Start() override;
  void Update() override;

  void fOpenDoor();
  void fCloseDoor();
  /// The door becomes the level end and its arrows light up.
  void showArrows();
  void hideArrows();

private:
  void slideLeaf(float sign);
  ArrowPulse pulse_;
};

}  // namespace pim::game
