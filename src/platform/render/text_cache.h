#pragma once
// Rasterised text, cached by (font, pixel size, string) and reused frame after frame. A string
// is rasterised once when first drawn; a changed string is a new key, and entries nobody drew
// for a while are dropped at the end of a frame.
//
// Fonts are TrueType files assets/fonts/<name>.ttf. An unknown font logs once and falls back to
// the default font.

#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/text_style.h"
#include "platform/render/sdl_handles.h"

namespace pim::render {

/// A rasterised block of text (white, coloured when drawn). Owned by the cache.
struct TextImage {
  SDL_Texture* texture = nullptr;  ///< null when the cache makes no textures
  SDL_Surface* surface = nullptr;  ///< the same pixels in memory (ARGB8888)
  int width = 0;
  int height = 0;
};

class TextCache {
public:
  /// Initialises SDL_ttf (reference counted) for the renderer's lifetime. A null `renderer`
  /// keeps rasterised text as surfaces only (what SoftwareRaster draws from).
  TextCache(SDL_Renderer* renderer, std::string assetsRoot);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// The image of `text` in `font` at `pixelSize` (line height in pixels), lines aligned by
  /// `align`; nullptr for empty text or when no font can be opened (logged once).
  const TextImage* get(std::string_view text, std::string_view font, int pixelSize, TextAlign align);

  /// Drops entries not drawn in the last `keepFrames` frames; call once per frame.
  void endFrame(int keepFrames = 120);

  /// Number of strings rasterised so far.
  int rasterisations() const { return rasterisations_; }
  size_t size() const { return entries_.size(); }

private:
  struct Entry {
    TexturePtr texture;
    SurfacePtr surface;
    TextImage image;
    long lastUsed = 0;
  };
  TTF_Font* font(std::string_view name, int pixelSize);

  SDL_Renderer* renderer_;
  std::string assetsRoot_;
  bool ttfReady_ = false;
  long frame_ = 0;
  int rasterisations_ = 0;
  std::map<std::string, FontPtr, std::less<>> fonts_;  // "<name>@<size>"
  std::unordered_map<std::string, Entry> entries_;
  std::set<std::string, std::less<>> warned_;
  std::string key_;  // scratch, reused to avoid an allocation per lookup
};

}  // namespace pim::render
