/*
 * Runs an enemy as a state machine held in the string currentAction. On patrol it alternates
 * between stay and walk; a sighting leads to warning, then to alert or backFromYellow, while a hit
 * leads through shocked or kicking to kicked. Update makes these decisions in a fixed order,
 * FixedUpdate moves a walking enemy, and SwitchAnim finishes a timed state once animationTimer
 * runs out. Sight comes from the sensor zone, which several enemies may share, so a knocked-out
 * enemy must also correct the zone's flags and name list.
 */
#include "game/enemies/enemy_script.h"

#include <cmath>

#include "game/hero/fly_money_script.h"
#include "game/hero/hero_links.h"
#include "game/state/global_game_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/skeleton_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(EnemyScript)

namespace {
constexpr float kMaskX = -0.2f;
// Local y of the indicator mask: the warning starts at this height and fills up to kMaskFull.
constexpr float kMaskEmpty = 0.7f;
constexpr float kMaskFull = 1.18f;
constexpr float kMaskRange = 0.48f;  // kMaskFull - kMaskEmpty
constexpr float kYellowSeconds = 1.5f;
const Vec3 kTutorialRespawn{4.231f, -2.245f, 0.0f};

GlobalGameSettings& settings() { return GlobalGameSettings::SharedInstance(); }
}  // namespace

render::Drawable* drawableOf(GameObject* object) {
  // Yields null for a missing object or one without a drawable, so hiding or showing an unset
  // sprite does nothing.
  return object ? object->getComponent<render::Drawable>() : nullptr;
}

void hideRenderer(GameObject* object) {
  // The object stays active and keeps its components; only its sorting changes. Showing it again
  // therefore needs both a layer and an order.
  if (auto* d = drawableOf(object)) {
    d->sortingLayer = "Default";
    d->sortingOrder = -10;
  }
}

void showRenderer(GameObject* object, const char* layer, int order) {
  if (auto* d = drawableOf(object)) {
    d->sortingLayer = layer;
    d->sortingOrder = order;
  }
}

// ---- start-up ----------------------------------------------------------------------------

void EnemyScript::Start() {
  idleTimer = idleStopTime;
  see = "front";
  enemyAnim_ = gameObject().getComponent<render::SkeletonRenderer>();
  audio_ = gameObject().getComponent<audio::AudioSource>();
  if (hero_.bind(engine())) pim = hero_.object();
  skinNumber = 1;
  prevName = gameObject().name();
  prevTag = gameObject().tag();
  // Read once from the starting skin; checkForPim uses it to choose which zone flag counts as
  // sight.
  guard_night_vision = enemyAnim_ && enemyAnim_->skin == "skin4";
  if (!sensor)
    links::warnOnce("enemy-sensor/" + gameObject().name(),
                    "EnemyScript on \"" + gameObject().name() + "\": field sensor names no sensor zone; it sees nothing");
  started_ = true;
}

// The queued respawn callback captures this, so it is cancelled before the component goes away.
void EnemyScript::OnDestroy() { StopRespawnPim(); }

// ---- small helpers ------------------------------------------------------------------------

bool EnemyScript::mirrored() const { return enemyAnim_ && enemyAnim_->flipX; }

void EnemyScript::setAnim(const char* name) {
  // Keeps the current loop setting, so a caller that wants a one-shot animation must clear loop
  // before calling this.
  if (enemyAnim_) enemyAnim_->setAnimation(name, enemyAnim_->loop);
}

const char* EnemyScript::idleAnim() const { return isKind(ComponentType::Security) ? "anim_idle_stay" : "anim_idle"; }

void EnemyScript::playClip(const std::string& clip) {
  if (audio_ && !clip.empty()) audio_->playOneShot(clip);
}

void EnemyScript::turnToHero() {
  if (hero_.position().x < transform().position().x) {
    direction = "left";
    if (enemyAnim_) enemyAnim_->flipX = true;
  } else {
    direction = "right";
    if (enemyAnim_) enemyAnim_->flipX = false;
  }
}

bool EnemyScript::sideTest() const {
  const float hx = hero_.position().x, x = transform().position().x;
  // Facing "front" accepts the hero on either side, while "left" and "right" need him strictly on
  // that side.
  return (hx < x && see == "left") || (hx > x && see == "right") || see == "front";
}

