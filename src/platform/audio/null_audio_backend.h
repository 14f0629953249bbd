#pragma once
// The back end used when no audio device opens (or none is wanted, as in tests and headless
// runs): advance() mixes into a scratch buffer and discards it, keeping fractional frames so
// that time never drifts.

#include <vector>

#include "platform/audio/audio_backend.h"

namespace pim::audio {

class NullAudioBackend final : public AudioBackend {
public:
  std::string_view name() const override { return "null"; }
  bool hasDevice() const override { return false; }
  /// Mixes round(seconds × 44100) frames in total over all calls; negative or NaN is ignored.
  void advance(Mixer& mixer, double seconds) override;

private:
  double pendingFrames_ = 0.0;
  std::vector<float> scratch_;
};

}  // namespace pim::audio
