/*
 * Runs the mixer for the elapsed time in blocks of at most 1024 frames, reusing one scratch
 * buffer.
 */
#include "platform/audio/null_audio_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/clip.h"
#include "platform/audio/mixer.h"

namespace pim::audio {

void NullAudioBackend::advance(Mixer& mixer, double seconds) {
  if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
  constexpr std::size_t kBlock = 1024;
  pendingFrames_ += seconds * Clip::kSampleRate;
  auto frames = static_cast<std::size_t>(pendingFrames_);
  // Carries the fraction to the next call: 0.0001 s is 4.41 frames, so 4 are mixed and 0.41 waits.
  pendingFrames_ -= static_cast<double>(frames);
  scratch_.resize(kBlock * Mixer::kChannels);
  while (frames > 0) {
    const std::size_t n = std::min(frames, kBlock);
    mixer.mix(scratch_.data(), n);
    frames -= n;
  }
}

}  // namespace pim::audio
