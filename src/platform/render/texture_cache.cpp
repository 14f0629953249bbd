#include "platform/render/texture_cache.h"

#include "platform/core/json_read.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/software_raster.h"

namespace pim::render {
namespace fs = std::filesystem;

namespace {

// Leading number of an attribute value ("100", "12.5px"); 0 when there is none.
float leadingNumber(const std::string& value) {
  float out = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
  return ec == std::errc() ? out : 0.0f;
}

// The value of attribute `name` in the tag text, or "" when absent.
std::string attribute(const std::string& tag, const std::string& name) {
  for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
    const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
    size_t eq = tag.find_first_not_of(" \t\r\n", at + name.size());
    if (!starts || eq == std::string::npos || tag[eq] != '=') continue;
    size_t open = tag.find_first_not_of(" \t\r\n", eq + 1);
    if (open == std::string::npos || (tag[open] != '"' && tag[open] != '\'')) continue;
    size_t close = tag.find(tag[open], open + 1);
    if (close == std::string::npos) return "";
    return tag.substr(open + 1, close - open - 1);
  }
  return "";
}

// Every attribute of a tag's text as name/value pairs; false when the text is not plain
// name="value" pairs.
bool attributes(const std::string& tag, std::vector<std::pair<std::string, std::string>>& out) {
  size_t at = 0;
  while (true) {
    at = tag.find_first_not_of(" \t\r\n", at);
    if (at == std::string::npos) return true;
    const size_t eq = tag.find('=', at);
    if (eq == std::string::npos) return false;
    std::string name = tag.substr(at, eq - at);
    if (name.empty() || name.find_first_of(" \t\r\n\"'") != std::string::npos) return false;
    const size_t open = eq + 1;
    if (open >= tag.size() || (tag[open] != '"' && tag[open] != '\'')) return false;
    const size_t close = tag.find(tag[open], open + 1);
    if (close == std::string::npos) return false;
    out.emplace_back(std::move(name), tag.substr(open + 1, close - open - 1));
    at = close + 1;
  }
}

// "#rrggbb" or "#rgb" as 0xRRGGBB.
bool hexColour(const std::string& text, uint32_t& rgb) {
  if (text.size() != 7 && text.size() != 4) return false;
  if (text[0] != '#') return false;
  uint32_t value = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return false;
    value = value * 16 + static_cast<uint32_t>(digit);
    if (text.size() == 4) value = value * 16 + static_cast<uint32_t>(digit);
  }
  rgb = value;
  return true;
}

}  // namespace

bool splitBackdrop(const std::string& text, std::string& rest, uint32_t& rgb) {
  const size_t start = text.find("<svg");
  if (start == std::string::npos) return false;
  const size_t svgEnd = text.find('>', start);
  if (svgEnd == std::string::npos || text[svgEnd - 1] == '/') return false;
  const std::string svgTag = text.substr(start, svgEnd - start);
  // The canvas: the width and height, which a viewBox (if any) must match from the origin.
  const float width = leadingNumber(attribute(svgTag, "width"));
  const float height = leadingNumber(attribute(svgTag, "height"));
  if (!(width > 0) || !(height > 0)) return false;
  if (const std::string box = attribute(svgTag, "viewBox"); !box.empty()) {
    std::istringstream in(box);
    float x = 0, y = 0, w = 0, h = 0;
    if (!(in >> x >> y >> w >> h) || x != 0 || y != 0 || w != width || h != height) return false;
  }
  const size_t first = text.find_first_not_of(" \t\r\n", svgEnd + 1);
  if (first == std::string::npos || text.compare(first, 6, "<rect ") != 0) return false;
  const size_t rectEnd = text.find("/>", first);
  if (rectEnd == std::string::npos || text.find('>', first) != rectEnd + 1) return false;
  std::vector<std::pair<std::string, std::string>> attrs;
  if (!attributes(text.substr(first + 6, rectEnd - first - 6), attrs)) return false;
  bool filled = false, wide = false, tall = false;
  for (const auto& [name, value] : attrs) {
    if (name == "fill") {
      filled = hexColour(value, rgb);
    } else if (name == "width") {
      wide = leadingNumber(value) == width && value.find_first_not_of("0123456789.") == std::string::npos;
    } else if (name == "height") {
      tall = leadingNumber(value) == height && value.find_first_not_of("0123456789.") == std::string::npos;
    } else if (name == "x" || name == "y" || name == "rx" || name == "ry") {
      if (value != "0") return false;
    } else {
      return false;  // opacity, stroke, transform …: not a plain backdrop
    }
  }
  if (!filled || !wide || !tall) return false;
  rest = text.substr(0, first) + text.substr(rectEnd + 2);
  return true;
}

