#pragma once
// The listener (master) volume the ad flows and the stop scenes turn down and up: 0 while an
// ad plays, 1 afterwards unless the player has muted the game. It is one value for the whole
// process; the audio layer registers a sink to apply it to the mixer. The harness reads and
// sets it as "AudioListener.volume".

#include <functional>

#include "platform/core/component.h"

namespace pim::game {

class AudioListener {
  PIM_REFLECTED(AudioListener)

public:
  template <class R>
  static void reflect(R& r);

  /// The process-wide listener.
  static AudioListener& Shared();

  float volume() const { return volume_; }
  /// Sets the volume (clamped to 0 … 1) and hands it to the sink.
  void setVolume(float volume);
  /// Receives every new volume (the audio layer); empty detaches it.
  void setSink(std::function<void(float)> sink) { sink_ = std::move(sink); }

  /// The "muteAudio" setting: 1 = the player muted the game; a missing key counts as 0.
  static bool PlayerMutedAudio();
  /// Listener volume 1 when the player has not muted the game; a muted game stays as it is.
  static void RestoreUnlessMuted();

private:
  float volume_ = 1.0f;
  std::function<void(float)> sink_;
};

}  // namespace pim::game
