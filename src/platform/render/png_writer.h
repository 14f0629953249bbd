#pragma once
// Writes frames as PNG files: screenshots, golden images, level previews.

#include <string>

struct SDL_Surface;

namespace pim::render {

/// Writes an ARGB8888 surface as an 8-bit RGB PNG (frames are opaque). Compression favours
/// speed: a screenshot taken at start-up or every frame of a check must not cost tens of
/// milliseconds. Returns "" or the reason, naming the file.
std::string writePng(const SDL_Surface* surface, const std::string& path);

}  // namespace pim::render
