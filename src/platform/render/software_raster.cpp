#include "platform/render/software_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// x86-64 always has SSE2; elsewhere (ARM, old x86) the plain loops below are used as they are.
#if defined(__SSE2__)
#include <emmintrin.h>
#define PIM_RASTER_SSE2 1
#endif

namespace pim::render {
namespace {

// x / 255 for x in [0, 255 * 255], exact.
constexpr uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

inline uint32_t* row(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}
inline const uint32_t* row(const SDL_Surface* s, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                           static_cast<ptrdiff_t>(y) * s->pitch);
}

// Straight-alpha "over" of colour `src` (its alpha byte ignored) with alpha `a` (0..255) onto
// an opaque destination pixel. Red and blue share one multiply, green another; the error is
// below one step per channel.
inline uint32_t blend(uint32_t dst, uint32_t src, uint32_t a) {
  const uint32_t a1 = a + (a >> 7);  // 0..256
  const uint32_t inv = 256 - a1;
  const uint32_t rb = (((src & 0xff00ffu) * a1 + (dst & 0xff00ffu) * inv) >> 8) & 0xff00ffu;
  const uint32_t g = (((src & 0x00ff00u) * a1 + (dst & 0x00ff00u) * inv) >> 8) & 0x00ff00u;
  return 0xff000000u | rb | g;
}

// A row of untinted pixels over the frame, without branches so the compiler can blend several
// pixels per instruction (alpha 0 keeps the frame and 255 copies the pixel exactly).
#if defined(__GNUC__) && !defined(__clang__)
#define PIM_VECTORIZE __attribute__((optimize("tree-vectorize")))
#else
#define PIM_VECTORIZE
#endif
PIM_VECTORIZE void blendRow(uint32_t* __restrict out, const uint32_t* __restrict in, int n) {
  int i = 0;
#if PIM_RASTER_SSE2
  // Four pixels at a time, each channel in a 16-bit lane: the same sums as blend(), none of which
  // exceeds 255 · 256, so the lanes give exactly its result.
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
  auto half = [&](__m128i src, __m128i dst) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xff), 0xff);
    a = _mm_add_epi16(a, _mm_srli_epi16(a, 7));
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(dst, _mm_sub_epi16(full, a)));
    return _mm_srli_epi16(sum, 8);
  };
  for (; i + 4 <= n; i += 4) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    const __m128i lo = half(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
  }
#endif
  for (; i < n; ++i) out[i] = blend(out[i], in[i], in[i] >> 24);
}

inline uint32_t blend(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return blend(dst, (r << 16) | (g << 8) | b, a);
}

// `v` as a pixel index, clamped far outside any frame first: a transform scaled beyond reason
// or not a number must not turn into an integer it cannot be.
inline int pixelIndex(double v) {
  constexpr double kFar = 1 << 30;
  if (!(v > -kFar)) return -(1 << 30);
  if (!(v < kFar)) return 1 << 30;
  return static_cast<int>(v);
}

// Integer pixel indices x whose centre x + 0.5 gives f(x) = f0 + df·(x + 0.5) inside [lo, hi).
// Returns false when there are none; the range is [first, last).
bool spanInside(double f0, double df, double lo, double hi, int& first, int& last) {
  if (df == 0) {
    if (f0 < lo || f0 >= hi) return false;
    return true;  // the whole row; caller's bounds apply
  }
  double t0 = (lo - f0) / df, t1 = (hi - f0) / df;
  if (t0 > t1) std::swap(t0, t1);
  first = std::max(first, pixelIndex(std::ceil(t0 - 0.5)));
  last = std::min(last, pixelIndex(std::ceil(t1 - 0.5)));
  return first < last;
}

struct Tint {
  uint32_t r, g, b, a;
};

// One source pixel onto the frame: its alpha (times the tint's) decides copy, blend or skip.
template <bool Tinted>
[[gnu::always_inline]] inline void putPixel(uint32_t& d, uint32_t src, const Tint& t) {
  uint32_t a = src >> 24;
  if constexpr (Tinted) {
    a = div255(a * t.a);
    if (a == 0) return;
    const uint32_t r = div255(((src >> 16) & 0xff) * t.r), g = div255(((src >> 8) & 0xff) * t.g),
                   b = div255((src & 0xff) * t.b);
    d = a == 255 ? (0xff000000u | (r << 16) | (g << 8) | b) : blend(d, r, g, b, a);
  } else {
    if (a == 0) return;
    d = a == 255 ? src : blend(d, src, a);
  }
}

