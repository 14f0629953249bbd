/*
 * Keeps the busy flag of two paired stair doors in step.
 */
#include "game/hero/stairs_script.h"

#include "game/hero/passage_tags.h"
#include "platform/core/engine.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(StairsScript)

void StairsScript::Update() {
  if (olderRewindRunning(engine())) isBusy = false;
}

void StairsScript::setBusy(bool bu) {
  isBusy = bu;
  GameObject* exit = exitStair.get();
  // The other flag is written directly: calling setBusy there would recurse forever when the two
  // doors point at each other.
  if (exit != nullptr)
    if (auto* other = exit->getComponent<StairsScript>()) other->isBusy = bu;
  if (bu && exit != nullptr) callHero(engine(), "StairsScript", "hidePimIcons", Json::array({exit->name()}));
}

}  // namespace pim::game
