/*
 * Moves a named side door out of the way and back, hiding or showing the padlock picture with it.
 * Start has to run first: it stores the tag and door position that closeSidedoor restores and that
 * openSidedoor takes its x from.
 */
#include "game/minigames/pad_script.h"

#include "game/minigames/minigame_support.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(PadScript)

GameObject* PadScript::sidedoor() {
  // Inactive doors are found too. A missing door is logged once per padlock name, and callers then
  // skip the door move alone.
  GameObject* door = engine().findIncludingInactive(doorName);
  if (!door)
    logOnce("pad-door:" + gameObject().name(),
            "PadScript on \"" + gameObject().name() + "\": doorName \"" + doorName + "\" names no object");
  return door;
}

void PadScript::Start() {
  prevTag = gameObject().tag();
  if (GameObject* door = sidedoor()) baseSidedoorPosition = door->transform().position();
}

void PadScript::openSidedoor() {
  gameObject().setTag("Untagged");
  if (GameObject* door = sidedoor()) door->transform().setLocalPosition({baseSidedoorPosition.x, 10, 0});
  setAlpha(&gameObject(), 0);
  if (engine().activeSceneName() == "Level0") {
    // The training level's pointer and its "PickLock" popup belong to the tutorial.
    callOperationNamed(engine(), "TutorialPopupManager", "TutorialPopupManager", "hidePointer");
    callOperationNamed(engine(), "TutorialPopupManager", "TutorialPopupManager", "closePopup", Json::array({"PickLock"}));
  }
}

void PadScript::closeSidedoor() {
  gameObject().setTag(prevTag);
  if (GameObject* door = sidedoor()) door->transform().setPosition(baseSidedoorPosition);
  setAlpha(&gameObject(), 1);
}

}  // namespace pim::game
