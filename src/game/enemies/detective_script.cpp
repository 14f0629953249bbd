/*
 * Runs the detective as a state machine whose state is the string currentAction. GetReady starts a
 * countdown; when it ends he drops in, then alternates walking and standing, following the hero's
 * recorded route through stairs and lifts. Update runs the timers and the sight check, SwitchAnim
 * picks the next state when a one-shot timer ends, FixedUpdate moves him, and the trigger
 * callbacks choose passages and turn him at walls. Stairs and lifts share stairExitCoor, whereToGo
 * and currentPoint, so one passage must finish before another begins. restartDetective returns him
 * to the hidden state with the values saved in Start.
 */
#include "game/enemies/detective_script.h"

#include <cmath>

#include "game/enemies/enemy_script.h"
#include "game/hero/elevator_script.h"
#include "game/hero/hero_links.h"
#include "game/hero/level_calls.h"
#include "game/hero/remove_detective_point.h"
#include "game/hero/stairs_script.h"
#include "game/hero/top_bar.h"
#include "game/state/global_game_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/skeleton_renderer.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(DetectiveScript)

namespace {
GlobalGameSettings& settings() { return GlobalGameSettings::SharedInstance(); }
const Vec3 kHiddenPosition{-4.2f, 20.0f, 0.0f};
const Vec3 kShadowParked{0.0f, 10.0f, 0.0f};
constexpr float kStairDoorHeight = 0.7f;
}  // namespace

// ---- start-up ----------------------------------------------------------------------------

void DetectiveScript::Start() {
  // Kept as the landing spot: SwitchAnim puts him back here when he drops in, even after a restart
  // has moved him to the hidden position.
  startPosition = transform().localPosition();
  GlobalGameSettings& g = settings();
  // A matching trophy lengthens the countdown, for example from 10 s to 12 s with the 0.2 case.
  // This must come before hideTimer and startHideStopTime are set, so both include the bonus and a
  // restart does not add it twice.
  if (g.currentGameSeason == "france" && g.checkTrophyInSlots(9)) hideStopTime += hideStopTime * g.detectiveTimerCoef;
  else if (g.currentGameSeason == "russia" && g.checkTrophyInSlots(9))
    hideStopTime += hideStopTime * g.detectiveTimerCoef2;
  else if (g.currentGameSeason == "japan" && g.checkTrophyInSlots(1)) hideStopTime += hideStopTime * 0.2f;
  if (!detectiveShadow) detectiveShadow = engine().findIncludingInactive("detectiveShadow");
  body_ = gameObject().getComponent<Rigidbody2D>();
  anim_ = gameObject().getComponent<render::SkeletonRenderer>();
  audio_ = gameObject().getComponent<audio::AudioSource>();
  if (hero_.bind(engine())) pim = hero_.object();
  currentPoint = 1;
  idleTimer = idleStopTime;
  hideTimer = hideStopTime;
  currentAction = "hide";
  see = "front";
  setSimulated(false);
  // Out of play he shows the first frame of his arrival, which draws nothing.
  if (anim_) {
    anim_->setAnimation("anim _appear", true);
    anim_->timeScale = 0;
  }
  // Snapshot for restartDetective, needed because play changes the direction, the sensor and the
  // route.
  startHideStopTime = hideStopTime;
  startDirection = direction;
  startWherePimToGo = wherePimToGo;
  startSensor = sensor;
  startCheckPoints = checkPoints;
  if (!sensor)
    links::warnOnce("detective-sensor/" + gameObject().name(),
                    "DetectiveScript on \"" + gameObject().name() + "\": no start sensor zone; he sees nothing until he walks into one");
  // Update and FixedUpdate do nothing until this is set, so they cannot run on unbound components
  // or unset timers.
  started_ = true;
}

// ---- helpers ------------------------------------------------------------------------------

void DetectiveScript::setAnim(const char* name, bool loop) {
  if (anim_) anim_->setAnimation(name, loop);
}

void DetectiveScript::setLayer(const char* layer, int order) { showRenderer(&gameObject(), layer, order); }

void DetectiveScript::setSimulated(bool on) {
  if (body_ && body_->simulated() != on) body_->setSimulated(on);
}

