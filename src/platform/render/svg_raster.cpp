#include "platform/render/svg_raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace pim::render {
namespace {

constexpr float kPi = 3.14159265358979f;
// Sample rows per pixel row, and sub-pixel steps across one.
constexpr int kSamples = 5;
constexpr int kSubX = 256;
constexpr int kFullCover = kSamples * kSubX;
// How far a flattened curve may stray from the true one, in output pixels.
constexpr float kTolerance = 0.2f;

struct Pt {
  float x, y;
};

// `v` as an int within [lo, hi]; the clamp comes first, so a huge or NaN value is safe.
int clampToInt(float v, int lo, int hi) {
  if (!(v > static_cast<float>(lo))) return lo;
  if (!(v < static_cast<float>(hi))) return hi;
  return static_cast<int>(v);
}

struct Edge {
  float x0, y0, x1, y1;  // y0 < y1
  float dxdy;
  int dir;
};

struct Crossing {
  float x;
  int dir;
};

// One contour of a flattened path.
struct Contour {
  std::vector<Pt> pts;
  bool closed = false;
  // Opened by a close, for whatever follows it: dropped when nothing does.
  bool restart = false;
};

// Multiplies each of the four 8-bit channels of `c` by k / 255 (rounded).
inline uint32_t scaleChannels(uint32_t c, uint32_t k) {
  uint32_t rb = (c & 0x00ff00ffu) * k + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  uint32_t ag = ((c >> 8) & 0x00ff00ffu) * k + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return rb | ag;
}

// Premultiplied `src` over premultiplied `dst`.
inline uint32_t over(uint32_t src, uint32_t dst) { return src + scaleChannels(dst, 255 - (src >> 24)); }

uint32_t premultiplied(uint32_t argb, float opacity) {
  const uint32_t a = static_cast<uint32_t>(std::lround(static_cast<float>(argb >> 24) * opacity));
  return scaleChannels((argb & 0x00ffffffu) | 0xff000000u, a);
}

class Rasteriser {
public:
  Rasteriser(SDL_Surface* target, const SvgImage& image, float scale)
      : image_(image), width_(target->w), height_(target->h), pitch_(target->pitch / 4),
        pixels_(static_cast<uint32_t*>(target->pixels)) {
    toPixels_ = SvgMatrix{scale, 0, 0, scale, 0, 0} * image.view;
    delta_.assign(static_cast<size_t>(width_) + 2, 0);
    for (int i = 0; i <= kFullCover; ++i) coverage_[static_cast<size_t>(i)] = static_cast<uint8_t>((i * 255 + kFullCover / 2) / kFullCover);
  }

  /// Whether every pixel came out fully opaque (known once draw() has run).
  bool opaque() const { return opaque_; }

  void draw() {
    for (const SvgShape& shape : image_.shapes) {
      flatten(shape.path);
      if (contours_.empty()) continue;
      if (shape.fill.kind != SvgPaint::Kind::None && shape.fillOpacity > 0) {
        edges_.clear();
        for (const Contour& c : contours_) addPolygon(c.pts, false);
        fill(shape.evenOdd, shape, shape.fill, shape.fillOpacity);
      }
      const float width = shape.strokeWidth * shape.userTransform.meanScale() * toPixels_.meanScale();
      if (shape.stroke.kind != SvgPaint::Kind::None && shape.strokeOpacity > 0 && width > 0) {
        edges_.clear();
        stroke(shape, width * 0.5f);
        fill(false, shape, shape.stroke, shape.strokeOpacity);
      }
    }
    finish();
  }

private:
  // ---- Paths to contours of points in output pixels.

