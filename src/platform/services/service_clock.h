#pragma once
// The time the local services wait on (load delays, banner refreshes, pacing, confirmation
// delays). In the game it is the real monotonic clock. In the harness and tests it is a manual
// clock moved on by the frame driver, one frame's unscaled time per frame, so a scripted run
// gives the same answers in the same frames on any machine.

#include <atomic>
#include <chrono>

namespace pim::services {

class ServiceClock {
public:
  enum class Mode { Real, Manual };

  explicit ServiceClock(Mode mode = Mode::Real) : mode_(mode), start_(std::chrono::steady_clock::now()) {}

  Mode mode() const { return mode_; }
  bool manual() const { return mode_ == Mode::Manual; }

  /// Seconds since the clock was made (real) or the sum of every advance (manual). Thread-safe.
  double now() const {
    if (mode_ == Mode::Manual) return manual_.load(std::memory_order_acquire);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

  /// Moves a manual clock on by `seconds` (negative values are ignored); a real clock ignores it.
  void advance(double seconds) {
    if (mode_ != Mode::Manual || !(seconds > 0)) return;
    double t = manual_.load(std::memory_order_relaxed);
    while (!manual_.compare_exchange_weak(t, t + seconds, std::memory_order_acq_rel)) {
    }
  }

private:
  Mode mode_;
  std::chrono::steady_clock::time_point start_;
  std::atomic<double> manual_{0.0};
};

}  // namespace pim::services