void DetectiveScript::setKinematic(bool on) {
  if (body_) body_->setIsKinematic(on);
}

bool DetectiveScript::kinematic() const { return body_ && body_->isKinematic(); }

void DetectiveScript::turnToHero() {
  // Compares world x; a hero at exactly the same x counts as being on the right.
  const bool left = hero_.position().x < transform().position().x;
  direction = left ? "left" : "right";
  if (anim_) anim_->flipX = left;
}

bool DetectiveScript::routeEntryIs(const std::string& name) const {
  // currentPoint counts from 1, so 1 reads checkPoints[0]. Once it passes the end no name matches,
  // and he takes no further passage until the route grows.
  return currentPoint >= 1 && static_cast<size_t>(currentPoint) <= checkPoints.size() &&
         checkPoints[static_cast<size_t>(currentPoint - 1)] == name;
}

TopBar* DetectiveScript::topBar() const {
  if (TopBar::Instance == nullptr)
    links::warnOnce("detective/topbar", "DetectiveScript: no top bar in this run; the alarm countdown is not shown");
  return TopBar::Instance;
}

void DetectiveScript::playSoundByName(const char* name) {
  // The sound board lives across scenes; without one the detective plays the clip himself.
  if (findObjectWithComponent(engine(), "SoundsCollectionsScript")) playBoardSound(engine(), "DetectiveScript", name);
  else playClip(name);
}

void DetectiveScript::playClip(const std::string& clip) {
  if (audio_ && !clip.empty()) audio_->playOneShot(clip);
}

Vec3 DetectiveScript::exitOf(GameObject& passage, GameObject* exit) const {
  if (!exit) {
    links::warnOnce("detective/exit/" + passage.name(),
                    "DetectiveScript: \"" + passage.name() + "\" names no exit; he stays where he is");
    // His own position as the exit makes the height comparison in the callers come out as "up".
    return transform().position();
  }
  return exit->transform().position();
}

namespace {
// Null goes in and null comes out, so callers can pass an empty reference's get() directly.
StairsScript* stairsOf(GameObject* go) { return go ? go->getComponent<StairsScript>() : nullptr; }
ElevatorScript* liftOf(GameObject* go) { return go ? go->getComponent<ElevatorScript>() : nullptr; }
}  // namespace

// ---- the alarm ----------------------------------------------------------------------------

void DetectiveScript::GetReady() {
  currentAction = "ready";
  if (TopBar* bar = topBar()) bar->ShowAlarmBox();
  GlobalGameSettings& g = settings();
  // Both reductions are taken from the base 0.6, so they add up rather than compound: with a
  // coefficient of 0.2 and both active, the speed is 0.6 - 0.12 - 0.12 = 0.36. Resetting the base
  // first keeps repeated calls from slowing him further.
  enemySpeed = 0.6f;
  if (g.currentGameSeason == "france" && g.checkTrophyInSlots(13)) enemySpeed -= 0.6f * g.detectiveSpeedSpeedCoef;
  if (g.skin12IndianDetectiveSpeed) enemySpeed -= 0.6f * g.detectiveSpeedSpeedCoef;
}

void DetectiveScript::detectiveStop() {
  if (TopBar* bar = topBar()) bar->HideAlarmBox(false);
  enemySpeed = 0;
  // A one-shot timer still running will end in SwitchAnim, which has no branch for "stop", so it
  // cannot restart him.
  currentAction = "stop";
  setAnim("anim _idle");
  see = "front";
}

