#pragma once
// Headless back end: draws into an RGBA surface in memory. Needs no display and no video
// driver; tests, screenshots and the benchmarks use it. Drawing goes through SoftwareRaster, from
// the caches' surfaces. An SDL software renderer on the same surface is kept for code that draws
// through SDL itself (the benchmarks' floor, the caches' own tests).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/render_device.h"
#include "platform/render/sdl_handles.h"
#include "platform/render/software_raster.h"

namespace pim::render {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

class SoftwareDevice final : public RenderDevice {
public:
  /// A device drawing into a `width` × `height` surface; nullptr with `error` set on failure.
  static std::unique_ptr<SoftwareDevice> create(int width, int height, std::string& error);
  ~SoftwareDevice() override;

  SDL_Renderer* renderer() const override { return renderer_.get(); }
  PixelSize outputSize() const override { return {surface_->w, surface_->h}; }
  void present() override;
  std::string_view name() const override { return "software"; }
  std::string savePng(const std::string& path) override;
  SoftwareRaster* raster() override { return raster_.get(); }

  /// Colour of one pixel of the last presented frame; transparent black outside the surface.
  Rgba8 pixel(int x, int y) const;
  /// The surface itself (ARGB8888), for comparisons.
  SDL_Surface* surface() const { return surface_.get(); }

private:
  SoftwareDevice() = default;
  SurfacePtr surface_;
  RendererPtr renderer_;
  std::unique_ptr<SoftwareRaster> raster_;
};

}  // namespace pim::render
