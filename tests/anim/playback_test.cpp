// Keyframe interpolation, the animation clock (loop, clamp, speed), completion and events.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/curve.h"
#include "platform/anim/skeleton_instance.h"
#include "platform/core/log.h"
#include "rig_fixture.h"

namespace pim::anim {
namespace {

using testing::fixtureRig;

// Plays the animations of one shared fixture rig and compares bone positions, draw items, clock
// values and listener calls with numbers worked out by hand. Tests of interpolation jump to a
// moment with setTime and read the pose. Tests of playback move the clock with update, which
// applies the speed, wraps or clamps the time and calls the completion and event listeners. An
// animation has to be chosen first, and choosing one resets the time only when it differs from the
// current one.
float armAngle(const SkeletonInstance& s) {
  // Used without a check, so the rig must have a bone called "arm".
  const Affine2 m = *s.boneTransform("arm");
  return std::atan2(m.b, m.a) * 180.0f / 3.14159265f;
}

float rootX(const SkeletonInstance& s) { return s.boneTransform("root")->tx; }

TEST(Keyframes, LinearRotationAtAndBetweenKeys) {
  SkeletonInstance s(fixtureRig());
  s.setAnimation("swing", true);
  struct Case {
    float time;
    float angle;  // setup 90 + animated offset
  };
  // The offset rises from 0 to 90 degrees at 0.5 and falls back to 0 at 1. At 0.9 it is 90 * 0.1 /
  // 0.5 = 18, giving 90 + 18 = 108.
  for (const Case c : {Case{0, 90}, Case{0.25f, 135}, Case{0.5f, 180}, Case{0.75f, 135}, Case{0.9f, 108}}) {
    s.setTime(c.time);
    // The sign is dropped because atan2 may report the half turn at 0.5 as -180 instead of 180.
    EXPECT_NEAR(std::fabs(armAngle(s)), c.angle, 1e-2f) << "at " << c.time;
  }
}

TEST(Keyframes, SteppedHoldsUntilTheNextKeyThenLinear) {
  SkeletonInstance s(fixtureRig());
  s.setAnimation("slide", false);
  struct Case {
    float time, x, y;
  };
  // Nothing moves before the key at 1, even at 0.99, and then x jumps to 10. From there both axes
  // are linear: halfway, at 1.5, x is 15 and y is 2.
  for (const Case c :
       {Case{0, 0, 0}, Case{0.5f, 0, 0}, Case{0.99f, 0, 0}, Case{1, 10, 0}, Case{1.5f, 15, 2}, Case{2, 20, 4}}) {
    s.setTime(c.time);
    const Affine2 m = *s.boneTransform("root");
    EXPECT_NEAR(m.tx, c.x, 1e-4f) << "at " << c.time;
    EXPECT_NEAR(m.ty, c.y, 1e-4f) << "at " << c.time;
  }
}

TEST(Keyframes, BezierEasingMatchesTheCurve) {
  const Curve easeInOut = Curve::bezier(0.42f, 0, 0.58f, 1);
  // The curve is symmetric about its middle, so the values at 0.25 and 0.75 add up to 1.
  EXPECT_NEAR(easeInOut.ease(0.25f), 0.1292f, 2e-3f);
  EXPECT_NEAR(easeInOut.ease(0.5f), 0.5f, 1e-3f);
  EXPECT_NEAR(easeInOut.ease(0.75f), 0.8708f, 2e-3f);
  EXPECT_FLOAT_EQ(easeInOut.ease(0), 0);
  EXPECT_FLOAT_EQ(easeInOut.ease(1), 1);
  // On a rig: the root's x scale 1 → 3 with ease-in-out, a quarter through the interval.
  SkeletonInstance s(fixtureRig());
  s.setAnimation("slide", false);
  s.setTime(0.5f);
  // Gives about 1.258, where linear interpolation would give 1.5, so the tolerance still tells the
  // two apart.
  EXPECT_NEAR(s.boneTransform("root")->a, 1 + 2 * 0.1292f, 5e-3f);
}

TEST(Keyframes, SlotAttachmentSwitchesAndColourFades) {
  SkeletonInstance s(fixtureRig());
  s.setAnimation("wave", false);
  // Searches the draw list anew on each call, because moving the time changes it. Null means the
  // slot draws nothing.
  auto handItem = [&]() -> const DrawItem* {
    for (const DrawItem& d : s.drawList()) {
      if (d.slot == 1) return &d;
    }
    return nullptr;
  };
  s.setTime(0.25f);  // before the first switch the setup attachment shows
  ASSERT_NE(handItem(), nullptr);
  EXPECT_EQ(handItem()->region, "fx/dot");
  EXPECT_NEAR(handItem()->color.r, 0.5f, 1e-4f);
  EXPECT_NEAR(handItem()->color.b, 0.5f, 1e-4f);
  EXPECT_NEAR(handItem()->color.a, 0.5f, 1e-4f);
  s.setTime(0.5f);
  EXPECT_EQ(handItem()->region, "fx/fist");
  s.setTime(0.8f);
  EXPECT_EQ(handItem(), nullptr);  // emptied by a null key
}

TEST(Playback, LoopWrapsAndNonLoopClampsWithCompletion) {
  SkeletonInstance s(fixtureRig());
  std::vector<std::string> completed;
  s.setCompleteListener([&](const std::string& name) { completed.push_back(name); });

  s.setAnimation("swing", true);
  s.update(1.25f);
  EXPECT_NEAR(s.time(), 0.25f, 1e-5f);
  EXPECT_FALSE(s.isComplete());
  EXPECT_EQ(completed, std::vector<std::string>{"swing"});  // one wrap

  completed.clear();
  s.setAnimation("slide", false);
  s.update(1.5f);
  EXPECT_FALSE(s.isComplete());
  // The clock would reach 3 but stops at the length of 2, and completion is reported here.
  s.update(1.5f);
  EXPECT_FLOAT_EQ(s.time(), 2.0f);
  EXPECT_TRUE(s.isComplete());
  EXPECT_NEAR(rootX(s), 20, 1e-4f);
  s.update(1.0f);
  EXPECT_FLOAT_EQ(s.time(), 2.0f);
  EXPECT_EQ(completed, std::vector<std::string>{"slide"});  // reported once

  // Looping switched on lets the finished animation run again.
  s.setLoop(true);
  EXPECT_FALSE(s.isComplete());
  // Counting on from the clamped 2 gives 2.5, which wraps to 0.5.
  s.update(0.5f);
  EXPECT_NEAR(s.time(), 0.5f, 1e-5f);
}

TEST(Playback, TimeScaleSpeedsTheClock) {
  SkeletonInstance s(fixtureRig());
  s.setAnimation("slide", false);
  s.setTimeScale(2);
  s.update(0.25f);
  EXPECT_NEAR(s.time(), 0.5f, 1e-5f);
  s.setTimeScale(-3);  // taken as stopped
  s.update(1);
  EXPECT_NEAR(s.time(), 0.5f, 1e-5f);
}

TEST(Playback, SettingTheSameAnimationKeepsItsTimeRestartDoesNot) {
  SkeletonInstance s(fixtureRig());
  s.setAnimation("swing", true);
  s.update(0.4f);
  // Asking for the running animation succeeds and changes only its loop flag, so a caller may
  // repeat the request each frame without freezing the pose at its start.
  EXPECT_TRUE(s.setAnimation("swing", false));
  EXPECT_NEAR(s.time(), 0.4f, 1e-5f);
  EXPECT_FALSE(s.loop());
  s.restart();
  EXPECT_FLOAT_EQ(s.time(), 0);
  s.update(0.3f);
  s.setAnimation("slide", false);
  EXPECT_EQ(s.animationName(), "slide");
  EXPECT_FLOAT_EQ(s.time(), 0);
  // The file's own loop flag when none is given.
  s.setAnimation("swing");
  EXPECT_TRUE(s.loop());
}

TEST(Playback, EventsFireOncePerPass) {
  SkeletonInstance s(fixtureRig());
  std::vector<int> fired;
  s.setEventListener([&](const AnimationEvent& e) {
    EXPECT_EQ(e.name, "step");
    fired.push_back(e.intValue);
  });
  s.setAnimation("swing", true);
  s.update(0.2f);
  EXPECT_TRUE(fired.empty());
  // The event sits at 0.25, so the step from 0.2 to 0.3 crosses it and the next step to 0.4 does
  // not fire it again.
  s.update(0.1f);
  EXPECT_EQ(fired.size(), 1u);
  s.update(0.1f);
  EXPECT_EQ(fired.size(), 1u);
  s.update(1.0f);  // wraps and passes 0.25 again
  EXPECT_EQ(fired, (std::vector<int>{3, 3}));
  // A thousand passes would mean a thousand events. The limit of 8 includes the two already fired,
  // so this update may add at most six.
  s.update(1000.0f);  // a stalled frame fires a bounded number of events
  EXPECT_LE(fired.size(), 8u);
}

TEST(Playback, CompletionListenerMaySetTheNextAnimation) {
  SkeletonInstance s(fixtureRig());
  // The listener changes the animation while update is still running. Time left over from "wave"
  // is not carried into "swing", which starts at 0.
  s.setCompleteListener([&](const std::string& name) {
    if (name == "wave") s.setAnimation("swing", true);
  });
  s.setAnimation("wave", false);
  s.update(2);
  EXPECT_EQ(s.animationName(), "swing");
  EXPECT_FLOAT_EQ(s.time(), 0);
}

TEST(Playback, MissingAnimationLogsOnceAndKeepsPlaying) {
  log::Capture capture;
  auto rig = fixtureRig();
  SkeletonInstance a(rig);
  SkeletonInstance b(rig);
  a.setAnimation("swing", true);
  a.update(0.3f);
  // Ten failed requests over two instances of one rig give a single warning, so the memory of
  // reported names is not kept per instance.
  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_FALSE(a.setAnimation("anim_nope", false));
    EXPECT_FALSE(b.setAnimation("anim_nope", false));
  }
  EXPECT_EQ(capture.count("anim_nope"), 1);
  EXPECT_TRUE(capture.contains("tests/fixture.json", log::Level::Warning));
  // A refused request leaves everything as it was: name, time and also the loop flag, although
  // false was passed.
  EXPECT_EQ(a.animationName(), "swing");
  EXPECT_NEAR(a.time(), 0.3f, 1e-5f);
  EXPECT_TRUE(a.loop());
  // Another missing name is a new message.
  a.setAnimation("anim_other", true);
  EXPECT_EQ(capture.count("anim_other"), 1);
}

}  // namespace
}  // namespace pim::anim
