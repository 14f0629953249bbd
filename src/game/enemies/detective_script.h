#pragma once
// DetectiveScript: the level's alarm, on the scene object "Detective".
//
// He waits out of play ("hide") until the hero forces the alert door (`GetReady`); a countdown
// then runs in the top bar's alarm box, and at zero he drops in at his start point and hunts the
// hero along the route the hero took after the alarm: the stairs and lifts recorded by
// `addCheckPoint`, in order, turning the way the hero went (stairs, lifts and the "DetectivePoint"
// triggers tell him). He sees the hero in his current sensor zone also in a shadow, and catches by
// sight (after a short yellow phase) or by touch. `detectiveStop` (the hero left the level)
// freezes him; `restartDetective` (rewind, retry) puts him back in hiding.

#include <string>
#include <vector>

#include "game/enemies/enemies_sensor_script.h"
#include "game/enemies/hero_view.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace pim {
class Rigidbody2D;
namespace render {
class SkeletonRenderer;
}
namespace audio {
class AudioSource;
}
}  // namespace pim

namespace pim::game {

class TopBar;

class DetectiveScript : public Component {
  PIM_COMPONENT(DetectiveScript)

public:
  std::string currentAction = "hide";
  float idleTimer = 0;
  float idleStopTime = 1.5f;
  float hideTimer = 0;
  float hideStopTime = 30;
  float enemySpeed = 0.6f;
  std::string see = "front";
  std::string direction = "right";
  std::string wherePimToGo = "right";
  ComponentRef<EnemiesSensorScript> sensor;
  ObjectRef pim;
  ObjectRef detectiveShadow;
  bool isElevated = false;
  float elevatorSpeed = 1.2f;
  float timerWaitForLiftDoors = 0;
  std::string whereToGo = "up";
  bool wallLeft = false;
  bool wallRight = false;
  std::vector<std::string> checkPoints;
  int currentPoint = 1;
  Vec3 stairExitCoor{};
  ObjectRef objectNearDetective;
  std::string objectNearDetectiveName = "none";
  ObjectRef liftGoIn;
  ObjectRef stairGoIn;
  float animationTimer = 0;
  bool isAnimation = false;
  float showSpeed = 0.004f;
  ObjectRef warningSprite;
  ObjectRef alertSprite;
  Vec3 startPosition{};
  bool rewind = false;
  float startHideStopTime = 0;
  std::string startDirection;
  std::string startWherePimToGo;
  ComponentRef<EnemiesSensorScript> startSensor;
  std::vector<std::string> startCheckPoints;
  std::string radioSound = "radioSound";
  std::string blinkSound = "blinkSound";

