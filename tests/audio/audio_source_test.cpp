// AudioSource components in a running engine, with the null back end keeping time.

#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pim::audio {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AudioSourceTest : public ::testing::Test {
protected:
  AudioSourceTest()
      : audio_(engine_.addSystem(std::make_unique<AudioSystem>(
            AudioSystem::Options{.engine = {.backend = AudioEngine::Backend::Null},
                                 .sounds = std::filesystem::path(PIM_SOURCE_DIR) / "assets" / "sounds"}))) {}

  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine_.frame(kFrame);
  }

  Engine engine_;
  AudioSystem& audio_;
};

TEST_F(AudioSourceTest, PlaysANamedClipUntilItEnds) {
  auto& hero = engine_.createObject("PimHero").addComponent<AudioSource>();
  hero.setClip("pimMoney1Sound");
  EXPECT_FALSE(hero.isPlaying());
  hero.play();
  EXPECT_TRUE(hero.isPlaying());
  const double length = audio_.clips().get("pimMoney1Sound")->length();
  run(length - 0.1);
  EXPECT_TRUE(hero.isPlaying());
  EXPECT_NEAR(hero.time(), length - 0.1, 0.02);
  run(0.15);
  EXPECT_FALSE(hero.isPlaying());
}

TEST_F(AudioSourceTest, LoopsSwapsClipsAndStopsLikeTheHerosFootsteps) {
  auto& hero = engine_.createObject("PimHero").addComponent<AudioSource>();
  hero.setClip("stepsSound");
  hero.setLoop(true);
  hero.play();
  run(2.0);  // the steps clip is 0.8 s: it has wrapped twice
  EXPECT_TRUE(hero.isPlaying());
  EXPECT_LT(hero.time(), 0.8);
  // "stop the hero's audio, set its clip to searchSound and play it"
  hero.stop();
  hero.setClip("searchSound");
  hero.play();
  EXPECT_EQ(audio_.mixer().clip(1)->name(), "searchSound");
  EXPECT_DOUBLE_EQ(hero.time(), 0.0);
  hero.stop();
  EXPECT_FALSE(hero.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsAndListenerVolume) {
  auto& board = engine_.createObject("SoundsCollection").addComponent<AudioSource>();
  board.playOneShot("cash");
  EXPECT_EQ(audio_.mixer().playingOneShots(1), 1u);
  EXPECT_FALSE(board.isPlaying());
  run(1.0);  // "cash" lasts under a second
  EXPECT_EQ(audio_.mixer().playingOneShots(1), 0u);
  audio_.setListenerVolume(0.0f);
  EXPECT_EQ(audio_.listenerVolume(), 0.0f);
  audio_.setListenerVolume(1.0f);
  EXPECT_EQ(audio_.mixer().masterVolume(), 1.0f);
}

TEST_F(AudioSourceTest, FieldsFromDataPlayOnAwakeAndDisablingStops) {
  const auto scene = std::filesystem::temp_directory_path() / "pim_audio_scene.json";
  std::ofstream(scene) << R"({"objects": [{"name": "LevelObjects", "components": [
      {"type": "AudioSource", "clip": "franceMusic", "loop": true, "volume": 0.6, "playOnAwake": true}]}]})";
  ASSERT_FALSE(engine_.loadSceneFileNow(scene.string()).has_value());
  std::filesystem::remove(scene);
  GameObject* level = engine_.find("LevelObjects");
  ASSERT_NE(level, nullptr);
  auto* music = level->getComponent<AudioSource>();
  ASSERT_NE(music, nullptr);
  run(0.5);
  EXPECT_TRUE(music->isPlaying());
  const SourceId id = 1;
  EXPECT_FLOAT_EQ(audio_.mixer().volume(id), 0.6f);
  EXPECT_TRUE(audio_.mixer().loop(id));
  // A field written directly (as the harness does) reaches the mixer after the frame.
  music->volume = 0.2f;
  run(1.0 / 60.0);
  EXPECT_FLOAT_EQ(audio_.mixer().volume(id), 0.2f);
  // The danger music: swap clip and play.
  music->setClip("franceDangerMusic");
  music->play();
  EXPECT_EQ(audio_.mixer().clip(id)->name(), "franceDangerMusic");
  level->setActive(false);
  EXPECT_FALSE(music->isPlaying());
  level->setActive(true);
  EXPECT_TRUE(music->isPlaying());  // playOnAwake plays again on enable
  engine_.destroy(*level);
  run(1.0 / 60.0);
  EXPECT_EQ(audio_.mixer().sourceCount(), 0u);
}

// The game renders its music in the background: a source asked to play before its clip is ready
// reports playing, and the mixer starts it the frame after the clip arrives.
TEST(AudioSourceInBackground, PlaysItsMusicOnceRenderedAndNotAfterAStop) {
  Engine engine;
  AudioSystem& audio = engine.addSystem(std::make_unique<AudioSystem>(
      AudioSystem::Options{.engine = {.backend = AudioEngine::Backend::Null},
                           .sounds = std::filesystem::path(PIM_SOURCE_DIR) / "assets" / "sounds",
                           .renderInBackground = true}));
  auto& music = engine.createObject("LevelObjects").addComponent<AudioSource>();
  auto& danger = engine.createObject("Danger").addComponent<AudioSource>();
  music.setClip("russiaMusic");
  danger.setClip("russiaDangerMusic");
  music.play();
  danger.play();
  danger.stop();  // stopped before its clip came: it must stay silent
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(danger.isPlaying());
  if (audio.clips().isPending("russiaMusic")) {
    EXPECT_EQ(audio.mixer().clip(1), nullptr);
    EXPECT_EQ(music.time(), 0.0);
  }
  // Wait for both renders, as a slow frame would.
  const ClipPtr tune = audio.clips().get("russiaMusic");
  audio.clips().get("russiaDangerMusic");
  engine.frame(kFrame);
  EXPECT_EQ(audio.mixer().clip(1), tune);
  EXPECT_TRUE(audio.mixer().isPlaying(1));
  EXPECT_FALSE(danger.isPlaying());
  EXPECT_FALSE(audio.mixer().isPlaying(2));
  for (int i = 0; i < 30; ++i) engine.frame(kFrame);
  EXPECT_NEAR(music.time(), 30 * kFrame, 0.02);
}

TEST(AudioSourceWithoutSystem, StaysSilentAndHarmless) {
  Engine engine;
  auto& source = engine.createObject("Lonely").addComponent<AudioSource>();
  source.setClip("cash");
  source.play();
  source.playOneShot("great");
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0);
  engine.frame(kFrame);
}

TEST_F(AudioSourceTest, AnUnknownClipIsSilentAndLoggedOnce) {
  pim::log::setStderrEnabled(false);
  pim::log::Capture log;
  auto& a = engine_.createObject("A").addComponent<AudioSource>();
  auto& b = engine_.createObject("B").addComponent<AudioSource>();
  a.setClip("noSuchSound");
  b.setClip("noSuchSound");
  a.play();
  EXPECT_TRUE(a.isPlaying());  // a short silent stand-in
  run(0.2);
  EXPECT_FALSE(a.isPlaying());
  EXPECT_EQ(log.count("noSuchSound.json"), 1);
  pim::log::setStderrEnabled(true);
}

}  // namespace
}  // namespace pim::audio
