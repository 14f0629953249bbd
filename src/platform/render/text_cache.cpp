/*
 * Turns a string into pixels on its first lookup and answers later lookups from a map. get builds
 * a key, and on a miss takes a font handle from font, renders through SDL_ttf and stores the
 * result stamped with the current frame number. endFrame advances that number and erases entries
 * whose stamp is too old, so a returned image pointer must not be kept across it.
 */
#include "platform/render/text_cache.h"

#include "platform/core/json_read.h"
#include "platform/render/software_raster.h"

#include <algorithm>

#include "platform/core/log.h"

namespace pim::render {

TextCache::TextCache(SDL_Renderer* renderer, std::string assetsRoot)
    : renderer_(renderer), assetsRoot_(std::move(assetsRoot)) {
  // The result is remembered so that the destructor calls TTF_Quit only to balance a TTF_Init that
  // succeeded.
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) log::error(std::string("text: cannot initialise SDL_ttf: ") + TTF_GetError());
}

// Fonts must be closed while SDL_ttf is still running, hence fonts_ is emptied before TTF_Quit
// rather than left to member destruction.
TextCache::~TextCache() {
  entries_.clear();
  SoftwareRaster::imagesChanged();
  fonts_.clear();
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::font(std::string_view name, int pixelSize) {
  std::string key = std::string(name) + "@" + std::to_string(pixelSize);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second.get();
  std::string refused;
  const std::string file = pim::assetPath(assetsRoot_, "fonts", name, ".ttf", refused).value_or(std::string());
  // A refused name opens nothing and falls back to the default font below, with its reason.
  FontPtr opened(file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize));
  if (!opened) {
    // Logged once per name, whatever the size.
    if (warned_.insert(std::string(name)).second)
      log::error("text: cannot open font \"" + pim::excerpt(name) + "\" (" + (file.empty() ? refused : file) +
                 "): " + (file.empty() ? "" : TTF_GetError()) +
                 (name == kDefaultFont ? "" : "; using " + std::string(kDefaultFont)));
    // Ends the recursion below: the default font has nothing to fall back to.
    if (name == kDefaultFont) return nullptr;
    TTF_Font* fallback = font(kDefaultFont, pixelSize);
    if (!fallback) return nullptr;
    // Remember the fallback under the asked name (a second handle keeps ownership simple).
    opened.reset(TTF_OpenFont((assetsRoot_ + "/fonts/" + kDefaultFont + ".ttf").c_str(), pixelSize));
    if (!opened) return nullptr;
  }
  return (fonts_[key] = std::move(opened)).get();
}

const TextImage* TextCache::get(std::string_view text, std::string_view fontName, int pixelSize, TextAlign align) {
  if (text.empty() || !ttfReady_) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 1000);
  key_.clear();
  key_.append(fontName).push_back('\x1f');
  key_.append(std::to_string(pixelSize)).push_back('\x1f');
  // Font, size and alignment come before the text, so separators inside the text cannot shift
  // them: "Hi" centred at 24 gives "DejaVuSans", 0x1f, "24", 0x1f, "1Hi".
  key_.push_back(static_cast<char>('0' + static_cast<int>(align)));
  key_.append(text);
  auto found = entries_.find(key_);
  if (found != entries_.end()) {
    found->second.lastUsed = frame_;
    return &found->second.image;
  }
  TTF_Font* f = font(fontName, pixelSize);
  if (!f) return nullptr;
  // Alignment is state of the font handle, which strings of every alignment share, so it is set
  // before each rendering.
  TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                             : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                         : TTF_WRAPPED_ALIGN_CENTER);
  // A string_view need not end in a null, which SDL_ttf requires.
  const std::string copy(text);
  SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(f, copy.c_str(), SDL_Color{255, 255, 255, 255}, 0));
  if (!surface) {
    if (warned_.insert(key_).second)
      log::error(std::string("text: cannot rasterise \"") + copy + "\": " + TTF_GetError());
    return nullptr;
  }
  ++rasterisations_;
  Entry entry;
  if (renderer_) {
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
  }
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888)
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!surface) return nullptr;
  // The raw pointers stay good after the moves below, since only ownership changes hands.
  entry.image = {entry.texture.get(), surface.get(), surface->w, surface->h};
  entry.surface = std::move(surface);
  entry.lastUsed = frame_;
  return &(entries_[key_] = std::move(entry)).image;
}

void TextCache::endFrame(int keepFrames) {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With keepFrames 120, an entry last used in frame 10 survives at frame 130 and goes at 131.
    if (frame_ - it->second.lastUsed > keepFrames) {
      it = entries_.erase(it);
      SoftwareRaster::imagesChanged();  // its pixels' address may come back with other text
    } else {
      it = std::next(it);
    }
  }
}

}  // namespace pim::render
