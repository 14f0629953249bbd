// Work handed from the ad service's thread to the game thread: every action runs on the game
// thread, in the order the service raised it, with the service thread running freely. Run this
// program under ThreadSanitizer (-DPIM_TSAN=ON) to check the locking.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "ads_fixture.h"
#include "game/ads/thread_action_queue.h"

namespace pim::ads::testing {
namespace {

TEST(ThreadHandoffTest, ActionsFromAnotherThreadRunHereInOrder) {
  game::ThreadActionQueue queue;
  constexpr int kActions = 20000;
  std::vector<int> seen;
  seen.reserve(kActions);
  const std::thread::id game = std::this_thread::get_id();
  bool allOnGameThread = true;
  std::thread service([&] {
    for (int i = 0; i < kActions; ++i) {
      queue.enqueue([&seen, &allOnGameThread, game, i] {
        allOnGameThread = allOnGameThread && std::this_thread::get_id() == game;
        seen.push_back(i);
      });
      if (i % 1000 == 0) queue.enqueue(nullptr);  // empty actions are skipped
    }
  });
  // The game thread drains "every frame" while the service thread is still enqueuing.
  while (static_cast<int>(seen.size()) < kActions) {
    queue.runAll();
    std::this_thread::yield();
  }
  service.join();
  queue.runAll();
  ASSERT_EQ(static_cast<int>(seen.size()), kActions);
  for (int i = 0; i < kActions; ++i) ASSERT_EQ(seen[static_cast<size_t>(i)], i);
  EXPECT_TRUE(allOnGameThread);
}

TEST(ThreadHandoffTest, ActionsQueuedWhileDrainingRunInTheSameDrain) {
  game::ThreadActionQueue queue;
  std::vector<int> order;
  queue.enqueue([&] {
    order.push_back(1);
    queue.enqueue([&] { order.push_back(3); });
  });
  queue.enqueue([&] { order.push_back(2); });
  EXPECT_EQ(queue.runAll(), 3);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// The whole rewarded flow with the service on the real clock: its thread answers whenever it
// likes while the game thread runs frames.
class RealClockTest : public AdsTest {};

TEST_F(RealClockTest, RewardedFlowArrivesOnTheGameThreadInOrder) {
  auto settings = quickSettings();
  settings.ads.initDelaySeconds = 0;
  settings.ads.loadDelaySeconds = 0;
  settings.ads.videoSeconds = 0;
  settings.ads.outcome = services::AdOutcome::Watch;
  start(settings, PIM_SOURCE_DIR "/assets", services::ServiceClock::Mode::Real);
  makeAdObjects();
  local->publisher().initialize();
  const std::thread::id game = std::this_thread::get_id();
  std::vector<std::string> order;
  bool onGameThread = true;
  auto note = [&](const char* what) {
    return [&, what] {
      onGameThread = onGameThread && std::this_thread::get_id() == game;
      order.push_back(what);
    };
  };
  auto waitFor = [&](const std::function<bool()>& done) {
    // Bounded by the number of frames, not by time: a slow machine only takes more frames.
    for (int i = 0; i < 200000 && !done(); ++i) {
      engine->frame(kFrame);
      std::this_thread::yield();
    }
    return done();
  };
  ASSERT_TRUE(waitFor([&] { return manager->mediationInitialized && controller->rewardedAdLoaded; }));
  for (int round = 0; round < 3; ++round) {
    order.clear();
    manager->ShowRewarded(note("success"), note("failure"), note("close"), note("displayFailure"));
    ASSERT_TRUE(waitFor([&] { return !order.empty() && order.back() == "close"; }));
    EXPECT_EQ(order, (std::vector<std::string>{"success", "close"})) << "round " << round;
    ASSERT_TRUE(waitFor([&] { return controller->rewardedAdLoaded; }));
  }
  EXPECT_TRUE(onGameThread);
}

}  // namespace
}  // namespace pim::ads::testing
