#include "platform/audio/synthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "signal.h"

namespace pim::audio {
namespace {

using test::at;
using test::crossingsPerSecond;
using test::rmsOf;

SynthParams tone(Wave wave, double frequency, double seconds) {
  SynthParams p;
  p.wave = wave;
  p.frequency = frequency;
  p.attack = 0.0;
  p.sustain = seconds;
  p.decay = 0.0;
  return p;
}

SfxDefinition effect(const SynthParams& p, uint32_t seed = 1) {
  SfxDefinition d;
  d.layers = {p};
  d.seed = seed;
  d.volume = 0.5;
  return d;
}

TEST(Synthesizer, SameDefinitionRendersTheSameSamplesAndTheSeedChangesNoise) {
  SynthParams p = tone(Wave::Noise, 3000, 0.2);
  p.slide = 12;
  p.lowPass = 5000;
  p.resonance = 0.4;
  p.phaserOffset = 2;
  const Clip a = renderEffect("a", effect(p, 7));
  const Clip b = renderEffect("b", effect(p, 7));
  const Clip c = renderEffect("c", effect(p, 8));
  ASSERT_EQ(a.frames(), b.frames());
  EXPECT_TRUE(std::equal(a.samples().begin(), a.samples().end(), b.samples().begin()));
  EXPECT_FALSE(std::equal(a.samples().begin(), a.samples().end(), c.samples().begin()));
}

TEST(Synthesizer, PitchFollowsFrequencyAndSlide) {
  // A 440 Hz sine crosses zero 880 times a second.
  const auto flat = renderLayer(tone(Wave::Sine, 440, 0.5), 1);
  EXPECT_NEAR(crossingsPerSecond(flat, 0, flat.size()), 880.0, 10.0);

  // +12 semitones a second: one octave up by the end of one second.
  SynthParams up = tone(Wave::Sine, 440, 1.0);
  up.slide = 12;
  const auto rising = renderLayer(up, 1);
  const double early = crossingsPerSecond(rising, 0, at(0.1));
  const double late = crossingsPerSecond(rising, at(0.9), at(1.0));
  EXPECT_NEAR(late / early, std::exp2(0.9), 0.05);  // window centres 0.9 s apart

  SynthParams down = up;
  down.slide = -12;
  const auto falling = renderLayer(down, 1);
  EXPECT_LT(crossingsPerSecond(falling, at(0.9), at(1.0)), crossingsPerSecond(falling, 0, at(0.1)) * 0.6);

  // deltaSlide bends the slide: starting flat, rising faster and faster.
  SynthParams bend = tone(Wave::Sine, 440, 1.0);
  bend.deltaSlide = 24;
  const auto bent = renderLayer(bend, 1);
  const double z0 = crossingsPerSecond(bent, 0, at(0.1));
  const double z1 = crossingsPerSecond(bent, at(0.45), at(0.55));
  const double z2 = crossingsPerSecond(bent, at(0.9), at(1.0));
  EXPECT_NEAR(z0, 880.0, 30.0);
  EXPECT_GT(z2 - z1, (z1 - z0) * 1.5);
}

TEST(Synthesizer, EnvelopeShapesLoudness) {
  // No attack: full level in the first millisecond. A long attack: quiet at first.
  const auto instant = renderLayer(tone(Wave::Square, 200, 0.3), 1);
  EXPECT_GT(rmsOf(instant, 0, at(0.005)), 0.9);
  SynthParams slow = tone(Wave::Square, 200, 0.3);
  slow.attack = 0.2;
  const auto swelling = renderLayer(slow, 1);
  EXPECT_LT(rmsOf(swelling, 0, at(0.02)), 0.1);
  EXPECT_GT(rmsOf(swelling, at(0.2), at(0.3)), 0.9);

  // A long decay fades out gradually and the length is attack + sustain + decay.
  SynthParams fading = tone(Wave::Square, 200, 0.1);
  fading.decay = 1.0;
  const auto decaying = renderLayer(fading, 1);
  EXPECT_NEAR(static_cast<double>(decaying.size()), 1.1 * 44100.0, 1.0);
  const double r1 = rmsOf(decaying, at(0.15), at(0.25));
  const double r2 = rmsOf(decaying, at(0.55), at(0.65));
  const double r3 = rmsOf(decaying, at(0.95), at(1.05));
  EXPECT_GT(r1, r2);
  EXPECT_GT(r2, r3);
  EXPECT_GT(r3, 0.0);

  // Punch starts the hold louder than it ends.
  SynthParams punchy = tone(Wave::Square, 200, 0.4);
  punchy.punch = 1.0;
  const auto punched = renderLayer(punchy, 1);
  EXPECT_GT(rmsOf(punched, 0, at(0.05)), rmsOf(punched, at(0.35), at(0.4)) * 1.6);
}

TEST(Synthesizer, MinFrequencyEndsAFallingSound) {
  SynthParams p = tone(Wave::Saw, 800, 1.0);
  p.slide = -48;  // four octaves a second: below 100 Hz after 0.75 s
  p.minFrequency = 100;
  const auto s = renderLayer(p, 1);
  EXPECT_GT(rmsOf(s, at(0.5), at(0.7)), 0.1);
  EXPECT_EQ(rmsOf(s, at(0.8), s.size()), 0.0);
}

TEST(Synthesizer, VibratoArpeggioAndRepeatMovePitchAsDescribed) {
  // Vibrato of ±2 semitones at 2 Hz: the pitch swings between windows a quarter period apart.
  SynthParams v = tone(Wave::Sine, 1000, 1.0);
  v.vibratoDepth = 2;
  v.vibratoSpeed = 2;
  const auto vib = renderLayer(v, 1);
  const double high = crossingsPerSecond(vib, at(0.1), at(0.15));  // near the crest of the sine
  const double low = crossingsPerSecond(vib, at(0.35), at(0.4));   // near the trough
  EXPECT_GT(high / low, 1.2);

  // Arpeggio of +12 after 0.2 s doubles the pitch.
  SynthParams a = tone(Wave::Sine, 500, 0.4);
  a.arpeggio = 12;
  a.arpeggioTime = 0.2;
  const auto arp = renderLayer(a, 1);
  EXPECT_NEAR(crossingsPerSecond(arp, at(0.25), at(0.4)) / crossingsPerSecond(arp, 0, at(0.18)), 2.0, 0.05);

  // Repeat restarts the slide: pitch at 0.05 s into each repeat is the same.
  SynthParams r = tone(Wave::Sine, 500, 0.6);
  r.slide = 24;
  r.repeatTime = 0.2;
  const auto rep = renderLayer(r, 1);
  EXPECT_NEAR(crossingsPerSecond(rep, at(0.02), at(0.08)), crossingsPerSecond(rep, at(0.42), at(0.48)), 40.0);
  // Just before a restart the slide has climbed 24 × 0.14 semitones above just after it (× 1.21).
  EXPECT_NEAR(crossingsPerSecond(rep, at(0.15), at(0.19)) / crossingsPerSecond(rep, at(0.21), at(0.25)),
              std::exp2(24.0 * 0.14 / 12.0), 0.06);
}

TEST(Synthesizer, DutyAndItsSweepSetTheHighPartOfASquare) {
  auto highShare = [](const std::vector<float>& s, std::size_t from, std::size_t to) {
    std::size_t n = 0;
    for (std::size_t i = from; i < to; ++i) n += s[i] > 0.0f ? 1 : 0;
    return static_cast<double>(n) / static_cast<double>(to - from);
  };
  SynthParams p = tone(Wave::Square, 100, 0.5);
  p.duty = 0.2;
  const auto narrow = renderLayer(p, 1);
  EXPECT_NEAR(highShare(narrow, 0, narrow.size()), 0.2, 0.03);
  p.dutySweep = 1.0;  // 0.2 → 0.7 over half a second
  const auto swept = renderLayer(p, 1);
  EXPECT_GT(highShare(swept, at(0.4), at(0.5)), highShare(swept, 0, at(0.1)) + 0.3);
}

TEST(Synthesizer, FiltersRemoveWhatTheyShould) {
  SynthParams bright = tone(Wave::Noise, 20000, 0.3);
  const auto open = renderLayer(bright, 3);
  SynthParams dull = bright;
  dull.lowPass = 500;
  const auto lowPassed = renderLayer(dull, 3);
  EXPECT_LT(crossingsPerSecond(lowPassed, 0, lowPassed.size()), crossingsPerSecond(open, 0, open.size()) * 0.3);

  // A low-pass sweeping up opens over time.
  SynthParams opening = dull;
  opening.lowPassSweep = 8;  // 500 Hz → 2 kHz after a quarter second
  const auto swept = renderLayer(opening, 3);
  EXPECT_GT(crossingsPerSecond(swept, at(0.25), at(0.3)), crossingsPerSecond(swept, 0, at(0.05)) * 2.0);

  // A high-pass at 2 kHz removes nearly all of a 100 Hz square.
  SynthParams low = tone(Wave::Sine, 100, 0.3);
  const auto bass = renderLayer(low, 1);
  low.highPass = 2000;
  const auto thinned = renderLayer(low, 1);
  EXPECT_LT(rmsOf(thinned, at(0.1), at(0.3)), rmsOf(bass, at(0.1), at(0.3)) * 0.1);
}

TEST(Synthesizer, PhaserAddsADelayedCopy) {
  // A 1 ms copy of a 500 Hz sine (half a period) cancels it; a 2 ms copy doubles it.
  SynthParams p = tone(Wave::Sine, 500, 0.2);
  const double plain = rmsOf(renderLayer(p, 1), at(0.05), at(0.2));
  p.phaserOffset = 1.0;
  EXPECT_LT(rmsOf(renderLayer(p, 1), at(0.05), at(0.2)), plain * 0.1);
  p.phaserOffset = 2.0;
  EXPECT_NEAR(rmsOf(renderLayer(p, 1), at(0.05), at(0.2)), plain * 2.0, plain * 0.1);
}

TEST(Synthesizer, WaveShapesHaveTheirOwnCrestFactor) {
  auto crest = [](Wave w) {
    const auto s = renderLayer(tone(w, 220, 0.5), 1);
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak / rmsOf(s, 0, s.size());
  };
  EXPECT_NEAR(crest(Wave::Square), 1.0, 0.05);
  EXPECT_NEAR(crest(Wave::Sine), std::sqrt(2.0), 0.05);
  EXPECT_NEAR(crest(Wave::Triangle), std::sqrt(3.0), 0.05);
  EXPECT_NEAR(crest(Wave::Saw), std::sqrt(3.0), 0.08);
}

TEST(Synthesizer, EffectMixesLayersAtTheirDelayAndScalesToVolume) {
  SfxDefinition d;
  SynthParams first = tone(Wave::Sine, 440, 0.1);
  SynthParams second = tone(Wave::Sine, 880, 0.1);
  second.delay = 0.3;
  d.layers = {first, second};
  d.volume = 0.6;
  const Clip clip = renderEffect("two", d);
  EXPECT_EQ(clip.frames(), at(0.4));
  EXPECT_NEAR(clip.peak(), 0.6, 1e-4);
  const auto s = clip.samples();
  EXPECT_LT(rmsOf(s, at(0.15), at(0.28)), 1e-3);  // the gap between the layers
  EXPECT_NEAR(crossingsPerSecond(s, at(0.31), at(0.39)), 1760.0, 40.0);
}

TEST(Synthesizer, LoopingEffectHasItsLengthAndWrapsTails) {
  SfxDefinition d;
  SynthParams tick = tone(Wave::Square, 1000, 0.05);
  tick.decay = 0.05;
  tick.delay = 0.45;  // rings 0.05 s past the end of a 0.5 s loop
  d.layers = {tick};
  d.loop = true;
  d.length = 0.5;
  const Clip clip = renderEffect("loop", d);
  EXPECT_TRUE(clip.loops());
  EXPECT_EQ(clip.frames(), at(0.5));
  EXPECT_GT(rmsOf(clip.samples(), 0, at(0.04)), 0.05);  // the wrapped tail
}

}  // namespace
}  // namespace pim::audio
