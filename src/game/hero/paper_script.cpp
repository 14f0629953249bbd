#include "game/hero/paper_script.h"

#include "platform/core/engine.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(PaperScript)

void PaperScript::OnDestroy() {
  const std::string& tag = gameObject().tag();
  if (tag != "HackerDoors" && tag != "Doors") return;
  if (stairName.empty()) return;
  if (GameObject* stairs = engine().find(stairName)) stairs->setTag("Stairs");
}

}  // namespace pim::game
