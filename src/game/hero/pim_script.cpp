/*
 * Drives the hero through a level as a state machine: the string currentAction names what he is
 * doing, and isAnimation with animationTimer tells when a timed action is over. Update counts that
 * timer, starts idle variants and turns keys into leftKey, rightKey and upKey. FixedUpdate reads
 * those flags to walk, hide, work on targets and advance the passages, and touch control fills the
 * same flags through newCross. Both loops wait until Start has looked up the scene's objects,
 * applied costume and trophies and noted the starting gadgets. While isBusy is set, walking and
 * the gadget keys are blocked.
 */
#include "game/hero/pim_script.h"

#include <cmath>

#include "game/hero/change_skeleton_elements.h"
#include "game/hero/costume_perks.h"
#include "game/hero/cross_script.h"
#include "game/hero/hero_controls.h"
#include "game/hero/hero_links.h"
#include "game/hero/level_alert_script.h"
#include "game/hero/level_target_script.h"
#include "game/hero/pim_icons_script.h"
#include "game/hero/top_bar.h"
#include "game/state/analytics_events.h"
#include "game/state/global_game_settings.h"
#include "game/state/inventory.h"
#include "game/state/publisher_tracking.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/skeleton_renderer.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_system.h"

namespace pim::game {

// Each string is the name under which a field or operation is reached from outside, and it is
// independent of the C++ identifier. Changing a string therefore affects whoever uses that name,
// and the compiler will not report it.
template <class R>
void PimScript::reflect(R& r) {
  r.field("pimSpeed", &PimScript::pimSpeed);
  r.field("elevatorSpeed", &PimScript::elevatorSpeed);
  r.field("showSpeed", &PimScript::showSpeed);
  r.field("idleStopTime", &PimScript::idleStopTime);
  r.field("recOn", &PimScript::recOn);
  r.field("andTakeCard", &PimScript::andTakeCard);
  r.field("shock_enemy_name", &PimScript::shock_enemy_name);
  r.field("current_sensor", &PimScript::current_sensor);
  r.field("checkPointsVec", &PimScript::checkPointsVec);
  r.field("startingGadgets", &PimScript::startingGadgets);
  r.field("startingGadgetsAmount", &PimScript::startingGadgetsAmount);
  r.field("rewindGadgetsAmount", &PimScript::rewindGadgetsAmount);

  r.field("pimSkeleton", &PimScript::pimSkeleton);
  r.field("stepsSound", &PimScript::stepsSound);
  r.field("searchSound", &PimScript::searchSound);
  r.field("pimPunch", &PimScript::pimPunch);
  r.field("pimShock", &PimScript::pimShock);
  r.field("shockerShot", &PimScript::shockerShot);
  r.field("blinkSound", &PimScript::blinkSound);
  r.field("levelComplete", &PimScript::levelComplete);
  r.field("RewindNoise", &PimScript::RewindNoise);
  r.field("RewindNoiseAnim", &PimScript::RewindNoiseAnim);
  r.field("noStartDoor", &PimScript::noStartDoor);

  r.field("cross", &PimScript::cross);
  r.field("MainCamera", &PimScript::MainCamera);
  r.field("body", &PimScript::body);
  r.field("pimInElev", &PimScript::pimInElev);
  r.field("pimShadow", &PimScript::pimShadow);
  r.field("pimIcons", &PimScript::pimIcons);
  r.field("levelTarget", &PimScript::levelTarget);
  r.field("levelAlert", &PimScript::levelAlert);
  r.field("detective", &PimScript::detective);
  r.field("shockerAnim", &PimScript::shockerAnim);
  r.field("shockerLine", &PimScript::shockerLine);
  r.field("shockerMask", &PimScript::shockerMask);
  r.field("MakeScreenShot", &PimScript::MakeScreenShot);
  r.field("TipsMachine", &PimScript::TipsMachine);
  r.field("playerAnim", &PimScript::playerAnim);
  r.field("pimSprite", &PimScript::pimSprite);

  r.field("currentAction", &PimScript::currentAction);
  r.field("lastDirection", &PimScript::lastDirection);
  r.field("leftKey", &PimScript::leftKey);
  r.field("rightKey", &PimScript::rightKey);
  r.field("upKey", &PimScript::upKey);
  r.field("isBusy", &PimScript::isBusy);
  r.field("isAnimation", &PimScript::isAnimation);
  r.field("animationTimer", &PimScript::animationTimer);
  r.field("idleTimer", &PimScript::idleTimer);
  r.field("wallLeft", &PimScript::wallLeft);
  r.field("wallRight", &PimScript::wallRight);
  r.field("pimInShadow", &PimScript::pimInShadow);
  r.field("pimFinish", &PimScript::pimFinish);
  r.field("endLevel", &PimScript::endLevel);
  r.field("pimCatched", &PimScript::pimCatched);
  r.field("pimKick", &PimScript::pimKick);
  r.field("pimShocker", &PimScript::pimShocker);
  r.field("pimPhoto", &PimScript::pimPhoto);
  r.field("targetReach", &PimScript::targetReach);
  r.field("rewind", &PimScript::rewind);
  r.field("detectiveCatch", &PimScript::detectiveCatch);
  r.field("currentTipNumber", &PimScript::currentTipNumber);
  r.field("enemyDistance", &PimScript::enemyDistance);
  r.field("noteSeen", &PimScript::noteSeen);
  r.field("noteHintActive", &PimScript::noteHintActive);

  r.field("objectNearPim", &PimScript::objectNearPim);
  r.field("objectNearPimName", &PimScript::objectNearPimName);
  r.field("cameraNearPim", &PimScript::cameraNearPim);
  r.field("lastCameraWas", &PimScript::lastCameraWas);
  r.field("enemyNearPim", &PimScript::enemyNearPim);
  r.field("enemyNearPimName", &PimScript::enemyNearPimName);
  r.field("shadowNearPim", &PimScript::shadowNearPim);
  r.field("shadowNearPimName", &PimScript::shadowNearPimName);
  r.field("moneyNear", &PimScript::moneyNear);
  r.field("moneyShadowed", &PimScript::moneyShadowed);
  r.field("lastMoneyNear", &PimScript::lastMoneyNear);
  r.field("exitDoor", &PimScript::exitDoor);
  r.field("bluecard", &PimScript::bluecard);
  r.field("redcard", &PimScript::redcard);
  r.field("note", &PimScript::note);
  r.field("computer", &PimScript::computer);
  r.field("codePanel", &PimScript::codePanel);
  r.field("padlock", &PimScript::padlock);

  r.field("liftGoIn", &PimScript::liftGoIn);
  r.field("stairGoIn", &PimScript::stairGoIn);
  r.field("stairExitCoor", &PimScript::stairExitCoor);
  r.field("whereToGo", &PimScript::whereToGo);
  r.field("timerWaitForLiftDoors", &PimScript::timerWaitForLiftDoors);
  r.field("isElevated", &PimScript::isElevated);
  r.field("hacker_kit_opened", &PimScript::hacker_kit_opened);
  r.field("collected_stash", &PimScript::collected_stash);
  r.field("startPosition", &PimScript::startPosition);

  r.operation("resetAction", &PimScript::resetAction);
  r.operation("StopWalk", &PimScript::StopWalk);
  r.operation("stopMove", &PimScript::stopMove);
  r.operation("goLeft", &PimScript::goLeft);
  r.operation("goRight", &PimScript::goRight);
  r.operation("newCross", &PimScript::newCross);
  r.operation("littleMove", &PimScript::littleMove);
  r.operation("UnFreezePim", &PimScript::UnFreezePim);
  r.operation("removeObjectNearPim", &PimScript::removeObjectNearPim);
  r.operation("ResetPim", &PimScript::ResetPim);
  r.operation("changeSkin", &PimScript::changeSkin);
  r.operation("changeHat", &PimScript::changeHat);
  r.operation("setTrophyEffect", &PimScript::setTrophyEffect);
  r.operation("clearAllEffects", &PimScript::clearAllEffects);
  r.operation("getShockerSlotNumber", &PimScript::getShockerSlotNumber);
  r.operation("CheckPimAsSecurity", &PimScript::CheckPimAsSecurity);
  r.operation("checkGuardPosition", &PimScript::checkGuardPosition);
  r.operation("SwitchAnim", &PimScript::SwitchAnim);
  r.operation("useGadgetInSlot", &PimScript::useGadgetInSlot);
  r.operation("canUseGadgetInSlot", &PimScript::canUseGadgetInSlot);
  r.operation("close_umbrella", &PimScript::close_umbrella);
  r.operation("setEnemyDistance", &PimScript::setEnemyDistance);
  r.operation("cameraOff", &PimScript::cameraOff);
  r.operation("goUp", &PimScript::goUp);
  r.operation("ShowPaper", &PimScript::ShowPaper);
  r.operation("autoRemoveScreens", &PimScript::autoRemoveScreens);
  r.operation("SetCardKey", &PimScript::SetCardKey);
  r.operation("PickUpCardKey", &PimScript::PickUpCardKey);
  r.operation("interactWithEnemy", &PimScript::interactWithEnemy);
  r.operation("gotTarget", &PimScript::gotTarget);
  r.operation("gotAlert", &PimScript::gotAlert);
  r.operation("clearNearHackerDoor", &PimScript::clearNearHackerDoor);
  r.operation("SkipLevel", &PimScript::SkipLevel);
  r.operation("LevelCompleteSequence", &PimScript::LevelCompleteSequence);
  r.operation("goToExit", &PimScript::goToExit);
  r.operation("startDoorOut", &PimScript::startDoorOut);
  r.operation("hidePimIcons", &PimScript::hidePimIcons);
  r.operation("writeEventForRewind", &PimScript::writeEventForRewind);
  r.operation("startRewind", &PimScript::startRewind);
  r.operation("RestoreUsedGadgets", &PimScript::RestoreUsedGadgets);
}

PIM_REGISTER_COMPONENT(PimScript)

namespace {

// The scenes whose tips board the hero talks to.
constexpr std::string_view kTipScenes[] = {"France2", "France4", "France5",  "France7", "France10",
                                           "France11", "Russia1", "Russia3", "Russia4", "Russia5",
                                           "Russia10", "Japan2", "Japan6",  "Japan9"};

GlobalGameSettings& settings() { return GlobalGameSettings::SharedInstance(); }

}  // namespace

// ---- small helpers shared by the hero's files ---------------------------------------------------

pim::render::SkeletonRenderer* PimScript::skeleton() const {
  // The skeleton may sit on an object of its own; without one the hero's object is searched. The
  // result can still be null, which is why the helpers below test it before use.
  GameObject* go = pimSkeleton.get() ? pimSkeleton.get() : &gameObject();
  return go->getComponent<render::SkeletonRenderer>();
}

pim::audio::AudioSource* PimScript::audio() const { return gameObject().getComponent<audio::AudioSource>(); }

pim::Rigidbody2D* PimScript::physicsBody() const {
  // An unset body reference means the hero's own object, so this also works before Start has
  // filled it.
  GameObject* go = body.get() ? body.get() : &gameObject();
  return go->getComponent<Rigidbody2D>();
}

bool PimScript::bodySimulated() const {
  Rigidbody2D* rb = physicsBody();
  return rb != nullptr && rb->simulated();
}

void PimScript::setBodySimulated(bool on) {
  // Writes only on a real change, so callers may repeat the same value on successive steps without
  // touching the body.
  if (Rigidbody2D* rb = physicsBody())
    if (rb->simulated() != on) rb->setSimulated(on);
}

void PimScript::playAnimation(std::string_view name, bool restart) {
  render::SkeletonRenderer* rig = skeleton();
  if (rig == nullptr) return;
  // Asking for the animation that is already set would leave the name unchanged. Passing through
  // anim_idle1 first makes the second call a real change, so the motion begins anew. The loop flag
  // is carried over in both calls.
  if (rig->animation == name && restart) {
    rig->setAnimation("anim_idle1", rig->loop);
  }
  rig->setAnimation(name, rig->loop);
}

void PimScript::setLoop(bool loop) {
  // Sets the current animation again under its own name, so that only the loop flag differs.
  if (render::SkeletonRenderer* rig = skeleton()) rig->setAnimation(rig->animation, loop);
}

void PimScript::setPlaybackSpeed(float speed) {
  if (render::SkeletonRenderer* rig = skeleton()) rig->timeScale = speed;
}

void PimScript::setFacing(bool left) {
  // The rig faces right; while the older rewind mode plays the film backwards the mirroring is
  // inverted, so the hero seems to walk backwards.
  if (render::SkeletonRenderer* rig = skeleton()) rig->flipX = rewind ? !left : left;
}

void PimScript::setDrawing(std::string_view layer, int order) {
  if (render::SkeletonRenderer* rig = skeleton()) {
    rig->sortingLayer = std::string(layer);
    rig->sortingOrder = order;
  }
}

void PimScript::stopAudio() {
  if (audio::AudioSource* a = audio()) a->stop();
}

void PimScript::playSound(std::string_view name) {
  // Takes the first live, active object that carries the sound board. The whole object list is
  // searched on each call, so this suits single events rather than something done every step.
  if (GameObject* board = [&]() -> GameObject* {
        for (GameObject* go : engine().allObjects())
          if (!go->isDestroyed() && go->activeInHierarchy() && go->getComponent("SoundsCollectionsScript")) return go;
        return nullptr;
      }()) {
    links::call(board, "SoundsCollectionsScript", "playSound", Json::array({std::string(name)}));
    return;
  }
  // Without the shared sound board the hero plays the named sound on his own source, so the
  // player still hears what happened.
  links::warnOnce("hero.soundBoard", "hero: no sound board (SoundsCollectionsScript); named sounds play on PimHero");
  playOneShot(name);
}

void PimScript::playOneShot(std::string_view clip) {
  if (audio::AudioSource* a = audio(); a && !clip.empty()) a->playOneShot(clip);
}

// Undoes what entering a shadow does in stepWalking: the flag and the switched-off body. Because
// it turns simulation on, a caller that needs the body off, such as the stairs and the lift, must
// switch it off afterwards.
void PimScript::leaveHiding() {
  pimInShadow = false;
  setBodySimulated(true);
}

void PimScript::showIcon(int number) {
  if (auto* icons = findComponentOn<PimIconsScript>(pimIcons.get())) icons->showIcon(number);
}

void PimScript::hideIcon() {
  if (auto* icons = findComponentOn<PimIconsScript>(pimIcons.get())) icons->hideIcon();
}

void PimScript::hideCross() {
  if (auto* c = findComponentOn<CrossScript>(cross.get())) c->hideCross();
}

pim::Vec3 PimScript::position() const { return transform().position(); }
void PimScript::setPosition(pim::Vec3 p) { transform().setPosition(p); }

// Starts an action that ends by itself. frameActionTimer counts the timer down and then calls
// SwitchAnim, which finds the finished action in currentAction. An empty animation name keeps the
// picture that is showing.
void PimScript::enterTimed(std::string_view action, std::string_view animation, float timer) {
  currentAction = std::string(action);
  if (!animation.empty()) playAnimation(animation);
  animationTimer = timer;
  isAnimation = true;
}

bool PimScript::sceneIs(std::string_view name) const { return engine().activeSceneName() == name; }

// ---- start-up ----------------------------------------------------------------------------------

void PimScript::Start() {
  links::resetWarnings();  // each level names what it lacks once
  GlobalGameSettings& g = settings();
  g.pimSecurity = false;
  collected_stash = 0;
  currentAction = "pimStay";
  lastDirection = "left";

  // The level's objects the hero talks to, by name. A level is expected to hold them all; each
  // missing one is named once in the log ("pimShadow" may be absent: the disguise then works).
  auto lookup = [this](pim::ObjectRef& ref, const char* name, bool required) {
    // The reference is given the name even when the object is not found, and only required objects
    // leave a warning.
    GameObject* go = engine().find(name);
    ref.set(go, name);
    if (go == nullptr && required)
      links::warnOnce(std::string("hero.lookup.") + name,
                      std::string("PimHero: the scene has no object \"") + name + "\"; what needs it is skipped");
  };
  lookup(cross, "Cross", true);
  // Two spellings of the camera's name are tried, and neither one missing is reported.
  if (GameObject* cam = engine().find("MainCamera")) MainCamera.set(cam, "MainCamera");
  else lookup(MainCamera, "Main Camera", false);
  body.set(&gameObject(), gameObject().name());
  lookup(pimInElev, "pimInLift", true);
  lookup(pimShadow, "pimShadow", false);
  lookup(pimIcons, "PimIcons", true);
  lookup(levelTarget, "levelTarget", true);
  lookup(levelAlert, "alertDoor", true);
  lookup(detective, "Detective", true);
  lookup(shockerAnim, "ShockerLine", false);
  lookup(shockerLine, "ShockerLine", false);
  lookup(shockerMask, "ShockerMask", false);
  lookup(MakeScreenShot, "MakeScreenShot", false);
  // The board is looked up only in the listed scenes, so its absence in other levels brings no
  // warning.
  for (std::string_view s : kTipScenes)
    if (sceneIs(s)) lookup(TipsMachine, "TipsMachine", true);

  leftKey = rightKey = upKey = false;
  // With a start door the hero begins busy and without physics, because startDoorOut still has to
  // bring him out. Without one he can be controlled at once.
  if (noStartDoor) {
    isBusy = false;
  } else {
    isBusy = true;
    setBodySimulated(false);
  }
  // The figure in the cabin waits where the hero starts; the start door sends it away when it
  // lets him out, and without a start door nothing would, so it is parked out of play at once.
  if (GameObject* lift = pimInElev.get()) lift->transform().setPosition(noStartDoor ? Vec3{0, 10, 0} : position());
  pimKick = pimShocker = pimPhoto = targetReach = false;

  if (!pimSkeleton.get()) pimSkeleton.set(&gameObject(), gameObject().name());
  // playerAnim follows the fallback above, so both references name the same object, even when the
  // skeleton is on the hero himself.
  playerAnim = pimSkeleton;
  if (render::SkeletonRenderer* rig = skeleton()) {
    rig->setAnimation("anim_walk_side", true);
    rig->setAnimation("anim_idle1", true);
    pimSprite.set(&rig->gameObject(), rig->gameObject().name());
  }

  idleTimer = idleStopTime;
  g.levelMoney = 0;
  g.levelAlertDoorIsOpen = false;
  moneyNear = -1;

  // The order matters: changeSkin resets pimSpeed to 1.6 through clearAllEffects, so the trophy
  // factors must come after it. In France with costume 2 and trophy 1 the speed becomes 1.6 * 1.05
  // * 1.05 = 1.764; the other way round the trophy's share would be lost.
  changeSkin(g.currentPimGameCostume);
  changeHat(g.currentPimGameCostume);
  setTrophyEffect();

  currentTipNumber = -1;
  startPosition = position().xy();
  // This only ever sets the flag. CheckPimAsSecurity reads it later, so a shocker carried at the
  // start still counts after it has left its slot.
  if (getShockerSlotNumber() >= 0) g.pimWithShocker = true;

  recOn = true;
  if (TopBar* bar = TopBar::Instance) {
    bar->ResetAll();
    bar->ShowBar();
    bar->activeTimer = true;
  } else {
    links::warnOnce("hero.topbar", "PimHero: no top bar (TopBar) in this run; the level clock is not shown");
  }

  for (const char* placement : {"Rewarded_ShowNoteHint", "Rewarded_BreakLock", "Rewarded_CodeHint"})
    tracking::requestRewardedVideo(placement);

  // Notes what each slot held at the start. RestoreUsedGadgets goes by these ids, not by what is
  // equipped later. An id of 0 or less marks an empty slot, and its amount is left as it was.
  for (size_t i = 0; i < 3; ++i) {
    int id = g.currentEquippedItemsInSlot[i];
    startingGadgets[i] = id;
    if (id > 0 && Inventory::Instance != nullptr) startingGadgetsAmount[i] = Inventory::Instance->GetGadgetAmount(id);
  }
  rewindGadgetsAmount = startingGadgetsAmount;
  // Set last, so Update and FixedUpdate do nothing until the references and speeds above are in
  // place.
  started_ = true;
}

// ---- every frame -------------------------------------------------------------------------------

void PimScript::Update() {
  if (!started_) return;
  // frameCapture sets pimCatched, so the capture is handled in one frame. Later frames pass this
  // test and run the normal steps, with isBusy holding back walking and gadgets.
  if (settings().gameover && !pimCatched) {
    frameCapture();
    return;
  }
  frameActionTimer();
  frameIdle();
  frameAnyKey();
  // During a rewind the timers above still run, but the keyboard is not read.
  if (rewind) return;
  frameKeyboard();
}

// Ends whatever the hero was doing and leaves him in the fear pose. Clearing isAnimation drops a
// pending timed action, which would otherwise run out and let SwitchAnim replace the pose. An
// alert door in progress is reset too, and the key flags are cleared so that no walk or action
// carries on.
void PimScript::frameCapture() {
  pim::log::info("BUSTED");
  hideCross();
  pimCatched = true;
  isBusy = true;
  isAnimation = false;
  stopAudio();
  leftKey = rightKey = upKey = false;
  if (auto* alert = findComponentOn<LevelAlertScript>(levelAlert.get()); alert && alert->isProgress)
    alert->resetProgress();
  setBodySimulated(false);
  currentAction = "pimFear";
  playAnimation("anim_afraid");
  setDrawing("hero", 0);
}

void PimScript::frameActionTimer() {
  if (!isAnimation) return;
  animationTimer -= engine().time().deltaTime();
  runningEffects();
  // isAnimation is tested again because runningEffects comes in between and may have ended the
  // action. It is cleared before SwitchAnim, so a follow-up action that SwitchAnim starts with its
  // own timer is not cancelled here.
  if (isAnimation && animationTimer <= 0) {
    isAnimation = false;
    SwitchAnim();
  }
}

// After idleStopTime seconds of standing in the open, plays one of two idle variants with equal
// chance, for 2.6 or 1.6 seconds. The countdown runs only in "pimStay", so walking and timed
// actions pause it, and a key press sets it back to the full time.
void PimScript::frameIdle() {
  if (pimInShadow || currentAction != "pimStay") return;
  idleTimer -= engine().time().deltaTime();
  if (idleTimer > 0) return;
  idleTimer = idleStopTime;
  if (engine().random().value() < 0.5f) {
    playAnimation("anim_idle2");
    animationTimer = 2.6f;
  } else {
    playAnimation("anim_idle3");
    animationTimer = 1.6f;
  }
  // As "pimIdle" with isAnimation set, the variant ends through frameActionTimer like other timed
  // actions, and stepWalking may cut it short.
  currentAction = "pimIdle";
  isAnimation = true;
}

// A key press restarts the work animation that is showing, so repeated presses look like repeated
// effort. Both side variants continue as anim_action_side with a fresh 0.5 seconds, so quick
// presses keep extending the action. Taking money is left out, so its own timer and follow-up are
// not replaced.
void PimScript::frameAnyKey() {
  const Input* in = engine().system<Input>();
  if (in == nullptr || !in->anyKeyDown()) return;
  idleTimer = idleStopTime;
  render::SkeletonRenderer* rig = skeleton();
  if (rig == nullptr) return;
  if (rig->animation == "anim_action_back") {
    playAnimation("anim_action_back", true);
  } else if ((rig->animation == "anim_action_side" || rig->animation == "anim_action_side2") &&
             currentAction != "pimGetMoney") {
    playAnimation("anim_action_side", true);
    animationTimer = 0.5f;
    currentAction = "actionSide";
    isAnimation = true;
  }
}

// Turns key events into flags that stay set between frames. FixedUpdate acts on the flags, so a
// held key keeps working however frames and physics steps interleave. If left and right go down in
// the same frame, left wins.
void PimScript::frameKeyboard() {
  const Input* in = engine().system<Input>();
  if (in == nullptr) return;
  bool walkPressed = false;
  if (actionPressed(*in, HeroAction::Left)) {
    leftKey = true;
    walkPressed = true;
  } else if (actionPressed(*in, HeroAction::Right)) {
    rightKey = true;
    walkPressed = true;
  }
  // Starting to walk closes an open paper, code panel or computer screen.
  if (walkPressed && (currentAction == "showPaper" || currentAction == "showCodePanel" ||
                      currentAction == "showComputer"))
    autoRemoveScreens();
  if (actionPressed(*in, HeroAction::Up)) upKey = true;
  if (actionReleased(*in, HeroAction::Up) && objectNearPimName == "Alerts") showIcon(1);

  if (actionReleased(*in, HeroAction::Left)) leftKey = false;
  else if (actionReleased(*in, HeroAction::Right)) rightKey = false;
  if (actionReleased(*in, HeroAction::Up)) {
    upKey = false;
    // anim_action_back goes with the looping search work on targets and alert doors, so letting go
    // of Up silences its sound at once.
    if (render::SkeletonRenderer* rig = skeleton(); rig && rig->animation == "anim_action_back") stopAudio();
  }

  // Gadget keys are ignored while the hero is busy, for example in a passage or after capture.
  if (!isBusy) {
    if (actionPressed(*in, HeroAction::Gadget1)) useGadgetInSlot(0);
    if (actionPressed(*in, HeroAction::Gadget2)) useGadgetInSlot(1);
    if (actionPressed(*in, HeroAction::Gadget3)) useGadgetInSlot(2);
  }
}

// ---- every physics step ------------------------------------------------------------------------

void PimScript::FixedUpdate() {
  if (!started_) return;
  // Any movement key puts the umbrella away first, before the same key is acted on below.
  if (currentAction == "umbrella" && (leftKey || rightKey || upKey)) close_umbrella();

  if (upKey) {
    // goUp runs only at normal game speed. The target and alert branches below do not depend on
    // the time scale.
    if (engine().time().timeScale() == 1.0f) goUp();
    auto* target = findComponentOn<LevelTargetScript>(levelTarget.get());
    auto* alert = findComponentOn<LevelAlertScript>(levelAlert.get());
    // The isProgress test lets a held key start the work once; the steps after that skip this
    // branch while it goes on. Near a target, Up means working on it for as long as the key is
    // held.
    if (objectNearPimName == "Targets" && target && !target->isProgress) {
      target->startProgress();
      if (sceneIs("Level0")) links::callNamed(engine(), "TutorialPopupManager", "TutorialPopupManager", "PointersFollowPim", Json::array({false}));
      hideIcon();
      currentAction = "targetProgress";
      playAnimation("anim_action_back");
      stopAudio();
      if (audio::AudioSource* a = audio()) {
        a->setClip(searchSound);
        a->play();
      }
    }
    // Works like the target branch, but the hero may come out of a shadow, so hiding is ended and
    // the playback speed, doubled on the way into a shadow, is set back to 1.
    if (objectNearPimName == "Alerts" && alert && !alert->isProgress) {
      if (sceneIs("Level0")) links::callNamed(engine(), "TutorialPopupManager", "TutorialPopupManager", "HidePointer", Json::array({0}));
      alert->startProgress();
      leaveHiding();
      hideIcon();
      currentAction = "targetProgress";
      playAnimation("anim_action_back");
      setPlaybackSpeed(1);
      stopAudio();
      if (audio::AudioSource* a = audio()) {
        a->setClip(searchSound);
        a->play();
      }
    }
  } else {
    // Letting go of Up before the work is done throws the progress away and returns the hero to
    // standing. The alert door below follows the same rule and also brings an icon back.
    if (auto* target = findComponentOn<LevelTargetScript>(levelTarget.get()); target && target->isProgress) {
      target->resetProgress();
      currentAction = "pimStay";
      playAnimation("anim_idle1");
    }
    if (auto* alert = findComponentOn<LevelAlertScript>(levelAlert.get()); alert && alert->isProgress) {
      showIcon(12);
      alert->resetProgress();
      currentAction = "pimStay";
      playAnimation("anim_idle1");
    }
    if (leftKey || rightKey) {
      // A walk key brings the hero out of the shadow: normal playback speed, physics on, and drawn
      // on the hero layer again. This happens before goLeft or goRight, so the walk starts from a
      // normal state.
      if (pimInShadow) {
        setPlaybackSpeed(1);
        leaveHiding();
        setDrawing("hero", 0);
      }
      if (leftKey) goLeft();
      else goRight();
    }
  }
  // Walking comes after the key handling because goLeft and goRight clear their key at a wall, and
  // stepWalking must see that so as not to start a walk.
  stepWalking();
  liftPhases();
  stepScales();
  stepTouchArrival();
}

// Checks its transitions in a fixed order: start, stop, enter a shadow, move. Several can happen
// in one step: letting go beside a shadow takes the hero from "pimWalk" through "pimStay" to
// "pimShadowIn", and a fresh walk already covers its first distance.
void PimScript::stepWalking() {
  const bool walkKey = leftKey || rightKey;
  // Start walking.
  if ((currentAction == "pimStay" || currentAction == "pimInShadow" || currentAction == "pimShadowIn" ||
       currentAction == "pimIdle") &&
      walkKey && !isBusy) {
    pimInShadow = false;
    setBodySimulated(true);
    currentAction = "pimWalk";
    isAnimation = false;  // an idle variant or the step into the shadow is cut short
    setPlaybackSpeed(1);
    playAnimation("anim_walk_side");
    if (audio::AudioSource* a = audio()) {
      // The clip is replaced only when it differs, since the same source also plays the search
      // sound.
      if (a->clip != stepsSound) a->setClip(stepsSound);
      a->setLoop(true);
      a->play();
    }
  }
  // Stop walking.
  if (currentAction == "pimWalk" && !walkKey) {
    stopAudio();
    currentAction = "pimStay";
    playAnimation("anim_idle1");
  }
  // Enter a shadow.
  if (currentAction == "pimStay" && !walkKey && shadowNearPimName == "Shadows" && !isBusy) {
    // The step into the shadow plays at double speed within its 0.4 seconds. The speed stays at 2
    // afterwards, so every way out of the shadow has to set it back to 1.
    setPlaybackSpeed(2);
    enterTimed("pimShadowIn", "anim_shadow_in", 0.4f);
    pimInShadow = true;
    // With simulation off the body takes no part in physics while hidden; leaveHiding or the start
    // of a walk turns it on again.
    setBodySimulated(false);
  }
  // Walking displacement.
  if (currentAction == "pimWalk") {
    Vec3 p = position();
    // At the base speed of 1.6 and a step of 0.02 seconds this is 0.032 units.
    const float step = pimSpeed * engine().time().deltaTime();
    // A wall stops movement only towards its own side, so the hero can always turn round and walk
    // away from it.
    if (lastDirection == "right" && !wallRight) p.x += step;
    if (lastDirection == "left" && !wallLeft) p.x -= step;
    // Walking brings the depth back to 0, for instance after a lift ride, which sets him down at
    // depth 1.
    p.z = 0;
    setPosition(p);
  }
}

// Shrinks the hero as he goes into a passage and grows him as he comes out. The amounts are per
// physics step, not per second, so the total depends on how many steps fit into the action's
// timer. With steps of 0.02 seconds, the 0.3 seconds of stairs give 15 steps: up 0.18 when going
// up, or down 0.075 when going down. A change to showSpeed or a timer must keep shrinking and
// growing in balance.
void PimScript::stepScales() {
  Vec3 s = transform().localScale();
  Vec3 p = position();
  bool moved = false;
  if (currentAction == "pimStairIn") {
    s.x -= showSpeed;
    s.y -= showSpeed;
    p.y += whereToGo == "down" ? -0.005f : 0.012f;
    moved = true;
  } else if (currentAction == "pimGoToExit" || currentAction == "pimLiftIn") {
    s.x -= showSpeed;
    s.y -= showSpeed;
    p.y += 0.012f;
    moved = true;
  } else if (currentAction == "pimStairOut") {
    s.x += showSpeed;
    s.y += showSpeed;
    moved = true;
  } else if (currentAction == "pimLiftOut") {
    s.x += showSpeed;
    s.y += showSpeed;
    p.y -= 0.012f;
    moved = true;
  }
  // Outside the passage actions the transform is not written at all.
  if (!moved) return;
  s.z = 1;
  transform().setLocalScale(s);
  setPosition(p);
}

void PimScript::stepTouchArrival() {
  if (!settings().mobileControl) return;
  if (!cross.get()) return;
  // On touch control the walk ends within 0.2 of the cross. The margin is wider than a normal
  // walking step, so the hero does not stride over the mark and keep going.
  if (std::fabs(position().x - cross->transform().position().x) < 0.2f) stopMove();
}

// ---- walking -----------------------------------------------------------------------------------

void PimScript::stopProgressOnWalk() {
  if (auto* target = findComponentOn<LevelTargetScript>(levelTarget.get()); target && target->isProgress) {
    // upKey has to go as well, or FixedUpdate would start the same work again on its next step.
    upKey = false;
    target->resetProgress();
  }
  if (auto* alert = findComponentOn<LevelAlertScript>(levelAlert.get()); alert && alert->isProgress) {
    upKey = false;
    alert->resetProgress();
  }
}

// Sets leftKey itself, so a call from outside starts a walk that lasts until stopMove, StopWalk, a
// key release or a wall clears the flag. The displacement is left to stepWalking; only facing,
// sound clip and direction are settled here.
void PimScript::goLeft() {
  if (isBusy) return;
  stopProgressOnWalk();
  if (audio::AudioSource* a = audio(); a && a->clip != stepsSound) a->setClip(stepsSound);
  leftKey = true;
  setFacing(true);
  lastDirection = "left";
  // A one-shot animation may have left looping off, and the walk needs it on.
  if (render::SkeletonRenderer* rig = skeleton(); rig && !rig->loop) setLoop(true);
  // Facing has already changed, so the hero turns to the wall but stays standing. Clearing the key
  // keeps stepWalking from starting a walk.
  if (wallLeft) {
    stopAudio();
    leftKey = false;
    currentAction = "pimStay";
    playAnimation("anim_idle1");
  }
}

// The mirror image of goLeft, with its own key and wall flag; a change to one usually belongs in
// the other.
void PimScript::goRight() {
  if (isBusy) return;
  stopProgressOnWalk();
  if (audio::AudioSource* a = audio(); a && a->clip != stepsSound) a->setClip(stepsSound);
  rightKey = true;
  setFacing(false);
  lastDirection = "right";
  if (render::SkeletonRenderer* rig = skeleton(); rig && !rig->loop) setLoop(true);
  if (wallRight) {
    stopAudio();
    rightKey = false;
    currentAction = "pimStay";
    playAnimation("anim_idle1");
  }
}

// Changes only the picture; currentAction and the timer go on as they were.
void PimScript::resetAction() { playAnimation("anim_idle1"); }

// Sets "pimStay" directly, so the stop transition in stepWalking no longer applies and the
// animation stays as it is. stopMove below takes the other way: it clears the keys and lets
// stepWalking end the walk with the idle pose and silence.
void PimScript::StopWalk() {
  stopAudio();
  leftKey = rightKey = false;
  currentAction = "pimStay";
}

void PimScript::stopMove() {
  hideCross();
  leftKey = rightKey = false;
}

// Turns a touched point into a held walk key: left if the cross lies to the left of the hero,
// right otherwise, including the same x. The opposite key is cleared so that a new point can
// reverse the walk. stepTouchArrival ends it near the cross.
void PimScript::newCross() {
  if (audio::AudioSource* a = audio(); a && a->clip != stepsSound) a->setClip(stepsSound);
  if (!cross.get()) return;
  bool wall = false;
  if (cross->transform().position().x < position().x) {
    setFacing(true);
    lastDirection = "left";
    leftKey = true;
    rightKey = false;
    wall = wallLeft;
  } else {
    setFacing(false);
    lastDirection = "right";
    rightKey = true;
    leftKey = false;
    wall = wallRight;
  }
  // A wall on that side makes the point unreachable, so the cross and both keys are dropped before
  // a walk begins.
  if (wall) {
    hideCross();
    leftKey = rightKey = false;
    currentAction = "pimStay";
  }
}

void PimScript::littleMove() {
  // A nudge left and straight back: the body takes the transform at the next step, so it ends
  // where it was.
  Vec3 p = position();
  setPosition({p.x - 0.1f, p.y, p.z});
  setPosition(p);
}

// Hands control back after something held the hero busy. The body's simulation is not touched, so
// whoever switched it off must switch it on. With clearNear the object beside him is forgotten
// too, and its icon goes.
void PimScript::UnFreezePim(bool clearNear) {
  hacker_kit_opened = false;
  isBusy = false;
  currentAction = "pimStay";
  playAnimation("anim_idle1");
  if (clearNear) removeObjectNearPim();
}

void PimScript::removeObjectNearPim() {
  // While hidden, the hero keeps the object beside him and its icon.
  if (pimInShadow) return;
  objectNearPim.reset();
  objectNearPimName = "none";
  hideIcon();
}

// ---- walls --------------------------------------------------------------------------------------

void PimScript::OnCollisionEnter2D(pim::Collider2D& other) {
  GameObject& go = other.gameObject();
  if (go.name() == "wall" || go.compareTag("Sidedoor")) {
    // The side is read from the centres: a wall at x 3 with the hero at x 4 sets wallLeft. A busy
    // hero sets neither flag, since contacts made while an action moves him are not his own
    // walking.
    const float x = go.transform().position().x;
    if (x < position().x && !isBusy) wallLeft = true;
    if (x > position().x && !isBusy) wallRight = true;
    currentAction = "pimStay";
    if (settings().mobileControl) {
      stopMove();
      playAnimation("anim_idle1");
      stopAudio();
    }
    return;
  }
  if (go.compareTag("Turret")) {
    // The turret decides whether the hero stands on the side from which he can kick it. A failed
    // call or an answer that is not a boolean counts as no, and the type is checked before the
    // value is read.
    Json right;
    if (links::call(&go, "TurretScript", "CheckPimRightSide", Json::array({position().x}), &right) &&
        right.is_boolean() && right.get<bool>()) {
      // The turret is kept as the object nearby, so it is still known when the 0.3 second kick
      // ends in SwitchAnim.
      objectNearPim.set(&go, go.name());
      stopAudio();
      isBusy = true;
      enterTimed("pimKick", "anim_attack_side", 0.3f);
      setDrawing("foreground", 1);
    }
  }
}

void PimScript::OnCollisionExit2D(pim::Collider2D& other) {
  GameObject& go = other.gameObject();
  if (go.name() == "wall" || go.compareTag("Sidedoor")) {
    // Unlike the contact above, leaving a wall counts even while busy, so a flag is not kept from
    // a wall the hero has already left.
    const float x = go.transform().position().x;
    if (x < position().x) wallLeft = false;
    if (x > position().x) wallRight = false;
  }
}

// ---- costumes -----------------------------------------------------------------------------------

void PimScript::changeSkin(int n) {
  GlobalGameSettings& g = settings();
  analytics::sendCostumeUsed(n, g.currentLevelNumber);
  if (render::SkeletonRenderer* rig = skeleton()) rig->skin = "skin" + std::to_string(n);
  // The old effects go first, since clearing them after setCostumePerk would wipe out the new
  // perk. It also puts pimSpeed back to 1.6, so changing costumes does not pile up factors:
  // costume 2 gives 1.68 and costume 28 gives 1.76.
  clearAllEffects();
  setCostumePerk(g, n);
  if (n == 2) pimSpeed *= 1.05f;
  if (n == 28) pimSpeed *= 1.10f;
}

void PimScript::changeHat(int n) {
  pim::log::info("hat " + std::to_string(n));
  // Hats are changed on the object that carries the skeleton, and nothing happens if it has no
  // ChangeSkeletonElements.
  GameObject* go = pimSkeleton.get() ? pimSkeleton.get() : &gameObject();
  if (auto* hats = go->getComponent<ChangeSkeletonElements>()) hats->changeHat(n);
}

// Resets the walking speed and the suit effects in the settings. elevatorSpeed is not part of this
// and keeps its trophy factors.
void PimScript::clearAllEffects() {
  pimSpeed = 1.6f;
  settings().clearSuitsEffects();
}

// Multiplies the current speeds, so it has to run once after a costume is set; a second call would
// apply the factors again. Only trophies of the running season count. In Japan two bonuses can
// combine, giving 1.3 * 1.3 = 1.69 times the lift speed.
void PimScript::setTrophyEffect() {
  GlobalGameSettings& g = settings();
  if (g.currentGameSeason == "france") {
    if (g.checkTrophyInSlots(1)) pimSpeed *= 1.05f;
    if (g.checkTrophyInSlots(3)) elevatorSpeed *= 1.2f;
  } else if (g.currentGameSeason == "russia") {
    if (g.checkTrophyInSlots(7)) elevatorSpeed *= 1.25f;
  } else if (g.currentGameSeason == "japan") {
    if (g.checkTrophyInSlots(12)) elevatorSpeed *= 1.3f;
    if (g.skin16Rocker) elevatorSpeed *= 1.3f;
  }
}

// Looks for item 4 in the three slots and returns -1 if none holds it. With several, the highest
// slot wins, because the loop does not stop at the first.
int PimScript::getShockerSlotNumber() {
  int slot = -1;
  for (int i = 0; i < 3; ++i)
    if (settings().currentEquippedItemsInSlot[static_cast<size_t>(i)] == 4) slot = i;
  return slot;
}

// True only when three things hold together: the level has no pimShadow object, no slot holds item
// 4, and pimWithShocker was not set earlier in the game.
bool PimScript::CheckPimAsSecurity() {
  return !pimShadow.get() && getShockerSlotNumber() < 0 && !settings().pimWithShocker;
}

// Returns the horizontal distance to a point in front of the hero, or -1 when it is behind him or
// at the same x. Facing left at x 5, a point at x 3 gives 2; facing right, the same point gives
// -1. Height is ignored, and callers must treat a negative result as "not ahead".
float PimScript::checkGuardPosition(pim::Vec3 point) {
  const float x = position().x;
  if (lastDirection == "left" && point.x < x) return x - point.x;
  if (lastDirection == "right" && point.x > x) return point.x - x;
  return -1;
}

// ---- capture and reset --------------------------------------------------------------------------

void PimScript::ResetPim() {
  if (auto* c = findComponentOn<CrossScript>(cross.get())) c->showCross(0, 0, 0);
  pimCatched = false;
  isBusy = false;
  // With "pimIdle" and isAnimation set, the hero leaves this state through frameActionTimer and
  // SwitchAnim, or sooner if a walk key is pressed.
  isAnimation = true;
  stopAudio();
  setBodySimulated(true);
  currentAction = "pimIdle";
  playAnimation("anim_idle1");
  if (sceneIs("Level0")) {
    auto* tweens = engine().system<tween::TweenSystem>();
    render::SkeletonRenderer* rig = skeleton();
    // Without a tween system or a skeleton the blink is left out and the hero goes straight to his
    // normal layer at the end.
    if (tweens != nullptr && rig != nullptr) {
      // A blink: alpha 0 → 1 in 0.1 s, ten times back and forth, then once more to full.
      pim::ComponentRef<render::SkeletonRenderer> ref(rig);
      auto tint = [ref](float a) {
        if (auto* r = ref.get()) r->color = {1, 1, 1, a};
      };
      pim::ComponentRef<PimScript> self(this);
      // The alive token ties the tween to the hero's lifetime. The second tween is started from
      // the first one's completion, so the two never write the colour at the same time.
      tweens->tweens()
          .value(0, 1, 0.1f, tint)
          .setEase(tween::Ease::Linear)
          .setLoops(10, tween::LoopType::Yoyo)
          .setAliveToken(lifeToken().watch())
          .onComplete([self, tint, tweens] {
            if (!self.get()) return;
            tweens->tweens()
                .value(0, 1, 0.1f, tint)
                .setAliveToken(self->lifeToken().watch())
                .onComplete([self] {
                  if (PimScript* p = self.get()) p->setDrawing("hero", 0);
                });
          });
      // The hero layer is set when the blink has finished, so the common ending below must not run
      // now.
      return;
    }
  }
  setDrawing("hero", 0);
}

// ---- checkpoints --------------------------------------------------------------------------------

void PimScript::writeEventForRewind(std::string /*objectName*/, std::string /*objectTag*/) {
  // Keeps the hero's position only, and only while recOn is set. Each call adds an entry, even for
  // the same spot.
  if (recOn) checkPointsVec.push_back(position().xy());
}

void PimScript::startRewind() {
  links::warnOnce("hero.startRewind", "hero: the older rewind mode is not part of this build; startRewind ignored");
}

void PimScript::RestoreUsedGadgets(std::vector<int> amount) {
  if (Inventory::Instance == nullptr) return;
  // The amounts are matched to slots by index, while the gadget ids come from the copy made in
  // Start. A shorter list leaves the remaining slots alone: with two entries the third slot is not
  // touched. Slots that began empty are skipped.
  for (size_t i = 0; i < 3 && i < amount.size(); ++i) {
    int id = startingGadgets[i];
    if (id <= 0) continue;
    Inventory::Instance->SetGadgetAmount(id, amount[i], "Restore Used Gadgets", "Gameplay");
    // The gadget is put back into its slot as well, since using up the last one may have emptied
    // it.
    Inventory::Instance->SetGadgetSlotGadget(static_cast<int>(i), id, "Restore Used Gadgets", "Gameplay");
  }
  // Once the inventory is right, the first live gadget bar found is told to redraw its slots. This
  // comes last so that it reads the restored amounts.
  for (GameObject* go : engine().allObjects())
    if (!go->isDestroyed() && go->getComponent("GadgetBar")) {
      links::call(go, "GadgetBar", "SetGadgetSlots");
      break;
    }
}

}  // namespace pim::game
