#pragma once
// EnemyScript: the patrolling security staff (`Security`) and guards (`Guard`).
//
// It walks between `leftEnd` and `rightEnd`, pauses and turns, turns at walls and turrets,
// notices the hero (or a knocked-out colleague) inside its sensor zone on the side it watches,
// fills its attention indicator through the yellow phase ("warning") and, still seeing at the
// end, raises the red alert: the capture, `GlobalGameSettings.gameover`. The hero knocks it out
// with a punch or a shocker; it then lies as a body ("Body", "Shadowed", "BoxCover",
// "BoxCovered") that other enemies notice unless it lies in a shadow or under a box.
//
// The state is the string `currentAction`: "stay", "walk", "warning", "backFromYellow",
// "alert", "shocked", "kicking", "kicked". The order of the steps in `Update` is part of the
// behaviour (timer before noticing, noticing before hits, the calm-down last).

#include <string>

#include "game/enemies/enemies_sensor_script.h"
#include "game/enemies/hero_view.h"
#include "game/enemies/i_enemy.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/scheduler.h"

namespace pim::render {
class SkeletonRenderer;
class Drawable;
}  // namespace pim::render
namespace pim::audio {
class AudioSource;
}

namespace pim::game {

class EnemyScript : public Component, public IEnemy {
  PIM_COMPONENT(EnemyScript)

public:
  /// The enemy's kind; 0 is neither (every test compares the kind's name).
  enum class ComponentType { None = 0, Security = 1, Guard = 2 };

  float idleTimer = 0;
  float idleStopTime = 2;
  std::string currentAction = "stay";
  float enemySpeed = 0.6f;
  std::string see = "front";
  std::string direction = "right";
  ComponentRef<EnemiesSensorScript> sensor;
  ObjectRef pim;
  float leftEnd = -1;
  float rightEnd = 1;
  bool wallLeft = false;
  bool wallRight = false;
  float animationTimer = 0;
  bool isAnimation = false;
  std::string angrySound = "enemyAngrySound";
  std::string radioSound = "radioSound";
  std::string bodyFall = "bodyFall";
  ObjectRef alertSprite;
  ObjectRef shockAnim;
  ObjectRef shockSprite;
  ObjectRef sleepSprite;
  ObjectRef newWarningBack;
  ObjectRef newWarningOrange;
  ObjectRef warningMask;
  float warningMaskSpeed = 0;
  float warningScaleSpeed = 0.04f;
  int skinNumber = 1;
  ComponentType enemyType = ComponentType::None;
  bool shadowNear = false;
  std::string prevName;
  std::string prevTag;
  ObjectRef box;
  bool guard_night_vision = false;
  TimerHandle pimRespawnRoutine = 0;

