// When tweens start, where they are at each moment, how loops play and where they end.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tween_probe.h"

namespace pim::tween {
namespace {

using ::testing::ElementsAreArray;
using testing::Probe;
using testing::run;

// The start value comes from the getter at the moment the delay runs out, not when the tween is
// created, so the 4 written to the probe early on never counts.
TEST(TweenTiming, StartValueIsReadWhenTheDelayEnds) {
  TweenManager tweens;
  // The probe's getter and setter capture its address, so it must stay in place for as long as a
  // tween may still call them.
  Probe<float> p;
  tweens.to(p.get(), p.set(), 10.0f, 1.0f).setDelay(0.5f);
  p.value = 4;  // changed after creation, before the tween starts
  tweens.update(0.25f, 0.25f);
  EXPECT_TRUE(p.writes.empty()) << "no write while the delay runs";
  p.value = 6;
  tweens.update(0.25f, 0.25f);  // delay over, no time left
  // Even with no time left to play, the update that ends the delay writes the start value it has
  // just read.
  ASSERT_THAT(p.writes, ElementsAreArray({6.0f}));
  tweens.update(0.5f, 0.5f);
  // Halfway from the start of 6 to 10: 6 + 4 * 0.5 = 8.
  EXPECT_FLOAT_EQ(p.value, 8.0f);
  tweens.update(0.5f, 0.5f);
  EXPECT_EQ(p.value, 10.0f);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST(TweenTiming, TimeLeftOverFromTheDelayIsPlayed) {
  TweenManager tweens;
  Probe<float> p;
  tweens.to(p.get(), p.set(), 10.0f, 1.0f).setDelay(0.1f);
  // 0.1 s goes to the delay and the other 0.25 s to the tween, a quarter of the way to 10.
  tweens.update(0.35f, 0.35f);
  EXPECT_NEAR(p.value, 2.5f, 1e-5f);
}

TEST(TweenTiming, FirstUpdateAfterCreationPlaysItsWholeStep) {
  TweenManager tweens;
  Probe<float> p;
  tweens.to(p.get(), p.set(), 10.0f, 1.0f);
  EXPECT_TRUE(p.writes.empty()) << "nothing happens before update()";
  tweens.update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(p.value, 2.5f);
}

// One row of the loop table; the length of values also sets how many updates the test runs.
struct LoopCase {
  std::string name;
  int loops;
  LoopType type;
  std::vector<float> values;  // after each 0.25 s step of a 0 -> 10, 1 s linear tween
  // Expected onStepComplete calls, one for each finished loop, the last one included.
  int steps;
  // Expected onComplete calls: 1 once the final loop ends, 0 for endless tweens.
  int completes;
};

class TweenLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoops, PlaysEachLoopAsItsTypeSays) {
  const LoopCase& c = GetParam();
  TweenManager tweens;
  Probe<float> p;
  int steps = 0, completes = 0;
  tweens.to(p.get(), p.set(), 10.0f, 1.0f).setLoops(c.loops, c.type).onStepComplete([&] { ++steps; }).onComplete([&] {
    ++completes;
  });
  // A step of 0.25 has an exact binary form, so every fourth update lands right on a loop boundary
  // with no rounding drift.
  run(tweens, static_cast<int>(c.values.size()), 0.25f);
  // Each update must write exactly once, even where one loop ends and the next begins; otherwise
  // the indices below would no longer match the steps.
  ASSERT_EQ(p.writes.size(), c.values.size());
  for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_NEAR(p.writes[i], c.values[i], 1e-5f) << "step " << i;
  EXPECT_EQ(steps, c.steps);
  EXPECT_EQ(completes, c.completes);
}

// On a boundary between Restart loops the value is already the next loop's start, so the fourth
// step gives 0; only the final loop leaves 10. Yoyo gives the same value from both sides of a
// boundary, and Incremental starts its second loop at 10 and ends at 20. The endless rows run nine
// steps, 2.25 s, which makes two finished loops and no completion.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenLoops,
    ::testing::Values(
        LoopCase{"Once", 1, LoopType::Restart, {2.5f, 5, 7.5f, 10}, 1, 1},
        LoopCase{"ZeroCountsAsOne", 0, LoopType::Restart, {2.5f, 5, 7.5f, 10}, 1, 1},
        LoopCase{"RestartTwice", 2, LoopType::Restart, {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 10}, 2, 1},
        LoopCase{"YoyoTwice", 2, LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0}, 2, 1},
        LoopCase{"YoyoThrice", 3, LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10}, 3, 1},
        LoopCase{"IncrementalTwice", 2, LoopType::Incremental, {2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20}, 2, 1},
        LoopCase{"EndlessRestart", -1, LoopType::Restart, {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 0, 2.5f}, 2, 0},
        LoopCase{"EndlessYoyo", -1, LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f}, 2, 0}),
    [](const auto& tc) { return tc.param.name; });

// Expectations after a single update that outlasts all loops of the tween.
struct BigStepCase {
  std::string name;
  int loops;
  LoopType type;
  Ease ease;
  float expected;
  int steps;
};

