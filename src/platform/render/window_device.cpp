#include "platform/render/window_device.h"

#include <SDL_image.h>

#include "platform/render/png_writer.h"

#include "platform/core/log.h"

namespace pim::render {

std::unique_ptr<WindowDevice> WindowDevice::create(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("window: cannot initialise video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<WindowDevice> device(new WindowDevice(options.targetFrameRate));
  device->videoInitialised_ = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  device->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         options.width, options.height, flags));
  if (!device->window_) {
    error = std::string("window: cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  device->fullscreen_ = options.fullscreen;
  Uint32 rendererFlags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  device->renderer_.reset(SDL_CreateRenderer(device->window_.get(), -1, rendererFlags));
  if (!device->renderer_) {
    // No accelerated driver: draw with the software renderer into the window surface.
    device->renderer_.reset(SDL_CreateRenderer(device->window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!device->renderer_) {
    error = std::string("window: cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(device->renderer_.get(), &info);
  device->vsync_ = options.vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  IMG_Init(IMG_INIT_PNG);
  device->refreshSize();
  log::info(std::string("window: ") + std::to_string(device->output_.width) + "x" +
            std::to_string(device->output_.height) + " pixels, renderer " + (info.name ? info.name : "?") +
            (device->vsync_ ? ", vsync" : ", paced to the target rate"));
  return device;
}

WindowDevice::~WindowDevice() {
  renderer_.reset();
  window_.reset();
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowDevice::refreshSize() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0 || w <= 0 || h <= 0)
    SDL_GetWindowSize(window_.get(), &w, &h);
  output_ = {w, h};
}

void WindowDevice::present() {
  SDL_RenderPresent(renderer_.get());
  if (!vsync_) pacer_.wait();
}

bool WindowDevice::handleEvent(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_.get())) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      refreshSize();
      break;
    default:
      break;
  }
  return true;
}

void WindowDevice::setFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::warning(std::string("window: cannot switch fullscreen: ") + SDL_GetError());
    return;
  }
  fullscreen_ = on;
  refreshSize();
}

Vec2 WindowDevice::windowToPixel(Vec2 point) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  if (ww <= 0 || wh <= 0) return point;
  return {point.x * static_cast<float>(output_.width) / static_cast<float>(ww),
          point.y * static_cast<float>(output_.height) / static_cast<float>(wh)};
}

std::string WindowDevice::savePng(const std::string& path) {
  SurfacePtr shot = makeSurface(output_.width, output_.height);
  if (!shot) return std::string("cannot create surface: ") + SDL_GetError();
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0)
    return std::string("cannot read the window: ") + SDL_GetError();
  return writePng(shot.get(), path);
}

}  // namespace pim::render
