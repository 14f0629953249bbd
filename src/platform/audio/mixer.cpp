/*
 * Mixes the sounds of many sources into stereo frames. Control calls change the wanted state under
 * one mutex; mix() takes the same mutex, lets render() add voices into the output, then applies
 * master volume and the limiter to the sum. Sound that is cut short moves through fadeOut() into a
 * shared list, so it can ring down after its source is reused or erased. The helpers find(),
 * fadeOut() and render() take no lock, so the caller must already hold it.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace pim::audio {
namespace {

constexpr float kGainStep = 1.0f / static_cast<float>(Mixer::kRampFrames);
// Below the knee samples pass unchanged; above it they bend smoothly toward ±1 and never reach it.
constexpr float kKnee = 0.8f;

// Moves at a fixed slope: 0 to 1 takes 256 frames, 1 to 0.5 takes 128. The min and max make the
// gain land exactly on its target, which render() needs to see a fade reach 0.
float glide(float gain, float target) {
  if (gain < target) return std::min(target, gain + kGainStep);
  if (gain > target) return std::max(target, gain - kGainStep);
  return gain;
}

// An input of 1.0 becomes 0.8 + 0.2 × tanh(1), about 0.952. The cap is needed because tanh rounds
// to 1 in float for large inputs; NaN and infinity turn into silence.
float softLimit(float x) {
  if (!std::isfinite(x)) return 0.0f;
  const float a = std::fabs(x);
  if (a <= kKnee) return x;
  const float bent = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
  return std::copysign(std::min(bent, 0.99999f), x);
}

// std::clamp lets NaN through, and a NaN gain would spoil the samples it multiplies.
float clampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

Mixer::Source* Mixer::find(SourceId id) {
  auto it = sources_.find(id);
  return it == sources_.end() ? nullptr : &it->second;
}

const Mixer::Source* Mixer::find(SourceId id) const {
  auto it = sources_.find(id);
  return it == sources_.end() ? nullptr : &it->second;
}

// Callers move the voice in, then reset or erase what is left behind. A voice with no clip or at
// gain 0 has nothing to ramp down and is dropped.
void Mixer::fadeOut(Voice voice) {
  if (!voice.clip || voice.gain <= 0.0f) return;
  voice.fading = true;
  voice.loop = voice.loop && voice.clip->frames() > 0;
  fading_.push_back(std::move(voice));
}

SourceId Mixer::createSource() {
  std::lock_guard lock(mutex_);
  const SourceId id = nextId_++;
  // Unsigned wrap-around would make the next id 0, which is reserved.
  if (nextId_ == 0) nextId_ = 1;
  sources_.emplace(id, Source{});
  return id;
}

void Mixer::destroySource(SourceId id) {
  std::lock_guard lock(mutex_);
  Source* s = find(id);
  if (!s) return;
  if (s->playing) fadeOut(std::move(s->main));
  for (auto& v : s->oneShots) fadeOut(std::move(v));
  sources_.erase(id);
}

bool Mixer::hasSource(SourceId id) const {
  std::lock_guard lock(mutex_);
  return find(id) != nullptr;
}

void Mixer::setClip(SourceId id, ClipPtr clip) {
  std::lock_guard lock(mutex_);
  Source* s = find(id);
  if (!s) return;
  if (s->playing) fadeOut(std::move(s->main));
  s->playing = false;
  s->main = Voice{};
  s->clip = std::move(clip);
}

ClipPtr Mixer::clip(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = find(id);
  return s ? s->clip : nullptr;
}

void Mixer::play(SourceId id) {
  std::lock_guard lock(mutex_);
  Source* s = find(id);
  if (!s || !s->clip) return;
  if (s->playing) fadeOut(std::move(s->main));
  // The new voice starts at its target gain, so the clip's attack is not softened, while a
  // previous run fades beside it.
  s->main = Voice{s->clip, 0, s->volume * kindVolumeOf(*s->clip), 1.0f, s->loop, false};
  s->playing = s->clip->frames() > 0;
}

void Mixer::playOneShot(SourceId id, ClipPtr clip, float volumeScale) {
  std::lock_guard lock(mutex_);
  Source* s = find(id);
  if (!s || !clip || clip->frames() == 0) return;
  const float scale = clampVolume(volumeScale);
  // The scale is also stored in the voice, so later source volume changes still multiply with it.
  const float start = s->volume * scale * kindVolumeOf(*clip);
  s->oneShots.push_back(Voice{std::move(clip), 0, start, scale, false, false});
}

void Mixer::stop(SourceId id) {
  std::lock_guard lock(mutex_);
  Source* s = find(id);
  if (!s) return;
  if (s->playing) fadeOut(std::move(s->main));
  s->main = Voice{};
  s->playing = false;
  for (auto& v : s->oneShots) fadeOut(std::move(v));
  s->oneShots.clear();
}

void Mixer::setLoop(SourceId id, bool loop) {
  std::lock_guard lock(mutex_);
  if (Source* s = find(id)) {
    s->loop = loop;
    // render() reads the voice's own flag, so both copies must change for a running clip to
    // follow.
    s->main.loop = loop;
  }
}

bool Mixer::loop(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = find(id);
  return s && s->loop;
}

void Mixer::setVolume(SourceId id, float volume) {
  std::lock_guard lock(mutex_);
  if (Source* s = find(id)) s->volume = clampVolume(volume);
}

float Mixer::volume(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = find(id);
  return s ? s->volume : 0.0f;
}

bool Mixer::isPlaying(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = find(id);
  return s && s->playing;
}

std::size_t Mixer::playingOneShots(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = find(id);
  return s ? s->oneShots.size() : 0;
}

double Mixer::time(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = find(id);
  if (!s || !s->playing) return 0.0;
  return static_cast<double>(s->main.position) / Clip::kSampleRate;
}

void Mixer::setMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = clampVolume(volume);
}

float Mixer::masterVolume() const {
  std::lock_guard lock(mutex_);
  return master_;
}

void Mixer::setKindVolume(ClipKind kind, float volume) {
  std::lock_guard lock(mutex_);
  kindVolume_[kind == ClipKind::Music ? 1 : 0] = clampVolume(volume);
}

float Mixer::kindVolume(ClipKind kind) const {
  std::lock_guard lock(mutex_);
  return kindVolume_[kind == ClipKind::Music ? 1 : 0];
}

std::size_t Mixer::sourceCount() const {
  std::lock_guard lock(mutex_);
  return sources_.size();
}

// Expects position to be below the clip length, and keeps it so by wrapping or ending the voice at
// the last frame. False tells mix() to drop the voice.
bool Mixer::render(Voice& v, float volume, float* acc, std::size_t frames) const {
  const Clip& clip = *v.clip;
  const std::size_t length = clip.frames();
  if (length == 0) return false;
  const float kind = kindVolumeOf(clip);
  // With source volume 0.8, scale 0.5 and kind volume 0.5 the target is 0.2.
  const float target = v.fading ? 0.0f : volume * v.scale * kind;
  const bool stereo = clip.channels() == 2;
  const float* data = clip.samples().data();
  for (std::size_t f = 0; f < frames; ++f) {
    v.gain = glide(v.gain, target);
    if (v.fading && v.gain <= 0.0f) return false;
    const std::size_t at = v.position * (stereo ? 2 : 1);
    const float left = data[at];
    const float right = stereo ? data[at + 1] : left;
    acc[2 * f] += left * v.gain;
    acc[2 * f + 1] += right * v.gain;
    if (++v.position >= length) {
      if (!v.loop) return false;
      v.position = 0;
    }
  }
  return true;
}

void Mixer::mix(float* out, std::size_t frames) {
  std::lock_guard lock(mutex_);
  // render() adds to the buffer, so it must start from silence.
  std::fill(out, out + frames * kChannels, 0.0f);
  for (auto& entry : sources_) {
    // A named reference, not a structured binding: lambdas may not capture bindings before C++20
    // compilers caught up (clang 14 refuses it).
    auto& s = entry.second;
    if (s.playing && !render(s.main, s.volume, out, frames)) {
      s.playing = false;
      s.main = Voice{};
    }
    const float volume = s.volume;
    std::erase_if(s.oneShots, [&](Voice& v) { return !render(v, volume, out, frames); });
  }
  // The volume argument has no effect here, since a fading voice aims at 0.
  std::erase_if(fading_, [&](Voice& v) { return !render(v, 0.0f, out, frames); });
  for (std::size_t f = 0; f < frames; ++f) {
    // One glide step per frame, shared by both channels, keeps the ramp length and the stereo
    // balance right.
    masterGain_ = glide(masterGain_, master_);
    out[2 * f] = softLimit(out[2 * f] * masterGain_);
    out[2 * f + 1] = softLimit(out[2 * f + 1] * masterGain_);
  }
}

}  // namespace pim::audio
