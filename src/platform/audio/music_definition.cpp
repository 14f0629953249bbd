/*
 * Turns a JSON piece into a checked MusicDefinition with a flat list of notes timed in beats.
 * parseMusicDefinition() reads the global settings first, then the instruments, then the tracks,
 * because a track looks up its instrument by name and a looping pattern needs the length of the
 * piece. parseTrack() either expands and repeats a step pattern or copies an explicit note list,
 * and both ways end in the same notes vector. Errors are recorded in the shared DefinitionReader,
 * whose ok() state is tested between stages so that later ones do not build on bad values.
 */
#include "platform/audio/music_definition.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>

#include "platform/audio/drum_kit.h"

namespace pim::audio {
namespace {

constexpr std::array<std::string_view, 12> kRootKeys = {"type", "description", "tempo",       "beatsPerBar",
                                                        "bars", "loop",        "tail",        "volume",
                                                        "seed", "echo",        "instruments", "tracks"};
constexpr std::array<std::string_view, 16> kInstrumentKeys = {
    "drums", "wave", "duty",    "detune",       "attack",       "decay",        "sustain",      "release",
    "gain",  "pan",  "lowPass", "vibratoDepth", "vibratoSpeed", "vibratoDelay", "tremoloDepth", "tremoloSpeed"};
constexpr std::array<std::string_view, 1> kInstrumentEchoKey = {"echo"};
constexpr std::array<std::string_view, 10> kTrackKeys = {"instrument", "pattern",  "notes",     "step",  "start",
                                                         "repeat",     "velocity", "transpose", "swing", "gate"};

// Per-track values that shape its notes. Step and start are in beats; swing and gate are fractions
// of a step. Step, swing and gate affect patterns, not explicit note lists.
struct TrackSettings {
  std::size_t instrument = 0;
  bool drums = false;
  double step = 0.5;
  double start = 0.0;
  double velocity = 0.8;
  double transpose = 0.0;
  double swing = 0.0;
  double gate = 0.9;
};

// One part of a pattern token or a note-list pitch: a note name, a MIDI number, or a drum.
std::optional<double> parsePitch(std::string_view text, bool drums) {
  // A drum travels in the pitch field as its enum value, so "k" and "kick" both give 0. A single
  // character is tried as a letter first, then as a name.
  if (drums) {
    if (text.size() == 1)
      if (auto d = drumFromLetter(text[0])) return static_cast<double>(*d);
    if (auto d = drumFromName(text)) return static_cast<double>(*d);
    return std::nullopt;
  }
  // Digits in a string, such as "60", are not a note name and fail here; parseTrack() handles JSON
  // numbers itself.
  if (auto n = parseNoteName(text)) return static_cast<double>(*n);
  return std::nullopt;
}

// The tokens are views into `text`, so the string behind it must outlive them. The casts to
// unsigned char matter because std::isspace is undefined for negative char values.
std::vector<std::string_view> splitTokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const std::size_t begin = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i > begin) tokens.push_back(text.substr(begin, i - begin));
  }
  return tokens;
}

