/*
 * Plays the opening of a fenced building as a small state machine kept in the string buildStatus.
 * Start reads GlobalGameSettings once, decides whether the building is closed, already open or
 * opening for the first time, and sets the first state. From then on Update runs the queued
 * motions and turns a state that begins with "startRemoveFences" into the next pair of motions.
 * The motions drive the sequence, as each one that ends counts fencesKol down and writes the next
 * state name. Level buildings and the room entrance differ in their Start, their fences and the
 * place opened() gives the tap target.
 */
#include "game/menus/map_build_script.h"

#include <algorithm>

#include "game/state/global_game_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_system.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(MapBuildScript)
PIM_REGISTER_COMPONENT(OpenSecretRoomScript)

namespace {
constexpr float kFenceDrop = 0.44f;
// Both alpha steps are taken off per frame, not per second, so the fading depends on the frame
// rate. At 60 frames a second a motion of 0.5 s lasts about 30 frames: a slide loses about 0.45 of
// its alpha, the last fade about 0.75. What is still visible then goes when the layer is
// destroyed.
constexpr float kSlideAlphaStep = 0.015f;
constexpr float kFadeAlphaStep = 0.025f;
const pim::Vec3 kRoomEntranceShown{0.0f, 0.6f, 0.0f};

// Grows the object to 1.1, then lets it swing between 1.1 and 1.0. The swing starts in the
// completion callback so that it begins from 1.1, and the object is looked up again there through
// an ObjectRef because it may be gone by then.
void pulse(pim::Engine& engine, pim::GameObject& go) {
  auto* tweens = engine.system<pim::tween::TweenSystem>();
  if (tweens == nullptr) return;
  pim::ObjectRef ref(&go);
  tweens->scale(go, {1.1f, 1.1f, 1.0f}, 0.5f).onComplete([tweens, ref] {
    if (pim::GameObject* target = ref.get())
      tweens->scale(*target, {1.0f, 1.0f, 1.0f}, 1.0f).setLoops(-1, pim::tween::LoopType::Yoyo);
  });
}

void playOnMapBuilds(pim::Engine& engine, const std::string& clip) {
  if (pim::GameObject* builds = engine.find("MapBuilds"))
    if (auto* source = builds->getComponent<pim::audio::AudioSource>()) source->playOneShot(clip);
}
}  // namespace

// ---- the fence animation -----------------------------------------------------------------------

void FencedBuilding::destroyLayer(int layer) {
  // A missing fence is skipped, so a layer with one fence or none is accepted.
  for (bool front : {true, false})
    if (pim::GameObject* f = fence(layer, front)) engine().destroy(*f);
}

// Only queues the motion; Update carries it out. A null element is queued as well: its motion
// still runs its time and counts fencesKol down, so a missing fence does not halt the sequence.
void FencedBuilding::MoveElementByY(pim::GameObject* element, float amount, float time, float delay) {
  Motion m;
  m.element = element;
  m.start = element != nullptr ? element->transform().localPosition() : pim::Vec3{};
  m.amount = amount;
  m.alphaStep = kSlideAlphaStep;
  // The lower limit keeps Update from dividing by zero when openSpeed is 0.
  m.time = std::max(time, 1e-4f);
  m.delay = delay;
  motions_.push_back(m);
}

// `amount` stays 0, so Update writes the start position back each frame and only the alpha
// changes.
void FencedBuilding::RemoveLastFence(pim::GameObject* element, float time, float delay) {
  Motion m;
  m.element = element;
  m.start = element != nullptr ? element->transform().localPosition() : pim::Vec3{};
  m.alphaStep = kFadeAlphaStep;
  m.time = std::max(time, 1e-4f);
  m.delay = delay;
  motions_.push_back(m);
}

// A sliding stage sets fencesKol to its layer number plus one, and its two motions take it to the
// number below the layer: for layer 3 it goes 4, 3, 2 and leaves "startRemoveFences2". The last
// fade begins at 1 without a reset and goes 0, -1, hence the state "startRemoveFences-1".
void FencedBuilding::animationEnded() {
  --fencesKol;
  buildStatus = "startRemoveFences" + std::to_string(fencesKol);
}

