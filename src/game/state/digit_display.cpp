/*
 * Splits numbers into decimal digits and puts the matching pictures on named sprites. Lookup
 * searches the counter's own subtree before the scene, and a failed lookup yields null, which the
 * drawing helpers skip. Problems go through one process-wide record, so a counter that redraws
 * each frame does not flood the log.
 */
#include "game/state/digit_display.h"

#include <memory>
#include <set>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

namespace {

pim::GameObject* findBelow(pim::Transform& root, std::string_view name) {
  for (pim::Transform* child : root.children()) {
    // Depth first, and the root itself is not tested. A destroyed match is passed over, but its
    // children are still searched.
    if (child->gameObject().name() == name && !child->gameObject().isDestroyed()) return &child->gameObject();
    if (pim::GameObject* deeper = findBelow(*child, name)) return deeper;
  }
  return nullptr;
}

// One line per counter object and problem, never one per frame. Objects are told apart by their
// life tokens, which are never reused the way ids and addresses are across engines.
struct OwnerLess {
  bool operator()(const std::pair<std::weak_ptr<void>, std::string>& a,
                  const std::pair<std::weak_ptr<void>, std::string>& b) const {
    // weak_ptr has no operator<; owner_before compares the shared control blocks and keeps its
    // order after the object dies, as a set key must. Equal owners fall through to the text.
    if (a.first.owner_before(b.first)) return true;
    if (b.first.owner_before(a.first)) return false;
    return a.second < b.second;
  }
};

void logOnce(const pim::Component& owner, const std::string& what) {
  static std::set<std::pair<std::weak_ptr<void>, std::string>, OwnerLess> reported;
  // The set holds weak references, so remembering a problem does not keep the counter object
  // alive.
  if (reported.insert({owner.gameObject().lifeToken().watch(), what}).second)
    pim::log::warning(owner.typeInfo().name + " on \"" + owner.gameObject().name() + "\": " + what);
}

}  // namespace

int digitAt(int value, int place) {
  if (value < 0) value = 0;
  // Place 2 of 472 divides once, 472 to 47, and the remainder gives 7. Places above the highest
  // digit give 0.
  for (int i = 1; i < place; ++i) value /= 10;
  return value % 10;
}

int placesNeeded(int value) {
  int places = 1;
  // 250 goes to 25 and then 2, which makes 3 places; 0 skips the loop and still needs 1.
  for (int v = value < 0 ? 0 : value; v >= 10; v /= 10) ++places;
  return places;
}

pim::GameObject* findCounterPart(const pim::Component& owner, std::string_view name) {
  if (pim::GameObject* below = findBelow(owner.transform(), name)) return below;
  // This fallback searches by name alone, so it can return an object that belongs to another
  // counter.
  return owner.engine().findIncludingInactive(name);
}

pim::render::SpriteRenderer* findDigitPlace(const pim::Component& owner, std::string_view name) {
  pim::GameObject* go = findCounterPart(owner, name);
  if (go == nullptr) {
    logOnce(owner, "no digit place \"" + std::string(name) + "\" in the scene");
    return nullptr;
  }
  auto* sprite = go->getComponent<pim::render::SpriteRenderer>();
  if (sprite == nullptr) logOnce(owner, "digit place \"" + std::string(name) + "\" has no SpriteRenderer");
  return sprite;
}

void showDigitPicture(const pim::Component& owner, pim::render::SpriteRenderer* place,
                      const std::vector<std::string>& digits, int index) {
  if (place == nullptr) return;
  // The negative test comes before the cast, since size_t is unsigned. The message holds the index
  // and the list size, so each new pair logs its own line.
  if (index < 0 || static_cast<size_t>(index) >= digits.size()) {
    logOnce(owner, "field \"digits\" has " + std::to_string(digits.size()) + " pictures, picture " +
                       std::to_string(index) + " is needed");
    return;
  }
  place->sprite = digits[static_cast<size_t>(index)];
}

void setPlaceAlpha(pim::render::SpriteRenderer* place, float alpha) {
  if (place == nullptr) return;
  place->color = pim::Color{1, 1, 1, alpha};
}

}  // namespace pim::game
