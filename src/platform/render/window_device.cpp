/*
 * Opens an SDL window with a renderer and keeps the drawable, the letterboxed picture inside it
 * and the size to return to after fullscreen in step. Objects come from create() alone, which
 * returns a device only once both window and renderer exist. Size changes reported by
 * handleEvent() or made by setFullscreen() go through refreshSize(), and beginFrame(),
 * windowToPixel() and savePng() work from what it stored. A frame is beginFrame(), then drawing,
 * then present(), which waits on the pacer when vsync is off.
 */
#include "platform/render/window_device.h"

#include <string_view>

#include "platform/render/png_writer.h"
#include "platform/render/svg_raster.h"

#include "platform/core/log.h"

namespace pim::render {
namespace {

// SDL gives a negative index when it cannot tell the window's display; display 0 is then asked. If
// the mode cannot be read either, the result is a default PixelSize.
PixelSize desktopSizeOf(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) return {};
  return {mode.w, mode.h};
}

}  // namespace

std::unique_ptr<WindowDevice> WindowDevice::create(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("window: cannot initialise video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<WindowDevice> device(new WindowDevice(options.targetFrameRate));
  // From here the device owns the video subsystem: each early return below destroys it, and the
  // destructor then undoes the initialisation.
  device->videoInitialised_ = true;
  device->aspect_ = options.aspect;
  device->windowed_ = {options.width, options.height};
  // With high DPI allowed, 1280x720 points may be backed by 2560x1440 pixels, so window size and
  // drawable size must not be mixed.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  device->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         options.width, options.height, flags));
  if (!device->window_) {
    error = std::string("window: cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(device->window_.get(), 320, 180);
  if (!options.iconFile.empty()) device->setIcon(options.iconFile);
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
  // The flag was only a request, so the renderer is asked what it really got. Without vsync,
  // present() has to pace the frames itself.
  device->vsync_ = options.vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  // This has to follow the renderer's creation, because setFullscreen() ends in refreshSize(),
  // which queries it. The direct call after it covers a windowed start and a failed switch, where
  // no size has been stored yet.
  if (options.fullscreen) device->setFullscreen(true);
  device->refreshSize();
  log::info(std::string("window: ") + std::to_string(device->drawable_.width) + "x" +
            std::to_string(device->drawable_.height) + " pixels" + (device->fullscreen_ ? " (fullscreen)" : "") +
            ", picture " + std::to_string(device->picture_.width) + "x" + std::to_string(device->picture_.height) +
            ", renderer " + (info.name ? info.name : "?") + (device->vsync_ ? ", vsync" : ", paced to the target rate"));
  return device;
}

WindowDevice::~WindowDevice() {
  // Members are destroyed only after this body ends, so both handles are released by hand: the
  // renderer before its window, and both before video is shut down.
  renderer_.reset();
  window_.reset();
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A bad icon costs only a warning; the window opens without it.
void WindowDevice::setIcon(const std::string& file) {
  const SvgParse parsed = readSvgFile(file);
  if (!parsed.ok) {
    log::warning("window: cannot read the icon " + file + ": " + parsed.error);
    return;
  }
  // Window icons travel to the X server in one request: a 64-pixel icon is what desktops show
  // and stays far below the request size limit that a large image exceeds.
  constexpr int kIconSide = 64;
  SurfacePtr icon = rasteriseSvg(parsed.image, kIconSide, kIconSide);
  if (!icon) {
    log::warning(std::string("window: cannot draw the icon: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window_.get(), icon.get());
}

// When the renderer gives no usable output size, the window size in points stands in for it. The
// picture is recomputed each time from the new drawable.
void WindowDevice::refreshSize() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0 || w <= 0 || h <= 0)
    SDL_GetWindowSize(window_.get(), &w, &h);
  drawable_ = {w, h};
  picture_ = letterbox(drawable_, aspect_);
  // Only an ordinary window's size is remembered. A maximised or fullscreen size stored here would
  // become the size that leaving fullscreen restores.
  if (!fullscreen_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MAXIMIZED) == 0) {
    int pw = 0, ph = 0;
    SDL_GetWindowSize(window_.get(), &pw, &ph);
    if (pw > 0 && ph > 0) windowed_ = {pw, ph};
  }
}

void WindowDevice::beginFrame() {
  // The bars: clear the whole drawable black, then draw the frame inside the picture only.
  SDL_Renderer* r = renderer_.get();
  SDL_RenderSetViewport(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  const SDL_Rect viewport{picture_.x, picture_.y, picture_.width, picture_.height};
  // Drawing coordinates now count from the picture's top left corner, the same origin
  // windowToPixel() uses for the mouse.
  SDL_RenderSetViewport(r, &viewport);
}

void WindowDevice::present() {
  SDL_RenderPresent(renderer_.get());
  // A vsync renderer already blocks in the call above; pacing as well would wait twice.
  if (!vsync_) pacer_.wait();
}

// Several of these events can arrive for one resize. Each just rereads the current sizes and
// ignores the event's own numbers, so repeats and order do not matter. Other events of this window
// change nothing but still return true.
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

// Must be asked while the window still has its frame, since a borderless one looks unmanaged.
// Other drivers, and a failed border query, count as honouring the request.
bool WindowDevice::windowManagerHonoursFullscreen() const {
  // On X11 without a window manager nobody acts on a fullscreen request: the window keeps its
  // size while SDL reports the desktop's, and the picture is cropped. A managed window has a
  // frame; a window with no frame at all is taken as unmanaged and is sized by hand instead.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string_view(driver) != "x11") return true;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) != 0) return true;
  return top != 0 || left != 0 || bottom != 0 || right != 0;
}

void WindowDevice::setFullscreen(bool on) {
  // Besides saving work, this keeps a second request for fullscreen from storing the desktop's
  // size as the windowed size.
  if (on == fullscreen_) return;
  SDL_Window* w = window_.get();
  if (on) {
    int pw = 0, ph = 0;
    SDL_GetWindowSize(w, &pw, &ph);
    if (pw > 0 && ph > 0) windowed_ = {pw, ph};
    SDL_GetWindowPosition(w, &windowedX_, &windowedY_);
    // Decided on entry only and kept until the next entry, so that leaving undoes the same method
    // that was used to go in.
    manualFullscreen_ = !windowManagerHonoursFullscreen();
  }
  if (manualFullscreen_) {
    // A borderless window over the whole display, and back.
    if (on) {
      SDL_Rect bounds{0, 0, 0, 0};
      const int display = SDL_GetWindowDisplayIndex(w);
      if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0 || bounds.w <= 0) {
        const PixelSize desktop = desktopSizeOf(w);
        bounds = {0, 0, desktop.width, desktop.height};
      }
      log::debug("window: no window manager; covering the display " + std::to_string(bounds.w) + "x" +
                 std::to_string(bounds.h) + " with a borderless window");
      SDL_SetWindowBordered(w, SDL_FALSE);
      SDL_SetWindowPosition(w, bounds.x, bounds.y);
      SDL_SetWindowSize(w, bounds.w, bounds.h);
    } else {
      SDL_SetWindowBordered(w, SDL_TRUE);
      SDL_SetWindowSize(w, windowed_.width, windowed_.height);
      SDL_SetWindowPosition(w, windowedX_, windowedY_);
    }
    // Set before refreshSize(), which would otherwise take the display-sized window for an
    // ordinary one and overwrite windowed_.
    fullscreen_ = on;
    refreshSize();
    return;
  }
  if (SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::warning(std::string("window: cannot switch fullscreen: ") + SDL_GetError());
    // fullscreen_ still holds the old state here, so a later call can try again.
    return;
  }
  fullscreen_ = on;
  if (!on) {
    // Back in a window at the size it had before, whatever the window manager remembered.
    int pw = 0, ph = 0;
    SDL_GetWindowSize(w, &pw, &ph);
    if (pw != windowed_.width || ph != windowed_.height) SDL_SetWindowSize(w, windowed_.width, windowed_.height);
  }
  refreshSize();
}

// A 1280x720 point window with a 2560x1440 drawable gives {2, 2}. A window without a size gives
// {1, 1}, which avoids dividing by zero.
Vec2 WindowDevice::pixelsPerPoint() const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  if (ww <= 0 || wh <= 0) return {1, 1};
  return {static_cast<float>(drawable_.width) / static_cast<float>(ww),
          static_cast<float>(drawable_.height) / static_cast<float>(wh)};
}

// At scale 2 the point {100, 50} becomes drawable pixel {200, 100}, from which toPicture() goes on
// to picture coordinates.
Vec2 WindowDevice::windowToPixel(Vec2 point) const {
  const Vec2 scale = pixelsPerPoint();
  return toPicture(picture_, {point.x * scale.x, point.y * scale.y});
}

std::string WindowDevice::savePng(const std::string& path) {
  SurfacePtr shot = makeSurface(picture_.width, picture_.height);
  if (!shot) return std::string("cannot create surface: ") + SDL_GetError();
  // The null rectangle makes SDL read the current viewport, which beginFrame() set to the picture;
  // that is why the surface has the picture's size.
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0)
    return std::string("cannot read the window: ") + SDL_GetError();
  return writePng(shot.get(), path);
}

}  // namespace pim::render
