#pragma once
// The basic wave shapes shared by the effects synthesiser and the music voices. An oscillator
// keeps its phase between calls; the caller sets the frequency every sample (slides, vibrato).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/audio/noise.h"

namespace pim::audio {

enum class Wave { Square, Saw, Sine, Noise, Triangle };

/// sin(2π × cycles), by polynomial: within 4e-6 of std::sin, several times faster, and the same
/// on every machine (no library differences), which keeps renders reproducible.
inline double sineOfCycles(double cycles) {
  double u = cycles - static_cast<double>(static_cast<long long>(cycles));
  if (u < 0.0) u += 1.0;
  u -= 0.5;  // sin(2πx) = -sin(2π(x - ½)), u in [-½, ½)
  if (u > 0.25) u = 0.5 - u;
  if (u < -0.25) u = -0.5 - u;
  const double z = 6.283185307179586 * u;
  const double z2 = z * z;
  return -z * (1.0 + z2 * (-1.0 / 6 + z2 * (1.0 / 120 + z2 * (-1.0 / 5040 + z2 * (1.0 / 362880)))));
}

/// Name used in sound definitions: "square", "saw", "sine", "noise", "triangle".
std::string_view waveName(Wave wave);
/// Parses a wave name; nullopt for an unknown one.
std::optional<Wave> parseWave(std::string_view name);

class Oscillator {
public:
  explicit Oscillator(Wave wave = Wave::Square, uint32_t noiseSeed = 1);

  /// Advances by one sample at `sampleRate` and returns the wave's value in [-1, 1]. Sine, saw and
  /// triangle start at 0 and rise, like a sine.
  /// `duty` (0..1) is the high part of a square wave. Noise holds 32 random values per period, so
  /// its frequency sets how bright it sounds. With `smooth` the square and saw edges are
  /// band-limited (for voices rendered without oversampling).
  float next(double frequency, double sampleRate, float duty = 0.5f, bool smooth = false);

  /// Restarts the wave at phase 0 (the noise keeps its sequence).
  void reset() { phase_ = 0.0; }
  double phase() const { return phase_; }
  void setWave(Wave wave) { wave_ = wave; }

private:
  void refillNoise();

  Wave wave_;
  double phase_ = 0.0;
  Noise noise_;
  std::array<float, 32> noiseTable_{};
};

namespace detail {

// Correction applied around a jump of a naive square or saw so the edge carries no energy above
// the sampling limit (two-sample polynomial band-limited step).
inline double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace detail

inline float Oscillator::next(double frequency, double sampleRate, float duty, bool smooth) {
  const double dt = std::clamp(frequency / sampleRate, 0.0, 0.5);
  const double p = phase_;
  double value = 0.0;
  switch (wave_) {
    case Wave::Square: {
      const double d = std::clamp(static_cast<double>(duty), 0.01, 0.99);
      value = p < d ? 1.0 : -1.0;
      if (smooth && dt > 0.0) {
        value += detail::polyBlep(p, dt);
        const double sinceFall = p >= d ? p - d : p + 1.0 - d;
        value -= detail::polyBlep(sinceFall, dt);
      }
      break;
    }
    case Wave::Saw: {
      // Rises from 0 at phase 0 and drops at phase ½, so a note starts without a jump.
      const double q = p < 0.5 ? p + 0.5 : p - 0.5;
      value = 2.0 * q - 1.0;
      if (smooth && dt > 0.0) value -= detail::polyBlep(q, dt);
      break;
    }
    case Wave::Sine:
      value = sineOfCycles(p);
      break;
    case Wave::Triangle:
      value = p < 0.25 ? 4.0 * p : (p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0);
      break;
    case Wave::Noise:
      value = noiseTable_[std::min<std::size_t>(31, static_cast<std::size_t>(p * 32.0))];
      break;
  }
  phase_ += dt;
  if (phase_ >= 1.0) {
    phase_ -= std::floor(phase_);
    if (wave_ == Wave::Noise) refillNoise();
  }
  return static_cast<float>(value);
}

}  // namespace pim::audio
