/*
 * Renders effect definitions into mono clips. renderLayer() runs one layer through oscillator,
 * filters, phaser and envelope, working at a multiple of the clip rate up to the filters and
 * averaging back down. renderEffect() places the layers on a common timeline, wrapping or
 * crossfading them for loops, then removes any constant offset and scales the peak to the
 * requested volume. Noise comes from seeds derived from the definition, so a render can be
 * repeated.
 */
#include "platform/audio/synthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace pim::audio {
namespace {

constexpr double kRate = Clip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Samples of fade when a falling pitch drops under minFrequency, so the stop does not click.
constexpr int kStopFade = 128;
// Samples over which a looping layer's end is blended into its start.
constexpr std::size_t kSeamFade = 1024;

// Zero-length stages are skipped by the comparisons, so nothing divides by zero. With no attack,
// sustain 0.1 and punch 0.5, the level at 0.05 s is 1 + 0.5 × 0.5 = 1.25.
double envelope(const SynthParams& p, double t) {
  if (t < p.attack) return t / p.attack;
  t -= p.attack;
  if (t < p.sustain) return 1.0 + p.punch * (1.0 - t / p.sustain);
  t -= p.sustain;
  if (p.decay <= 0.0 || t >= p.decay) return 0.0;
  return 1.0 - t / p.decay;
}

// Chamberlin state-variable low-pass; stable here because the cutoff stays far below the fine rate.
struct LowPass {
  double low = 0.0, band = 0.0;
  // The update order is part of the filter: low moves by the previous band, and high is then taken
  // from the new low.
  double process(double in, double f, double damping) {
    low += f * band;
    const double high = in - low - damping * band;
    band += f * high;
    return low;
  }
};

struct HighPass {
  double lastIn = 0.0, out = 0.0;
  // Only changes of the input feed the output, so a constant input fades to zero at a rate set by
  // a.
  double process(double in, double a) {
    out = a * (out + in - lastIn);
    lastIn = in;
    return out;
  }
};

// Square, saw and noise have sharp edges that need eight sub-samples to stay clean when their
// pitch slides; smooth waves only need two (for the filters).
int oversampleFor(Wave wave) { return wave == Wave::Sine || wave == Wave::Triangle ? 2 : 8; }

double lowPassCoefficient(double cutoff, double fineRate) {
  return 2.0 * std::sin(std::numbers::pi * std::clamp(cutoff, 10.0, 20000.0) / fineRate);
}

double highPassCoefficient(double cutoff, double fineRate) {
  const double rc = 1.0 / (kTwoPi * std::clamp(cutoff, 1.0, 20000.0));
  return rc / (rc + 1.0 / fineRate);
}

// A one-shot goes through a 10 Hz high-pass (a is about 0.9986). That filter starts from rest, so
// on a loop it would treat the start and the end differently.
void removeOffset(std::vector<float>& samples, bool loop) {
  if (samples.empty()) return;
  if (loop) {
    // A constant shift keeps the seam intact.
    double mean = 0.0;
    for (float s : samples) mean += s;
    mean /= static_cast<double>(samples.size());
    for (float& s : samples) s = static_cast<float>(s - mean);
    return;
  }
  HighPass dc;
  const double a = 1.0 / (1.0 + kTwoPi * 10.0 / kRate);
  for (float& s : samples) s = static_cast<float>(dc.process(s, a));
}

}  // namespace

