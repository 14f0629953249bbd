#pragma once
// The game's sound output: one mixer (sources, master volume) feeding one back end. create()
// tries the SDL device and falls back to the null back end with exactly one log line, so a
// machine without sound plays on in silence with the same timing.
//
//   auto audio = AudioEngine::create();
//   ClipLibrary clips("assets/sounds");
//   SourceId music = audio->mixer().createSource();
//   audio->mixer().setClip(music, clips.get("franceMusic"));
//   audio->mixer().setLoop(music, true);
//   audio->mixer().play(music);
//   ... every frame: audio->update(unscaledFrameSeconds);

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_backend.h"
#include "platform/audio/mixer.h"

namespace pim::audio {

class AudioEngine {
public:
  enum class Backend {
    Auto,  // SDL device, else null
    Sdl,   // SDL device only; create() returns null when it does not open
    Null,  // no device (tests, headless tools)
  };
  struct Options {
    Backend backend = Backend::Auto;
    /// Device buffer in frames: smaller reacts sooner, larger is safer on slow machines.
    int bufferFrames = 1024;
  };

  /// Never null with Backend::Auto or Backend::Null.
  static std::unique_ptr<AudioEngine> create(const Options& options);
  static std::unique_ptr<AudioEngine> create() { return create(Options{}); }
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  Mixer& mixer() { return *mixer_; }
  const Mixer& mixer() const { return *mixer_; }

  /// Call once per frame with the real (unscaled) frame time. With the null back end this moves
  /// every source on by `seconds`; with a device it does nothing (the device keeps time).
  void update(double seconds);

  /// "sdl" or "null".
  std::string_view backendName() const { return backend_->name(); }
  bool hasDevice() const { return backend_->hasDevice(); }

private:
  AudioEngine() = default;

  // The mixer is declared first so it outlives the back end whose thread reads it.
  std::unique_ptr<Mixer> mixer_;
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace pim::audio