void DetectiveScript::restartDetective() {
  if (GameObject* shadow = detectiveShadow.get()) shadow->transform().setPosition(kShadowParked);
  if (TopBar* bar = topBar()) bar->HideAlarmBox(false);
  // A passage he was using is given back, or it would stay taken for the rest of the level.
  if (StairsScript* stairs = stairsOf(stairGoIn.get())) stairs->setBusy(false);
  if (ElevatorScript* lift = liftOf(liftGoIn.get())) lift->setBusy("none");
  // Cleared after the release above, which needs these references to find the passage.
  stairGoIn.reset();
  liftGoIn.reset();
  transform().setLocalPosition(kHiddenPosition);
  // A restart in the middle of a stair passage would otherwise keep him shrunk.
  transform().setLocalScale({1, 1, 1});
  // Restored before hideTimer is reloaded from it further down.
  hideStopTime = startHideStopTime;
  direction = startDirection;
  wherePimToGo = startWherePimToGo;
  sensor = startSensor;
  checkPoints = startCheckPoints;
  setAnim("anim _idle");
  setAnim("anim _appear");
  // Freezes the arrival animation on its first frame; SwitchAnim sets the scale back to 1 when he
  // drops in.
  if (anim_) anim_->timeScale = 0;
  hideRenderer(warningSprite.get());
  hideRenderer(alertSprite.get());
  currentPoint = 1;
  idleTimer = idleStopTime;
  hideTimer = hideStopTime;
  // Cancels a pending one-shot timer, which would otherwise call SwitchAnim after the reset.
  isAnimation = false;
  isElevated = false;
  currentAction = "hide";
  see = "front";
  setKinematic(false);
  setSimulated(false);
}

// ---- route --------------------------------------------------------------------------------

bool DetectiveScript::CheckSameStair(std::string str2) {
  if (checkPoints.empty()) return true;
  const std::string& last = checkPoints.back();
  // The two ends of a pair are recognised by their last character alone: after "a3", adding "b3"
  // removes "a3" and adds nothing. Passages that are not a pair therefore need different final
  // characters.
  if (!last.empty() && !str2.empty() && last.back() == str2.back()) {
    // The other end of the pair he just took: the hero went back the way he came.
    checkPoints.pop_back();
    return false;
  }
  return true;
}

void DetectiveScript::addCheckPoint(std::string pointName) {
  if (CheckSameStair(pointName)) checkPoints.push_back(pointName);
}

// ---- walking ------------------------------------------------------------------------------

void DetectiveScript::startWalk() {
  // The passage taken last stays reserved while he steps out and stands, and is given back here
  // when he walks again.
  if (StairsScript* stairs = stairsOf(stairGoIn.get())) stairs->setBusy(false);
  if (ElevatorScript* lift = liftOf(liftGoIn.get())) lift->setBusy("none");
  stairGoIn.reset();
  liftGoIn.reset();
  currentAction = "walk";
  setAnim("anim _walk_side");
  // A sideways value in see is what lets checkSight notice a hero ahead of him; standing states
  // set "front" instead.
  see = direction = wherePimToGo;
  if (anim_) anim_->flipX = direction == "left";
}

void DetectiveScript::stopWalk() {
  currentAction = "stay";
  setAnim("anim _idle");
  see = "front";
  // This flip lasts until the next startWalk, which takes its direction from wherePimToGo.
  direction = direction == "left" ? "right" : "left";
}

void DetectiveScript::startWarning() {
  currentAction = "warning";
  setAnim("anim _attention_yellow");
  // The hero has this long to leave the zone before SwitchAnim looks again.
  animationTimer = 0.9f;
  isAnimation = true;
  turnToHero();
  showRenderer(warningSprite.get(), "screens", 6);
}

void DetectiveScript::calm() {
  currentAction = "stay";
  setAnim("anim _idle");
  see = "front";
  hideRenderer(warningSprite.get());
}

void DetectiveScript::catchHero() {
  // Also ends further checks, since checkSight ignores both touch and sight once gameover is set.
  settings().gameover = true;
  hero_.setFlag(HeroView::detectiveCatch, true);
  playClip(radioSound);
  hideRenderer(warningSprite.get());
  showRenderer(alertSprite.get(), "screens", 6);
}

// ---- end of the one-shot timer ----------------------------------------------------------------

