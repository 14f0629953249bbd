#pragma once
// Writes clips as 16-bit PCM WAV files so people can listen to what the synthesiser makes.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/audio/clip.h"

namespace pim::audio {

/// Writes `clip` to `file`; returns an error sentence (naming the file) or nullopt on success.
/// Samples are clamped to [-1, 1] and non-finite ones written as 0.
std::optional<std::string> writeWav(const std::filesystem::path& file, const Clip& clip);

}  // namespace pim::audio
