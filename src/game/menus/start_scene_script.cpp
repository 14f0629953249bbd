#include "game/menus/start_scene_script.h"

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(StartSceneScript)

void StartSceneScript::Start() {
  for (const std::string& prefab : persistentPrefabs) {
    // A copy met later (the start scene entered twice) is the component's own business: single
    // instances destroy themselves in Awake.
    if (engine().findIncludingInactive(prefab) != nullptr) continue;
    const std::filesystem::path file = std::filesystem::path(engine().config().assetsRoot) / "prefabs" / (prefab + ".json");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
      pim::log::info("start scene: no resource \"" + prefab + "\" (" + file.string() + "); the run goes on without it");
      continue;
    }
    pim::GameObject* go = engine().instantiate(prefab);
    if (go == nullptr) continue;  // the loader has said why
    go->setName(prefab);
    engine().dontDestroyOnLoad(*go);
    created.push_back(prefab);
  }
  engine().loadScene(nextScene);
}

}  // namespace pim::game
