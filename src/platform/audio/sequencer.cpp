#include "platform/audio/sequencer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stop_token>
#include <vector>

#include "platform/audio/drum_kit.h"
#include "platform/audio/oscillator.h"

namespace pim::audio {
namespace {

constexpr double kRate = Clip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

double noteFrequency(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }

// Level of the attack-decay-sustain part of the envelope `t` seconds after the note starts.
double adsLevel(const Instrument& ins, double t) {
  if (t < ins.attack) return t / ins.attack;
  t -= ins.attack;
  if (ins.decay > 0.0 && t < ins.decay) return 1.0 - (1.0 - ins.sustain) * (t / ins.decay);
  return ins.sustain;
}

std::vector<float> renderVoice(const Instrument& ins, const Note& note, double secondsPerBeat, uint32_t seed) {
  const double held = note.length * secondsPerBeat;
  const auto frames = static_cast<std::size_t>((held + ins.release) * kRate) + 1;
  std::vector<float> out(frames, 0.0f);
  Oscillator first(ins.wave, seed);
  Oscillator second(ins.wave, seed ^ 0x5bd1e995u);
  const double base = noteFrequency(note.pitch);
  const double detuneRatio = std::exp2(ins.detune / 1200.0);
  const double offLevel = adsLevel(ins, held);
  const double cutoff = ins.lowPass * (0.5 + note.velocity);
  const double lowA = ins.lowPass > 0.0 ? 1.0 - std::exp(-kTwoPi * std::min(cutoff, 18000.0) / kRate) : 1.0;
  double low1 = 0.0, low2 = 0.0;
  double f = base;
  // A plucked voice (no sustain) is silent once its decay is over, even while the note is held.
  const double audibleEnd =
      ins.sustain <= 0.0 ? std::min(held + ins.release, ins.attack + ins.decay) : held + ins.release;
  const auto audibleFrames = std::min(frames, static_cast<std::size_t>(audibleEnd * kRate) + 1);
  for (std::size_t i = 0; i < audibleFrames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Vibrato moves slowly; refreshing its pitch every 16 samples is inaudible and much cheaper.
    if (ins.vibratoDepth > 0.0 && i % 16 == 0) {
      const double fadeIn = std::clamp((t - ins.vibratoDelay) / 0.2, 0.0, 1.0);
      f = base * std::exp2(ins.vibratoDepth * fadeIn * sineOfCycles(ins.vibratoSpeed * t) / 12.0);
    }
    const auto duty = static_cast<float>(ins.duty);
    double s = first.next(f, kRate, duty, true);
    if (ins.detune != 0.0) s = 0.5 * (s + second.next(f * detuneRatio, kRate, duty, true));
    if (ins.lowPass > 0.0) {
      low1 += lowA * (s - low1);
      low2 += lowA * (low1 - low2);
      s = low2;
    }
    double env = t < held ? adsLevel(ins, t) : offLevel * (ins.release > 0.0 ? 1.0 - (t - held) / ins.release : 0.0);
    env = std::max(env, 0.0);
    if (ins.tremoloDepth > 0.0) env *= 1.0 - ins.tremoloDepth * 0.5 * (1.0 + sineOfCycles(ins.tremoloSpeed * t));
    out[i] = static_cast<float>(s * env);
  }
  return out;
}

// Adds `voice` into the stereo buffer at `start` with per-channel gains, wrapping for loops.
void place(std::vector<float>& stereo, std::size_t frames, bool loop, std::size_t start,
           const std::vector<float>& voice, double left, double right) {
  for (std::size_t i = 0; i < voice.size(); ++i) {
    std::size_t at = start + i;
    if (at >= frames) {
      if (!loop) break;
      at %= frames;
    }
    stereo[2 * at] += static_cast<float>(voice[i] * left);
    stereo[2 * at + 1] += static_cast<float>(voice[i] * right);
  }
}

int echoTaps(const Echo& echo) {
  if (echo.feedback <= 0.0) return 0;
  return std::clamp(static_cast<int>(std::ceil(std::log(0.01) / std::log(echo.feedback))), 1, 32);
}

}  // namespace

Clip renderMusic(std::string name, const MusicDefinition& def, std::stop_token stop) {
  const double spb = def.secondsPerBeat();
  const int taps = echoTaps(def.echo);
  const double echoSeconds = def.echo.time * spb;

  std::size_t frames = 0;
  if (def.loop) {
    frames = static_cast<std::size_t>(std::llround(def.beats() * spb * kRate));
  } else {
    double end = 0.0;
    for (const Note& n : def.notes) {
      const Instrument& ins = def.instruments[n.instrument];
      end = std::max(end, (n.start + n.length) * spb + (ins.drums ? 1.6 : ins.release));
    }
    end += taps * echoSeconds + def.tail;
    frames = static_cast<std::size_t>(std::ceil(end * kRate));
  }

  std::vector<float> dry(frames * 2, 0.0f);
  // Ping-pong echo: each repeat of what an instrument sends is the middle of its sound, later by
  // one more lag, quieter by the feedback and leaning to alternate sides. The echo is linear, so
  // each note is laid down again at every repeat instead of keeping a send buffer as long as the
  // piece.
  struct Repeat {
    std::size_t shift;
    double toLeft, toRight;
  };
  std::vector<Repeat> repeats;
  const auto lag = static_cast<std::size_t>(std::llround(echoSeconds * kRate));
  double gain = 1.0;
  for (int k = 1; k <= taps && lag > 0; ++k) {
    gain *= def.echo.feedback;
    repeats.push_back({lag * static_cast<std::size_t>(k), (k % 2 == 1 ? 0.35 : 1.0) * gain,
                       (k % 2 == 1 ? 1.0 : 0.35) * gain});
  }
  // Each drum piece is rendered once per piece and reused for every hit, like a drum machine.
  std::map<int, std::vector<float>> drumHits;
  std::vector<float> voiceSamples;
  for (std::size_t i = 0; i < def.notes.size(); ++i) {
    if (stop.stop_requested()) return Clip::silent(std::move(name));
    const Note& n = def.notes[i];
    const Instrument& ins = def.instruments[n.instrument];
    const uint32_t seed = def.seed * 7919u + static_cast<uint32_t>(i);
    const std::vector<float>* voicePtr = &voiceSamples;
    if (ins.drums) {
      const int piece = static_cast<int>(n.pitch);
      auto it = drumHits.find(piece);
      if (it == drumHits.end()) it = drumHits.emplace(piece, renderDrum(static_cast<Drum>(piece), def.seed + 1)).first;
      voicePtr = &it->second;
    } else {
      voiceSamples = renderVoice(ins, n, spb, seed);
    }
    const std::vector<float>& voice = *voicePtr;
    const double angle = (ins.pan + 1.0) * std::numbers::pi / 4.0;
    const double level = n.velocity * ins.gain;
    const double left = std::cos(angle) * level * std::numbers::sqrt2;
    const double right = std::sin(angle) * level * std::numbers::sqrt2;
    const auto start = static_cast<std::size_t>(std::llround(n.start * spb * kRate));
    place(dry, frames, def.loop, start, voice, left, right);
    if (ins.echo > 0.0) {
      const double sent = 0.5 * (left + right) * ins.echo;
      for (const Repeat& r : repeats)
        place(dry, frames, def.loop, start + r.shift, voice, sent * r.toLeft, sent * r.toRight);
    }
  }

  float peak = 0.0f;
  for (float s : dry) peak = std::max(peak, std::fabs(s));
  if (peak > 0.0f) {
    const auto scale = static_cast<float>(def.volume / peak);
    for (float& s : dry) s *= scale;
  }
  return Clip(std::move(name), 2, std::move(dry), def.loop);
}

}  // namespace pim::audio
