/*
 * Shows a board piece's picture by index and fades trail pieces until they destroy themselves.
 */
#include "game/minigames/hacker_block.h"

#include "game/minigames/minigame_support.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(HackerBlock)

void HackerBlock::showPicture(int index) {
  if (index >= 0 && index < static_cast<int>(block_sprites.size()))
    setSprite(&gameObject(), block_sprites[static_cast<size_t>(index)]);
}

void HackerBlock::Update() {
  if (!fading) return;
  // Counted in frames, not seconds: from 1 it takes 34 updates.
  deltaAlpha -= 0.03f;
  setAlpha(&gameObject(), std::max(0.0f, deltaAlpha) * 0.6f);
  if (deltaAlpha <= 0) engine().destroy(gameObject());
}

}  // namespace pim::game
