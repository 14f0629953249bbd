// `pim`: the game in a window (or headless for a screenshot). Adds the runtime's systems,
// loads the start scene and runs the frame loop at the target rate until Esc or window close.

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/pim/options.h"
#include "app/pim/sdl_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/skeleton_library.h"
#include "platform/render/software_device.h"
#include "platform/render/window_device.h"
#if PIM_HAS_PHYSICS
#include "platform/physics/physics_world.h"
#endif
#if PIM_HAS_TWEEN
#include "platform/tween/tween_system.h"
#endif
#if PIM_HAS_AUDIO
#include "platform/audio/audio_system.h"
#endif
#if PIM_HAS_UI
#include "platform/ui/ui_event_system.h"
#endif

namespace {

using namespace pim;

std::string startScene(Engine& engine, const app::Options& options) {
  if (!options.scene.empty()) return options.scene;
  const auto& index = engine.sceneIndex();
  return index.empty() ? "Sandbox" : index.front();
}

int runHeadless(Engine& engine, render::Renderer2D& renderer, const app::Options& options) {
  // Exact frame time, so a screenshot is the same on every machine.
  for (int i = 0; i < options.frames; ++i) engine.frame(1.0f / 60.0f);
  const std::string error = renderer.device().savePng(options.screenshot);
  if (!error.empty()) {
    log::error("pim: " + error);
    return 1;
  }
  log::info("pim: wrote " + options.screenshot + " after " + std::to_string(options.frames) + " frames");
  return 0;
}

int runWindow(Engine& engine, render::WindowDevice& window, Input& input, const app::Options& options) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  int frames = 0;
  bool running = true;
  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      window.handleEvent(e);
      switch (e.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_ESCAPE) running = false;
          if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) window.toggleFullscreen();
          if (e.key.repeat == 0)
            if (Key k = app::keyFromSdl(e.key.keysym.sym); k != Key::Unknown) input.keyDown(k);
          break;
        case SDL_KEYUP:
          if (Key k = app::keyFromSdl(e.key.keysym.sym); k != Key::Unknown) input.keyUp(k);
          break;
        case SDL_MOUSEMOTION:
          input.pointerMove(window.windowToPixel({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
          const Vec2 p = window.windowToPixel({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
          if (e.type == SDL_MOUSEBUTTONDOWN)
            input.pointerDown(button, p);
          else
            input.pointerUp(button, p);
          break;
        }
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.releaseAll();
          break;
        default:
          break;
      }
    }
    if (!running) break;
    const render::PixelSize size = window.outputSize();
    input.setScreenSize({static_cast<float>(size.width), static_cast<float>(size.height)});
    const Uint64 now = SDL_GetPerformanceCounter();
    const float delta = static_cast<float>(static_cast<double>(now - last) / frequency);
    last = now;
    engine.frame(frames == 0 ? 1.0f / 60.0f : delta);
    ++frames;
    if (options.quitAfterFrames > 0 && frames >= options.quitAfterFrames) running = false;
  }
  log::info("pim: quit after " + std::to_string(frames) + " frames");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::parseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "pim: %s\n%s", error.c_str(), app::usage().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(app::usage().c_str(), stdout);
    return 0;
  }
  const bool headless = !options->screenshot.empty();

  Engine engine(EngineConfig{options->assetsRoot});
  // In frame order: input sampling first, then the pointer over the UI, physics steps, tweens,
  // drawing, and sound at the end of the frame.
  Input& input = engine.addSystem(std::make_unique<Input>());
#if PIM_HAS_UI
  engine.addSystem(std::make_unique<ui::UiEventSystem>());
#endif
#if PIM_HAS_PHYSICS
  engine.addSystem(std::make_unique<PhysicsWorld>());
#endif
#if PIM_HAS_TWEEN
  engine.addSystem(std::make_unique<tween::TweenSystem>(engine.config().seed));
#endif
  engine.addSystem(std::make_unique<render::SkeletonLibrary>(options->assetsRoot));

  std::unique_ptr<render::RenderDevice> device;
  render::WindowDevice* window = nullptr;
  if (headless) {
    device = render::SoftwareDevice::create(options->width, options->height, error);
  } else {
    render::WindowOptions w;
    w.width = options->width;
    w.height = options->height;
    w.fullscreen = options->fullscreen;
    w.vsync = options->vsync;
    w.targetFrameRate = engine.time().targetFrameRate();
    auto opened = render::WindowDevice::create(w, error);
    window = opened.get();
    device = std::move(opened);
  }
  if (!device) {
    log::error("pim: " + error);
    return 1;
  }
  auto& renderer = engine.addSystem(std::make_unique<render::Renderer2D>(std::move(device), options->assetsRoot));
#if PIM_HAS_AUDIO
  audio::AudioSystem::Options sound;
  sound.sounds = options->assetsRoot + "/sounds";
  if (headless) sound.engine.backend = audio::AudioEngine::Backend::Null;
  engine.addSystem(std::make_unique<audio::AudioSystem>(sound));
#endif
  const render::PixelSize size = renderer.device().outputSize();
  input.setScreenSize({static_cast<float>(size.width), static_cast<float>(size.height)});

  const std::string scene = startScene(engine, *options);
  if (auto loadError = engine.loadSceneNow(scene)) {
    log::error("pim: cannot load scene \"" + scene + "\": " + loadError->describe());
    return 1;
  }
  log::info("pim: scene " + scene);
  return headless ? runHeadless(engine, renderer, *options) : runWindow(engine, *window, input, *options);
}
