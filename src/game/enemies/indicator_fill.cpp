#include "game/enemies/indicator_fill.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(IndicatorFill)

float IndicatorFill::fraction() const {
  GameObject* m = mask.get();
  if (!m || fullY <= emptyY) return 0;
  return std::clamp((m->transform().localPosition().y - emptyY) / (fullY - emptyY), 0.0f, 1.0f);
}

void IndicatorFill::LateUpdate() {
  auto* sprite = gameObject().getComponent<render::SpriteRenderer>();
  if (!sprite) return;
  // A zero height would mean "keep the image's aspect"; an empty gauge is a sliver instead.
  sprite->size = {fullSize.x, std::max(0.001f, fullSize.y * fraction())};
  sprite->pivot = {0.5f, 0.0f};
}

}  // namespace pim::game
