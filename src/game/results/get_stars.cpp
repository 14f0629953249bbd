/*
 * Two separate jobs share this component. On a level map, Start paints the star icons straight
 * away through showMapStars. On the results screen, startShow binds the three skeletons and sets
 * `status`; Update then counts `timer` down and calls lightStar, which names the next star in
 * `status` or goes back to "wait". Both jobs read their star counts from the shared
 * GlobalGameSettings, so these must be up to date before either begins.
 */
#include "game/results/get_stars.h"

#include <string>

#include "game/state/global_game_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(GetStars)

namespace {
const char* const kStarAction = "action";
}

bool GetStars::isLevelMapScene(const std::string& scene) {
  return scene == "LevelMap" || scene == "LevelMapRussia" || scene == "LevelMapJapan";
}

void GetStars::Start() {
  // Update leaves the timer alone while the status is "wait", so the first star also comes a full
  // `starShowSpeed` after startShow.
  timer = starShowSpeed;
  if (isLevelMapScene(engine().activeSceneName())) showMapStars();
}

void GetStars::showMapStars() {
  const GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  const int index = levelNumber - 1;
  // `levelNumber` counts from 1, so its default of 0 gives index -1 and is stopped here before it
  // can index the vectors.
  if (index < 0 || index >= static_cast<int>(g.levels.size())) {
    pim::log::warning("GetStars on \"" + gameObject().name() + "\": field \"levelNumber\" is " +
                      std::to_string(levelNumber) + ", expected 1 … 13");
    return;
  }
  if (g.levels[static_cast<size_t>(index)] <= 0) return;
  const int stars = g.levelsStars[static_cast<size_t>(index)];
  for (int n = 1; n <= 3; ++n) {
    if (stars < n) continue;
    // The star number comes before the level number: star 2 of level 13 is "mapStar213".
    const std::string name = "mapStar" + std::to_string(n) + std::to_string(levelNumber);
    pim::GameObject* icon = engine().findIncludingInactive(name);
    auto* sprite = icon != nullptr ? icon->getComponent<pim::render::SpriteRenderer>() : nullptr;
    if (sprite == nullptr) {
      pim::log::warning("GetStars on \"" + gameObject().name() + "\": no star icon \"" + name + "\" with a sprite");
      continue;
    }
    sprite->sprite = starFull;
  }
}

void GetStars::startShow() {
  pim::ComponentRef<pim::render::SkeletonRenderer>* anims[3] = {&star1Anim, &star2Anim, &star3Anim};
  for (int n = 1; n <= 3; ++n) {
    const std::string name = "tvStar" + std::to_string(n);
    pim::GameObject* go = engine().find(name);
    auto* skeleton = go != nullptr ? go->getComponent<pim::render::SkeletonRenderer>() : nullptr;
    if (skeleton == nullptr) pim::log::warning("GetStars: no star \"" + name + "\" with a skeleton in the scene");
    // Set even when the skeleton is null: lightStar then skips the animation, but the sound and
    // the move to the next star still happen.
    anims[n - 1]->set(skeleton, name);
  }
  if (GlobalGameSettings::SharedInstance().currentLevelStars > 0) status = "star1";
}

void GetStars::lightStar(int n) {
  pim::ComponentRef<pim::render::SkeletonRenderer>* anims[3] = {&star1Anim, &star2Anim, &star3Anim};
  const std::string* sounds[3] = {&star1, &star2, &star3};
  if (auto* skeleton = anims[n - 1]->get()) {
    skeleton->setAnimation(kStarAction, false);
    if (auto* instance = skeleton->instance()) instance->restart();
  }
  if (auto* audio = gameObject().getComponent<pim::audio::AudioSource>()) audio->playOneShot(*sounds[n - 1]);
  const int stars = GlobalGameSettings::SharedInstance().currentLevelStars;
  // With 2 stars, n = 1 gives "star2" and n = 2 gives "wait", which ends the show.
  status = (n < 3 && stars > n) ? "star" + std::to_string(n + 1) : "wait";
}

void GetStars::Update() {
  if (status == "wait") return;
  int n = 0;
  if (status == "star1") n = 1;
  else if (status == "star2") n = 2;
  else if (status == "star3") n = 3;
  if (n == 0) return;
  timer -= engine().time().deltaTime();
  if (timer > 0) return;
  timer = starShowSpeed;
  lightStar(n);
}

}  // namespace pim::game