  template <class R>
  static void reflect(R& r) {
    r.field("idleTimer", &EnemyScript::idleTimer);
    r.field("idleStopTime", &EnemyScript::idleStopTime);
    r.field("currentAction", &EnemyScript::currentAction);
    r.field("enemySpeed", &EnemyScript::enemySpeed);
    r.field("see", &EnemyScript::see);
    r.field("direction", &EnemyScript::direction);
    r.field("sensor", &EnemyScript::sensor);
    r.field("pim", &EnemyScript::pim);
    r.field("leftEnd", &EnemyScript::leftEnd);
    r.field("rightEnd", &EnemyScript::rightEnd);
    r.field("wallLeft", &EnemyScript::wallLeft);
    r.field("wallRight", &EnemyScript::wallRight);
    r.field("animationTimer", &EnemyScript::animationTimer);
    r.field("isAnimation", &EnemyScript::isAnimation);
    r.field("angrySound", &EnemyScript::angrySound);
    r.field("radioSound", &EnemyScript::radioSound);
    r.field("bodyFall", &EnemyScript::bodyFall);
    r.field("alertSprite", &EnemyScript::alertSprite);
    r.field("shockAnim", &EnemyScript::shockAnim);
    r.field("shockSprite", &EnemyScript::shockSprite);
    r.field("sleepSprite", &EnemyScript::sleepSprite);
    r.field("newWarningBack", &EnemyScript::newWarningBack);
    r.field("newWarningOrange", &EnemyScript::newWarningOrange);
    r.field("warningMask", &EnemyScript::warningMask);
    r.field("warningMaskSpeed", &EnemyScript::warningMaskSpeed);
    r.field("warningScaleSpeed", &EnemyScript::warningScaleSpeed);
    r.field("skinNumber", &EnemyScript::skinNumber);
    r.enumField("enemyType", &EnemyScript::enemyType,
                {{"None", ComponentType::None}, {"Security", ComponentType::Security}, {"Guard", ComponentType::Guard}});
    r.field("shadowNear", &EnemyScript::shadowNear);
    r.field("prevName", &EnemyScript::prevName);
    r.field("prevTag", &EnemyScript::prevTag);
    r.field("box", &EnemyScript::box);
    r.field("guard_night_vision", &EnemyScript::guard_night_vision);
    r.property(
        "pimRespawnRoutine", "bool", [](const EnemyScript& e) { return Json(e.respawnPending()); },
        [](EnemyScript&, const Json&) -> std::string { return "read only"; });
    r.operation("startWalk", &EnemyScript::startWalk);
    r.operation("stopWalk", &EnemyScript::stopWalk);
    r.operation("checkForPim", &EnemyScript::checkForPim);
    r.operation("checkAnotherEnemy", &EnemyScript::checkAnotherEnemy);
    r.operation("startWarning", &EnemyScript::startWarning);
    r.operation("backToWarning", &EnemyScript::backToWarning);
    r.operation("SwitchAnim", &EnemyScript::SwitchAnim);
    r.operation("kickOff", &EnemyScript::kickOff);
    r.operation("DeactivateEnemy", &EnemyScript::DeactivateEnemy);
    r.operation("BoxEnemy", &EnemyScript::BoxEnemy);
    r.operation("resurrectEnemy", &EnemyScript::resurrectEnemy);
    r.operation("ResetEnemy", &EnemyScript::ResetEnemy);
    r.operation("resetAction", &EnemyScript::resetAction);
    r.operation("respawnPim", &EnemyScript::respawnPim);
    r.operation("StopRespawnPim", &EnemyScript::StopRespawnPim);
  }

  void startWalk();
  void stopWalk();
  /// Does the enemy see the hero now. Under the disguise a guard may expose him (a capture).
  bool checkForPim();
  /// A visible body lies in the zone and this enemy is not one itself.
  bool checkAnotherEnemy();
  void startWarning();
  void backToWarning();
  /// The end of the one-shot timer: what the current state hands over to.
  void SwitchAnim();
  /// Hit by the hero: `how` is "fist" or "shock".
  void kickOff(std::string how);
  void DeactivateEnemy();
  void BoxEnemy();
  void resurrectEnemy();
  void ResetEnemy() override;
  void resetAction() { see = "front"; }
  /// The training level's way back: 3 s after a capture the hero stands at the start again.
  void respawnPim();
  void StopRespawnPim();
  bool respawnPending() const;

  bool isKind(ComponentType kind) const { return enemyType == kind; }

  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  void OnCollisionEnter2D(Collider2D& other) override;
  void OnCollisionExit2D(Collider2D& other) override;

private:
  void capture();
  void raiseAlert();
  void turnToHero();
  bool sideTest() const;
  void moveMask(float dy, bool up);
  void pulseIndicator();
  void hideIndicator();
  void playClip(const std::string& clip);
  void setAnim(const char* name);
  const char* idleAnim() const;
  bool mirrored() const;
  void watchTutorialCapture();
  EnemiesSensorScript* zone() const { return sensor.get(); }

  HeroView hero_;
  render::SkeletonRenderer* enemyAnim_ = nullptr;
  audio::AudioSource* audio_ = nullptr;
  bool started_ = false;
};

/// Hides a renderer the game's way (layer "Default", order −10) or shows it on a layer.
void hideRenderer(GameObject* object);
void showRenderer(GameObject* object, const char* layer, int order);
render::Drawable* drawableOf(GameObject* object);

}  // namespace pim::game