void EnemyScript::hideIndicator() {
  hideRenderer(newWarningBack.get());
  hideRenderer(newWarningOrange.get());
}

void EnemyScript::moveMask(float dy, bool up) {
  GameObject* mask = warningMask.get();
  if (!mask) return;
  Vec3 p = mask->transform().localPosition();
  // The limit is tested before the step, so the last move may pass it by less than one step.
  if (up ? p.y < kMaskFull : p.y > kMaskEmpty) mask->transform().setLocalPosition({kMaskX, p.y + dy, 0});
}

void EnemyScript::pulseIndicator() {
  GameObject* back = newWarningBack.get();
  if (!back) return;
  Vec3 s = back->transform().localScale();
  // The step is added once a frame and changes sign beyond 1.3 and below 0.9, so the scale swings
  // between the two. The fill copies the result to stay the same size as its back.
  s = {s.x + warningScaleSpeed, s.y + warningScaleSpeed, 1};
  back->transform().setLocalScale(s);
  if (GameObject* fill = newWarningOrange.get()) fill->transform().setLocalScale(s);
  if (s.x > 1.3f) warningScaleSpeed = -warningScaleSpeed;
  if (s.x < 0.9f) warningScaleSpeed = -warningScaleSpeed;
}

// ---- patrol -------------------------------------------------------------------------------

void EnemyScript::stopWalk() {
  currentAction = "stay";
  // For a uniform draw the plain pose has (0.9 - 0.45) / 0.8, about 56 percent, and the second
  // pose the rest.
  const float r = engine().random().range(0.1f, 0.9f);
  if (isKind(ComponentType::Security)) setAnim(r > 0.45f ? "anim_idle_stay" : "anim_idle_stay2");
  else setAnim(r > 0.45f ? "anim_idle" : "anim_idle_action");
  see = "front";
  // Each stop reverses the direction, so the next walk heads back. A caller that needs the enemy
  // to face the hero must call turnToHero after this.
  direction = direction == "left" ? "right" : "left";
}

void EnemyScript::startWalk() {
  currentAction = "walk";
  setAnim("anim_walk_side");
  see = direction;
  if (enemyAnim_) enemyAnim_->flipX = direction == "left";
  // The flags come from the wall contacts. A walk into a touching wall falls back to "stay" at
  // once, and Update waits another idleStopTime before trying again.
  const bool blocked = (direction == "left" && wallLeft) || (direction == "right" && wallRight);
  if (blocked) {
    if (audio_) audio_->stop();
    currentAction = "stay";
    see = "front";
  }
}

void EnemyScript::FixedUpdate() {
  if (currentAction != "walk") return;
  Vec3 p = transform().position();
  const float step = enemySpeed * engine().time().deltaTime();
  // The position is written directly, so these flags are what hold the walk back at a wall; at a
  // wall on that side neither branch moves it.
  if (direction == "right" && !wallRight) p.x += step;
  else if (direction == "left" && !wallLeft) p.x -= step;
  p.z = 0;
  transform().setPosition(p);
}

// ---- sight --------------------------------------------------------------------------------

bool EnemyScript::checkForPim() {
  EnemiesSensorScript* zone = this->zone();
  if (!settings().pimSecurity) {
    if (!zone) return false;
    // pimHereForDetective ignores shadows, so a night-vision guard still notices a hero who hides
    // in one.
    return guard_night_vision ? zone->pimHereForDetective : zone->pimHere;
  }
  if (isKind(ComponentType::Security)) return false;
  // The disguise holds at a distance; up close a guard may see through it.
  const Vec3 h = hero_.position(), p = transform().position();
  // This query can itself end the game: a close guard captures at once, and false is still
  // returned so that no yellow phase starts as well. The gameover test matters because Update may
  // call this several times in one frame, and capture sets that flag.
  if (std::fabs(h.x - p.x) < 0.5f && std::fabs(h.y - p.y) < 0.6f && !settings().gameover &&
      gameObject().compareTag("Enemies") && hero_.CheckPimAsSecurity())
    capture();
  return false;
}