// Colour channels multiplied by alpha (alpha stays in the top byte).
inline uint32_t premultiply(uint32_t c) {
  const uint32_t a = c >> 24, a1 = a + (a >> 7);
  return (a << 24) | ((((c & 0xff00ffu) * a1) >> 8) & 0xff00ffu) | ((((c & 0x00ff00u) * a1) >> 8) & 0x00ff00u);
}

// c0 + (c1 − c0)·t/256 on all four channels, two at a time.
inline uint32_t lerp4(uint32_t c0, uint32_t c1, uint32_t t) {
  const uint32_t s = 256 - t;
  const uint32_t rb = (((c0 & 0xff00ffu) * s + (c1 & 0xff00ffu) * t) >> 8) & 0xff00ffu;
  const uint32_t ag = (((c0 >> 8) & 0xff00ffu) * s + ((c1 >> 8) & 0xff00ffu) * t) & 0xff00ff00u;
  return rb | ag;
}

// Bilinear sample at 16.16 texel coordinates (texel i covers [i, i+1)), clamped to the
// source rectangle; premultiplied result.
// Where a picture's texels are, held in locals: stores into the target can then never be taken
// to change them, so nothing is read again from the surface for every pixel.
struct Texels {
  const uint8_t* pixels;
  ptrdiff_t pitch;
  int minX, minY, maxX, maxY;
  const uint32_t* row(int y) const { return reinterpret_cast<const uint32_t*>(pixels + y * pitch); }
};

// The four texels around (fx, fy) (16.16, texel centres at half steps) blended, premultiplied.
// `Clamped` false is for positions whose four texels all lie inside the picture's rectangle.
template <bool Clamped = true>
[[gnu::always_inline]] inline uint32_t sampleBilinear(const Texels& in, int64_t fx, int64_t fy) {
  const int64_t gx = fx - 0x8000, gy = fy - 0x8000;
  const int x0 = static_cast<int>(gx >> 16), y0 = static_cast<int>(gy >> 16);
  const auto tx = static_cast<uint32_t>((gx >> 8) & 0xff), ty = static_cast<uint32_t>((gy >> 8) & 0xff);
  int xa = x0, xb = x0 + 1, ya = y0, yb = y0 + 1;
  if constexpr (Clamped) {
    xa = std::clamp(xa, in.minX, in.maxX), xb = std::clamp(xb, in.minX, in.maxX);
    ya = std::clamp(ya, in.minY, in.maxY), yb = std::clamp(yb, in.minY, in.maxY);
  }
  const uint32_t* r0 = in.row(ya);
  const uint32_t* r1 = in.row(yb);
  const uint32_t c00 = r0[xa], c10 = r0[xb], c01 = r1[xa], c11 = r1[xb];
  if (((c00 | c10 | c01 | c11) >> 24) == 0) return 0;  // clear surroundings of the art: nothing to draw
  if (((c00 & c10 & c01 & c11) >> 24) == 0xff)         // inside the art: already premultiplied
    return lerp4(lerp4(c00, c10, tx), lerp4(c01, c11, tx), ty);
  const uint32_t top = lerp4(premultiply(c00), premultiply(c10), tx);
  const uint32_t bottom = lerp4(premultiply(c01), premultiply(c11), tx);
  return lerp4(top, bottom, ty);
}

// True when the four texels sampled at (fx, fy) all lie inside the picture's rectangle, so
// clamping them would change nothing.
inline bool allFourInside(const Texels& in, int64_t fx, int64_t fy) {
  const int x0 = static_cast<int>((fx - 0x8000) >> 16), y0 = static_cast<int>((fy - 0x8000) >> 16);
  return x0 >= in.minX && x0 < in.maxX && y0 >= in.minY && y0 < in.maxY;
}

// A premultiplied pixel, tinted, "over" an opaque destination pixel.
template <bool Tinted>
[[gnu::always_inline]] inline void putPremultiplied(uint32_t& d, uint32_t p, const Tint& t) {
  uint32_t a = p >> 24;
  if constexpr (Tinted) {
    const uint32_t r = div255(div255(((p >> 16) & 0xff) * t.r) * t.a);
    const uint32_t g = div255(div255(((p >> 8) & 0xff) * t.g) * t.a);
    const uint32_t b = div255(div255((p & 0xff) * t.b) * t.a);
    a = div255(a * t.a);
    p = (a << 24) | (r << 16) | (g << 8) | b;
  }
  if (a == 0) return;
  const uint32_t a1 = a + (a >> 7), inv = 256 - a1;
  const uint32_t rb = ((p & 0xff00ffu) + (((d & 0xff00ffu) * inv) >> 8)) & 0xff00ffu;
  const uint32_t g = ((p & 0x00ff00u) + (((d & 0x00ff00u) * inv) >> 8)) & 0x00ff00u;
  d = 0xff000000u | rb | g;
}

