#pragma once
// A piece of rendered sound: interleaved float PCM at 44100 Hz, mono or stereo, with a name.
// Clips are immutable once made and shared between the library and the mixer by ClipPtr, so a
// clip can be swapped on a source while the audio thread still plays the old one.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace pim::audio {

/// What a clip is for: the player sets the music and the effects volumes apart.
enum class ClipKind { Effect, Music };

class Clip {
public:
  static constexpr int kSampleRate = 44100;

  /// Takes interleaved samples (`channels` 1 or 2; other counts are treated as mono). A trailing
  /// partial frame is dropped. `loops` tells whether the sound was made to repeat seamlessly.
  Clip(std::string name, int channels, std::vector<float> samples, bool loops = false);

  /// Converts interleaved signed 16-bit PCM to a clip (full scale maps to ±1).
  static Clip fromInt16(std::string name, int channels, std::span<const int16_t> samples, bool loops = false);

  /// A clip of `seconds` of silence standing in for a sound that could not be made.
  static Clip silent(std::string name, double seconds = 0.1);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return kSampleRate; }
  std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  /// Length in seconds.
  double length() const { return static_cast<double>(frames()) / kSampleRate; }
  /// Interleaved samples, frames() × channels() of them.
  std::span<const float> samples() const { return samples_; }
  /// Sample of `channel` at `frame`; a mono clip answers the same value for both channels.
  float sample(std::size_t frame, int channel) const {
    return samples_[frame * static_cast<std::size_t>(channels_) +
                    (channels_ == 2 ? static_cast<std::size_t>(channel & 1) : 0)];
  }
  bool loops() const { return loops_; }
  ClipKind kind() const { return kind_; }
  /// Marks the clip as music or an effect (before it is shared; effects by default).
  void setKind(ClipKind kind) { kind_ = kind; }
  /// True for the silent stand-in made after a load error.
  bool isPlaceholder() const { return placeholder_; }

  /// Largest absolute sample value (non-finite samples are skipped).
  float peak() const;
  /// Root mean square over every sample (non-finite samples are skipped).
  float rms() const;
  /// Number of NaN or infinite samples; a correct renderer never makes any.
  std::size_t nonFiniteCount() const;
  /// Sign changes per second of the first channel: a rough measure of pitch or brightness.
  double zeroCrossingRate() const;

private:
  std::string name_;
  int channels_ = 1;
  std::vector<float> samples_;
  bool loops_ = false;
  bool placeholder_ = false;
  ClipKind kind_ = ClipKind::Effect;
};

using ClipPtr = std::shared_ptr<const Clip>;

}  // namespace pim::audio
