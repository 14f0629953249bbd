// Shakes: bounded by their strength, exactly back at the origin, reproducible from a seed.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tween_probe.h"

namespace pim::tween {
namespace {

using testing::Probe;
using testing::run;

// One row of the table below; name becomes the suffix of the test's name.
struct ShakeCase {
  std::string name;
  // The limit for each axis separately; 0 must keep that axis still.
  Vec2 strength;
  int vibrato;
  float randomness;
  bool fadeOut;
  int loops;
  LoopType type;
};

class ShakeBounds : public ::testing::TestWithParam<ShakeCase> {};

TEST_P(ShakeBounds, StaysWithinStrengthAndEndsExactlyOnTheOrigin) {
  const ShakeCase& c = GetParam();
  // A fixed seed keeps the path, and with it the reach measured below, the same on every run.
  TweenManager tweens(42);
  const Vec2 origin{2.3f, -1.1f};
  Probe<Vec2> p{origin, {}};
  tweens.shake(p.get(), p.set(), 0.8f, c.strength, c.vibrato, c.randomness, c.fadeOut).setLoops(c.loops, c.type);
  // 120 frames are 2 s, enough for the longest row, two loops of 0.8 s. A single loop takes about
  // 48 frames, hence the more than 40 writes expected.
  run(tweens, 120, 1.0f / 60.0f);
  ASSERT_GT(p.writes.size(), 40u);
  float reachX = 0, reachY = 0;
  for (const Vec2& w : p.writes) {
    const Vec2 d = w - origin;
    ASSERT_LE(std::fabs(d.x), c.strength.x + 1e-5f);
    ASSERT_LE(std::fabs(d.y), c.strength.y + 1e-5f);
    reachX = std::max(reachX, std::fabs(d.x));
    reachY = std::max(reachY, std::fabs(d.y));
  }
  // The axes are summed because a row may move on one axis only. For WideAndFlat the two reaches
  // together must pass 0.3 * 1.1 = 0.33.
  EXPECT_GT(reachX + reachY, 0.3f * (c.strength.x + c.strength.y)) << "it should visibly shake";
  // Compared exactly: a small remainder would shift the object a little with every shake.
  EXPECT_EQ(p.value, origin);
  EXPECT_EQ(tweens.activeCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ShakeBounds,
                         ::testing::Values(ShakeCase{"Defaults", {0.5f, 0.5f}, 10, 90, true, 1, LoopType::Restart},
                                           ShakeCase{"WideAndFlat", {1.0f, 0.1f}, 20, 180, false, 1, LoopType::Restart},
                                           ShakeCase{"StraightLine", {0.3f, 0.3f}, 5, 0, false, 1, LoopType::Restart},
                                           ShakeCase{"OneAxis", {0.4f, 0.0f}, 12, 45, true, 1, LoopType::Restart},
                                           ShakeCase{"YoyoTwice", {0.5f, 0.5f}, 10, 90, false, 2, LoopType::Yoyo}),
                         [](const auto& tc) { return tc.param.name; });

TEST(Shake, VibratoSetsTheTurnsAndFadeOutShrinksThem) {
  // With every random number 0 and no randomness the path runs along x: +s, -s, +s, ...
  for (bool fadeOut : {false, true}) {
    SCOPED_TRACE(fadeOut ? "fade out" : "constant");
    TweenManager tweens;
    tweens.setRandomSource([] { return 0.0f; });
    Probe<Vec2> p;
    tweens.shake(p.get(), p.set(), 1.0f, Vec2{0.7f, 0.7f}, 7, 0, fadeOut);
    // Eight steps of 0.125 s fill the 1 s duration, so each write lands on the end of a turn and
    // shows its full amplitude.
    run(tweens, 8, 0.125f);  // 7 turns + the way back: one turn per step
    ASSERT_EQ(p.writes.size(), 8u);
    for (int i = 0; i < 7; ++i) {
      // With fade out, turn 0 reaches 0.7, turn 1 reaches 0.6 and turn 6 reaches 0.1.
      const float amp = fadeOut ? 0.7f * static_cast<float>(7 - i) / 7.0f : 0.7f;
      EXPECT_NEAR(p.writes[static_cast<std::size_t>(i)].x, i % 2 == 0 ? amp : -amp, 1e-5f) << "turn " << i;
      EXPECT_NEAR(p.writes[static_cast<std::size_t>(i)].y, 0.0f, 1e-5f);
    }
    EXPECT_EQ(p.writes.back(), (Vec2{0, 0}));
  }
}

TEST(Shake, SameSeedSamePath) {
  // Returns every written position, so the whole path is compared and not just its end.
  auto path = [](std::uint32_t seed) {
    TweenManager tweens(seed);
    Probe<Vec2> p;
    tweens.shake(p.get(), p.set(), 0.5f, 1.0f);
    run(tweens, 30, 1.0f / 60.0f);
    return p.writes;
  };
  EXPECT_EQ(path(7), path(7));
  EXPECT_NE(path(7), path(8));
}

TEST(Shake, ShakesAroundWhereThePositionIsWhenItStarts) {
  TweenManager tweens;
  Probe<Vec2> p{{0, 0}, {}};
  tweens.shake(p.get(), p.set(), 0.5f, 0.2f).setDelay(0.25f);
  // Still inside the 0.25 s delay, so the origin has not been read yet.
  tweens.update(0.125f, 0.125f);
  p.value = {5, 5};  // moved during the delay
  run(tweens, 10, 0.125f);
  // The strength limits each axis, so the distance may reach the diagonal, 0.2 times the square
  // root of 2.
  for (const Vec2& w : p.writes) EXPECT_LE((w - Vec2{5, 5}).length(), 0.2f * std::sqrt(2.0f) + 1e-5f);
  EXPECT_EQ(p.value, (Vec2{5, 5}));
}

}  // namespace
}  // namespace pim::tween
