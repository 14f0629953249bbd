/*
 * Computes a value from the loop number and the time inside the loop, then hands it to the setter.
 * Each update starts again from the captured ends instead of adding to the last value, so rounding
 * errors do not build up.
 */
#pragma once
// Internal: a tween of one value reached through a getter and a setter.

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/tween/detail/tween_record.h"
#include "platform/tween/detail/value_ops.h"

namespace pim::tween::detail {

template <TweenValue T>
class ValueTween final : public TweenRecord {
public:
  /// Without `from` the start value is read from `get` when the delay ends.
  ValueTween(Getter<T> get, Setter<T> set, T end, double duration, std::optional<T> from)
      : get_(std::move(get)), set_(std::move(set)), endInput_(end), duration_(std::max(duration, 0.0)) {
    if (from) {
      from_ = *from;
      hasFrom_ = true;
    }
  }

  double duration() override { return duration_; }

protected:
  void capture() override {
    if (!hasFrom_) from_ = get_();
    // With a start of 2 and an end input of 3, a relative tween ends at 5.
    end_ = settings().relative ? add(from_, endInput_) : endInput_;
  }

  void apply(long long loop, double loopTime) override {
    // A zero duration counts as complete, so the single apply(0, 0.0) of an instant tween lands on
    // the end.
    const double t = duration_ > 0.0 ? std::clamp(loopTime / duration_, 0.0, 1.0) : 1.0;
    const LoopType type = settings().loopType;
    const bool backwards = type == LoopType::Yoyo && loop % 2 != 0;
    const float e = evaluate(settings().ease, static_cast<float>(backwards ? 1.0 - t : t));
    if (type == LoopType::Incremental && loop > 0) {
      // Each loop continues where the previous one ended: from 10 to 15, loop 2 at e = 0.5 gives
      // 10 + 5 * 2.5 = 22.5.
      set_(add(from_, scaled(sub(end_, from_), static_cast<float>(loop) + e)));
    } else {
      set_(mix(from_, end_, e));
    }
  }

private:
  Getter<T> get_;
  Setter<T> set_;
  T endInput_;
  T from_{};
  T end_{};
  bool hasFrom_ = false;
  double duration_;
};

}  // namespace pim::tween::detail
