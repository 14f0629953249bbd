/*
 * Picks one picture list from the settings' current season and hangs the current level's entry on
 * the sprite renderer of the same object. It runs once in Start, so the season and level number
 * must be set before then; a later change is not picked up.
 */
#include "game/trophies/stolen_trophy_tv.h"

#include "game/state/global_game_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(StolenTrophyTV)

void StolenTrophyTV::Start() {
  const GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  const std::vector<std::string>* list = nullptr;
  const char* field = "";
  if (g.currentGameSeason == "france") list = &fr_trophiesSprites, field = "fr_trophiesSprites";
  else if (g.currentGameSeason == "russia") list = &ru_trophiesSprites, field = "ru_trophiesSprites";
  else if (g.currentGameSeason == "japan") list = &jp_trophiesSprites, field = "jp_trophiesSprites";
  auto* sprite = gameObject().getComponent<pim::render::SpriteRenderer>();
  const int index = g.currentLevelNumber - 1;
  // The null tests come first because the size is read through `list`. Level 1 gives index 0;
  // level 0 gives -1 and ends in the warning with the sprite untouched.
  if (list == nullptr || sprite == nullptr || index < 0 || index >= static_cast<int>(list->size())) {
    pim::log::warning("StolenTrophyTV on \"" + gameObject().name() + "\": no trophy picture for " +
                      g.currentGameSeason + " level " + std::to_string(g.currentLevelNumber) +
                      (sprite == nullptr ? " (no SpriteRenderer)" : std::string(" in field \"") + field + "\""));
    return;
  }
  sprite->sprite = (*list)[static_cast<size_t>(index)];
}

}  // namespace pim::game
