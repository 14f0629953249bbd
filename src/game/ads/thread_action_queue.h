#pragma once
// The locked first-in first-out queue through which the ad service's thread hands work to the
// game thread. Any thread may enqueue; the game thread runs everything once per frame.

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace pim::game {

class ThreadActionQueue {
public:
  using Action = std::function<void()>;

  /// Appends an action; safe from any thread. Empty actions are kept and skipped when run.
  void enqueue(Action action);
  /// Runs every queued action in order on the calling thread, including actions enqueued while
  /// it runs; returns how many non-empty ones ran. The lock is not held while an action runs.
  int runAll();
  std::size_t size() const;

private:
  mutable std::mutex mutex_;
  std::deque<Action> actions_;
};

}  // namespace pim::game
