#pragma once
// The hacker kit's board: 11 × 14 cells, a start, a target and the blocks that make a solution,
// laid by a random walk of seven moves (each move ends against the block placed after it) and a
// last move that ends on the target. Boards whose target could be crossed within three slides
// are thrown away, so every accepted board needs at least four. Pure data and rules, for the
// kit, the tests and the benchmark.
//
// Grid values: 0 empty, 1 walked by the generator, 2 block, 3 target, −1 start. Directions as the
// generator sees them: "left"/"right" change x by −1/+1, "up"/"down" change y by −1/+1.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/minigames/vec2.h"
#include "platform/core/random.h"

namespace pim::game {

struct HackerBoard {
  static constexpr int kWidth = 11;
  static constexpr int kHeight = 14;
  static constexpr int kEmpty = 0, kWalked = 1, kBlock = 2, kTarget = 3, kStart = -1;
  /// [x][y].
  std::array<std::array<int, kHeight>, kWidth> grid{};
  Vec2 start, target;
  /// The start and the cell of each turn of the walk.
  std::vector<Vec2> turns;
  int attempts = 0;
  bool fallback = false;

  int at(int x, int y) const;
  std::vector<Vec2> blocks() const;
};

/// Where a slide from `from` in direction `dir` (0 left, 1 right, 2 up, 3 down) ends, traced
/// within x 1..10 and y 1..13: `stops` is false when it leaves that range without meeting a
/// block, `moved` false when a block stands right next to `from`; `crossesTarget` when it passes
/// over (or ends on) the target.
struct SlideTrace {
  bool stops = false;
  bool moved = false;
  bool crossesTarget = false;
  Vec2 stop;
};
SlideTrace traceSlide(const HackerBoard& board, Vec2 from, int dir);

class HackerBoardGenerator {
public:
  static constexpr int kMoves = 7;  // kolHodov
  static constexpr int kMaxAttempts = 20000;
  static constexpr uint32_t kFallbackSeed = 3;

  explicit HackerBoardGenerator(Random& random) : random_(random) {}

  /// Generates until a board passes every rule and the three-slide test (or the bound is reached:
  /// the known-good board, logged).
  HackerBoard generate(int maxAttempts = kMaxAttempts);
  /// One walk; false when the board breaks a rule (it must be generated again).
  bool walkOnce(HackerBoard& board);
  /// True when no sequence of up to three slides from the start crosses the target.
  static bool passesThreeSlideTest(const HackerBoard& board);

private:
  bool tryGenerate(HackerBoard& board, int maxAttempts);
  Random& random_;
};

}  // namespace pim::game