std::string svgSizeProblem(const std::string& text) {
  const size_t start = text.find("<svg");
  if (start == std::string::npos) return "no <svg> element";
  const size_t end = text.find('>', start);
  if (end == std::string::npos) return "the <svg> element is not closed";
  const std::string tag = text.substr(start, end - start);
  if (leadingNumber(attribute(tag, "width")) > 0 && leadingNumber(attribute(tag, "height")) > 0) return "";
  std::istringstream box(attribute(tag, "viewBox"));
  float x = 0, y = 0, w = 0, h = 0;
  if (box >> x >> y >> w >> h && w > 0 && h > 0) return "";
  return "the <svg> element has no positive width and height or viewBox";
}

bool svgNaturalSize(const std::string& text, int& width, int& height) {
  const size_t start = text.find("<svg");
  if (start == std::string::npos) return false;
  const size_t end = text.find('>', start);
  if (end == std::string::npos) return false;
  const std::string tag = text.substr(start, end - start);
  // The image library rounds the document's size up to whole pixels; a length in other units
  // (mm, cm, in …) is converted by it at its own dots per inch, so those are left to it.
  auto pixels = [](const std::string& value, float& out) {
    float number = 0;
    auto [stop, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (ec != std::errc() || !(number > 0)) return false;
    const std::string unit(stop, value.data() + value.size());
    if (!unit.empty() && unit != "px") return false;
    out = number;
    return true;
  };
  const std::string w = attribute(tag, "width"), h = attribute(tag, "height");
  float fw = 0, fh = 0;
  if (!w.empty() || !h.empty()) {
    if (!pixels(w, fw) || !pixels(h, fh)) return false;
  } else {
    std::istringstream box(attribute(tag, "viewBox"));
    float x = 0, y = 0;
    if (!(box >> x >> y >> fw >> fh) || !(fw > 0) || !(fh > 0)) return false;
  }
  // A fractional size is rounded by the library with its own scale: leave those to it as well,
  // so every picture comes out pixel for pixel as a plain decode would give it.
  if (std::ceil(fw) != fw || std::ceil(fh) != fh || fw > 65536 || fh > 65536) return false;
  width = static_cast<int>(fw);
  height = static_cast<int>(fh);
  return width > 0 && height > 0;
}

SurfacePtr overBackdrop(SDL_Surface* picture, uint32_t rgb) {
  if (!picture || picture->format->format != SDL_PIXELFORMAT_RGBA32) return nullptr;
  SurfacePtr out = makeSurface(picture->w, picture->h);
  if (!out) return nullptr;
  const uint32_t br = (rgb >> 16) & 0xff, bg = (rgb >> 8) & 0xff, bb = rgb & 0xff;
  for (int y = 0; y < picture->h; ++y) {
    const auto* in = static_cast<const Uint8*>(picture->pixels) + static_cast<ptrdiff_t>(y) * picture->pitch;
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch);
    for (int x = 0; x < picture->w; ++x, in += 4) {
      const uint32_t a = in[3], keep = 255 - a;
      // Most pixels are either the backdrop or fully covered.
      if (a == 0) {
        dst[x] = 0xff000000u | rgb;
        continue;
      }
      if (a == 255) {
        dst[x] = 0xff000000u | (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
        continue;
      }
      const uint32_t r = (in[0] * a + br * keep + 127) / 255;
      const uint32_t g = (in[1] * a + bg * keep + 127) / 255;
      const uint32_t b = (in[2] * a + bb * keep + 127) / 255;
      dst[x] = 0xff000000u | (r << 16) | (g << 8) | b;
    }
  }
  return out;
}

bool isOpaque(SDL_Surface* surface, const SDL_Rect& rect) {
  if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  for (int y = rect.y; y < rect.y + rect.h && y < surface->h; ++y) {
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
  // A name that would leave the art folder names no file (it then reads as missing art).
  std::string refused;
  return pim::assetPath(assetsRoot_, "art", name, ".svg", refused).value_or(std::string());
}

bool TextureCache::has(std::string_view name) const {
  if (regions_.find(name) != regions_.end()) return true;
  std::error_code ec;
  return !name.empty() && fs::is_regular_file(fileFor(name), ec);
}

void TextureCache::setRasterScale(float scale) {
  if (!(scale > 0) || scale == scale_) return;
  scale_ = scale;
  SoftwareRaster::imagesChanged();
  textures_.clear();
  regionTextures_.clear();
  regionSurfaces_.clear();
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
  std::ifstream in(file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  if (std::string problem = svgSizeProblem(text); !problem.empty()) {
    s.error = "cannot read " + file + ": " + problem;
    return s;
  }
  // Parse once at the file's own size to learn it, then rasterise at the output scale.
  auto decode = [](const std::string& svg, int w, int h) -> SurfacePtr {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SurfacePtr surface(w > 0 ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw));
    SDL_RWclose(rw);
    return surface;
  };
  auto load = [&](int w, int h) { return decode(text, w, h); };
  // The size comes from the file's own width and height (or viewBox), so each sheet is decoded
  // once, straight at the output scale; only lengths in physical units need a first decode.
  int naturalW = 0, naturalH = 0;
  SurfacePtr natural;
  if (!svgNaturalSize(text, naturalW, naturalH)) {
    natural = load(0, 0);
    ++rasterisations_;
    if (!natural || natural->w <= 0 || natural->h <= 0) {
      s.error = "cannot read " + file + ": " + SDL_GetError();
      return s;
    }
    naturalW = natural->w;
    naturalH = natural->h;
  }
  s.nominal = {static_cast<float>(naturalW), static_cast<float>(naturalH)};
  SurfacePtr scaled;
  SurfacePtr argb;
  if (!natural || std::abs(scale_ - 1.0f) > 1e-3f) {
    const float scale = std::abs(scale_ - 1.0f) > 1e-3f ? scale_ : 1.0f;
    int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(naturalW) * scale)));
    int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(naturalH) * scale)));
    // The rasteriser's time grows with the area each shape covers, and large art starts with a
    // plain rectangle under the whole canvas: that one is filled here, in the same pass that
    // converts the picture to the renderers' format.
    std::string rest;
    uint32_t backdrop = 0;
    if (!natural && splitBackdrop(text, rest, backdrop)) {
      scaled = decode(rest, w, h);
      if (scaled) argb = overBackdrop(scaled.get(), backdrop);
      if (!argb) scaled.reset();  // not the expected layout: decode the whole picture instead
    }
    if (!scaled) scaled = load(w, h);
    ++rasterisations_;
    if (!scaled) {
      s.error = "cannot read " + file + ": " + SDL_GetError();
      return s;
    }
  }
  SDL_Surface* use = scaled ? scaled.get() : natural.get();
  // The renderers blit ARGB8888 fastest (the software one has SIMD blenders for it).
  if (!argb) argb.reset(SDL_ConvertSurfaceFormat(use, SDL_PIXELFORMAT_ARGB8888, 0));
  if (argb) use = argb.get();
  if (renderer_) {
    s.texture.reset(SDL_CreateTextureFromSurface(renderer_, use));
    if (!s.texture) {
      s.error = "cannot make a texture of " + file + ": " + SDL_GetError();
      return s;
    }
    SDL_SetTextureBlendMode(s.texture.get(), SDL_BLENDMODE_BLEND);
  }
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
    r.w = std::min(r.w, s.nominal.x - r.x);
    r.h = std::min(r.h, s.nominal.y - r.y);
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0)
      return placeholderFor(key, "rect of region lies outside " + file + " (" + region->second.atlas + ")");
    auto px = [&](float v) { return static_cast<int>(std::lround(v * s.scale)); };
    SDL_Rect cut{px(r.x), px(r.y), 0, 0};
    cut.w = std::max(1, std::min(px(r.x + r.w), s.width) - cut.x);
    cut.h = std::max(1, std::min(px(r.y + r.h), s.height) - cut.y);
    t->source = cut;
    sourceInSheet = cut;
    t->nominalSize = {r.w, r.h};
    // A region gets its own texture: turned or filtered copies then never sample the
    // neighbouring regions of the sheet along their edges.
    SurfacePtr piece = makeSurface(cut.w, cut.h);
    if (piece && s.surface) {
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
  t->opaque = isOpaque(s.surface.get(), sourceInSheet);
  return *(textures_[key] = std::move(t));
}

}  // namespace pim::render
