/*
 * Drives the main menu from start-up to the next scene. Start sets up the frame rate, publisher
 * SDK, settings and a time fetch; Update then polls that fetch and handles taps, keys and the
 * intro comic. Names go to press, where the play button opens the comic for a new player and the
 * global map otherwise. The comic uses startShowComix while it brightens and showComix afterwards,
 * and ends through leaveFromComic or SkipComics. A separate component shows the version and, after
 * repeated clicks, a stored player id.
 */
#include "game/menus/main_menu_input_manager.h"

#include <algorithm>
#include <random>

#include "game/state/achievements.h"
#include "game/state/analytics_events.h"
#include "game/state/game_services.h"
#include "game/state/global_game_settings.h"
#include "game/state/menu_focus.h"
#include "game/state/pointer_pick.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/text_renderer.h"
#include "platform/services/publisher_sdk.h"
#include "platform/store/key_value_store.h"

#ifndef PIM_GAME_VERSION
// Fallback for a build that defines no version; GameVersion shows it with a "v" in front.
#define PIM_GAME_VERSION "0.0.0"
#endif

namespace pim::game {

PIM_REGISTER_COMPONENT(MainMenuInputManager)
PIM_REGISTER_COMPONENT(GameVersion)

namespace {
constexpr int kFrameRate = 60;
constexpr float kHiResHeight = 1024.0f;
// Upper limit for the length of logText, kept by DebugLog.
constexpr std::size_t kMostLogText = 16382;
// Upper limit in milliseconds for one waitForTime call: 60000 is cut to 10000, and a negative
// value becomes 0.
constexpr int kTimeWaitCap = 10000;
const pim::Vec3 kMenuView{0.0f, 0.0f, -10.0f};
// Changing this key would give existing players a new id, since PlayerId would no longer find the
// kept one.
const char* const kPlayerIdKey = "pim_player_id";
}  // namespace

MainMenuInputManager::MainMenuInputManager() : screen_(*this, "MainMenuInputManager") {}
MainMenuInputManager::~MainMenuInputManager() = default;

// Both entries must be 0; if one of them is set, the play button leads to the global map and not
// to the comic.
bool MainMenuInputManager::FirstStart() {
  const GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  return g.levels[0] == 0 && g.game_seasons[1] == 0;
}

void MainMenuInputManager::Start() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  engine().time().setTargetFrameRate(kFrameRate);
  // The one place a run starts the publisher SDK (a second start is ignored by the SDK).
  if (auto* publisher = GameServices::Get().publisher) {
    if (!publisher->isInitialized()) publisher->initialize();
  } else {
    pim::log::warning("MainMenuInputManager: no publisher SDK; ads and tracking stay off this run");
  }
  g.currentGameScene = "menu";
  analytics::sendAllAssetsLoad();

  // A url set on the component takes precedence over the configured endpoint.
  const std::string endpoint = url.empty() ? TimeFetch::ConfiguredEndpoint() : url;
  time_.start(endpoint);
  timeFetchState = timeFetchStateName(time_.state());

  if (!guiCamera) guiCamera.set(screenCamera(engine(), "MainCamera"), "MainCamera");
  if (!franceComix)
    if (pim::GameObject* go = screen_.named("franceComix"))
      franceComix.set(go->getComponent<pim::render::SpriteRenderer>(), "franceComix");
  if (!LoadingBackground) LoadingBackground = screen_.named("LoadingBackground");
  if (!LoadingText) LoadingText = screen_.named("LoadingText");

  g.initVariables("france");

  if (!menuPlayButton) menuPlayButton = screen_.named("menuPlayButton");
  // A screen height of 1080 sets the flag and 768 clears it. Without an input system the flag
  // keeps its value.
  if (const auto* input = engine().system<pim::Input>()) g.hiResScreen = input->screenSize().y >= kHiResHeight;

  Achievements::SignIn();
  focus_ = gameObject().getComponent<MenuFocus>();
  // When the comic's next scene cannot be loaded the player is back on the menu, not on a
  // blacked-out comic.
  screen_.onLoadFailed = [this] {
    startShowComix = false;
    showComix = false;
    if (auto* comic = franceComix.get()) comic->color = {1, 1, 1, 1};
    // startComic moved the camera to comicView, so it has to be put back for the menu to be in
    // view.
    if (pim::GameObject* camera = screen_.optional("MainCamera")) camera->transform().setPosition(kMenuView);
  };
  takeTime();  // the device's clock answers at once
}