  void flatten(const SvgPath& path) {
    contours_.clear();
    size_t p = 0;
    auto map = [&](const SvgPoint& q) { return Pt{toPixels_.applyX(q.x, q.y), toPixels_.applyY(q.x, q.y)}; };
    for (SvgPath::Verb verb : path.verbs) {
      switch (verb) {
        case SvgPath::Verb::Move:
          contours_.push_back({});
          contours_.back().pts.push_back(map(path.points[p++]));
          break;
        case SvgPath::Verb::Line:
          if (contours_.empty()) contours_.push_back({{{0, 0}}, false});
          contours_.back().pts.push_back(map(path.points[p++]));
          break;
        case SvgPath::Verb::Cubic: {
          if (contours_.empty()) contours_.push_back({{{0, 0}}, false});
          std::vector<Pt>& pts = contours_.back().pts;
          const Pt a = pts.back(), b = map(path.points[p]), c = map(path.points[p + 1]), d = map(path.points[p + 2]);
          p += 3;
          // The chords of n equal steps stray at most 3/4 of the control polygon's second
          // difference over n squared.
          const float ddx = std::max(std::abs(a.x - 2 * b.x + c.x), std::abs(b.x - 2 * c.x + d.x));
          const float ddy = std::max(std::abs(a.y - 2 * b.y + c.y), std::abs(b.y - 2 * c.y + d.y));
          const float dd = std::sqrt(ddx * ddx + ddy * ddy);
          const int n = clampToInt(std::ceil(std::sqrt(0.75f * dd / kTolerance)), 1, 256);
          for (int i = 1; i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
            const float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
            pts.push_back({w0 * a.x + w1 * b.x + w2 * c.x + w3 * d.x, w0 * a.y + w1 * b.y + w2 * c.y + w3 * d.y});
          }
          break;
        }
        case SvgPath::Verb::Close:
          if (!contours_.empty()) {
            contours_.back().closed = true;
            // Drawing after a close starts again from the contour's start.
            const Pt start = contours_.back().pts.front();
            contours_.push_back({{start}, false, true});
          }
          break;
      }
    }
    // Drop what cannot be drawn: lone restart points, and anything not finite.
    std::erase_if(contours_, [](const Contour& c) {
      if (c.restart && c.pts.size() < 2) return true;
      for (const Pt& q : c.pts)
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return true;
      return false;
    });
  }

  // ---- Polygons to edges.

  void addEdge(Pt a, Pt b) {
    if (a.y == b.y) return;
    int dir = 1;
    if (a.y > b.y) {
      std::swap(a, b);
      dir = -1;
    }
    edges_.push_back({a.x, a.y, b.x, b.y, (b.x - a.x) / (b.y - a.y), dir});
  }

  // A closed polygon; `positive` turns it so that its winding is +1 inside (for strokes, whose
  // pieces are unioned under the non-zero rule).
  void addPolygon(const std::vector<Pt>& pts, bool positive) {
    if (pts.size() < 2) return;
    bool reverse = false;
    if (positive) {
      float area = 0;
      for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) area += (pts[j].x - pts[i].x) * (pts[j].y + pts[i].y);
      reverse = area < 0;
    }
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
      reverse ? addEdge(pts[i], pts[j]) : addEdge(pts[j], pts[i]);
  }

  // ---- Strokes as unions of simple pieces.

  int arcSteps(float radius, float angle) const {
    // Chords of a circle of this radius stray at most kTolerance from it.
    const float step = 2 * std::acos(std::clamp(1 - kTolerance / std::max(radius, kTolerance), -1.0f, 1.0f));
    return clampToInt(std::ceil(std::abs(angle) / std::max(step, 1e-3f)), 1, 256);
  }

