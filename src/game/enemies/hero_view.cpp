/*
 * Passes the enemies' reads, writes and calls on to the hero's script and answers with a neutral
 * default when there is none. `bind` keeps a raw pointer plus a weak watch on the script's life
 * token. Each accessor then fetches the script afresh through `hero()`, so a hero destroyed
 * between two calls is noticed at the next one.
 */
#include "game/enemies/hero_view.h"

#include "game/hero/hero_links.h"
#include "game/hero/pim_script.h"
#include "platform/core/engine.h"

namespace pim::game {

namespace {
// Gives the address of a member inside the live script, for use at once and not for keeping. A
// text field such as `currentAction` yields null here, so `flag` reads it as false and `setFlag`
// writes nothing.
bool* boolField(PimScript& h, HeroView::Field f) {
  switch (f) {
    case HeroView::pimInShadow: return &h.pimInShadow;
    case HeroView::pimKick: return &h.pimKick;
    case HeroView::pimShocker: return &h.pimShocker;
    case HeroView::pimFinish: return &h.pimFinish;
    case HeroView::isBusy: return &h.isBusy;
    case HeroView::endLevel: return &h.endLevel;
    case HeroView::detectiveCatch: return &h.detectiveCatch;
    default: return nullptr;
  }
}
std::string* textField(PimScript& h, HeroView::Field f) {
  switch (f) {
    case HeroView::currentAction: return &h.currentAction;
    case HeroView::lastDirection: return &h.lastDirection;
    case HeroView::shock_enemy_name: return &h.shock_enemy_name;
    case HeroView::current_sensor: return &h.current_sensor;
    default: return nullptr;
  }
}
}  // namespace

// The old link is dropped first, so a failed rebind leaves no hero rather than the previous one.
bool HeroView::bind(Engine& engine) {
  hero_ = nullptr;
  alive_.reset();
  GameObject* go = engine.find("PimHero");
  if (!go) return false;
  PimScript* script = go->getComponent<PimScript>();
  if (!script) {
    links::warnOnce("hero-view/controller", "\"PimHero\" carries no PimScript; enemies see nothing");
    return false;
  }
  hero_ = script;
  // `hero()` tests this watch before it hands out the raw pointer, which cannot tell by itself
  // that its script is gone.
  alive_ = script->lifeToken().watch();
  return true;
}

GameObject* HeroView::object() const {
  PimScript* h = hero();
  return h ? &h->gameObject() : nullptr;
}

Vec3 HeroView::position() const {
  PimScript* h = hero();
  // The origin is also a real place; test the view itself to tell the two apart.
  return h ? h->transform().position() : Vec3{};
}

bool HeroView::flag(Field f) const {
  PimScript* h = hero();
  bool* b = h ? boolField(*h, f) : nullptr;
  return b && *b;
}

void HeroView::setFlag(Field f, bool value) const {
  PimScript* h = hero();
  if (bool* b = h ? boolField(*h, f) : nullptr) *b = value;
}

std::string HeroView::text(Field f) const {
  PimScript* h = hero();
  std::string* s = h ? textField(*h, f) : nullptr;
  return s ? *s : std::string();
}

void HeroView::setText(Field f, const std::string& value) const {
  PimScript* h = hero();
  if (std::string* s = h ? textField(*h, f) : nullptr) *s = value;
}

bool HeroView::CheckPimAsSecurity() const {
  PimScript* h = hero();
  return h && h->CheckPimAsSecurity();
}

float HeroView::checkGuardPosition(Vec3 point) const {
  PimScript* h = hero();
  return h ? h->checkGuardPosition(point) : -1.0f;
}

void HeroView::setEnemyDistance(float dist) const {
  if (PimScript* h = hero()) h->setEnemyDistance(dist);
}

void HeroView::interactWithEnemy(const std::string& objectName, const std::string& objectTag) const {
  if (PimScript* h = hero()) h->interactWithEnemy(objectName, objectTag);
}

void HeroView::ResetPim() const {
  if (PimScript* h = hero()) h->ResetPim();
}

}  // namespace pim::game
