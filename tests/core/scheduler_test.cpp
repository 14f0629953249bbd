/*
 * Checks three small utilities without running an engine: a scheduler whose clock moves only by
 * what each test passes to update, an event whose subscribers change while it is raised, and a
 * seeded random generator.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/event.h"
#include "platform/core/random.h"
#include "platform/core/scheduler.h"

namespace pim {
namespace {

TEST(Scheduler, RunsInDueOrderAndCancels) {
  Scheduler s;
  std::vector<int> order;
  s.after(0.3f, [&] { order.push_back(3); });
  s.after(0.1f, [&] { order.push_back(1); });
  TimerHandle h = s.after(0.2f, [&] { order.push_back(2); });
  s.after(0.1f, [&] { order.push_back(11); });
  EXPECT_TRUE(s.cancel(h));
  EXPECT_FALSE(s.cancel(h));
  s.update(0.05f, 0.05f);
  EXPECT_TRUE(order.empty());
  s.update(1.0f, 1.0f);
  // 1 and 11 are due at the same time, so they run in the order they were added.
  EXPECT_EQ(order, (std::vector<int>{1, 11, 3}));
  EXPECT_EQ(s.size(), 0u);
}

TEST(Scheduler, OwnerGoneDropsTheActionAndNestedSchedulingWaits) {
  Scheduler s;
  int ran = 0;
  auto owner = std::make_shared<int>(1);
  s.after(0.1f, [&] { ++ran; }, TimeKind::Game, owner);
  // This drops the last strong reference, so the scheduler must not keep the owner alive itself.
  owner.reset();
  // The inner action has no delay, yet it waits for the next update.
  s.after(0, [&] { s.after(0, [&] { ran += 10; }); });
  s.update(0.2f, 0.2f);
  EXPECT_EQ(ran, 0);
  s.update(0, 0);
  EXPECT_EQ(ran, 10);
}

TEST(Scheduler, RepeatingTimers) {
  Scheduler s;
  int ticks = 0;
  TimerHandle h = s.every(0.25f, [&] { ++ticks; });
  for (int i = 0; i < 10; ++i) s.update(0.1f, 0.1f);
  // Ten steps of 0.1 make 1.0, which holds four periods of 0.25.
  EXPECT_EQ(ticks, 4);
  s.cancel(h);
  s.update(1, 1);
  EXPECT_EQ(ticks, 4);
}

TEST(Event, UnsubscribeWhileRaising) {
  Event<int> ev;
  int a = 0, b = 0;
  int idB = 0;
  ev.subscribe([&](int v) {
    a += v;
    ev.unsubscribe(idB);
  });
  idB = ev.subscribe([&](int v) { b += v; });
  ev.invoke(2);
  ev.invoke(3);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(ev.size(), 1u);
}

TEST(Random, RangesAndSeeds) {
  Random r(7), same(7);
  for (int i = 0; i < 20000; ++i) {
    int v = r.range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);  // integer upper bound excluded
    float f = r.range(0.0f, 1.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    same.range(0, 3);
    same.range(0.0f, 1.0f);
  }
  // Both generators made identical calls, so they remain in step.
  EXPECT_EQ(r.range(0, 1000), same.range(0, 1000));
  EXPECT_EQ(r.range(5, 5), 5);
}

}  // namespace
}  // namespace pim
