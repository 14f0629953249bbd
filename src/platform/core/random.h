#pragma once
// Seedable random numbers. Float ranges include the upper bound; integer ranges exclude it,
// as the game's rules assume.

#include <cstdint>
#include <random>

namespace pim {

class Random {
public:
  explicit Random(uint32_t seed = 5489u) : engine_(seed) {}

  void seed(uint32_t seed) { engine_.seed(seed); }

  /// Uniform in [0, 1], both ends included.
  float value() { return static_cast<float>(engine_()) / static_cast<float>(std::mt19937::max()); }

  /// Uniform in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * value(); }

  /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(engine_);
  }

private:
  std::mt19937 engine_;
};

}  // namespace pim
