#pragma once
// HackerBlock: one piece on the hacker board ("HackerBlock" prefab): a block, the target, the
// marker, or one fading piece of the marker's trail (it loses 0.03 opacity per frame and goes
// when it reaches 0).

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace pim::game {

class HackerBlock : public pim::Component {
  PIM_COMPONENT(HackerBlock)

public:
  /// 0 block, 1 target, 2 target reached, 3 marker.
  std::vector<std::string> block_sprites;
  float deltaAlpha = 1;
  bool fading = false;

  template <class R>
  static void reflect(R& r) {
    r.field("block_sprites", &HackerBlock::block_sprites);
    r.field("deltaAlpha", &HackerBlock::deltaAlpha);
    r.field("fading", &HackerBlock::fading);
  }

  void Update() override;
  void showPicture(int index);
};

}  // namespace pim::game
