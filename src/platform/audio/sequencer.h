#pragma once
// Renders a piece of music (music_definition.h) into a stereo clip: every note becomes a voice
// (oscillators from oscillator.h with an ADSR envelope, vibrato, tremolo and a gentle low-pass) or
// a drum hit, placed at its beat, panned, and fed to a ping-pong echo. Loops wrap their tails to
// the start so they repeat without a seam. Deterministic for a given definition.

#include <stop_token>
#include <string>

#include "platform/audio/clip.h"
#include "platform/audio/music_definition.h"

namespace pim::audio {

/// Renders `definition` into a stereo clip named `name` (looping when the piece loops). A stop
/// requested through `stop` ends the work early with a silent clip (the caller is going away).
Clip renderMusic(std::string name, const MusicDefinition& definition, std::stop_token stop = {});

}  // namespace pim::audio