// Start, Update and waitForTime all come here. The settings are left alone until poll reports a
// result.
void MainMenuInputManager::takeTime() {
  if (!time_.poll()) return;
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  timeFetchState = timeFetchStateName(time_.state());
  if (time_.state() == TimeFetch::State::Failed) {
    // "0" stands for an unknown time; the test on timestamp below uses the same value for one that
    // is not set yet.
    g.currentTime = "0";
    pim::log::warning("MainMenuInputManager: time fetch failed (" + time_.error() + "); no daily income this run");
    return;
  }
  g.currentTime = time_.seconds();
  // With no earlier moment stored, the current time becomes the starting point and is saved. A
  // timestamp already set is kept.
  if (g.timestamp == "0") {
    g.timestamp = g.currentTime;
    g.saveTimestamp();
  }
}

// The result is that of the wait, but takeTime runs either way, so a time that has come in is in
// the settings on return.
bool MainMenuInputManager::waitForTime(int milliseconds) {
  const bool in = time_.wait(std::chrono::milliseconds(std::clamp(milliseconds, 0, kTimeWaitCap)));
  takeTime();
  return in;
}

void MainMenuInputManager::onProcessAuthentication(bool success) {
  pim::log::info(std::string("onProcessAuthentication: ") + (success ? "True" : "False"));
}

void MainMenuInputManager::DebugLog(const std::string& text) {
  pim::log::info(text);
  logText += text + "\n";
  // Whole lines go from the front, oldest first, until the text fits.
  while (logText.size() > kMostLogText) {
    const auto lineEnd = logText.find('\n');
    // With no line break left there is no line to cut, so just the excess goes: 16390 characters
    // lose the first 8.
    if (lineEnd == std::string::npos) {
      logText.erase(0, logText.size() - kMostLogText);
      break;
    }
    logText.erase(0, lineEnd + 1);
  }
}

// The picture starts black for Update to brighten, and showComix is cleared so that an ordinary
// press has no effect until that is done.
void MainMenuInputManager::startComic() {
  if (pim::GameObject* camera = screen_.optional("MainCamera")) camera->transform().setPosition(comicView);
  if (auto* comic = franceComix.get()) comic->color = {0, 0, 0, 1};
  startShowComix = true;
  showComix = false;
}

void MainMenuInputManager::leaveFromComic() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  std::string target;
  // An open second region leads to the global map; otherwise levels[0] decides between the level
  // map and the first level.
  if (g.game_seasons[1] != 0) {
    target = "GlobalMap";
  } else {
    g.currentLevelNumber = 0;
    target = g.levels[0] != 0 ? "LevelMap" : "Level0";
  }
  if (auto* comic = franceComix.get()) comic->color = {0, 0, 0, 1};
  screen_.destroyNamed("skipButton");
  screen_.loadScene(target, comicView, "Loading...");
}

void MainMenuInputManager::SkipComics() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  // This matches FirstStart: press starts the comic only while this entry is 0.
  if (g.game_seasons[1] != 0) return;
  startShowComix = false;
  if (auto* comic = franceComix.get()) comic->color = {1, 1, 1, 1};
  // The flag stays set while the next scene loads, and onLoadFailed clears it if that load fails.
  showComix = true;
  std::string target;
  if (g.levels[0] != 0) {
    target = "LevelMap";
  } else {
    g.currentLevelNumber = 0;
    target = "Level0";
  }
  if (auto* comic = franceComix.get()) comic->color = {0, 0, 0, 1};
  screen_.destroyNamed("skipButton");
  screen_.loadScene(target, comicView, "Loading...");
}

void MainMenuInputManager::press(const std::string& name) {
  // A second tap during a scene change must not start another one.
  if (screen_.leaving()) return;
  if (name == "menuPlayButton") {
    screen_.playClip("MainMenuInput", "button_click");
    if (FirstStart()) startComic();  // a new player sees the intro comic before the training
    else screen_.loadScene("GlobalMap", kMenuView, "Loading...");
  } else if (name == "skipButton") {
    SkipComics();
  } else if (name == "quitButton") {
    engine().requestQuit();
  }
}

