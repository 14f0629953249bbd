#pragma once
// A sound source on a scene object: one main clip (play, stop, loop, volume) plus one-shots on
// top, clips named as in assets/sounds. It needs an AudioSystem on the engine; without one it
// stays silent and never reports playing.
//
// Scene data: {"type": "AudioSource", "clip": "franceMusic", "loop": true, "playOnAwake": true}.
// The main clip is asked for when the source wakes; when the library renders in the background a
// play() before the clip is ready starts it as soon as it is (isPlaying() already answers true).
// Disabling the component or its object stops it; enabling it again plays it when playOnAwake.

#include <string>
#include <string_view>

#include "platform/audio/mixer.h"
#include "platform/core/component.h"

namespace pim::audio {

class AudioSystem;

class AudioSource : public pim::Component {
  PIM_COMPONENT(AudioSource)
public:
  /// Name of the main clip ("" for none). Changing the field takes effect at the next play().
  std::string clip;
  bool loop = false;
  /// 0..1.
  float volume = 1.0f;
  /// Play the clip as soon as the source is enabled (level music).
  bool playOnAwake = false;

  template <class R>
  static void reflect(R& r) {
    r.field("clip", &AudioSource::clip);
    r.field("loop", &AudioSource::loop);
    r.field("volume", &AudioSource::volume);
    r.field("playOnAwake", &AudioSource::playOnAwake);
  }

  /// Sets the main clip by name; a playing clip stops (call play() to start the new one).
  void setClip(std::string_view name);
  /// Starts the main clip from its beginning.
  void play();
  /// Stops the main clip and every one-shot.
  void stop();
  /// Plays the clip `name` once on top, leaving the main clip alone.
  void playOneShot(std::string_view name, float volumeScale = 1.0f);
  void setLoop(bool value);
  void setVolume(float value);
  /// True while the main clip plays, or is asked to play and still being rendered.
  bool isPlaying() const;
  /// Seconds into the main clip (0 while it is still being rendered).
  double time() const;

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  // Pushes field changes (loop, volume, a renamed clip) to the mixer.
  void sync(bool reloadClip);
  // Hands the main clip to the mixer once the library has it; true when it has.
  bool takeReadyClip();

  AudioSystem* system_ = nullptr;
  SourceId source_ = 0;
  std::string loadedClip_;
  bool appliedLoop_ = false;
  float appliedVolume_ = 1.0f;
  bool clipPending_ = false;    // the main clip is still being rendered
  bool playWhenReady_ = false;  // play() came before the clip
};

}  // namespace pim::audio
