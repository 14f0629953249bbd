/*
 * Drives the level's target: a progress bar that fills while isProgress is set, and arrows that
 * pulse around it when idle. Start caches the scene objects and rest positions, then decides
 * between trophy and money picture. Update fills the bar and, once full, tells the hero, retires
 * the target and sends the trophy to the top bar. startProgress and resetProgress switch between
 * the filling look and the idle look, and both rely on positions saved by Start.
 */
#include "game/hero/level_target_script.h"

#include "game/hero/level_calls.h"
#include "game/hero/passage_tags.h"
#include "game/hero/top_bar.h"
#include "game/state/global_game_settings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/tween/tween_system.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(LevelTargetScript)

namespace {

constexpr float kFullBar = 0.73f;
// Height at which the progress mask waits while no fill is running; x and z are kept.
constexpr float kParkedY = 20;

// Does nothing outside "Level0", so other levels log no warning about an absent tutorial.
void tellTutorial(const Engine& engine, std::string_view operation, const Json& args) {
  if (engine.activeSceneName() != "Level0") return;
  callLevelOperation("LevelTargetScript", findObjectWithComponent(engine, "TutorialPopupManager"), "tutorial",
                     "TutorialPopupManager", operation, args);
}

render::SpriteRenderer* rendererOf(GameObject* go) { return go ? go->getComponent<render::SpriteRenderer>() : nullptr; }

}  // namespace

void LevelTargetScript::Start() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  if (auto* sprite = rendererOf(trophySprite.get())) trophyComp.set(sprite, trophySprite->name());
  if (GameObject* mask = progressMask.get()) {
    // Saved before the mask is parked on the next line; startProgress puts it back here.
    progressMaskPos = mask->transform().localPosition();
    mask->transform().setLocalPosition({progressMaskPos.x, kParkedY, progressMaskPos.z});
  }

  pulse_.find(engine(), "GadgetTarget", "LevelTargetScript");
  arrow1 = pulse_.arrows()[0];
  arrow2 = pulse_.arrows()[1];
  arrow3 = pulse_.arrows()[2];
  arrow4 = pulse_.arrows()[3];
  // Where the arrows start, before the first slide moves them.
  Vec3* coords[] = {&arrowCoor1, &arrowCoor2, &arrowCoor3, &arrowCoor4};
  for (size_t i = 0; i < 4; ++i)
    if (GameObject* a = pulse_.arrows()[i].get()) *coords[i] = a->transform().localPosition();
  pulse_.startSlides(-0.1f, 0.1f, arrowsStopTime);
  arrowsTimer = arrowsStopTime;
  // Start has just launched the (-0.1, 0.1) slide, so the direction flips from 1 to -1 and the
  // next slide in Update goes the opposite way.
  arrowDir = -arrowDir;

  pim = engine().find(kHeroName);
  GameObject* line = engine().find("progressLine");
  GameObject* back = engine().find("progressBack");
  progress = line;
  if (auto* r = rendererOf(line)) progressLine.set(r, line->name());
  if (auto* r = rendererOf(back)) progressBack.set(r, back->name());
  if (!line || !back) pim::log::warning("LevelTargetScript: the scene lacks \"progressLine\" or \"progressBack\"");
  setBarAlpha(0);
  isProgress = false;
  progressDelta = 0;
  if (line) progressStartPos = line->transform().localPosition();
  showFlyTrophy = true;

  const int level = g.currentLevelNumber;
  // Levels 1 to 13 use the entry one below their number: level 5 reads levels[4] and is a replay
  // when it holds 2. Level 0 or less reads levels[0] and compares with 1 instead. Numbers above 13
  // never count as a replay, which also keeps the index in range.
  const bool replay =
      (level <= 0 && g.levels[0] == 1) || (level >= 1 && level <= 13 && g.levels[static_cast<size_t>(level - 1)] == 2);
  if (replay) {
    if (GameObject* trophy = trophySprite.get()) trophy->setActive(false);
    if (GameObject* money = moneySprite.get()) money->setActive(true);
    showFlyTrophy = false;
  } else if (GameObject* money = moneySprite.get()) {
    money->setActive(false);
  }

  // The bonuses add up on top of the scene's speed. With the default 0.2 and both active, 0.2 +
  // 0.04 + 0.06 = 0.3 units per second, so the bar fills in about 2.4 s instead of 3.65 s.
  if (g.currentGameSeason == "japan") {
    if (g.checkTrophyInSlots(2)) showSpeed += 0.04f;
    if (g.skin21Scorpion) showSpeed += 0.06f;
  }
}

void LevelTargetScript::setBarAlpha(float alpha) {
  if (auto* r = progressLine.get()) r->setAlpha(alpha);
  if (auto* r = progressBack.get()) r->setAlpha(alpha);
}