void MainMenuInputManager::Update() {
  // Stands ahead of the early returns below, so the time is also taken during the comic and while
  // leaving.
  takeTime();
  timeFetchState = timeFetchStateName(time_.state());
  screen_.tick(engine().time().deltaTime());
  const PointerPick pick = pickAtPointer(engine(), guiCamera.get(), static_cast<std::uint32_t>(mask));

  if (startShowComix) {
    if (auto* comic = franceComix.get()) {
      // The limit keeps the last step from overshooting: 0.95 with a step of 0.1 gives 1, not
      // 1.05.
      const float c = std::min(1.0f, comic->color.r + colorSpeed);
      comic->color = {c, c, c, 1};
      if (c >= 1.0f) {
        startShowComix = false;
        showComix = true;
      }
    } else {
      startShowComix = false;
      showComix = true;
    }
  }

  if (pim::GameObject* play = menuPlayButton.get()) {
    const bool over = pick.hit == play;
    // The enlarged size comes from this manager's own scale, not the button's, so it does not grow
    // from frame to frame: at scale 1 a hovered button stays at 1.1.
    const pim::Vec3 s = gameObject().transform().localScale();
    play->transform().setLocalScale(over ? pim::Vec3{s.x + 0.1f, s.y + 0.1f, 1} : pim::Vec3{1, 1, 1});
  }

  if (screen_.leaving()) return;
  const bool pressed = pointerWentDown(engine());
  if (showComix || startShowComix) {
    // The comic: any press or Return goes on, the skip button or Escape skips.
    const auto* input = engine().system<pim::Input>();
    const bool skipKey = input != nullptr && input->getKeyDown(pim::Key::Escape);
    const bool goKey = input != nullptr && (input->getKeyDown(pim::Key::Return) || input->getKeyDown(pim::Key::Space));
    const bool onSkip = pressed && pick.hit != nullptr && pick.hit->name() == "skipButton";
    // Skipping works while the picture is still brightening; going on needs showComix.
    if (onSkip || skipKey) SkipComics();
    else if (showComix && (pressed || goKey)) leaveFromComic();
    // Keeps presses on the comic from reaching the menu buttons.
    return;
  }
  const std::string keyed = focus_ != nullptr ? focus_->poll() : "";
  // A pointer hit wins over a keyed name from the same frame, which is then dropped.
  if (pressed && pick.hit != nullptr) press(pick.hit->name());
  else if (!keyed.empty()) press(keyed);
}

// ---- GameVersion -------------------------------------------------------------------------------

std::string GameVersion::PlayerId() {
  auto* store = GlobalGameSettings::SharedInstance().store();
  // With no store an id could not be kept, so a fixed text is returned and not a new random id on
  // each call.
  if (store == nullptr) return "local";
  if (std::string kept = store->getString(kPlayerIdKey); !kept.empty()) return kept;
  std::random_device device;
  std::mt19937_64 bits(device());
  static const char* const kHex = "0123456789abcdef";
  std::string id;
  // The low four bits of a draw choose one hex digit: bits 1010 give index 10, which is "a".
  // Sixteen draws make sixteen digits.
  for (int i = 0; i < 16; ++i) id += kHex[bits() & 15];
  // Stored before it is returned, so later calls find the same id.
  store->setString(kPlayerIdKey, id);
  return id;
}

void GameVersion::Start() {
  if (auto* text = gameObject().getComponent<pim::render::TextRenderer>()) text->text = std::string("v") + PIM_GAME_VERSION;
  // The id stays hidden until OnClick has counted enough clicks.
  if (pim::GameObject* id = userID.get()) id->setActive(false);
}

void GameVersion::Update() {
  const PointerPick pick = pickAtPointer(engine(), screenCamera(engine()));
  // The press must begin in this frame, so holding the pointer down counts as one click.
  if (pick.hit == &gameObject() && pointerWentDown(engine())) OnClick();
}

void GameVersion::OnClick() {
  ++clickCount;
  // Four clicks just count; the fifth shows the id. The count is not reset here, so further clicks
  // write the text again.
  if (clickCount < 5) return;
  pim::GameObject* id = userID.get();
  if (id == nullptr) return;
  if (auto* text = id->getComponent<pim::render::TextRenderer>()) text->text = "ID = " + PlayerId();
  id->setActive(true);
}

}  // namespace pim::game
