#pragma once
// Timed sequences: "wait n seconds, then act". Timers run on the game thread after Update;
// game-time timers stand still while the time scale is 0, unscaled ones do not.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pim {

enum class TimeKind { Game, Unscaled };

/// Identifies a scheduled action; cancel through the Scheduler. 0 is "none".
using TimerHandle = uint64_t;

class Scheduler {
public:
  /// Runs `action` once `seconds` have passed. With an `owner` token the action is dropped
  /// silently if the owner is gone by then (pass a component's lifeToken().watch()).
  TimerHandle after(float seconds, std::function<void()> action, TimeKind kind = TimeKind::Game,
                    std::weak_ptr<void> owner = {});
  /// Runs `action` every `interval` seconds until cancelled (or the owner is gone).
  TimerHandle every(float interval, std::function<void()> action, TimeKind kind = TimeKind::Game,
                    std::weak_ptr<void> owner = {});
  /// Cancels a pending action; returns false if it already ran or never existed.
  bool cancel(TimerHandle handle);
  bool pending(TimerHandle handle) const;
  void cancelAll();
  size_t size() const;

  /// Advances both clocks and runs what fell due, in order of due time (ties: order of
  /// scheduling). Actions scheduled while running wait for a later update.
  void update(float gameDelta, float unscaledDelta);

private:
  struct Entry {
    TimerHandle handle;
    double due;
    float interval;  // > 0 for repeating actions
    TimeKind kind;
    bool owned;
    std::weak_ptr<void> owner;
    std::function<void()> action;
  };
  TimerHandle add(float seconds, float interval, std::function<void()> action, TimeKind kind,
                  std::weak_ptr<void> owner);

  std::vector<Entry> entries_;
  double gameClock_ = 0;
  double unscaledClock_ = 0;
  TimerHandle next_ = 1;
};

}  // namespace pim
