/*
 * Each action is taken off under the mutex but called after it is released, so an action may
 * enqueue another without deadlock; one that keeps re-enqueueing itself keeps runAll looping.
 */
#include "game/ads/thread_action_queue.h"

#include <utility>

namespace pim::game {

void ThreadActionQueue::enqueue(Action action) {
  std::lock_guard lock(mutex_);
  actions_.push_back(std::move(action));
}

int ThreadActionQueue::runAll() {
  int ran = 0;
  for (;;) {
    Action action;
    {
      std::lock_guard lock(mutex_);
      if (actions_.empty()) return ran;
      action = std::move(actions_.front());
      actions_.pop_front();
    }
    if (!action) continue;
    action();
    ++ran;
  }
}

std::size_t ThreadActionQueue::size() const {
  std::lock_guard lock(mutex_);
  return actions_.size();
}

}  // namespace pim::game
