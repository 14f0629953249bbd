/*
 * Walks the settings' `levels` once at Start, with one index shared by the level, its renderer and
 * its icon, so all three lists must keep the same order.
 */
#include "game/trophies/throphy_map.h"

#include <string>

#include "game/state/global_game_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(ThrophyMap)

namespace {
constexpr pim::Color kSilhouette{0, 0, 0, 0.7f};
}

void ThrophyMap::Start() {
  const GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  for (size_t i = 0; i < g.levels.size(); ++i) {
    if (g.levels[i] != 0) continue;
    pim::render::SpriteRenderer* sprite = i < renderers.size() ? renderers[i].get() : nullptr;
    // A gap in either list costs only that level its silhouette; the loop goes on with the next.
    if (sprite == nullptr || i >= throphyIcons.size()) {
      pim::log::warning("ThrophyMap on \"" + gameObject().name() + "\": no renderer or icon for level " +
                        std::to_string(i + 1) + " (fields \"renderers\", \"throphyIcons\")");
      continue;
    }
    if (pim::GameObject* parent = sprite->gameObject().parent()) parent->setActive(true);
    sprite->sprite = throphyIcons[i];
    sprite->color = kSilhouette;
  }
}

}  // namespace pim::game
