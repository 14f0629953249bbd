/*
 * Drives a Mixer by hand: a test creates sources, gives them clips of known level, pulls frames
 * through mix() and compares the output with sums worked out in advance. Playback position
 * advances by the frames pulled, so the size of each pull decides where in a clip the next one
 * starts. Output is interleaved stereo, with frame f at out[2 * f] on the left and out[2 * f + 1]
 * on the right. Volume changes and stops glide over kRampFrames frames, so tests of a settled
 * level pull that many first.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pim::audio {
namespace {

// A clip whose every sample is `level` (easy to follow through the mixer).
ClipPtr constant(float level, std::size_t frames, int channels = 1) {
  // Samples are interleaved, so a clip needs frames * channels of them.
  return std::make_shared<const Clip>("c", channels, std::vector<float>(frames * channels, level));
}

// Mixes `frames` and returns the interleaved output.
std::vector<float> pull(Mixer& m, std::size_t frames) {
  // Filled with a value no test expects, so a frame that mix() skips, or adds to instead of
  // overwriting, shows up in the comparisons.
  std::vector<float> out(frames * 2, 99.0f);
  m.mix(out.data(), frames);
  return out;
}

TEST(Mixer, PlaysTheClipAtTheSourceVolumeOnBothChannels) {
  Mixer m;
  const SourceId s = m.createSource();
  m.setClip(s, constant(0.5f, 1000));
  m.setVolume(s, 0.4f);
  EXPECT_FALSE(m.isPlaying(s));
  m.play(s);
  EXPECT_TRUE(m.isPlaying(s));
  const auto out = pull(m, 100);
  // Clip level 0.5 times source volume 0.4 is 0.2. Index 199 below is the right side of the last
  // of the 100 frames.
  EXPECT_FLOAT_EQ(out[0], 0.2f);
  EXPECT_FLOAT_EQ(out[1], 0.2f);
  EXPECT_FLOAT_EQ(out[199], 0.2f);
  EXPECT_NEAR(m.time(s), 100.0 / 44100.0, 1e-9);
}

TEST(Mixer, MusicAndEffectsFollowThePlayersTwoVolumes) {
  Mixer m;
  Clip tune("tune", 1, std::vector<float>(4000, 0.5f), true);
  // The kind has to be set while the clip is still a plain object, because the mixer is handed a
  // pointer to a const Clip.
  tune.setKind(ClipKind::Music);
  const SourceId music = m.createSource();
  m.setClip(music, std::make_shared<const Clip>(std::move(tune)));
  m.setLoop(music, true);
  const SourceId effects = m.createSource();
  m.setKindVolume(ClipKind::Music, 0.0f);
  m.setKindVolume(ClipKind::Effect, 0.5f);
  m.play(music);
  m.playOneShot(effects, constant(0.2f, 4000));
  // Started at these volumes: no blip of music before it is silenced.
  auto out = pull(m, 100);
  // Music gives 0.5 * 0 and the effect 0.2 * 0.5, so the sum is 0.1.
  EXPECT_FLOAT_EQ(out[0], 0.1f);
  EXPECT_FLOAT_EQ(out[198], 0.1f);
  // Turning the music up glides it in; the effect is untouched.
  m.setKindVolume(ClipKind::Music, 1.0f);
  out = pull(m, Mixer::kRampFrames + 10);
  // The first frame after the change is still near the old 0.1, far below the final 0.6.
  EXPECT_LT(out[0], 0.2f);
  EXPECT_NEAR(out[2 * (Mixer::kRampFrames + 5)], 0.5f + 0.1f, 1e-5f);
  EXPECT_FLOAT_EQ(m.kindVolume(ClipKind::Music), 1.0f);
  // Out of range on purpose: 7 is held to 1.
  m.setKindVolume(ClipKind::Effect, 7.0f);
  EXPECT_FLOAT_EQ(m.kindVolume(ClipKind::Effect), 1.0f);
}

TEST(Mixer, StereoClipsKeepTheirSides) {
  Mixer m;
  const SourceId s = m.createSource();
  m.setClip(s, std::make_shared<const Clip>("st", 2, std::vector<float>{0.1f, -0.3f, 0.1f, -0.3f}));
  m.play(s);
  const auto out = pull(m, 2);
  EXPECT_FLOAT_EQ(out[0], 0.1f);
  EXPECT_FLOAT_EQ(out[1], -0.3f);
}

TEST(Mixer, AClipPlayedWithoutLoopEndsWhereTheClipEnds) {
  Mixer m;
  const SourceId s = m.createSource();
  m.setClip(s, constant(0.5f, 300));
  m.play(s);
  auto out = pull(m, 200);
  EXPECT_TRUE(m.isPlaying(s));
  // Starts at clip frame 200, so the 300-frame clip runs out 100 frames into this pull.
  out = pull(m, 200);
  EXPECT_FALSE(m.isPlaying(s));
  EXPECT_FLOAT_EQ(out[2 * 99], 0.5f);   // frame 299 of the clip
  EXPECT_FLOAT_EQ(out[2 * 100], 0.0f);  // then silence
  EXPECT_DOUBLE_EQ(m.time(s), 0.0);
}

TEST(Mixer, ALoopWrapsAroundAndKeepsPlaying) {
  Mixer m;
  const SourceId s = m.createSource();
  std::vector<float> ramp(100);
  // Every frame has its own value, i / 200, so an output sample tells which clip frame it came
  // from.
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 200.0f;
  m.setClip(s, std::make_shared<const Clip>("ramp", 1, ramp));
  m.setLoop(s, true);
  m.play(s);
  const auto out = pull(m, 250);
  EXPECT_TRUE(m.isPlaying(s));
  EXPECT_FLOAT_EQ(out[2 * 99], 99.0f / 200.0f);
  EXPECT_FLOAT_EQ(out[2 * 100], 0.0f);  // wrapped to the start
  // 250 frames are two full passes of 100 plus 50. The last output frame is clip frame 49, and the
  // position stands at 50.
  EXPECT_FLOAT_EQ(out[2 * 249], 49.0f / 200.0f);
  EXPECT_NEAR(m.time(s), 50.0 / 44100.0, 1e-9);
  // Switching the loop off lets the clip finish its current pass.
  m.setLoop(s, false);
  // From position 50 this reaches 99, one frame short of the end; the next two frames cross it.
  pull(m, 49);
  EXPECT_TRUE(m.isPlaying(s));
  pull(m, 2);
  EXPECT_FALSE(m.isPlaying(s));
}

TEST(Mixer, OneShotsLayerOnTopAndEndOnTheirOwn) {
  Mixer m;
  const SourceId s = m.createSource();
  m.setClip(s, constant(0.1f, 10000));
  m.setLoop(s, true);
  m.play(s);
  m.playOneShot(s, constant(0.2f, 50));
  m.playOneShot(s, constant(0.3f, 80), 0.5f);
  EXPECT_EQ(m.playingOneShots(s), 2u);
  auto out = pull(m, 60);
  // The second one-shot is scaled by its own volume: 0.3 * 0.5 = 0.15. At frame 55 the 50-frame
  // shot is over and the 80-frame one still sounds.
  EXPECT_NEAR(out[0], 0.1f + 0.2f + 0.15f, 1e-6);
  EXPECT_NEAR(out[2 * 55], 0.1f + 0.15f, 1e-6);
  EXPECT_EQ(m.playingOneShots(s), 1u);
  pull(m, 60);
  EXPECT_EQ(m.playingOneShots(s), 0u);
  EXPECT_TRUE(m.isPlaying(s));  // the main clip is untouched
  // A one-shot on a source without a clip plays too.
  const SourceId bare = m.createSource();
  m.playOneShot(bare, constant(0.2f, 10));
  // isPlaying() speaks for the main clip; one-shots are counted apart.
  EXPECT_FALSE(m.isPlaying(bare));
  EXPECT_EQ(m.playingOneShots(bare), 1u);
}

TEST(Mixer, StopSilencesTheSourceWithAShortFade) {
  Mixer m;
  const SourceId s = m.createSource();
  m.setClip(s, constant(0.5f, 100000));
  m.play(s);
  m.playOneShot(s, constant(0.2f, 100000));
  pull(m, 10);
  m.stop(s);
  // The state changes at once, before another frame is pulled, while the sound still has its fade
  // to run.
  EXPECT_FALSE(m.isPlaying(s));
  EXPECT_EQ(m.playingOneShots(s), 0u);
  const auto fade = pull(m, Mixer::kRampFrames + 10);
  // The fade comes down from 0.5 + 0.2 = 0.7, so the first frame is already below that but not yet
  // silent.
  EXPECT_GT(fade[0], 0.0f);
  EXPECT_LT(fade[0], 0.7f);
  EXPECT_FLOAT_EQ(fade[2 * Mixer::kRampFrames], 0.0f);
  const auto after = pull(m, 100);
  for (float v : after) EXPECT_EQ(v, 0.0f);
}

TEST(Mixer, SwappingTheClipStopsTheOldOneAndPlayStartsTheNew) {
  Mixer m;
  const SourceId s = m.createSource();
  // Opposite signs, so a remainder of the old clip would pull the sum away from -0.25.
  const ClipPtr steps = constant(0.25f, 100000);
  const ClipPtr search = constant(-0.25f, 100000);
  m.setClip(s, steps);
  m.play(s);
  pull(m, 1000);
  m.setClip(s, search);
  EXPECT_EQ(m.clip(s), search);
  EXPECT_FALSE(m.isPlaying(s));
  m.play(s);
  EXPECT_DOUBLE_EQ(m.time(s), 0.0);
  pull(m, Mixer::kRampFrames);  // the old clip fades out under the new one
  const auto out = pull(m, 10);
  EXPECT_FLOAT_EQ(out[0], -0.25f);
  // play() while playing restarts from the beginning.
  pull(m, 500);
  m.play(s);
  EXPECT_DOUBLE_EQ(m.time(s), 0.0);
}

TEST(Mixer, MasterVolumeZeroSilencesEverythingAndOneBringsItBack) {
  Mixer m;
  const SourceId a = m.createSource();
  const SourceId b = m.createSource();
  m.setClip(a, constant(0.3f, 100000));
  m.setClip(b, constant(0.2f, 100000));
  m.play(a);
  m.play(b);
  m.setMasterVolume(0.0f);
  EXPECT_EQ(m.masterVolume(), 0.0f);
  // Lets the glide to zero finish, so that the following frames can be compared with exactly 0.
  pull(m, Mixer::kRampFrames);
  for (float v : pull(m, 500)) EXPECT_EQ(v, 0.0f);
  EXPECT_TRUE(m.isPlaying(a));  // silent, not stopped: time goes on
  m.setMasterVolume(1.0f);
  pull(m, Mixer::kRampFrames);
  EXPECT_NEAR(pull(m, 1)[0], 0.5f, 1e-6);
  m.setMasterVolume(7.0f);  // clamped
  EXPECT_EQ(m.masterVolume(), 1.0f);
}

TEST(Mixer, LoudSumsAreLimitedAndBadValuesNeverEscape) {
  Mixer m;
  // Eight sources at 0.9 add up to 7.2, far beyond full scale.
  for (int i = 0; i < 8; ++i) {
    const SourceId s = m.createSource();
    m.setClip(s, constant(0.9f, 1000));
    m.play(s);
  }
  const SourceId bad = m.createSource();
  m.setClip(bad, std::make_shared<const Clip>("nan", 1, std::vector<float>(1000, std::nanf(""))));
  m.play(bad);
  for (float v : pull(m, 500)) {
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_LT(std::fabs(v), 1.0f);
  }
  // Quiet sums pass unchanged.
  Mixer quiet;
  const SourceId s = quiet.createSource();
  quiet.setClip(s, constant(0.6f, 10));
  quiet.play(s);
  EXPECT_FLOAT_EQ(pull(quiet, 1)[0], 0.6f);
}

TEST(Mixer, VolumeChangesGlideInsteadOfJumping) {
  Mixer m;
  const SourceId s = m.createSource();
  m.setClip(s, constant(1.0f, 100000));
  m.setVolume(s, 0.8f);
  m.play(s);
  // Set before any frame is pulled, yet the output still has to glide down from the 0.8 in force
  // at play().
  m.setVolume(s, 0.0f);
  const auto out = pull(m, Mixer::kRampFrames + 1);
  for (std::size_t f = 1; f < Mixer::kRampFrames; ++f) EXPECT_LE(out[2 * f], out[2 * (f - 1)]);
  EXPECT_GT(out[2 * 10], 0.5f);
  EXPECT_EQ(out[2 * Mixer::kRampFrames], 0.0f);
}

TEST(Mixer, DestroyedAndUnknownSourcesAreHarmless) {
  Mixer m;
  const SourceId s = m.createSource();
  m.setClip(s, constant(0.5f, 100000));
  m.play(s);
  // The id is gone at once, although the sound it was making still fades out in the next pull.
  m.destroySource(s);
  EXPECT_FALSE(m.hasSource(s));
  EXPECT_EQ(m.sourceCount(), 0u);
  m.play(s);
  m.stop(12345);
  m.setVolume(12345, 1.0f);
  m.playOneShot(12345, constant(0.1f, 10));
  EXPECT_FALSE(m.isPlaying(12345));
  EXPECT_EQ(m.clip(12345), nullptr);
  pull(m, Mixer::kRampFrames);  // the destroyed source fades out
  for (float v : pull(m, 100)) EXPECT_EQ(v, 0.0f);
  // A source without a clip does nothing on play.
  const SourceId empty = m.createSource();
  m.play(empty);
  EXPECT_FALSE(m.isPlaying(empty));
  // A new source does not take over the id just freed, so an old id kept by a caller does not
  // reach it.
  EXPECT_NE(empty, s);
}

}  // namespace
}  // namespace pim::audio
