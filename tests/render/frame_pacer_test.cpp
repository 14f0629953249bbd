// Frame pacing without vsync, on a fake clock: even frames at the target rate, no rush after a
// late frame.

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/frame_pacer.h"

namespace pim::render {
namespace {

struct FakeTime {
  double now = 100;
  std::vector<double> sleeps;
};

FramePacer pacer(FakeTime& t, double rate) {
  return FramePacer(
      rate, [&t] { return t.now; },
      [&t](double s) {
        t.sleeps.push_back(s);
        t.now += s;
      });
}

TEST(FramePacer, SleepsTheRestOfEachFrame) {
  FakeTime t;
  FramePacer p = pacer(t, 60);
  p.wait();  // first frame sets the schedule
  for (int i = 0; i < 5; ++i) {
    t.now += 0.004;  // 4 ms of work
    p.wait();
  }
  ASSERT_EQ(t.sleeps.size(), 5u);
  for (double s : t.sleeps) EXPECT_NEAR(s, 1.0 / 60 - 0.004, 1e-9);
  EXPECT_NEAR(t.now, 100 + 5.0 / 60, 1e-9) << "exactly five periods went by";
}

TEST(FramePacer, ALateFrameDoesNotMakeTheNextOnesRush) {
  FakeTime t;
  FramePacer p = pacer(t, 60);
  p.wait();
  t.now += 0.1;  // a long hitch
  EXPECT_EQ(p.wait(), 0);
  t.now += 0.004;
  double slept = p.wait();
  EXPECT_NEAR(slept, 1.0 / 60 - 0.004, 1e-9) << "a whole period after the late frame";
}

TEST(FramePacer, SlightlyLateFramesKeepTheCadence) {
  FakeTime t;
  FramePacer p = pacer(t, 50);  // 20 ms
  p.wait();                     // deadline 100.020
  t.now += 0.025;               // 5 ms late
  EXPECT_EQ(p.wait(), 0);       // next deadline 100.040
  t.now += 0.005;               // now 100.030
  EXPECT_NEAR(p.wait(), 0.010, 1e-9);
}

TEST(FramePacer, ZeroRateTurnsPacingOff) {
  FakeTime t;
  FramePacer p = pacer(t, 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(p.wait(), 0);
  EXPECT_TRUE(t.sleeps.empty());
}

}  // namespace
}  // namespace pim::render
