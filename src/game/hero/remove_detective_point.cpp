/*
 * Opens the one door named by the scene. The type string picks the event kind written to the hero,
 * then the named object is looked up and opened through the script that fits its type.
 */
#include "game/hero/remove_detective_point.h"

#include "game/hero/door_script.h"
#include "game/hero/level_calls.h"
#include "game/hero/passage_tags.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(RemoveDetectivePoint)

void RemoveDetectivePoint::Start() { pim = engine().find(kHeroName); }

void RemoveDetectivePoint::openDoors() {
  const char* kind = nullptr;
  if (removeType == "sidedoor")
    kind = "Padlocks";
  else if (removeType == "hackerdoor")
    kind = "HackerDoors";
  else if (removeType == "codepanel")
    kind = "CodePanels";
  // An unknown type stops here, before the hero records an event for a door that nothing below
  // would open.
  if (kind == nullptr) {
    pim::log::warning("RemoveDetectivePoint on \"" + gameObject().name() + "\": unknown removeType \"" + removeType +
                      "\"");
    return;
  }
  callLevelOperation("RemoveDetectivePoint", pim.get(), kHeroName, "PimScript", "writeEventForRewind",
                     Json::array({gameobjectName, kind}));
  GameObject* target = engine().find(gameobjectName);
  // A side door is reached through its PadScript, while hacker and code-panel doors share
  // DoorScript.
  if (removeType == "sidedoor") {
    callLevelOperation("RemoveDetectivePoint", target, gameobjectName, "PadScript", "openSidedoor");
  } else if (auto* door = findComponentOn<DoorScript>(target)) {
    door->openDoor();
  } else {
    pim::log::warning("RemoveDetectivePoint on \"" + gameObject().name() + "\": no door \"" + gameobjectName + "\"");
  }
}

}  // namespace pim::game