void DetectiveScript::SwitchAnim() {
  // Update clears isAnimation before calling this, so a branch that starts another timed step must
  // set both animationTimer and isAnimation again. States without a branch simply let the timer
  // end.
  const std::string state = currentAction;
  if (state == "prepareToFall") {
    setSimulated(true);
    if (anim_) anim_->timeScale = 1;
    currentAction = "fallDown";
    setAnim("anim _idle");
    setAnim("anim _appear", true);
    animationTimer = 1.4f;
    isAnimation = true;
    playSoundByName("detectiveIncomingSound");
    transform().setLocalPosition(startPosition);
    setLayer("hero", -1);
  } else if (state == "fallDown") {
    startWalk();
  } else if (state == "warning") {
    // Second look after the yellow warning. If the hero is still there, a further 0.2 s follows
    // before the last look, so he has about 1.1 s in all to get away.
    if (sensor && sensor->pimHereForDetective) {
      currentAction = "palert";
      animationTimer = 0.2f;
      isAnimation = true;
      hideRenderer(warningSprite.get());
    } else {
      calm();
    }
  } else if (state == "palert") {
    if (sensor && sensor->pimHereForDetective) {
      currentAction = "alert";
      setAnim("anim _warning_red");
      catchHero();
      setLayer("hero", 2);
    } else {
      calm();
    }
  } else if (state == "goStairIn") {
    // Out on the far floor, where the hero steps out too: stair doors stand that high above it.
    transform().setPosition({stairExitCoor.x, stairExitCoor.y - kStairDoorHeight, 1});
    currentAction = "goStairOut";
    setAnim("anim _door_out");
    animationTimer = 0.4f;
    isAnimation = true;
  } else if (state == "goStairOut") {
    // Ends the scripted movement that began in takeStairs, where simulation was switched off.
    setSimulated(true);
    // Shrinking and growing run a varying number of physics steps, so the scale is set exactly
    // instead of trusting the sums to cancel.
    transform().setLocalScale({1, 1, 1});
    setLayer("hero", -1);
    currentAction = "stay";
    setAnim("anim _idle");
  } else if (state == "waitForLiftDoors") {
    currentAction = "liftIn";
    setLayer("background", -1);
    if (anim_) anim_->flipX = false;
    // Kinematic for the whole ride, until liftOut ends; checkSight also reads this flag and skips
    // the touch test while it is set.
    setKinematic(true);
    const Vec3 p = transform().position();
    transform().setPosition({stairExitCoor.x, p.y + 0.15f, 1});
    setAnim("anim _door_in");
    animationTimer = 0.4f;
    isAnimation = true;
    // For a lift the route advances as he steps in, while takeStairs advances it as soon as the
    // stairs are taken.
    ++currentPoint;
  } else if (state == "liftIn") {
    readyToElevate();
  } else if (state == "liftOut") {
    setKinematic(false);
    setLayer("hero", -1);
    currentAction = "stay";
    setAnim("anim _idle");
  }
}

void DetectiveScript::readyToElevate() {
  if (ElevatorScript* lift = liftOf(liftGoIn.get())) lift->CloseDoors("detective");
  currentAction = "readyToElevate";
  setAnim("anim _idle");
  // Counted down by elevatorStep rather than by the one-shot timer, so the ride starts from the
  // physics step.
  timerWaitForLiftDoors = 0.6f;
}

// ---- passages -----------------------------------------------------------------------------

void DetectiveScript::takeStairs(GameObject& stairs) {
  StairsScript* script = stairsOf(&stairs);
  // The script is used without a null check: the caller must pass an object that has a
  // StairsScript, as OnTriggerStay2D does.
  stairExitCoor = exitOf(stairs, script->exitStair.get());
  script->setBusy(true);
  stairGoIn = &stairs;
  // Leaves "stay" as the state, so the stair state has to be set after this call.
  stopWalk();
  ++currentPoint;
  // Going down, he moves behind the scenery at once; going up, FixedUpdate changes the layer
  // halfway through the animation.
  if (stairExitCoor.y < transform().position().y) {
    whereToGo = "down";
    setLayer("background", 0);
  } else {
    whereToGo = "up";
  }
  const Vec3 p = transform().position();
  // Takes the exit's x but keeps his own height; SwitchAnim moves him to the far floor once the
  // animation ends.
  transform().setPosition({stairExitCoor.x, p.y, 1});
  setSimulated(false);
  currentAction = "goStairIn";
  setAnim("anim _door_in");
  animationTimer = 0.4f;
  isAnimation = true;
  stairLayerSwitched_ = false;
}