class TweenBigStep : public ::testing::TestWithParam<BigStepCase> {};

TEST_P(TweenBigStep, OneUpdateLongerThanTheWholeTweenLandsExactly) {
  const BigStepCase& c = GetParam();
  TweenManager tweens;
  // Neither 0.1 nor 0.7 is exact in binary, so an end value computed by interpolation could miss
  // by a rounding error; the exact comparison below demands the stored end point itself.
  Probe<float> p{0.1f, {}};
  int steps = 0, completes = 0, updates = 0;
  TweenHandle h = tweens.to(p.get(), p.set(), 0.7f, 0.3f)
                      .setEase(c.ease)
                      .setLoops(c.loops, c.type)
                      .onUpdate([&] { ++updates; })
                      .onStepComplete([&] { ++steps; })
                      .onComplete([&] { ++completes; });
  // The longest case lasts 4 * 0.3 = 1.2 s, so 100 s passes every loop at once.
  tweens.update(100.0f, 100.0f);
  EXPECT_EQ(p.value, c.expected);  // bit for bit
  // Skipped loops still report one by one, while onUpdate fires once per update call however many
  // loops it covers.
  EXPECT_EQ(steps, c.steps);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(h.isActive());
}

// An even number of Yoyo loops finishes back at the start, 0.1, and an odd number at the end, 0.7,
// whatever the ease does in between.
INSTANTIATE_TEST_SUITE_P(Table, TweenBigStep,
                         ::testing::Values(BigStepCase{"Once", 1, LoopType::Restart, Ease::OutBack, 0.7f, 1},
                                           BigStepCase{"Restart4", 4, LoopType::Restart, Ease::InOutSine, 0.7f, 4},
                                           BigStepCase{"Yoyo4EndsAtStart", 4, LoopType::Yoyo, Ease::OutBack, 0.1f, 4},
                                           BigStepCase{"Yoyo3EndsAtEnd", 3, LoopType::Yoyo, Ease::InElastic, 0.7f, 3}),
                         [](const auto& tc) { return tc.param.name; });

