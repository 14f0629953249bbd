#pragma once
// IEnemy: what the retry after a game over asks of every enemy of the level. The game-over
// overlay collects every component implementing it and resets each when the hero tries again.

namespace pim::game {

class IEnemy {
public:
  virtual ~IEnemy() = default;
  /// Calms the enemy (or boxes it when knocked out) so the returning hero is not caught at once.
  virtual void ResetEnemy() = 0;
};

}  // namespace pim::game
