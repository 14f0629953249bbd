/*
 * The trigger callbacks keep the zone's presence flags and its list of enemy names, and Update
 * reads both when the hero fires his shocker. A shot with no active enemy in the zone only gets a
 * beam length; otherwise getNearestEnemyName writes a target name and distance to the hero, and
 * EnemyScript::Update acts on that name. Names are added on entry and stay after an exit, until
 * RemoveEnemyFromList takes them out.
 */
#include "game/enemies/enemies_sensor_script.h"

#include <cmath>

#include "game/state/global_game_settings.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider_2d.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(EnemiesSensorScript)

namespace {
bool isEnemyTag(const GameObject& go) { return go.compareTag("Enemies") || go.compareTag("Robot"); }
}  // namespace

void EnemiesSensorScript::OnEnable() { bindHero(); }

bool EnemiesSensorScript::bindHero() {
  // Safe to repeat: the trigger callbacks call it too, so a hero missing at OnEnable is bound on
  // first contact.
  if (hero_) return true;
  if (!hero_.bind(engine())) return false;
  pimHero = hero_.object();
  return true;
}

void EnemiesSensorScript::RemoveEnemyFromList(std::string ename) {
  for (auto it = enemies_names.rbegin(); it != enemies_names.rend(); ++it)
    if (*it == ename) {
      // A reverse iterator's base() lies one past its element, hence the std::next; for {a, b, a}
      // and "a" this erases index 2. The erase invalidates the iterators, so the loop must end
      // here.
      enemies_names.erase(std::next(it).base());
      return;
    }
}

std::string EnemiesSensorScript::GetLoneEnemy() {
  return enemies_names.size() == 1 ? enemies_names.front() : std::string("none");
}

void EnemiesSensorScript::getNearestEnemyName() {
  // With no candidate nearer than 100, the hero receives distance 100 and an empty name.
  float best = 100.0f;
  std::string nearest;
  for (const std::string& name : enemies_names) {
    GameObject* enemy = engine().find(name);
    if (!enemy) continue;
    float d = hero_.checkGuardPosition(enemy->transform().position());
    if (d > -1.0f && d < best) {  // strictly nearer: the first of equals wins
      best = d;
      nearest = name;
    }
  }
  hero_.setEnemyDistance(best);
  hero_.setText(HeroView::shock_enemy_name, nearest);
}

void EnemiesSensorScript::OnTriggerEnter2D(Collider2D& other) {
  GameObject& go = other.gameObject();
  if (isEnemyTag(go)) enemies_names.push_back(go.name());
  if (go.name() == "PimHero" && bindHero()) hero_.setText(HeroView::current_sensor, gameObject().name());
}

void EnemiesSensorScript::OnTriggerStay2D(Collider2D& other) {
  GameObject& go = other.gameObject();
  if (go.name() == "Body") enemyHere = true;
  else if (isEnemyTag(go)) enemyWalkingHere = true;
  if (go.name() == "PimHero" && bindHero()) {
    const bool finish = hero_.flag(HeroView::pimFinish);
    // Recomputed on every stay, so stepping into a shadow hides the hero without his leaving the
    // zone.
    pimHere = !(hero_.flag(HeroView::pimInShadow) || finish);
    // A hero made untouchable by the shadow perk still shows himself when he fires the shocker.
    if (GlobalGameSettings::SharedInstance().skin17Splinter && finish &&
        hero_.text(HeroView::currentAction) == "pimShock")
      pimHere = true;
    pimHereForDetective = !hero_.flag(HeroView::endLevel);
  }
}

void EnemiesSensorScript::OnTriggerExit2D(Collider2D& other) {
  GameObject& go = other.gameObject();
  if (go.name() == "PimHero") {
    pimHere = false;
    // A hero who vanished into a shadow stays known to the detective and night-vision guards.
    if (!hero_ || !hero_.flag(HeroView::pimInShadow)) pimHereForDetective = false;
  } else if (go.name() == "Body") {
    enemyHere = false;
  } else if (isEnemyTag(go)) {
    enemyWalkingHere = false;
  }
}

void EnemiesSensorScript::Update() {
  if (!pimHere || !hero_) return;
  if (!hero_.flag(HeroView::pimShocker)) return;
  if (!enemyWalkingHere) {
    // The shot misses: the beam runs to the far or near edge of the zone.
    const float zoneX = transform().position().x;
    const Vec3 heroPos = hero_.position();
    const std::string facing = hero_.text(HeroView::lastDirection);
    float halfWidth = 0;
    if (auto* box = gameObject().getComponent<BoxCollider2D>()) halfWidth = box->bounds().size().x * 0.5f;
    const float gap = std::fabs(zoneX - heroPos.x);
    const bool facesCentre = (heroPos.x < zoneX && facing == "right") || (heroPos.x > zoneX && facing == "left");
    // With the centre at 5, half-width 3 and the hero at 4, the gap is 1: facing right gives 4,
    // facing left gives 2.
    hero_.setEnemyDistance(facesCentre ? gap + halfWidth : halfWidth - gap);
    hero_.setFlag(HeroView::pimShocker, false);
    enemyWalkingHere = false;
    return;
  }
  if (!pim_shocker && !enemies_names.empty()) {
    pim_shocker = true;
    // pimShocker stays set here because the chosen enemy needs it together with the name; that
    // enemy clears both.
    getNearestEnemyName();
  }
}

}  // namespace pim::game
