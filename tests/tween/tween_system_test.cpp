// Tweens inside the frame: they run after Update, freeze with the time scale unless unscaled,
// and stop quietly when their object is destroyed.

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/tween/tween_system.h"

using pim::tween::TweenSystem;

namespace pim {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(TweenSystem, MovesObjectsInGameTimeAndFreezesAtTimeScaleZero) {
  Engine e;
  auto& tweens = e.addSystem(std::make_unique<TweenSystem>());
  auto& door = e.createObject("Door");
  auto& badge = e.createObject("Badge");
  tweens.move(door, {1, 0, 0}, 1.0f);
  tweens.scale(badge, {2, 2, 1}, 1.0f).setIndependentUpdate();
  e.time().setTimeScale(0);
  for (int i = 0; i < 30; ++i) e.frame(kFrame);
  EXPECT_FLOAT_EQ(door.transform().position().x, 0);
  EXPECT_NEAR(badge.transform().localScale().x, 1.5f, 1e-3);
  EXPECT_TRUE(tweens.isTweening(door));
  e.time().setTimeScale(1);
  for (int i = 0; i < 60; ++i) e.frame(kFrame);
  EXPECT_FLOAT_EQ(door.transform().position().x, 1);
  EXPECT_FALSE(tweens.isTweening(door));
}

TEST(TweenSystem, DestroyedTargetEndsItsTweensWithoutTouchingIt) {
  Engine e;
  auto& tweens = e.addSystem(std::make_unique<TweenSystem>());
  auto& parent = e.createObject("Panel");
  auto& child = e.createObject("Coin", &parent);
  int completed = 0;
  tweens.localMove(child, {0, 5, 0}, 0.5f).onComplete([&] { ++completed; });
  e.frame(kFrame);
  e.destroy(parent);
  for (int i = 0; i < 60; ++i) e.frame(kFrame);  // would use freed memory under ASan if touched
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(tweens.tweens().activeCount(), 0u);
}

}  // namespace
}  // namespace pim
