// SingletonBehaviour: the first object to wake is the instance and survives scene loads; a later
// copy destroys its own object without running the instance's start-up; once the instance is
// gone a new one may take over.

#include <gtest/gtest.h>

#include "game/state/singleton_behaviour.h"
#include "platform/core/engine.h"

namespace pim::traversal::testing {
namespace {

class Board : public game::SingletonBehaviour<Board> {
  PIM_COMPONENT(Board)
public:
  static inline int startUps = 0;
  static inline int cleanUps = 0;

private:
  void SingletonAwake() override { ++startUps; }
  void SingletonDestroy() override { ++cleanUps; }
};
PIM_REGISTER_COMPONENT(Board)

TEST(SingletonBehaviour, TheFirstCopyStaysALaterCopyGoesAndANewOneMayTakeOverLater) {
  Board::startUps = Board::cleanUps = 0;
  Engine engine;
  GameObject& first = engine.createObject("Board");
  Board& a = first.addComponent<Board>();
  EXPECT_EQ(Board::Instance, &a);
  EXPECT_TRUE(first.persistent());

  GameObject& second = engine.createObject("Board copy");
  Board& b = second.addComponent<Board>();
  EXPECT_FALSE(b.isInstance());
  EXPECT_TRUE(second.isDestroyed());
  engine.frame(1.0f / 60);
  EXPECT_EQ(engine.find("Board copy"), nullptr);
  EXPECT_EQ(Board::Instance, &a);
  EXPECT_EQ(Board::startUps, 1);
  EXPECT_EQ(Board::cleanUps, 0);  // the copy never started, so it has nothing to clean up

  engine.destroy(first);
  engine.frame(1.0f / 60);
  EXPECT_EQ(Board::Instance, nullptr);
  EXPECT_EQ(Board::cleanUps, 1);

  GameObject& third = engine.createObject("Board again");
  Board& c = third.addComponent<Board>();
  EXPECT_EQ(Board::Instance, &c);
  EXPECT_EQ(Board::startUps, 2);
}

}  // namespace
}  // namespace pim::traversal::testing
