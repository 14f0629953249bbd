#pragma once
// BaseMapManager: what the global map and the level maps share. Taps are acted on only while
// `allowInput` is true; the shop sets it false while it is open. Until the shop exists the map
// allows input from its start.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pim::game {

class BaseMapManager : public pim::Component {
public:
  bool allowInput = false;

  template <class R>
  static void reflect(R& r) {
    r.field("allowInput", &BaseMapManager::allowInput);
  }

  /// The pointer went down this frame.
  bool HasInput() const;
  /// The pointer went up this frame.
  bool InputReleased() const;
  /// The pointer's screen position.
  pim::Vec2 GetInputPosition() const;
  void AllowingInput(bool allow) { allowInput = allow; }
};

}  // namespace pim::game
