#pragma once
// The wire box's board: an 8 × 8 grid laid at random with three wires (two in the easy
// variant) that leave the bottom at columns 1, 3 and 5, wander up with turns and crossings and
// end at a lamp above the top row. Pure data and rules, so tests and benchmarks run it without
// a scene. WiresScript builds its cells from it.
//
// Pieces (each joins two sides of its cell): 1 right–bottom, 2 left–bottom, 3 left–top,
// 4 right–top, 5 bottom–top laid over a horizontal piece (a crossing), 6 left–right laid over a
// vertical piece (a crossing), 7 left–right, 8 bottom–top; 9 is an empty cell.
//
// A wire only ever enters an empty cell or crosses a straight piece at right angles, so two
// wires never share a side of a cell: following a wire from its foot always leads to its own
// lamp, and no two wires end at the same lamp.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/core/random.h"

namespace pim::game {

struct WireBoard {
  static constexpr int kSize = 8;
  static constexpr int kEmpty = 9;
  /// [row][column]; row 0 is the top row, column 0 the left one.
  std::array<std::array<int, kSize>, kSize> wireType{};
  std::array<std::array<int, kSize>, kSize> stepCount{};
  /// Column of the lamp each wire ends under (index = wire − 1); −1 when not placed.
  std::array<int, 3> lampColumn{-1, -1, -1};
  /// Pieces per wire.
  std::array<int, 3> wireLength{};
  int wires = 3;
  int wireCount = 0;
  int crossCount = 0;
  int wireBlocks = 0;
  /// Boards laid until one passed (1 = the first).
  int attempts = 0;
  /// No board passed within the attempt bound; this is the known-good board.
  bool fallback = false;

  /// The acceptance test: all wires finished, at least 4 crossings and 36 pieces, every lamp
  /// in use placed.
  bool accepted() const;
};

class WireBoardGenerator {
public:
  /// Boards tried before giving up on the random source and using the known-good board.
  static constexpr int kMaxAttempts = 4000;
  /// Seed of the known-good board (the tests prove it passes).
  static constexpr uint32_t kFallbackSeed = 7;

  explicit WireBoardGenerator(Random& random, bool easy) : random_(random), easy_(easy) {}

  /// Lays boards until one passes (or the bound is reached: the known-good board, logged).
  WireBoard generate(int maxAttempts = kMaxAttempts);
  /// One attempt from an empty board; the result may fail the test.
  WireBoard layOnce();
  /// Lays boards until one passes; nullopt after `maxAttempts`.
  std::optional<WireBoard> tryGenerate(int maxAttempts);

private:
  enum Direction { Left = 1, Up = 2, Right = 3, Down = 4 };
  bool valid(const WireBoard& b, int n) const;
  void step(WireBoard& b);
  void startWire(int column);

  Random& random_;
  bool easy_;
  int curPosX_ = 1, curPosY_ = 6, curDirection_ = Up, circleCount_ = 1, changeWireCount_ = 0, signalsStand_ = 1;
};

}  // namespace pim::game
