/*
 * Opens the sound output, turning an explicit SDL request into automatic choice, then passes it
 * the unscaled frame time once a frame, beside the clip library it builds.
 */
#include "platform/audio/audio_system.h"

namespace pim::audio {
namespace {

std::unique_ptr<AudioEngine> openEngine(AudioEngine::Options options) {
  if (options.backend == AudioEngine::Backend::Sdl) options.backend = AudioEngine::Backend::Auto;
  return AudioEngine::create(options);
}

}  // namespace

AudioSystem::AudioSystem(const Options& options) : audio_(openEngine(options.engine)), clips_(options.sounds, options.renderInBackground) {}

void AudioSystem::endFrame(pim::Engine& engine) { audio_->update(engine.time().unscaledDeltaTime()); }

}  // namespace pim::audio
