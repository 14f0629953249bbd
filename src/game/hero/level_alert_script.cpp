/*
 * Runs the alert door as two small state machines advanced by Update: a progress bar that fills
 * while isProgress is set, and a door slide driven by doorStatus. A full bar raises the alert,
 * swaps the tags of door and stairs, drops the grates and starts the opening slide. resetDoor
 * starts the opposite slide, whose end restores the tags and empties the bar. Start must run
 * first, because it records the bar's rest position and finds the grates.
 */
#include "game/hero/level_alert_script.h"

#include "game/hero/grate_script.h"
#include "game/hero/level_calls.h"
#include "game/hero/passage_tags.h"
#include "game/state/global_game_settings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(LevelAlertScript)

namespace {

// Bar length in local units. With alertDoorSpeedCoef at 0.25 the speed is 0.4 * 1.25 = 0.5, so
// filling takes 0.73 / 0.5 = 1.46 s.
constexpr float kFullBar = 0.73f;

render::SpriteRenderer* rendererOf(GameObject* go) { return go ? go->getComponent<render::SpriteRenderer>() : nullptr; }

// Leaves before the lookup on other scenes, so they neither search for the tutorial nor log that
// it is absent.
void stopPointersInTutorial(const Engine& engine) {
  if (engine.activeSceneName() != "Level0") return;
  callLevelOperation("LevelAlertScript", findObjectWithComponent(engine, "TutorialPopupManager"), "tutorial",
                     "TutorialPopupManager", "PointersFollowPim", Json::array({false}));
}

}  // namespace

void LevelAlertScript::Start() {
  pim = engine().find(kHeroName);
  GameObject* line = engine().find("aprogressLine");
  GameObject* back = engine().find("aprogressBack");
  progress = line;
  if (auto* r = rendererOf(line)) progressLine.set(r, line->name());
  if (auto* r = rendererOf(back)) progressBack.set(r, back->name());
  if (!line || !back) pim::log::warning("LevelAlertScript: the scene lacks \"aprogressLine\" or \"aprogressBack\"");
  gratesContainer = engine().find("Grates");
  setBarAlpha(0);
  isProgress = false;
  progressDelta = 0;
  // resetProgress moves the line back here, so this must be read before any fill has shifted it.
  if (line) progressStartPos = line->transform().localPosition();
  doorStatus = "closed";
}

void LevelAlertScript::setBarAlpha(float alpha) {
  if (auto* r = progressLine.get()) r->setAlpha(alpha);
  if (auto* r = progressBack.get()) r->setAlpha(alpha);
}

// Visits direct children only and skips those without a GrateScript; with no container it does
// nothing.
template <class Fn>
void LevelAlertScript::forEachGrate(Fn&& fn) {
  GameObject* container = gratesContainer.get();
  if (container == nullptr) return;
  for (Transform* child : container->transform().children())
    if (auto* grate = child->gameObject().getComponent<GrateScript>()) fn(*grate);
}

// Sets showSpeed anew on each start, overwriting a scene value. It does not clear progressDelta,
// so a fill resumes where it stopped unless resetProgress ran in between.
void LevelAlertScript::startProgress() {
  isProgress = true;
  stopPointersInTutorial(engine());
  setBarAlpha(1);
  const GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  showSpeed = g.skin8LoganAlertDoorSpeed ? 0.4f * (1 + g.alertDoorSpeedCoef) : 0.4f;
}

void LevelAlertScript::resetProgress() {
  isProgress = false;
  progressDelta = 0;
  if (GameObject* line = progress.get()) line->transform().setLocalPosition(progressStartPos);
  setBarAlpha(0);
}

// Only sets up the slide; Update moves the door. The stairs keep their tag until the door has
// shut, while the grates begin to rise at once.
void LevelAlertScript::resetDoor() {
  deltaDoor = 0.7f;
  doorStatus = "closing";
  forEachGrate([](GrateScript& grate) { grate.openGrate(); });
}

void LevelAlertScript::Update() {
  if (isProgress) {
    const float step = showSpeed * engine().time().deltaTime();
    if (GameObject* line = progress.get()) {
      Vec3 p = line->transform().localPosition();
      line->transform().setLocalPosition({p.x + step, p.y, p.z});
    }
    // Counted apart from the line's position, so the alert still completes when the scene has no
    // line object.
    progressDelta += step;
    if (progressDelta >= kFullBar) {
      // Cleared first so that completion runs once per fill.
      isProgress = false;
      setBarAlpha(0);
      callHero(engine(), "LevelAlertScript", "gotAlert", Json::array({stairName}));
      gameObject().setTag("Untagged");
      if (GameObject* stairs = engine().find(stairName))
        stairs->setTag("Stairs");
      else
        pim::log::warning("LevelAlertScript: no stairs \"" + stairName + "\" behind the alert door");
      forEachGrate([](GrateScript& grate) { grate.closeGrate(); });
      // The slide block below sees this in the same frame, so the door takes its first step right
      // away.
      doorStatus = "opening";
      stopPointersInTutorial(engine());
      callNamedOperation(engine(), "LevelAlertScript", "LevelObjects", "ScreensInput", "ChangeGameMusic");
    }
  }

  if (doorStatus == "opening") {
    Vec3 p = transform().localPosition();
    transform().setLocalPosition({p.x + openSpeed, p.y, p.z});
    // The step is per frame and not scaled by deltaTime: 0.7 / 0.025 gives about 28 frames at any
    // frame rate.
    deltaDoor -= openSpeed;
    if (deltaDoor <= 0) {
      pim::log::info("door open " + std::to_string(deltaDoor));
      doorStatus = "open";
    }
  } else if (doorStatus == "closing") {
    Vec3 p = transform().localPosition();
    transform().setLocalPosition({p.x - openSpeed, p.y, p.z});
    deltaDoor -= openSpeed;
    if (deltaDoor <= 0) {
      deltaDoor = 0.7f;
      doorStatus = "closed";
      // Undoes the tag swap made on completion, so the door can be used again and the stairs
      // cannot.
      gameObject().setTag("Alerts");
      if (GameObject* stairs = engine().find(stairName)) stairs->setTag("Untagged");
      setBarAlpha(0);
      resetProgress();
    }
  }
}

}  // namespace pim::game