#if PIM_RASTER_SSE2
// The filtered pixel with each channel in a 16-bit lane. Every step is the scalar one above
// (premultiplying, the two lerps, the tint, "over"), and no sum in it exceeds 255 · 256, so the
// lanes give the scalar result to the bit. Without branches: a clear texel premultiplies to
// zero and an opaque one to itself, as the scalar shortcuts assume, and a clear result leaves
// the opaque frame as it was. A register holds two pixels (four lanes each).
struct FilterLanes {
  __m128i zero = _mm_setzero_si128();
  __m128i full = _mm_set1_epi16(256);
  __m128i one = _mm_set1_epi16(1);
  __m128i alphaFull = _mm_set_epi16(256, 0, 0, 0, 256, 0, 0, 0);
  __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
  __m128i tint = _mm_setzero_si128();       // blue, green, red, 255 per pixel
  __m128i tintAlpha = _mm_setzero_si128();  // the tint's alpha in every lane
  explicit FilterLanes(const Tint& t) {
    tint = _mm_set_epi16(255, static_cast<short>(t.r), static_cast<short>(t.g), static_cast<short>(t.b), 255,
                         static_cast<short>(t.r), static_cast<short>(t.g), static_cast<short>(t.b));
    tintAlpha = _mm_set1_epi16(static_cast<short>(t.a));
  }
  __m128i div255(__m128i x) const {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
  }
  // Colour multiplied by alpha; the alpha lane is multiplied by 256 (the largest factor), so it
  // comes out as it went in.
  __m128i premultiply(__m128i c) const {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xff), 0xff);
    a = _mm_max_epi16(_mm_add_epi16(a, _mm_srli_epi16(a, 7)), alphaFull);
    return _mm_srli_epi16(_mm_mullo_epi16(c, a), 8);
  }
  // Premultiplied pixels, tinted, "over" the frame's: p + frame · (256 − alpha) / 256.
  template <bool Tinted>
  __m128i over(__m128i p, __m128i frame) const {
    if constexpr (Tinted) p = div255(_mm_mullo_epi16(div255(_mm_mullo_epi16(p, tint)), tintAlpha));
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xff), 0xff);
    a = _mm_sub_epi16(full, _mm_add_epi16(a, _mm_srli_epi16(a, 7)));
    const __m128i result = _mm_add_epi16(p, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(frame, zero), a), 8));
    return _mm_or_si128(_mm_packus_epi16(result, result), opaque);
  }
};

// The texel rows' fraction at 16.16 position fy.
inline int rowFraction(int64_t fy) { return static_cast<int>(((fy - 0x8000) >> 8) & 0xff); }

// The four texels around (fx, fy) premultiplied and blended across: (top, bottom).
template <bool Clamped>
[[gnu::always_inline]] inline __m128i filterAcross(const Texels& in, int64_t fx, int64_t fy, const FilterLanes& k) {
  const int64_t gx = fx - 0x8000, gy = fy - 0x8000;
  const int x0 = static_cast<int>(gx >> 16), y0 = static_cast<int>(gy >> 16);
  __m128i top, bottom;  // texels (x0, y0), (x0 + 1, y0) and the row below, as bytes
  if constexpr (Clamped) {
    const int xa = std::clamp(x0, in.minX, in.maxX), xb = std::clamp(x0 + 1, in.minX, in.maxX);
    const uint32_t* r0 = in.row(std::clamp(y0, in.minY, in.maxY));
    const uint32_t* r1 = in.row(std::clamp(y0 + 1, in.minY, in.maxY));
    top = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(r0[xa])), _mm_cvtsi32_si128(static_cast<int>(r0[xb])));
    bottom =
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(r1[xa])), _mm_cvtsi32_si128(static_cast<int>(r1[xb])));
  } else {
    top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in.row(y0) + x0));
    bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in.row(y0 + 1) + x0));
  }
  const __m128i p0 = k.premultiply(_mm_unpacklo_epi8(top, k.zero));     // c00, c10
  const __m128i p1 = k.premultiply(_mm_unpacklo_epi8(bottom, k.zero));  // c01, c11
  const __m128i wx = _mm_set1_epi16(static_cast<short>((gx >> 8) & 0xff));
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi64(p0, p1), _mm_sub_epi16(k.full, wx)),
                                      _mm_mullo_epi16(_mm_unpackhi_epi64(p0, p1), wx)),
                        8);
}

