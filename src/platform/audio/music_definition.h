#pragma once
// A piece of music as data: a tempo, a length in bars, instruments (synth voices or the drum
// kit) and notes. Tracks are written either as step patterns — "D2 . F2 - | A2 . . ." where a
// note name starts a note, "-" holds it one more step, "." rests, "|" is only for the eye and
// "+" joins notes or drums that sound together — or as explicit note lists.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/definition_reader.h"
#include "platform/audio/oscillator.h"

namespace pim::audio {

struct Instrument {
  std::string name;
  /// The drum kit: note pitches are drum pieces (see drum_kit.h), the voice fields are unused.
  bool drums = false;
  Wave wave = Wave::Triangle;
  double duty = 0.5;
  /// A second oscillator this many cents above the first (0 = one oscillator).
  double detune = 0.0;
  // ADSR: times in seconds, sustain is a level 0..1.
  double attack = 0.005;
  double decay = 0.15;
  double sustain = 0.6;
  double release = 0.12;
  double gain = 0.5;
  /// -1 left … 1 right.
  double pan = 0.0;
  /// Low-pass cutoff in Hz (0 = off); brighter with velocity.
  double lowPass = 0.0;
  double vibratoDepth = 0.0;   // semitones
  double vibratoSpeed = 5.0;   // Hz
  double vibratoDelay = 0.15;  // seconds before vibrato fades in
  double tremoloDepth = 0.0;   // 0..1 loudness wobble (mandolin-like repeated plucks)
  double tremoloSpeed = 0.0;   // Hz
  /// Share of the voice sent to the echo.
  double echo = 0.0;
};

struct Note {
  std::size_t instrument = 0;
  /// MIDI note number (60 = C4) for voices; the Drum value for the kit.
  double pitch = 60.0;
  /// Start and length in beats.
  double start = 0.0;
  double length = 1.0;
  /// 0..1.
  double velocity = 0.8;
};

struct Echo {
  double time = 0.75;  // beats
  double feedback = 0.0;
};

struct MusicDefinition {
  double tempo = 100.0;  // beats per minute
  int beatsPerBar = 4;
  int bars = 4;
  /// A loop lasts exactly bars × beatsPerBar beats and what rings past the end wraps to the start.
  /// A one-shot piece (jingle) lasts until its last note has rung out, plus `tail` seconds.
  bool loop = true;
  double tail = 0.5;
  /// Peak level of the finished clip.
  double volume = 0.8;
  uint32_t seed = 1;
  Echo echo;
  std::vector<Instrument> instruments;
  std::vector<Note> notes;

  double secondsPerBeat() const { return 60.0 / tempo; }
  double beats() const { return static_cast<double>(bars) * beatsPerBar; }
};

/// Reads a piece (a definition whose "type" is "music"). Errors name the file and field.
std::optional<MusicDefinition> parseMusicDefinition(const nlohmann::json& root, DefinitionReader& reader);

/// "C4" → 60, "F#2" → 42, "Bb3" → 58; nullopt for anything else.
std::optional<int> parseNoteName(std::string_view text);

}  // namespace pim::audio
