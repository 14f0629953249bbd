/*
 * Follows a piece from JSON to sound: parseMusicDefinition() turns it into notes with starts and
 * lengths in beats, and renderMusic() turns those into a stereo clip. Most tests start from
 * sinePiece(), change a field or two, and measure the left channel with zero crossings for pitch
 * and RMS for level. Time windows are given in seconds through at() and sit slightly inside the
 * notes, so edges do not blur the result. Refused pieces are checked through the error left in the
 * DefinitionReader.
 */
#include "platform/audio/sequencer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/audio/drum_kit.h"
#include "signal.h"

namespace pim::audio {
namespace {

using test::at;
using test::crossingsPerSecond;
using test::rmsOf;

std::optional<MusicDefinition> parse(const nlohmann::json& j, DefinitionReader& r) {
  return parseMusicDefinition(j, r);
}

MusicDefinition parseOk(const nlohmann::json& j) {
  DefinitionReader r("piece.json");
  auto def = parse(j, r);
  EXPECT_TRUE(def.has_value()) << (r.error() ? r.error()->text() : "");
  // The check above is not fatal, so a refused piece yields an empty definition and the caller
  // carries on with that.
  return def.value_or(MusicDefinition{});
}

std::vector<float> left(const Clip& clip) {
  std::vector<float> out(clip.frames());
  // Takes channel 0 out of the interleaved clip, since the measuring helpers expect a mono signal.
  for (std::size_t f = 0; f < clip.frames(); ++f) out[f] = clip.sample(f, 0);
  return out;
}

nlohmann::json sinePiece(const std::string& pattern, bool loop = true) {
  // Zero attack, decay and release with full sustain and a gate of 1 make a note fill its steps at
  // a steady level. At 120 bpm a beat is 0.5 s and a step 0.25 s, so eight steps fill the bar.
  return {{"type", "music"},
          {"tempo", 120},
          {"bars", 1},
          {"loop", loop},
          {"instruments",
           {{"sine", {{"wave", "sine"}, {"attack", 0.0}, {"decay", 0.0}, {"sustain", 1.0}, {"release", 0.0}}}}},
          {"tracks", {{{"instrument", "sine"}, {"step", 0.5}, {"gate", 1.0}, {"pattern", pattern}}}}};
}

TEST(Sequencer, NoteNamesMapToMidiNumbers) {
  // The number is (octave + 1) * 12 plus the semitone above C: C4 is 5 * 12 = 60, F#2 is 3 * 12 +
  // 6 = 42, and C-1 is 0.
  EXPECT_EQ(parseNoteName("C4"), 60);
  EXPECT_EQ(parseNoteName("A4"), 69);
  EXPECT_EQ(parseNoteName("F#2"), 42);
  EXPECT_EQ(parseNoteName("Bb3"), 58);
  EXPECT_EQ(parseNoteName("C-1"), 0);
  for (const char* bad : {"H4", "C", "C44", "c4", "C#", ""}) EXPECT_FALSE(parseNoteName(bad).has_value()) << bad;
}

TEST(Sequencer, PatternNotesLandOnTheirStepsWithTheirPitchAndLength) {
  // 120 bpm, half-beat steps: each step is 0.25 s. A4 held two steps, a rest, then A5+E5 together.
  const MusicDefinition def = parseOk(sinePiece("A4 - . A5+E5 . . . ."));
  // The chord counts as two notes with the same start. It sits on step 3, which is 3 * 0.5 = 1.5
  // beats, or 0.75 s.
  ASSERT_EQ(def.notes.size(), 3u);
  EXPECT_DOUBLE_EQ(def.notes[0].pitch, 69.0);
  EXPECT_DOUBLE_EQ(def.notes[0].length, 1.0);
  EXPECT_DOUBLE_EQ(def.notes[1].start, 1.5);
  EXPECT_DOUBLE_EQ(def.notes[2].start, 1.5);

  const Clip clip = renderMusic("piece", def);
  const auto s = left(clip);
  EXPECT_EQ(clip.channels(), 2);
  EXPECT_EQ(clip.frames(), at(2.0));  // one bar of 4 beats at 120 bpm
  // A sine changes sign twice per cycle, so 440 Hz gives 880 crossings per second.
  EXPECT_NEAR(crossingsPerSecond(s, at(0.02), at(0.48)), 880.0, 15.0);
  EXPECT_LT(rmsOf(s, at(0.52), at(0.73)), 1e-3);  // the rest
  EXPECT_GT(rmsOf(s, at(0.77), at(0.98)), 0.1);
}

TEST(Sequencer, LoopLengthFollowsTempoAndBarsAndPatternsFillIt) {
  nlohmann::json j = sinePiece("A4 . . .");
  j["tempo"] = 90;
  j["bars"] = 3;
  const MusicDefinition def = parseOk(j);
  EXPECT_EQ(def.notes.size(), 6u);  // a 2-beat pattern repeated over 12 beats
  const Clip clip = renderMusic("loop", def);
  EXPECT_TRUE(clip.loops());
  // 12 beats at 90 bpm last 8 s.
  EXPECT_EQ(clip.frames(), at(12 * 60.0 / 90.0));
}

TEST(Sequencer, ALoopWrapsANoteThatRingsPastTheEnd) {
  // The note sits on the last step, from 1.75 s to the loop end at 2 s, so its 0.5 s release falls
  // wholly past the end. Looped, that release has to be heard at the start; played once, the start
  // stays silent and the clip grows longer.
  nlohmann::json j = sinePiece(". . . . . . . A4");
  j["instruments"]["sine"]["release"] = 0.5;
  const Clip wrapped = renderMusic("loop", parseOk(j));
  EXPECT_GT(rmsOf(left(wrapped), 0, at(0.2)), 0.05);

  j["loop"] = false;
  const Clip once = renderMusic("once", parseOk(j));
  EXPECT_FALSE(once.loops());
  EXPECT_LT(rmsOf(left(once), 0, at(0.2)), 1e-4);
  EXPECT_GT(once.length(), 2.0);  // the release and the tail follow the last note
}

TEST(Sequencer, VelocityAndPanShapeEachNote) {
  nlohmann::json j = sinePiece("A4 . . . A4? . . .");
  const auto s = left(renderMusic("v", parseOk(j)));
  // The second note starts at step 4, which is 1 s. Its "?" halves the velocity, and the ratio of
  // equal windows in both notes shows it.
  EXPECT_NEAR(rmsOf(s, at(1.05), at(1.2)) / rmsOf(s, at(0.05), at(0.2)), 0.5, 0.02);

  j["instruments"]["sine"]["pan"] = 1.0;  // hard right
  const Clip right = renderMusic("r", parseOk(j));
  double l = 0.0, r = 0.0;
  for (std::size_t f = 0; f < right.frames(); ++f) {
    l += std::fabs(right.sample(f, 0));
    r += std::fabs(right.sample(f, 1));
  }
  // Compares whole-clip sums of magnitudes, leaving the left side under a thousandth of the right.
  EXPECT_LT(l, r * 1e-3);
}

TEST(Sequencer, DrumKitPiecesSoundLikeTheirKind) {
  const auto kick = renderDrum(Drum::Kick, 1);
  const auto hat = renderDrum(Drum::Hat, 1);
  const auto crash = renderDrum(Drum::Crash, 1);
  // 400 crossings per second correspond to a tone of about 200 Hz.
  EXPECT_LT(crossingsPerSecond(kick, 0, at(0.2)), 400.0);   // a low thump
  EXPECT_GT(crossingsPerSecond(hat, 0, at(0.03)), 5000.0);  // bright noise
  EXPECT_GT(crash.size(), hat.size() * 5);                  // rings far longer
  for (char letter : std::string("ksocrtmwxTyh")) {
    const auto d = drumFromLetter(letter);
    ASSERT_TRUE(d.has_value()) << letter;
    // Goes from letter to drum to name and back, so the letter table and the name table have to
    // agree.
    EXPECT_EQ(drumFromName(drumName(*d)), d);
    const auto hit = renderDrum(*d, 1);
    EXPECT_GT(rmsOf(hit, 0, hit.size()), 0.01) << letter;
  }
}

TEST(Sequencer, EchoRepeatsTheSentSound) {
  nlohmann::json j = sinePiece("A4 . . . . . . .", false);
  j["instruments"]["sine"]["decay"] = 0.0;
  // 0.2 of a 0.25 s step. The sound has to be shorter than the 0.5 s echo time, or the repeats
  // would overlap and could not be measured apart.
  j["tracks"][0]["gate"] = 0.2;  // a 0.05 s blip
  j["instruments"]["sine"]["echo"] = 1.0;
  j["echo"] = {{"time", 1.0}, {"feedback", 0.5}};
  const auto s = left(renderMusic("echo", parseOk(j)));
  // Repeats every beat (0.5 s), each at half the level of the one before, first to the right.
  const double dry = rmsOf(s, at(0.005), at(0.045));
  // The first repeat leans right, which leaves 0.5 * 0.35 = 0.175 of the dry level on the left.
  // The second is 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(rmsOf(s, at(0.505), at(0.545)) / dry, 0.5 * 0.35, 0.02);
  EXPECT_NEAR(rmsOf(s, at(1.005), at(1.045)) / dry, 0.25, 0.02);
  // The gap between the repeats at 1 s and 1.5 s has to be silent.
  EXPECT_LT(rmsOf(s, at(1.2), at(1.45)), 1e-4);
}

TEST(Sequencer, RenderIsDeterministic) {
  nlohmann::json j = sinePiece("A4 E5 . C5 . . D5 .");
  // Drums bring noise into the piece, which has to come out sample for sample the same in both
  // renders.
  j["instruments"]["kit"] = {{"drums", true}};
  j["tracks"].push_back({{"instrument", "kit"}, {"pattern", "k h s h"}});
  const Clip a = renderMusic("a", parseOk(j));
  const Clip b = renderMusic("b", parseOk(j));
  EXPECT_TRUE(std::equal(a.samples().begin(), a.samples().end(), b.samples().begin()));
}

TEST(Sequencer, BadPiecesNameTheField) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> change;
    const char* field;
    const char* words;
  };
  // The two length cases are far over their limits: 40 bars are 160 beats or 80 s, and 4000
  // repeats of a 2-beat pattern are 4000 s.
  const std::vector<Case> cases = {
      {"bad note", [](auto& j) { j["tracks"][0]["pattern"] = "A4 H9"; }, "tracks[0].pattern", "'H9' is not a note"},
      {"hold without note", [](auto& j) { j["tracks"][0]["pattern"] = "- A4"; }, "tracks[0].pattern", "holds nothing"},
      {"unknown instrument", [](auto& j) { j["tracks"][0]["instrument"] = "tuba"; }, "tracks[0].instrument", "tuba"},
      {"tempo as text", [](auto& j) { j["tempo"] = "fast"; }, "tempo", "expected a number, got a string"},
      {"tempo too high", [](auto& j) { j["tempo"] = 999; }, "tempo", "outside"},
      {"bad wave", [](auto& j) { j["instruments"]["sine"]["wave"] = "sinus"; }, "instruments.sine.wave", "sinus"},
      {"misspelt field", [](auto& j) { j["instruments"]["sine"]["atack"] = 0.1; }, "instruments.sine.atack",
       "unknown field"},
      {"both pattern and notes", [](auto& j) { j["tracks"][0]["notes"] = nlohmann::json::array(); }, "tracks[0]",
       "exactly one"},
      {"bad note entry",
       [](auto& j) {
         // The pattern has to go first, or the track would hold both forms and be refused for that
         // instead.
         j["tracks"][0].erase("pattern");
         j["tracks"][0]["notes"] = {{"A4", "soon", 1}};
       },
       "tracks[0].notes[0][1]", "expected a number"},
      {"no tracks", [](auto& j) { j["tracks"] = nlohmann::json::array(); }, "tracks", "non-empty"},
      {"too long", [](auto& j) { j["bars"] = 40; }, "bars", "30 seconds"},
      {"endless jingle",
       [](auto& j) {
         j["loop"] = false;
         j["tracks"][0]["repeat"] = 4000;
       },
       "tracks", "more than 60 seconds"},
  };
  for (const auto& c : cases) {
    // Each case breaks a fresh copy of a valid piece, so the error can come from that one change.
    nlohmann::json j = sinePiece("A4 . . .");
    c.change(j);
    DefinitionReader r("assets/sounds/piece.json");
    EXPECT_FALSE(parse(j, r).has_value()) << c.what;
    ASSERT_TRUE(r.error().has_value()) << c.what;
    EXPECT_EQ(r.error()->field, c.field) << c.what << ": " << r.error()->text();
    EXPECT_NE(r.error()->text().find(c.words), std::string::npos) << c.what << ": " << r.error()->text();
    EXPECT_NE(r.error()->text().find("assets/sounds/piece.json"), std::string::npos) << c.what;
  }
}

TEST(Sequencer, NoteListsAreAnAlternativeToPatterns) {
  nlohmann::json j = sinePiece("A4");
  j["tracks"][0].erase("pattern");
  // An entry is pitch, start and length in beats, then an optional velocity. The pitch may be a
  // name or a number: 81 is A5 at 880 Hz, giving 1760 crossings per second. Its start at beat 2 is
  // 1 s, and it lasts 0.25 s.
  j["tracks"][0]["notes"] = {{"A4", 0, 1, 0.5}, {81, 2, 0.5}};
  const MusicDefinition def = parseOk(j);
  ASSERT_EQ(def.notes.size(), 2u);
  EXPECT_DOUBLE_EQ(def.notes[0].velocity, 0.5);
  EXPECT_DOUBLE_EQ(def.notes[1].pitch, 81.0);
  EXPECT_DOUBLE_EQ(def.notes[1].start, 2.0);
  const auto s = left(renderMusic("list", def));
  EXPECT_NEAR(crossingsPerSecond(s, at(1.02), at(1.23)), 1760.0, 30.0);
}

}  // namespace
}  // namespace pim::audio
