#pragma once
// PimScript: the burglar on the scene object "PimHero" that every level holds once.
//
// One string, `currentAction`, is his state ("pimStay", "pimWalk", "pimInShadow", …). Timed
// states run an action timer; when it runs out `SwitchAnim` decides what follows. Keys are read
// once per frame in `Update`; walking, the up action, shadows and the lift ride run per physics
// step in `FixedUpdate`. What he does at each kind of level object (trigger and collision
// contacts, the up action `goUp`, money, notes, card keys, the target, the alert door and the
// level end) lives in pim_interactions.cpp; passages (stairs, lifts, start and exit doors) in
// pim_passages.cpp.
//
// Other actors read his public flags (`isBusy`, `pimInShadow`, `pimFinish`, `pimKick`,
// `pimShocker`, `endLevel`, `currentAction`, `lastDirection`, `targetReach`) and call the
// operations registered in `reflect` (by name through the harness and through
// `pim::callComponentOperation` from the folders above this one).

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace pim {
class Rigidbody2D;
class Collider2D;
namespace render {
class SkeletonRenderer;
}
namespace audio {
class AudioSource;
}
}  // namespace pim

namespace pim::game {

class PimIconsScript;
class CrossScript;
class GlobalGameSettings;

class PimScript : public pim::Component {
  PIM_COMPONENT(PimScript)

public:
  // ---- Tunables and counters ----------------------------------------------------------------
  float pimSpeed = 1.6f;
  float elevatorSpeed = 1.2f;
  float showSpeed = 0.004f;
  float idleStopTime = 7.5f;
  bool recOn = true;
  std::string andTakeCard;
  std::string shock_enemy_name;
  std::string current_sensor = "EnemiesSensor";
  std::vector<pim::Vec2> checkPointsVec;
  std::vector<int> startingGadgets{0, 0, 0};
  std::vector<int> startingGadgetsAmount{0, 0, 0};
  std::vector<int> rewindGadgetsAmount{0, 0, 0};

  // ---- Scene-configured ---------------------------------------------------------------------
  /// The object carrying the hero's skeleton (usually "PimHero" itself).
  pim::ObjectRef pimSkeleton;
  std::string stepsSound = "stepsSound";
  std::string searchSound = "searchSound";
  std::string pimPunch = "pimPunch";
  std::string pimShock = "pimShock";
  std::string shockerShot = "shockerShot";
  std::string blinkSound = "blinkSound";
  std::string levelComplete = "levelComplete";
  pim::ObjectRef RewindNoise;
  pim::ObjectRef RewindNoiseAnim;
  bool noStartDoor = false;

  // ---- Found at start-up by name ------------------------------------------------------------
  pim::ObjectRef cross;          // "Cross"
  pim::ObjectRef MainCamera;     // "MainCamera"
  pim::ObjectRef body;           // "PimHero" (its Rigidbody2D)
  pim::ObjectRef pimInElev;      // "pimInLift"
  pim::ObjectRef pimShadow;      // "pimShadow"
  pim::ObjectRef pimIcons;       // "PimIcons"
  pim::ObjectRef levelTarget;    // "levelTarget"
  pim::ObjectRef levelAlert;     // "alertDoor"
  pim::ObjectRef detective;      // "Detective"
  pim::ObjectRef shockerAnim;    // "ShockerLine"
  pim::ObjectRef shockerLine;    // "ShockerLine"
  pim::ObjectRef shockerMask;    // "ShockerMask"
  pim::ObjectRef MakeScreenShot; // "MakeScreenShot"
  pim::ObjectRef TipsMachine;    // "TipsMachine" (tip levels only)
  pim::ObjectRef playerAnim;     // same as pimSkeleton
  pim::ObjectRef pimSprite;      // renderer object of the skeleton

  // ---- State --------------------------------------------------------------------------------
  std::string currentAction = "pimStay";
  std::string lastDirection = "left";
  bool leftKey = false;
  bool rightKey = false;
  bool upKey = false;
  bool isBusy = false;
  bool isAnimation = false;
  float animationTimer = 0;
  float idleTimer = 7.5f;
  bool wallLeft = false;
  bool wallRight = false;
  bool pimInShadow = false;
  bool pimFinish = false;
  bool endLevel = false;
  bool pimCatched = false;
  bool pimKick = false;
  bool pimShocker = false;
  bool pimPhoto = false;
  bool targetReach = false;
  bool rewind = false;
  bool detectiveCatch = false;
  int currentTipNumber = -1;
  float enemyDistance = 0;
  bool noteSeen = false;
  bool noteHintActive = false;

  // ---- Near-object tracking -----------------------------------------------------------------
  pim::ObjectRef objectNearPim;
  std::string objectNearPimName = "none";
  pim::ObjectRef cameraNearPim;
  pim::ObjectRef lastCameraWas;
  pim::ObjectRef enemyNearPim;
  std::string enemyNearPimName = "none";
  pim::ObjectRef shadowNearPim;
  std::string shadowNearPimName = "none";
  int moneyNear = -1;
  bool moneyShadowed = false;
  int lastMoneyNear = -1;
  pim::ObjectRef exitDoor;
  bool bluecard = false;
  bool redcard = false;
  pim::ObjectRef note;
  pim::ObjectRef computer;
  pim::ObjectRef codePanel;
  pim::ObjectRef padlock;

  // ---- Passages -----------------------------------------------------------------------------
  pim::ObjectRef liftGoIn;
  pim::ObjectRef stairGoIn;
  pim::Vec3 stairExitCoor{};
  std::string whereToGo = "up";
  float timerWaitForLiftDoors = 0;
  bool isElevated = false;
  bool hacker_kit_opened = false;

