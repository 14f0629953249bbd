#pragma once
// Sandbox stand-ins for the mini-games sandbox ("SandboxMinigames"): the room's stations are
// opened the way the hero's up action opens them, by the same resource names and entry calls,
// so every window can be reached and played without a level.
// - SandboxMinigameHost sits on "PimHero" and answers the calls windows make on the hero
//   (UnFreezePim, writeEventForRewind, autoRemoveScreens, clearNearHackerDoor, noteSeen,
//   noteHintActive). Keys 1–6 or a press on a station open it; left/right close a note, keypad
//   or computer as the hero does. After a capture it clears the game over after two seconds.
// - SandboxDoor answers getDoorCode/openDoor with a drawn code (the easy one under the code perk).
// - SandboxPaper names the door whose code a note or computer shows.

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace pim::sandbox {

class SandboxMinigameHost : public Component {
  PIM_COMPONENT(SandboxMinigameHost)
public:
  bool noteSeen = false;
  bool noteHintActive = false;
  bool isBusy = false;
  bool hacker_kit_opened = false;
  std::string currentAction = "pimStay";
  std::vector<ObjectRef> stations;
  ObjectRef window;
  ObjectRef statusText;
  int unfreezes = 0;
  bool lastClearNear = false;
  std::vector<std::string> rewindEvents;
  std::string nearStairs;
  int captures = 0;
  template <class R>
  static void reflect(R& r) {
    r.field("noteSeen", &SandboxMinigameHost::noteSeen);
    r.field("noteHintActive", &SandboxMinigameHost::noteHintActive);
    r.field("isBusy", &SandboxMinigameHost::isBusy);
    r.field("hacker_kit_opened", &SandboxMinigameHost::hacker_kit_opened);
    r.field("currentAction", &SandboxMinigameHost::currentAction);
    r.field("stations", &SandboxMinigameHost::stations);
    r.field("window", &SandboxMinigameHost::window);
    r.field("statusText", &SandboxMinigameHost::statusText);
    r.field("unfreezes", &SandboxMinigameHost::unfreezes);
    r.field("lastClearNear", &SandboxMinigameHost::lastClearNear);
    r.field("rewindEvents", &SandboxMinigameHost::rewindEvents);
    r.field("nearStairs", &SandboxMinigameHost::nearStairs);
    r.field("captures", &SandboxMinigameHost::captures);
    r.operation("UnFreezePim", &SandboxMinigameHost::UnFreezePim);
    r.operation("writeEventForRewind", &SandboxMinigameHost::writeEventForRewind);
    r.operation("autoRemoveScreens", &SandboxMinigameHost::autoRemoveScreens);
    r.operation("clearNearHackerDoor", &SandboxMinigameHost::clearNearHackerDoor);
    r.operation("useStation", &SandboxMinigameHost::useStation);
  }
  void Update() override;
  void UnFreezePim(bool clearNear);
  void writeEventForRewind(std::string name, std::string tag);
  void autoRemoveScreens();
  void clearNearHackerDoor(std::string stairName);
  /// Opens the station's window as the hero's up action would; false when it offers none.
  bool useStation(std::string objectName);

private:
  GameObject* open(const char* prefab, Vec3 at, const char* action);
  float caughtTimer_ = 0;
};

class SandboxDoor : public Component {
  PIM_COMPONENT(SandboxDoor)
public:
  std::string passCode;
  std::string passCodeEasy;
  std::string stairName;
  bool isOpen = false;
  template <class R>
  static void reflect(R& r) {
    r.field("passCode", &SandboxDoor::passCode);
    r.field("passCodeEasy", &SandboxDoor::passCodeEasy);
    r.field("stairName", &SandboxDoor::stairName);
    r.field("isOpen", &SandboxDoor::isOpen);
    r.operation("getDoorCode", &SandboxDoor::getDoorCode);
    r.operation("openDoor", &SandboxDoor::openDoor);
  }
  void Awake() override;
  std::string getDoorCode() const;
  void openDoor();
};

class SandboxPaper : public Component {
  PIM_COMPONENT(SandboxPaper)
public:
  std::string doorName;
  template <class R>
  static void reflect(R& r) {
    r.field("doorName", &SandboxPaper::doorName);
  }
};

}  // namespace pim::sandbox
