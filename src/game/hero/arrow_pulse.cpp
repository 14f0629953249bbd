/*
 * Moves four arrows along straight slides that the caller starts and then advances each frame.
 * `find` fills the arrows and clears their slides, `startSlides` records a start point and offset
 * for each, and `advance` places them. Missing arrows stay as empty entries and are skipped.
 */
#include "game/hero/arrow_pulse.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

void setSpriteAlpha(GameObject* object, float alpha) {
  if (object == nullptr) return;
  if (auto* sprite = object->getComponent<render::SpriteRenderer>()) sprite->setAlpha(alpha);
}

void ArrowPulse::find(const Engine& engine, const std::string& prefix, std::string_view owner) {
  for (size_t i = 0; i < arrows_.size(); ++i) {
    const std::string name = prefix + std::to_string(i + 1);
    GameObject* arrow = engine.find(name);
    if (arrow == nullptr) pim::log::warning(std::string(owner) + ": no arrow \"" + name + "\" in this scene");
    arrows_[i] = arrow;
    slides_[i] = {};
  }
}

void ArrowPulse::startSlides(float dx1, float dy1, float duration) {
  // Arrow 1 goes by (dx1, dy1); the others turn the same slide a quarter at a time, so the
  // four arrows move toward or away from their common centre together.
  const std::array<Vec3, 4> deltas{Vec3{dx1, dy1, 0}, Vec3{dx1, -dy1, 0}, Vec3{-dx1, -dy1, 0}, Vec3{-dx1, dy1, 0}};
  for (size_t i = 0; i < arrows_.size(); ++i) {
    GameObject* arrow = arrows_[i].get();
    if (arrow == nullptr) continue;
    // The start point is the arrow's present position, so a slide begun before the last one ended
    // starts partway, and an equal slide back then overshoots the first start.
    slides_[i] = {arrow->transform().localPosition(), deltas[i], duration, 0, true};
  }
}

void ArrowPulse::advance(float deltaTime) {
  for (size_t i = 0; i < arrows_.size(); ++i) {
    Slide& s = slides_[i];
    GameObject* arrow = arrows_[i].get();
    if (!s.running || arrow == nullptr) continue;
    // A frame of 0.1 s in a 0.5 s slide adds 0.2. The cap at 1 lands the arrow exactly on its end,
    // and a duration of zero jumps there without dividing.
    s.progress = s.duration > 0 ? std::min(1.0f, s.progress + deltaTime / s.duration) : 1.0f;
    arrow->transform().setLocalPosition(s.from + s.delta * s.progress);
    if (s.progress >= 1.0f) s.running = false;
  }
}

void ArrowPulse::setAlpha(float alpha) {
  for (auto& arrow : arrows_) setSpriteAlpha(arrow.get(), alpha);
}

}  // namespace pim::game
