// The hacker kit's generator over many seeds: every board is solvable by the independent solver,
// needs at least four slides, passes the three-slide test, keeps its target at least four cells
// from the start in both directions and its pieces inside the board. Plus the tracer's rules on
// small hand-made boards and the fallback when no attempt is allowed.

#include <gtest/gtest.h>

#include <string>

#include "game/minigames/hacker_board.h"
#include "hacker_solver.h"
#include "platform/core/log.h"

namespace pim::game {
namespace {

void checkBoard(const HackerBoard& b, const std::string& label) {
  auto solution = testing::solve(b);
  ASSERT_TRUE(solution.has_value()) << label << ": no way to the target";
  EXPECT_GE(solution->slides.size(), 4u) << label;
  EXPECT_TRUE(HackerBoardGenerator::passesThreeSlideTest(b)) << label;
  EXPECT_GE(std::abs(b.target.x - b.start.x), 4) << label;
  EXPECT_GE(std::abs(b.target.y - b.start.y), 4) << label;
  EXPECT_EQ(b.at(b.target.x, b.target.y), HackerBoard::kTarget) << label;
  for (const Vec2& block : b.blocks()) {
    EXPECT_GE(block.x, 0) << label;
    EXPECT_LT(block.x, HackerBoard::kWidth) << label;
    EXPECT_GE(block.y, 0) << label;
    EXPECT_LT(block.y, HackerBoard::kHeight) << label;
  }
}

TEST(HackerBoard, EveryBoardOverManySeedsIsSolvableInFourSlidesOrMore) {
  for (uint32_t seed = 1; seed <= 1500; ++seed) {
    Random rnd(seed);
    HackerBoard b = HackerBoardGenerator(rnd).generate();
    ASSERT_FALSE(b.fallback) << "seed " << seed;
    checkBoard(b, "seed " + std::to_string(seed));
    if (::testing::Test::HasFailure()) return;
  }
}

// A board from rows of text, top row (y = 13) first: '#' block, 'S' start, 'T' target.
HackerBoard board(const std::vector<std::string>& rows) {
  HackerBoard b;
  for (int row = 0; row < HackerBoard::kHeight; ++row)
    for (int x = 0; x < HackerBoard::kWidth; ++x) {
      const int y = HackerBoard::kHeight - 1 - row;
      const char c = rows[static_cast<size_t>(row)][static_cast<size_t>(x)];
      int& cell = b.grid[static_cast<size_t>(x)][static_cast<size_t>(y)];
      if (c == '#') cell = HackerBoard::kBlock;
      if (c == 'S') b.start = {x, y}, cell = HackerBoard::kStart;
      if (c == 'T') b.target = {x, y}, cell = HackerBoard::kTarget;
    }
  return b;
}

TEST(HackerBoard, TheTracerStopsBeforeBlocksRefusesBlockedStartsAndSeesTargetsItPasses) {
  HackerBoard b = board({"...........", "...........", "...........", "...........", "...........", "...........",
                         "...........", "...........", "..#S...T...", "...........", "...........", "...........",
                         "...........", "..........."});
  // Right: passes over the target and leaves the traced range without a stop.
  SlideTrace right = traceSlide(b, b.start, 1);
  EXPECT_TRUE(right.crossesTarget);
  EXPECT_FALSE(right.stops);
  // Left: the block is right next to the start: no slide.
  SlideTrace left = traceSlide(b, b.start, 0);
  EXPECT_TRUE(left.stops);
  EXPECT_FALSE(left.moved);
  EXPECT_FALSE(HackerBoardGenerator::passesThreeSlideTest(b));
}

TEST(HackerBoard, WithoutAttemptsTheKnownGoodBoardIsUsedAndLogged) {
  std::vector<std::string> lines;
  int sink = log::addSink([&](log::Level, std::string_view m) { lines.emplace_back(m); });
  Random rnd(5);
  HackerBoard b = HackerBoardGenerator(rnd).generate(0);
  log::removeSink(sink);
  EXPECT_TRUE(b.fallback);
  checkBoard(b, "fallback");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("known-good board"), std::string::npos);
}

}  // namespace
}  // namespace pim::game
