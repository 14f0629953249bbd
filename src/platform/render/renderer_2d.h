#pragma once
// The drawing system: each frame, through the main camera, paints every visible Drawable of
// the active scene and of persistent objects in sorting order (layer, order in layer, creation
// order), then presents the frame on the device.
//
//   auto device = SoftwareDevice::create(1280, 720, error);   // or WindowDevice::create(...)
//   engine.addSystem(std::make_unique<Renderer2D>(std::move(device), engine.config().assetsRoot));

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/camera_view.h"
#include "platform/render/render_device.h"
#include "platform/render/sorting.h"

namespace pim::render {

class TextCache;
class TextureCache;

class Drawable;

class Renderer2D : public System {
public:
  /// `device` must not be null.
  Renderer2D(std::unique_ptr<RenderDevice> device, std::string assetsRoot);
  ~Renderer2D() override;

  /// Draws and presents one frame (the engine calls it in its render step).
  void render(Engine& engine) override;

  RenderDevice& device() { return *device_; }
  TextureCache& textures() { return *textures_; }
  /// True when an image or atlas region of that name exists (for game code, which must not
  /// include the caches' SDL headers).
  bool hasArt(std::string_view name) const;
  TextCache& texts() { return *texts_; }

  /// The view of the last frame drawn (what screen↔world conversions of that frame used).
  const CameraView& lastView() const { return view_; }

  struct FrameStats {
    int drawn = 0;      ///< drawables painted
    int hidden = 0;     ///< skipped by the hidden rule
    int drawCalls = 0;  ///< images, shapes and texts sent to the device
    int cachedDrawCalls = 0;  ///< of those, the ones the software back end took from its frame cache
  };
  const FrameStats& lastFrame() const { return stats_; }

  /// Raster scale for art at `pixelsPerUnit` screen pixels per world unit: the output density
  /// relative to the art's 100 pixels per unit, so that images at their natural size are
  /// copied pixel for pixel (the fastest and sharpest blit).
  static float rasterScaleFor(float pixelsPerUnit);
  /// While the scale keeps changing (a zooming camera, a window being resized) art is
  /// rasterised again at most once per this many frames; in between it is drawn stretched.
  static constexpr int kRasterHoldFrames = 15;

private:
  struct Item {
    SortKey key;
    size_t sequence;
    Drawable* drawable;
  };

  std::unique_ptr<RenderDevice> device_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextCache> texts_;
  CameraView view_;
  FrameStats stats_;
  std::vector<Item> items_;
  std::set<std::string, std::less<>> warnedLayers_;
  int framesSinceRaster_ = kRasterHoldFrames;
};

}  // namespace pim::render
