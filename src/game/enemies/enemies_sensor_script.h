#pragma once
// EnemiesSensorScript: a sensor zone, the trigger area through which enemies "see". Several
// enemies may share one; the detective adopts whichever zone he walks into.
//
// It tracks whether the hero is inside and visible (`pimHere`), inside at all (shadows not
// counted: `pimHereForDetective`), whether a visible knocked-out enemy lies in it (`enemyHere`)
// and whether an active enemy walks in it (`enemyWalkingHere`). It also picks the target of the
// hero's long-range shocker among the enemies that entered it.

#include <string>
#include <vector>

#include "game/enemies/hero_view.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object_ref.h"

namespace pim::game {

class EnemiesSensorScript : public Component {
  PIM_COMPONENT(EnemiesSensorScript)

public:
  bool pimHere = false;
  bool pimHereForDetective = false;
  bool enemyHere = false;
  bool enemyWalkingHere = false;
  ObjectRef pimHero;
  std::vector<std::string> enemies_names;
  /// Set once the zone has chosen a shocker target; never cleared (one choice per level).
  bool pim_shocker = false;

  template <class R>
  static void reflect(R& r) {
    r.field("pimHere", &EnemiesSensorScript::pimHere);
    r.field("pimHereForDetective", &EnemiesSensorScript::pimHereForDetective);
    r.field("enemyHere", &EnemiesSensorScript::enemyHere);
    r.field("enemyWalkingHere", &EnemiesSensorScript::enemyWalkingHere);
    r.property(
        "pim", "object", [](const EnemiesSensorScript& z) { return z.pimHero ? Json(z.pimHero->name()) : Json(nullptr); },
        [](EnemiesSensorScript&, const Json&) -> std::string { return "read only: the hero controller found at start"; });
    r.field("pimHero", &EnemiesSensorScript::pimHero);
    r.field("enemies_names", &EnemiesSensorScript::enemies_names);
    r.field("pim_shocker", &EnemiesSensorScript::pim_shocker);
    r.operation("ClearEnemy", &EnemiesSensorScript::ClearEnemy);
    r.operation("ClearEnemyWalk", &EnemiesSensorScript::ClearEnemyWalk);
    r.operation("RemoveEnemyFromList", &EnemiesSensorScript::RemoveEnemyFromList);
    r.operation("GetLoneEnemy", &EnemiesSensorScript::GetLoneEnemy);
    r.operation("getNearestEnemyName", &EnemiesSensorScript::getNearestEnemyName);
  }

  void ClearEnemy() { enemyHere = false; }
  void ClearEnemyWalk() { enemyWalkingHere = false; }
  /// Removes the last entry equal to `ename`, if there is one.
  void RemoveEnemyFromList(std::string ename);
  /// The only name in the list when it holds exactly one, otherwise "none".
  std::string GetLoneEnemy();
  /// Aims the hero's shocker at the nearest listed enemy in front of him.
  void getNearestEnemyName();

  /// The hero controller this zone reports to (empty view without a hero).
  const HeroView& pim() const { return hero_; }

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerStay2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

private:
  bool bindHero();
  HeroView hero_;
};

}  // namespace pim::game