// Tops (low half) and bottoms (high half) of two pixels blended down by their row fractions.
inline __m128i filterDown(__m128i tops, __m128i bottoms, int tyA, int tyB, const FilterLanes& k) {
  __m128i wy = _mm_cvtsi32_si128(tyA | (tyB << 16));
  wy = _mm_unpacklo_epi16(wy, wy);
  wy = _mm_unpacklo_epi32(wy, wy);  // tyA in the first pixel's lanes, tyB in the second's
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(tops, _mm_sub_epi16(k.full, wy)), _mm_mullo_epi16(bottoms, wy)),
                        8);
}

template <bool Tinted, bool Clamped>
[[gnu::always_inline]] inline void filterPixel(uint32_t& d, const Texels& in, int64_t fx, int64_t fy,
                                               const FilterLanes& k) {
  const __m128i across = filterAcross<Clamped>(in, fx, fy, k);
  const int ty = rowFraction(fy);
  const __m128i p = filterDown(across, _mm_unpackhi_epi64(across, across), ty, ty, k);
  d = static_cast<uint32_t>(_mm_cvtsi128_si32(k.over<Tinted>(p, _mm_cvtsi32_si128(static_cast<int>(d)))));
}

// Pixels d[0] and d[1], the second one step further along the row.
template <bool Tinted>
[[gnu::always_inline]] inline void filterTwoPixels(uint32_t* d, const Texels& in, int64_t fx, int64_t fy,
                                                   int64_t stepX, int64_t stepY, const FilterLanes& k) {
  const __m128i a = filterAcross<false>(in, fx, fy, k);
  const __m128i b = filterAcross<false>(in, fx + stepX, fy + stepY, k);
  const __m128i p = filterDown(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b), rowFraction(fy),
                               rowFraction(fy + stepY), k);
  const __m128i frame = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(d), k.over<Tinted>(p, frame));
}
#endif

// Filters the pixels [first, last) of a row whose texel position starts at (fx, fy) and moves by
// (stepX, stepY) per pixel. Along a row the position moves in a straight line, so the pixels whose
// four texels are all inside form one run: only the pixels before and after it are clamped.
template <bool Tinted>
void filterRow(uint32_t* out, int first, int last, int64_t fx, int64_t fy, int64_t stepX, int64_t stepY,
               const Texels& in, const Tint& t) {
  int lo = first;
  while (lo < last && !allFourInside(in, fx + stepX * (lo - first), fy + stepY * (lo - first))) ++lo;
  int hi = last;
  while (hi > lo && !allFourInside(in, fx + stepX * (hi - 1 - first), fy + stepY * (hi - 1 - first))) --hi;
  int x = first;
#if PIM_RASTER_SSE2
  const FilterLanes k(t);
  for (; x < lo; ++x, fx += stepX, fy += stepY) filterPixel<Tinted, true>(out[x], in, fx, fy, k);
  for (; x + 2 <= hi; x += 2, fx += 2 * stepX, fy += 2 * stepY)
    filterTwoPixels<Tinted>(out + x, in, fx, fy, stepX, stepY, k);
  for (; x < hi; ++x, fx += stepX, fy += stepY) filterPixel<Tinted, false>(out[x], in, fx, fy, k);
  for (; x < last; ++x, fx += stepX, fy += stepY) filterPixel<Tinted, true>(out[x], in, fx, fy, k);
#else
  for (; x < lo; ++x, fx += stepX, fy += stepY) putPremultiplied<Tinted>(out[x], sampleBilinear(in, fx, fy), t);
  for (; x < hi; ++x, fx += stepX, fy += stepY)
    putPremultiplied<Tinted>(out[x], sampleBilinear<false>(in, fx, fy), t);
  for (; x < last; ++x, fx += stepX, fy += stepY) putPremultiplied<Tinted>(out[x], sampleBilinear(in, fx, fy), t);
#endif
}

}  // namespace

