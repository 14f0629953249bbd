/*
 * Calls reflected operations on level objects and turns a failure into false plus a single
 * warning. The named call and the sound helper only differ in how they find their target; both end
 * in callLevelOperation, which builds the warning key.
 */
#include "game/hero/level_calls.h"

#include <set>
#include <string>

#include "platform/core/log.h"

namespace pim::game {
namespace {

// Nothing here empties this set, so a warning appears once per run, even across levels.
std::set<std::string>& reported() {
  static std::set<std::string> keys;
  return keys;
}

void warnOnce(std::string key, const std::string& text) {
  if (reported().insert(std::move(key)).second) pim::log::warning(text);
}

}  // namespace

// Scans the whole object list and compares by type name, so avoid calling it every frame.
GameObject* findObjectWithComponent(const Engine& engine, std::string_view typeName) {
  for (GameObject* go : engine.allObjects())
    if (!go->isDestroyed() && go->getComponent(typeName) != nullptr) return go;
  return nullptr;
}

bool callLevelOperation(std::string_view caller, GameObject* object, std::string_view what, std::string_view typeName,
                        std::string_view operation, const Json& args, Json* result) {
  const std::string error = callComponentOperation(object, typeName, operation, args, result);
  if (error.empty()) return true;
  // For example "LevelTargetScript|tutorial|TutorialPopupManager.ClosePopup". The reason is not
  // part of the key, so a later failure of the same call for another reason stays silent.
  std::string key =
      std::string(caller) + "|" + std::string(what) + "|" + std::string(typeName) + "." + std::string(operation);
  warnOnce(key, std::string(caller) + ": skipped " + std::string(typeName) + "." + std::string(operation) + " on \"" +
                    std::string(what) + "\": " + error);
  return false;
}

// Passes the searched name on as the description, so the warning says which object was wanted.
bool callNamedOperation(const Engine& engine, std::string_view caller, std::string_view objectName,
                        std::string_view typeName, std::string_view operation, const Json& args, Json* result) {
  return callLevelOperation(caller, engine.find(objectName), objectName, typeName, operation, args, result);
}

// Looks the board up by component on each call, so it works whatever the board object is called.
void playBoardSound(const Engine& engine, std::string_view caller, std::string_view soundName) {
  GameObject* board = findObjectWithComponent(engine, "SoundsCollectionsScript");
  callLevelOperation(caller, board, "sound board", "SoundsCollectionsScript", "playSound",
                     Json::array({std::string(soundName)}));
}

}  // namespace pim::game
