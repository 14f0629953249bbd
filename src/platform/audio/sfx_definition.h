#pragma once
// Parameters of a synthesised sound effect, in physical units (seconds, hertz, semitones) so a
// definition reads like a description of the sound. One effect is one or more layers mixed
// together, each its own oscillator with envelope, pitch motion and filters.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/definition_reader.h"
#include "platform/audio/oscillator.h"

namespace pim::audio {

struct SynthParams {
  Wave wave = Wave::Square;
  // Envelope, in seconds: linear rise, hold, linear fall. `punch` (0..1) starts the hold that much
  // louder and eases down to the hold level.
  double attack = 0.0;
  double sustain = 0.1;
  double punch = 0.0;
  double decay = 0.2;
  // Pitch. `slide` moves the pitch in semitones per second and `deltaSlide` changes the slide
  // (semitones per second²). The layer stops when the pitch falls below `minFrequency` (0 = never).
  double frequency = 440.0;
  double minFrequency = 0.0;
  double slide = 0.0;
  double deltaSlide = 0.0;
  // Vibrato: depth in semitones, speed in Hz.
  double vibratoDepth = 0.0;
  double vibratoSpeed = 0.0;
  // Arpeggio: after `arpeggioTime` seconds the pitch jumps by `arpeggio` semitones (0 = off).
  double arpeggio = 0.0;
  double arpeggioTime = 0.0;
  // Square wave high part (0..1) and its change per second.
  double duty = 0.5;
  double dutySweep = 0.0;
  // Every `repeatTime` seconds the pitch, slide, arpeggio and duty start over (0 = off).
  double repeatTime = 0.0;
  // Phaser: the sound plus a copy delayed by `phaserOffset` ms, drifting by `phaserSweep` ms/s.
  double phaserOffset = 0.0;
  double phaserSweep = 0.0;
  // Resonant low-pass (Hz, 0 = off), its drift in octaves per second, resonance 0..1.
  double lowPass = 0.0;
  double lowPassSweep = 0.0;
  double resonance = 0.0;
  // High-pass (Hz, 0 = off) and its drift in octaves per second.
  double highPass = 0.0;
  double highPassSweep = 0.0;
  // Mixing of this layer: level and start time (seconds) within the effect.
  double gain = 1.0;
  double delay = 0.0;

  /// Seconds from the layer's start to the end of its envelope.
  double length() const { return attack + sustain + decay; }
};

struct SfxDefinition {
  std::vector<SynthParams> layers;
  /// Peak level of the finished clip (the render is scaled to it).
  double volume = 0.7;
  uint32_t seed = 1;
  /// When set the clip is exactly `length` seconds and what sounds past the end wraps to the start,
  /// so the clip repeats without a seam (footsteps, ticking, alarms).
  bool loop = false;
  double length = 0.0;

  /// Seconds the rendered clip lasts.
  double duration() const;
};

/// Reads an effect (a definition whose "type" is "sfx"). Layer fields may sit at the top level for
/// a single-layer effect or in a "layers" array. Errors name `reader.file()` and the field.
std::optional<SfxDefinition> parseSfxDefinition(const nlohmann::json& root, DefinitionReader& reader);

/// Reads the layer fields of one object (used for each entry of "layers").
SynthParams parseSynthParams(const nlohmann::json& object, std::string_view path, DefinitionReader& reader);

}  // namespace pim::audio
