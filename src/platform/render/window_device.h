#pragma once
// The SDL2 window back end: a resizable high-DPI window with an SDL_Renderer. It draws at the
// drawable size (physical pixels), toggles fullscreen, uses vsync when the driver gives it and
// otherwise paces frames to the target rate itself.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/frame_pacer.h"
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
};

class WindowDevice final : public RenderDevice {
public:
  /// Opens the window (initialising SDL video); nullptr with `error` set when it cannot.
  static std::unique_ptr<WindowDevice> create(const WindowOptions& options, std::string& error);
  ~WindowDevice() override;

  SDL_Renderer* renderer() const override { return renderer_.get(); }
  PixelSize outputSize() const override { return output_; }
  void present() override;
  std::string_view name() const override { return "window"; }
  /// Reads the window's pixels back (slow; for debugging).
  std::string savePng(const std::string& path) override;

  /// Feed every SDL event: resizes and display changes update the output size. Returns true
  /// when the event was a window event of this window.
  bool handleEvent(const SDL_Event& event);
  /// Switches between a window and desktop fullscreen.
  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  bool fullscreen() const { return fullscreen_; }
  /// True when the renderer waits for the display's vertical sync (no own pacing then).
  bool vsync() const { return vsync_; }
  /// Converts a mouse position in window points to drawable pixels (high-DPI screens differ).
  Vec2 windowToPixel(Vec2 point) const;
  SDL_Window* window() const { return window_.get(); }
  FramePacer& pacer() { return pacer_; }

private:
  explicit WindowDevice(double rate) : pacer_(rate) {}
  void refreshSize();

  WindowPtr window_;
  RendererPtr renderer_;
  PixelSize output_;
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool videoInitialised_ = false;
  FramePacer pacer_;
};

}  // namespace pim::render
