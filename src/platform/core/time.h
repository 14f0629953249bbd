#pragma once
// Frame and fixed-step clocks of the runtime.

#include <algorithm>
#include <cstdint>

namespace pim {

class Time {
public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 0.333f;
  /// The time scale never goes above this (a larger request is clamped).
  static constexpr float kMaximumTimeScale = 100.0f;
  /// A frame runs at most this many fixed steps (one second of game time); game time beyond
  /// them is dropped rather than caught up later, so a huge time scale or a stalled frame can
  /// never make one frame run for ever.
  static constexpr int kMaximumFixedStepsPerFrame = 50;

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
  /// 0 pauses: no fixed steps run and game-time timers and tweens stand still. Negative and
  /// not-a-number scales count as 0; scales above kMaximumTimeScale are clamped to it.
  void setTimeScale(float scale) {
    timeScale_ = scale > 0 ? std::min(scale, kMaximumTimeScale) : 0.0f;
  }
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
