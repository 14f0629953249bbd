/*
 * Turns key presses into the name of a pressed button and keeps a highlight sprite on the focused
 * one. poll() takes its candidates from offered(), which filters the configured names through
 * counts(), then either returns a name or lets moveFocus() change `focused`. LateUpdate() reads
 * `focused` afterwards to place the highlight. Buttons are looked up by name on each call, so no
 * pointer to one is held between frames.
 */
#include "game/state/menu_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(MenuFocus)

namespace {
// Hidden screen parts wait at y −20; anything below this line is out of view.
constexpr float kOutOfView = -10.0f;
constexpr pim::Vec3 kHighlightAway{0.0f, -20.0f, 0.0f};

pim::Collider2D* enabledCollider(const pim::GameObject& go) {
  for (auto* c : go.getComponents<pim::Collider2D>())
    if (c->enabled()) return c;
  return nullptr;
}

// The collider's size in world units (a box's size, a circle's diameter), scaled with the object.
pim::Vec2 pressArea(const pim::GameObject& go) {
  // An object with neither a box nor a circle keeps the 1 × 1 size, and a box wins over a circle.
  // A circle of radius 0.5 on an object scaled by 2 gives 2 × 2; the absolute values below keep a
  // mirrored object's size positive.
  pim::Vec2 size{1, 1};
  if (auto* box = go.getComponent<pim::BoxCollider2D>()) size = box->size;
  else if (auto* circle = go.getComponent<pim::CircleCollider2D>()) size = {circle->radius * 2, circle->radius * 2};
  const pim::Vec3 s = go.transform().lossyScale();
  return {std::abs(size.x * s.x), std::abs(size.y * s.y)};
}
}  // namespace

bool MenuFocus::counts(const pim::Engine& engine, const std::string& name) {
  if (name.empty()) return false;
  const pim::GameObject* go = engine.find(name);
  if (go == nullptr || !go->activeInHierarchy()) return false;
  if (enabledCollider(*go) == nullptr) return false;
  const pim::Vec3 p = go->transform().position();
  const pim::Vec3 s = go->transform().lossyScale();
  // The scale is compared by magnitude, so a button mirrored with −1 still counts.
  return p.y > kOutOfView && std::abs(s.x) > 0.05f && std::abs(s.y) > 0.05f;
}

std::vector<std::string> MenuFocus::offered() const {
  std::vector<std::string> modal;
  for (const auto& n : modalButtons)
    if (counts(engine(), n)) modal.push_back(n);
  if (!modal.empty()) return modal;
  std::vector<std::string> out;
  for (const auto& n : buttons)
    if (counts(engine(), n)) out.push_back(n);
  return out;
}

// `candidates` must not be empty, because front() is taken when the focus is not among them;
// poll() returns before this call when nothing is offered. (dx, dy) is a unit step along one axis,
// which makes the dot and cross products below plain distances.
void MenuFocus::moveFocus(float dx, float dy, const std::vector<std::string>& candidates) {
  const pim::GameObject* from = engine().find(focused);
  if (from == nullptr || std::find(candidates.begin(), candidates.end(), focused) == candidates.end()) {
    focused = candidates.front();
    return;
  }
  const pim::Vec3 a = from->transform().position();
  // The nearest button ahead, first among those within 45 degrees of the direction, then
  // among all ahead (so a lone button off to the side is still reachable).
  std::string best;
  for (const bool inCone : {true, false}) {
    float bestScore = std::numeric_limits<float>::max();
    for (const auto& n : candidates) {
      if (n == focused) continue;
      // Each candidate passed counts() earlier in the same poll(), so find() has an object to
      // return here.
      const pim::Vec3 b = engine().find(n)->transform().position();
      const float along = (b.x - a.x) * dx + (b.y - a.y) * dy;
      if (along <= 0.05f) continue;
      // Sideways distance from the line of travel. Going right, a button at offset (3, 1) has
      // along 3 and across 1 and scores 5, so one at (4, 0) with score 4 wins although it is
      // farther along. On equal scores the earlier candidate stays.
      const float across = std::abs((b.x - a.x) * dy - (b.y - a.y) * dx);
      if (inCone && across > along) continue;
      const float score = along + 2.0f * across;  // prefer buttons straight ahead
      if (score < bestScore) {
        bestScore = score;
        best = n;
      }
    }
    if (!best.empty()) break;
  }
  if (!best.empty()) focused = best;
}

std::string MenuFocus::poll() {
  const auto* input = engine().system<pim::Input>();
  if (input == nullptr) return "";
  if (input->getMouseButtonDown(0)) {
    focused.clear();  // the pointer is in use: no highlight until a key is used again
    return "";
  }
  const std::vector<std::string> candidates = offered();
  // offered() never mixes the two lists, so its first name is enough to tell whether a popup is
  // open.
  const bool modalOpen = !candidates.empty() && std::find(modalButtons.begin(), modalButtons.end(),
                                                          candidates.front()) != modalButtons.end();
  // Handled before the empty-list check, so Escape still reaches a back button that is not listed
  // in `buttons`.
  if (input->getKeyDown(pim::Key::Escape)) {
    if (modalOpen) {
      for (const auto& n : modalBackButtons)
        if (counts(engine(), n)) return n;
      // With a popup open and no counting back button, Escape ends here instead of pressing the
      // back button of the screen behind it.
      return "";
    }
    return counts(engine(), backButton) ? backButton : "";
  }
  if (candidates.empty()) {
    focused.clear();
    return "";
  }
  const bool inList = std::find(candidates.begin(), candidates.end(), focused) != candidates.end();
  if (input->getKeyDown(pim::Key::Return) || input->getKeyDown(pim::Key::Space)) {
    if (inList) return focused;
    focused = candidates.front();  // the first key only shows where the focus is
    return "";
  }
  if (!inList && !focused.empty()) focused = candidates.front();  // its popup closed or it went away
  // Taken after the repair above, so replacing a lost focus is silent by itself and the sound
  // plays only when an arrow changes the name.
  const std::string before = focused;
  if (input->getKeyDown(pim::Key::LeftArrow)) moveFocus(-1, 0, candidates);
  else if (input->getKeyDown(pim::Key::RightArrow)) moveFocus(1, 0, candidates);
  else if (input->getKeyDown(pim::Key::UpArrow)) moveFocus(0, 1, candidates);
  else if (input->getKeyDown(pim::Key::DownArrow)) moveFocus(0, -1, candidates);
  if (focused != before && !moveSound.empty())
    if (auto* source = gameObject().getComponent<pim::audio::AudioSource>()) source->playOneShot(moveSound);
  return "";
}

void MenuFocus::LateUpdate() {
  pim::GameObject* ring = highlight.get();
  if (ring == nullptr) return;
  const pim::GameObject* target = focused.empty() || !counts(engine(), focused) ? nullptr : engine().find(focused);
  if (target == nullptr) {
    ring->transform().setPosition(kHighlightAway);
    return;
  }
  const pim::Vec3 p = target->transform().position();
  const pim::Vec2 area = pressArea(*target);
  ring->transform().setPosition({p.x, p.y, p.z});
  // The margin is added on both sides: a 1 × 0.5 button with margin 0.18 gets a 1.36 × 0.86
  // highlight.
  if (auto* sprite = ring->getComponent<pim::render::SpriteRenderer>())
    sprite->size = {area.x + 2 * highlightMargin, area.y + 2 * highlightMargin};
}

}  // namespace pim::game
