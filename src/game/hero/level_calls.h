#pragma once
// Calls from the level's objects to components that another folder builds (the detective, the
// sound board, the gadget bar, the tutorial) or that a scene may lack (the hero, the top bar).
//
// Every call goes through the reflected operation of the named component type. When the object
// or the component is missing the call is skipped and one warning names what was missing — once
// per caller, operation and target, so a level without a detective does not flood the log.

#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/reflection.h"

namespace pim::game {

/// The first live object (active or not) that carries a component registered as `typeName`.
GameObject* findObjectWithComponent(const Engine& engine, std::string_view typeName);

/// Calls `typeName.operation(args)` on `object`. Returns true when the call happened; otherwise
/// logs once (naming `caller`, `what` the object is and the reason) and returns false.
bool callLevelOperation(std::string_view caller, GameObject* object, std::string_view what, std::string_view typeName,
                        std::string_view operation, const Json& args = Json::array(), Json* result = nullptr);

/// Calls `typeName.operation(args)` on the scene object named `objectName`.
bool callNamedOperation(const Engine& engine, std::string_view caller, std::string_view objectName,
                        std::string_view typeName, std::string_view operation, const Json& args = Json::array(),
                        Json* result = nullptr);

/// Plays a named effect on the sound board (`SoundsCollectionsScript.playSound`).
void playBoardSound(const Engine& engine, std::string_view caller, std::string_view soundName);

}  // namespace pim::game
