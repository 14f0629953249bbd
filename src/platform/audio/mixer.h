#pragma once
// Sources and their mixing into interleaved stereo float frames at 44100 Hz. A source has a main
// clip (play, stop, loop, volume) and any number of one-shots layered on top (fire and forget).
// Every call is thread-safe: the game thread changes sources while the device thread pulls frames
// with mix(). Volume changes glide over a few milliseconds and stops fade out just as quickly, so
// nothing clicks; the sum is soft-limited so it never leaves [-1, 1].

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/audio/clip.h"

namespace pim::audio {

/// Names a source; 0 is never a valid id.
using SourceId = uint32_t;

class Mixer {
public:
  static constexpr int kChannels = 2;
  /// Frames over which a volume change glides and a stopped sound fades out (about 6 ms).
  static constexpr std::size_t kRampFrames = 256;

  Mixer() = default;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  /// Makes a silent source with no clip, volume 1, no loop.
  SourceId createSource();
  /// Removes a source; whatever it was playing fades out. Unknown ids are ignored.
  void destroySource(SourceId id);
  bool hasSource(SourceId id) const;

  /// Sets the main clip. Like swapping a tape: the old clip stops (its one-shots go on); call
  /// play() to start the new one. Null clears the clip.
  void setClip(SourceId id, ClipPtr clip);
  ClipPtr clip(SourceId id) const;
  /// Starts the main clip from its beginning (restarts it if it is playing). No clip: nothing.
  void play(SourceId id);
  /// Plays `clip` once on top of whatever the source plays; it does not change the main clip.
  void playOneShot(SourceId id, ClipPtr clip, float volumeScale = 1.0f);
  /// Stops the main clip and every one-shot of the source.
  void stop(SourceId id);
  void setLoop(SourceId id, bool loop);
  bool loop(SourceId id) const;
  /// Source volume, clamped to [0, 1].
  void setVolume(SourceId id, float volume);
  float volume(SourceId id) const;
  /// True while the main clip plays (one-shots do not count, see playingOneShots()).
  bool isPlaying(SourceId id) const;
  std::size_t playingOneShots(SourceId id) const;
  /// Seconds into the main clip.
  double time(SourceId id) const;

  /// The listener volume applied to everything, clamped to [0, 1]; 0 silences the game.
  void setMasterVolume(float volume);
  float masterVolume() const;
  /// The player's volume for every clip of one kind (music, effects), clamped to [0, 1]; it
  /// multiplies the source and listener volumes and glides like them.
  void setKindVolume(ClipKind kind, float volume);
  float kindVolume(ClipKind kind) const;

  /// Mixes `frames` stereo frames into `out` (2 × frames floats, overwritten) and advances every
  /// source by that much. Call from one thread at a time (the device callback or the null back end).
  void mix(float* out, std::size_t frames);

  std::size_t sourceCount() const;

private:
  struct Voice {
    ClipPtr clip;
    std::size_t position = 0;
    float gain = 1.0f;   // current level, glides toward scale × the source volume
    float scale = 1.0f;  // one-shot volume scale (1 for the main clip)
    bool loop = false;
    bool fading = false;  // fades to 0 and is then dropped
  };
  struct Source {
    ClipPtr clip;
    Voice main;
    bool playing = false;
    bool loop = false;
    float volume = 1.0f;
    std::vector<Voice> oneShots;
  };

  Source* find(SourceId id);
  const Source* find(SourceId id) const;
  void fadeOut(Voice voice);
  // Adds `frames` of `voice` scaled by `scale` into accumulator; false when the voice has ended.
  bool render(Voice& voice, float volume, float* acc, std::size_t frames) const;

  mutable std::mutex mutex_;
  std::unordered_map<SourceId, Source> sources_;
  std::vector<Voice> fading_;
  SourceId nextId_ = 1;
  float master_ = 1.0f;
  float masterGain_ = 1.0f;
  float kindVolume_[2] = {1.0f, 1.0f};  // by ClipKind
  float kindVolumeOf(const Clip& clip) const { return kindVolume_[clip.kind() == ClipKind::Music ? 1 : 0]; }
};

}  // namespace pim::audio