  // The fan from `centre` along an arc of radius r from angle a0 by `sweep`.
  void addWedge(Pt centre, float r, float a0, float sweep) {
    piece_.clear();
    piece_.push_back(centre);
    const int n = arcSteps(r, sweep);
    for (int i = 0; i <= n; ++i) {
      const float a = a0 + sweep * static_cast<float>(i) / static_cast<float>(n);
      piece_.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    addPolygon(piece_, true);
  }

  void addQuad(Pt a, Pt b, Pt c, Pt d) {
    piece_.assign({a, b, c, d});
    addPolygon(piece_, true);
  }

  void stroke(const SvgShape& shape, float hw) {
    for (const Contour& c : contours_) {
      if (shape.dashes.empty()) {
        strokePolyline(shape, c.pts, c.closed, hw);
        continue;
      }
      dash(shape, c, hw);
    }
  }

  void dash(const SvgShape& shape, const Contour& c, float hw) {
    const float scale = shape.userTransform.meanScale() * toPixels_.meanScale();
    std::vector<float> dashes;
    float total = 0;
    for (float d : shape.dashes) {
      dashes.push_back(d * scale);
      total += d * scale;
    }
    float pathLength = 0;
    for (size_t i = 0; i < c.pts.size(); ++i) {
      const Pt& a = c.pts[i];
      const Pt& b = i + 1 < c.pts.size() ? c.pts[i + 1] : c.pts.front();  // the closing side too
      if (i + 1 < c.pts.size() || c.closed) pathLength += std::hypot(b.x - a.x, b.y - a.y);
    }
    // Dashes finer than a pixel's twentieth, or so many that they are a texture, draw solid.
    if (!(total > 0.05f) || !(pathLength / total < 100000.0f)) {
      strokePolyline(shape, c.pts, c.closed, hw);
      return;
    }
    std::vector<Pt> pts = c.pts;
    if (c.closed) pts.push_back(pts.front());
    size_t index = 0;
    float left = std::fmod(shape.dashOffset * scale, total);
    if (left < 0) left += total;
    while (left >= dashes[index]) {
      left -= dashes[index];
      index = (index + 1) % dashes.size();
    }
    left = dashes[index] - left;  // what remains of the current dash or gap
    std::vector<Pt> run;
    bool on = index % 2 == 0;
    if (on) run.push_back(pts.front());
    for (size_t i = 1; i < pts.size(); ++i) {
      Pt a = pts[i - 1];
      const Pt b = pts[i];
      float length = std::hypot(b.x - a.x, b.y - a.y);
      while (length > left) {
        const float t = left / length;
        const Pt cut{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        if (on) {
          run.push_back(cut);
          strokePolyline(shape, run, false, hw);
          run.clear();
        } else {
          run.assign({cut});
        }
        on = !on;
        length -= left;
        a = cut;
        index = (index + 1) % dashes.size();
        left = dashes[index];
      }
      left -= length;
      if (on) run.push_back(b);
    }
    if (on && run.size() > 1) strokePolyline(shape, run, false, hw);
  }

  void strokePolyline(const SvgShape& shape, const std::vector<Pt>& input, bool closed, float hw) {
    // Points that repeat make no direction.
    std::vector<Pt>& pts = points_;
    pts.clear();
    for (const Pt& q : input)
      if (pts.empty() || std::abs(q.x - pts.back().x) > 1e-4f || std::abs(q.y - pts.back().y) > 1e-4f) pts.push_back(q);
    if (closed && pts.size() > 1 && std::abs(pts.front().x - pts.back().x) <= 1e-4f &&
        std::abs(pts.front().y - pts.back().y) <= 1e-4f)
      pts.pop_back();
    if (pts.size() == 1) {
      // A zero-length subpath shows only its caps.
      if (shape.cap == SvgShape::Cap::Round) addWedge(pts[0], hw, 0, 2 * kPi);
      if (shape.cap == SvgShape::Cap::Square)
        addQuad({pts[0].x - hw, pts[0].y - hw}, {pts[0].x + hw, pts[0].y - hw}, {pts[0].x + hw, pts[0].y + hw},
                {pts[0].x - hw, pts[0].y + hw});
      return;
    }
    if (pts.size() < 2) return;
    const size_t segments = closed ? pts.size() : pts.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
      const Pt a = pts[i], b = pts[(i + 1) % pts.size()];
      const float len = std::hypot(b.x - a.x, b.y - a.y);
      const float nx = -(b.y - a.y) / len * hw, ny = (b.x - a.x) / len * hw;
      addQuad({a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny});
    }
    const size_t first = closed ? 0 : 1, last = closed ? pts.size() : pts.size() - 1;
    for (size_t i = first; i < last; ++i)
      join(shape, pts[(i + pts.size() - 1) % pts.size()], pts[i], pts[(i + 1) % pts.size()], hw);
    if (!closed) {
      cap(shape, pts[1], pts[0], hw);
      cap(shape, pts[pts.size() - 2], pts[pts.size() - 1], hw);
    }
  }

  // The outer corner where segment p→v meets v→n.
  void join(const SvgShape& shape, Pt p, Pt v, Pt n, float hw) {
    const float ax = v.x - p.x, ay = v.y - p.y, bx = n.x - v.x, by = n.y - v.y;
    const float la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    const float ux = ax / la, uy = ay / la, wx = bx / lb, wy = by / lb;
    const float cross = ux * wy - uy * wx, dot = ux * wx + uy * wy;
    if (std::abs(cross) < 1e-6f && dot > 0) return;  // straight on
    // The outer side is left of both segments when the path turns right, and right otherwise.
    const float side = cross > 0 ? -1.0f : 1.0f;
    const Pt a{v.x - uy * hw * side, v.y + ux * hw * side};
    const Pt b{v.x - wy * hw * side, v.y + wx * hw * side};
    if (shape.join == SvgShape::Join::Round) {
      const float a0 = std::atan2(a.y - v.y, a.x - v.x);
      float sweep = std::atan2(b.y - v.y, b.x - v.x) - a0;
      while (sweep > kPi) sweep -= 2 * kPi;
      while (sweep < -kPi) sweep += 2 * kPi;
      addWedge(v, hw, a0, sweep);
      return;
    }
    // The miter's length over the stroke's width is 1 / sin(half the angle between segments).
    const float halfAngleSin = std::sqrt(std::max(0.0f, (1 - (-dot)) / 2));
    if (shape.join == SvgShape::Join::Miter && halfAngleSin > 0 && 1 / halfAngleSin <= shape.miterLimit) {
      float mx = (a.x + b.x) / 2 - v.x, my = (a.y + b.y) / 2 - v.y;
      const float ml = std::hypot(mx, my);
      if (ml > 1e-6f) {
        const float reach = hw / halfAngleSin;
        const Pt m{v.x + mx / ml * reach, v.y + my / ml * reach};
        addQuad(v, a, m, b);
        return;
      }
    }
    piece_.assign({v, a, b});
    addPolygon(piece_, true);
  }

  // The cap at `end` of the segment from `from`.
  void cap(const SvgShape& shape, Pt from, Pt end, float hw) {
    if (shape.cap == SvgShape::Cap::Butt) return;
    const float len = std::hypot(end.x - from.x, end.y - from.y);
    const float ux = (end.x - from.x) / len, uy = (end.y - from.y) / len;
    if (shape.cap == SvgShape::Cap::Round) {
      addWedge(end, hw, std::atan2(uy, ux) - kPi / 2, kPi);
      return;
    }
    const float nx = -uy * hw, ny = ux * hw;
    addQuad({end.x + nx, end.y + ny}, {end.x + nx + ux * hw, end.y + ny + uy * hw},
            {end.x - nx + ux * hw, end.y - ny + uy * hw}, {end.x - nx, end.y - ny});
  }

  // ---- Scanlines.

  void addSpan(float xa, float xb, int weight, int& rowMin, int& rowMax) {
    const int a = clampToInt(xa * kSubX + 0.5f, 0, width_ * kSubX);
    const int b = clampToInt(xb * kSubX + 0.5f, 0, width_ * kSubX);
    if (b <= a) return;
    const int i0 = a / kSubX, f0 = a % kSubX, i1 = b / kSubX, f1 = b % kSubX;
    delta_[static_cast<size_t>(i0)] += (kSubX - f0) * weight;
    delta_[static_cast<size_t>(i0) + 1] += f0 * weight;
    delta_[static_cast<size_t>(i1)] += (f1 - kSubX) * weight;
    delta_[static_cast<size_t>(i1) + 1] -= f1 * weight;
    // Coverage changes only where a span starts or ends: the row is painted run by run
    // between these marks.
    marks_.insert(marks_.end(), {i0, i0 + 1, i1, i1 + 1});
    rowMin = std::min(rowMin, i0);
    rowMax = std::max(rowMax, i1);
  }

  // What a paint puts at pixel (x, y): premultiplied ARGB, opacity included.
  struct Sampler {
    bool solid = true;
    uint32_t colour = 0;
    bool radial = false;
    SvgMatrix toGradient;  // output pixel centre -> gradient space
    float x1 = 0, y1 = 0, dx = 0, dy = 0, invLength2 = 0;  // linear
    float cx = 0, cy = 0, invR = 0;                         // radial
    std::array<uint32_t, 256> table{};
  };

  void prepare(Sampler& s, const SvgShape& shape, const SvgPaint& paint, float opacity) {
    if (paint.kind == SvgPaint::Kind::Colour) {
      s.solid = true;
      s.colour = premultiplied(paint.argb, opacity);
      return;
    }
    const SvgGradient& g = image_.gradients[static_cast<size_t>(paint.gradient)];
    s.solid = false;
    s.radial = g.radial;
    SvgMatrix units;
    if (!g.userSpace) {
      const SvgBounds& b = shape.userBounds;
      units = {b.x1 - b.x0, 0, 0, b.y1 - b.y0, b.x0, b.y0};
    }
    const SvgMatrix gradientToPixels = toPixels_ * shape.userTransform * units * g.transform;
    s.toGradient = gradientToPixels.inverted();
    if (g.radial) {
      s.cx = g.cx;
      s.cy = g.cy;
      s.invR = g.r > 0 ? 1 / g.r : 0;
    } else {
      s.x1 = g.x1;
      s.y1 = g.y1;
      s.dx = g.x2 - g.x1;
      s.dy = g.y2 - g.y1;
      const float l2 = s.dx * s.dx + s.dy * s.dy;
      s.invLength2 = l2 > 0 ? 1 / l2 : 0;
    }
    // 256 colours along the gradient, interpolated between stops with straight alpha.
    for (int i = 0; i < 256; ++i) {
      const float t = static_cast<float>(i) / 255.0f;
      size_t k = 0;
      while (k + 1 < g.stops.size() && g.stops[k + 1].offset < t) ++k;
      const SvgGradientStop& lo = g.stops[k];
      const SvgGradientStop& hi = g.stops[std::min(k + 1, g.stops.size() - 1)];
      float f = 0;
      if (t <= lo.offset) f = 0;
      else if (hi.offset > lo.offset) f = std::clamp((t - lo.offset) / (hi.offset - lo.offset), 0.0f, 1.0f);
      else f = 1;
      auto channel = [&](int shift) {
        const float a = static_cast<float>((lo.argb >> shift) & 0xff), b = static_cast<float>((hi.argb >> shift) & 0xff);
        return static_cast<uint32_t>(std::lround(a + (b - a) * f));
      };
      const uint32_t straight = (channel(24) << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
      s.table[static_cast<size_t>(i)] = premultiplied(straight, opacity);
    }
  }

  uint32_t sampleGradient(const Sampler& s, float gx, float gy) const {
    float t = 0;
    if (s.radial) {
      t = std::hypot(gx - s.cx, gy - s.cy) * s.invR;
    } else {
      t = ((gx - s.x1) * s.dx + (gy - s.y1) * s.dy) * s.invLength2;
    }
    return s.table[static_cast<size_t>(clampToInt(t * 255.0f + 0.5f, 0, 255))];
  }

  void fill(bool evenOdd, const SvgShape& shape, const SvgPaint& paint, float opacity) {
    if (edges_.empty()) return;
    Sampler& sampler = sampler_;  // kept, so its colour table is not cleared for every shape
    prepare(sampler, shape, paint, opacity);
    if (sampler.solid && (sampler.colour >> 24) == 0) return;
    std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    float top = edges_.front().y0, bottom = edges_.front().y1;
    for (const Edge& e : edges_) bottom = std::max(bottom, e.y1);
    const int firstRow = clampToInt(std::floor(top), 0, height_);
    const int endRow = clampToInt(std::ceil(bottom), 0, height_);
    size_t next = 0;
    active_.clear();
    for (int y = firstRow; y < endRow; ++y) {
      int rowMin = width_, rowMax = -1;
      marks_.clear();
      // When the same edges cross the whole row and all of them are vertical, every sample row
      // sees the same spans: one sample, counted five times, gives the same coverage.
      const float rowTop = static_cast<float>(y), rowBottom = rowTop + 1;
      while (next < edges_.size() && edges_[next].y0 <= rowTop) active_.push_back(static_cast<int>(next++));
      bool uniform = next == edges_.size() || edges_[next].y0 >= rowBottom;
      for (size_t i = 0; i < active_.size() && uniform; ++i) {
        const Edge& e = edges_[static_cast<size_t>(active_[i])];
        uniform = e.dxdy == 0 && (e.y1 >= rowBottom || e.y1 <= rowTop);
      }
      const int samples = uniform ? 1 : kSamples, weight = uniform ? kSamples : 1;
      for (int sub = 0; sub < samples; ++sub) {
        const float sy = uniform ? rowTop + 0.5f : rowTop + (static_cast<float>(sub) + 0.5f) / kSamples;
        while (next < edges_.size() && edges_[next].y0 <= sy) active_.push_back(static_cast<int>(next++));
        crossings_.clear();
        for (size_t i = 0; i < active_.size();) {
          const Edge& e = edges_[static_cast<size_t>(active_[i])];
          if (e.y1 <= sy) {
            active_[i] = active_.back();
            active_.pop_back();
            continue;
          }
          crossings_.push_back({e.x0 + (sy - e.y0) * e.dxdy, e.dir});
          ++i;
        }
        if (crossings_.size() < 2) continue;
        if (crossings_.size() < 24) {
          for (size_t i = 1; i < crossings_.size(); ++i)
            for (size_t j = i; j > 0 && crossings_[j].x < crossings_[j - 1].x; --j) std::swap(crossings_[j], crossings_[j - 1]);
        } else {
          std::sort(crossings_.begin(), crossings_.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        }
        int winding = 0;
        float start = 0;
        for (const Crossing& c : crossings_) {
          const bool wasIn = evenOdd ? (winding & 1) != 0 : winding != 0;
          winding += c.dir;
          const bool isIn = evenOdd ? (winding & 1) != 0 : winding != 0;
          if (!wasIn && isIn) start = c.x;
          else if (wasIn && !isIn) addSpan(start, c.x, weight, rowMin, rowMax);
        }
      }
      if (rowMax < 0) continue;
      compositeRow(y, sampler);
    }
  }

  // Between the marks where spans start and end the coverage stays the same, so each run of
  // equal coverage is painted in one go (a fill for an opaque colour over whole pixels).
  void compositeRow(int y, const Sampler& s) {
    uint32_t* row = pixels_ + static_cast<ptrdiff_t>(y) * pitch_;
    int32_t* delta = delta_.data();
    // Each sample row's marks come in order, so a short list is nearly sorted already.
    if (marks_.size() > 64) {
      std::sort(marks_.begin(), marks_.end());
    } else {
      for (size_t i = 1; i < marks_.size(); ++i)
        for (size_t j = i; j > 0 && marks_[j] < marks_[j - 1]; --j) std::swap(marks_[j], marks_[j - 1]);
    }
    marks_.erase(std::unique(marks_.begin(), marks_.end()), marks_.end());
    int32_t acc = 0;
    const float py = static_cast<float>(y) + 0.5f;
    for (size_t m = 0; m < marks_.size(); ++m) {
      const int x = marks_[m];
      acc += delta[x];
      delta[x] = 0;
      const int end = std::min(m + 1 < marks_.size() ? marks_[m + 1] : width_, width_);
      if (x >= end) continue;
      const uint32_t cover = coverage_[static_cast<size_t>(std::clamp(acc, 0, kFullCover))];
      if (cover == 0) continue;
      if (s.solid) {
        const uint32_t src = cover == 255 ? s.colour : scaleChannels(s.colour, cover);
        if ((src >> 24) == 255) SDL_memset4(row + x, src, static_cast<size_t>(end - x));
        else
          for (int i = x; i < end; ++i) row[i] = over(src, row[i]);
        continue;
      }
      const float px = static_cast<float>(x) + 0.5f;
      float gx = s.toGradient.applyX(px, py), gy = s.toGradient.applyY(px, py);
      if (s.radial) {
        for (int i = x; i < end; ++i, gx += s.toGradient.a, gy += s.toGradient.b) {
          const uint32_t c = sampleGradient(s, gx, gy);
          row[i] = over(cover == 255 ? c : scaleChannels(c, cover), row[i]);
        }
        continue;
      }
      // Along a row a linear gradient's position moves by the same step at every pixel.
      float t = ((gx - s.x1) * s.dx + (gy - s.y1) * s.dy) * s.invLength2 * 255.0f;
      const float step = (s.toGradient.a * s.dx + s.toGradient.b * s.dy) * s.invLength2 * 255.0f;
      for (int i = x; i < end; ++i, t += step) {
        const uint32_t c = s.table[static_cast<size_t>(clampToInt(t + 0.5f, 0, 255))];
        row[i] = over(cover == 255 ? c : scaleChannels(c, cover), row[i]);
      }
    }
  }

  // ---- Premultiplied to straight alpha, and colour for the transparent rim.

  void finish() {
    // a / 255 = (a * inverse[a]) >> 16, rounded, for each alpha.
    std::array<uint32_t, 256> inverse{};
    for (uint32_t a = 1; a < 256; ++a) inverse[a] = (255u * 65536u + a / 2) / a;
    bool anyClear = false;
    for (int y = 0; y < height_; ++y) {
      uint32_t* row = pixels_ + static_cast<ptrdiff_t>(y) * pitch_;
      for (int x = 0; x < width_; ++x) {
        // Most of a large picture is opaque: skip it sixteen pixels at a time.
        while ((row[x] >> 24) == 255 && x + 16 <= width_) {
          uint32_t all = 0xffffffffu;
          for (int i = 0; i < 16; ++i) all &= row[x + i];
          if ((all >> 24) != 255) break;
          x += 16;
        }
        if (x >= width_) break;
        const uint32_t c = row[x], a = c >> 24;
        if (a == 255) continue;
        opaque_ = false;
        if (a == 0) {
          anyClear = true;
          continue;
        }
        const uint32_t k = inverse[a];
        auto channel = [&](int shift) { return std::min(((c >> shift & 0xff) * k + 0x8000u) >> 16, 255u) << shift; };
        row[x] = (a << 24) | channel(16) | channel(8) | channel(0);
      }
    }
    if (!anyClear) return;
    for (int y = 0; y < height_; ++y) {
      uint32_t* row = pixels_ + static_cast<ptrdiff_t>(y) * pitch_;
      const uint32_t* above = y > 0 ? row - pitch_ : nullptr;
      const uint32_t* below = y + 1 < height_ ? row + pitch_ : nullptr;
      for (int x = 0; x < width_; ++x) {
        if (row[x] != 0) continue;  // drawn, or already given a colour
        const uint32_t left = x > 0 ? row[x - 1] : 0, right = x + 1 < width_ ? row[x + 1] : 0;
        const uint32_t up = above ? above[x] : 0, down = below ? below[x] : 0;
        if (((left | right | up | down) >> 24) == 0) continue;
        uint32_t r = 0, g = 0, b = 0, n = 0;
        for (uint32_t c : {left, right, up, down}) {
          if ((c >> 24) == 0) continue;
          r += c >> 16 & 0xff;
          g += c >> 8 & 0xff;
          b += c & 0xff;
          ++n;
        }
        row[x] = ((r / n) << 16) | ((g / n) << 8) | (b / n);
      }
    }
  }

  const SvgImage& image_;
  int width_, height_, pitch_;
  uint32_t* pixels_;
  SvgMatrix toPixels_;
  std::vector<int32_t> delta_;
  std::array<uint8_t, kFullCover + 1> coverage_{};
  std::vector<Contour> contours_;
  std::vector<Edge> edges_;
  std::vector<int> active_;
  std::vector<int> marks_;
  std::vector<Crossing> crossings_;
  std::vector<Pt> piece_, points_;
  Sampler sampler_;
  bool opaque_ = true;
};

}  // namespace

SurfacePtr rasteriseSvg(const SvgImage& image, int width, int height, bool* opaque) {
  if (width <= 0 || height <= 0 || !(image.width > 0) || !(image.height > 0)) return nullptr;
  SurfacePtr surface = makeSurface(width, height);
  if (!surface) return nullptr;  // SDL hands out new surfaces cleared to transparent
  const float scale = std::min(static_cast<float>(width) / image.width, static_cast<float>(height) / image.height);
  Rasteriser rasteriser(surface.get(), image, scale);
  rasteriser.draw();
  if (opaque) *opaque = rasteriser.opaque();
  return surface;
}

}  // namespace pim::render