bool EnemyScript::checkAnotherEnemy() {
  EnemiesSensorScript* zone = this->zone();
  if (!zone || !zone->enemyHere) return false;
  const std::string& n = gameObject().name();
  // A knocked-out enemy is itself what raises enemyHere, and DeactivateEnemy has renamed it by
  // then. Without this test it would react to its own body.
  return n != "Body" && n != "BoxCovered" && n != "Shadowed";
}

void EnemyScript::capture() {
  hero_.setFlag(HeroView::pimKick, false);
  // stopWalk sets "stay", an idle pose and a reversed direction, so the alert state, its animation
  // and turnToHero must all follow it.
  stopWalk();
  currentAction = "alert";
  setAnim("anim_warning_red");
  settings().gameover = true;
  playClip(radioSound);
  turnToHero();
  hideIndicator();
  showRenderer(alertSprite.get(), "screens", 2);
  // The training level never fails: whatever caught the hero, he is brought back.
  if (engine().activeSceneName() == "Level0" && !respawnPending()) respawnPim();
}

// ---- the yellow phase -----------------------------------------------------------------------

void EnemyScript::startWarning() {
  turnToHero();
  if (enemyAnim_) enemyAnim_->loop = false;
  currentAction = "warning";
  setAnim("anim_attention_yellow");
  // The bonuses below compound. If both applied with a coefficient of 0.5, the time would grow
  // from 1.5 to 2.25 and then to 3.375 seconds.
  animationTimer = kYellowSeconds;
  if (settings().currentGameSeason == "russia" && settings().checkTrophyInSlots(12))
    animationTimer += animationTimer * settings().timeReactionCoef2;
  if (settings().skin4SpyTimeReaction) animationTimer += animationTimer * settings().timeReactionCoef;
  if (GameObject* mask = warningMask.get()) mask->transform().setLocalPosition({kMaskX, kMaskEmpty, 0});
  // The mask climbs its whole range over the timer at the current frame rate.
  const float dt = engine().time().deltaTime();
  // At 60 frames a second 1.5 seconds is 90 frames, so the mask rises 0.48 / 90, about 0.0053 a
  // frame. A zero dt gives speed 0 and avoids the division.
  warningMaskSpeed = dt > 0 ? kMaskRange / (animationTimer / dt) : 0.0f;
  isAnimation = true;
  showRenderer(newWarningBack.get(), "screens", 5);
  showRenderer(newWarningOrange.get(), "screens", 6);
  playClip(angrySound);
}

void EnemyScript::backToWarning() {
  if (enemyAnim_) enemyAnim_->loop = false;
  currentAction = "warning";
  setAnim("anim_attention_yellow");
  float b = kYellowSeconds;
  if (settings().skin4SpyTimeReaction) b = kYellowSeconds + kYellowSeconds * settings().timeReactionCoef;
  const float maskY = warningMask ? warningMask->transform().localPosition().y : kMaskEmpty;
  // Resumes from the mask's present height instead of starting afresh. With the mask at 0.94,
  // (1.18 - 0.94) / 0.48 is 0.5, so half of b remains: 0.75 seconds without the bonus.
  animationTimer = (kMaskFull - maskY) / kMaskRange * b;
  isAnimation = true;
  playClip(angrySound);
}

// ---- end of the one-shot timer ----------------------------------------------------------------

void EnemyScript::raiseAlert() {
  // SwitchAnim gets here when the yellow time has run out and something is still in sight. Unlike
  // capture, this leaves the enemy's facing as it is.
  currentAction = "alert";
  setAnim("anim_warning_red");
  settings().gameover = true;
  if (engine().activeSceneName() == "Level0" && !respawnPending()) respawnPim();
  playClip(radioSound);
  hideIndicator();
  showRenderer(alertSprite.get(), "screens", 2);
}

