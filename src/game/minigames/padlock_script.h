#pragma once
// PadlockScript: the lock-picking window ("Padlock", opened at world (0, −1)). A key hole drifts
// left and right on its own, changing direction on a timer; the player nudges it with left and
// right and presses up when it stands over the fixed pick (world x = 0). A hit lifts the pick into
// the hole, opens the shackle and the side door; a miss closes the window. A two-hole lock needs
// a hit on its lower hole, then on its upper one.
//
// Movement is per frame (fixed amounts), timers use the frame time.

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace pim::game {

class PadlockScript : public pim::Component {
  PIM_COMPONENT(PadlockScript)

public:
  int layerMask = -1;
  /// Hole 0 (one-hole lock), holes 1 and 2 (two-hole lock).
  std::vector<ObjectRef> lockhole;
  ObjectRef lockpick, lockarc, backpack;
  /// Picture of the opened lock, shown on the child "lockclick".
  std::string lockclick;

  float lockholeSpeed = 0.01f;
  float lockholeSpeedManual = 0.05f;
  float lockholeDelta = 0.9f;
  float lockpickSpeed = 0.1f;
  float doneTimer = 0;
  float failTimer = 0;
  float holeTimer = 0;
  float holeStopTime = 0.6f;

  bool isLocked = true;
  bool isBlocked = false;
  int signHoleX = 1;
  bool leftKey = false;
  bool rightKey = false;
  std::string status = "locked";
  /// Local y the pick (after a hit, the shackle) rises to. Starts at the one-hole lock's hit
  /// height so a lock broken by video lifts the pick into its hole.
  float endPosY = -0.7f;

  std::string door_name;
  std::string padlock_name;
  int tryCount = 0;
  int padlockLevel = 1;

  template <class R>
  static void reflect(R& r) {
    r.field("layerMask", &PadlockScript::layerMask);
    r.field("lockhole", &PadlockScript::lockhole);
    r.field("lockpick", &PadlockScript::lockpick);
    r.field("lockarc", &PadlockScript::lockarc);
    r.field("backpack", &PadlockScript::backpack);
    r.field("lockclick", &PadlockScript::lockclick);
    r.field("lockholeSpeed", &PadlockScript::lockholeSpeed);
    r.field("lockholeSpeedManual", &PadlockScript::lockholeSpeedManual);
    r.field("lockholeDelta", &PadlockScript::lockholeDelta);
    r.field("lockpickSpeed", &PadlockScript::lockpickSpeed);
    r.field("doneTimer", &PadlockScript::doneTimer);
    r.field("failTimer", &PadlockScript::failTimer);
    r.field("holeTimer", &PadlockScript::holeTimer);
    r.field("holeStopTime", &PadlockScript::holeStopTime);
    r.field("isLocked", &PadlockScript::isLocked);
    r.field("isBlocked", &PadlockScript::isBlocked);
    r.field("signHoleX", &PadlockScript::signHoleX);
    r.field("leftKey", &PadlockScript::leftKey);
    r.field("rightKey", &PadlockScript::rightKey);
    r.field("status", &PadlockScript::status);
    r.field("endPosY", &PadlockScript::endPosY);
    r.field("door_name", &PadlockScript::door_name);
    r.field("padlock_name", &PadlockScript::padlock_name);
    r.field("tryCount", &PadlockScript::tryCount);
    r.field("padlockLevel", &PadlockScript::padlockLevel);
    r.operation("addDoorName", &PadlockScript::addDoorName);
    r.operation("SkipLock", &PadlockScript::SkipLock);
  }

  void Start() override;
  void Update() override;

  /// Called right after the window is created: the side door, the padlock object, its level
  /// (1 or 2), and whether the lock-picking tip is left out.
  void addDoorName(std::string doorName, std::string cpName, int padLevel, bool withoutTip);
  /// Opens the lock without play (a watched video): the holes glide over the pick, then the
  /// normal opening runs.
  void SkipLock();

private:
  GameObject* hole(int index) const;
  void drawDrift(bool atStart);
  void moveActiveHole();
  void judge();
  void close(bool clearNear);

  // The video's glide of the holes to x = 0 (0.2 s, in-out-sine).
  struct Glide {
    ObjectRef hole;
    float fromX = 0;
    float elapsed = 0;
    bool finishesLock = false;
  };
  std::vector<Glide> glides_;
  bool closed_ = false;
};

}  // namespace pim::game
