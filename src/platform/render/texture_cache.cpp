/*
 * Resolves image names to drawable textures, rasterising SVG files on demand. The constructor
 * indexes the atlas regions; get then looks a name up among finished textures, then regions, then
 * plain files, and sheet rasterises each file once for all names that share it. Failures become a
 * cached magenta placeholder instead of an error for the caller. Finished textures hold raw
 * pointers into the sheets and region copies, so setRasterScale drops them all together.
 */
#include "platform/render/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/json_read.h"
#include "platform/core/log.h"
#include "platform/render/software_raster.h"
#include "platform/render/svg_raster.h"

namespace pim::render {
namespace fs = std::filesystem;

// Checks only the part of rect that lies within the right and bottom edges of the surface. Any
// format other than ARGB8888 answers false, since the alpha test reads the top byte of each 32-bit
// pixel.
bool isOpaque(SDL_Surface* surface, const SDL_Rect& rect) {
  if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  for (int y = rect.y; y < rect.y + rect.h && y < surface->h; ++y) {
    // pitch counts bytes and may exceed width * 4, so the row is found by bytes before the cast to
    // pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = rect.x; x < rect.x + rect.w && x < surface->w; ++x)
      if ((row[x] >> 24) != 0xff) return false;
  }
  return true;
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::string assetsRoot)
    : renderer_(renderer), assetsRoot_(std::move(assetsRoot)) {
  loadAtlases();
  placeholderSurface_ = makeSurface(4, 4);
  if (placeholderSurface_) {
    SDL_FillRect(placeholderSurface_.get(), nullptr, SDL_MapRGBA(placeholderSurface_->format, 255, 0, 255, 255));
    if (renderer_) placeholder_.reset(SDL_CreateTextureFromSurface(renderer_, placeholderSurface_.get()));
  }
}

TextureCache::~TextureCache() { SoftwareRaster::imagesChanged(); }

// Errors from walking the directory go to ec instead of being thrown; a missing art folder simply
// leaves no regions.
void TextureCache::loadAtlases() {
  const fs::path art = fs::path(assetsRoot_) / "art";
  std::error_code ec;
  if (!fs::is_directory(art, ec)) return;
  std::vector<fs::path> atlases;
  for (auto it = fs::recursive_directory_iterator(art, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->path().filename() == "atlas.json") atlases.push_back(it->path());
  // Directory order is unspecified; sorting makes the atlas that wins a duplicate region name the
  // same on every run.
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
  // A name that would leave the art folder names no file (it then reads as missing art).
  std::string refused;
  return pim::assetPath(assetsRoot_, "art", name, ".svg", refused).value_or(std::string());
}

// A region counts as present from its atlas entry alone; its sheet is not opened here.
bool TextureCache::has(std::string_view name) const {
  if (regions_.find(name) != regions_.end()) return true;
  std::error_code ec;
  return !name.empty() && fs::is_regular_file(fileFor(name), ec);
}

// Ignores zero, negative and NaN scales as well as the current one. Otherwise every reference get
// has returned becomes invalid and images are rasterised again on their next request. The sets of
// logged warnings are kept, so a new scale does not repeat them.
void TextureCache::setRasterScale(float scale) {
  if (!(scale > 0) || scale == scale_) return;
  scale_ = scale;
  SoftwareRaster::imagesChanged();
  textures_.clear();
  regionTextures_.clear();
  regionSurfaces_.clear();
  sheets_.clear();
}

// The entry is created before any work, so a failure is remembered in its error too and the file
// is not tried again until the sheets are cleared. Callers must check error before using the
// surface.
TextureCache::Sheet& TextureCache::sheet(const std::string& file) {
  auto found = sheets_.find(file);
  if (found != sheets_.end()) return found->second;
  Sheet& s = sheets_[file];
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    s.error = file + " does not exist";
    return s;
  }
  const SvgParse parsed = readSvgFile(file);
  if (!parsed.ok) {
    s.error = "cannot read " + file + ": " + parsed.error;
    return s;
  }
  if (warnedFiles_.insert(file).second)
    for (const std::string& w : parsed.warnings) log::warning("art: " + file + ": " + w);
  // Whole pixels, rounded up, at scale 1; the picture keeps its own proportions inside.
  const int naturalW = static_cast<int>(std::ceil(parsed.image.width));
  const int naturalH = static_cast<int>(std::ceil(parsed.image.height));
  s.nominal = {static_cast<float>(naturalW), static_cast<float>(naturalH)};
  // Scales within a thousandth of 1 count as exactly 1.
  s.scale = std::abs(scale_ - 1.0f) > 1e-3f ? scale_ : 1.0f;
  // A document 32.2 wide has a nominal width of 33 and, at scale 1.5, becomes 50 pixels. At least
  // one pixel remains however small the scale.
  s.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(naturalW) * s.scale)));
  s.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(naturalH) * s.scale)));
  SurfacePtr argb = rasteriseSvg(parsed.image, s.width, s.height, &s.opaque);
  ++rasterisations_;
  if (!argb) {
    s.error = "cannot rasterise " + file + ": " + SDL_GetError();
    return s;
  }
  SDL_Surface* use = argb.get();
  if (renderer_) {
    s.texture.reset(SDL_CreateTextureFromSurface(renderer_, use));
    if (!s.texture) {
      s.error = "cannot make a texture of " + file + ": " + SDL_GetError();
      return s;
    }
    SDL_SetTextureBlendMode(s.texture.get(), SDL_BLENDMODE_BLEND);
  }
  s.surface = std::move(argb);
  return s;
}

