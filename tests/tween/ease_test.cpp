/*
 * Samples the easing curves through evaluate(), which turns a progress t into an eased value, and
 * checks the lookup between curves and names in both directions. Rules shared by many curves are
 * tested by walking allEases() and skipping the curves they don't fit, so a newly listed curve is
 * tested without being added to those loops. A table of single points pins the formulas
 * themselves. The loops share their assertion lines, so a trace or message names the curve that
 * failed.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pim::tween {
namespace {

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndIsContinuousThere) {
  for (Ease e : allEases()) {
    SCOPED_TRACE(std::string(easeName(e)));
    EXPECT_EQ(evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(evaluate(e, 1.0f), 1.0f);
    // Progress outside 0 to 1 is held at the nearer end, even for curves that overshoot in
    // between.
    EXPECT_EQ(evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(evaluate(e, 1.5f), 1.0f);
    // The pinned ends must agree with the formulas next to them (catches a wrong constant).
    // Circ curves are vertical at their ends, hence the tiny step.
    EXPECT_NEAR(evaluate(e, 1e-6f), 0.0f, 0.01f);
    EXPECT_NEAR(evaluate(e, 1.0f - 1e-6f), 1.0f, 0.01f);
  }
}

TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Two rows traced: OutBounce at 0.2 is still on its first parabola, 7.5625 * 0.2 * 0.2 = 0.3025,
  // and InExpo at 0.5 is 2 to the power of -5 = 0.03125.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},   {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InSine, 0.5f, 0.29289322f}, {Ease::OutSine, 0.5f, 0.70710678f},  {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::InCirc, 0.5f, 0.13397460f},   {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f}, {Ease::OutBounce, 0.2f, 0.3025f},    {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutElastic, 0.5f, 1.015625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(easeName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, SymmetricInOutCurvesPassThroughHalf) {
  for (Ease e : allEases()) {
    if (easeName(e).substr(0, 5) != "InOut") continue;
    SCOPED_TRACE(std::string(easeName(e)));
    EXPECT_NEAR(evaluate(e, 0.5f), 0.5f, 1e-5f);
    // Point symmetry: the second half mirrors the first.
    EXPECT_NEAR(evaluate(e, 0.3f) + evaluate(e, 0.7f), 1.0f, 1e-5f);
  }
}

TEST(Ease, MonotonicCurvesNeverGoBackAndStayInRange) {
  // These turn back on the way. The Bounce curves stay between 0 and 1 but still reverse, so they
  // are left out too.
  const std::set<Ease> wobbly = {Ease::InBack,    Ease::OutBack,    Ease::InOutBack,
                                 Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
                                 Ease::InBounce,  Ease::OutBounce,  Ease::InOutBounce};
  for (Ease e : allEases()) {
    if (wobbly.contains(e)) continue;
    SCOPED_TRACE(std::string(easeName(e)));
    float last = 0.0f;
    for (int i = 1; i <= 1000; ++i) {
      const float v = evaluate(e, static_cast<float>(i) / 1000.0f);
      // The slack absorbs float rounding between neighbouring samples; the upper limit has none.
      ASSERT_GE(v, last - 1e-6f) << "at step " << i;
      ASSERT_LE(v, 1.0f);
      last = v;
    }
  }
}

TEST(Ease, OvershootingCurvesLeaveTheRangeTheWayTheyShould) {
  auto minMax = [](Ease e) {
    // Starting from 0 and 1 means a curve that stays in range returns exactly {0, 1}.
    float lo = 0, hi = 1;
    for (int i = 0; i <= 1000; ++i) {
      const float v = evaluate(e, static_cast<float>(i) / 1000.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    return std::pair{lo, hi};
  };
  EXPECT_LT(minMax(Ease::InBack).first, -0.09f);
  EXPECT_GT(minMax(Ease::OutBack).second, 1.09f);
  EXPECT_LT(minMax(Ease::InOutBack).first, -0.05f);
  EXPECT_GT(minMax(Ease::InOutBack).second, 1.05f);
  EXPECT_GT(minMax(Ease::OutElastic).second, 1.3f);
  EXPECT_LT(minMax(Ease::InElastic).first, -0.3f);
  // Bounce touches the floor but never passes it.
  EXPECT_GE(minMax(Ease::OutBounce).first, 0.0f);
  EXPECT_LE(minMax(Ease::OutBounce).second, 1.0f);
  // The first touch comes at t = 1/2.75, where 7.5625 * t * t is 1.
  EXPECT_NEAR(evaluate(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f);
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRejected) {
  // Adding or removing a curve means changing this number as well.
  EXPECT_EQ(allEases().size(), 31u);
  std::set<std::string> seen;
  for (Ease e : allEases()) {
    const std::string name(easeName(e));
    EXPECT_TRUE(seen.insert(name).second) << "duplicate name " << name;
    ASSERT_TRUE(easeFromName(name).has_value()) << name;
    EXPECT_EQ(*easeFromName(name), e);
  }
  EXPECT_EQ(easeFromName("OutBack"), Ease::OutBack);
  EXPECT_EQ(easeFromName("InOutSine"), Ease::InOutSine);
  // The lookup takes the exact, complete name: case, spaces and extra letters all count.
  for (const char* bad : {"", "outback", "OutBackk", "Out Back", "Bounce", "EaseOutBack"}) {
    EXPECT_FALSE(easeFromName(bad).has_value()) << '"' << bad << '"';
  }
}

}  // namespace
}  // namespace pim::tween
