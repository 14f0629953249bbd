/*
 * Answers the maps' pointer questions by asking the shared pointer helpers on each call, keeping
 * no state between frames.
 */
#include "game/menus/base_map_manager.h"

#include "game/state/pointer_pick.h"
#include "platform/core/engine.h"

namespace pim::game {

bool BaseMapManager::HasInput() const { return pointerWentDown(engine()); }
bool BaseMapManager::InputReleased() const { return pointerWentUp(engine()); }
pim::Vec2 BaseMapManager::GetInputPosition() const { return pickAtPointer(engine(), nullptr).mousePos; }

}  // namespace pim::game
