#pragma once
// StartSceneScript: the start scene (index 0 of the scene list). Its scene holds the objects
// that live for the whole run (the wallet and inventory, the ad front and the ad-mediation
// controller); this component adds the ones made from resources (the top bar, the sound
// collection) when those resources exist, then goes on to the main menu.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace pim::game {

class StartSceneScript : public pim::Component {
  PIM_COMPONENT(StartSceneScript)

public:
  /// Resources made once and kept across scene loads; a missing one logs one line.
  std::vector<std::string> persistentPrefabs{"TopBar", "SoundsCollection"};
  std::string nextScene = "MainMenu";
  /// The persistent resources made by this run.
  std::vector<std::string> created;

  template <class R>
  static void reflect(R& r) {
    r.field("persistentPrefabs", &StartSceneScript::persistentPrefabs);
    r.field("nextScene", &StartSceneScript::nextScene);
    r.field("created", &StartSceneScript::created);
  }

  void Start() override;
};

}  // namespace pim::game
