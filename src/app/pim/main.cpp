// `pim`: the game in a window (or headless for a screenshot). Finds its data, reads the player's
// settings, opens the log file, adds the runtime's systems and services, loads the start scene
// and runs the frame loop at the target rate until Esc or window close; the window's size and
// fullscreen state are written back to the settings at the end.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/data_locator.h"
#include "app/desktop/desktop_paths.h"
#include "app/desktop/log_file.h"
#include "app/desktop/scene_catalogue.h"
#include "app/desktop/settings_file.h"
#include "app/pim/options.h"
#include "app/runtime/input_recorder.h"
#include "app/runtime/game_services.h"
#include "game/menus/time_fetch.h"
#include "game/state/game_services.h"
#include "platform/audio/audio_system.h"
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

std::string envValue(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string listed(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + names[i];
  return out.empty() ? "(none found)" : out;
}

std::string helpFooter(const app::DesktopPaths& paths, const app::DataLocation& data,
                       const app::SceneCatalogue& scenes) {
  std::string t = "\nFiles:\n";
  t += "  settings    " + paths.settingsFile().string() + "\n";
  t += "  save        " + store::storeFilePath(paths.data).string() + "\n";
  t += "  logs        " + paths.logDirectory().string() + " (the last " +
       std::to_string(app::LogFile::kKeptRuns) + " runs)\n";
  t += "  game data   " + (data.found() ? data.root.string() : std::string("not found")) + "\n";
  t += "\nScenes (--scene):\n";
  t += "  to play     " + listed(scenes.playerScenes()) + "\n";
  t += "  test-only   " + listed(scenes.testOnlyScenes()) + " (for pim-sim)\n";
  return t;
}

// SDL's own messages go to the game's log (debug, or warnings for SDL's errors), not the console.
void routeSdlLog() {
  SDL_LogSetOutputFunction(
      [](void*, int, SDL_LogPriority priority, const char* message) {
        const std::string text = std::string("SDL: ") + (message ? message : "");
        if (priority >= SDL_LOG_PRIORITY_ERROR) log::warning(text);
        else log::debug(text);
      },
      nullptr);
}

// Why no window can be shown, or "" when a display may be there. Without a Wayland socket SDL
// is kept from probing Wayland (whose library prints to the console when it finds nothing).
std::string displayProblem() {
  const std::string driver = envValue("SDL_VIDEODRIVER");
  if (driver == "dummy" || driver == "offscreen")
    return "SDL_VIDEODRIVER=" + driver + " shows nothing on a screen";
  if (driver.empty() && envValue("WAYLAND_DISPLAY").empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
  if (driver.empty() && envValue("DISPLAY").empty() && envValue("WAYLAND_DISPLAY").empty() &&
      SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return "DISPLAY and WAYLAND_DISPLAY are unset and no console display could be opened";
  return "";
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

/// The active scene is a level: its HUD ("LevelObjects" with ScreensInput) takes Escape.
bool inLevel(const Engine& engine) {
  const GameObject* hud = engine.find("LevelObjects");
  return hud != nullptr && hud->getComponent("ScreensInput") != nullptr;
}

struct WindowRun {
  bool toggledFullscreen = false;
};

int runWindow(Engine& engine, render::WindowDevice& window, Input& input, const app::Settings& settings,
              const app::Options& options, WindowRun& run) {
  SdlInput sdl(input);  // keyboard, mouse, touches and gamepads
  app::applyBindings(settings, sdl);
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
        const SDL_Keycode key = e.key.keysym.sym;
        // Escape belongs to the game: its screens go back with it (and the main menu quits), a
        // level pauses. Only the runtime sandboxes that are not levels, which have no menus,
        // still quit on it.
        if (key == SDLK_ESCAPE && engine.activeSceneName().rfind("Sandbox", 0) == 0 && !inLevel(engine))
          running = false;
        const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT) != 0;
        if (key == SDLK_F11 || altEnter) {
          window.toggleFullscreen();
          run.toggledFullscreen = true;
          continue;  // the toggle is the program's, not a key for the game
        }
      }
      sdl.handle(e);
    }
    if (engine.quitRequested()) running = false;
    if (!running) break;
    // The picture may have moved (resize, fullscreen): pointer and touches follow it.
    const render::PixelRect& picture = window.picture();
    sdl.setDrawableSize(picture.width, picture.height);
    sdl.setTouchArea(window.drawableSize().width, window.drawableSize().height);
    const Vec2 scale = window.pixelsPerPoint();
    sdl.setPointerMapping(scale.x, scale.y, static_cast<float>(picture.x), static_cast<float>(picture.y));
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

// Pictures, music and frames are buffers of megabytes made while a scene loads. The C library
// normally starts keeping such buffers for reuse once one has been freed, so every temporary one
// stays resident; a fixed threshold hands each back to the system the moment it is freed.
void returnLargeBuffersToTheSystem() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  returnLargeBuffersToTheSystem();
  const app::CommandLine commandLine = app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (commandLine.action == app::CommandLine::Action::Error) {
    std::fprintf(stderr, "pim: %s\nRun \"pim --help\" for the options.\n", commandLine.text.c_str());
    return 2;
  }
  if (commandLine.action == app::CommandLine::Action::Version) {
    std::printf("%s\n", commandLine.text.c_str());
    return 0;
  }
  const app::Options& options = commandLine.options;
  if (options.verbose) log::setMinLevel(log::Level::Debug);
  routeSdlLog();

  const app::DesktopPaths paths = app::resolveDesktopPaths(app::DesktopEnvironment::fromProcess());
  std::error_code cwdError;
  const app::DataLocation data =
      app::locateData({options.dataDir, app::executableDirectory(argv[0]), std::filesystem::current_path(cwdError)});
  const app::SceneCatalogue scenes = app::SceneCatalogue::read(data.root);
  if (commandLine.action == app::CommandLine::Action::Help) {
    std::fputs((commandLine.text + helpFooter(paths, data, scenes)).c_str(), stdout);
    return 0;
  }

  // This run's log file, next to the last few runs'.
  std::unique_ptr<app::LogFile> logFile;
  if (paths.ok()) {
    std::string error;
    logFile = app::LogFile::open(paths.logDirectory(), app::LogFile::kKeptRuns, error);
    if (!logFile) log::warning("pim: no log file (" + error + ")");
  }
  log::info(app::versionLine() + (logFile ? ", log " + logFile->path().string() : std::string()));
  if (!data.warning.empty()) log::warning("pim: " + data.warning);
  if (!data.found()) {
    log::error("pim: " + data.describeFailure());
    return 1;
  }
  log::info("pim: game data in " + data.root.string());
  const std::string assets = data.root.string();

  const std::string scene = options.scene.empty() ? (scenes.playerScenes().empty() ? "Sandbox" : scenes.playerScenes().front())
                                                  : options.scene;
  if (std::string refused = scenes.refusal(scene); !refused.empty()) {
    log::error("pim: " + refused);
    return 2;
  }
  const bool headless = !options.screenshot.empty();
  if (!headless) {
    if (std::string problem = displayProblem(); !problem.empty()) {
      log::error("pim: no display to open a window on (" + problem +
                 "). Start pim in a desktop session, or render a picture headless with --screenshot FILE.png "
                 "[--frames N].");
      return 1;
    }
  }

  // The player's settings; a screenshot run keeps to the defaults so it looks the same anywhere.
  std::optional<app::SettingsFile> settingsFile;
  if (!headless && paths.ok()) {
    settingsFile = app::SettingsFile::load(paths.settingsFile());
    if (std::string warning = settingsFile->warning(); !warning.empty()) log::warning(warning);
  } else if (!headless) {
    log::warning("settings: " + paths.error + "; the defaults are used and nothing is saved");
  }
  const app::Settings settings = settingsFile ? settingsFile->settings() : app::Settings{};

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

  Engine engine(EngineConfig{assets});
  // In frame order: input sampling first, then the pointer over the UI, physics steps, tweens,
  // skeletons, sound; drawing is added below.
  Input& input = engine.addSystem(std::make_unique<Input>());
  app::RuntimeOptions runtime;
  runtime.assetsRoot = assets;
  runtime.headless = headless;
  runtime.soundInBackground = true;  // a scene shows without waiting for its music
  app::addRuntimeSystems(engine, runtime);
  if (auto* sound = engine.system<audio::AudioSystem>()) {
    sound->mixer().setKindVolume(audio::ClipKind::Music, options.mute ? 0.0f : settings.musicVolume);
    sound->mixer().setKindVolume(audio::ClipKind::Effect, options.mute ? 0.0f : settings.effectsVolume);
  }
  app::GameServices gameServices(*save, assets);
  if (auto* playerData = gameServices.playerData()) playerData->start();

  std::string error;
  std::unique_ptr<render::RenderDevice> device;
  render::WindowDevice* window = nullptr;
  render::PixelSize startSize;
  if (headless) {
    device = render::SoftwareDevice::create(options.width > 0 ? options.width : 1280,
                                            options.height > 0 ? options.height : 720, error);
  } else {
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    render::WindowOptions w;
    w.width = options.width > 0 ? options.width : settings.windowWidth;
    w.height = options.height > 0 ? options.height : settings.windowHeight;
    startSize = {w.width, w.height};
    w.fullscreen = options.fullscreen || (settings.fullscreen && !options.windowed);
    w.vsync = !options.noVsync;
    w.targetFrameRate = engine.time().targetFrameRate();
    w.iconFile = (data.root / "icon" / "pim.svg").string();
    auto opened = render::WindowDevice::create(w, error);
    window = opened.get();
    device = std::move(opened);
    if (window) {
      const char* driver = SDL_GetCurrentVideoDriver();
      log::debug(std::string("pim: video driver ") + (driver ? driver : "?"));
    }
  }
  if (!device) {
    log::error("pim: " + error);
    return 1;
  }
  auto& renderer = engine.addSystem(std::make_unique<render::Renderer2D>(std::move(device), assets));
  const render::PixelSize size = renderer.device().outputSize();
  input.setScreenSize({static_cast<float>(size.width), static_cast<float>(size.height)});

  // Ads, tracking, analytics and achievements: the local services, on the real clock (a
  // screenshot run and a recorded session use the frame clock so they repeat exactly).
  const bool recording = !options.record.empty() && !headless;
  services::LocalServices::Options serviceOptions;
  serviceOptions.clock =
      headless || recording ? services::ServiceClock::Mode::Manual : services::ServiceClock::Mode::Real;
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
  // The main menu is the one place the game starts the publisher SDK. A run started on another
  // scene (a sandbox, a level map) never passes it, so the program starts the SDK for it: the ad
  // front then initialises mediation and rewarded videos load.
  const std::string startScene = scenes.playerScenes().empty() ? std::string() : scenes.playerScenes().front();
  if (scene != startScene && scene != "MainMenu") localServices->publisher().initialize();
  // The time endpoint of the daily income (empty: the device's clock).
  game::TimeFetch::SetConfiguredEndpoint(settings.timeEndpoint);

  if (auto loadError = engine.loadSceneNow(scene)) {
    log::error("pim: cannot load scene \"" + scene + "\": " + loadError->describe());
    return 1;
  }
  log::info("pim: scene " + scene);
  if (headless) return runHeadless(engine, renderer, options);

  std::unique_ptr<app::InputRecorder> recorder;
  if (recording) {
    // A copy of the save, so the replay starts where this session did.
    recorder = std::make_unique<app::InputRecorder>(engine, input,
                                                    app::InputRecorder::Session{scene, engine.config().seed, options.record});
    if (std::string why = recorder->snapshotSave(*save); !why.empty()) log::warning("pim: recording: " + why);
  }
  WindowRun run;
  const int status = runWindow(engine, *window, input, settings, options, run);
  if (recorder) {
    if (std::string why = recorder->write(); !why.empty()) log::error("pim: " + why);
    else log::info("pim: recorded the session in " + options.record);
  }
  // Remember the window for the next run: its size when it was resized (or chosen by the
  // settings), fullscreen when the player toggled it.
  if (!settingsFile) return status;
  app::Settings& kept = settingsFile->settings();
  const render::PixelSize windowed = window->windowedSize();
  const bool sizeFromFlags = options.width > 0 || options.height > 0;
  if (!sizeFromFlags || windowed != startSize) {
    kept.windowWidth = std::clamp(windowed.width, app::Settings::kMinWidth, app::Settings::kMaxSide);
    kept.windowHeight = std::clamp(windowed.height, app::Settings::kMinHeight, app::Settings::kMaxSide);
  }
  if (run.toggledFullscreen) kept.fullscreen = window->fullscreen();
  if (std::string saveError = settingsFile->save(); !saveError.empty())
    log::warning("settings: " + saveError + "; this run's window settings are not kept");
  return status;
}