void SoftwareRaster::clear(SDL_Color c) {
  SDL_FillRect(target_, nullptr, SDL_MapRGBA(target_->format, c.r, c.g, c.b, 255));
  touchedAll_ = true;
}

void SoftwareRaster::touch(int x0, int y0, int x1, int y1) {
  if (touchedAll_) return;
  for (int ty = y0 / kTile; ty <= (y1 - 1) / kTile; ++ty)
    std::fill_n(touched_.begin() + ty * tilesX_ + x0 / kTile, (x1 - 1) / kTile - x0 / kTile + 1, uint8_t{1});
}

void SoftwareRaster::drawImage(const SDL_Surface* image, const SDL_Rect& source, const anim::Affine2& unitToPixel,
                               SDL_Color tint, bool opaque) {
  if (!recording_) return drawImageNow(image, source, unitToPixel, tint, opaque);
  Command c;
  c.kind = Command::Kind::Image;
  c.image = image;
  c.rect = source;
  c.matrix = unitToPixel;
  c.color = tint;
  c.opaque = opaque;
  commands_.push_back(c);
}

void SoftwareRaster::fillConvex(const Vec2* corners, int count, SDL_Color color) {
  if (!recording_) return fillConvexNow(corners, count, color);
  if (count <= 0) return;
  Command c;
  c.kind = Command::Kind::Convex;
  c.first = static_cast<uint32_t>(points_.size());
  c.count = static_cast<uint32_t>(count);
  c.color = color;
  points_.insert(points_.end(), corners, corners + count);
  commands_.push_back(c);
}

void SoftwareRaster::setClip(const SDL_Rect* clip) {
  if (!recording_) return setClipNow(clip);
  Command c;
  c.kind = Command::Kind::Clip;
  c.clipOn = clip != nullptr;
  if (clip) c.rect = *clip;
  commands_.push_back(c);
}