void FencedBuilding::Update() {
  const float dt = engine().time().deltaTime();
  // The running slides and fades; each one that ends counts the fences down.
  for (std::size_t i = 0; i < motions_.size();) {
    Motion& m = motions_[i];
    if (m.delay > 0) {
      m.delay -= dt;
      ++i;
      continue;
    }
    m.t += dt / m.time;
    // The clamp makes a long frame stop the fence exactly at its full drop.
    const float t = std::clamp(m.t, 0.0f, 1.0f);
    if (pim::GameObject* go = m.element.get()) {
      go->transform().setLocalPosition({m.start.x, m.start.y - m.amount * t, m.start.z});
      if (auto* sprite = go->getComponent<pim::render::SpriteRenderer>())
        sprite->color.a = std::max(0.0f, sprite->color.a - m.alphaStep);
    }
    if (m.t >= 1.0f) {
      // The next motion moves into slot i, so the index stays; `m` must not be used after the
      // erase.
      motions_.erase(motions_.begin() + static_cast<std::ptrdiff_t>(i));
      animationEnded();
      continue;
    }
    ++i;
  }

  // The state is read only after the loop has handled all motions. Both fences of a stage share
  // one duration and have no delay, so they end in the same Update, and the name written by the
  // first ("startRemoveFences3" for layer 3) is overwritten before it is read here. With different
  // durations that name would start the same stage again.
  if (buildStatus == "startRemoveFences3") {
    buildStatus = "removeFence" + std::to_string(fencesKol);
    fencesKol = 4;
    MoveElementByY(fence(3, true), kFenceDrop, openSpeed, 0);
    MoveElementByY(fence(3, false), kFenceDrop, openSpeed, 0);
  } else if (buildStatus == "startRemoveFences2") {
    buildStatus = "removeFence" + std::to_string(fencesKol);
    // qFences holds the count from Start, since fencesKol has become the running counter by now.
    if (qFences > 2) destroyLayer(3);
    fencesKol = 3;
    MoveElementByY(fence(2, true), kFenceDrop, openSpeed, 0);
    MoveElementByY(fence(2, false), kFenceDrop, openSpeed, 0);
  } else if (buildStatus == "startRemoveFences1") {
    buildStatus = "removeLastFence";
    destroyLayer(2);
    RemoveLastFence(fence(1, true), openSpeed, 0);
    RemoveLastFence(fence(1, false), openSpeed, 0);
  } else if (buildStatus == "startRemoveFences-1") {
    buildStatus = "open";
    destroyLayer(1);
    opened();
  }
}

// ---- level buildings ---------------------------------------------------------------------------

pim::GameObject* MapBuildScript::fence(int layer, bool front) {
  const pim::ObjectRef* refs[2][3] = {{&frontFence1, &frontFence2, &frontFence3}, {&backFence1, &backFence2, &backFence3}};
  if (layer < 1 || layer > 3) return nullptr;
  return refs[front ? 0 : 1][layer - 1]->get();
}

void MapBuildScript::opened() {
  if (pim::GameObject* target = engine().findIncludingInactive("levelBuildNumber" + std::to_string(levelNumber)))
    target->transform().setLocalPosition({0, 0, 0});
}

