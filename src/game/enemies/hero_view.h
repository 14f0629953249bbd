#pragma once
// The enemies' view of the hero on "PimHero": the flags they read and write and the operations
// they call, by the hero's own names. Bound once when an enemy or a sensor zone starts.

#include <string>

#include "game/enemies/peer_link.h"

namespace pim {
class Engine;
}

namespace pim::game {

class HeroView {
public:
  enum Field : size_t {
    pimInShadow,  // the marker field: the hero's component is the one that declares it
    pimKick,
    pimShocker,
    pimFinish,
    isBusy,
    endLevel,
    detectiveCatch,
    currentAction,
    lastDirection,
    shock_enemy_name,
    current_sensor,
    kFieldCount
  };

  /// Finds the active object "PimHero" and its controller. False when either is missing.
  bool bind(Engine& engine);
  explicit operator bool() const { return static_cast<bool>(link_); }
  GameObject* object() const { return link_.object(); }
  /// The hero's world position; (0, 0, 0) without a hero.
  Vec3 position() const;

  bool flag(Field f) const { return link_.getBool(f); }
  void setFlag(Field f, bool value) const { link_.set(f, value); }
  std::string text(Field f) const { return link_.getString(f); }
  void setText(Field f, const std::string& value) const { link_.set(f, value); }

  /// Whether the disguised hero is exposed at close range (false without a hero).
  bool CheckPimAsSecurity() const;
  /// Distance along x to a point on the side he faces, −1 when behind (−1 without a hero).
  float checkGuardPosition(Vec3 point) const;
  void setEnemyDistance(float dist) const;
  void interactWithEnemy(const std::string& objectName, const std::string& objectTag) const;
  void ResetPim() const;

private:
  enum Operation : size_t {
    opCheckPimAsSecurity,
    opCheckGuardPosition,
    opSetEnemyDistance,
    opInteractWithEnemy,
    opResetPim,
    kOperationCount
  };
  void callLogged(Operation op, const Json& args, Json* result = nullptr) const;

  PeerLink<kFieldCount, kOperationCount> link_{
      {"pimInShadow", "pimKick", "pimShocker", "pimFinish", "isBusy", "endLevel", "detectiveCatch", "currentAction",
       "lastDirection", "shock_enemy_name", "current_sensor"},
      {"CheckPimAsSecurity", "checkGuardPosition", "setEnemyDistance", "interactWithEnemy", "ResetPim"}};
};

}  // namespace pim::game
