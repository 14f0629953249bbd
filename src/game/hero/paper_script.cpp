/*
 * Looks up the stairs once at start, then tags them "Stairs" when their owner is destroyed,
 * provided the owner still carries a door tag.
 */
#include "game/hero/paper_script.h"

#include "platform/core/engine.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(PaperScript)

void PaperScript::Start() {
  if (!stairName.empty()) stairs_ = engine().find(stairName);
}

void PaperScript::OnDestroy() {
  const std::string& tag = gameObject().tag();
  if (tag != "HackerDoors" && tag != "Doors") return;
  GameObject* stairs = stairs_.get();
  if (stairs != nullptr && !stairs->isDestroyed()) stairs->setTag("Stairs");
}

}  // namespace pim::game