// Logs once per name and stores the placeholder under it, so later calls to get return it without
// retrying. The pixels belong to the cache and are shared by all placeholders.
const Texture& TextureCache::placeholderFor(const std::string& name, const std::string& reason) {
  if (warned_.insert(name).second) log::error("art: image \"" + name + "\": " + reason + " (drawn as a magenta box)");
  auto t = std::make_unique<Texture>();
  t->texture = placeholder_.get();
  t->surface = placeholderSurface_.get();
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
  // Regions are looked up first, so a region hides an SVG file of the same name.
  auto region = regions_.find(name);
  if (region != regions_.end()) {
    file = region->second.file;
    rect = region->second.rect;
  } else {
    std::string refused;
    auto checked = pim::assetPath(assetsRoot_, "art", name, ".svg", refused);
    if (!checked) return placeholderFor(key, refused);
    file = *checked;
  }
  Sheet& s = sheet(file);
  if (!s.error.empty())
    return placeholderFor(key,
                          region != regions_.end() ? s.error + " (region of " + region->second.atlas + ")" : s.error);
  auto t = std::make_unique<Texture>();
  t->texture = s.texture.get();
  t->surface = s.surface.get();
  SDL_Rect sourceInSheet{0, 0, s.width, s.height};
  if (rect) {
    Rect r = *rect;
    // Trims a region that overhangs the sheet: at x 48 with width 32 on a sheet 64 wide, 16
    // remain. One starting at x 70 gets width -6 and is rejected below.
    r.w = std::min(r.w, s.nominal.x - r.x);
    r.h = std::min(r.h, s.nominal.y - r.y);
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0)
      return placeholderFor(key, "rect of region lies outside " + file + " (" + region->second.atlas + ")");
    auto px = [&](float v) { return static_cast<int>(std::lround(v * s.scale)); };
    SDL_Rect cut{px(r.x), px(r.y), 0, 0};
    // Both edges are rounded and then subtracted, so adjoining regions meet exactly. At scale 1.5,
    // x 3 and width 5 run from pixel 5 to 12, and a neighbour at x 8 starts at 12; rounding the
    // width by itself would give 8 and overlap it.
    cut.w = std::max(1, std::min(px(r.x + r.w), s.width) - cut.x);
    cut.h = std::max(1, std::min(px(r.y + r.h), s.height) - cut.y);
    t->source = cut;
    sourceInSheet = cut;
    t->nominalSize = {r.w, r.h};
    // A region gets its own texture: turned or filtered copies then never sample the
    // neighbouring regions of the sheet along their edges.
    SurfacePtr piece = makeSurface(cut.w, cut.h);
    // If the copy or its texture cannot be made, the region keeps drawing from its cut of the
    // whole sheet, as set above.
    if (piece && s.surface) {
      // Without blending, the blit copies alpha and colour unchanged instead of mixing them with
      // the new surface's pixels.
      SDL_SetSurfaceBlendMode(s.surface.get(), SDL_BLENDMODE_NONE);
      SDL_BlitSurface(s.surface.get(), &cut, piece.get(), nullptr);
      TexturePtr own(renderer_ ? SDL_CreateTextureFromSurface(renderer_, piece.get()) : nullptr);
      if (own || !renderer_) {
        if (own) SDL_SetTextureBlendMode(own.get(), SDL_BLENDMODE_BLEND);
        t->texture = own.get();
        t->surface = piece.get();
        t->source = {0, 0, cut.w, cut.h};
        if (own) regionTextures_[key] = std::move(own);
        regionSurfaces_[key] = std::move(piece);
      }
    }
  } else {
    t->source = {0, 0, s.width, s.height};
    t->nominalSize = s.nominal;
  }
  // A region is tested by itself, as it can be solid on a sheet that has transparent parts
  // elsewhere.
  t->opaque = rect ? isOpaque(s.surface.get(), sourceInSheet) : s.opaque;
  return *(textures_[key] = std::move(t));
}

}  // namespace pim::render