// Expands a step pattern into notes (start beats relative to the pattern's beginning).
// Returns the number of steps, or nullopt after recording an error.
std::optional<std::size_t> expandPattern(std::string_view pattern, const TrackSettings& t, std::string_view field,
                                         DefinitionReader& r, std::vector<Note>& out) {
  // Indices stay valid when `out` grows and reallocates; pointers to the notes would not.
  std::vector<std::size_t> lastOnset;  // indices in `out` of the notes started by the last onset
  std::size_t step = 0;
  for (std::string_view token : splitTokens(pattern)) {
    // A bar line is skipped without advancing `step`, so it shifts neither the timing nor the step
    // numbers in errors.
    if (token == "|") continue;
    if (token == ".") {
      // Forgetting the onset makes a "-" after a rest an error instead of stretching a note across
      // the gap.
      lastOnset.clear();
      ++step;
      continue;
    }
    if (token == "-") {
      if (lastOnset.empty()) {
        r.fail(std::string(field), "step " + std::to_string(step + 1) + ": '-' holds nothing (no note before it)");
        return std::nullopt;
      }
      // A hold lengthens the whole chord by a full step, and the gate stays applied to the first
      // step alone: with step 0.5 and gate 0.9, "C4 -" lasts 0.45 + 0.5 = 0.95 beats.
      for (std::size_t i : lastOnset) out[i].length += t.step;
      ++step;
      continue;
    }
    lastOnset.clear();
    std::size_t begin = 0;
    // The bound is inclusive so that a trailing "+" yields an empty last part: for the note "C4+",
    // begin reaches 3, the token size, and the empty part is rejected as a pitch. After a normal
    // last part begin is size + 1 and the loop ends.
    while (begin <= token.size()) {
      std::size_t end = token.find('+', begin);
      if (end == std::string_view::npos) end = token.size();
      std::string_view part = token.substr(begin, end - begin);
      double accent = 1.0;
      // An accent mark belongs to its own part, so "k!+h?" plays a loud kick with a soft hat. The
      // mark is cut off before the pitch is parsed.
      if (!part.empty() && part.back() == '!') accent = 1.3;
      if (!part.empty() && part.back() == '?') accent = 0.5;
      if (accent != 1.0) part.remove_suffix(1);
      const auto pitch = parsePitch(part, t.drums);
      if (!pitch) {
        r.fail(std::string(field), "step " + std::to_string(step + 1) + ": '" + std::string(token) + "' is not " +
                                       (t.drums ? "a drum (k s h o c r t m w x T y)" : "a note (like C4, F#2, Bb3)"));
        return std::nullopt;
      }
      Note n;
      n.instrument = t.instrument;
      // Transposing a drum would turn it into a different piece of the kit, so drums keep their
      // value.
      n.pitch = t.drums ? *pitch : *pitch + t.transpose;
      // Swing delays the odd steps, counted from 0. With step 0.5 and swing 0.2, step 1 starts at
      // 0.5 + 0.1 = 0.6 beats while step 2 stays at 1.0.
      n.start = static_cast<double>(step) * t.step + (step % 2 == 1 ? t.swing * t.step : 0.0);
      n.length = t.step * t.gate;
      // The default velocity 0.8 with "!" gives 1.04, capped to 1; with "?" it gives 0.4.
      n.velocity = std::min(1.0, t.velocity * accent);
      lastOnset.push_back(out.size());
      out.push_back(n);
      begin = end + 1;
    }
    ++step;
  }
  // A pattern that is empty or holds just bar lines must fail here, because parseTrack() divides
  // by the pattern's length.
  if (step == 0) {
    r.fail(std::string(field), "the pattern has no steps");
    return std::nullopt;
  }
  return step;
}

