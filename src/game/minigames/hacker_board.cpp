/*
 * Builds random sliding puzzles and rejects those that could be solved too quickly. tryGenerate
 * lays a board with walkOnce and hands it to passesThreeSlideTest, which follows slides from the
 * start through traceSlide; a failure in either step discards the whole board and draws a new one.
 * The random source is held by reference and advances with each walk, so the boards depend on its
 * state at the call.
 */
#include "game/minigames/hacker_board.h"

#include <cstdlib>

#include "platform/core/log.h"

namespace pim::game {

namespace {

enum Dir { L = 0, R = 1, U = 2, D = 3 };
constexpr int kDx[4] = {-1, 1, 0, 0};
constexpr int kDy[4] = {0, 0, -1, 1};

bool onTracedRange(int x, int y) { return x >= 1 && x <= 10 && y >= 1 && y <= 13; }

}  // namespace

int HackerBoard::at(int x, int y) const {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return kEmpty;
  return grid[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

std::vector<Vec2> HackerBoard::blocks() const {
  std::vector<Vec2> out;
  for (int x = 0; x < kWidth; ++x)
    for (int y = 0; y < kHeight; ++y)
      if (at(x, y) == kBlock) out.push_back({x, y});
  return out;
}

// The target does not stop a slide, so crossesTarget can be set even when the slide then leaves
// the board. With a block right beside from, stop equals from.
SlideTrace traceSlide(const HackerBoard& board, Vec2 from, int dir) {
  SlideTrace t;
  int x = from.x, y = from.y;
  for (;;) {
    const int nx = x + kDx[dir], ny = y + kDy[dir];
    if (!onTracedRange(nx, ny)) return t;  // leaves the board: no stop
    if (board.at(nx, ny) == HackerBoard::kBlock) {
      t.stops = true;
      t.stop = {x, y};
      return t;
    }
    t.moved = true;
    x = nx;
    y = ny;
    if (x == board.target.x && y == board.target.y) t.crossesTarget = true;
  }
}

// Widens the search one slide at a time: pass1 holds the stops after one slide, pass2 those after
// two. Slides that did not move are left out, as they lead nowhere new.
bool HackerBoardGenerator::passesThreeSlideTest(const HackerBoard& board) {
  std::vector<Vec2> pass1, pass2;
  auto traceFrom = [&board](Vec2 from, std::vector<Vec2>* stops) {
    for (int dir = 0; dir < 4; ++dir) {
      SlideTrace t = traceSlide(board, from, dir);
      if (t.crossesTarget) return false;
      if (t.stops && t.moved && stops) stops->push_back(t.stop);
    }
    return true;
  };
  if (!traceFrom(board.start, &pass1)) return false;
  for (Vec2 s : pass1)
    if (!traceFrom(s, &pass2)) return false;
  // The third slide: from every cell two slides reach (and the last one-slide cell).
  if (!pass1.empty() && !traceFrom(pass1.back(), nullptr)) return false;
  for (Vec2 s : pass2)
    if (!traceFrom(s, nullptr)) return false;
  return true;
}

bool HackerBoardGenerator::walkOnce(HackerBoard& b) {
  b = HackerBoard{};
  int x = random_.range(2, 10);  // 2..9
  int y = random_.range(2, 12);  // 2..11
  b.start = {x, y};
  b.grid[static_cast<size_t>(x)][static_cast<size_t>(y)] = HackerBoard::kStart;
  b.turns.push_back(b.start);
  int dir = random_.range(0, 4);
  bool ok = true;

  // The checks run in order, so a direction can flip twice: at x = 5 with 5 steps, left turns to
  // right (0 <= 1) and right back to left (10 > 9). walk then cuts the move short at column 3.
  auto turnBack = [&](int steps) {
    if (dir == L && x - steps <= 1) dir = R;
    if (dir == R && x + steps > 9) dir = L;
    if (dir == U && y - steps <= 1) dir = D;
    if (dir == D && y + steps > 12) dir = U;
  };
  auto walk = [&](int steps) {
    for (int s = 0; s < steps; ++s) {
      const int nx = x + kDx[dir], ny = y + kDy[dir];
      if (b.at(nx, ny) == HackerBoard::kBlock) break;
      if ((dir == L && nx < 3) || (dir == R && nx > 8) || (dir == U && ny < 3) || (dir == D && ny > 11)) break;
      x = nx;
      y = ny;
      auto& cell = b.grid[static_cast<size_t>(x)][static_cast<size_t>(y)];
      if (cell != HackerBoard::kStart) cell = HackerBoard::kWalked;
    }
  };

  for (int move = 0; move < kMoves; ++move) {
    const int steps = (dir == L || dir == R) ? random_.range(2, 6) : random_.range(1, 7);
    turnBack(steps);
    walk(steps);
    b.turns.push_back({x, y});
    // The block goes on the cell the move would enter next, which must be untouched. The walk
    // keeps x in 2..9 and y in 2..11, so this write stays inside the grid although at reads
    // outside cells as empty.
    const int bx = x + kDx[dir], by = y + kDy[dir];
    if (b.at(bx, by) == HackerBoard::kEmpty) b.grid[static_cast<size_t>(bx)][static_cast<size_t>(by)] = HackerBoard::kBlock;
    else ok = false;
    const bool turnToSecond = random_.range(0, 2) == 1;
    dir = (dir == L || dir == R) ? (turnToSecond ? D : U) : (turnToSecond ? R : L);
  }
  // The last move ends on the target.
  const int steps = random_.range(2, 7);  // 2..6
  turnBack(steps);
  walk(steps);
  b.target = {x, y};
  if (b.at(x, y) == HackerBoard::kBlock || std::abs(x - b.start.x) < 4 || std::abs(y - b.start.y) < 4) ok = false;
  else b.grid[static_cast<size_t>(x)][static_cast<size_t>(y)] = HackerBoard::kTarget;
  // Turns must not line up with the target (or, later in the walk, with both target and start).
  for (size_t i = 1; i < b.turns.size(); ++i) {
    const Vec2 t = b.turns[i];
    const bool withTarget = t.x == b.target.x || t.y == b.target.y;
    const bool withStart = t.x == b.start.x || t.y == b.start.y;
    // Turns 1 and 2 may share no row or column with the target. Later ones may, since the final
    // move runs straight from turn 7 to the target and the strict rule would reject every board.
    if (i <= 2 ? withTarget : (withTarget && withStart)) ok = false;
  }
  return ok;
}

bool HackerBoardGenerator::tryGenerate(HackerBoard& board, int maxAttempts) {
  for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
    if (walkOnce(board) && passesThreeSlideTest(board)) {
      board.attempts = attempt;
      return true;
    }
  }
  return false;
}

HackerBoard HackerBoardGenerator::generate(int maxAttempts) {
  HackerBoard board;
  if (tryGenerate(board, maxAttempts)) return board;
  log::warning("Hacker kit: no board passed within " + std::to_string(maxAttempts) +
               " attempts; using the known-good board");
  Random known(kFallbackSeed);
  HackerBoardGenerator fallback(known);
  fallback.tryGenerate(board, kMaxAttempts);
  // Set after tryGenerate, because walkOnce resets the whole board and would clear it.
  board.fallback = true;
  return board;
}

}  // namespace pim::game
