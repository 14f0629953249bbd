#pragma once
// The one drawing path of every back end and every drawable: images, filled shapes, lines and
// text placed in world space through the camera's view. Axis-aligned images go through SDL's
// copy (fast on the software renderer); rotated or skewed ones through textured triangles.
//
// Placement is given as an affine map of the unit square: the image's bottom-left corner is
// (0, 0) and its top-right corner (1, 1), y up, and `unitToWorld` puts that square in the world.
// A map with a negative determinant mirrors the image.

#include <SDL.h>

#include <string_view>

#include "platform/anim/affine.h"
#include "platform/core/math.h"
#include "platform/render/camera_view.h"
#include "platform/render/software_raster.h"
#include "platform/render/text_cache.h"
#include "platform/render/texture_cache.h"

namespace pim::render {

using Affine2 = anim::Affine2;

class RenderContext {
public:
  /// Draws through `raster` when given (the software back end), else through `renderer`.
  RenderContext(SDL_Renderer* renderer, SoftwareRaster* raster, TextureCache& textures, TextCache& texts,
                const CameraView& view);

  const CameraView& view() const { return view_; }
  float pixelsPerUnit() const { return view_.pixelsPerUnit(); }
  TextureCache& textures() { return textures_; }
  TextCache& texts() { return texts_; }
  SDL_Renderer* renderer() const { return renderer_; }

  /// World → pixel map of this frame's view.
  const Affine2& worldToPixel() const { return worldToPixel_; }

  /// Draws `texture` over the unit square mapped by `unitToWorld`, multiplied by `tint`.
  void drawImage(const Texture& texture, const Affine2& unitToWorld, Color tint);
  /// Same for an image or region by name (magenta placeholder when it does not resolve).
  void drawImage(std::string_view name, const Affine2& unitToWorld, Color tint);
  /// Draws rasterised text (white) over the unit square, coloured by `color`.
  void drawText(const TextImage& text, const Affine2& unitToWorld, Color color);
  /// Fills the unit square mapped by `unitToWorld`.
  void fillQuad(const Affine2& unitToWorld, Color color);
  /// Fills the unit circle (centre 0, radius 1) mapped by `unitToWorld`: a circle or ellipse.
  void fillEllipse(const Affine2& unitToWorld, Color color);
  /// A straight stroke between two world points, `thickness` world units wide (at least a pixel).
  void drawLine(Vec2 from, Vec2 to, float thickness, Color color);
  /// Limits later drawing to a rectangle of screen pixels on every back end; nullptr lifts it.
  void setClipRect(const SDL_Rect* pixels);

  /// Draw calls issued so far through this context.
  int drawCalls() const { return drawCalls_; }

private:
  void drawTexture(SDL_Texture* texture, SDL_Surface* surface, const SDL_Rect& source, int textureW, int textureH,
                   const Affine2& unitToWorld, Color tint, bool opaque);
  void fillPolygon(const Vec2* pixels, int count, SDL_Color color);
  void fillTriangles(const SDL_Vertex* vertices, int count, const int* indices, int indexCount);

  SDL_Renderer* renderer_;
  SoftwareRaster* raster_;
  TextureCache& textures_;
  TextCache& texts_;
  CameraView view_;
  Affine2 worldToPixel_;
  int drawCalls_ = 0;
};

/// Colour as 8-bit channels, clamped.
SDL_Color toSdlColor(Color c);

}  // namespace pim::render