void EnemyScript::SwitchAnim() {
  // Update calls this once when the timer expires, and ResetEnemy calls it directly to reuse the
  // "backFromYellow" branch. States without a branch are left untouched.
  const bool security = isKind(ComponentType::Security);
  if (currentAction == "backFromYellow") {
    currentAction = "stay";
    if (enemyAnim_) enemyAnim_->loop = true;
    setAnim(idleAnim());
    hideIndicator();
  } else if (currentAction == "warning") {
    if (enemyAnim_) enemyAnim_->loop = true;
    // If nothing is in sight any more the state stays "warning", and the calm-down at the end of
    // the same Update takes over.
    if (checkForPim() || checkAnotherEnemy()) raiseAlert();
  } else if (currentAction == "shocked") {
    currentAction = "kicking";
    setAnim(security ? "anim_disable" : "anim_deactivate");
    // Starts a second timed stage: the shock lasted 0.6 seconds and the fall takes 0.5, so a
    // shocked enemy reaches "kicked" after about 1.1 seconds.
    animationTimer = 0.5f;
    isAnimation = true;
    hideRenderer(shockSprite.get());
    hideRenderer(alertSprite.get());
    // kickOff hid the figure behind the shock sprite, so it has to be shown again here for the
    // fall.
    showRenderer(&gameObject(), "foreground", 0);
    playClip(bodyFall);
    DeactivateEnemy();
  } else if (currentAction == "kicking") {
    currentAction = "kicked";
    hideIndicator();
    hideRenderer(alertSprite.get());
    if (GameObject* sleep = sleepSprite.get()) {
      Vec3 p = sleep->transform().localPosition();
      sleep->transform().setLocalPosition({mirrored() ? -0.45f : 0.45f, p.y, p.z});
      showRenderer(sleep, "objects", 2);
    }
    setAnim(security ? "anim_disabled" : "anim_deactivated");
    showRenderer(&gameObject(), "objects", 0);
  }
}

// ---- being hit ----------------------------------------------------------------------------

void EnemyScript::kickOff(std::string how) {
  // Must come first, while the object still has its own name and tag; both are changed further
  // down.
  hero_.interactWithEnemy(gameObject().name(), gameObject().tag());
  stopWalk();
  currentAction = "kicking";
  // Without its tag the zone no longer counts it as an active enemy, and the shocker test in
  // Update no longer accepts it.
  gameObject().setTag("Untagged");
  hideIndicator();
  // The list holds the original name, so the entry has to go before DeactivateEnemy renames the
  // object.
  if (zone()) zone()->RemoveEnemyFromList(gameObject().name());
  if (isKind(ComponentType::Security) && how == "fist") {
    setAnim("anim_disable");
    animationTimer = 0.6f;
    if (zone()) zone()->RemoveEnemyFromList(gameObject().name());
    playClip(bodyFall);
    // Shifts the collider to the side the figure is mirrored to, so that it covers the body on the
    // floor.
    if (auto* collider = gameObject().getComponent<BoxCollider2D>()) collider->offset = {mirrored() ? -0.3f : 0.3f, 0.5f};
    DeactivateEnemy();
    isAnimation = true;
  } else {
    // Guards, and anyone hit by the shocker, take this path: the figure is hidden and the shock
    // sprite stands in for it until SwitchAnim shows the fall.
    if (GameObject* shock = shockAnim.get()) {
      if (auto* figure = shock->getComponent<render::SkeletonRenderer>()) figure->flipX = !mirrored();
      if (auto* sprite = shock->getComponent<render::SpriteRenderer>()) sprite->flipX = !mirrored();
    }
    showRenderer(shockSprite.get(), "foreground", 0);
    hideRenderer(&gameObject());
    hideRenderer(alertSprite.get());
    animationTimer = 0.6f;
    currentAction = "shocked";
    DeactivateEnemy();
    isAnimation = true;
  }
  if (GameObject* mask = warningMask.get()) mask->setActive(false);
}

// ---- bodies -------------------------------------------------------------------------------

void EnemyScript::DeactivateEnemy() {
  if (shadowNear) {
    // The zone looks for the name "Body", so a body in a shadow goes unnoticed under this one. The
    // flag is cleared by hand because the zone's exit handler would not match the new name either.
    gameObject().setName("Shadowed");
    if (zone()) zone()->ClearEnemy();
  } else {
    gameObject().setName("Body");
  }
  // The tag is already gone, so the zone's own callbacks would not reset this flag for the fallen
  // enemy. Another active enemy in the zone sets it again on its next stay callback.
  if (zone()) zone()->ClearEnemyWalk();
  if (settings().skin14DragonMummyOut) {
    const Vec3 p = transform().position();
    GameObject* money = links::spawn(engine(), "FlyMoney", {p.x, p.y + 0.7f, 0});
    if (auto* fly = money ? money->getComponent<FlyMoneyScript>() : nullptr)
      fly->setMoney(settings().moneyInStashes_onLevel, false);
  }
}

