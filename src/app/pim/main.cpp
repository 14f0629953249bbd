// `pim`: the game in a window (or headless for a screenshot). Adds the runtime's systems,
// loads the start scene and runs the frame loop at the target rate until Esc or window close.

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/pim/options.h"
#include "app/runtime/input_recorder.h"
#include "app/runtime/game_services.h"
#include "game/state/game_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/sdl_input.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/software_device.h"
#include "platform/render/window_device.h"
#include "platform/services/local_services.h"
#include "platform/services/player_data_service.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/user_directories.h"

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
  SdlInput sdl(input);  // keyboard, mouse, touches and gamepads
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  int frames = 0;
  bool running = true;
  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      window.handleEvent(e);
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
        if (e.key.keysym.sym == SDLK_ESCAPE) running = false;
        if (e.key.keysym.sym == SDLK_F11) window.toggleFullscreen();
      }
      sdl.handle(e);
    }
    if (!running) break;
    const render::PixelSize size = window.outputSize();
    sdl.setDrawableSize(size.width, size.height);
    const Vec2 scale = window.windowToPixel({1, 1});
    sdl.setPixelScale(scale.x, scale.y);
    const Uint64 now = SDL_GetPerformanceCounter();
    const float delta = static_cast<float>(static_cast<double>(now - last) / frequency);
    last = now;
    // A recorded session runs exact frames, as its replay will.
    engine.frame(frames == 0 || !options.record.empty() ? 1.0f / 60.0f : delta);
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

  // The save: progress, wallet and gadgets in one database in the user's data directory. A
  // damaged file is moved aside by the store and the game starts fresh.
  std::unique_ptr<store::KeyValueStore> save;
  if (headless) {
    save = store::SqliteStore::openInMemory();  // a screenshot run never touches the player's save
  } else if (auto dir = store::dataDirectory(); dir.ok()) {
    save = store::SqliteStore::open(store::storeFilePath(dir.path).string());
  } else {
    log::error("pim: no data directory (" + dir.error + "); progress is kept in memory only");
    save = store::SqliteStore::openInMemory();
  }

  Engine engine(EngineConfig{options->assetsRoot});
  // In frame order: input sampling first, then the pointer over the UI, physics steps, tweens,
  // skeletons, sound; drawing is added below.
  Input& input = engine.addSystem(std::make_unique<Input>());
  std::unique_ptr<app::InputRecorder> recorder;
  const bool recording = !options->record.empty() && !headless;
  app::RuntimeOptions runtime;
  runtime.assetsRoot = options->assetsRoot;
  runtime.headless = headless;
  app::addRuntimeSystems(engine, runtime);
  app::GameServices gameServices(*save, options->assetsRoot);
  if (auto* data = gameServices.playerData()) data->start();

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
  const render::PixelSize size = renderer.device().outputSize();
  input.setScreenSize({static_cast<float>(size.width), static_cast<float>(size.height)});

  // Ads, tracking, analytics and achievements: the local services, on the real clock (a
  // screenshot run and a recorded session use the frame clock so they repeat exactly).
  services::LocalServices::Options serviceOptions;
  serviceOptions.clock = headless || recording ? services::ServiceClock::Mode::Manual : services::ServiceClock::Mode::Real;
  serviceOptions.dataDir = headless || recording ? std::filesystem::path() : services::LocalServices::defaultDataDir();
  auto localServices = services::LocalServices::create(serviceOptions);
  localServices->attach(engine, {[&input]() -> std::optional<Vec2> {
                                   if (input.getMouseButtonDown(0)) return input.mousePosition();
                                   return std::nullopt;
                                 },
                                 [&input] { return input.screenSize(); }});
  game::GameServices::Set({&localServices->publisher(), &localServices->mediation(), &localServices->analytics(),
                           &localServices->achievements()});
  struct ClearFronts {
    ~ClearFronts() { game::GameServices::Clear(); }
  } clearFronts;

  const std::string scene = startScene(engine, *options);
  if (auto loadError = engine.loadSceneNow(scene)) {
    log::error("pim: cannot load scene \"" + scene + "\": " + loadError->describe());
    return 1;
  }
  log::info("pim: scene " + scene);
  if (headless) return runHeadless(engine, renderer, *options);
  if (recording) {
    // Frame clock for the services and a copy of the save, so the replay starts where this did.
    recorder = std::make_unique<app::InputRecorder>(engine, input,
                                                    app::InputRecorder::Session{scene, engine.config().seed, options->record});
    if (std::string why = recorder->snapshotSave(*save); !why.empty()) log::warning("pim: recording: " + why);
  }
  const int status = runWindow(engine, *window, input, *options);
  if (recorder) {
    if (std::string why = recorder->write(); !why.empty()) log::error("pim: " + why);
    else log::info("pim: recorded the session in " + options->record);
  }
  return status;
}
