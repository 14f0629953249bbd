#pragma once
// Plays the mixer through an SDL2 audio device: 44100 Hz stereo float, with SDL converting to
// whatever the hardware wants. SDL calls the device callback on its own thread; the mixer's lock
// keeps it consistent with the game thread.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

namespace pim::audio {

class SdlAudioBackend final : public AudioBackend {
public:
  /// Opens the default output device with a buffer of `bufferFrames` frames and starts pulling
  /// from `mixer` (which must outlive the back end). Null, with the reason in `error`, when SDL's
  /// audio cannot start or no device opens.
  static std::unique_ptr<SdlAudioBackend> open(Mixer& mixer, int bufferFrames, std::string& error);
  ~SdlAudioBackend() override;

  std::string_view name() const override { return "sdl"; }
  bool hasDevice() const override { return true; }
  void advance(Mixer&, double) override {}

  /// The driver SDL chose ("pulseaudio", "alsa", "dummy", …).
  const std::string& driver() const { return driver_; }

private:
  SdlAudioBackend() = default;

  uint32_t device_ = 0;
  std::string driver_;
};

}  // namespace pim::audio
