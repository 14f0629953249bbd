#pragma once
// Vec2: a pair of whole numbers, a cell of the hacker board. It lives in the game's namespace;
// the runtime's pim::Vec2 (floats) is a different type.

namespace pim::game {

struct Vec2 {
  int x = 0;
  int y = 0;
  void setXY(int newX, int newY) {
    x = newX;
    y = newY;
  }
  bool operator==(const Vec2&) const = default;
};

}  // namespace pim::game
