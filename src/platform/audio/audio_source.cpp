/*
 * Drives one mixer source from the component's fields. Awake creates the source, LateUpdate passes
 * on changed settings and OnDestroy gives it back. A clip may not be ready when play is called, so
 * the request is remembered and LateUpdate starts it later. Without an audio system source_ stays
 * 0 and playback calls do nothing.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

namespace pim::audio {

PIM_REGISTER_COMPONENT(AudioSource)

void AudioSource::Awake() {
  system_ = engine().system<AudioSystem>();
  if (!system_) return;
  source_ = system_->mixer().createSource();
  sync(true);
}

void AudioSource::OnEnable() {
  if (playOnAwake) play();
}

void AudioSource::LateUpdate() {
  if (source_ == 0) return;
  // The clip is attached as soon as it is ready, even when no start is waiting for it.
  if (clipPending_ && takeReadyClip() && playWhenReady_) {
    playWhenReady_ = false;
    system_->mixer().play(source_);
  }
  if (loop != appliedLoop_ || volume != appliedVolume_) sync(false);
}

void AudioSource::OnDisable() { stop(); }

void AudioSource::OnDestroy() {
  if (system_ && source_ != 0) system_->mixer().destroySource(source_);
  source_ = 0;
}

void AudioSource::sync(bool reloadClip) {
  Mixer& mixer = system_->mixer();
  if (reloadClip || clip != loadedClip_) {
    loadedClip_ = clip;
    // Drops a start meant for the previous clip; play calls sync before setting this flag, so its
    // own request survives.
    playWhenReady_ = false;
    clipPending_ = !clip.empty();
    // Detaches the old clip while the new one is pending or the name is empty.
    if (!clipPending_ || !takeReadyClip()) mixer.setClip(source_, nullptr);
  }
  mixer.setLoop(source_, loop);
  mixer.setVolume(source_, volume);
  appliedLoop_ = loop;
  appliedVolume_ = volume;
}

bool AudioSource::takeReadyClip() {
  if (!clipPending_) return true;
  ClipPtr ready = system_->clips().ready(loadedClip_);
  if (!ready) return false;
  system_->mixer().setClip(source_, std::move(ready));
  clipPending_ = false;
  return true;
}

void AudioSource::setClip(std::string_view name) {
  clip = std::string(name);
  if (source_ != 0) sync(true);
}

void AudioSource::play() {
  if (source_ == 0) return;
  sync(clip != loadedClip_);
  if (clipPending_ && !takeReadyClip()) {
    playWhenReady_ = true;
    return;
  }
  system_->mixer().play(source_);
}

void AudioSource::stop() {
  playWhenReady_ = false;
  if (source_ != 0) system_->mixer().stop(source_);
}

void AudioSource::playOneShot(std::string_view name, float volumeScale) {
  if (source_ == 0 || name.empty()) return;
  system_->mixer().playOneShot(source_, system_->clips().get(name), volumeScale);
}

void AudioSource::setLoop(bool value) {
  loop = value;
  if (source_ != 0) sync(false);
}

void AudioSource::setVolume(float value) {
  volume = value;
  if (source_ != 0) sync(false);
}

bool AudioSource::isPlaying() const {
  // A start still waiting for its clip counts as playing.
  return source_ != 0 && (playWhenReady_ || system_->mixer().isPlaying(source_));
}

double AudioSource::time() const { return source_ != 0 ? system_->mixer().time(source_) : 0.0; }

}  // namespace pim::audio
