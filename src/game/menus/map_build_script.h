#pragma once
// MapBuildScript: one building of a level map. A locked level's building stands behind two or
// three layers of fences; the first time the map is shown after the level opened, the layers
// slide down and fade away one after the other ("house_unhide"), and the building's tap target
// "levelBuildNumber" + n comes into view. OpenSecretRoomScript does the same for the entrance
// of the hero's room.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace pim::game {

/// The fence animation both kinds of building share: each stage animates the front and back
/// fence of one layer; each of the two, when it ends, counts `fencesKol` down and sets the state
/// "startRemoveFences" + `fencesKol`.
class FencedBuilding : public pim::Component {
public:
  int fencesKol = 2;
  int qFences = 0;
  std::string buildStatus = "close";
  float openSpeed = 0.5f;

  template <class R>
  static void reflect(R& r) {
    r.field("fencesKol", &FencedBuilding::fencesKol);
    r.field("qFences", &FencedBuilding::qFences);
    r.field("buildStatus", &FencedBuilding::buildStatus);
    r.field("openSpeed", &FencedBuilding::openSpeed);
  }

  void Update() override;

protected:
  /// The fence object of `layer` (1 … 3), front or back; nullptr when there is none.
  virtual pim::GameObject* fence(int layer, bool front) = 0;
  /// Brings the tap target into view once every fence is gone.
  virtual void opened() = 0;

  void destroyLayer(int layer);

  /// Slides `element` down by `amount` over `time` s, lowering its alpha by 0.015 a frame.
  void MoveElementByY(pim::GameObject* element, float amount, float time, float delay);
  /// The same timing without movement, the alpha lowered by 0.025 a frame.
  void RemoveLastFence(pim::GameObject* element, float time, float delay);

private:
  struct Motion {
    pim::ObjectRef element;
    pim::Vec3 start{};
    float amount = 0;
    float alphaStep = 0;
    float time = 1;
    float delay = 0;
    float t = 0;
  };
  void animationEnded();
  std::vector<Motion> motions_;
};

class MapBuildScript : public FencedBuilding {
  PIM_COMPONENT(MapBuildScript)

public:
  int levelNumber = 1;
  pim::ObjectRef frontFence1, frontFence2, frontFence3, backFence1, backFence2, backFence3;
  std::string house_unhide = "house_unhide";

  template <class R>
  static void reflect(R& r) {
    FencedBuilding::reflect(r);
    r.field("levelNumber", &MapBuildScript::levelNumber);
    r.field("frontFence1", &MapBuildScript::frontFence1);
    r.field("frontFence2", &MapBuildScript::frontFence2);
    r.field("frontFence3", &MapBuildScript::frontFence3);
    r.field("backFence1", &MapBuildScript::backFence1);
    r.field("backFence2", &MapBuildScript::backFence2);
    r.field("backFence3", &MapBuildScript::backFence3);
    r.field("house_unhide", &MapBuildScript::house_unhide);
  }

  void Start() override;

protected:
  pim::GameObject* fence(int layer, bool front) override;
  void opened() override;
};

class OpenSecretRoomScript : public FencedBuilding {
  PIM_COMPONENT(OpenSecretRoomScript)

public:
  pim::ObjectRef frontFence1, frontFence2, backFence1, backFence2;

  template <class R>
  static void reflect(R& r) {
    FencedBuilding::reflect(r);
    r.field("frontFence1", &OpenSecretRoomScript::frontFence1);
    r.field("frontFence2", &OpenSecretRoomScript::frontFence2);
    r.field("backFence1", &OpenSecretRoomScript::backFence1);
    r.field("backFence2", &OpenSecretRoomScript::backFence2);
  }

  void Start() override;

protected:
  pim::GameObject* fence(int layer, bool front) override;
  void opened() override;
};

}  // namespace pim::game
