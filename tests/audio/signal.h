#pragma once
// Small measurements on rendered samples for the audio tests.

#include <cmath>
#include <cstddef>
#include <span>

namespace pim::audio::test {

/// Sign changes per second in samples [from, to) of a mono signal at 44100 Hz.
inline double crossingsPerSecond(std::span<const float> s, std::size_t from, std::size_t to) {
  if (to > s.size()) to = s.size();
  if (to <= from + 1) return 0.0;
  std::size_t n = 0;
  for (std::size_t i = from + 1; i < to; ++i)
    if ((s[i] >= 0.0f) != (s[i - 1] >= 0.0f)) ++n;
  return static_cast<double>(n) * 44100.0 / static_cast<double>(to - from);
}

/// Root mean square of samples [from, to).
inline double rmsOf(std::span<const float> s, std::size_t from, std::size_t to) {
  if (to > s.size()) to = s.size();
  if (to <= from) return 0.0;
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

inline std::size_t at(double seconds) { return static_cast<std::size_t>(seconds * 44100.0); }

}  // namespace pim::audio::test
