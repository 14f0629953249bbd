#pragma once
// RemoveDetectivePoint: a door the detective opens by walking into its trigger (tagged
// "remove_by_detective"): a padlocked side door, a hacker door or a code-panel door. The hero
// records a checkpoint for it, as if he had opened it himself.

#include <string>

#include "platform/core/component.h"

namespace pim::game {

class RemoveDetectivePoint : public pim::Component {
  PIM_COMPONENT(RemoveDetectivePoint)

public:
  /// "sidedoor", "hackerdoor" or "codepanel".
  std::string removeType;
  /// The padlock or door to open (scene value).
  std::string gameobjectName;
  ObjectRef pim;

  template <class R>
  static void reflect(R& r) {
    r.field("removeType", &RemoveDetectivePoint::removeType);
    r.field("gameobjectName", &RemoveDetectivePoint::gameobjectName);
    r.field("pim", &RemoveDetectivePoint::pim);
    r.operation("openDoors", &RemoveDetectivePoint::openDoors);
  }

  void Start() override;
  void openDoors();
};

}  // namespace pim::game
