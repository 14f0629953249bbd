// Callbacks, kills, queries, handles and alive tokens.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "tween_probe.h"

namespace pim::tween {
namespace {

using ::testing::ElementsAre;
using testing::Probe;
using testing::run;

TEST(TweenCallbacks, FireInOrderWithTheRightCounts) {
  TweenManager tweens;
  std::vector<std::string> events;
  float v = 0;
  // Logging the read as well shows when the start value is taken, and that it is taken once.
  Getter<float> get = [&] {
    events.push_back("get");
    return v;
  };
  Setter<float> set = [&](float x) {
    v = x;
    events.push_back("set");
  };
  tweens.to<float>(get, set, 1.0f, 0.5f)
      .setDelay(0.25f)
      .setLoops(2)
      .onStart([&] { events.push_back("start"); })
      .onUpdate([&] { events.push_back("update"); })
      .onStepComplete([&] { events.push_back("step"); })
      .onComplete([&] { events.push_back("complete"); });
  run(tweens, 1, 0.125f);
  EXPECT_TRUE(events.empty()) << "nothing fires during the delay";
  // Frames end at 0.375, 0.625, 0.875, 1.125, 1.375 s; the delay ends at 0.25, the loops at 0.75 and 1.25.
  run(tweens, 5, 0.25f);
  // One group per frame. The start is read once, after the delay and before onStart; the second
  // loop reuses it. The frame ending at 0.875 passes the loop end at 0.75 and still writes a
  // single time, with "step" after "update". The last frame passes 1.25 and adds "complete" after
  // "step".
  EXPECT_THAT(events, ElementsAre("get", "start", "set", "update",  //
                                  "set", "update",                  //
                                  "set", "update", "step",          //
                                  "set", "update",                  //
                                  "set", "update", "step", "complete"));
}

// One way of killing: by id or by target, with or without completing. expected is the value of hit
// afterwards: 5 when stopped halfway through its 1 s, 10 when completed.
struct KillCase {
  std::string name;
  bool byId;
  bool complete;
  float expected;
  int completes;
};

class TweenKill : public ::testing::TestWithParam<KillCase> {};

TEST_P(TweenKill, StopsOnlyTheMatchingTweens) {
  const KillCase& c = GetParam();
  TweenManager tweens;
  Probe<float> hit, other, delayed;
  int hitCompletes = 0, delayedStarts = 0;
  // Both hold 0, but they are separate objects with separate addresses, and the address is the
  // key.
  const int key = 0, otherKey = 0;
  tweens.to(hit.get(), hit.set(), 10.0f, 1.0f).setId("hit").setTarget(&key).onComplete([&] { ++hitCompletes; });
  // With a 5 s delay this one is still waiting when the kill comes, which covers tweens that match
  // but haven't started.
  tweens.to(delayed.get(), delayed.set(), 10.0f, 1.0f).setDelay(5).setId("hit").setTarget(&key).onStart([&] {
    ++delayedStarts;
  });
  tweens.to(other.get(), other.set(), 10.0f, 1.0f).setId("other").setTarget(&otherKey);
  tweens.update(0.5f, 0.5f);
  EXPECT_TRUE(tweens.isTweening(&key));
  EXPECT_TRUE(tweens.isTweening("hit"));
  if (c.byId) {
    tweens.killById("hit", c.complete);
  } else {
    tweens.killByTarget(&key, c.complete);
  }
  // Runs after the kill to show that the killed tweens write nothing more, while other moves on to
  // 0.75 s and 7.5.
  tweens.update(0.25f, 0.25f);
  EXPECT_EQ(hit.value, c.expected);
  EXPECT_EQ(delayed.value, c.complete ? 10.0f : 0.0f);
  EXPECT_EQ(delayedStarts, c.complete ? 1 : 0) << "completing an unstarted tween starts it first";
  EXPECT_EQ(hitCompletes, c.completes);
  EXPECT_FALSE(tweens.isTweening(&key));
  EXPECT_FALSE(tweens.isTweening("hit"));
  EXPECT_TRUE(tweens.isTweening(&otherKey));
  EXPECT_FLOAT_EQ(other.value, 7.5f);
  EXPECT_EQ(tweens.activeCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, TweenKill,
                         ::testing::Values(KillCase{"ById", true, false, 5.0f, 0},
                                           KillCase{"ByIdComplete", true, true, 10.0f, 1},
                                           KillCase{"ByTarget", false, false, 5.0f, 0},
                                           KillCase{"ByTargetComplete", false, true, 10.0f, 1}),
                         [](const auto& tc) { return tc.param.name; });

TEST(TweenKill, KillAllAndActiveCount) {
  TweenManager tweens;
  Probe<float> a, b;
  // -1 loops forever, so completing it needs a rule for where it ends.
  tweens.to(a.get(), a.set(), 1.0f, 1.0f).setLoops(-1);
  tweens.to(b.get(), b.set(), 1.0f, 1.0f).setDelay(3);
  EXPECT_EQ(tweens.activeCount(), 2) << "tweens count from creation, before their first update";
  tweens.update(0.5f, 0.5f);
  tweens.killAll(true);
  EXPECT_EQ(a.value, 1.0f) << "an endless tween completes at the end of its current loop";
  EXPECT_EQ(b.value, 1.0f);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST(TweenKill, KillingAYoyoEndlessTweenStopsAtTheEndOfItsCurrentLoop) {
  TweenManager tweens;
  Probe<float> p;
  int completes = 0;
  TweenHandle h =
      tweens.to(p.get(), p.set(), 10.0f, 1.0f).setLoops(-1, LoopType::Yoyo).onComplete([&] { ++completes; });
  // 1.5 s is halfway through the second loop, which runs from 10 back to 0, so completing ends at
  // 0 and not at the target value.
  tweens.update(1.5f, 1.5f);  // backwards pass
  h.kill(true);
  EXPECT_EQ(p.value, 0.0f);
  EXPECT_EQ(completes, 1);
}

TEST(TweenKill, FromInsideCallbacks) {
  TweenManager tweens;
  Probe<float> self, killer, victim;
  int selfCompletes = 0;
  // Declared before the tween so that the callback can capture it by reference; it is filled in by
  // the time an update runs the callback.
  TweenHandle selfHandle;
  selfHandle = tweens.to(self.get(), self.set(), 10.0f, 1.0f).onUpdate([&] { selfHandle.kill(); }).onComplete([&] {
    ++selfCompletes;
  });
  tweens.to(killer.get(), killer.set(), 10.0f, 0.5f).onComplete([&] { tweens.killById("victim"); });
  TweenHandle victimHandle = tweens.to(victim.get(), victim.set(), 10.0f, 1.0f).setId("victim");
  // In the first update self writes once and kills itself, while killer and victim both move. In
  // the second, killer reaches its 0.5 s and its onComplete kills victim, which stands later in
  // the order.
  run(tweens, 2, 0.25f);
  EXPECT_EQ(self.writes.size(), 1u);
  EXPECT_EQ(selfCompletes, 0);
  EXPECT_EQ(killer.value, 10.0f);
  EXPECT_THAT(victim.writes, ElementsAre(2.5f)) << "killed before its turn in the second update";
  EXPECT_FALSE(victimHandle.isActive());
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST(TweenKill, KillAllFromACallbackStopsTweensLaterInTheSameUpdate) {
  TweenManager tweens;
  Probe<float> first, second;
  // This tween was created first and so runs first; second is due in the same update but must not
  // be written.
  tweens.to(first.get(), first.set(), 10.0f, 1.0f).onUpdate([&] { tweens.killAll(); });
  tweens.to(second.get(), second.set(), 10.0f, 1.0f);
  tweens.update(0.5f, 0.5f);
  EXPECT_EQ(first.writes.size(), 1u);
  EXPECT_TRUE(second.writes.empty());
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST(TweenKill, CompletingItselfFromOnStartOrOnCompleteFiresOnce) {
  TweenManager tweens;
  Probe<float> a, b;
  int aCompletes = 0, bCompletes = 0;
  TweenHandle ha, hb;
  // The kill comes before the first write, so the tween jumps straight to its end.
  ha = tweens.to(a.get(), a.set(), 10.0f, 1.0f).onStart([&] { ha.kill(true); }).onComplete([&] { ++aCompletes; });
  hb = tweens.to(b.get(), b.set(), 10.0f, 0.5f).setId("b").onComplete([&] {
    ++bCompletes;
    // The tween is already completing, so neither this call nor the one by id may run onComplete
    // again; otherwise it would call itself without end.
    hb.kill(true);
    tweens.killById("b", true);
  });
  run(tweens, 3, 0.25f);
  // The 10 is the only write: the update that was under way must not add its own value, 2.5, after
  // the completion.
  EXPECT_EQ(a.writes, std::vector<float>{10.0f});
  EXPECT_EQ(aCompletes, 1);
  EXPECT_EQ(b.value, 10.0f);
  EXPECT_EQ(bCompletes, 1);
}

TEST(TweenKill, TweensMadeInACallbackStartOnTheNextUpdate) {
  TweenManager tweens;
  Probe<float> first, second;
  tweens.to(first.get(), first.set(), 1.0f, 0.5f).onComplete([&] {
    tweens.to(second.get(), second.set(), 10.0f, 1.0f);
  });
  tweens.update(0.5f, 0.5f);
  // The first tween is done and the new one already counts, although it has not been updated.
  EXPECT_EQ(tweens.activeCount(), 1);
  EXPECT_TRUE(second.writes.empty());
  tweens.update(0.25f, 0.25f);
  // Its time begins with this update: 0.25 of 1 s gives 2.5. Nothing is carried over from the
  // update that created it.
  EXPECT_THAT(second.writes, ElementsAre(2.5f));
}

TEST(TweenKill, CallbacksMayReplaceThemselves) {
  TweenManager tweens;
  Probe<float> p;
  int firstCalls = 0, secondCalls = 0;
  TweenHandle h;
  h = tweens.to(p.get(), p.set(), 1.0f, 1.0f).onUpdate([&] {
    ++firstCalls;
    // Replaces the function that is running at this moment. The new one takes over from the next
    // update, so three updates give one call to the first and two to the second.
    h.onUpdate([&] { ++secondCalls; });
  });
  run(tweens, 3, 0.25f);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 2);
}

TEST(TweenHandle, DeadHandlesAreHarmless) {
  Probe<float> p;
  int completes = 0;
  TweenHandle kept;
  EXPECT_FALSE(kept.isActive());
  kept.kill(true);  // empty handle
  {
    // Lives only in this block, so that the handle outlasts its manager.
    TweenManager tweens;
    kept = tweens.to(p.get(), p.set(), 1.0f, 0.5f).onComplete([&] { ++completes; });
    EXPECT_TRUE(kept.isActive());
    EXPECT_FALSE(kept.isStarted());
    tweens.update(1.0f, 1.0f);
    EXPECT_FALSE(kept.isActive());
    // On a finished tween the setters still chain but change nothing. If the new callback were
    // taken and fired, completes would jump by 100.
    kept.setDelay(1).setLoops(3).onComplete([&] { completes += 100; }).kill(true);
    tweens.update(1.0f, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(p.writes.size(), 1u);
    // Left unplayed, so a live tween is there when the manager goes away.
    kept = tweens.to(p.get(), p.set(), 5.0f, 0.5f);
  }
  // The manager is gone; its tweens died with it, without callbacks.
  EXPECT_FALSE(kept.isActive());
  kept.setEase(Ease::OutBack).kill(true);
  // Still the 1 from the first tween: the one heading for 5 was never written or completed.
  EXPECT_EQ(p.value, 1.0f);
}

TEST(TweenHandle, ReentrantUpdateIsIgnoredWithAWarning) {
  log::Capture logs;
  TweenManager tweens;
  Probe<float> p;
  // If the inner call advanced time, p would be past 0.25 after this single update.
  tweens.to(p.get(), p.set(), 1.0f, 1.0f).onUpdate([&] { tweens.update(1.0f, 1.0f); });
  tweens.update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(p.value, 0.25f);
  EXPECT_TRUE(logs.contains("inside a tween callback", log::Level::Warning));
}

TEST(TweenHandle, MissingAccessorsAreReportedAndMakeNoTween) {
  log::Capture logs;
  TweenManager tweens;
  Probe<float> p;
  // The type is spelled out because it can't be deduced from nullptr.
  TweenHandle a = tweens.to<float>(nullptr, p.set(), 1.0f, 1.0f);
  TweenHandle b = tweens.fade(nullptr, nullptr, 0.0f, 1.0f);
  TweenHandle c = tweens.shake(nullptr, nullptr, 1.0f, 1.0f);
  EXPECT_FALSE(a.isActive());
  EXPECT_FALSE(b.isActive());
  EXPECT_FALSE(c.isActive());
  EXPECT_EQ(tweens.activeCount(), 0);
  EXPECT_TRUE(logs.contains("to() needs both a getter and a setter", log::Level::Error));
  EXPECT_TRUE(logs.contains("shake() needs", log::Level::Error));
}

TEST(TweenAliveToken, ExpiredTokenKillsSilentlyBeforeTheSetter) {
  TweenManager tweens;
  Probe<float> p;
  auto owner = std::make_shared<int>(1);
  int callbacks = 0;
  const int key = 0;
  // The token is watched and not kept alive by the tween; otherwise the reset below would not end
  // the object and the tween would play on.
  TweenHandle h = tweens.to(p.get(), p.set(), 10.0f, 1.0f)
                      .setTarget(&key)
                      .setAliveToken(owner)
                      .onUpdate([&] { ++callbacks; })
                      .onComplete([&] { ++callbacks; });
  tweens.update(0.5f, 0.5f);
  ASSERT_EQ(p.writes.size(), 1u);
  owner.reset();  // the object died without killing its tweens
  tweens.update(0.25f, 0.25f);
  // Asking for completion after the token has expired must not write the end value or fire
  // onComplete. The one callback counted is the onUpdate of the first update.
  h.kill(true);
  tweens.update(1.0f, 1.0f);
  EXPECT_EQ(p.writes.size(), 1u);
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(tweens.isTweening(&key));
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST(TweenAliveToken, ObjectDestroyedInOnStartIsNeverWritten) {
  TweenManager tweens;
  Probe<float> p;
  auto owner = std::make_shared<int>(1);
  bool getterCalledAfterDeath = false;
  tweens
      .to<float>(
          [&] {
            // Notes whether the owner was already gone at the latest read, which would mean the
            // getter ran after onStart.
            getterCalledAfterDeath = !owner;
            return p.value;
          },
          p.set(), 1.0f, 1.0f)
      .setAliveToken(owner)
      .onStart([&] { owner.reset(); });
  // The getter runs first, then onStart ends the owner. The token therefore has to be checked
  // again between onStart and the first write, and not only at the beginning of the update.
  tweens.update(0.5f, 0.5f);
  EXPECT_FALSE(getterCalledAfterDeath);
  EXPECT_TRUE(p.writes.empty());
  EXPECT_EQ(tweens.activeCount(), 0);
}

}  // namespace
}  // namespace pim::tween
