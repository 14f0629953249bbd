#pragma once
// The audio part of the frame: owns the sound output (AudioEngine) and the clips by name
// (ClipLibrary) for the AudioSource components, and moves the null back end on by the real
// frame time at the end of every frame (sound ignores the game's time scale).
//
//   engine.addSystem(std::make_unique<pim::audio::AudioSystem>(
//       pim::audio::AudioSystem::Options{.sounds = engine.config().assetsRoot + "/sounds"}));

#include <filesystem>
#include <memory>

#include "platform/audio/audio_engine.h"
#include "platform/audio/clip_library.h"
#include "platform/core/engine.h"

namespace pim::audio {

class AudioSystem : public pim::System {
public:
  struct Options {
    /// Backend::Sdl is treated as Auto here: a game without a device still runs.
    AudioEngine::Options engine;
    std::filesystem::path sounds = "assets/sounds";
    /// Render the sources' clips on a background thread (the game): a scene's music starts a
    /// little after the scene. Off, each clip is ready the frame it is asked for (replays, tests).
    bool renderInBackground = false;
  };

  explicit AudioSystem(const Options& options);
  AudioSystem() : AudioSystem(Options{}) {}

  void endFrame(pim::Engine& engine) override;

  AudioEngine& audio() { return *audio_; }
  Mixer& mixer() { return audio_->mixer(); }
  ClipLibrary& clips() { return clips_; }

  /// The listener volume: 0 silences the whole game (mute, ads), 1 is full volume.
  void setListenerVolume(float volume) { audio_->mixer().setMasterVolume(volume); }
  float listenerVolume() const { return audio_->mixer().masterVolume(); }

private:
  std::unique_ptr<AudioEngine> audio_;
  ClipLibrary clips_;
};

}  // namespace pim::audio