void SoftwareRaster::drawImageNow(const SDL_Surface* image, const SDL_Rect& source, const anim::Affine2& p,
                                  SDL_Color tint, bool opaque) {
  if (!image || image->format->format != SDL_PIXELFORMAT_ARGB8888 || source.w <= 0 || source.h <= 0 || tint.a == 0)
    return;
  const double det = static_cast<double>(p.a) * p.d - static_cast<double>(p.b) * p.c;
  if (std::abs(det) < 1e-9) return;

  // Pixel bounds of the mapped square.
  const Vec2 corners[4] = {p.apply({0, 0}), p.apply({1, 0}), p.apply({1, 1}), p.apply({0, 1})};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const Vec2& q : corners) {
    minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
  }
  const int x0 = std::max(clipX0_, pixelIndex(std::floor(minX)));
  const int x1 = std::min(clipX1_, pixelIndex(std::ceil(maxX)));
  const int y0 = std::max(clipY0_, pixelIndex(std::floor(minY)));
  const int y1 = std::min(clipY1_, pixelIndex(std::ceil(maxY)));
  if (x0 >= x1 || y0 >= y1) return;
  touch(x0, y0, x1, y1);

  // Pixel → unit square: u = iu·(px, py) + iu0, v likewise; then texel coordinates
  // sx = source.x + u·w, sy = source.y + (1 − v)·h (texture rows run top to bottom).
  const double iux = p.d / det, iuy = -p.c / det, iu0 = (-static_cast<double>(p.d) * p.tx + p.c * p.ty) / det;
  const double ivx = -p.b / det, ivy = p.a / det, iv0 = (static_cast<double>(p.b) * p.tx - p.a * p.ty) / det;
  const double w = source.w, h = source.h;
  const double dsx = iux * w, dsy = -ivx * h;  // texel step per pixel along a row
  const double sxLo = source.x, sxHi = source.x + source.w, syLo = source.y, syHi = source.y + source.h;

  const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  const bool copy = opaque && white && tint.a == 255;
  const uint32_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
  const int maxTx = source.x + source.w - 1, maxTy = source.y + source.h - 1;
  const Texels texels{static_cast<const uint8_t*>(image->pixels), image->pitch, source.x, source.y, maxTx, maxTy};
  // Unturned, unmirrored and at the image's own size in both directions: copied texel for pixel.
  const double rowStep = -ivy * h;  // texel rows per pixel row
  const bool oneToOne = dsy == 0 && std::abs(dsx - 1.0) < 1e-6 && std::abs(rowStep - 1.0) < 1e-6;
  // Unturned and within 10 % of its own size (mirrored or not): nearest texels look like
  // filtered ones (a row or column repeated here and there) and cost a quarter.
  const bool nearest =
      !oneToOne && dsy == 0 && std::abs(std::abs(dsx) - 1.0) < 0.1 && std::abs(std::abs(rowStep) - 1.0) < 0.1;

  for (int y = y0; y < y1; ++y) {
    const double cy = y + 0.5;
    // Texel position at the centre of pixel 0 of this row, minus half a step.
    const double sxRow = source.x + (iuy * cy + iu0) * w;
    const double syRow = source.y + (1.0 - (ivy * cy + iv0)) * h;
    int first = x0, last = x1;
    if (!spanInside(sxRow, dsx, sxLo, sxHi, first, last)) continue;
    if (!spanInside(syRow, dsy, syLo, syHi, first, last)) continue;
    if (first >= last) continue;
    uint32_t* out = row(target_, y);
    const Tint t{tr, tg, tb, ta};
    auto put = [ white, &t ](uint32_t & d, uint32_t src) __attribute__((always_inline)) {
      if (white)
        putPixel<false>(d, src, t);
      else
        putPixel<true>(d, src, t);
    };
    constexpr double kOne = 65536.0;
    if (oneToOne) {
      // Straight and at its own size: texels follow pixels one for one, no filtering.
      const int ty = std::clamp(static_cast<int>(std::floor(syRow)), static_cast<int>(source.y), maxTy);
      const uint32_t* in = row(image, ty);
      {
        // Drawn at its own size: texels follow pixels one for one.
        int tx = static_cast<int>(std::floor(sxRow + first + 0.5));
        if (tx < source.x) first += source.x - tx, tx = source.x;
        const int n = std::min(last - first, maxTx + 1 - tx);
        if (n <= 0) continue;
        if (copy) {
          std::copy(in + tx, in + tx + n, out + first);
        } else if (white) {
          blendRow(out + first, in + tx, n);
        } else {
          for (int i = 0; i < n; ++i) put(out[first + i], in[tx + i]);
        }
        continue;
      }
    }
    // Otherwise both texel coordinates move along the row (16.16 fixed point).
    int64_t fx = static_cast<int64_t>((sxRow + dsx * (first + 0.5)) * kOne);
    int64_t fy = static_cast<int64_t>((syRow + dsy * (first + 0.5)) * kOne);
    const auto stepX = static_cast<int64_t>(dsx * kOne), stepY = static_cast<int64_t>(dsy * kOne);
    if (nearest) {
      const int ty = std::clamp(static_cast<int>(fy >> 16), static_cast<int>(source.y), maxTy);
      const uint32_t* in = row(image, ty);
      for (int x = first; x < last; ++x, fx += stepX) {
        const int tx = std::clamp(static_cast<int>(fx >> 16), static_cast<int>(source.x), maxTx);
        if (copy)
          out[x] = in[tx];
        else
          put(out[x], in[tx]);
      }
      continue;
    }
    // Scaled or turned: each pixel is filtered from the four nearest texels.
    // Untinted art is the common case: its loop carries no tint arithmetic at all.
    if (white)
      filterRow<false>(out, first, last, fx, fy, stepX, stepY, texels, t);
    else
      filterRow<true>(out, first, last, fx, fy, stepX, stepY, texels, t);
  }
}

void SoftwareRaster::setClipNow(const SDL_Rect* clip) {
  clipX0_ = 0, clipY0_ = 0, clipX1_ = target_->w, clipY1_ = target_->h;
  if (!clip) return;
  clipX0_ = std::clamp(clip->x, 0, target_->w);
  clipY0_ = std::clamp(clip->y, 0, target_->h);
  clipX1_ = std::clamp(clip->x + clip->w, clipX0_, target_->w);
  clipY1_ = std::clamp(clip->y + clip->h, clipY0_, target_->h);
}