void MapBuildScript::Start() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  // The range keeps `index` valid; on any other number the building keeps the buildStatus it had.
  if (levelNumber < 1 || levelNumber > 13) {
    pim::log::warning("MapBuildScript on \"" + gameObject().name() + "\": field \"levelNumber\" is " +
                      std::to_string(levelNumber) + ", expected 1 … 13");
    return;
  }
  const std::size_t index = static_cast<std::size_t>(levelNumber - 1);
  // Level n counts as open when levels[n - 1] is above 0, so the pulse marks level 1 while level 2
  // is still closed.
  if (levelNumber == 1 && g.levels[0] > 0 && g.levels[1] == 0) pulse(engine(), gameObject());

  qFences = fencesKol;
  const std::string stem = "level" + std::to_string(levelNumber) + "Fence";
  auto find = [&](pim::ObjectRef& ref, const std::string& name) {
    // A reference already set wins; only an empty one is looked up by name, such as
    // "level4FenceFront2".
    if (!ref) ref = engine().findIncludingInactive(name);
  };
  for (int layer = 1; layer <= std::min(fencesKol, 3); ++layer) {
    pim::ObjectRef& front = layer == 1 ? frontFence1 : layer == 2 ? frontFence2 : frontFence3;
    pim::ObjectRef& back = layer == 1 ? backFence1 : layer == 2 ? backFence2 : backFence3;
    find(front, stem + "Front" + std::to_string(layer));
    find(back, stem + "Back" + std::to_string(layer));
  }
  const std::string target = "levelBuildNumber" + std::to_string(levelNumber);
  // The tap target goes 20 units down before the state is chosen, because opened() brings it back.
  // In the other order an open building would end up with its target out of view.
  pim::GameObject* tap = engine().findIncludingInactive(target);
  if (tap == nullptr) pim::log::warning("MapBuildScript on \"" + gameObject().name() + "\": no object \"" + target + "\"");
  else tap->transform().setLocalPosition({0, -20, 0});

  if (g.levels[index] > 0) {
    if (g.firstOpenLevel[index] == 1) {
      buildStatus = "open";
      for (int layer = 1; layer <= 3; ++layer) destroyLayer(layer);
      opened();
    } else {
      // The flag is set as the animation starts, not when it ends, so a map left halfway shows the
      // building already open on the next visit.
      g.firstOpenLevel[index] = 1;
      if (g.currentGameSeason == "france") g.saveParam("pim4_firstOpenLevel" + std::to_string(levelNumber), 1);
      else if (g.currentGameSeason == "russia") g.saveParam("pim4_ru_firstOpenLevel" + std::to_string(levelNumber), 1);
      // Only a count of 3 begins with layer 3; other counts begin with layer 2. The first motions
      // are queued by the next Update.
      buildStatus = fencesKol == 3 ? "startRemoveFences3" : "startRemoveFences2";
      playOnMapBuilds(engine(), house_unhide);
    }
  } else {
    buildStatus = "close";
  }
}

// ---- the room entrance -------------------------------------------------------------------------

pim::GameObject* OpenSecretRoomScript::fence(int layer, bool front) {
  if (layer == 1) return (front ? frontFence1 : backFence1).get();
  if (layer == 2) return (front ? frontFence2 : backFence2).get();
  return nullptr;
}

void OpenSecretRoomScript::opened() {
  if (pim::GameObject* target = engine().findIncludingInactive("levelsSecretRoom"))
    target->transform().setLocalPosition(kRoomEntranceShown);
}

void OpenSecretRoomScript::Start() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  qFences = fencesKol;
  if (!frontFence1) frontFence1 = engine().findIncludingInactive("secretRoomFenceFront1");
  if (!frontFence2) frontFence2 = engine().findIncludingInactive("secretRoomFenceFront2");
  if (!backFence1) backFence1 = engine().findIncludingInactive("secretRoomFenceBack1");
  if (!backFence2) backFence2 = engine().findIncludingInactive("secretRoomFenceBack2");
  if (pim::GameObject* target = engine().findIncludingInactive("levelsSecretRoom"))
    target->transform().setLocalPosition({0, -20, 0});
  // The entrance opens on levels[1], the same value that opens level 2's building. It has two
  // layers, so its animation begins at "startRemoveFences2".
  if (g.levels[1] <= 0) {
    buildStatus = "close";
  } else if (g.firstOpenSecretRoom != 0) {
    buildStatus = "open";
    destroyLayer(1);
    destroyLayer(2);
    opened();
  } else {
    g.firstOpenSecretRoom = 1;
    g.saveParam("pim4_firstOpenSecretRoom", 1);
    buildStatus = "startRemoveFences2";
  }
}

}  // namespace pim::game
