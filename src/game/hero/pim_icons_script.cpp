/*
 * Keeps the bubble's picture in step with an icon number: showIcon() and hideIcon() store the
 * number, then apply() copies the matching region name into the sprite renderer.
 */
#include "game/hero/pim_icons_script.h"

#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

template <class R>
void PimIconsScript::reflect(R& r) {
  r.field("icons", &PimIconsScript::icons);
  r.field("iconSprite", &PimIconsScript::iconSprite);
  r.field("currentIcon", &PimIconsScript::currentIcon);
  r.operation("showIcon", &PimIconsScript::showIcon);
  r.operation("hideIcon", &PimIconsScript::hideIcon);
}

PIM_REGISTER_COMPONENT(PimIconsScript)

void PimIconsScript::Awake() {
  // A reference that is already set wins; the component's own object is the fallback.
  if (!iconSprite.get()) iconSprite.set(&gameObject(), gameObject().name());
}

void PimIconsScript::Start() { apply(); }

void PimIconsScript::showIcon(int number) {
  currentIcon = number;
  apply();
}

void PimIconsScript::hideIcon() { showIcon(0); }

void PimIconsScript::apply() {
  auto* sprite = findComponentOn<render::SpriteRenderer>(iconSprite.get());
  if (sprite == nullptr) return;
  // With 3 icons, numbers 5 and -1 both show icons[0]; an empty list gives an empty name.
  const bool known = currentIcon >= 0 && static_cast<size_t>(currentIcon) < icons.size();
  sprite->sprite = known ? icons[static_cast<size_t>(currentIcon)] : (icons.empty() ? std::string() : icons[0]);
}

}  // namespace pim::game
