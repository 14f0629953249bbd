/*
 * Builds the mixer first and then the back end that drives it, so an engine returned by create has
 * both and update needs no null check.
 */
#include "platform/audio/audio_engine.h"

#include "platform/audio/null_audio_backend.h"
#include "platform/audio/sdl_audio_backend.h"
#include "platform/core/log.h"

namespace pim::audio {

std::unique_ptr<AudioEngine> AudioEngine::create(const Options& options) {
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<AudioEngine> engine(new AudioEngine());
  engine->mixer_ = std::make_unique<Mixer>();
  if (options.backend != Backend::Null) {
    std::string error;
    if (auto sdl = SdlAudioBackend::open(*engine->mixer_, options.bufferFrames, error)) {
      pim::log::info("audio: playing through SDL (" + sdl->driver() + ")");
      engine->backend_ = std::move(sdl);
      return engine;
    }
    // With Auto, a failed open falls through to the null back end, which reuses the mixer made
    // above.
    if (options.backend == Backend::Sdl) {
      pim::log::error("audio: " + error);
      return nullptr;
    }
    pim::log::warning("audio: " + error + "; the game plays on without sound");
  }
  engine->backend_ = std::make_unique<NullAudioBackend>();
  return engine;
}

AudioEngine::~AudioEngine() {
  // Stop the device thread before the mixer goes.
  backend_.reset();
}

void AudioEngine::update(double seconds) { backend_->advance(*mixer_, seconds); }

}  // namespace pim::audio
