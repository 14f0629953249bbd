#pragma once
// Internal: the state machine behind every tween handle. A record counts its delay, then plays
// `loops` passes of `duration()` seconds and tells the concrete kind (value, shake, sequence)
// where it is through capture() and apply(). Handles hold weak references; the manager or the
// enclosing sequence owns the record.

#include <functional>
#include <memory>
#include <string>

#include "platform/tween/ease.h"
#include "platform/tween/tween_types.h"

namespace pim::tween::detail {

class TweenRecord {
public:
  /// Everything a handle can configure. Meant to be set before the tween's first update.
  struct Settings {
    Ease ease = Ease::Linear;
    double delay = 0;
    int loops = 1;  ///< -1 = endless
    LoopType loopType = LoopType::Restart;
    std::string id;
    const void* target = nullptr;
    std::weak_ptr<void> aliveToken;
    bool hasAliveToken = false;
    bool independent = false;  ///< driven by unscaled time
    bool relative = false;     ///< end value is an offset from the start value
    Callback onStart, onUpdate, onStepComplete, onComplete;
  };

  TweenRecord() = default;
  virtual ~TweenRecord() = default;
  TweenRecord(const TweenRecord&) = delete;
  TweenRecord& operator=(const TweenRecord&) = delete;

  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }

  /// Moves the tween forward by `dt` seconds, firing callbacks on the way. A started tween
  /// ignores a zero step (frozen game time).
  void advance(double dt);
  /// Stops the tween; with `complete` it first lands on its end value and fires onComplete.
  void kill(bool complete);
  /// Puts a finished tween back to its very start for another pass of an enclosing sequence;
  /// the captured start value is kept and onStart does not fire again.
  void rewind();

  /// Alive: neither killed nor finished.
  bool isActive() const { return !dead_ && !finished_; }
  bool isDead() const { return dead_; }
  bool isStarted() const { return started_; }
  /// True once an update reached the record (delay counting included).
  bool wasTouched() const { return touched_; }
  bool isNested() const { return nested_; }
  /// Marks the record as owned by a sequence: finishing no longer kills it.
  void setNested() { nested_ = true; }

  /// Seconds of one loop.
  virtual double duration() = 0;
  /// Seconds from the first update to the end: delay plus every loop (one loop if endless).
  double length() { return settings_.delay + duration() * (settings_.loops > 0 ? settings_.loops : 1); }
  /// Visits the records this one contains (a sequence's tweens).
  virtual void forEachChild(const std::function<void(const std::shared_ptr<TweenRecord>&)>& fn) { (void)fn; }

protected:
  /// Called once when the delay ends: read the start value, resolve relative ends.
  virtual void capture() = 0;
  /// Sets the value for `loopTime` seconds into loop number `loop` (0-based).
  virtual void apply(long long loop, double loopTime) = 0;
  /// Extra work of rewind() for kinds that hold children.
  virtual void onRewind() {}
  /// Called once when the record dies (killed, expired or finished at top level).
  virtual void onDeath() {}

private:
  bool begin();
  void finish();
  void markDead();
  bool tokenExpired() const { return settings_.hasAliveToken && settings_.aliveToken.expired(); }
  /// Runs `cb` if set; false when the tween died during it.
  bool fire(const Callback& cb);

  Settings settings_;
  bool dead_ = false;
  bool finished_ = false;
  bool started_ = false;
  bool touched_ = false;
  bool captured_ = false;
  bool nested_ = false;
  double delayElapsed_ = 0;
  double loopTime_ = 0;
  long long loopIndex_ = 0;
};

}  // namespace pim::tween::detail
