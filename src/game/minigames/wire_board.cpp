/*
 * Lays wire boards by random trial and keeps the first that passes the acceptance test. layOnce
 * places the feet in row 7 and calls step, which draws a piece, asks valid whether it fits the
 * wire's position and direction, and then moves the wire on. A wire that reaches row 0 gets its
 * lamp column and the next wire starts. tryGenerate repeats this up to a bound, and generate falls
 * back to a fixed seed when the bound is reached.
 */
#include "game/minigames/wire_board.h"

#include "platform/core/log.h"

namespace pim::game {

namespace {
// Refused draws in a row before layOnce abandons the board; an accepted piece or a finished wire
// sets the count back to 0.
constexpr int kFailedDrawsPerWire = 40;
}

bool WireBoard::accepted() const {
  // wireCount starts at 1, or at 2 in the easy box, and rises by one per finished wire, so 4 means
  // finished in both variants. wireBlocks leaves out the feet and the top end pieces.
  if (wireCount < 4 || crossCount < 4 || wireBlocks < 36) return false;
  for (int w = 0; w < wires; ++w)
    if (lampColumn[static_cast<size_t>(w)] < 0) return false;
  return true;
}

void WireBoardGenerator::startWire(int column) {
  curPosX_ = column;
  curPosY_ = 6;
  curDirection_ = Up;
}

// Tells whether piece n can go in the current cell: the travel direction must enter by one of its
// sides, and the cell it leads to must be open. Turns and plain straights need an unused cell. The
// limits keep wires in columns 0 to 6 and out of row 7, where the feet stand.
bool WireBoardGenerator::valid(const WireBoard& b, int n) const {
  const int r = curPosY_, c = curPosX_, d = curDirection_;
  auto T = [&b](int row, int col) {
    if (row < 0 || row >= WireBoard::kSize || col < 0 || col >= WireBoard::kSize) return 0;
    return b.wireType[static_cast<size_t>(row)][static_cast<size_t>(col)];
  };
  // A wire may step into an empty cell or across a straight piece at right angles.
  auto openVertically = [&](int row, int col) { int t = T(row, col); return t == 7 || t == WireBoard::kEmpty; };
  auto openSideways = [&](int row, int col) { int t = T(row, col); return t == 8 || t == WireBoard::kEmpty; };
  const int S = b.stepCount[static_cast<size_t>(r)][static_cast<size_t>(c)];
  const int here = T(r, c);
  switch (n) {
    case 1:
      if (S != 0) return false;
      if (d == Up) return c != 6 && openSideways(r, c + 1);
      // Turning down is allowed only while circleCount_ is at most 1. Each step down raises it, so
      // a wire gets at most one downward stretch.
      if (d == Left) return r != 6 && c != 3 && c != 5 && circleCount_ <= 1 && openVertically(r + 1, c);
      return false;
    case 2:
      if (S != 0) return false;
      if (d == Up) return c != 0 && openSideways(r, c - 1);
      if (d == Right) return r != 5 && r != 6 && c != 3 && circleCount_ <= 1 && openVertically(r + 1, c);
      return false;
    case 3:
      if (S != 0) return false;
      if (d == Down) return c != 0 && openSideways(r, c - 1);
      if (d == Right) return r != 0 && openVertically(r - 1, c);
      return false;
    case 4:
      if (S != 0) return false;
      if (d == Down) return c != 6 && openSideways(r, c + 1);
      if (d == Left) return r != 0 && openVertically(r - 1, c);
      return false;
    case 5:
    case 8:
      if (d != Up && d != Down) return false;
      // A crossing needs the opposite straight piece already in the cell, and a plain straight
      // needs an empty one. Once crossed, the cell holds 5 or 6, which no later wire may enter.
      if (n == 5 ? here != 7 : S != 0) return false;
      if (d == Up) return r != 0 && openVertically(r - 1, c);
      return r != 6 && openVertically(r + 1, c);
    case 6:
    case 7:
      if (d != Left && d != Right) return false;
      if (n == 6 ? here != 8 : S != 0) return false;
      if (d == Left) return c != 0 && openSideways(r, c - 1);
      return c != 6 && openSideways(r, c + 1);
    default:
      return false;
  }
}

void WireBoardGenerator::step(WireBoard& b) {
  const int n = random_.range(1, 9);  // piece 1..8
  ++changeWireCount_;
  if (curPosY_ == 0) {
    // The wire has reached the top row: its end piece, its lamp, and the next wire.
    auto& top = b.wireType[0][static_cast<size_t>(curPosX_)];
    top = curDirection_ == Right ? 3 : curDirection_ == Left ? 4 : 8;
    b.stepCount[0][static_cast<size_t>(curPosX_)] += 1;
    b.lampColumn[static_cast<size_t>(signalsStand_ - 1)] = curPosX_;
    ++signalsStand_;
    ++b.wireCount;
    // The normal box goes on from column 1 to 3 to 5. The easy box starts at count 2, so its first
    // finished wire makes 3 and leads straight to column 5.
    if (b.wireCount == 2) startWire(3);
    else if (b.wireCount == 3) startWire(5);
    // A start value of 2 bars the next wire from turning down at all; the range gives 0, 1 or 2,
    // so this is one value in three.
    circleCount_ = random_.range(0, 3) == 0 ? 2 : 1;
    changeWireCount_ = 0;
    return;
  }
  if (!valid(b, n)) return;
  auto& cellType = b.wireType[static_cast<size_t>(curPosY_)][static_cast<size_t>(curPosX_)];
  // A crossing overwrites the straight piece below it, and stepCount then becomes 2. For example,
  // a wire going up at row 6, column 1 that draws piece 1 stores 1 there and moves right to column
  // 2.
  cellType = n;
  b.stepCount[static_cast<size_t>(curPosY_)][static_cast<size_t>(curPosX_)] += 1;
  changeWireCount_ = 0;
  ++b.wireBlocks;
  b.wireLength[static_cast<size_t>(signalsStand_ - 1)] += 1;
  const int d = curDirection_;
  auto go = [this](int dir) {
    curDirection_ = dir;
    if (dir == Left) --curPosX_;
    else if (dir == Right) ++curPosX_;
    else if (dir == Up) --curPosY_;
    else {
      ++curPosY_;
      ++circleCount_;
    }
  };
  switch (n) {
    case 1: go(d == Up ? Right : Down); break;
    case 2: go(d == Up ? Left : Down); break;
    case 3: go(d == Right ? Up : Left); break;
    case 4: go(d == Left ? Up : Right); break;
    case 5:
    case 6: ++b.crossCount; go(d); break;
    default: go(d); break;
  }
}

WireBoard WireBoardGenerator::layOnce() {
  WireBoard b;
  for (auto& row : b.wireType) row.fill(WireBoard::kEmpty);
  b.wires = easy_ ? 2 : 3;
  // The easy box has two wires (from columns 1 and 5): its count starts one further on.
  b.wireCount = easy_ ? 2 : 1;
  signalsStand_ = 1;
  changeWireCount_ = 0;
  circleCount_ = 1;
  b.wireType[7][1] = 8;
  if (!easy_) b.wireType[7][3] = 8;
  b.wireType[7][5] = 8;
  startWire(1);
  while (b.wireCount < 4 && changeWireCount_ < kFailedDrawsPerWire) step(b);
  return b;
}

std::optional<WireBoard> WireBoardGenerator::tryGenerate(int maxAttempts) {
  for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
    WireBoard b = layOnce();
    if (b.accepted()) {
      b.attempts = attempt;
      return b;
    }
  }
  return std::nullopt;
}

WireBoard WireBoardGenerator::generate(int maxAttempts) {
  if (auto b = tryGenerate(maxAttempts)) return *b;
  log::warning("Wire box: no board passed within " + std::to_string(maxAttempts) +
               " attempts; using the known-good board");
  // A separate generator with a fixed seed makes the result independent of the caller's random
  // source. It uses kMaxAttempts, so a small maxAttempts does not shorten this search.
  Random known(kFallbackSeed);
  WireBoardGenerator fallback(known, easy_);
  WireBoard b = fallback.tryGenerate(kMaxAttempts).value_or(WireBoard{});
  b.fallback = true;
  return b;
}

}  // namespace pim::game
