/*
 * Builds an in-memory surface and gives two drawers access to it, an SDL software renderer and a
 * SoftwareRaster. Both write the same pixels, so savePng() and pixel() read one shared result.
 * SDL's own draw calls are queued, and reach those pixels only after present() or a flush.
 */
#include "platform/render/software_device.h"

#include "platform/render/png_writer.h"

namespace pim::render {

SurfacePtr makeSurface(int width, int height) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
}

std::unique_ptr<SoftwareDevice> SoftwareDevice::create(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "software device: size " + std::to_string(width) + "x" + std::to_string(height) + " is not positive";
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot reach it. An early return below frees
  // whatever was already built.
  std::unique_ptr<SoftwareDevice> device(new SoftwareDevice());
  device->surface_ = makeSurface(width, height);
  if (!device->surface_) {
    error = std::string("software device: cannot create surface: ") + SDL_GetError();
    return nullptr;
  }
  device->renderer_.reset(SDL_CreateSoftwareRenderer(device->surface_.get()));
  if (!device->renderer_) {
    error = std::string("software device: cannot create renderer: ") + SDL_GetError();
    return nullptr;
  }
  device->raster_ = std::make_unique<SoftwareRaster>(device->surface_.get());
  return device;
}

SoftwareDevice::~SoftwareDevice() {
  renderer_.reset();  // before the surface it draws into
  surface_.reset();
}

void SoftwareDevice::present() {
  // SDL batches draw calls; presenting runs them into the surface.
  SDL_RenderPresent(renderer_.get());
}

std::string SoftwareDevice::savePng(const std::string& path) {
  // Without this flush, SDL draws still in the batch would be missing from the image.
  SDL_RenderFlush(renderer_.get());
  return writePng(surface_.get(), path);
}

Rgba8 SoftwareDevice::pixel(int x, int y) const {
  SDL_Surface* s = surface_.get();
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {};
  // Rows are pitch bytes apart, which may exceed w * 4: with pitch 48, pixel (3, 2) starts at byte
  // 2 * 48 + 3 * 4 = 108.
  const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
  uint32_t value = 0;
  SDL_memcpy(&value, row + static_cast<ptrdiff_t>(x) * 4, 4);
  Rgba8 c;
  SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

}  // namespace pim::render
