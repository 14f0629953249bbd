// The hero's timed states: what runs while the action timer counts down, what follows when it
// runs out (`SwitchAnim`), and the hero's side of the gadgets.

#include "game/hero/elevator_script.h"
#include "game/hero/exit_door_script.h"
#include "game/hero/hero_links.h"
#include "game/hero/stairs_script.h"
#include "game/hero/pim_script.h"
#include "game/state/analytics_events.h"
#include "game/state/global_game_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/skeleton_renderer.h"

namespace pim::game {

namespace {
GlobalGameSettings& settings() { return GlobalGameSettings::SharedInstance(); }
}  // namespace

// Picks its moments by the time left on the action timer, not the time elapsed. Each threshold
// stays true for many frames, so a flag or the current animation name keeps a change from being
// repeated.
void PimScript::runningEffects() {
  if (currentAction == "dressing") {
    // `pimSecurity` doubles as the once-only guard: it is set before `changeSkin`, so later frames
    // below 1.5 skip the block and "anim_action_back" isn't restarted.
    if (animationTimer < 1.5f && !settings().pimSecurity) {
      settings().pimSecurity = true;
      changeSkin(24);  // the security uniform: every perk off, base speed
      playAnimation("anim_action_back");
    }
    if (animationTimer < 0.4f)
      if (render::SkeletonRenderer* rig = skeleton(); rig && rig->animation == "anim_action_back")
        playAnimation("anim_idle1");
  } else if (currentAction == "go_dressing") {
    Vec3 p = position();
    p.x += pimSpeed * engine().time().deltaTime();
    p.z = 0;
    setPosition(p);
    GameObject* room = cloakroom_.get();
    // A vanished cloakroom counts as reached, otherwise he would walk on for ever. He moves to the
    // right only: with the room at x = 4.0 he stops once past 4.6, and `startDressing` takes over.
    if (room == nullptr || p.x > room->transform().position().x + 0.6f) {
      stopAudio();
      currentAction = "pimStay";
      playAnimation("anim_idle1");
      startDressing();
    }
  } else if (currentAction == "shocker2") {
    // The state starts at 1.3, so the shot becomes live about 0.4 s in. `enemyDistance` is zeroed
    // first so that no distance from an earlier shot is left when `pimShocker` goes up.
    if (animationTimer < 0.9f && !pimShocker) {
      enemyDistance = 0;
      pimShocker = true;
    }
    // For the last 0.3 s the line drops behind the scene, undoing the "hero" layer that
    // `setEnemyDistance` gave it.
    if (animationTimer < 0.3f)
      if (auto* line = findComponentOn<render::SkeletonRenderer>(shockerLine.get())) {
        line->sortingLayer = "Default";
        line->sortingOrder = -10;
      }
  }
}

// Makes one transition per call. A branch either ends in a resting state and clears `isBusy`, or
// starts the next timed state and leaves him busy. A state not listed here is left untouched.
void PimScript::SwitchAnim() {
  GlobalGameSettings& g = settings();
  // A copy, because the branches overwrite `currentAction` while this chain is still choosing by
  // the old value.
  const std::string state = currentAction;
  auto stay = [this] {
    currentAction = "pimStay";
    playAnimation("anim_idle1");
  };
  if (state == "pimIdle") {
    stay();
    isBusy = false;
  } else if (state == "pimShadowIn") {
    setDrawing("enemies", 0);
    currentAction = "pimInShadow";
    playAnimation("anim_shadow");
    setPlaybackSpeed(1);
    isBusy = false;
  } else if (state == "actionSide") {
    playAnimation("anim_action_side2");
  } else if (state == "pimKick") {
    // After a lost game the blow is dropped before `pimKick` is raised, and the state stays as it
    // was.
    if (g.gameover) return;
    pimKick = true;
    currentAction = "pimPush";
    playOneShot(pimPunch);
    animationTimer = 0.25f;
    isAnimation = true;
    removeObjectNearPim();
  } else if (state == "pimShock") {
    if (g.gameover) return;
    pimKick = true;
    currentAction = "pimPush";
    playOneShot(pimShock);
    animationTimer = 0.75f;
    isAnimation = true;
  } else if (state == "pimPush") {
    stay();
    setDrawing("hero", 0);
    // With a card to take, `isBusy` is not cleared here; `PickUpCardKey` carries on from this
    // point.
    if (!andTakeCard.empty()) PickUpCardKey();
    else isBusy = false;
    g.pimWithShocker = getShockerSlotNumber() >= 0;
  } else if (state == "pimGetMoney") {
    stay();
    isBusy = false;
  } else if (state == "photo") {
    pimPhoto = true;
    // The remembered camera wins over the one near him now, because `cameraOff` works on
    // `cameraNearPim`.
    if (lastCameraWas.get()) cameraNearPim = lastCameraWas;
    if (cameraNearPim.get()) {
      // `isBusy` is not cleared on this path: `cameraOff` enters "pimGetMoney" for 0.2 s, and the
      // end of that state frees him.
      cameraOff();
    } else {
      stay();
      isBusy = false;
    }
  } else if (state == "shocker2") {
    pimShocker = false;
    isBusy = false;
    currentAction = "pimStay";
  } else if (state == "box") {
    // The body is renamed when the 0.6 s are over, not at the key press. If it has gone meanwhile,
    // he is still released.
    if (GameObject* b = enemyNearPim.get()) b->setName("BoxCover");
    currentAction = "pimStay";
    isBusy = false;
  } else if (state == "umbrella_in") {
    // No timer is started and `isBusy` stays set, so he remains under the umbrella until
    // `close_umbrella` is called.
    currentAction = "umbrella";
    playAnimation("anim_umbrella_idle");
    setPlaybackSpeed(1);
  } else if (state == "umbrella_out") {
    currentAction = "pimStay";
    isBusy = false;
  } else if (state == "go_dressing") {
    // The walk to the cloakroom goes on until he reaches it, whatever the length of its timer.
    animationTimer = 0.5f;
    isAnimation = true;
  } else if (state == "dressing") {
    if (auto* rig = findComponentOn<render::SkeletonRenderer>(cloakroom_.get())) rig->sortingLayer = "objects";
    stay();
    setBodySimulated(true);
    isBusy = false;
  } else if (state == "pimStairIn") {
    // The way out takes two steps down: with the exit at y = 3.0 he appears at 2.5, and
    // `stairsEnd` lowers him by another 0.2 to 2.3 if nothing moved him in between.
    setPosition({stairExitCoor.x, stairExitCoor.y - 0.5f, 1});
    enterTimed("pimStairOut", "anim_door_out", 0.3f);
  } else if (state == "pimStairOut") {
    stairsEnd();
  } else if (state == "pimLiftIn") {
    if (auto* l = findComponentOn<ElevatorScript>(liftGoIn.get())) l->CloseDoors("pim");
    removeObjectNearPim();
    setDrawing("background", -1);
    currentAction = "readyToElevate";
    playAnimation("anim_idle1");
    if (GameObject* figure = pimInElev.get()) figure->transform().setPosition(position());
    // From here the ride waits on this separate timer instead of the action timer, and he stays
    // busy until "pimLiftOut" ends.
    timerWaitForLiftDoors = 0.6f;
  } else if (state == "pimLiftOut") {
    stay();
    setDrawing("hero", 0);
    setBodySimulated(true);
    transform().setLocalScale({1, 1, 1});
    littleMove();
    isBusy = false;
  } else if (state == "pimGoToExit") {
    // `isBusy` is not cleared, so he stays out of the player's hands behind the closing door.
    currentAction = "exited";
    playAnimation("anim_idle1");
    if (auto* door = findComponentOn<ExitDoorScript>(exitDoor.get())) door->fCloseDoor();
  } else if (state == "pimYes") {
    setPlaybackSpeed(1);
    // A 0.1 s pause in the idle pose; when it runs out, "pimStay2" starts the level-complete
    // sequence.
    enterTimed("pimStay2", "anim_idle1", 0.1f);
  } else if (state == "pimStay2") {
    LevelCompleteSequence();
  }
}

// Puts him in place and restores scale and layer before the body rejoins the simulation. The
// stairs are released last, once he is fully out.
void PimScript::stairsEnd() {
  if (settings().skin17Splinter) pimFinish = false;
  setPosition({stairExitCoor.x, position().y - 0.2f, 1});
  currentAction = "pimStay";
  playAnimation("anim_idle1");
  isBusy = false;
  transform().setLocalScale({1, 1, 1});
  setDrawing("hero", 0);
  setBodySimulated(true);
  if (auto* s = findComponentOn<StairsScript>(stairGoIn.get())) s->setBusy(false);
}

// ---- gadgets (hero side) -------------------------------------------------------------------------

bool PimScript::useGadgetInSlot(int slotNumber) {
  // The slot number indexes the equipped items directly, so anything outside 0 to 2 must be
  // refused first.
  if (slotNumber < 0 || slotNumber > 2) return false;
  GlobalGameSettings& g = settings();
  const int id = g.currentEquippedItemsInSlot[static_cast<size_t>(slotNumber)];
  if (id == 1 && objectNearPimName == "Padlocks" && !isBusy) {
    GameObject* pad = objectNearPim.get();
    // The pad is read and recorded before `removeObjectNearPim` forgets it below.
    writeEventForRewind(pad ? pad->name() : "", "Padlocks");
    playSound("doorOpenSound");
    links::call(pad, "PadScript", "openSidedoor");
    removeObjectNearPim();
    isBusy = true;
    // Borrows the "pimGetMoney" state because its end does just what is needed: idle pose and
    // `isBusy` cleared.
    enterTimed("pimGetMoney", "anim_action_side", 0.3f);
    analytics::sendGadgetUsed("Master key", g.currentLevelNumber);
    return true;
  }
  if (id == 2 && cameraNearPim.get()) {
    StopWalk();
    if (currentTipNumber == 10) links::call(TipsMachine.get(), "TipsMachineScript", "hideTip");
    writeEventForRewind(cameraNearPim->name(), "Cameras");
    enterTimed("photo", "anim_photo_side", 1.5f);
    isBusy = true;
    playSound("pimPhoto");
    leaveHiding();
    analytics::sendGadgetUsed("Instant photo", g.currentLevelNumber);
    return true;
  }
  if (id == 3 && enemyNearPimName == "Body") {
    StopWalk();
    if (currentTipNumber == 12) links::call(TipsMachine.get(), "TipsMachineScript", "hideTip");
    // Drops a held up key so the up action doesn't go on once he is free again.
    upKey = false;
    isBusy = true;
    enterTimed("box", "anim_action_box", 0.6f);
    analytics::sendGadgetUsed("Box", g.currentLevelNumber);
    return true;
  }
  if (id == 6) {
    hideCross();
    StopWalk();
    if (currentTipNumber == 19) links::call(TipsMachine.get(), "TipsMachineScript", "hideTip");
    Json lone;
    // Turns him toward the lone enemy if the sensor names one. With no sensor, no answer or "none"
    // he still fires, facing the way he already did.
    if (GameObject* sensor = engine().find(current_sensor);
        sensor && links::call(sensor, "EnemiesSensorScript", "GetLoneEnemy", Json::array(), &lone) && lone.is_string() &&
        lone.get<std::string>() != "none") {
      if (GameObject* enemy = engine().find(lone.get<std::string>())) {
        const bool left = enemy->transform().position().x < position().x;
        setFacing(left);
        // `setEnemyDistance` reads this to choose the side of the line, so it must agree with the
        // facing.
        lastDirection = left ? "left" : "right";
      }
    }
    setPlaybackSpeed(1);
    enterTimed("shocker2", "anim_attack_shocker2", 1.3f);
    leaveHiding();
    isBusy = true;
    playOneShot(shockerShot);
    return true;
  }
  if (id == 5) {
    hideCross();
    StopWalk();
    if (currentTipNumber == 17) links::call(TipsMachine.get(), "TipsMachineScript", "hideTip");
    isBusy = true;
    setPlaybackSpeed(2);
    enterTimed("umbrella_in", "anim_umbrella_in", 0.6f);
    // Counts as hidden at once, before the opening animation ends. The double playback speed is
    // set back to 1 when "umbrella_in" runs out.
    pimInShadow = true;
    setBodySimulated(false);
    return true;
  }
  return false;
}

// Changes nothing. It answers for gadgets 1 to 3, which need something at hand; other ids give
// false, including 5 and 6, which `useGadgetInSlot` accepts without a target.
bool PimScript::canUseGadgetInSlot(int slotNumber) {
  if (slotNumber < 0 || slotNumber > 2) return false;
  const int id = settings().currentEquippedItemsInSlot[static_cast<size_t>(slotNumber)];
  if (id == 1) return objectNearPimName == "Padlocks" && !isBusy;
  if (id == 3) return enemyNearPimName == "Body";
  if (id == 2) return cameraNearPim.get() != nullptr;
  return false;
}

// Hiding ends immediately, while `isBusy` holds until the 0.2 s of "umbrella_out" are over.
void PimScript::close_umbrella() {
  isBusy = true;
  setPlaybackSpeed(1.5f);
  enterTimed("umbrella_out", "anim_umbrella_out", 0.2f);
  pimInShadow = false;
  setBodySimulated(true);
}

// Stretches the shot to `dist` on the side he faces. For 2.5 facing left, the line goes to local x
// = -2.5 and the mask to -0.75 with x scale -40, which mirrors it.
void PimScript::setEnemyDistance(float dist) {
  enemyDistance = dist;
  const bool left = lastDirection == "left";
  if (auto* rig = findComponentOn<render::SkeletonRenderer>(shockerAnim.get())) rig->flipX = !left;
  if (GameObject* line = shockerLine.get()) {
    Vec3 p = line->transform().localPosition();
    p.x = left ? -enemyDistance : enemyDistance;
    line->transform().setLocalPosition(p);
    if (auto* r = line->getComponent<render::SkeletonRenderer>()) {
      r->sortingLayer = "hero";
      r->sortingOrder = -1;
    }
  }
  if (GameObject* mask = shockerMask.get()) {
    Vec3 p = mask->transform().localPosition();
    p.x = left ? -0.75f : 0.75f;
    mask->transform().setLocalPosition(p);
    Vec3 s = mask->transform().localScale();
    s.x = left ? -40.0f : 40.0f;
    mask->transform().setLocalScale(s);
  }
}

void PimScript::cameraOff() {
  pimPhoto = false;
  enterTimed("pimGetMoney", "anim_action_back", 0.2f);
  // The object near him is the camera's place; the camera to switch off is held in that object's
  // `camera` field.
  GameObject* camera = links::objectField(cameraNearPim.get(), "CameraPlaceScript", "camera");
  links::call(camera, "CameraScript", "cameraOffline");
}

}  // namespace pim::game
