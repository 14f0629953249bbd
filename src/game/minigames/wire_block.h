#pragma once
// WireBlock: one cell of the wire box's board ("WireBlock" prefab). It shows the piece on top
// (1..8) or the empty cell (9) with the picture of that type.

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace pim::game {

class WireBlock : public pim::Component {
  PIM_COMPONENT(WireBlock)

public:
  int stepCount = 0;
  int wireType = 9;
  /// Entry k − 1 for piece k, entry 8 for the empty cell.
  std::vector<std::string> wires_sprites;

  template <class R>
  static void reflect(R& r) {
    r.field("stepCount", &WireBlock::stepCount);
    r.field("wireType", &WireBlock::wireType);
    r.field("wires_sprites", &WireBlock::wires_sprites);
  }

  /// Shows piece `type` (9 = empty) and records how many pieces lie here.
  void setPiece(int type, int steps);
};

}  // namespace pim::game
