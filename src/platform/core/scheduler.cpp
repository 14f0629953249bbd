/*
 * Runs callbacks once their delay has passed on the game or the unscaled clock. Scheduling stores
 * an entry with an absolute due time, and cancelling only empties its action. Emptied entries stay
 * in the list until the end of the next update, so a running action can cancel others without
 * erasing anything.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

namespace pim {

TimerHandle Scheduler::add(float seconds, float interval, std::function<void()> action, TimeKind kind,
                           std::weak_ptr<void> owner) {
  double now = kind == TimeKind::Game ? gameClock_ : unscaledClock_;
  // A weak_ptr that ever pointed somewhere orders differently from an empty one, even expired.
  const std::weak_ptr<void> empty;
  bool owned = owner.owner_before(empty) || empty.owner_before(owner);
  TimerHandle h = next_++;
  entries_.push_back({h, now + std::max(0.0f, seconds), interval, kind, owned, std::move(owner), std::move(action)});
  return h;
}

TimerHandle Scheduler::after(float seconds, std::function<void()> action, TimeKind kind, std::weak_ptr<void> owner) {
  return add(seconds, 0, std::move(action), kind, std::move(owner));
}

// The first run comes one interval from now. The floor keeps a zero or negative interval above 0,
// without which the entry would count as one-shot.
TimerHandle Scheduler::every(float interval, std::function<void()> action, TimeKind kind, std::weak_ptr<void> owner) {
  return add(interval, std::max(interval, 1e-4f), std::move(action), kind, std::move(owner));
}

bool Scheduler::cancel(TimerHandle handle) {
  for (auto& e : entries_)
    if (e.handle == handle && e.action) {
      e.action = nullptr;
      return true;
    }
  return false;
}

bool Scheduler::pending(TimerHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.handle == handle && e.action; });
}

void Scheduler::cancelAll() {
  for (auto& e : entries_) e.action = nullptr;
}

size_t Scheduler::size() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.action != nullptr; }));
}

void Scheduler::update(float gameDelta, float unscaledDelta) {
  gameClock_ += gameDelta;
  unscaledClock_ += unscaledDelta;

  // Collect what is due now; actions added while running are not part of this pass.
  struct Due {
    double due;
    TimerHandle handle;
  };
  std::vector<Due> due;
  for (const auto& e : entries_) {
    double now = e.kind == TimeKind::Game ? gameClock_ : unscaledClock_;
    // The tolerance absorbs rounding in the summed frame times.
    if (e.action && e.due <= now + 1e-9) due.push_back({e.due, e.handle});
  }
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.due != b.due ? a.due < b.due : a.handle < b.handle; });

  for (const Due& d : due) {
    // Found again by handle, because an earlier action may have grown the vector and invalidated
    // iterators.
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.handle == d.handle; });
    if (it == entries_.end() || !it->action) continue;  // cancelled by an earlier action
    if (it->owned && it->owner.expired()) {
      it->action = nullptr;
      continue;
    }
    // Copied because the action may cancel itself or add entries, which could destroy the stored
    // function mid-call.
    std::function<void()> action = it->action;
    if (it->interval > 0) {
      // One run per update, without drift: interval 0.1, due 0.1, clock 0.35 runs once and moves
      // to 0.2, still due next update.
      it->due += it->interval;
    } else {
      it->action = nullptr;
    }
    action();  // may add entries: `it` is not used after this
  }
  std::erase_if(entries_, [](const Entry& e) { return !e.action; });
}

}  // namespace pim
