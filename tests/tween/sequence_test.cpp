// Sequences: placement on the timeline, loops, completion, kills and refusals.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "tween_probe.h"

namespace pim::tween {
namespace {

using ::testing::ElementsAre;
using testing::Probe;
using testing::run;

// Timeline: a [0, 1], b joins a [0, 0.5], gap [1, 1.5], callback at 1.5, c [1.5, 2.5].
struct Timeline {
  // Declared first because the constructor makes the tweens and the sequence from it.
  TweenManager tweens;
  Probe<float> a, b, c;
  std::vector<std::string> events;
  Sequence seq;
  // The callbacks capture this, so a Timeline must stay where it was built; copying or moving it
  // would leave them writing to the old object.
  Timeline() {
    seq = tweens.sequence();
    seq.append(tweens.to(a.get(), a.set(), 10.0f, 1.0f).onComplete([this] { events.push_back("a"); }))
        .join(tweens.to(b.get(), b.set(), 10.0f, 0.5f).onComplete([this] { events.push_back("b"); }))
        .appendInterval(0.5f)
        .appendCallback([this] { events.push_back("call"); })
        .append(tweens.to(c.get(), c.set(), 10.0f, 1.0f).onComplete([this] { events.push_back("c"); }));
    seq.onStepComplete([this] { events.push_back("seq-step"); }).onComplete([this] { events.push_back("seq"); });
  }
};

TEST(Sequence, PlacesItemsOnOneTimeline) {
  Timeline t;
  EXPECT_EQ(t.tweens.activeCount(), 1) << "the sequence counts once";
  // Two steps of 0.25 s put the clock at 0.5: a is halfway to 10 and b, which lasts 0.5 s, has
  // just ended.
  run(t.tweens, 2, 0.25f);  // 0.5
  EXPECT_FLOAT_EQ(t.a.value, 5.0f);
  EXPECT_EQ(t.b.value, 10.0f);
  // An item isn't written before its turn, not even with its start value.
  EXPECT_TRUE(t.c.writes.empty());
  run(t.tweens, 3, 0.25f);  // 1.25: in the gap
  EXPECT_EQ(t.a.value, 10.0f);
  // b comes first here because it ends at 0.5 and a only at 1.0, in separate updates.
  EXPECT_THAT(t.events, ElementsAre("b", "a"));
  run(t.tweens, 1, 0.25f);  // 1.5: the callback and the start of c
  EXPECT_THAT(t.events, ElementsAre("b", "a", "call"));
  // The clock lands exactly on c's start, so c is written once at progress 0.
  EXPECT_THAT(t.c.writes, ElementsAre(0.0f));
  run(t.tweens, 4, 0.25f);  // 2.5
  EXPECT_EQ(t.c.value, 10.0f);
  EXPECT_THAT(t.events, ElementsAre("b", "a", "call", "c", "seq-step", "seq"));
  EXPECT_EQ(t.tweens.activeCount(), 0);
}

TEST(Sequence, OneHugeStepPlaysEverythingInOrder) {
  Timeline t;
  t.tweens.update(10.0f, 10.0f);
  EXPECT_EQ(t.a.value, 10.0f);
  EXPECT_EQ(t.b.value, 10.0f);
  EXPECT_EQ(t.c.value, 10.0f);
  // Within a single step the items are played out one after another in the order they were added,
  // so a completes before b although b is shorter. Small steps give "b", "a" instead.
  EXPECT_THAT(t.events, ElementsAre("a", "b", "call", "c", "seq-step", "seq"));
}

TEST(Sequence, LoopsReplayTheTimelineAndKeepCapturedStarts) {
  Timeline t;
  t.seq.setLoops(2);
  // 11 * 0.25 = 2.75 and one pass lasts 2.5, so 0.25 s of the second pass has played: a is at a
  // quarter, 2.5, and b at half, 5. c keeps its 10 until its turn comes again.
  run(t.tweens, 11, 0.25f);  // 2.75: a quarter second into the second pass
  EXPECT_FLOAT_EQ(t.a.value, 2.5f) << "a replays from the start it captured the first time";
  EXPECT_FLOAT_EQ(t.b.value, 5.0f);
  EXPECT_EQ(t.c.value, 10.0f);
  run(t.tweens, 9, 0.25f);  // 5.0
  // The step callback fires after each pass, the completion only once after the last.
  EXPECT_THAT(t.events, ElementsAre("b", "a", "call", "c", "seq-step", "b", "a", "call", "c", "seq-step", "seq"));
}

TEST(Sequence, ChildReadsItsStartWhenItsTurnComes) {
  TweenManager tweens;
  Probe<float> p{1, {}};
  Sequence seq = tweens.sequence();
  seq.append(tweens.to(p.get(), p.set(), 5.0f, 0.5f)).append(tweens.to(p.get(), p.set(), 3.0f, 0.5f).setDelay(0.5f));
  run(tweens, 6, 0.25f);  // 0.5 first tween, 0.5 delay, 0.5 second tween
  // The first tween goes from 1 to 5 by way of 3. Nothing is written during the delay at 0.75. At
  // 1.0 the second tween reads 5 as its start and writes it, then passes 4 on its way to 3. Had it
  // read its start when it was built, it would have started from 1.
  EXPECT_THAT(p.writes, ElementsAre(3.0f, 5.0f, 5.0f, 4.0f, 3.0f));
}

TEST(Sequence, CompletingPlaysTheRestNow) {
  Timeline t;
  t.tweens.update(0.25f, 0.25f);
  // Only 0.25 s has played, so c hasn't started yet; completing must start and finish it too. The
  // expected events hold "seq" but no "seq-step", unlike a normal run to the end.
  t.seq.kill(true);
  EXPECT_EQ(t.a.value, 10.0f);
  EXPECT_EQ(t.c.value, 10.0f);
  // Items that start together are played out in the order they were added.
  EXPECT_THAT(t.events, ElementsAre("a", "b", "call", "c", "seq"));
  EXPECT_EQ(t.tweens.activeCount(), 0);
}

TEST(Sequence, KillByTargetReachesInsideAndTheRestPlaysOn) {
  TweenManager tweens;
  Probe<float> a, b;
  // Only the address matters; it serves as the target key.
  const int objA = 0;
  Sequence seq = tweens.sequence();
  TweenHandle ha = tweens.to(a.get(), a.set(), 10.0f, 1.0f).setTarget(&objA);
  seq.append(ha).join(tweens.to(b.get(), b.set(), 10.0f, 1.0f));
  tweens.update(0.25f, 0.25f);
  EXPECT_TRUE(tweens.isTweening(&objA));
  tweens.killByTarget(&objA);
  tweens.update(0.25f, 0.25f);
  EXPECT_FALSE(ha.isActive());
  EXPECT_FALSE(tweens.isTweening(&objA));
  // a stays where the first update left it, while b goes on to 0.5 s and 5.
  EXPECT_FLOAT_EQ(a.value, 2.5f);
  EXPECT_FLOAT_EQ(b.value, 5.0f);
  EXPECT_TRUE(seq.isActive());
}

TEST(Sequence, KillingTheSequenceKillsWhatItHolds) {
  TweenManager tweens;
  Probe<float> a;
  Sequence seq = tweens.sequence();
  TweenHandle ha = tweens.to(a.get(), a.set(), 10.0f, 1.0f).setId("inner");
  seq.append(ha).setId("outer");
  tweens.update(0.25f, 0.25f);
  EXPECT_TRUE(tweens.isTweening("inner"));
  tweens.killById("outer");
  EXPECT_FALSE(ha.isActive());
  EXPECT_FALSE(tweens.isTweening("inner"));
  tweens.update(0.25f, 0.25f);
  // The one write is from before the kill, so the held tween did not go on alone.
  EXPECT_EQ(a.writes.size(), 1u);
}

TEST(Sequence, NestsInsideAnotherSequence) {
  TweenManager tweens;
  Probe<float> a, b;
  Sequence inner = tweens.sequence();
  // Two loops of 0.5 s make the inner sequence 1 s long, so b starts at 1.0. At 0.75 a is halfway
  // through its second loop, and at 1.25 b is halfway through its only one.
  inner.append(tweens.to(a.get(), a.set(), 10.0f, 0.5f)).setLoops(2);
  Sequence outer = tweens.sequence();
  outer.append(inner).append(tweens.to(b.get(), b.set(), 10.0f, 0.5f));
  run(tweens, 1, 0.75f);
  EXPECT_FLOAT_EQ(a.value, 5.0f);
  EXPECT_TRUE(b.writes.empty());
  run(tweens, 1, 0.5f);
  EXPECT_EQ(a.value, 10.0f);
  EXPECT_FLOAT_EQ(b.value, 5.0f);
  // The inner sequence and both tweens are counted as part of the outer one.
  EXPECT_EQ(tweens.activeCount(), 1);
}

TEST(Sequence, RefusesWhatItCannotPlay) {
  log::Capture logs;
  TweenManager tweens;
  Probe<float> a, b;
  Probe<float> c;
  // Never given to a sequence, so the update below starts it on its own and makes it unfit for
  // appending.
  TweenHandle running = tweens.to(a.get(), a.set(), 1.0f, 1.0f);
  Sequence seq = tweens.sequence();
  seq.append(tweens.to(c.get(), c.set(), 1.0f, 1.0f));
  tweens.update(0.25f, 0.25f);
  Sequence fresh = tweens.sequence();
  fresh.append(running);                                // already playing on its own
  fresh.append(fresh);                                  // itself
  seq.append(tweens.to(b.get(), b.set(), 1.0f, 1.0f));  // seq has started
  EXPECT_EQ(logs.count("item refused"), 3);
  EXPECT_TRUE(logs.contains("already started playing on its own"));
  EXPECT_TRUE(logs.contains("cannot contain itself"));
  EXPECT_TRUE(logs.contains("the sequence has already started"));
  tweens.update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(a.value, 0.5f) << "the refused tween plays on by itself";
  // b was created after the first update, so it has played only 0.25 s where a and c have played
  // 0.5 s.
  EXPECT_FLOAT_EQ(b.value, 0.25f);
  EXPECT_FLOAT_EQ(c.value, 0.5f);
}

}  // namespace
}  // namespace pim::tween
