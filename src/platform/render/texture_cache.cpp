#include "platform/render/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/log.h"

namespace pim::render {
namespace fs = std::filesystem;

TextureCache::TextureCache(SDL_Renderer* renderer, std::string assetsRoot)
    : renderer_(renderer), assetsRoot_(std::move(assetsRoot)) {
  loadAtlases();
  SurfacePtr magenta = makeSurface(4, 4);
  if (magenta) {
    SDL_FillRect(magenta.get(), nullptr, SDL_MapRGBA(magenta->format, 255, 0, 255, 255));
    placeholder_.reset(SDL_CreateTextureFromSurface(renderer_, magenta.get()));
  }
}

TextureCache::~TextureCache() = default;

void TextureCache::loadAtlases() {
  const fs::path art = fs::path(assetsRoot_) / "art";
  std::error_code ec;
  if (!fs::is_directory(art, ec)) return;
  std::vector<fs::path> atlases;
  for (auto it = fs::recursive_directory_iterator(art, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->path().filename() == "atlas.json") atlases.push_back(it->path());
  std::sort(atlases.begin(), atlases.end());
  for (const fs::path& path : atlases) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    AtlasParse parsed = parseAtlas(text.str(), path.generic_string(), path.parent_path().generic_string());
    for (const std::string& e : parsed.errors) log::error("art: " + e);
    for (auto& [name, region] : parsed.regions) {
      auto found = regions_.find(name);
      if (found != regions_.end()) {
        log::error("art: " + region.atlas + ": region \"" + name + "\" is already named by " + found->second.atlas +
                   "; keeping the first");
        continue;
      }
      regions_.emplace(name, std::move(region));
    }
  }
}

std::string TextureCache::fileFor(std::string_view name) const {
  std::string file = assetsRoot_ + "/art/" + std::string(name);
  if (!name.ends_with(".svg")) file += ".svg";
  return file;
}

bool TextureCache::has(std::string_view name) const {
  if (regions_.find(name) != regions_.end()) return true;
  std::error_code ec;
  return !name.empty() && fs::is_regular_file(fileFor(name), ec);
}

void TextureCache::setRasterScale(float scale) {
  if (!(scale > 0) || scale == scale_) return;
  scale_ = scale;
  textures_.clear();
  regionTextures_.clear();
  sheets_.clear();
}

TextureCache::Sheet& TextureCache::sheet(const std::string& file) {
  auto found = sheets_.find(file);
  if (found != sheets_.end()) return found->second;
  Sheet& s = sheets_[file];
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    s.error = file + " does not exist";
    return s;
  }
  // Parse once at the file's own size to learn it, then rasterise at the output scale.
  auto load = [&](int w, int h) -> SurfacePtr {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SurfacePtr surface(w > 0 ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw));
    SDL_RWclose(rw);
    return surface;
  };
  SurfacePtr natural = load(0, 0);
  if (!natural || natural->w <= 0 || natural->h <= 0) {
    s.error = "cannot read " + file + ": " + SDL_GetError();
    return s;
  }
  ++rasterisations_;
  s.nominal = {static_cast<float>(natural->w), static_cast<float>(natural->h)};
  SurfacePtr scaled;
  if (std::abs(scale_ - 1.0f) > 1e-3f) {
    int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(natural->w) * scale_)));
    int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(natural->h) * scale_)));
    scaled = load(w, h);
  }
  SDL_Surface* use = scaled ? scaled.get() : natural.get();
  // The renderers blit ARGB8888 fastest (the software one has SIMD blenders for it).
  SurfacePtr argb(SDL_ConvertSurfaceFormat(use, SDL_PIXELFORMAT_ARGB8888, 0));
  if (argb) use = argb.get();
  s.texture.reset(SDL_CreateTextureFromSurface(renderer_, use));
  if (!s.texture) {
    s.error = "cannot make a texture of " + file + ": " + SDL_GetError();
    return s;
  }
  SDL_SetTextureBlendMode(s.texture.get(), SDL_BLENDMODE_BLEND);
  // SDL_image rounds a sized SVG up; keep to the intended size so that images drawn at their
  // natural size are copied pixel for pixel and regions cut where the art says.
  s.scale = scaled ? scale_ : 1.0f;
  s.width = std::min(use->w, std::max(1, static_cast<int>(std::lround(s.nominal.x * s.scale))));
  s.height = std::min(use->h, std::max(1, static_cast<int>(std::lround(s.nominal.y * s.scale))));
  s.surface = argb ? std::move(argb) : scaled ? std::move(scaled) : std::move(natural);
  return s;
}

const Texture& TextureCache::placeholderFor(const std::string& name, const std::string& reason) {
  if (warned_.insert(name).second) log::error("art: image \"" + name + "\": " + reason + " (drawn as a magenta box)");
  auto t = std::make_unique<Texture>();
  t->texture = placeholder_.get();
  t->source = {0, 0, 4, 4};
  t->placeholder = true;
  return *(textures_[name] = std::move(t));
}

const Texture& TextureCache::get(std::string_view name) {
  auto found = textures_.find(name);
  if (found != textures_.end()) return *found->second;
  const std::string key(name);
  if (name.empty()) return placeholderFor(key, "no image name given");

  std::string file;
  std::optional<Rect> rect;
  auto region = regions_.find(name);
  if (region != regions_.end()) {
    file = region->second.file;
    rect = region->second.rect;
  } else {
    file = fileFor(name);
  }
  Sheet& s = sheet(file);
  if (!s.error.empty())
    return placeholderFor(key,
                          region != regions_.end() ? s.error + " (region of " + region->second.atlas + ")" : s.error);
  auto t = std::make_unique<Texture>();
  t->texture = s.texture.get();
  if (rect) {
    Rect r = *rect;
    r.w = std::min(r.w, s.nominal.x - r.x);
    r.h = std::min(r.h, s.nominal.y - r.y);
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0)
      return placeholderFor(key, "rect of region lies outside " + file + " (" + region->second.atlas + ")");
    auto px = [&](float v) { return static_cast<int>(std::lround(v * s.scale)); };
    SDL_Rect cut{px(r.x), px(r.y), 0, 0};
    cut.w = std::max(1, std::min(px(r.x + r.w), s.width) - cut.x);
    cut.h = std::max(1, std::min(px(r.y + r.h), s.height) - cut.y);
    t->source = cut;
    t->nominalSize = {r.w, r.h};
    // A region gets its own texture: turned or filtered copies then never sample the
    // neighbouring regions of the sheet along their edges.
    SurfacePtr piece = makeSurface(cut.w, cut.h);
    if (piece && s.surface) {
      SDL_SetSurfaceBlendMode(s.surface.get(), SDL_BLENDMODE_NONE);
      SDL_BlitSurface(s.surface.get(), &cut, piece.get(), nullptr);
      TexturePtr own(SDL_CreateTextureFromSurface(renderer_, piece.get()));
      if (own) {
        SDL_SetTextureBlendMode(own.get(), SDL_BLENDMODE_BLEND);
        t->texture = own.get();
        t->source = {0, 0, cut.w, cut.h};
        regionTextures_[key] = std::move(own);
      }
    }
  } else {
    t->source = {0, 0, s.width, s.height};
    t->nominalSize = s.nominal;
  }
  return *(textures_[key] = std::move(t));
}

}  // namespace pim::render
