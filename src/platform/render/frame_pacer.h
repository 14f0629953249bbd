#pragma once
// Holds frames to a target rate when nothing else does (vsync off or unavailable): each frame
// gets a deadline one period after the previous one and the pacer sleeps until it. A frame that
// runs late does not make the next ones rush to catch up; the schedule restarts from now.

#include <functional>

namespace pim::render {

class FramePacer {
public:
  using Clock = std::function<double()>;      ///< seconds, monotonic
  using Sleep = std::function<void(double)>;  ///< sleeps about this many seconds

  /// Paces to `framesPerSecond` with the real clock (SDL's performance counter) and SDL_Delay.
  explicit FramePacer(double framesPerSecond);
  /// Same with an injected clock and sleep (tests).
  FramePacer(double framesPerSecond, Clock clock, Sleep sleep);

  /// Target rate; 0 or less turns pacing off.
  void setTargetRate(double framesPerSecond);
  double targetRate() const { return rate_; }

  /// Called once per frame after presenting: sleeps until this frame's deadline. Returns the
  /// seconds it slept (0 when pacing is off or the frame was late).
  double wait();

private:
  double rate_;
  Clock clock_;
  Sleep sleep_;
  double next_ = -1;  // deadline of the coming frame, -1 before the first frame
};

}  // namespace pim::render