void EnemyScript::BoxEnemy() {
  // The new name no longer matches the zone's "Body" test, so the flag would otherwise stay set
  // and the covered body would still raise alarms.
  if (zone()) zone()->ClearEnemy();
  gameObject().setName("BoxCovered");
  // A small step out and back makes the physics see the body again (its contacts refresh).
  Vec3 p = transform().position();
  transform().setPosition({p.x + 0.1f, p.y, p.z});
  transform().setPosition(p);
  hideRenderer(&gameObject());
  hideRenderer(sleepSprite.get());
  GameObject* cover = engine().instantiate("BoxCover", {p.x, p.y + 0.38f, 0});
  // Without a cover object the body remains hidden and renamed, and box stays empty;
  // resurrectEnemy checks box for that reason.
  if (!cover) return;
  cover->transform().setRotation(transform().rotation());
  box = cover;
  // The cover is moved 0.32 sideways to lie over the body, to the left when the figure is mirrored
  // and otherwise to the right.
  cover->transform().setPosition({mirrored() ? p.x - 0.32f : p.x + 0.32f, p.y + 0.38f, 0});
}

void EnemyScript::resurrectEnemy() {
  // Has to run before the name is restored below, since the name tells whether a cover exists.
  if (gameObject().name() == "BoxCovered" && box) engine().destroy(*box.get());
  box.reset();
  currentAction = "stay";
  if (enemyAnim_) enemyAnim_->loop = true;
  setAnim(idleAnim());
  see = "front";
  // Restores the tag and name saved in Start, so the zone counts this enemy as active again and
  // checkAnotherEnemy works for it.
  gameObject().setTag(prevTag);
  gameObject().setName(prevName);
  showRenderer(&gameObject(), "objects", 0);
  hideRenderer(sleepSprite.get());
  if (zone()) zone()->enemyHere = false;
}

void EnemyScript::ResetEnemy() {
  // A body (lying, falling or stunned) is boxed so the returning hero is not caught by it; a
  // body already under a box stays as it is.
  const bool down = currentAction == "kicked" || currentAction == "shocked" || currentAction == "kicking";
  if (!down) {
    hideRenderer(alertSprite.get());
    // Borrowing this state lets SwitchAnim restore the looping idle pose and hide the indicator.
    // Clearing isAnimation keeps an old timer from firing afterwards.
    currentAction = "backFromYellow";
    isAnimation = false;
    SwitchAnim();
  } else if (gameObject().name() != "BoxCovered") {
    BoxEnemy();
  }
  hideIndicator();
  hideRenderer(alertSprite.get());
}

// ---- the training level's respawn ------------------------------------------------------------

bool EnemyScript::respawnPending() const {
  // A non-zero id alone is not enough; the scheduler must still hold the task.
  return pimRespawnRoutine != 0 && engine().scheduler().pending(pimRespawnRoutine);
}

void EnemyScript::respawnPim() {
  // Cancels an earlier request first, so one enemy has at most one respawn queued and the three
  // seconds start again.
  StopRespawnPim();
  pimRespawnRoutine = engine().scheduler().after(
      3.0f,
      [this] {
        // Cleared first because the task is already running, so respawnPending reports false from
        // here on.
        pimRespawnRoutine = 0;
        settings().gameover = false;
        if (GameObject* hero = hero_.object()) hero->transform().setPosition(kTutorialRespawn);
        hero_.ResetPim();
        // The enemy that raised the alert calms down, so the training goes on.
        if (currentAction == "alert") ResetEnemy();
      },
      TimeKind::Game, lifeToken().watch());
}

void EnemyScript::StopRespawnPim() {
  if (pimRespawnRoutine != 0) engine().scheduler().cancel(pimRespawnRoutine);
  pimRespawnRoutine = 0;
}

