#pragma once
// Renders effect definitions to clips. Each layer is an oscillator run at several times the output
// rate (so slides and square edges stay clean), through a resonant low-pass, a high-pass, a phaser
// and the envelope; layers are summed, the offset is removed and the result is scaled to the
// definition's peak volume. Rendering is a pure function of the definition: same input, same
// samples.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/audio/sfx_definition.h"

namespace pim::audio {

/// Renders one layer, mono at Clip::kSampleRate, from its start to the end of its envelope (or to
/// the moment its pitch falls below minFrequency). `seed` feeds the noise wave.
std::vector<float> renderLayer(const SynthParams& params, uint32_t seed);

/// Renders a whole effect into a mono clip named `name`.
Clip renderEffect(std::string name, const SfxDefinition& definition);

}  // namespace pim::audio
