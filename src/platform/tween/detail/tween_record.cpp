#include "platform/tween/detail/tween_record.h"

#include <algorithm>
#include <cmath>

namespace pim::tween::detail {

bool TweenRecord::fire(const Callback& cb) {
  if (cb) {
    // A copy, so a callback that replaces itself through its handle does not destroy the
    // function that is running.
    Callback call = cb;
    call();
  }
  return !dead_;
}

void TweenRecord::markDead() {
  if (dead_) return;
  dead_ = true;
  onDeath();
}

bool TweenRecord::begin() {
  started_ = true;
  if (captured_) return true;
  captured_ = true;
  capture();
  if (!fire(settings_.onStart)) return false;
  // onStart may have destroyed what the setter writes to.
  if (tokenExpired()) {
    markDead();
    return false;
  }
  return true;
}

void TweenRecord::finish() {
  finished_ = true;
  if (!nested_) markDead();
  fire(settings_.onComplete);
}

void TweenRecord::advance(double dt) {
  if (dead_ || finished_) return;
  if (tokenExpired()) {
    markDead();
    return;
  }
  dt = std::max(dt, 0.0);
  if (started_ && dt == 0.0) return;
  touched_ = true;
  if (!started_) {
    delayElapsed_ += dt;
    if (delayElapsed_ < settings_.delay) return;
    dt = delayElapsed_ - settings_.delay;
    if (!begin()) return;
  }

  const double dur = duration();
  const int loops = settings_.loops;
  if (dur <= 0.0) {
    // Instant tween: one step straight to the end, whatever the loop count.
    loopIndex_ = 0;
    apply(0, 0.0);
    if (dead_ || !fire(settings_.onUpdate) || !fire(settings_.onStepComplete)) return;
    finish();
    return;
  }

  const double time = loopTime_ + dt;
  const auto passed = static_cast<long long>(std::floor(time / dur));
  if (loops > 0 && loopIndex_ + passed >= loops) {
    const long long steps = loops - loopIndex_;
    loopIndex_ = loops - 1;
    loopTime_ = dur;
    apply(loopIndex_, dur);
    if (dead_ || !fire(settings_.onUpdate)) return;
    for (long long i = 0; i < steps; ++i) {
      if (!fire(settings_.onStepComplete)) return;
    }
    finish();
    return;
  }
  loopIndex_ += passed;
  loopTime_ = time - static_cast<double>(passed) * dur;
  apply(loopIndex_, loopTime_);
  if (dead_ || !fire(settings_.onUpdate)) return;
  for (long long i = 0; i < passed; ++i) {
    if (!fire(settings_.onStepComplete)) return;
  }
}

void TweenRecord::kill(bool complete) {
  if (dead_) return;
  if (!complete || finished_ || tokenExpired()) {
    markDead();
    return;
  }
  if (!started_ && !begin()) return;
  const double dur = std::max(duration(), 0.0);
  // The end of the last loop; an endless tween stops at the end of the loop it is in.
  loopIndex_ = (settings_.loops > 0 && dur > 0.0) ? settings_.loops - 1 : loopIndex_;
  loopTime_ = dur;
  apply(loopIndex_, dur);
  if (dead_) return;
  finished_ = true;
  markDead();
  fire(settings_.onComplete);
}

void TweenRecord::rewind() {
  if (dead_) return;
  finished_ = false;
  started_ = false;
  touched_ = false;
  delayElapsed_ = 0;
  loopTime_ = 0;
  loopIndex_ = 0;
  onRewind();
}

}  // namespace pim::tween::detail
