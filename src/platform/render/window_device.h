#pragma once
// The SDL2 window back end: a resizable high-DPI window with an SDL_Renderer. It draws in
// physical pixels, shows the game's picture letterboxed to the game's aspect ratio (in a window
// of any shape and in fullscreen at the desktop's size), toggles fullscreen, uses vsync when the
// driver gives it and otherwise paces frames to the target rate itself.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/frame_pacer.h"
#include "platform/render/letterbox.h"
#include "platform/render/render_device.h"
#include "platform/render/sdl_handles.h"

namespace pim::render {

struct WindowOptions {
  std::string title = "Pim";
  int width = 1280;  ///< window size in points
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  double targetFrameRate = 60;
  /// Shape of the game's picture; the rest of the window shows black bars. {0, 0} fills it.
  PixelSize aspect{16, 9};
  /// Image for the window's icon (SVG or PNG); empty for none.
  std::string iconFile;
};

class WindowDevice final : public RenderDevice {
public:
  /// Opens the window (initialising SDL video); nullptr with `error` set when it cannot.
  static std::unique_ptr<WindowDevice> create(const WindowOptions& options, std::string& error);
  ~WindowDevice() override;

  SDL_Renderer* renderer() const override { return renderer_.get(); }
  /// The picture's size (the drawable area without the bars).
  PixelSize outputSize() const override { return {picture_.width, picture_.height}; }
  void beginFrame() override;
  void present() override;
  std::string_view name() const override { return "window"; }
  /// Reads the window's pixels back (slow; for debugging).
  std::string savePng(const std::string& path) override;

  /// Feed every SDL event: resizes and display changes update the output size. Returns true
  /// when the event was a window event of this window.
  bool handleEvent(const SDL_Event& event);
  /// Switches between a window and fullscreen at the desktop's size; back in a window it has
  /// the size it had before.
  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  bool fullscreen() const { return fullscreen_; }
  /// The window's size in points when not fullscreen (what to remember for the next run).
  PixelSize windowedSize() const { return windowed_; }
  /// The whole drawable area in pixels, bars included.
  PixelSize drawableSize() const { return drawable_; }
  /// Where the picture sits in the drawable area.
  const PixelRect& picture() const { return picture_; }
  /// True when the renderer waits for the display's vertical sync (no own pacing then).
  bool vsync() const { return vsync_; }
  /// Converts a mouse position in window points to the picture's pixels (high-DPI screens
  /// differ; the bars are taken off).
  Vec2 windowToPixel(Vec2 point) const;
  /// Drawable pixels per window point along x and y (1 unless high-DPI).
  Vec2 pixelsPerPoint() const;
  SDL_Window* window() const { return window_.get(); }
  FramePacer& pacer() { return pacer_; }

private:
  explicit WindowDevice(double rate) : pacer_(rate) {}
  void refreshSize();
  void setIcon(const std::string& file);
  bool windowManagerHonoursFullscreen() const;

  WindowPtr window_;
  RendererPtr renderer_;
  PixelSize drawable_;
  PixelRect picture_;
  PixelSize aspect_;
  PixelSize windowed_;
  int windowedX_ = SDL_WINDOWPOS_CENTERED, windowedY_ = SDL_WINDOWPOS_CENTERED;
  bool fullscreen_ = false;
  bool manualFullscreen_ = false;  // fullscreen by hand: no window manager acts on the request
  bool vsync_ = false;
  bool videoInitialised_ = false;
  FramePacer pacer_;
};

}  // namespace pim::render
