#pragma once
// Frame and fixed-step clocks of the runtime.

#include <algorithm>
#include <cstdint>

namespace pim {

class Time {
public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 0.333f;

  /// Game time of this frame (real frame time, capped, times the time scale). Inside
  /// FixedUpdate and physics callbacks it is the fixed step, as per-step code expects.
  float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  /// Real time of this frame, not scaled and not capped.
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return kFixedDeltaTime; }
  /// Game time since start (sum of scaled frame times).
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  /// 0 pauses: no fixed steps run and game-time timers and tweens stand still.
  void setTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }
  int frameCount() const { return frameCount_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  bool inFixedStep() const { return inFixedStep_; }

private:
  friend class Engine;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedAccumulator_ = 0;
  float timeScale_ = 1;
  int frameCount_ = 0;
  int targetFrameRate_ = 60;
  bool inFixedStep_ = false;
};

}  // namespace pim
