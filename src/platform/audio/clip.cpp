/*
 * Builds clips and measures their samples. Both factories go through the one constructor, which
 * settles the channel count and cuts the data to whole frames, so the frame arithmetic elsewhere
 * needs no remainder handling.
 */
#include "platform/audio/clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pim::audio {

Clip::Clip(std::string name, int channels, std::vector<float> samples, bool loops)
    : name_(std::move(name)), channels_(channels == 2 ? 2 : 1), samples_(std::move(samples)), loops_(loops) {
  // Relies on channels_ being settled already: 7 stereo samples become 6, which is three frames.
  samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

Clip Clip::fromInt16(std::string name, int channels, std::span<const int16_t> samples, bool loops) {
  std::vector<float> out;
  out.reserve(samples.size());
  // -32768 maps to exactly -1, 32767 to just under 1.
  for (int16_t s : samples) out.push_back(static_cast<float>(s) / 32768.0f);
  return Clip(std::move(name), channels, std::move(out), loops);
}

Clip Clip::silent(std::string name, double seconds) {
  // A negative length gives an empty clip; 0.1 s gives 4410 frames.
  const auto frames = static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate);
  Clip clip(std::move(name), 1, std::vector<float>(frames, 0.0f));
  clip.placeholder_ = true;
  return clip;
}

float Clip::peak() const {
  float p = 0.0f;
  for (float s : samples_)
    if (std::isfinite(s)) p = std::max(p, std::fabs(s));
  return p;
}

float Clip::rms() const {
  double sum = 0.0;
  std::size_t n = 0;
  for (float s : samples_) {
    if (!std::isfinite(s)) continue;
    sum += static_cast<double>(s) * s;
    ++n;
  }
  return n == 0 ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(n)));
}

std::size_t Clip::nonFiniteCount() const {
  std::size_t n = 0;
  for (float s : samples_)
    if (!std::isfinite(s)) ++n;
  return n;
}

double Clip::zeroCrossingRate() const {
  if (frames() < 2) return 0.0;
  std::size_t crossings = 0;
  bool wasPositive = sample(0, 0) >= 0.0f;
  for (std::size_t f = 1; f < frames(); ++f) {
    const bool positive = sample(f, 0) >= 0.0f;
    if (positive != wasPositive) ++crossings;
    wasPositive = positive;
  }
  // At least two frames exist here, so the length is not zero. A 440 Hz sine crosses twice per
  // cycle and scores about 880.
  return static_cast<double>(crossings) / length();
}

}  // namespace pim::audio
