#pragma once
// The software back end's own pixel pipeline: affine-mapped images with colour tint and alpha,
// and filled convex polygons, written straight into an ARGB8888 surface. SDL's software
// renderer allocates and converts surfaces for every turned or faded copy; this draws each
// image in one pass over the pixels it covers, with no allocation per draw.
//
// Sampling is nearest-texel at pixel centres (art is rasterised at the screen's density, so most
// images are copied one texel per pixel); blending is straight alpha over an opaque frame.

#include <SDL.h>

#include "platform/anim/affine.h"
#include "platform/core/math.h"

namespace pim::render {

class SoftwareRaster {
public:
  /// Draws into `target` (ARGB8888, owned by the caller, same lifetime).
  explicit SoftwareRaster(SDL_Surface* target)
      : target_(target), clipX1_(target ? target->w : 0), clipY1_(target ? target->h : 0) {}

  /// Fills the whole frame with an opaque colour.
  void clear(SDL_Color color);
  /// Draws the `source` part of `image` (ARGB8888) over the unit square mapped to pixels by
  /// `unitToPixel` ((0,0) = bottom-left of the image, (1,1) = top-right), multiplied by `tint`.
  /// `opaque`: every texel has full alpha (lets untinted pixels be copied without blending).
  void drawImage(const SDL_Surface* image, const SDL_Rect& source, const anim::Affine2& unitToPixel, SDL_Color tint,
                 bool opaque);
  /// Fills a convex polygon given by its corners in pixels (either winding).
  void fillConvex(const Vec2* corners, int count, SDL_Color color);
  /// Limits every later draw to `clip` (pixels); nullptr draws on the whole frame again.
  /// Clearing ignores the clip.
  void setClip(const SDL_Rect* clip);

private:
  SDL_Surface* target_;
  int clipX0_ = 0, clipY0_ = 0, clipX1_, clipY1_;
};

}  // namespace pim::render
