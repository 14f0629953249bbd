// The wire box's generator over many seeds: every board passes its own test, each wire followed
// from its foot (with crossings taken straight on) reaches a different lamp, so exactly one wire
// leads to whichever lamp is marked, and no wire leaves the board, enters column 7 or comes back
// to the bottom row. A generator held to zero attempts falls back to the known-good board.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/minigames/wire_board.h"
#include "platform/core/log.h"

namespace pim::game {
namespace {

enum Dir { Left = 1, Up = 2, Right = 3, Down = 4 };

// Follows a wire from its foot; the column it leaves the top row from, or −1 (and why) when it
// breaks off, leaves the board or loops.
int followWire(const WireBoard& b, int footColumn, std::string& why) {
  int r = 6, c = footColumn, d = Up;
  for (int guard = 0; guard < 200; ++guard) {
    if (r < 0) return c;
    if (r > 6 || c < 0 || c > 6) {
      why = "left the board at row " + std::to_string(r) + " column " + std::to_string(c);
      return -1;
    }
    const int t = b.wireType[static_cast<size_t>(r)][static_cast<size_t>(c)];
    const bool crossing = b.stepCount[static_cast<size_t>(r)][static_cast<size_t>(c)] == 2;
    if (crossing && t != 5 && t != 6) {
      why = "two pieces under a non-crossing picture";
      return -1;
    }
    int next = -1;
    if (crossing || t == 7 || t == 8) {
      const bool vertical = d == Up || d == Down;
      if (!crossing && (t == 8) != vertical) next = -1;
      else next = d;
    } else if (t == 1) {
      next = d == Up ? Right : d == Left ? Down : -1;
    } else if (t == 2) {
      next = d == Up ? Left : d == Right ? Down : -1;
    } else if (t == 3) {
      next = d == Right ? Up : d == Down ? Left : -1;
    } else if (t == 4) {
      next = d == Left ? Up : d == Down ? Right : -1;
    }
    if (next < 0) {
      why = "piece " + std::to_string(t) + " at row " + std::to_string(r) + " column " + std::to_string(c) +
            " does not take a wire coming " + std::to_string(d);
      return -1;
    }
    d = next;
    if (d == Up) --r;
    else if (d == Down) ++r;
    else if (d == Left) --c;
    else ++c;
  }
  why = "the wire loops";
  return -1;
}

void checkBoard(const WireBoard& b, bool easy, const std::string& label) {
  ASSERT_TRUE(b.accepted()) << label;
  EXPECT_EQ(b.wires, easy ? 2 : 3) << label;
  EXPECT_GE(b.wireBlocks, 36) << label;
  EXPECT_GE(b.crossCount, 4) << label;
  for (int r = 0; r < 8; ++r) EXPECT_EQ(b.wireType[static_cast<size_t>(r)][7], WireBoard::kEmpty) << label << " column 7";
  for (int c = 0; c < 8; ++c) {
    const bool foot = c == 1 || c == 5 || (c == 3 && !easy);
    EXPECT_EQ(b.wireType[7][static_cast<size_t>(c)], foot ? 8 : WireBoard::kEmpty) << label << " bottom row";
  }
  const std::vector<int> feet = easy ? std::vector<int>{1, 5} : std::vector<int>{1, 3, 5};
  std::set<int> lamps;
  for (size_t w = 0; w < feet.size(); ++w) {
    std::string why;
    int top = followWire(b, feet[w], why);
    ASSERT_GE(top, 0) << label << " wire " << w + 1 << ": " << why;
    EXPECT_EQ(top, b.lampColumn[w]) << label << " wire " << w + 1 << " ends under another lamp";
    lamps.insert(top);
  }
  // Each lamp is reached by one wire: whichever lamp is marked, exactly one foot leads to it.
  EXPECT_EQ(lamps.size(), feet.size()) << label;
  for (size_t marked = 0; marked < feet.size(); ++marked) {
    int leading = 0;
    for (size_t w = 0; w < feet.size(); ++w) {
      std::string why;
      leading += followWire(b, feet[w], why) == b.lampColumn[marked] ? 1 : 0;
    }
    EXPECT_EQ(leading, 1) << label << " lamp " << marked + 1;
  }
}

TEST(WireBoard, EveryBoardOverManySeedsHasOneWirePerLampAndStaysOnTheBoard) {
  for (bool easy : {false, true}) {
    const uint32_t seeds = easy ? 400 : 1500;
    for (uint32_t seed = 1; seed <= seeds; ++seed) {
      Random rnd(seed);
      WireBoard b = WireBoardGenerator(rnd, easy).generate();
      ASSERT_FALSE(b.fallback) << "seed " << seed;
      checkBoard(b, easy, std::string(easy ? "easy" : "normal") + " seed " + std::to_string(seed));
      if (::testing::Test::HasFailure()) return;
    }
  }
}

TEST(WireBoard, WithoutAttemptsTheKnownGoodBoardIsUsedAndLogged) {
  std::vector<std::string> lines;
  int sink = log::addSink([&](log::Level, std::string_view m) { lines.emplace_back(m); });
  for (bool easy : {false, true}) {
    Random rnd(99);
    WireBoard b = WireBoardGenerator(rnd, easy).generate(0);
    EXPECT_TRUE(b.fallback);
    checkBoard(b, easy, easy ? "easy fallback" : "fallback");
  }
  log::removeSink(sink);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("known-good board"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace pim::game