// Returns the layer from its own start; the caller applies the delay. The result keeps its full
// length even if the pitch stop ends the sound early, the rest staying zero.
std::vector<float> renderLayer(const SynthParams& p, uint32_t seed) {
  const auto frames = static_cast<std::size_t>(std::ceil(p.length() * kRate));
  std::vector<float> out(frames, 0.0f);
  const int oversample = oversampleFor(p.wave);
  const double fineRate = kRate * oversample;
  Oscillator osc(p.wave, seed);
  LowPass lowPass;
  HighPass highPass;
  std::array<float, 1024> phaser{};
  std::size_t phaserPos = 0;
  const bool usePhaser = p.phaserOffset != 0.0 || p.phaserSweep != 0.0;
  // Runs from 2 at no resonance to 0.1 at full, never reaching 0, where the filter would ring
  // without dying away.
  const double damping = 2.0 - 1.9 * p.resonance;
  int stopCountdown = -1;
  double lowF = 0.0;
  double highA = 0.0;

  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Pitch, arpeggio and duty follow local, while envelope, vibrato, filter sweeps and phaser
    // follow t. With repeatTime 0.25, t = 0.6 gives local = 0.1.
    const double local = p.repeatTime > 0.0 ? std::fmod(t, p.repeatTime) : t;

    // The slide itself changes steadily, hence the half: slide 12 and deltaSlide 24 after 0.5 s
    // give 6 + 3 = 9 semitones.
    double semitones = p.slide * local + 0.5 * p.deltaSlide * local * local;
    if (p.arpeggio != 0.0 && p.arpeggioTime > 0.0 && local >= p.arpeggioTime) semitones += p.arpeggio;
    const double baseFrequency = p.frequency * std::exp2(std::clamp(semitones, -200.0, 200.0) / 12.0);
    // Tested before vibrato is added, so a wobble cannot trigger the stop. Once started, the
    // countdown runs out even if the pitch rises again; -1 means not started.
    if (stopCountdown < 0 && p.minFrequency > 0.0 && baseFrequency < p.minFrequency) stopCountdown = kStopFade;
    if (stopCountdown == 0) break;

    double frequency = baseFrequency;
    if (p.vibratoDepth > 0.0 && p.vibratoSpeed > 0.0)
      frequency *= std::exp2(p.vibratoDepth * sineOfCycles(p.vibratoSpeed * t) / 12.0);
    frequency = std::clamp(frequency, 1.0, 20000.0);
    const auto duty = static_cast<float>(std::clamp(p.duty + p.dutySweep * local, 0.02, 0.98));

    if (i == 0 || p.lowPassSweep != 0.0) lowF = lowPassCoefficient(p.lowPass * std::exp2(p.lowPassSweep * t), fineRate);
    if (i == 0 || p.highPassSweep != 0.0)
      highA = highPassCoefficient(p.highPass * std::exp2(p.highPassSweep * t), fineRate);

    double sum = 0.0;
    for (int k = 0; k < oversample; ++k) {
      double s = osc.next(frequency, fineRate, duty);
      if (p.lowPass > 0.0) s = lowPass.process(s, lowF, damping);
      if (p.highPass > 0.0) s = highPass.process(s, highA);
      sum += s;
    }
    double s = sum / oversample;

    if (usePhaser) {
      const double offsetMs = p.phaserOffset + p.phaserSweep * t;
      // The ring holds 1024 samples, so the lag is capped at 1023, about 23 ms. The sample is
      // written before the read because a lag of 0 must return it. When lag exceeds phaserPos the
      // unsigned difference wraps, and the mask still picks the right slot, zero if not yet
      // filled.
      const auto lag = static_cast<std::size_t>(std::clamp(std::fabs(offsetMs) * kRate / 1000.0, 0.0, 1023.0));
      phaser[phaserPos & 1023] = static_cast<float>(s);
      const double delayed = phaser[(phaserPos - lag) & 1023];
      s += offsetMs < 0.0 ? -delayed : delayed;
      ++phaserPos;
    }

    double level = envelope(p, t) * p.gain;
    if (stopCountdown > 0) level *= static_cast<double>(stopCountdown--) / kStopFade;
    out[i] = static_cast<float>(s * level);
  }
  return out;
}

Clip renderEffect(std::string name, const SfxDefinition& def) {
  const auto frames = static_cast<std::size_t>(std::ceil(def.duration() * kRate));
  std::vector<float> mix(frames, 0.0f);
  // The frames test also protects the modulo below from a zero divisor.
  for (std::size_t l = 0; l < def.layers.size() && frames > 0; ++l) {
    SynthParams layer = def.layers[l];
    const uint32_t seed = def.seed + static_cast<uint32_t>(l) * 7919u;
    if (def.loop && layer.delay == 0.0 && layer.attack + layer.sustain >= def.length) {
      // A layer sounding through the whole loop (a hum, a drone) is rendered a little past the
      // end and that continuation is crossfaded into its beginning, so the seam is inaudible.
      layer.sustain = def.length + kSeamFade / kRate - layer.attack;
      // With no decay, the layer lasts the loop plus 1024 samples: a 1 s loop needs about 45124.
      layer.decay = 0.0;
      const std::vector<float> samples = renderLayer(layer, seed);
      for (std::size_t i = 0; i < frames && i < samples.size(); ++i) {
        // At i = 0 the weight is 0, so the loop opens with the sample that directly follows its
        // last one; by i = 512 both parts count half.
        const float w = i < kSeamFade ? static_cast<float>(i) / kSeamFade : 1.0f;
        mix[i] += samples[i] * w;
        if (i < kSeamFade && frames + i < samples.size()) mix[i] += samples[frames + i] * (1.0f - w);
      }
      continue;
    }
    const std::vector<float> samples = renderLayer(layer, seed);
    const auto start = static_cast<std::size_t>(std::llround(layer.delay * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
      std::size_t at = start + i;
      if (at >= frames) {
        if (!def.loop) break;
        // The modulo also handles tails longer than the loop: with 44100 frames, position 88300
        // lands on 100.
        at %= frames;
      }
      mix[at] += samples[i];
    }
  }
  // Must come before the peak is measured, since removing the offset changes it.
  removeOffset(mix, def.loop);
  float peak = 0.0f;
  for (float s : mix) peak = std::max(peak, std::fabs(s));
  // A silent mix is left alone, as scaling it would divide by zero.
  if (peak > 0.0f) {
    const auto scale = static_cast<float>(def.volume / peak);
    for (float& s : mix) s *= scale;
  }
  return Clip(std::move(name), 1, std::move(mix), def.loop);
}

}  // namespace pim::audio
