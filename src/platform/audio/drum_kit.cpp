/*
 * Synthesises drum hits as one float per frame at the clip rate. shapeOf() gives each drum a
 * recipe of two layers, a sine whose pitch falls and a band of filtered noise, and renderDrum()
 * mixes them sample by sample under exponential decays. The kDrums table separately ties each drum
 * to its letter and name for the lookups in both directions.
 */
#include "platform/audio/drum_kit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/audio/clip.h"
#include "platform/audio/noise.h"
#include "platform/audio/oscillator.h"

namespace pim::audio {
namespace {

constexpr double kRate = Clip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct DrumInfo {
  Drum drum;
  char letter;
  std::string_view name;
};

// Letters are case-sensitive: 't' is the low tom and 'T' the taiko. A new drum needs a row here, a
// larger array size and a case in shapeOf().
constexpr std::array<DrumInfo, 12> kDrums = {{
    {Drum::Kick, 'k', "kick"},
    {Drum::Snare, 's', "snare"},
    {Drum::Hat, 'h', "hat"},
    {Drum::OpenHat, 'o', "openHat"},
    {Drum::Clap, 'c', "clap"},
    {Drum::Rim, 'r', "rim"},
    {Drum::LowTom, 't', "lowTom"},
    {Drum::HighTom, 'm', "highTom"},
    {Drum::Block, 'w', "block"},
    {Drum::Shaker, 'x', "shaker"},
    {Drum::Taiko, 'T', "taiko"},
    {Drum::Crash, 'y', "crash"},
}};

// One-pole low-pass used to colour the noise; the coefficient is worked out once per hit.
struct OnePole {
  double a = 1.0;
  double state = 0.0;
  // Gives the share of the gap to the input closed per sample: a 1000 Hz cutoff gives about 0.13,
  // and higher cutoffs approach 1, which follows the input.
  explicit OnePole(double cutoff) : a(1.0 - std::exp(-kTwoPi * cutoff / kRate)) {}
  double process(double in) {
    state += a * (in - state);
    return state;
  }
};

// exp(-t / tau) advanced one sample at a time by multiplication.
struct Decay {
  double value = 1.0;
  double factor;
  // tau is in seconds. With 0.16, the kick's body, the value falls to 1/e, about 0.37, after 7056
  // samples.
  explicit Decay(double tau) : factor(std::exp(-1.0 / (tau * kRate))) {}
  double next() {
    // Returns the value before stepping, so the first call gives exactly 1.
    const double v = value;
    value *= factor;
    return v;
  }
};

// The defaults switch parts off: a level of 0 skips its whole layer, a noiseHigh of 0 skips the
// high-pass and a noiseLow of 20000 the low-pass. Each case below therefore names only what it
// uses.
struct Shape {
  double seconds;
  // Sine body: start and end pitch, how fast the pitch falls, body decay time and level.
  double pitchStart = 0.0, pitchEnd = 0.0, pitchFall = 0.03, bodyDecay = 0.1, bodyLevel = 0.0;
  // Noise: decay time, level, band (high-pass then low-pass cutoffs, Hz).
  double noiseDecay = 0.05, noiseLevel = 0.0, noiseHigh = 0.0, noiseLow = 20000.0;
  // Noise attack (shakers swell in) and repeated bursts (claps).
  double noiseAttack = 0.0;
  int bursts = 1;
  double burstGap = 0.0;
};

Shape shapeOf(Drum drum) {
  switch (drum) {
    // The pitch drops from 160 towards 45 Hz; after 0.035 s it is 45 + 115/e, about 87 Hz.
    case Drum::Kick:
      return {.seconds = 0.4,
              .pitchStart = 160,
              .pitchEnd = 45,
              .pitchFall = 0.035,
              .bodyDecay = 0.16,
              .bodyLevel = 1.0,
              .noiseDecay = 0.004,
              .noiseLevel = 0.35,
              .noiseHigh = 1000};
    case Drum::Snare:
      return {.seconds = 0.3,
              .pitchStart = 240,
              .pitchEnd = 180,
              .pitchFall = 0.02,
              .bodyDecay = 0.05,
              .bodyLevel = 0.45,
              .noiseDecay = 0.08,
              .noiseLevel = 0.8,
              .noiseHigh = 1500,
              .noiseLow = 9000};
    case Drum::Hat:
      return {.seconds = 0.09, .noiseDecay = 0.022, .noiseLevel = 0.5, .noiseHigh = 7000};
    case Drum::OpenHat:
      return {.seconds = 0.45, .noiseDecay = 0.14, .noiseLevel = 0.45, .noiseHigh = 6500};
    // Noise only, with bursts starting at 0, 11 and 22 ms.
    case Drum::Clap:
      return {.seconds = 0.3,
              .noiseDecay = 0.06,
              .noiseLevel = 0.8,
              .noiseHigh = 900,
              .noiseLow = 3500,
              .bursts = 3,
              .burstGap = 0.011};
    case Drum::Rim:
      return {.seconds = 0.06,
              .pitchStart = 1700,
              .pitchEnd = 1650,
              .bodyDecay = 0.012,
              .bodyLevel = 0.7,
              .noiseDecay = 0.004,
              .noiseLevel = 0.4,
              .noiseHigh = 2000};
    case Drum::LowTom:
      return {.seconds = 0.45,
              .pitchStart = 130,
              .pitchEnd = 85,
              .pitchFall = 0.08,
              .bodyDecay = 0.2,
              .bodyLevel = 0.9,
              .noiseDecay = 0.01,
              .noiseLevel = 0.15,
              .noiseHigh = 500};
    case Drum::HighTom:
      return {.seconds = 0.35,
              .pitchStart = 210,
              .pitchEnd = 150,
              .pitchFall = 0.06,
              .bodyDecay = 0.14,
              .bodyLevel = 0.85,
              .noiseDecay = 0.008,
              .noiseLevel = 0.15,
              .noiseHigh = 800};
    case Drum::Block:
      return {.seconds = 0.08,
              .pitchStart = 1050,
              .pitchEnd = 1000,
              .pitchFall = 0.01,
              .bodyDecay = 0.02,
              .bodyLevel = 0.9,
              .noiseDecay = 0.002,
              .noiseLevel = 0.2,
              .noiseHigh = 3000};
    case Drum::Shaker:
      return {.seconds = 0.12,
              .noiseDecay = 0.035,
              .noiseLevel = 0.45,
              .noiseHigh = 5000,
              .noiseLow = 12000,
              .noiseAttack = 0.015};
    case Drum::Taiko:
      return {.seconds = 0.9,
              .pitchStart = 95,
              .pitchEnd = 52,
              .pitchFall = 0.09,
              .bodyDecay = 0.35,
              .bodyLevel = 1.0,
              .noiseDecay = 0.03,
              .noiseLevel = 0.4,
              .noiseHigh = 150,
              .noiseLow = 1200};
    case Drum::Crash:
      return {.seconds = 1.6, .noiseDecay = 0.55, .noiseLevel = 0.5, .noiseHigh = 4500};
  }
  // For a value without a case: both levels stay 0, so the result is 0.1 s of silence.
  return {.seconds = 0.1};
}

}  // namespace

char drumLetter(Drum drum) {
  for (const auto& d : kDrums)
    if (d.drum == drum) return d.letter;
  // '?' is not in the table, so drumFromLetter() does not turn it back into a drum.
  return '?';
}

std::string_view drumName(Drum drum) {
  for (const auto& d : kDrums)
    if (d.drum == drum) return d.name;
  return "?";
}

std::optional<Drum> drumFromLetter(char letter) {
  for (const auto& d : kDrums)
    if (d.letter == letter) return d.drum;
  return std::nullopt;
}

std::optional<Drum> drumFromName(std::string_view name) {
  for (const auto& d : kDrums)
    if (d.name == name) return d.drum;
  return std::nullopt;
}

std::vector<float> renderDrum(Drum drum, uint32_t seed) {
  const Shape s = shapeOf(drum);
  const auto frames = static_cast<std::size_t>(s.seconds * kRate);
  std::vector<float> out(frames, 0.0f);
  // Unsigned arithmetic wraps by definition, so large seeds are fine. Adding the drum gives
  // different drums different noise seeds for the same argument.
  Noise noise(seed * 2654435761u + static_cast<uint32_t>(drum) + 1u);
  OnePole highState(std::max(s.noiseHigh, 1.0));
  OnePole lowState(std::min(s.noiseLow, 20000.0));
  Decay pitchFall(s.pitchFall), body(s.bodyDecay);
  std::vector<Decay> bursts;
  // Every burst but the last decays in 6 ms: the clap gets 0.006, 0.006 and 0.06. A single burst
  // is also the last, so it uses noiseDecay.
  for (int b = 0; b < s.bursts; ++b) bursts.emplace_back(b + 1 < s.bursts ? 0.006 : s.noiseDecay);
  double phase = 0.0;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0.0;
    if (s.bodyLevel > 0.0) {
      const double f = s.pitchEnd + (s.pitchStart - s.pitchEnd) * pitchFall.next();
      // Phase is summed in cycles from the current pitch; computing it as pitch times time would
      // bend the tone wrongly while the pitch falls.
      phase += f / kRate;
      v += s.bodyLevel * sineOfCycles(phase) * body.next();
    }
    if (s.noiseLevel > 0.0) {
      double n = noise.next();
      // Subtracting the low-passed signal leaves the part above the cutoff. The low-pass that
      // follows then trims the top, which makes a band.
      if (s.noiseHigh > 0.0) n -= highState.process(n);
      if (s.noiseLow < 20000.0) n = lowState.process(n);
      double env = 0.0;
      for (int b = 0; b < s.bursts; ++b) {
        // Each burst of a clap starts its own decay; earlier bursts are short, the last rings out.
        if (t < b * s.burstGap) continue;
        // A burst's decay advances only once it has started, so each begins at 1. Taking the
        // maximum instead of the sum keeps the envelope within 1: at 11 ms the clap's first burst
        // is down to about 0.16 when the second starts.
        env = std::max(env, bursts[static_cast<std::size_t>(b)].next());
      }
      // The linear rise multiplies a decay already under way, so the shaker peaks below full
      // level, near 0.65 at 15 ms.
      if (s.noiseAttack > 0.0 && t < s.noiseAttack) env *= t / s.noiseAttack;
      v += s.noiseLevel * n * env;
    }
    // A short fade at the very end keeps long tails from stopping with a click.
    const double tail = std::min(1.0, static_cast<double>(frames - i) / 64.0);
    // The fade scales the last 63 samples, about 1.4 ms, and the final one is multiplied by 1/64.
    out[i] = static_cast<float>(v * tail);
  }
  return out;
}

}  // namespace pim::audio
