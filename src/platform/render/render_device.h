#pragma once
// Where frames are drawn. Every back end hands out an SDL_Renderer, so the window and the
// headless software surface share one drawing path (RenderContext); they differ only in where
// the pixels end up and how a frame is presented.

#include <string>
#include <string_view>

struct SDL_Renderer;

namespace pim::render {

class SoftwareRaster;

struct PixelSize {
  int width = 0;
  int height = 0;
  constexpr bool operator==(const PixelSize&) const = default;
};

class RenderDevice {
public:
  virtual ~RenderDevice() = default;
  RenderDevice() = default;
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  /// The renderer every draw call goes through. Owned by the device.
  virtual SDL_Renderer* renderer() const = 0;
  /// Size of the game's picture in pixels: on high-DPI screens in drawable pixels, not window
  /// points; in a letterboxed window the picture without its bars.
  virtual PixelSize outputSize() const = 0;
  /// Called before anything of a frame is drawn: a back end that shows the picture inside a
  /// larger area (a letterboxed window) clears the area and limits drawing to the picture.
  virtual void beginFrame() {}
  /// Shows the frame drawn since the last present (and waits for the next frame's turn when
  /// the back end paces frames).
  virtual void present() = 0;
  /// "window" or "software".
  virtual std::string_view name() const = 0;
  /// Writes the last presented frame as PNG; returns "" or the reason it failed.
  virtual std::string savePng(const std::string& path) = 0;
  /// The back end's own pixel pipeline, when it draws without the SDL_Renderer (the software
  /// back end); nullptr when every draw goes through renderer().
  virtual SoftwareRaster* raster() { return nullptr; }
};

}  // namespace pim::render
