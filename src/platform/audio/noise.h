#pragma once
// Seeded white noise (xorshift32). The synthesiser and the drum kit draw every random value from
// one of these, so the same definition and seed always render the same samples on every machine.

#include <cstdint>

namespace pim::audio {

class Noise {
public:
  /// A zero seed is replaced by a fixed non-zero one (xorshift never leaves zero).
  explicit Noise(uint32_t seed = 1) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

  uint32_t nextBits() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  /// Uniform in [-1, 1).
  float next() { return static_cast<float>(nextBits() >> 8) * (2.0f / 16777216.0f) - 1.0f; }

private:
  uint32_t state_;
};

}  // namespace pim::audio