// On an error the returned instrument is partly filled; the caller has to check the reader before
// using the result.
Instrument parseInstrument(const nlohmann::json& o, const std::string& name, const std::string& path,
                           DefinitionReader& r) {
  Instrument ins;
  ins.name = name;
  if (!r.requireObject(o, path)) return ins;
  r.rejectUnknownKeys(o, path, kInstrumentKeys, kInstrumentEchoKey);
  ins.drums = r.boolean(o, path, "drums", false);
  const std::string waveText = r.string(o, path, "wave", "triangle");
  if (auto w = parseWave(waveText))
    ins.wave = *w;
  else
    r.fail(DefinitionReader::join(path, "wave"),
           "unknown wave '" + waveText + "' (expected square, saw, sine, noise or triangle)");
  // Passing the field's current value as the fallback keeps the defaults in one place, the
  // Instrument struct.
  ins.duty = r.number(o, path, "duty", ins.duty, 0.0, 1.0);
  ins.detune = r.number(o, path, "detune", ins.detune, -100.0, 100.0);
  ins.attack = r.number(o, path, "attack", ins.attack, 0.0, 10.0);
  ins.decay = r.number(o, path, "decay", ins.decay, 0.0, 10.0);
  ins.sustain = r.number(o, path, "sustain", ins.sustain, 0.0, 1.0);
  ins.release = r.number(o, path, "release", ins.release, 0.0, 10.0);
  ins.gain = r.number(o, path, "gain", ins.gain, 0.0, 4.0);
  ins.pan = r.number(o, path, "pan", ins.pan, -1.0, 1.0);
  ins.lowPass = r.number(o, path, "lowPass", ins.lowPass, 0.0, 20000.0);
  ins.vibratoDepth = r.number(o, path, "vibratoDepth", ins.vibratoDepth, 0.0, 12.0);
  ins.vibratoSpeed = r.number(o, path, "vibratoSpeed", ins.vibratoSpeed, 0.0, 50.0);
  ins.vibratoDelay = r.number(o, path, "vibratoDelay", ins.vibratoDelay, 0.0, 10.0);
  ins.tremoloDepth = r.number(o, path, "tremoloDepth", ins.tremoloDepth, 0.0, 1.0);
  ins.tremoloSpeed = r.number(o, path, "tremoloSpeed", ins.tremoloSpeed, 0.0, 50.0);
  ins.echo = r.number(o, path, "echo", ins.echo, 0.0, 1.0);
  return ins;
}