void EnemyScript::watchTutorialCapture() {
  // Lasers and other catchers set the flag without an enemy; the first enemy brings him back.
  if (!settings().gameover || engine().activeSceneName() != "Level0") return;
  // A respawn queued by any enemy is enough; a second one would move and reset the hero twice.
  for (EnemyScript* e : engine().findAll<EnemyScript>())
    if (e->respawnPending()) return;
  auto all = engine().findAll<EnemyScript>();
  // Each started enemy runs this check every frame, so comparing with the front of the list leaves
  // one of them to act.
  if (!all.empty() && all.front() == this) respawnPim();
}

// ---- every frame --------------------------------------------------------------------------

void EnemyScript::Update() {
  if (!started_) return;
  // Tries again each frame until a hero exists, in case there was none at Start.
  if (!hero_) hero_.bind(engine());
  const float dt = engine().time().deltaTime();
  const float timeScale = engine().time().timeScale();
  GlobalGameSettings& g = settings();

  // 1. The rewind runs faster than play: everybody stands where he is.
  if (timeScale > 1.0f && currentAction != "kicked") {
    // A body keeps its "kicked" state through the rewind; any other state is dropped to "stay"
    // here, including a running warning or alert.
    hideRenderer(alertSprite.get());
    stopWalk();
  }
  // 2. The indicator pulses.
  pulseIndicator();
  // 3. The hero's box gadget asks for a box by renaming the body.
  if (gameObject().name() == "BoxCover") BoxEnemy();
  // 4. Development key G cycles the skin.
  if (const Input* in = engine().system<Input>(); in && in->getKeyDown(Key::G)) {
    // Guards cycle through skins 1 to 4 and the Security kind through 1 to 3, then return to 1.
    ++skinNumber;
    if (skinNumber > (isKind(ComponentType::Security) ? 3 : 4)) skinNumber = 1;
    if (enemyAnim_) enemyAnim_->skin = "skin" + std::to_string(skinNumber);
  }
  // 5. The one-shot timer and the indicator mask.
  if (isAnimation) {
    animationTimer -= dt;
    if (currentAction == "warning") moveMask(warningMaskSpeed, true);
    else if (currentAction == "backFromYellow") moveMask(-warningMaskSpeed, false);
    if (animationTimer <= 0) {
      // Cleared before SwitchAnim, which may set it again to start the next timed stage; the other
      // order would cancel that stage.
      isAnimation = false;
      SwitchAnim();
    }
  }
  // 6. The pause between walks.
  if (currentAction == "stay") {
    idleTimer -= dt;
    if (idleTimer <= 0) {
      // Refilled before the walk starts, so the next pause has its full length.
      idleTimer = idleStopTime;
      startWalk();
    }
  }
  const Vec3 heroPos = hero_.position();
  const Vec3 p = transform().position();
  EnemiesSensorScript* zone = this->zone();
  const bool pimHere = zone && zone->pimHere;
  // 7. A guard catches a hero who walks into him on the side he watches.
  if (isKind(ComponentType::Guard) && currentAction != "kicked" && std::fabs(heroPos.x - p.x) < 0.7f && pimHere &&
      !g.gameover) {
    // A guard at x 10 looking left catches a hero at 9.5 but not at 10.5; at 10.1 he is caught
    // from behind too, being within 0.2. Facing "front" matches neither side, so only the 0.2
    // distance counts then.
    const bool watched = (see == "left" && heroPos.x < p.x) || (see == "right" && heroPos.x > p.x) ||
                         std::fabs(heroPos.x - p.x) < 0.2f;
    if (watched && !g.skin3ArmyKickOff && !hero_.flag(HeroView::pimFinish) && !hero_.flag(HeroView::isBusy) &&
        currentAction != "shocked" && currentAction != "kicking")
      capture();
  }
  // 8. Noticing the hero or a body.
  if ((checkForPim() || checkAnotherEnemy()) && (currentAction == "walk" || currentAction == "stay") &&
      timeScale == 1.0f && sideTest())
    startWarning();
  // 9. Noticing again while calming down.
  if (currentAction == "backFromYellow" && checkForPim() && sideTest()) backToWarning();
  // 10. Patrol limits.
  if (currentAction == "walk") {
    // The direction is part of the test so that an enemy past its limit can walk back. With
    // rightEnd 5, reaching 5.02 stops and turns it, and the next walk, to the left, is not stopped
    // again.
    const float x = transform().position().x;
    if ((x < leftEnd && direction == "left") || (x > rightEnd && direction == "right")) stopWalk();
  }
  // 11. Hits: the hero's punch or an aimed shocker.
  if (currentAction != "kicked" && currentAction != "kicking" && pimHere && timeScale == 1.0f) {
    if (hero_.flag(HeroView::pimKick) && std::fabs(heroPos.x - transform().position().x) < 0.7f) {
      // The first enemy to take the punch clears the flag, so one punch fells one enemy even when
      // several stand within 0.7.
      hero_.setFlag(HeroView::pimKick, false);
      if (!g.gameover) kickOff("fist");
    }
    // The zone has already chosen the target by name, so the other enemies skip this shot. One
    // just felled by a punch above has lost its tag and cannot be hit twice in the frame.
    if (gameObject().compareTag("Enemies") && hero_.flag(HeroView::pimShocker) &&
               hero_.text(HeroView::shock_enemy_name) == gameObject().name()) {
      hero_.setFlag(HeroView::pimShocker, false);
      hero_.setText(HeroView::shock_enemy_name, "");
      if (!g.gameover) kickOff("shock");
    }
  }
  // 12. The calm-down, last of the frame.
  if (currentAction == "warning" && !checkForPim() && !checkAnotherEnemy()) {
    currentAction = "backFromYellow";
    setAnim("anim_attention_out");
    animationTimer = isKind(ComponentType::Security) ? 1.6f : 1.9f;
    isAnimation = true;
    const float maskY = warningMask ? warningMask->transform().localPosition().y : kMaskEmpty;
    // Spreads the mask's way down over the calm-down time. From 0.94 in 1.9 seconds at 60 frames a
    // second, that is 0.24 / 114, about 0.0021 a frame.
    warningMaskSpeed = dt > 0 ? std::fabs(kMaskEmpty - maskY) / (animationTimer / dt) : 0.0f;
  }
  watchTutorialCapture();
}

