#pragma once
// Where mixed sound goes. A device back end pulls frames from the mixer on its own thread; the
// null back end has no device and instead mixes (and throws away) as much sound as the game's
// time moves on, so sources still start, end and loop exactly as if they were heard.

#include <string_view>

namespace pim::audio {

class Mixer;

class AudioBackend {
public:
  virtual ~AudioBackend() = default;
  /// "sdl" or "null".
  virtual std::string_view name() const = 0;
  /// True when a device thread pulls the sound by itself.
  virtual bool hasDevice() const = 0;
  /// Moves the sound on by `seconds` when there is no device; a device back end does nothing.
  virtual void advance(Mixer& mixer, double seconds) = 0;
};

}  // namespace pim::audio