void DetectiveScript::takeLift(GameObject& lift) {
  ElevatorScript* script = liftOf(&lift);
  liftGoIn = &lift;
  // Remembered so that elevatorStep can open the doors at the far end when the ride is over.
  exitLift_ = script->exitLift.get();
  stairExitCoor = exitOf(lift, exitLift_.get());
  script->OpenDoors();
  objectNearDetectiveName = lift.tag();
  // A detective who was waiting has already stopped, and a second stopWalk would flip his
  // direction back.
  if (currentAction != "wairForElevator") stopWalk();
  whereToGo = stairExitCoor.y < transform().position().y ? "down" : "up";
  const Vec3 p = transform().position();
  transform().setPosition({stairExitCoor.x, p.y, p.z});
  currentAction = "waitForLiftDoors";
  animationTimer = 0.3f;
  isAnimation = true;
  // Held until startWalk or restartDetective sets it to "none" again.
  script->setBusy("detective");
}

void DetectiveScript::OnTriggerEnter2D(Collider2D& other) {
  GameObject& go = other.gameObject();
  if (go.compareTag("remove_by_detective")) {
    if (auto* opener = go.getComponent<RemoveDetectivePoint>()) opener->openDoors();
    else links::warnOnce("detective/opener/" + go.name(), "DetectiveScript: \"" + go.name() +
                                                              "\" is tagged remove_by_detective but has no RemoveDetectivePoint");
  } else if (go.compareTag("Sensors")) {
    // The zone he last entered becomes the one checkSight and SwitchAnim consult for the hero.
    if (auto* zone = go.getComponent<EnemiesSensorScript>()) sensor.set(zone, go.name());
  } else if (go.compareTag("Elevators")) {
    const std::string& s = currentAction;
    ElevatorScript* lift = liftOf(&go);
    // He waits only at the lift that is next on his route, and not when he is already waiting or
    // inside one.
    if (lift && routeEntryIs(go.name()) && lift->someOneInLift == "pim" && s != "wairForElevator" && s != "liftIn" &&
        s != "readyToElevate") {
      objectNearDetective = &go;
      stopWalk();
      currentAction = "wairForElevator";
    }
  }
  // A wall may be reported as a trigger or as a collision; both end in the same handling.
  if (go.name() == "wall") OnCollisionEnter2D(other);
}

void DetectiveScript::OnTriggerStay2D(Collider2D& other) {
  GameObject& go = other.gameObject();
  const bool stairs = go.compareTag("Stairs");
  const bool lift = !stairs && go.compareTag("Elevators");
  if (!stairs && !lift) return;
  // Only a walking or standing detective takes a passage or turns at it.
  if (currentAction != "walk" && currentAction != "stay" && currentAction != "wairForElevator") return;
  // Updated on each contact step, so a passage that was taken at first is tried again while he
  // still overlaps it.
  objectNearDetective = &go;
  objectNearDetectiveName = go.tag();
  StairsScript* stairScript = stairs ? stairsOf(&go) : nullptr;
  ElevatorScript* liftScript = lift ? liftOf(&go) : nullptr;
  if (!stairScript && !liftScript) return;
  // He turns the way the hero went from here (a passage the hero never used says nothing).
  const std::string& way = stairScript ? (rewind ? stairScript->whereToExit : stairScript->wherePimToGo)
                                       : (rewind ? liftScript->whereToExit : liftScript->wherePimToGo);
  // Done before the route test, so passages that are not the next entry still steer him.
  if (!way.empty()) direction = wherePimToGo = way;
  if (!routeEntryIs(go.name())) return;
  // Taking the passage changes currentAction, and the state test above then ignores further
  // contact until he is out.
  if (stairScript && !stairScript->isBusy) takeStairs(go);
  else if (liftScript && liftScript->someOneInLift == "none") takeLift(go);
}

void DetectiveScript::OnTriggerExit2D(Collider2D& other) {
  GameObject& go = other.gameObject();
  if (go.compareTag("Stairs")) {
    objectNearDetective.reset();
    objectNearDetectiveName = "none";
  } else if (go.compareTag("Elevators")) {
    log::info("закрываем лифт детектив");
    if (ElevatorScript* lift = liftOf(&go)) lift->CloseDoors("detective");
    objectNearDetective.reset();
    objectNearDetectiveName = "none";
  }
  if (go.name() == "wall") OnCollisionExit2D(other);
}

