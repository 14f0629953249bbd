#pragma once
// The music's percussion, made from noise and sine sweeps. Each piece has a one-letter name for
// step patterns ("k . h . s . h .") and a full name for note lists.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pim::audio {

enum class Drum { Kick, Snare, Hat, OpenHat, Clap, Rim, LowTom, HighTom, Block, Shaker, Taiko, Crash };

/// Letter used in patterns: k s h o c r t m w x T y.
char drumLetter(Drum drum);
/// Full name: "kick", "snare", "hat", "openHat", "clap", "rim", "lowTom", "highTom", "block",
/// "shaker", "taiko", "crash".
std::string_view drumName(Drum drum);
std::optional<Drum> drumFromLetter(char letter);
std::optional<Drum> drumFromName(std::string_view name);

/// Renders one hit (mono, Clip::kSampleRate) at full velocity; `seed` drives its noise.
std::vector<float> renderDrum(Drum drum, uint32_t seed);

}  // namespace pim::audio