void SoftwareRaster::fillConvexNow(const Vec2* corners, int count, SDL_Color color) {
  if (count < 3 || color.a == 0) return;
  float minY = corners[0].y, maxY = minY;
  for (int i = 1; i < count; ++i) minY = std::min(minY, corners[i].y), maxY = std::max(maxY, corners[i].y);
  const int y0 = std::max(clipY0_, pixelIndex(std::ceil(minY - 0.5f)));
  const int y1 = std::min(clipY1_, pixelIndex(std::ceil(maxY - 0.5f)));
  if (y0 >= y1 || clipX0_ >= clipX1_) return;
  {
    // The columns the rows below can reach, with a pixel to spare; corners far outside the
    // clip (or not numbers) give its whole width.
    float minX = corners[0].x, maxX = minX;
    for (int i = 1; i < count; ++i) minX = std::min(minX, corners[i].x), maxX = std::max(maxX, corners[i].x);
    const auto left = static_cast<float>(clipX0_), right = static_cast<float>(clipX1_);
    const int x0 = minX > left && minX < right ? static_cast<int>(minX) : (minX >= right ? clipX1_ - 1 : clipX0_);
    const int x1 = maxX > left && maxX < right ? std::min(static_cast<int>(maxX) + 2, clipX1_)
                                               : (maxX <= left ? clipX0_ + 1 : clipX1_);
    touch(x0, y0, std::max(x1, x0 + 1), y1);
  }
  const uint32_t r = color.r, g = color.g, b = color.b, a = color.a;
  const uint32_t solid = 0xff000000u | (r << 16) | (g << 8) | b;
  for (int y = y0; y < y1; ++y) {
    const float cy = static_cast<float>(y) + 0.5f;
    float left = 1e30f, right = -1e30f;
    for (int i = 0; i < count; ++i) {
      const Vec2 e0 = corners[i], e1 = corners[(i + 1) % count];
      if ((e0.y <= cy && e1.y > cy) || (e1.y <= cy && e0.y > cy)) {
        const float x = e0.x + (cy - e0.y) * (e1.x - e0.x) / (e1.y - e0.y);
        left = std::min(left, x), right = std::max(right, x);
      }
    }
    if (left > right) continue;
    const int first = std::max(clipX0_, pixelIndex(std::ceil(left - 0.5f)));
    const int last = std::min(clipX1_, pixelIndex(std::ceil(right - 0.5f)));
    uint32_t* out = row(target_, y);
    if (a == 255)
      std::fill(out + first, out + std::max(first, last), solid);
    else
      for (int x = first; x < last; ++x) out[x] = blend(out[x], r, g, b, a);
  }
}

}  // namespace pim::render

namespace pim::render {
namespace {

// Snapshots made before the latest imagesChanged() are stale.
uint64_t& imageEpoch() {
  static uint64_t epoch = 1;
  return epoch;
}

inline uint64_t mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}
inline uint64_t bitsOf(float f) {
  uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
inline uint64_t bitsOf(SDL_Color c) {
  return (uint64_t{c.r} << 24) | (uint64_t{c.g} << 16) | (uint64_t{c.b} << 8) | c.a;
}
inline uint64_t bitsOf(const SDL_Rect& r) {
  return mix(mix(mix(static_cast<uint32_t>(r.x), static_cast<uint32_t>(r.y)), static_cast<uint32_t>(r.w)),
             static_cast<uint32_t>(r.h));
}

}  // namespace

void SoftwareRaster::imagesChanged() { ++imageEpoch(); }

uint64_t SoftwareRaster::hashOf(const Command& c, uint64_t h) const {
  h = mix(h, static_cast<uint64_t>(c.kind));
  switch (c.kind) {
    case Command::Kind::Image: {
      h = mix(h, reinterpret_cast<uintptr_t>(c.image));
      h = mix(h, bitsOf(c.rect));
      const anim::Affine2& m = c.matrix;
      for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty}) h = mix(h, bitsOf(f));
      h = mix(h, bitsOf(c.color) * 2 + (c.opaque ? 1 : 0));
      break;
    }
    case Command::Kind::Convex:
      h = mix(h, bitsOf(c.color));
      h = mix(h, c.count);
      for (uint32_t i = 0; i < c.count; ++i) {
        const Vec2& q = points_[c.first + i];
        h = mix(mix(h, bitsOf(q.x)), bitsOf(q.y));
      }
      break;
    case Command::Kind::Clip:
      h = mix(h, c.clipOn ? bitsOf(c.rect) : 0);
      break;
  }
  return h;
}

void SoftwareRaster::run(const Command& c) {
  switch (c.kind) {
    case Command::Kind::Image:
      drawImageNow(c.image, c.rect, c.matrix, c.color, c.opaque);
      break;
    case Command::Kind::Convex:
      fillConvexNow(points_.data() + c.first, static_cast<int>(c.count), c.color);
      break;
    case Command::Kind::Clip:
      setClipNow(c.clipOn ? &c.rect : nullptr);
      break;
  }
}

