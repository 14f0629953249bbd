/*
 * Turns the JSON of an effect into synthesis parameters, taking either a list of layers or one
 * layer written at the top level. Both forms go through parseSynthParams(), so later code sees
 * only a list of layers. Problems are recorded in the shared DefinitionReader rather than returned
 * by each step, and parseSfxDefinition() hands out a definition only if the reader is still ok at
 * the end. Rules that span several fields are checked last, once the single values are known to be
 * good.
 */
#include "platform/audio/sfx_definition.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace pim::audio {
namespace {

// Limits each time field by itself, not their sum: attack, sustain and decay of 30 s each give a
// 90 s layer.
constexpr double kMaxSeconds = 30.0;

// Keep this in step with parseSynthParams(): a field read there but not listed here is treated as
// an unknown key.
constexpr std::array<std::string_view, 25> kLayerKeys = {
    "wave",      "attack",        "sustain",      "punch",        "decay",    "frequency",    "minFrequency",
    "slide",     "deltaSlide",    "vibratoDepth", "vibratoSpeed", "arpeggio", "arpeggioTime", "duty",
    "dutySweep", "repeatTime",    "phaserOffset", "phaserSweep",  "lowPass",  "lowPassSweep", "resonance",
    "highPass",  "highPassSweep", "gain",         "delay"};
constexpr std::array<std::string_view, 6> kEffectKeys = {"type", "description", "volume", "seed", "loop", "length"};

}  // namespace

// A loop lasts exactly its stated length, whatever its layers do. Otherwise the layer that ends
// last decides: one with delay 0.5, sustain 0.1 and decay 0.2 gives 0.8 s, even if a
// longer-sounding layer started earlier and ended before that.
double SfxDefinition::duration() const {
  if (loop) return length;
  double end = 0.0;
  for (const auto& l : layers) end = std::max(end, l.delay + l.length());
  return end;
}

// The defaults passed to the reader are the member initialisers of SynthParams, so they are kept
// in one place. A bad field does not stop the parsing; the result may be used only after checking
// r.ok().
SynthParams parseSynthParams(const nlohmann::json& o, std::string_view path, DefinitionReader& r) {
  SynthParams p;
  const std::string waveText = r.string(o, path, "wave", "square");
  if (auto w = parseWave(waveText)) {
    p.wave = *w;
  } else {
    r.fail(DefinitionReader::join(path, "wave"),
           "unknown wave '" + waveText + "' (expected square, saw, sine, noise or triangle)");
  }
  p.attack = r.number(o, path, "attack", p.attack, 0.0, kMaxSeconds);
  p.sustain = r.number(o, path, "sustain", p.sustain, 0.0, kMaxSeconds);
  p.punch = r.number(o, path, "punch", p.punch, 0.0, 1.0);
  p.decay = r.number(o, path, "decay", p.decay, 0.0, kMaxSeconds);
  p.frequency = r.number(o, path, "frequency", p.frequency, 1.0, 20000.0);
  p.minFrequency = r.number(o, path, "minFrequency", p.minFrequency, 0.0, 20000.0);
  p.slide = r.number(o, path, "slide", p.slide, -1000.0, 1000.0);
  p.deltaSlide = r.number(o, path, "deltaSlide", p.deltaSlide, -10000.0, 10000.0);
  p.vibratoDepth = r.number(o, path, "vibratoDepth", p.vibratoDepth, 0.0, 24.0);
  p.vibratoSpeed = r.number(o, path, "vibratoSpeed", p.vibratoSpeed, 0.0, 200.0);
  p.arpeggio = r.number(o, path, "arpeggio", p.arpeggio, -48.0, 48.0);
  p.arpeggioTime = r.number(o, path, "arpeggioTime", p.arpeggioTime, 0.0, kMaxSeconds);
  p.duty = r.number(o, path, "duty", p.duty, 0.0, 1.0);
  p.dutySweep = r.number(o, path, "dutySweep", p.dutySweep, -10.0, 10.0);
  p.repeatTime = r.number(o, path, "repeatTime", p.repeatTime, 0.0, kMaxSeconds);
  p.phaserOffset = r.number(o, path, "phaserOffset", p.phaserOffset, -20.0, 20.0);
  p.phaserSweep = r.number(o, path, "phaserSweep", p.phaserSweep, -100.0, 100.0);
  p.lowPass = r.number(o, path, "lowPass", p.lowPass, 0.0, 22050.0);
  p.lowPassSweep = r.number(o, path, "lowPassSweep", p.lowPassSweep, -20.0, 20.0);
  p.resonance = r.number(o, path, "resonance", p.resonance, 0.0, 1.0);
  p.highPass = r.number(o, path, "highPass", p.highPass, 0.0, 22050.0);
  p.highPassSweep = r.number(o, path, "highPassSweep", p.highPassSweep, -20.0, 20.0);
  p.gain = r.number(o, path, "gain", p.gain, 0.0, 4.0);
  p.delay = r.number(o, path, "delay", p.delay, 0.0, kMaxSeconds);
  return p;
}

std::optional<SfxDefinition> parseSfxDefinition(const nlohmann::json& root, DefinitionReader& r) {
  if (!r.requireObject(root, "")) return std::nullopt;
  SfxDefinition def;
  r.string(root, "", "description", "");
  def.volume = r.number(root, "", "volume", def.volume, 0.0, 1.0);
  def.seed = static_cast<uint32_t>(r.integer(root, "", "seed", def.seed, 0, UINT32_MAX));
  def.loop = r.boolean(root, "", "loop", false);
  def.length = r.number(root, "", "length", 0.0, 0.0, kMaxSeconds);
  if (root.contains("layers")) {
    constexpr std::array<std::string_view, 1> kLayersKey = {"layers"};
    // Beside "layers" the layer fields are not accepted at the top level, so a stray "gain" there
    // is reported instead of being silently ignored.
    r.rejectUnknownKeys(root, "", kEffectKeys, kLayersKey);
    const auto& layers = root["layers"];
    if (!layers.is_array() || layers.empty()) {
      r.fail("layers", "expected a non-empty array of layers, got " +
                           std::string(layers.is_array() ? "an empty array" : DefinitionReader::typeName(layers)));
      return std::nullopt;
    }
    // Stops at the first layer with a problem; the partly filled definition is dropped by the
    // final check.
    for (std::size_t i = 0; i < layers.size() && r.ok(); ++i) {
      const std::string path = DefinitionReader::index("layers", i);
      if (!r.requireObject(layers[i], path)) break;
      r.rejectUnknownKeys(layers[i], path, kLayerKeys);
      def.layers.push_back(parseSynthParams(layers[i], path, r));
    }
  } else {
    // Here the root object is itself the layer, so both key sets are allowed together and the
    // empty path makes errors name the bare field.
    r.rejectUnknownKeys(root, "", kEffectKeys, kLayerKeys);
    def.layers.push_back(parseSynthParams(root, "", r));
  }
  // The length must be tested before the duration: for a loop, duration() is that length, and the
  // failure recorded here keeps the second, misleading message from being raised as well.
  if (r.ok() && def.loop && def.length <= 0.0)
    r.fail("length", "a looping effect needs its length in seconds (above 0)");
  if (r.ok() && def.duration() <= 0.0)
    r.fail("sustain", "the effect lasts no time at all (attack + sustain + decay is 0)");
  if (!r.ok()) return std::nullopt;
  return def;
}

}  // namespace pim::audio
