#pragma once
// The enemies' view of the hero on "PimHero": the flags they read and write and the operations
// they call. Bound once when an enemy or a sensor zone starts; it reads as "no hero" (nothing
// seen, nothing caught) when the scene has none or the hero is gone.

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pim {
class Engine;
class GameObject;
}  // namespace pim

namespace pim::game {

class PimScript;

class HeroView {
public:
  enum Field {
    pimInShadow,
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
  };

  /// Finds the active object "PimHero" and its controller. False when either is missing.
  bool bind(Engine& engine);
  explicit operator bool() const { return hero() != nullptr; }
  PimScript* hero() const { return alive_.expired() ? nullptr : hero_; }
  GameObject* object() const;
  /// The hero's world position; (0, 0, 0) without a hero.
  Vec3 position() const;

  bool flag(Field f) const;
  void setFlag(Field f, bool value) const;
  std::string text(Field f) const;
  void setText(Field f, const std::string& value) const;

  /// Whether the disguised hero is exposed at close range (false without a hero).
  bool CheckPimAsSecurity() const;
  /// Distance along x to a point on the side he faces, −1 when behind (−1 without a hero).
  float checkGuardPosition(Vec3 point) const;
  void setEnemyDistance(float dist) const;
  void interactWithEnemy(const std::string& objectName, const std::string& objectTag) const;
  void ResetPim() const;

private:
  PimScript* hero_ = nullptr;
  std::weak_ptr<void> alive_;
};

}  // namespace pim::game
