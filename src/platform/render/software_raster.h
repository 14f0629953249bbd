#pragma once
// The software back end's own pixel pipeline: affine-mapped images with colour tint and alpha,
// and filled convex polygons, written straight into an ARGB8888 surface. SDL's software
// renderer allocates and converts surfaces for every turned or faded copy; this draws each
// image in one pass over the pixels it covers, with no allocation per draw.
//
// Sampling is nearest-texel at pixel centres (art is rasterised at the screen's density, so most
// images are copied one texel per pixel); blending is straight alpha over an opaque frame.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/anim/affine.h"
#include "platform/core/math.h"

namespace pim::render {

class SoftwareRaster {
public:
  /// Draws into `target` (ARGB8888, owned by the caller, same lifetime).
  explicit SoftwareRaster(SDL_Surface* target)
      : target_(target),
        clipX1_(target ? target->w : 0),
        clipY1_(target ? target->h : 0),
        tilesX_((clipX1_ + kTile - 1) / kTile),
        tilesY_((clipY1_ + kTile - 1) / kTile),
        touched_(static_cast<size_t>(tilesX_) * static_cast<size_t>(tilesY_)) {}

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

  // ---- the frame cache ----
  // Most of a level's picture (walls, floors, lamps) is the same from one frame to the next.
  // Between beginFrame and endFrame the draws above are recorded instead of drawn; endFrame
  // then draws them, except that the longest run of whole sorting layers from the bottom that
  // was drawn exactly the same way last time is copied from a snapshot. "The same way" means
  // the same images (by address), rectangles, matrices, tints, polygons and clips, so any change
  // to anything in those layers redraws them; images that are freed or replaced must be
  // announced with imagesChanged() (an address may be reused by a different picture).
  // The raster notes which tiles of the frame it drew on since the frame last equalled the
  // snapshot and copies only those back, so nothing else may draw into the target meanwhile.

  /// Starts recording a frame over the opaque background colour.
  void beginFrame(SDL_Color background);
  /// Marks the end of one sorting layer and the start of the next.
  void layerBoundary();
  /// Draws the recorded frame into the target.
  void endFrame();
  /// Drops every snapshot; call when images that frames may use are freed or replaced.
  static void imagesChanged();
  /// Draws of the last frame that came from the snapshot instead of being drawn.
  int cachedDraws() const { return cachedDraws_; }

private:
  struct Command {
    enum class Kind : uint8_t { Image, Convex, Clip } kind = Kind::Image;
    bool opaque = false;
    bool clipOn = false;
    const SDL_Surface* image = nullptr;
    SDL_Rect rect{};  // image source, or the clip
    anim::Affine2 matrix;
    SDL_Color color{};
    uint32_t first = 0, count = 0;  // polygon corners in points_
  };
  struct Boundary {
    size_t command = 0;  // commands before the boundary
    uint64_t hash = 0;   // of the background and every command before it
  };
  void drawImageNow(const SDL_Surface* image, const SDL_Rect& source, const anim::Affine2& unitToPixel,
                    SDL_Color tint, bool opaque);
  void fillConvexNow(const Vec2* corners, int count, SDL_Color color);
  void setClipNow(const SDL_Rect* clip);
  void run(const Command& c);
  uint64_t hashOf(const Command& c, uint64_t h) const;
  // Notes that the pixels [x0, x1) × [y0, y1) (inside the frame) may have been drawn on.
  void touch(int x0, int y0, int x1, int y1);
  // Copies the snapshot back over every tile drawn on since the frame last equalled it.
  void restoreSnapshot(size_t pixels);

  SDL_Surface* target_;
  int clipX0_ = 0, clipY0_ = 0, clipX1_, clipY1_;

  bool recording_ = false;
  SDL_Color background_{};
  std::vector<Command> commands_;
  std::vector<Vec2> points_;
  std::vector<Boundary> boundaries_, previous_;
  std::vector<uint32_t> snapshot_;  // the target's pixels at snapshotAt_
  Boundary snapshotAt_;
  bool snapshotValid_ = false;
  bool snapshotClipOn_ = false;
  SDL_Rect snapshotClip_{};
  uint64_t snapshotEpoch_ = 0;
  int cachedDraws_ = 0;
  // Tiles of the frame drawn on since it was last the same as the snapshot (all of them until
  // then), so that bringing the snapshot back copies those tiles only.
  static constexpr int kTile = 32;
  int tilesX_, tilesY_;
  std::vector<uint8_t> touched_;
  bool touchedAll_ = true;
};

}  // namespace pim::render