void parseTrack(const nlohmann::json& o, const std::string& path, const std::map<std::string, std::size_t>& byName,
                const MusicDefinition& def, DefinitionReader& r, std::vector<Note>& notes) {
  if (!r.requireObject(o, path)) return;
  r.rejectUnknownKeys(o, path, kTrackKeys);
  const std::string instrument = r.requiredString(o, path, "instrument");
  // Stops before the lookup, so a missing or mistyped instrument name is not reported a second
  // time as an unknown one.
  if (!r.ok()) return;
  auto it = byName.find(instrument);
  if (it == byName.end()) {
    r.fail(DefinitionReader::join(path, "instrument"), "no instrument named '" + instrument + "'");
    return;
  }
  TrackSettings t;
  t.instrument = it->second;
  // The instrument decides how the track's pitches are read, so it must be resolved before any
  // note is parsed.
  t.drums = def.instruments[it->second].drums;
  t.step = r.number(o, path, "step", t.step, 1.0 / 64.0, 64.0);
  t.start = r.number(o, path, "start", t.start, 0.0, 4096.0);
  t.velocity = r.number(o, path, "velocity", t.velocity, 0.0, 1.0);
  t.transpose = r.number(o, path, "transpose", t.transpose, -48.0, 48.0);
  t.swing = r.number(o, path, "swing", t.swing, 0.0, 0.5);
  t.gate = r.number(o, path, "gate", t.gate, 0.05, 1.0);
  const bool hasPattern = o.contains("pattern");
  const bool hasNotes = o.contains("notes");
  // Equal flags mean that both fields are present or both are missing.
  if (hasPattern == hasNotes) {
    r.fail(path, "a track needs exactly one of \"pattern\" or \"notes\"");
    return;
  }
  if (hasPattern) {
    const std::string pattern = r.string(o, path, "pattern", "");
    // Also catches range errors from the numbers above, so the expansion works with a valid step.
    if (!r.ok()) return;
    std::vector<Note> once;
    const auto steps = expandPattern(pattern, t, DefinitionReader::join(path, "pattern"), r, once);
    if (!steps) return;
    const double patternBeats = static_cast<double>(*steps) * t.step;
    // Unless "repeat" is given, a looping piece gets enough copies to reach its end. With 16
    // beats, start 2 and a pattern of 4 beats, ceil(14 / 4) = 4 copies start at 2, 6, 10 and 14;
    // notes of the last one at beat 16 or later are removed by parseMusicDefinition(). A start
    // beyond the end gives 0 or less, which is raised to 1.
    const int64_t fill = def.loop ? static_cast<int64_t>(std::ceil((def.beats() - t.start) / patternBeats)) : 1;
    const int64_t repeat = r.integer(o, path, "repeat", std::max<int64_t>(fill, 1), 1, 4096);
    for (int64_t k = 0; k < repeat; ++k) {
      // Iterates by value so that `once` keeps its times relative to the pattern for the next
      // repeat.
      for (Note n : once) {
        n.start += t.start + static_cast<double>(k) * patternBeats;
        notes.push_back(n);
      }
    }
    return;
  }
  if (o.contains("repeat")) {
    r.fail(DefinitionReader::join(path, "repeat"), "only a pattern repeats; write the notes out");
    return;
  }
  const auto& list = o["notes"];
  if (!list.is_array()) {
    r.fail(DefinitionReader::join(path, "notes"),
           "expected an array, got " + std::string(DefinitionReader::typeName(list)));
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string npath = DefinitionReader::index(DefinitionReader::join(path, "notes"), i);
    const auto& e = list[i];
    if (!e.is_array() || e.size() < 3 || e.size() > 4) {
      r.fail(npath, "expected [pitch, start, length] or [pitch, start, length, velocity]");
      return;
    }
    std::optional<double> pitch;
    // Numbers may be fractional, so 60.5 lies a quarter tone above C4. For a drum track a number
    // leaves the pitch unset and is rejected below.
    if (e[0].is_number() && !t.drums) pitch = e[0].get<double>();
    if (e[0].is_string()) pitch = parsePitch(e[0].get<std::string>(), t.drums);
    if (!pitch || *pitch < 0.0 || *pitch > 127.0) {
      r.fail(npath + "[0]", t.drums ? "expected a drum letter or name" : "expected a note name or MIDI number 0..127");
      return;
    }
    // Types are checked before the values are read, since get<double>() throws on a string, for
    // example.
    for (std::size_t k = 1; k < e.size(); ++k) {
      if (!e[k].is_number()) {
        r.fail(npath + "[" + std::to_string(k) + "]",
               "expected a number, got " + std::string(DefinitionReader::typeName(e[k])));
        return;
      }
    }
    Note n;
    n.instrument = t.instrument;
    n.pitch = t.drums ? *pitch : *pitch + t.transpose;
    // Times in the list count from the track's start, so an entry may be negative as long as the
    // sum is not: start 4 with entry -1 gives beat 3.
    n.start = t.start + e[1].get<double>();
    n.length = e[2].get<double>();
    n.velocity = e.size() == 4 ? e[3].get<double>() : t.velocity;
    if (n.start < 0.0 || n.length <= 0.0 || n.velocity < 0.0 || n.velocity > 1.0) {
      r.fail(npath, "start must be 0 or more, length above 0 and velocity 0..1");
      return;
    }
    notes.push_back(n);
  }
}

}  // namespace