void DetectiveScript::OnCollisionEnter2D(Collider2D& other) {
  if (other.gameObject().name() != "wall") return;
  const float wx = other.gameObject().transform().position().x, x = transform().position().x;
  if (wx < x) {
    wallLeft = true;
    stopWalk();
    // Must be set before startWalk, which copies it into direction and see.
    wherePimToGo = "right";
    startWalk();
  } else if (wx > x) {
    wallRight = true;
    stopWalk();
    wherePimToGo = "left";
    startWalk();
  }
}

void DetectiveScript::OnCollisionExit2D(Collider2D& other) {
  if (other.gameObject().name() != "wall") return;
  const float wx = other.gameObject().transform().position().x, x = transform().position().x;
  // The side is worked out from the positions again, so leaving one wall does not clear the flag
  // for the other.
  if (wx < x) wallLeft = false;
  else if (wx > x) wallRight = false;
}

// ---- physics steps ------------------------------------------------------------------------

void DetectiveScript::elevatorStep() {
  const float dt = engine().time().deltaTime();
  if (currentAction == "readyToElevate") {
    timerWaitForLiftDoors -= dt;
    if (timerWaitForLiftDoors <= 0) {
      // The shadow makes the journey in his place, while he himself stays at the entry until it
      // arrives. The 0.5 added here matches the 0.5 taken off the exit height on arrival.
      if (GameObject* shadow = detectiveShadow.get()) {
        const Vec3 p = transform().position();
        shadow->transform().setPosition({p.x, p.y + 0.5f, p.z});
      }
      isElevated = true;
      currentAction = "elevating";
    }
  } else if (currentAction == "readyToLiftOut") {
    timerWaitForLiftDoors -= dt;
    if (timerWaitForLiftDoors <= 0) {
      transform().setPosition({stairExitCoor.x, stairExitCoor.y - 0.4f, 1});
      currentAction = "liftOut";
      setAnim("anim _door_out");
      animationTimer = 0.4f;
      isAnimation = true;
      setLayer("foreground", 0);
    }
  }
  // Not part of the chain above, so the first movement happens in the same step that ends the
  // wait.
  if (!isElevated) return;
  GameObject* shadow = detectiveShadow.get();
  // Without a shadow the ride ends on this first step, through the !shadow test below.
  Vec3 s = shadow ? shadow->transform().position() : transform().position();
  const float step = elevatorSpeed * dt;
  s.y += whereToGo == "down" ? -step : step;
  s.x = transform().position().x;
  if (shadow) shadow->transform().setPosition(s);
  // Arrival is a limit to reach or pass, not an exact match, so a long step cannot miss it: going
  // up to 3.0, any height from 2.95 counts.
  const bool arrived = whereToGo == "down" ? s.y <= stairExitCoor.y + 0.05f : s.y >= stairExitCoor.y - 0.05f;
  if (std::fabs(s.y - stairExitCoor.y) < 0.05f || arrived || !shadow) {
    isElevated = false;
    if (ElevatorScript* lift = liftOf(liftGoIn.get())) lift->EndLoop();
    const Vec3 p = transform().position();
    transform().setPosition({p.x, stairExitCoor.y - 0.5f, 1});
    if (shadow) shadow->transform().setPosition(kShadowParked);
    // Gives the far doors, opened below, 0.6 s before he steps out.
    timerWaitForLiftDoors = 0.6f;
    currentAction = "readyToLiftOut";
    playClip(blinkSound);
    if (ElevatorScript* exit = liftOf(exitLift_.get())) exit->OpenDoors();
  }
}