// ---- contacts -----------------------------------------------------------------------------

void EnemyScript::OnTriggerEnter2D(Collider2D& other) {
  GameObject& go = other.gameObject();
  // A turret acts as an obstacle: the enemy stops and will walk the other way.
  if (go.compareTag("Turret")) stopWalk();
  if (go.name() == "Shadow") {
    // DeactivateEnemy checks shadowNear at the moment it runs, so a body that touches a shadow
    // while still falling has to be renamed here.
    if (currentAction == "kicking") {
      gameObject().setName("Shadowed");
      if (zone()) zone()->ClearEnemy();
    }
    shadowNear = true;
  }
  // An enemy drawn with a trigger outline meets walls as triggers; they stop it the same way.
  if (go.name() == "wall") OnCollisionEnter2D(other);
}

void EnemyScript::OnTriggerExit2D(Collider2D& other) {
  GameObject& go = other.gameObject();
  if (go.name() == "Shadow") shadowNear = false;
  if (go.name() == "wall") OnCollisionExit2D(other);
}

void EnemyScript::OnCollisionEnter2D(Collider2D& other) {
  if (other.gameObject().name() != "wall") return;
  const float wx = other.gameObject().transform().position().x, x = transform().position().x;
  // The side is judged by comparing centres, and equal x values set neither flag. Stopping also
  // reverses the direction, so the next walk leads away from the wall.
  if (wx < x) {
    wallLeft = true;
    stopWalk();
  } else if (wx > x) {
    wallRight = true;
    stopWalk();
  }
}

void EnemyScript::OnCollisionExit2D(Collider2D& other) {
  if (other.gameObject().name() != "wall") return;
  // Uses the same comparison as on contact, so it clears the flag that was set as long as the
  // enemy is still on the same side of the wall's centre.
  const float wx = other.gameObject().transform().position().x, x = transform().position().x;
  if (wx < x) wallLeft = false;
  else if (wx > x) wallRight = false;
}

}  // namespace pim::game
