/*
 * Holds one volume for the whole process, clamps each new value and passes it to the sink.
 * Reflection reaches the same shared object and writes through setVolume, so a value set from
 * outside takes the same path as one set by an ad flow.
 */
#include "game/ads/audio_listener.h"

#include <algorithm>

#include "game/state/global_game_settings.h"
#include "platform/core/globals.h"

namespace pim::game {

template <class R>
void AudioListener::reflect(R& r) {
  r.property(
      "volume", "float", [](const AudioListener& l) { return Json(l.volume()); },
      [](AudioListener& l, const Json& v) -> std::string {
        if (!v.is_number()) return "expected a number from 0 to 1";
        l.setVolume(v.get<float>());
        return "";
      });
}

PIM_REGISTER_TYPE(AudioListener)

namespace {
[[maybe_unused]] const bool kRegistered = pim::ReflectedGlobals::add(
    "AudioListener", &AudioListener::staticType, [] { return static_cast<void*>(&AudioListener::Shared()); });
}

AudioListener& AudioListener::Shared() {
  static AudioListener listener;
  return listener;
}

void AudioListener::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // The sink gets the clamped value, so a request for 1.5 arrives as 1.0.
  if (sink_) sink_(volume_);
}

bool AudioListener::PlayerMutedAudio() { return GlobalGameSettings::SharedInstance().loadParam("muteAudio") != 0; }

void AudioListener::RestoreUnlessMuted() {
  if (!PlayerMutedAudio()) Shared().setVolume(1.0f);
}

}  // namespace pim::game
