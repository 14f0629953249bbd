/*
 * Turns images, text and shapes into pixel-space draws on one of two back ends: the raster when
 * one is given, else the SDL renderer. The constructor fixes the world to pixel map from the
 * camera view, and drawing methods apply it to the caller's placement before they choose a path.
 * Images and text meet in drawTexture; shapes end in fillPolygon for the raster and, apart from
 * upright quads, in fillTriangles for SDL. A colour with zero alpha returns before it is counted
 * as a draw call.
 */
#include "platform/render/render_context.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace pim::render {
namespace {

constexpr float kAxisEpsilon = 1e-4f;  // for shapes

// Clamping first keeps the cast from wrapping: 1.2 gives 255, and 0.5 gives 127.5, which rounds to
// 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_FPoint toPoint(Vec2 p) { return {p.x, p.y}; }

}  // namespace

SDL_Color toSdlColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// The view is copied but the caches are held by reference, so they must outlive the context, and a
// moved camera needs a new context.
RenderContext::RenderContext(SDL_Renderer* renderer, SoftwareRaster* raster, TextureCache& textures, TextCache& texts,
                             const CameraView& view)
    : renderer_(renderer), raster_(raster), textures_(textures), texts_(texts), view_(view) {
  const float ppu = view_.pixelsPerUnit();
  // World y points up and pixel y down, hence -ppu. On a 1280 by 720 screen at 100 pixels per
  // unit, centre (2, 1) gives offsets (440, 460), which put that point at (640, 360), mid-screen.
  worldToPixel_ = {
      ppu, 0, 0, -ppu, view_.screen.x * 0.5f - view_.center.x * ppu, view_.screen.y * 0.5f + view_.center.y * ppu};
  if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void RenderContext::drawImage(const Texture& texture, const Affine2& unitToWorld, Color tint) {
  // The software back end draws from the pixels in memory; the caches make no textures for it.
  if (raster_ ? !texture.surface : !texture.texture) return;
  // The size is that of the whole texture, not of the region. A failed query leaves both at 0, and
  // drawTexture then draws nothing.
  int w = 0, h = 0;
  if (texture.texture) {
    SDL_QueryTexture(texture.texture, nullptr, nullptr, &w, &h);
  } else {
    w = texture.surface->w;
    h = texture.surface->h;
  }
  drawTexture(texture.texture, texture.surface, texture.source, w, h, unitToWorld, tint, texture.opaque);
}

void RenderContext::drawImage(std::string_view name, const Affine2& unitToWorld, Color tint) {
  drawImage(textures_.get(name), unitToWorld, tint);
}

void RenderContext::drawText(const TextImage& text, const Affine2& unitToWorld, Color color) {
  if (raster_ ? !text.surface : !text.texture) return;
  drawTexture(text.texture, text.surface, SDL_Rect{0, 0, text.width, text.height}, text.width, text.height, unitToWorld,
              color, false);
}

void RenderContext::drawTexture(SDL_Texture* texture, SDL_Surface* surface, const SDL_Rect& source, int textureW,
                                int textureH, const Affine2& unitToWorld, Color tint, bool opaque) {
  if (tint.a <= 0 || textureW <= 0 || textureH <= 0) return;
  const Affine2 p = worldToPixel_ * unitToWorld;
  const SDL_Color c = toSdlColor(tint);
  if (raster_) {
    ++drawCalls_;
    raster_->drawImage(surface, source, p, c, opaque);
    return;
  }
  // Image axes on screen: u (left → right of the image) and the texture's row direction
  // (top → bottom of the image, the opposite of v).
  const Vec2 ex{p.a, p.b};
  const Vec2 down{-p.c, -p.d};
  const float w = ex.length();
  const float h = down.length();
  if (w <= 0 || h <= 0) return;
  ++drawCalls_;
  // The dot product divided by w * h is the cosine between the axes, so up to about 0.06 degrees
  // off square still counts as unskewed.
  if (std::abs(ex.x * down.x + ex.y * down.y) <= 1e-3f * w * h) {
    // Rotation, scale and mirroring only: one (possibly turned or flipped) copy, which the
    // software renderer blits far faster than it fills triangles.
    double angle = std::atan2(ex.y, ex.x) * 180.0 / std::numbers::pi;
    const float rad = static_cast<float>(angle * std::numbers::pi / 180.0);
    // Unmirrored, the row direction is u turned a quarter clockwise on screen.
    int flip = (down.x * -std::sin(rad) + down.y * std::cos(rad)) < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    // An image mirrored left to right has u (-100, 0) and down (0, 100): the angle is 180 and the
    // test above sets the vertical flip. Toggling both flips leaves the horizontal one alone, at
    // angle 0.
    if (std::abs(std::abs(angle) - 180.0) < 0.01) {
      angle = 0;  // half a turn = both flips
      flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    } else if (std::abs(angle) < 0.01) {
      // Snapped to exactly 0 so that the angle == 0 test below can choose the plain copy.
      angle = 0;
    }
    // SDL turns the copy about the middle of dst when given no centre, so the unturned rectangle
    // is placed around the mapped middle of the image.
    const Vec2 centre = p.apply({0.5f, 0.5f});
    const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    // Modulation and blend mode stay on the texture between draws, so each copy sets them again or
    // it would inherit the last tint.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // An opaque image drawn straight and unfaded is a plain copy: no per-pixel blending.
    const bool plain = angle == 0 && flip == SDL_FLIP_NONE;
    SDL_SetTextureBlendMode(texture, opaque && plain && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (plain)
      SDL_RenderCopyF(renderer_, texture, &source, &dst);
    else
      SDL_RenderCopyExF(renderer_, texture, &source, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  // Skewed: textured triangles.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  // Texture coordinates are fractions of the whole texture: a region at x 64, 32 wide, in a 256
  // pixel texture spans 0.25 to 0.375. Rows run downwards, so the square's lower corners take
  // vBottom.
  const float u0 = static_cast<float>(source.x) / static_cast<float>(textureW);
  const float u1 = static_cast<float>(source.x + source.w) / static_cast<float>(textureW);
  const float vTop = static_cast<float>(source.y) / static_cast<float>(textureH);
  const float vBottom = static_cast<float>(source.y + source.h) / static_cast<float>(textureH);
  // Four triangles around the centre: SDL turns a two-triangle quad whose corners are axis
  // aligned into a plain copy and loses a quarter turn of the image on the way.
  const std::array<SDL_Vertex, 5> v = {
      SDL_Vertex{toPoint(p.apply({0, 0})), c, {u0, vBottom}}, SDL_Vertex{toPoint(p.apply({1, 0})), c, {u1, vBottom}},
      SDL_Vertex{toPoint(p.apply({1, 1})), c, {u1, vTop}}, SDL_Vertex{toPoint(p.apply({0, 1})), c, {u0, vTop}},
      SDL_Vertex{toPoint(p.apply({0.5f, 0.5f})), c, {(u0 + u1) * 0.5f, (vTop + vBottom) * 0.5f}}};
  static constexpr std::array<int, 12> kFan = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
  SDL_RenderGeometry(renderer_, texture, v.data(), 5, kFan.data(), 12);
}

void RenderContext::fillPolygon(const Vec2* pixels, int count, SDL_Color color) {
  ++drawCalls_;
  raster_->fillConvex(pixels, count, color);
}

void RenderContext::fillTriangles(const SDL_Vertex* vertices, int count, const int* indices, int indexCount) {
  ++drawCalls_;
  SDL_RenderGeometry(renderer_, nullptr, vertices, count, indices, indexCount);
}

void RenderContext::fillQuad(const Affine2& unitToWorld, Color color) {
  if (color.a <= 0) return;
  const Affine2 p = worldToPixel_ * unitToWorld;
  const SDL_Color c = toSdlColor(color);
  if (raster_) {
    const Vec2 corners[4] = {p.apply({0, 0}), p.apply({1, 0}), p.apply({1, 1}), p.apply({0, 1})};
    fillPolygon(corners, 4, c);
    return;
  }
  if (std::abs(p.b) < kAxisEpsilon && std::abs(p.c) < kAxisEpsilon) {
    // Either scale may be negative, and d normally is because of the y flip, so min finds the
    // top-left corner: ty 300 with d -80 gives y 220 and height 80.
    SDL_FRect r{std::min(p.tx, p.tx + p.a), std::min(p.ty, p.ty + p.d), std::abs(p.a), std::abs(p.d)};
    ++drawCalls_;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &r);
    return;
  }
  const std::array<SDL_Vertex, 4> v = {
      SDL_Vertex{toPoint(p.apply({0, 0})), c, {0, 0}}, SDL_Vertex{toPoint(p.apply({1, 0})), c, {0, 0}},
      SDL_Vertex{toPoint(p.apply({1, 1})), c, {0, 0}}, SDL_Vertex{toPoint(p.apply({0, 1})), c, {0, 0}}};
  static constexpr std::array<int, 6> kQuad = {0, 1, 2, 0, 2, 3};
  fillTriangles(v.data(), 4, kQuad.data(), 6);
}

void RenderContext::fillEllipse(const Affine2& unitToWorld, Color color) {
  if (color.a <= 0) return;
  const Affine2 p = worldToPixel_ * unitToWorld;
  const SDL_Color c = toSdlColor(color);
  // Enough segments that the outline looks round at its size on screen.
  const float radius = std::max(Vec2{p.a, p.b}.length(), Vec2{p.c, p.d}.length());
  // One segment per two pixels of the longer radius, within limits: radius 10 gives 12, 100 gives
  // 50 and 300 gives 96.
  const int segments = std::clamp(static_cast<int>(radius * 0.5f), 12, 96);
  if (raster_) {
    std::vector<Vec2> outline;
    outline.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
      const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
      outline.push_back(p.apply({std::cos(a), std::sin(a)}));
    }
    fillPolygon(outline.data(), segments, c);
    return;
  }
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  v.reserve(static_cast<size_t>(segments) + 1);
  idx.reserve(static_cast<size_t>(segments) * 3);
  v.push_back({toPoint(p.apply({0, 0})), c, {0, 0}});
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    v.push_back({toPoint(p.apply({std::cos(a), std::sin(a)})), c, {0, 0}});
    // Vertex 0 is the centre and rim point i sits at 1 + i. The modulo closes the fan: with 12
    // segments the last triangle is 0, 12, 1.
    idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % segments});
  }
  fillTriangles(v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void RenderContext::drawLine(Vec2 from, Vec2 to, float thickness, Color color) {
  if (color.a <= 0) return;
  const Vec2 a = worldToPixel_.apply(from);
  const Vec2 b = worldToPixel_.apply(to);
  const Vec2 d = b - a;
  const float len = d.length();
  // Equal end points have no direction, and the division below would be by zero.
  if (len <= 0) return;
  // Half the width in pixels, at least 0.5: thickness 0.05 gives 2.5 at 100 pixels per unit, but
  // at 10 the result 0.25 is raised to 0.5.
  const float half = std::max(0.5f, thickness * pixelsPerUnit() * 0.5f);
  const Vec2 n{-d.y / len * half, d.x / len * half};
  const SDL_Color c = toSdlColor(color);
  if (raster_) {
    const Vec2 corners[4] = {a + n, b + n, b - n, a - n};
    fillPolygon(corners, 4, c);
    return;
  }
  const std::array<SDL_Vertex, 4> v = {SDL_Vertex{toPoint(a + n), c, {0, 0}}, SDL_Vertex{toPoint(b + n), c, {0, 0}},
                                       SDL_Vertex{toPoint(b - n), c, {0, 0}}, SDL_Vertex{toPoint(a - n), c, {0, 0}}};
  static constexpr std::array<int, 6> kQuad = {0, 1, 2, 0, 2, 3};
  fillTriangles(v.data(), 4, kQuad.data(), 6);
}

// Both may be set at once, and the raster does not see SDL's clip, so each is told. The clip stays
// until another call changes it.
void RenderContext::setClipRect(const SDL_Rect* pixels) {
  if (raster_) raster_->setClip(pixels);
  if (renderer_) SDL_RenderSetClipRect(renderer_, pixels);
}

}  // namespace pim::render