void DetectiveScript::FixedUpdate() {
  if (!started_) return;
  const float dt = engine().time().deltaTime();
  if (currentAction == "walk") {
    Vec3 p = transform().position();
    const float step = enemySpeed * dt;
    // A wall flag blocks movement towards that side until the contact ends.
    if (direction == "right" && !wallRight) p.x += step;
    else if (direction == "left" && !wallLeft) p.x -= step;
    transform().setPosition(p);
  } else if (currentAction == "goStairIn") {
    Vec3 s = transform().localScale();
    // This and the height change are fixed amounts per physics step, not scaled by dt, so changing
    // the step rate changes how far he shrinks and rises: 20 steps going up add 0.24.
    transform().setLocalScale({s.x - showSpeed, s.y - showSpeed, 1});
    Vec3 p = transform().position();
    p.y += whereToGo == "down" ? -0.005f : 0.012f;
    transform().setPosition(p);
    // Halfway through the 0.4 s animation; the flag makes the layer change happen once per
    // passage.
    if (animationTimer < 0.2f && !stairLayerSwitched_) {
      stairLayerSwitched_ = true;
      setLayer("background", 0);
    }
  } else if (currentAction == "goStairOut") {
    Vec3 s = transform().localScale();
    transform().setLocalScale({s.x + showSpeed, s.y + showSpeed, 1});
  } else if (currentAction == "wairForElevator") {
    ElevatorScript* lift = liftOf(objectNearDetective.get());
    // Walking again lets the contact handler take the lift now that it is free.
    if (lift && lift->someOneInLift == "none") startWalk();
  } else if (currentAction == "liftIn") {
    Vec3 p = transform().position();
    transform().setPosition({p.x, p.y + 0.005f, p.z});
  } else if (currentAction == "liftOut") {
    Vec3 p = transform().position();
    transform().setPosition({p.x, p.y - 0.012f, p.z});
  }
  elevatorStep();
}

// ---- every frame --------------------------------------------------------------------------

void DetectiveScript::checkSight() {
  GlobalGameSettings& g = settings();
  EnemiesSensorScript* zone = sensor.get();
  // With no zone or no hero bound he can neither touch nor see.
  if (!zone || !hero_) return;
  const float timeScale = engine().time().timeScale();
  const Vec3 h = hero_.position(), p = transform().position();
  // Touch: only once he is in play (walking, standing, yellow or on his way through passages).
  const bool inPlay = currentAction != "hide" && currentAction != "ready" && currentAction != "prepareToFall" &&
                      currentAction != "stop" && currentAction != "alert";
  // Distance is measured along x alone, so the zone test has to rule out a hero on another floor.
  // The time scale must be exactly 1, which excludes a paused or slowed game.
  if (inPlay && std::fabs(h.x - p.x) < 0.7f && zone->pimHere && !kinematic() && timeScale == 1.0f && !g.gameover) {
    log::info("Detective touched!");
    stopWalk();
    turnToHero();
    // A warning timer may still be running; SwitchAnim has no branch for "alert", so the hero is
    // not caught twice.
    currentAction = "alert";
    setAnim("anim _warning_red");
    setLayer("foreground", 0);
    catchHero();
    return;
  }
  if (!zone->pimHereForDetective || g.gameover) return;
  if (currentAction == "walk" && timeScale == 1.0f) {
    // Walking, he notices a hero on the side he faces; standing, he notices one on either side.
    if ((see == "left" && h.x < p.x) || (see == "right" && h.x > p.x)) startWarning();
  } else if (currentAction == "stay") {
    startWarning();
  }
}

void DetectiveScript::Update() {
  if (!started_) return;
  // Repeated each frame until the hero is found, in case he did not exist yet at Start.
  if (!hero_) hero_.bind(engine());
  const float dt = engine().time().deltaTime();
  if (currentAction == "ready") {
    hideTimer -= dt;
    TopBar* bar = topBar();
    if (hideTimer <= 0) {
      // Reloaded now so that the next GetReady starts from a full countdown.
      hideTimer = hideStopTime;
      if (bar) bar->SetAlarmTimer(0);
      currentAction = "prepareToFall";
      animationTimer = 0.7f;
      isAnimation = true;
    } else if (bar) {
      bar->SetAlarmTimer(hideTimer);
    }
  }
  if (isAnimation) {
    animationTimer -= dt;
    if (animationTimer <= 0) {
      // Cleared before the call because SwitchAnim may start the next timed step by setting it
      // again.
      isAnimation = false;
      SwitchAnim();
    }
  }
  if (currentAction == "stay") {
    // Counts in "stay" alone and is refilled on expiry, so a stand cut short by a warning or
    // passage leaves its remaining time to the next one.
    idleTimer -= dt;
    if (idleTimer <= 0) {
      idleTimer = idleStopTime;
      startWalk();
    }
  }
  // Comes last so that it judges the state the timers have just produced.
  checkSight();
}

}  // namespace pim::game
