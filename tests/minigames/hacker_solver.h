#pragma once
// An independent solver for hacker boards that plays by the kit's rules: a slide moves cell by
// cell until the next cell holds a block; passing over the target wins; going beyond the ring
// one cell outside the 11 × 14 board fails. It finds the fewest slides that win.

#include <array>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "game/minigames/hacker_board.h"

namespace pim::game::testing {

struct Solution {
  std::vector<int> slides;  // 0 left, 1 right, 2 "y − 1", 3 "y + 1" (board directions)
};

struct SlideOutcome {
  enum Kind { Stop, Win, Fail } kind;
  int x, y;
};

inline SlideOutcome slide(const HackerBoard& b, int x, int y, int dir) {
  static constexpr int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
  for (;;) {
    const int nx = x + dx[dir], ny = y + dy[dir];
    if (b.at(nx, ny) == HackerBoard::kBlock) return {SlideOutcome::Stop, x, y};
    x = nx;
    y = ny;
    if (x < -1 || x > HackerBoard::kWidth || y < -1 || y > HackerBoard::kHeight) return {SlideOutcome::Fail, x, y};
    if (x == b.target.x && y == b.target.y) return {SlideOutcome::Win, x, y};
  }
}

inline std::optional<Solution> solve(const HackerBoard& b, int maxSlides = 30) {
  const int W = HackerBoard::kWidth + 3, H = HackerBoard::kHeight + 3;  // −1 .. 12, −1 .. 15
  auto index = [H](int x, int y) { return (x + 1) * H + (y + 1); };
  std::vector<int> from(static_cast<size_t>(W * H), -2), how(static_cast<size_t>(W * H), -1);
  std::queue<std::pair<int, int>> q;
  std::vector<int> depth(static_cast<size_t>(W * H), 0);
  from[static_cast<size_t>(index(b.start.x, b.start.y))] = -1;
  q.push({b.start.x, b.start.y});
  while (!q.empty()) {
    auto [x, y] = q.front();
    q.pop();
    const int here = index(x, y);
    if (depth[static_cast<size_t>(here)] >= maxSlides) continue;
    for (int dir = 0; dir < 4; ++dir) {
      SlideOutcome o = slide(b, x, y, dir);
      if (o.kind == SlideOutcome::Fail) continue;
      if (o.kind == SlideOutcome::Win) {
        Solution s;
        s.slides.push_back(dir);
        for (int at = here; from[static_cast<size_t>(at)] != -1; at = from[static_cast<size_t>(at)])
          s.slides.insert(s.slides.begin(), how[static_cast<size_t>(at)]);
        return s;
      }
      const int next = index(o.x, o.y);
      if (from[static_cast<size_t>(next)] != -2) continue;
      from[static_cast<size_t>(next)] = here;
      how[static_cast<size_t>(next)] = dir;
      depth[static_cast<size_t>(next)] = depth[static_cast<size_t>(here)] + 1;
      q.push({o.x, o.y});
    }
  }
  return std::nullopt;
}

}  // namespace pim::game::testing
