#pragma once
// TrophyAppearScript: a trophy picture in the room that pops up (grows past full size, shrinks,
// settles at 0.9) the first time the trophy is seen, once no gadget or costume unlock window is
// open; on a showcase slot it also switches the slot's blinking highlight on while the slot
// holds a trophy and off while it is empty.

#include <string>

#include "platform/core/component.h"

namespace pim::game {

class TrophyAppearScript : public pim::Component {
  PIM_COMPONENT(TrophyAppearScript)

public:
  std::string currentStatus = "wait";
  float showSpeed = 0.07f;
  float deltaColor = 1;
  int slotNumber = 0;
  int trophyNumber = 0;
  pim::ObjectRef newGadgetWindow, newCostumeWindow;
  float timer = 0.2f;
  bool isSlotTrophy = false;
  /// The object carrying the slot's blinker (its `showAnim` switch).
  pim::ObjectRef blink;
  float animTimer = 0.1f;
  bool firstAnim = false, delayAnim = false;
  int currentAnim = 1;

  template <class R>
  static void reflect(R& r) {
    r.field("currentStatus", &TrophyAppearScript::currentStatus);
    r.field("showSpeed", &TrophyAppearScript::showSpeed);
    r.field("deltaColor", &TrophyAppearScript::deltaColor);
    r.field("slotNumber", &TrophyAppearScript::slotNumber);
    r.field("trophyNumber", &TrophyAppearScript::trophyNumber);
    r.field("newGadgetWindow", &TrophyAppearScript::newGadgetWindow);
    r.field("newCostumeWindow", &TrophyAppearScript::newCostumeWindow);
    r.field("timer", &TrophyAppearScript::timer);
    r.field("isSlotTrophy", &TrophyAppearScript::isSlotTrophy);
    r.field("blink", &TrophyAppearScript::blink);
    r.field("animTimer", &TrophyAppearScript::animTimer);
    r.field("firstAnim", &TrophyAppearScript::firstAnim);
    r.field("delayAnim", &TrophyAppearScript::delayAnim);
    r.field("currentAnim", &TrophyAppearScript::currentAnim);
    r.operation("startNewTrophy", &TrophyAppearScript::startNewTrophy);
    r.operation("startWellDone", &TrophyAppearScript::startWellDone);
  }

  void Start() override;
  void Update() override;

  /// Pops trophy `tNum` up unless its first appearance was already shown.
  void startNewTrophy(int tNum);
  /// Starts the pop-up: scale 0, a short delay, then up, down and settle.
  void startWellDone();

private:
  int slotValue() const;
  void updateBlink();
  bool windowOpen(const pim::ObjectRef& window) const;
};

}  // namespace pim::game