TEST(TweenTiming, SixtyHertzFramesThatDoNotDivideTheDurationStillEndExactly) {
  TweenManager tweens;
  Probe<float> a{0.1f, {}};
  Probe<Vec3> b{{0.3f, -1.7f, 0}, {}};
  tweens.to(a.get(), a.set(), 0.7f, 0.35f).setEase(Ease::OutBounce);
  tweens.to(b.get(), b.set(), Vec3{2.9f, 0.13f, 0}, 0.7f).setLoops(2, LoopType::Yoyo).setEase(Ease::InOutQuad);
  // 200 frames are about 3.3 s, well past the 0.35 s of the first tween and the 2 * 0.7 = 1.4 s of
  // the second.
  run(tweens, 200, 1.0f / 60.0f);
  EXPECT_EQ(a.value, 0.7f);
  EXPECT_EQ(b.value, (Vec3{0.3f, -1.7f, 0}));
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST(TweenTiming, EndlessLoopsSurviveALargeStep) {
  TweenManager tweens;
  Probe<float> p;
  int steps = 0;
  TweenHandle h =
      tweens.to(p.get(), p.set(), 10.0f, 1.0f).setLoops(-1, LoopType::Yoyo).onStepComplete([&] { ++steps; });
  tweens.update(5.5f, 5.5f);  // into loop 5 (odd: backwards), halfway
  EXPECT_NEAR(p.value, 5.0f, 1e-5f);
  // Loops 0 to 4 are finished within 5.5 s, each reporting once.
  EXPECT_EQ(steps, 5);
  EXPECT_TRUE(h.isActive());
}

TEST(TweenTiming, EaseShapesTheMotion) {
  TweenManager tweens;
  Probe<float> p;
  tweens.to(p.get(), p.set(), 10.0f, 1.0f).setEase(Ease::OutQuad);
  tweens.update(0.5f, 0.5f);
  // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75 of the distance.
  EXPECT_FLOAT_EQ(p.value, 7.5f);
}

TEST(TweenTiming, RelativeEndIsAddedToTheStartValue) {
  TweenManager tweens;
  Probe<float> f{3, {}};
  Probe<Vec3> v{{1, 2, 3}, {}};
  tweens.to(f.get(), f.set(), 2.0f, 1.0f).setRelative();
  // The relative end is {1, 2, 3} + {1, -1, 0} = {2, 1, 3}; the second Incremental loop adds the
  // same offset again and ends at {3, 0, 3}.
  tweens.move(v.get(), v.set(), Vec3{1, -1, 0}, 1.0f).setRelative().setLoops(2, LoopType::Incremental);
  tweens.update(1.0f, 1.0f);
  EXPECT_EQ(f.value, 5.0f);
  tweens.update(1.0f, 1.0f);
  EXPECT_EQ(v.value, (Vec3{3, 0, 3}));
}

TEST(TweenTiming, EveryValueKindInterpolates) {
  TweenManager tweens;
  Probe<Vec2> v2;
  Probe<Vec3> v3;
  Probe<Color> c{{0, 0, 0, 0}, {}};
  Probe<float> counter;
  tweens.anchorPos(v2.get(), v2.set(), Vec2{4, -2}, 1.0f);
  tweens.scale(v3.get(), v3.set(), Vec3{2, 4, 6}, 1.0f);
  tweens.color(c.get(), c.set(), Color{1, 0.5f, 0.25f, 1}, 1.0f);
  // This form takes its start, 10, as an argument and needs only a setter, so the probe's initial
  // 0 plays no part and half time gives 15.
  tweens.value(10, 20, 1.0f, counter.set());
  tweens.update(0.5f, 0.5f);
  EXPECT_EQ(v2.value, (Vec2{2, -1}));
  EXPECT_EQ(v3.value, (Vec3{1, 2, 3}));
  EXPECT_EQ(c.value, (Color{0.5f, 0.25f, 0.125f, 0.5f}));
  EXPECT_EQ(counter.value, 15.0f);
}

TEST(TweenTiming, FadeChangesOnlyAlphaAndKeepsOtherChannelsLive) {
  TweenManager tweens;
  Probe<Color> c{{1, 1, 1, 1}, {}};
  // The setter takes a whole colour, so the fade has to fetch the current one at each update and
  // replace just its alpha; reusing the colour read at the start would undo the red change made
  // below.
  tweens.fade(c.get(), c.set(), 0.0f, 1.0f);
  tweens.update(0.5f, 0.5f);
  EXPECT_EQ(c.value, (Color{1, 1, 1, 0.5f}));
  c.value.r = 0.2f;  // someone else recolours the sprite meanwhile
  tweens.update(0.5f, 0.5f);
  EXPECT_EQ(c.value, (Color{0.2f, 1, 1, 0}));
}

TEST(TweenTiming, FromToNeedsNoGetter) {
  TweenManager tweens;
  Probe<Vec2> p{{9, 9}, {}};
  // The start is given outright, so the probe's {9, 9} is ignored. Of the 0.5 s update, 0.25 s is
  // delay and the rest plays a quarter of the tween: {1, 2}.
  tweens.fromTo<Vec2>(p.set(), Vec2{0, 0}, Vec2{4, 8}, 1.0f).setDelay(0.25f);
  tweens.update(0.5f, 0.5f);
  EXPECT_EQ(p.value, (Vec2{1, 2}));
}

TEST(TweenTiming, ZeroDurationCompletesOnItsFirstUpdate) {
  TweenManager tweens;
  Probe<float> p;
  int completes = 0;
  // Endless loops of zero length could never use up any time, so a zero duration ends the tween
  // after one completion in spite of the -1.
  tweens.to(p.get(), p.set(), 3.0f, 0.0f).setLoops(-1).onComplete([&] { ++completes; });
  // A step of zero is enough to finish it.
  tweens.update(0.0f, 0.0f);
  EXPECT_EQ(p.value, 3.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST(TweenTiming, PausedGameTimeFreezesGameTweensButNotUnscaledOnes) {
  TweenManager tweens;
  Probe<float> game, ui, delayed;
  int gameUpdates = 0;
  tweens.to(game.get(), game.set(), 10.0f, 1.0f).onUpdate([&] { ++gameUpdates; });
  tweens.to(ui.get(), ui.set(), 10.0f, 1.0f).setIndependentUpdate();
  tweens.to(delayed.get(), delayed.set(), 10.0f, 1.0f).setDelay(0.5f);
  tweens.update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(game.value, 2.5f);
  const int updatesBeforePause = gameUpdates;

  // The first argument is game time and the second unscaled time; the independent tween gains 2 *
  // 0.25 s here and goes from 2.5 to 7.5.
  for (int i = 0; i < 2; ++i) tweens.update(0.0f, 0.25f);  // time scale 0
  EXPECT_FLOAT_EQ(game.value, 2.5f);
  EXPECT_EQ(gameUpdates, updatesBeforePause) << "a frozen tween does not report updates";
  EXPECT_FLOAT_EQ(ui.value, 7.5f);
  EXPECT_TRUE(delayed.writes.empty()) << "a game-time delay does not count down while paused";

  tweens.update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(game.value, 5.0f);
  EXPECT_FLOAT_EQ(ui.value, 10.0f);
  // Game time has now reached 0.25 + 0.25 = 0.5 s, the whole delay, so the sole write is the start
  // value.
  EXPECT_THAT(delayed.writes, ElementsAreArray({0.0f}));  // its delay ends only now
}

TEST(TweenTiming, NegativeDeltasCountAsZero) {
  TweenManager tweens;
  Probe<float> p;
  tweens.to(p.get(), p.set(), 10.0f, 1.0f);
  tweens.update(0.5f, 0.5f);
  // Were the negative step applied, the tween would run back to 2.5.
  tweens.update(-0.25f, -0.25f);
  EXPECT_FLOAT_EQ(p.value, 5.0f);
}

}  // namespace
}  // namespace pim::tween