  // ---- Rewind bookkeeping -------------------------------------------------------------------
  int collected_stash = 0;
  pim::Vec2 startPosition{};

  template <class R>
  static void reflect(R& r);

  // ---- Lifecycle ----------------------------------------------------------------------------
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(pim::Collider2D& other) override;
  void OnTriggerStay2D(pim::Collider2D& other) override;
  void OnTriggerExit2D(pim::Collider2D& other) override;
  void OnCollisionEnter2D(pim::Collider2D& other) override;
  void OnCollisionExit2D(pim::Collider2D& other) override;

  // ---- Controller (pim_script.cpp) ----------------------------------------------------------
  /// Plays "anim_idle1"; `currentAction` is left as it is.
  void resetAction();
  /// Stops the hero's sound, drops the walking keys, "pimStay".
  void StopWalk();
  /// Hides the walk-target marker and drops the walking keys.
  void stopMove();
  /// One walking step request to the left / right (refused while busy).
  void goLeft();
  void goRight();
  /// Turns toward the walk-target marker and holds the matching key.
  void newCross();
  /// Nudges the hero 0.1 left and at once back.
  void littleMove();
  /// Hands control back after a mini-game window closes.
  void UnFreezePim(bool clearNear);
  /// Forgets the object at hand and empties the icon bubble (not while hidden).
  void removeObjectNearPim();
  /// Brings the hero back after a tutorial capture.
  void ResetPim();
  /// Puts on costume n: skin, perks and speed.
  void changeSkin(int n);
  /// Puts on hat n through ChangeSkeletonElements.
  void changeHat(int n);
  /// Speed bonuses of the trophies on show in the current season.
  void setTrophyEffect();
  /// Walking speed back to 1.6 and every costume perk off.
  void clearAllEffects();
  /// Slot (0 … 2) holding the shocker (gadget 4), the highest when several; −1 when none.
  int getShockerSlotNumber();
  /// True when the scene has no "pimShadow", no slot holds the shocker and he carries none.
  bool CheckPimAsSecurity();
  /// Distance along x to `point` when it lies on the side he faces, else −1.
  float checkGuardPosition(pim::Vec3 point);
  /// The timed-state dispatcher: what follows when the action timer runs out.
  void SwitchAnim();

  // ---- Gadgets (hero side) ------------------------------------------------------------------
  bool useGadgetInSlot(int slotNumber);
  bool canUseGadgetInSlot(int slotNumber);
  void close_umbrella();
  void setEnemyDistance(float dist);
  void cameraOff();

  // ---- Interactions (pim_interactions.cpp) --------------------------------------------------
  /// The up action at whatever is at hand; runs each physics step while up is held.
  void goUp();
  void ShowPaper();
  /// Closes an open note, code panel or computer.
  void autoRemoveScreens();
  void SetCardKey(std::string ckey);
  void PickUpCardKey();
  void interactWithEnemy(std::string objectName, std::string objectTag);
  void gotTarget();
  void gotAlert(std::string stairName);
  void clearNearHackerDoor(std::string stair_name);
  void SkipLevel();
  /// The level-complete sequence: wallet, progress, saves, "level_end", next scene.
  void LevelCompleteSequence();

  // ---- Passages (pim_passages.cpp) ----------------------------------------------------------
  void goToExit();
  void startDoorOut();
  void hidePimIcons(std::string exitName);

  // ---- Checkpoints --------------------------------------------------------------------------
  void writeEventForRewind(std::string objectName, std::string objectTag);
  void startRewind();
  void RestoreUsedGadgets(std::vector<int> amount);

  // ---- Helpers for the other hero files -----------------------------------------------------
  pim::render::SkeletonRenderer* skeleton() const;
  pim::audio::AudioSource* audio() const;
  pim::Rigidbody2D* physicsBody() const;
  bool bodySimulated() const;
  void setBodySimulated(bool on);
  /// Plays `name` from its start (sets "anim_idle1" first when it is already set).
  void playAnimation(std::string_view name, bool restart = false);
  void setLoop(bool loop);
  void setPlaybackSpeed(float speed);
  /// Faces left (mirrored) or right, with the rewind mode's inverted mirroring.
  void setFacing(bool left);
  void setDrawing(std::string_view layer, int order);
  void stopAudio();
  void playSound(std::string_view name);
  void playOneShot(std::string_view clip);
  /// Leaves hiding: `pimInShadow` = false and the body back in the simulation.
  void leaveHiding();
  void showIcon(int number);
  void hideIcon();
  void hideCross();
  pim::Vec3 position() const;
  void setPosition(pim::Vec3 p);
  void enterTimed(std::string_view action, std::string_view animation, float timer);

private:
  void frameCapture();
  void frameActionTimer();
  void frameIdle();
  void frameAnyKey();
  void frameKeyboard();
  void stepWalking();
  void stopProgressOnWalk();
  void stepScales();
  void stepTouchArrival();
  void liftPhases();
  void runningEffects();
  void levelEndByDoor(pim::GameObject& door);
  void levelEndByExit(pim::GameObject& exit);
  void takeStash(pim::GameObject& stash, bool autopick);
  void stashUsed(pim::GameObject& stash);
  void panelPose();
  void upAtStairs();
  void upAtLift();
  void stairsEnd();
  void startDressing();
  void panelMissing();
  bool sceneIs(std::string_view name) const;

  bool started_ = false;
  float shaftY_ = 0;           // height of the ride when the scene has no "pimShadow"
  pim::ObjectRef cloakroom_;  // the cloakroom being used (renamed "CloakroomEmpty")
};

}  // namespace pim::game