void SoftwareRaster::restoreSnapshot(size_t pixels) {
  if (touchedAll_) {
    std::memcpy(target_->pixels, snapshot_.data(), pixels * 4);
  } else {
    const size_t stride = static_cast<size_t>(target_->pitch / 4);
    auto* frame = static_cast<uint32_t*>(target_->pixels);
    for (int ty = 0; ty < tilesY_; ++ty) {
      const uint8_t* tiles = touched_.data() + ty * tilesX_;
      const int y1 = std::min(target_->h, (ty + 1) * kTile);
      for (int tx = 0; tx < tilesX_;) {
        if (!tiles[tx]) {
          ++tx;
          continue;
        }
        const int from = tx;
        while (tx < tilesX_ && tiles[tx]) ++tx;
        const size_t x0 = static_cast<size_t>(from * kTile);
        const size_t n = static_cast<size_t>(std::min(target_->w, tx * kTile)) - x0;
        for (int y = ty * kTile; y < y1; ++y) {
          const size_t at = static_cast<size_t>(y) * stride + x0;
          std::memcpy(frame + at, snapshot_.data() + at, n * 4);
        }
      }
    }
  }
  std::fill(touched_.begin(), touched_.end(), uint8_t{0});
  touchedAll_ = false;
}

void SoftwareRaster::beginFrame(SDL_Color background) {
  recording_ = true;
  background_ = background;
  commands_.clear();
  points_.clear();
  boundaries_.clear();
}

void SoftwareRaster::layerBoundary() {
  if (recording_ && (boundaries_.empty() || boundaries_.back().command != commands_.size()))
    boundaries_.push_back({commands_.size(), 0});
}

void SoftwareRaster::endFrame() {
  recording_ = false;
  if (!target_) return;
  // Hash every boundary's prefix.
  uint64_t h = mix(0x51ed270b27a1c3d5ull, bitsOf(background_));
  size_t done = 0;
  for (Boundary& b : boundaries_) {
    for (; done < b.command; ++done) h = hashOf(commands_[done], h);
    b.hash = h;
  }
  const size_t pixels = static_cast<size_t>(target_->pitch / 4) * static_cast<size_t>(target_->h);
  if (snapshotEpoch_ != imageEpoch() || snapshot_.size() != pixels) snapshotValid_ = false;

  // Where to start: after the snapshot when its prefix is drawn the same way again.
  size_t start = 0;
  cachedDraws_ = 0;
  if (snapshotValid_) {
    for (const Boundary& b : boundaries_)
      if (b.command == snapshotAt_.command && b.hash == snapshotAt_.hash) {
        restoreSnapshot(pixels);
        setClipNow(snapshotClipOn_ ? &snapshotClip_ : nullptr);
        start = b.command;
        cachedDraws_ = static_cast<int>(start);
        break;
      }
  }
  if (start == 0) {
    setClipNow(nullptr);
    clear(background_);
  }
  // Where to take a new snapshot: the last boundary beyond the start whose prefix is the same
  // as last frame's (so probably the same next frame too).
  size_t snapAt = 0;
  uint64_t snapHash = 0;
  for (size_t i = 0; i < boundaries_.size() && i < previous_.size(); ++i) {
    const Boundary& b = boundaries_[i];
    if (b.command != previous_[i].command || b.hash != previous_[i].hash) break;
    if (b.command > start) {
      snapAt = b.command;
      snapHash = b.hash;
    }
  }
  bool clipOn = start > 0 && snapshotClipOn_;
  SDL_Rect clip = snapshotClip_;
  auto takeSnapshot = [&] {
    snapshot_.resize(pixels);
    std::memcpy(snapshot_.data(), target_->pixels, pixels * 4);
    snapshotAt_ = {snapAt, snapHash};
    snapshotClipOn_ = clipOn;
    snapshotClip_ = clip;
    snapshotEpoch_ = imageEpoch();
    snapshotValid_ = true;
    std::fill(touched_.begin(), touched_.end(), uint8_t{0});
    touchedAll_ = false;
  };
  for (size_t i = start; i < commands_.size(); ++i) {
    if (i == snapAt && snapAt > 0) takeSnapshot();
    const Command& c = commands_[i];
    if (c.kind == Command::Kind::Clip) {
      clipOn = c.clipOn;
      clip = c.rect;
    }
    run(c);
  }
  if (snapAt > 0 && snapAt == commands_.size()) takeSnapshot();  // a frame that is still throughout
  previous_.swap(boundaries_);
}

}  // namespace pim::render
