#pragma once
// MainMenuInputManager: the title screen "MainMenu" and the place where a run starts its
// services. At start it fixes the frame rate at 60, starts the publisher SDK, initialises France
// from the store, fetches the current time (TimeFetch), signs in to the achievements service and
// notes a high-resolution screen. The play button leads to the global map; on a first start
// (training not done, Russia closed) it shows the intro comic first, and a press on the comic or
// its skip button leads to the training level (or France's level map once the training is done).
// Escape on the menu asks the program to quit.
#include <memory>
#include <string>

#include "game/menus/menu_screen.h"
#include "game/menus/time_fetch.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

class MenuFocus;

class MainMenuInputManager : public pim::Component {
  PIM_COMPONENT(MainMenuInputManager)

public:
  /// The time endpoint; empty takes TimeFetch's configured endpoint, and when that is empty too
  /// the device's UTC clock.
  std::string url;
  pim::ComponentRef<pim::render::Camera> guiCamera;
  pim::ComponentRef<pim::render::SpriteRenderer> franceComix;
  pim::ObjectRef LoadingText;
  pim::ObjectRef LoadingBackground;
  pim::ObjectRef menuPlayButton;
  float colorSpeed = 0.01f;
  bool showComix = false;
  bool startShowComix = false;
  int mask = -1;
  std::string logText;
  /// "idle", "waiting", "done" or "failed".
  std::string timeFetchState = "idle";
  /// Where the camera looks while the comic plays.
  pim::Vec3 comicView{16.0f, 0.0f, -10.0f};

  template <class R>
  static void reflect(R& r) {
    r.field("url", &MainMenuInputManager::url);
    r.field("guiCamera", &MainMenuInputManager::guiCamera);
    r.field("franceComix", &MainMenuInputManager::franceComix);
    r.field("LoadingText", &MainMenuInputManager::LoadingText);
    r.field("LoadingBackground", &MainMenuInputManager::LoadingBackground);
    r.field("menuPlayButton", &MainMenuInputManager::menuPlayButton);
    r.field("colorSpeed", &MainMenuInputManager::colorSpeed);
    r.field("showComix", &MainMenuInputManager::showComix);
    r.field("startShowComix", &MainMenuInputManager::startShowComix);
    r.field("mask", &MainMenuInputManager::mask);
    r.field("logText", &MainMenuInputManager::logText);
    r.field("timeFetchState", &MainMenuInputManager::timeFetchState);
    r.field("comicView", &MainMenuInputManager::comicView);
    r.operation("SkipComics", &MainMenuInputManager::SkipComics);
    r.operation("DebugLog", &MainMenuInputManager::DebugLog);
    r.operation("onProcessAuthentication", &MainMenuInputManager::onProcessAuthentication);
    r.operation("waitForTime", &MainMenuInputManager::waitForTime);
    r.operation("press", &MainMenuInputManager::press);
  }

  MainMenuInputManager();
  ~MainMenuInputManager() override;

  void Start() override;
  void Update() override;

  /// Stops the comic and leaves for the training level or France's level map (nothing once
  /// Russia is open).
  void SkipComics();
  /// Writes `text` to the log and keeps the last 16382 characters of it in `logText`.
  void DebugLog(const std::string& text);
  void onProcessAuthentication(bool success);
  /// Waits up to `milliseconds` for the time answer and takes it (headless runs, tests).
  bool waitForTime(int milliseconds);
  /// Acts as a press on the object `name` would.
  void press(const std::string& name);

  /// True on a first start: the training level not done and Russia closed.
  static bool FirstStart();

private:
  void takeTime();
  void startComic();
  void leaveFromComic();

  MenuScreen screen_;
  TimeFetch time_;
  MenuFocus* focus_ = nullptr;
};

/// GameVersion: the build's version under the title; five taps show the player's id.
class GameVersion : public pim::Component {
  PIM_COMPONENT(GameVersion)

public:
  pim::ObjectRef userID;
  int clickCount = 0;

  template <class R>
  static void reflect(R& r) {
    r.field("userID", &GameVersion::userID);
    r.field("clickCount", &GameVersion::clickCount);
    r.operation("OnClick", &GameVersion::OnClick);
  }

  void Start() override;
  void Update() override;
  void OnClick();
  /// The player's id: made once on this device and kept in the store.
  static std::string PlayerId();
};

}  // namespace pim::game
