/*
 * Maps wave shapes to their definition names and back, and refills the oscillator's table of noise
 * values.
 */
#include "platform/audio/oscillator.h"

#include <algorithm>
#include <cmath>

namespace pim::audio {

std::string_view waveName(Wave wave) {
  switch (wave) {
    case Wave::Square:
      return "square";
    case Wave::Saw:
      return "saw";
    case Wave::Sine:
      return "sine";
    case Wave::Noise:
      return "noise";
    case Wave::Triangle:
      return "triangle";
  }
  return "square";
}

std::optional<Wave> parseWave(std::string_view name) {
  // Matching through waveName() keeps both directions in step; the comparison is exact, including
  // case.
  for (Wave w : {Wave::Square, Wave::Saw, Wave::Sine, Wave::Noise, Wave::Triangle})
    if (waveName(w) == name) return w;
  return std::nullopt;
}

// next() refills the table only when a period ends, so the first period needs it filled here.
Oscillator::Oscillator(Wave wave, uint32_t noiseSeed) : wave_(wave), noise_(noiseSeed) { refillNoise(); }

void Oscillator::refillNoise() {
  for (float& v : noiseTable_) v = noise_.next();
}

}  // namespace pim::audio