// Reads a capital letter, an optional "#" or "b", an optional minus sign and exactly one octave
// digit.
std::optional<int> parseNoteName(std::string_view text) {
  static constexpr std::array<int, 7> kSemitone = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return std::nullopt;
  // The table is indexed from A but counts semitones from C, where the octave number changes.
  int semitone = kSemitone[static_cast<std::size_t>(text[0] - 'A')];
  std::size_t i = 1;
  if (text[i] == '#') {
    ++semitone;
    ++i;
  } else if (text[i] == 'b') {
    --semitone;
    ++i;
  }
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  // Rejects leftovers such as "C10" as well as a missing octave as in "C#"; the length test comes
  // first, so the digit is not read past the end.
  if (i + 1 != text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
  const int octave = (negative ? -1 : 1) * (text[i] - '0');
  // The + 1 makes octave -1 start at 0. "Bb3" gives 12 × 4 + 10 = 58, and "Cb4" gives 60 - 1 = 59,
  // the same as "B3". "G9" is the highest name accepted, at 127.
  const int midi = 12 * (octave + 1) + semitone;
  if (midi < 0 || midi > 127) return std::nullopt;
  return midi;
}

std::optional<MusicDefinition> parseMusicDefinition(const nlohmann::json& root, DefinitionReader& r) {
  if (!r.requireObject(root, "")) return std::nullopt;
  r.rejectUnknownKeys(root, "", kRootKeys);
  MusicDefinition def;
  // The result is dropped; the call just puts the field through the reader.
  r.string(root, "", "description", "");
  def.tempo = r.number(root, "", "tempo", def.tempo, 30.0, 300.0);
  def.beatsPerBar = static_cast<int>(r.integer(root, "", "beatsPerBar", def.beatsPerBar, 1, 16));
  def.bars = static_cast<int>(r.integer(root, "", "bars", def.bars, 1, 64));
  def.loop = r.boolean(root, "", "loop", def.loop);
  def.tail = r.number(root, "", "tail", def.tail, 0.0, 10.0);
  def.volume = r.number(root, "", "volume", def.volume, 0.0, 1.0);
  def.seed = static_cast<uint32_t>(r.integer(root, "", "seed", def.seed, 0, UINT32_MAX));
  if (r.ok() && root.contains("echo")) {
    const auto& e = root["echo"];
    if (r.requireObject(e, "echo")) {
      static constexpr std::array<std::string_view, 2> kEchoKeys = {"time", "feedback"};
      r.rejectUnknownKeys(e, "echo", kEchoKeys);
      def.echo.time = r.number(e, "echo", "time", def.echo.time, 1.0 / 16.0, 16.0);
      def.echo.feedback = r.number(e, "echo", "feedback", def.echo.feedback, 0.0, 0.9);
    }
  }
  // At tempo 120, 16 bars of 4 beats last 64 × 0.5 = 32 seconds and fail; 15 bars last exactly 30
  // and pass.
  if (r.ok() && def.loop && def.beats() * def.secondsPerBeat() > 30.0)
    r.fail("bars", "a loop longer than 30 seconds is too long to render at start-up");

  std::map<std::string, std::size_t> byName;
  if (r.ok()) {
    // contains() has to come first, because operator[] on a const json object requires the key to
    // exist.
    if (!root.contains("instruments") || !root["instruments"].is_object() || root["instruments"].empty()) {
      r.fail("instruments", "expected an object of named instruments");
    } else {
      for (auto it = root["instruments"].begin(); it != root["instruments"].end() && r.ok(); ++it) {
        // The size before push_back is the index the new instrument will get, and notes refer to
        // it by that index.
        byName[it.key()] = def.instruments.size();
        def.instruments.push_back(parseInstrument(it.value(), it.key(), "instruments." + it.key(), r));
      }
    }
  }
  if (r.ok()) {
    if (!root.contains("tracks") || !root["tracks"].is_array() || root["tracks"].empty()) {
      r.fail("tracks", "expected a non-empty array of tracks");
    } else {
      const auto& tracks = root["tracks"];
      for (std::size_t i = 0; i < tracks.size() && r.ok(); ++i)
        parseTrack(tracks[i], DefinitionReader::index("tracks", i), byName, def, r, def.notes);
    }
  }
  if (!r.ok()) return std::nullopt;
  // Judged by start alone: in a 16-beat loop a note at 15.5 stays even if it rings past the end,
  // while one at 16 goes.
  if (def.loop) std::erase_if(def.notes, [&](const Note& n) { return n.start >= def.beats(); });
  if (def.notes.empty()) {
    r.fail("tracks", "no note falls inside the piece");
    return std::nullopt;
  }
  if (!def.loop) {
    // Measures to the end of the written notes, without release or tail. At tempo 100 a note at
    // beat 98 with length 4 ends at 102 × 0.6 = 61.2 seconds and fails.
    double end = 0.0;
    for (const Note& n : def.notes) end = std::max(end, (n.start + n.length) * def.secondsPerBeat());
    if (end > 60.0) {
      r.fail("tracks", "the piece plays for more than 60 seconds");
      return std::nullopt;
    }
  }
  return def;
}

}  // namespace pim::audio
