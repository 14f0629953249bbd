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
  if (source_ != 0 && (loop != appliedLoop_ || volume != appliedVolume_)) sync(false);
}

void AudioSource::OnDisable() { stop(); }

void AudioSource::OnDestroy() {
  if (system_ && source_ != 0) system_->mixer().destroySource(source_);
  source_ = 0;
}

void AudioSource::sync(bool reloadClip) {
  Mixer& mixer = system_->mixer();
  if (reloadClip || clip != loadedClip_) {
    mixer.setClip(source_, clip.empty() ? nullptr : system_->clips().get(clip));
    loadedClip_ = clip;
  }
  mixer.setLoop(source_, loop);
  mixer.setVolume(source_, volume);
  appliedLoop_ = loop;
  appliedVolume_ = volume;
}

void AudioSource::setClip(std::string_view name) {
  clip = std::string(name);
  if (source_ != 0) sync(true);
}

void AudioSource::play() {
  if (source_ == 0) return;
  sync(clip != loadedClip_);
  system_->mixer().play(source_);
}

void AudioSource::stop() {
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

bool AudioSource::isPlaying() const { return source_ != 0 && system_->mixer().isPlaying(source_); }

double AudioSource::time() const { return source_ != 0 ? system_->mixer().time(source_) : 0.0; }

}  // namespace pim::audio