void LevelTargetScript::Update() {
  const float dt = engine().time().deltaTime();
  arrowsTimer -= dt;
  if (isProgress) {
    const float step = showSpeed * dt;
    if (GameObject* line = progress.get()) {
      Vec3 p = line->transform().localPosition();
      line->transform().setLocalPosition({p.x + step, p.y, p.z});
    }
    // Tracks the fill independently of the line object, so the target can be taken even when the
    // line is absent.
    progressDelta += step;
    if (progressDelta >= kFullBar) {
      isProgress = false;
      setBarAlpha(0);
      callHero(engine(), "LevelTargetScript", "gotTarget");
      gameObject().setTag("Untagged");
      showAnimArrows = false;
      resetProgress();
      // Must come before the target is deactivated: flyTrophy detaches the picture, so switching
      // the target off does not take the picture with it.
      if (showFlyTrophy) flyTrophy();
      gameObject().setActive(false);
      tellTutorial(engine(), "ClosePopup", Json::array({"LevelGoal"}));
      // The target is inactive now, so the arrow pulse below is skipped.
      return;
    }
  }
  // The running slide takes its step before a new one starts from where it ended (no drift).
  pulse_.advance(dt);
  if (arrowsTimer <= 0 && showAnimArrows) {
    arrowsTimer = arrowsStopTime;
    // Alternates the slides: direction -1 gives 0.1 and flips to 1, which gives -0.1 next time, so
    // the arrows swing back and forth instead of wandering off.
    const float m = arrowDir <= 0 ? 0.1f : -0.1f;
    pulse_.startSlides(m, -m, arrowsStopTime);
    arrowDir = -arrowDir;
  }
}

// Without a top bar or a picture the flight is skipped with a warning; the target has already been
// counted as taken by then.
void LevelTargetScript::flyTrophy() {
  TopBar* bar = TopBar::Instance;
  GameObject* trophy = trophySprite.get();
  if (bar == nullptr || trophy == nullptr) {
    pim::log::warning("LevelTargetScript: no top bar or trophy picture; the trophy does not fly");
    return;
  }
  bar->ShowSlot(0, true);
  trophy->transform().setParent(nullptr, true);
  if (auto* sprite = trophy->getComponent<render::SpriteRenderer>()) {
    sprite->sortingLayer = "UI";
    sprite->sortingOrder = 7;
  }
  const Vec2 slot = bar->GetSlotPosition(0);
  auto* tweens = engine().system<tween::TweenSystem>();
  // The landing runs up to 0.75 s later, when the picture or the bar may be gone. It therefore
  // holds a reference it can test and reads TopBar::Instance again, and it does not capture this
  // component.
  ObjectRef flying = trophy;
  auto land = [flying] {
    if (TopBar::Instance != nullptr && flying) TopBar::Instance->SetTrophySprite(flying);
  };
  // With no tween system the picture jumps to the slot and lands at once, so the slot still
  // receives it.
  if (tweens == nullptr) {
    trophy->transform().setPosition({slot.x, slot.y, trophy->transform().position().z});
    land();
    return;
  }
  tweens->move(*trophy, {slot.x, slot.y, trophy->transform().position().z}, 0.75f)
      .setEase(tween::Ease::OutCirc)
      .onComplete(land);
}

// Shows bar and mask and hides the arrows. progressDelta is left alone, so starting from empty
// depends on an earlier resetProgress.
void LevelTargetScript::startProgress() {
  isProgress = true;
  tellTutorial(engine(), "PointersFollowPim", Json::array({false}));
  setBarAlpha(1);
  if (GameObject* mask = progressMask.get()) mask->transform().setLocalPosition(progressMaskPos);
  pulse_.setAlpha(0);
}

// The reverse of startProgress; also used on completion, so it must work when the line or mask is
// absent.
void LevelTargetScript::resetProgress() {
  isProgress = false;
  progressDelta = 0;
  if (GameObject* line = progress.get()) line->transform().setLocalPosition(progressStartPos);
  if (GameObject* mask = progressMask.get()) {
    Vec3 p = mask->transform().localPosition();
    mask->transform().setLocalPosition({p.x, kParkedY, p.z});
  }
  setBarAlpha(0);
  pulse_.setAlpha(1);
}

// Changes alpha only. The slides keep running unseen, and resetProgress makes the arrows visible
// again.
void LevelTargetScript::hideArrows() { pulse_.setAlpha(0); }

// Moves the arrows through the old pulse's references first, then replaces the pulse, which drops
// a half-finished slide that would otherwise shift them from their start. Direction 1 makes the
// next slide begin with -0.1, as in Start.
void LevelTargetScript::backTimer() {
  const Vec3 coords[] = {arrowCoor1, arrowCoor2, arrowCoor3, arrowCoor4};
  for (size_t i = 0; i < 4; ++i)
    if (GameObject* a = pulse_.arrows()[i].get()) a->transform().setLocalPosition(coords[i]);
  pulse_ = ArrowPulse{};
  pulse_.find(engine(), "GadgetTarget", "LevelTargetScript");
  showAnimArrows = true;
  arrowDir = 1;
}

}  // namespace pim::game