  template <class R>
  static void reflect(R& r) {
    r.field("currentAction", &DetectiveScript::currentAction);
    r.field("idleTimer", &DetectiveScript::idleTimer);
    r.field("idleStopTime", &DetectiveScript::idleStopTime);
    r.field("hideTimer", &DetectiveScript::hideTimer);
    r.field("hideStopTime", &DetectiveScript::hideStopTime);
    r.field("enemySpeed", &DetectiveScript::enemySpeed);
    r.field("see", &DetectiveScript::see);
    r.field("direction", &DetectiveScript::direction);
    r.field("wherePimToGo", &DetectiveScript::wherePimToGo);
    r.field("sensor", &DetectiveScript::sensor);
    r.field("pim", &DetectiveScript::pim);
    r.field("detectiveShadow", &DetectiveScript::detectiveShadow);
    r.field("isElevated", &DetectiveScript::isElevated);
    r.field("elevatorSpeed", &DetectiveScript::elevatorSpeed);
    r.field("timerWaitForLiftDoors", &DetectiveScript::timerWaitForLiftDoors);
    r.field("whereToGo", &DetectiveScript::whereToGo);
    r.field("wallLeft", &DetectiveScript::wallLeft);
    r.field("wallRight", &DetectiveScript::wallRight);
    r.field("checkPoints", &DetectiveScript::checkPoints);
    r.field("currentPoint", &DetectiveScript::currentPoint);
    r.field("stairExitCoor", &DetectiveScript::stairExitCoor);
    r.field("objectNearDetective", &DetectiveScript::objectNearDetective);
    r.field("objectNearDetectiveName", &DetectiveScript::objectNearDetectiveName);
    r.field("liftGoIn", &DetectiveScript::liftGoIn);
    r.field("stairGoIn", &DetectiveScript::stairGoIn);
    r.field("animationTimer", &DetectiveScript::animationTimer);
    r.field("isAnimation", &DetectiveScript::isAnimation);
    r.field("showSpeed", &DetectiveScript::showSpeed);
    r.field("warningSprite", &DetectiveScript::warningSprite);
    r.field("alertSprite", &DetectiveScript::alertSprite);
    r.field("startPosition", &DetectiveScript::startPosition);
    r.field("rewind", &DetectiveScript::rewind);
    r.field("startHideStopTime", &DetectiveScript::startHideStopTime);
    r.field("startDirection", &DetectiveScript::startDirection);
    r.field("startWherePimToGo", &DetectiveScript::startWherePimToGo);
    r.field("startSensor", &DetectiveScript::startSensor);
    r.field("startCheckPoints", &DetectiveScript::startCheckPoints);
    r.field("radioSound", &DetectiveScript::radioSound);
    r.field("blinkSound", &DetectiveScript::blinkSound);
    r.operation("GetReady", &DetectiveScript::GetReady);
    r.operation("addCheckPoint", &DetectiveScript::addCheckPoint);
    r.operation("CheckSameStair", &DetectiveScript::CheckSameStair);
    r.operation("detectiveStop", &DetectiveScript::detectiveStop);
    r.operation("restartDetective", &DetectiveScript::restartDetective);
    r.operation("startWalk", &DetectiveScript::startWalk);
    r.operation("stopWalk", &DetectiveScript::stopWalk);
    r.operation("startWarning", &DetectiveScript::startWarning);
    r.operation("SwitchAnim", &DetectiveScript::SwitchAnim);
    r.operation("readyToElevate", &DetectiveScript::readyToElevate);
    r.operation("resetAction", &DetectiveScript::resetAction);
  }

  /// The alarm starts: the countdown runs in the top bar.
  void GetReady();
  /// The hero took these stairs or this lift after the alarm; recorded unless it cancels out.
  void addCheckPoint(std::string pointName);
  /// False (and the last entry dropped) when `str2` is the other end of the last pair taken.
  bool CheckSameStair(std::string str2);
  void detectiveStop();
  void restartDetective();
  void startWalk();
  void stopWalk();
  void startWarning();
  void SwitchAnim();
  void readyToElevate();
  void resetAction() { see = "front"; }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerStay2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  void OnCollisionEnter2D(Collider2D& other) override;
  void OnCollisionExit2D(Collider2D& other) override;

private:
  void setAnim(const char* name, bool loop = true);
  void setLayer(const char* layer, int order);
  void turnToHero();
  void calm();
  void catchHero();
  void setSimulated(bool on);
  void setKinematic(bool on);
  bool kinematic() const;
  bool routeEntryIs(const std::string& name) const;
  void takeStairs(GameObject& stairs);
  void takeLift(GameObject& lift);
  void elevatorStep();
  void checkSight();
  TopBar* topBar() const;
  void playSoundByName(const char* name);
  void playClip(const std::string& clip);
  Vec3 exitOf(GameObject& passage, GameObject* exit) const;

  HeroView hero_;
  Rigidbody2D* body_ = nullptr;
  render::SkeletonRenderer* anim_ = nullptr;
  audio::AudioSource* audio_ = nullptr;
  ObjectRef exitLift_;
  bool stairLayerSwitched_ = false;
  bool started_ = false;
};

}  // namespace pim::game
