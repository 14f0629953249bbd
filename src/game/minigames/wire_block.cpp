/*
 * Stores a cell's piece and count and shows the matching picture; piece 7 uses entry 6, and types
 * outside 1..9 use entry 8.
 */
#include "game/minigames/wire_block.h"

#include "game/minigames/minigame_support.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(WireBlock)

void WireBlock::setPiece(int type, int steps) {
  wireType = type;
  stepCount = steps;
  const size_t index = static_cast<size_t>(type >= 1 && type <= 9 ? type - 1 : 8);
  if (index < wires_sprites.size()) setSprite(&gameObject(), wires_sprites[index]);
}

}  // namespace pim::game
