#pragma once
// Images by name: SVG art from assets/art/ rasterised (svg_raster.h) at the current raster scale
// and kept as textures, plus the regions the pack atlases name (see atlas.h).
//
// A name resolves to an atlas region first, else to the file assets/art/<name>.svg. A name
// that does not resolve, or whose SVG is missing or cannot be parsed, gives the magenta
// placeholder: an error naming the file is logged once per name and drawing goes on.

#include <SDL.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/render/atlas.h"
#include "platform/render/sdl_handles.h"

namespace pim::render {

/// Art is drawn at this many SVG pixels per world unit when a sprite gives no size.
inline constexpr float kArtPixelsPerUnit = 100.0f;

/// One drawable image: a texture (owned by the cache) and the part of it to draw.
struct Texture {
  /// Null when the cache makes no textures (the software back end).
  SDL_Texture* texture = nullptr;
  /// The same pixels in memory (ARGB8888), for the software back end; owned by the cache.
  SDL_Surface* surface = nullptr;
  SDL_Rect source{};
  /// Size in SVG pixels at scale 1 (100 per world unit), independent of the raster scale.
  Vec2 nominalSize{kArtPixelsPerUnit, kArtPixelsPerUnit};
  bool placeholder = false;
  /// Every pixel of the image is fully opaque: drawn untinted it needs no blending.
  bool opaque = false;
};

/// True when every pixel of `rect` in `surface` (ARGB8888) has full alpha.
bool isOpaque(SDL_Surface* surface, const SDL_Rect& rect);

class TextureCache {
public:
  /// Reads every atlas under <assetsRoot>/art/ (errors are logged, good regions kept).
  /// `renderer` makes the textures; null keeps the images as surfaces only (what SoftwareRaster
  /// draws from), so no image is held twice.
  TextureCache(SDL_Renderer* renderer, std::string assetsRoot);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The image `name` ("door", "room/floor", an atlas region). Never fails: see the header note.
  /// The reference stays valid until the raster scale changes or the cache is destroyed.
  const Texture& get(std::string_view name);
  /// True when `name` is an atlas region or an existing SVG file (nothing is loaded).
  bool has(std::string_view name) const;

  /// Output pixels per SVG pixel. Art is rasterised at this scale so it stays crisp on large
  /// and high-DPI screens; changing it drops every texture (they load again when asked for).
  void setRasterScale(float scale);
  float rasterScale() const { return scale_; }

  /// How many SVG files have been rasterised so far (tests check that caching works).
  int rasterisations() const { return rasterisations_; }
  /// The atlas regions known, by name.
  const std::map<std::string, AtlasRegion, std::less<>>& regions() const { return regions_; }

private:
  struct Sheet {
    TexturePtr texture;
    bool opaque = false;  // every pixel of the whole sheet
    SurfacePtr surface;  // kept to cut regions out of
    Vec2 nominal;
    int width = 0, height = 0;  // the surface's size at the raster scale
    float scale = 1;            // surface pixels per SVG pixel
    std::string error;          // non-empty when the file could not be used
  };
  void loadAtlases();
  std::string fileFor(std::string_view name) const;
  Sheet& sheet(const std::string& file);
  const Texture& placeholderFor(const std::string& name, const std::string& reason);

  SDL_Renderer* renderer_;
  std::string assetsRoot_;
  float scale_ = 1;
  int rasterisations_ = 0;
  std::map<std::string, AtlasRegion, std::less<>> regions_;
  std::map<std::string, Sheet, std::less<>> sheets_;
  std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures_;
  std::map<std::string, TexturePtr, std::less<>> regionTextures_;  // cut-out atlas regions
  std::map<std::string, SurfacePtr, std::less<>> regionSurfaces_;
  TexturePtr placeholder_;
  SurfacePtr placeholderSurface_;
  std::set<std::string, std::less<>> warned_;
  /// Files whose warnings were logged (a change of raster scale reads them again).
  std::set<std::string, std::less<>> warnedFiles_;
};

}  // namespace pim::render
