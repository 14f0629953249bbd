#include "platform/audio/audio_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/log.h"

namespace pim::audio {
namespace {

// Sets SDL's audio driver for one test and puts the old value back.
class AudioDriver {
public:
  explicit AudioDriver(const char* name) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (old_)
      setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

private:
  std::optional<std::string> old_;
};

ClipPtr seconds(double s) {
  return std::make_shared<const Clip>("tone", 1, std::vector<float>(static_cast<std::size_t>(s * 44100), 0.25f));
}

TEST(AudioEngine, NullBackEndMovesSourcesOnWithGameTime) {
  auto audio = AudioEngine::create({.backend = AudioEngine::Backend::Null});
  ASSERT_TRUE(audio);
  EXPECT_EQ(audio->backendName(), "null");
  EXPECT_FALSE(audio->hasDevice());
  Mixer& mixer = audio->mixer();
  const SourceId s = mixer.createSource();
  mixer.setClip(s, seconds(1.0));
  mixer.play(s);
  // Thirty frames of 1/60 s: exactly half a second, fractions of a frame carried over.
  for (int i = 0; i < 30; ++i) audio->update(1.0 / 60.0);
  EXPECT_TRUE(mixer.isPlaying(s));
  EXPECT_NEAR(mixer.time(s), 0.5, 1.0 / 44100.0);
  audio->update(0.49);
  EXPECT_TRUE(mixer.isPlaying(s));
  audio->update(0.02);
  EXPECT_FALSE(mixer.isPlaying(s));  // the clip would have ended by now
  // A looping source keeps going; nonsense times are ignored.
  mixer.setLoop(s, true);
  mixer.play(s);
  audio->update(-1.0);
  audio->update(std::nan(""));
  EXPECT_DOUBLE_EQ(mixer.time(s), 0.0);
  audio->update(2.25);
  EXPECT_TRUE(mixer.isPlaying(s));
  EXPECT_NEAR(mixer.time(s), 0.25, 1.0 / 44100.0);
}

TEST(AudioEngine, WithoutADeviceItFallsBackToSilenceWithOneLogLine) {
  pim::log::setStderrEnabled(false);
  AudioDriver driver("no_such_audio_driver");
  pim::log::Capture log;
  auto audio = AudioEngine::create();
  ASSERT_TRUE(audio);
  EXPECT_EQ(audio->backendName(), "null");
  EXPECT_EQ(log.count("audio:"), 1) << log.text();
  EXPECT_TRUE(log.contains("without sound", pim::log::Level::Warning)) << log.text();
  // Play goes on.
  const SourceId s = audio->mixer().createSource();
  audio->mixer().setClip(s, seconds(0.1));
  audio->mixer().play(s);
  audio->update(0.05);
  EXPECT_TRUE(audio->mixer().isPlaying(s));
  audio->update(0.06);
  EXPECT_FALSE(audio->mixer().isPlaying(s));
  EXPECT_EQ(log.count("audio:"), 1);
  pim::log::setStderrEnabled(true);
}

TEST(AudioEngine, AskingForTheDeviceOnlyFailsWhenItCannotOpen) {
  pim::log::setStderrEnabled(false);
  AudioDriver driver("no_such_audio_driver");
  pim::log::Capture log;
  EXPECT_EQ(AudioEngine::create({.backend = AudioEngine::Backend::Sdl}), nullptr);
  EXPECT_TRUE(log.contains("audio:", pim::log::Level::Error));
  pim::log::setStderrEnabled(true);
}

TEST(AudioEngine, OpensAnSdlDeviceAndClosesItCleanly) {
  pim::log::setStderrEnabled(false);
  AudioDriver driver("dummy");
  auto audio = AudioEngine::create({.backend = AudioEngine::Backend::Sdl, .bufferFrames = 512});
  pim::log::setStderrEnabled(true);
  ASSERT_TRUE(audio) << "SDL's dummy audio driver did not open";
  EXPECT_EQ(audio->backendName(), "sdl");
  EXPECT_TRUE(audio->hasDevice());
  Mixer& mixer = audio->mixer();
  const SourceId s = mixer.createSource();
  mixer.setClip(s, seconds(0.5));
  mixer.setLoop(s, true);
  mixer.play(s);
  mixer.setMasterVolume(0.5f);
  audio->update(0.1);  // a device keeps its own time; this must not mix on top of it
  EXPECT_TRUE(mixer.isPlaying(s));
  // The game thread keeps changing sources while the device thread mixes them.
  std::vector<SourceId> extra;
  for (int i = 0; i < 300; ++i) {
    mixer.setVolume(s, static_cast<float>(i % 3) / 2.0f);
    mixer.playOneShot(s, seconds(0.01));
    if (i % 20 == 0) extra.push_back(mixer.createSource());
    if (i % 30 == 0) mixer.play(s);
    if (i % 45 == 0 && !extra.empty()) {
      mixer.destroySource(extra.back());
      extra.pop_back();
    }
  }
  EXPECT_TRUE(mixer.isPlaying(s));
  EXPECT_EQ(mixer.sourceCount(), 1u + extra.size());
  audio.reset();  // closes the device while it may be pulling
}

}  // namespace
}  // namespace pim::audio
