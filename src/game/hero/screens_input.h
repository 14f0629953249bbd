#pragma once
// ScreensInput: the level HUD on "LevelObjects".
//
// When the level starts it does the level's bookkeeping (rounds played, "level_start", a clear
// `gameover`), then spreads the loot over the money stashes: trophy effects first (more loot,
// more full stashes, empty stashes taken out of play), then `generateMoneyOnLevel` draws which
// stashes hold money.
//
// Every frame it runs the pause menu's delayed actions, reads the press point and the controls
// released under it ("pauseButton", "pauseRestart", "pauseLevelMap", "pauseClose", "rewindClose",
// "rewindStart"), pauses on Escape (the gamepad's start button arrives as Escape), on the top
// bar's pause button and when the window loses focus, hands a capture over after
// `gameOverTimer`, and cycles the hero's skin and hat on the debug keys S and H. It also switches
// the level music (original, danger, rewind) on the AudioSource of its own object.
//
// The pause menu is the world-space screen "pauseBack" (hidden at local y = -20). Besides the
// pointer it is driven by keys: Left / Right choose a button, Up, Return or Space press it, and
// Escape resumes. While a lock window or the note is open, Escape closes that window instead of
// pausing.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace pim::game {

class ScreensInput : public pim::Component {
  PIM_COMPONENT(ScreensInput)

public:
  // ---- money on the level ----
  /// Number of stashes, numbered from 1 (scene value; removing a fake stash lowers it).
  int hiddenMoneyCount = 0;
  /// How many stashes hold money (scene value, raised by trophies).
  int hiddenWithMoney = 0;
  /// Extra loot from trophies.
  int additionMoneyCozMap = 0;
  std::vector<int> moneyNumbers;
  std::vector<int> tempMoneyNumbers;
  /// Numbers of the stashes in shadows, in the order they are filled first (scene value).
  std::vector<int> moneyNumbersShadowed;
  int money_on_level = 0;
  ObjectRef hiddenMoneyContainer;

  // ---- the press point ----
  /// The name of the control under the pointer at the last release ("" for none).
  std::string hit;
  /// What the hero's mask saw there (kept for scenes that read it).
  std::string hit2;
  pim::Vec3 inputPos{};
  pim::Vec3 mousePos{};
  /// Layers the control pick sees (bit n = layer n).
  int layerMask = -1;
  int pimmask = -1;
  ObjectRef guiCamera;  // "MainCamera"
  ObjectRef cross;      // "Cross"
  bool isCrossShow = false;

  // ---- capture, debug ----
  /// Seconds from a capture to the game-over hand-off.
  float gameOverTimer = 2.0f;
  int currentSkinNumber = 1;
  int currentHatNumber = 1;

  // ---- music: clip names played on this object's AudioSource ----
  std::string dangerMusic;
  std::string originalMusic;
  std::string rewindMusic = "rewindMusic";

  // ---- pause and rewind screens ----
  ObjectRef pauseBack;   // "pauseBack"
  ObjectRef rewindBack;  // "rewindBack" (optional)
  bool gamePaused = false;
  bool firstRewind = false;
  float pauseTimer = 0.1f;
  /// "setPause", "restart", "levelmap", "closePause", "none" or "".
  std::string pauseAction;
  /// The button of the pause menu chosen by keys: 0 level map, 1 restart, 2 resume.
  int pauseSelection = 2;
  ObjectRef pim;  // "PimHero"
  /// Resource name of the game-over overlay offered after a capture ("" until the level-fail
  /// screens ship it: the capture then goes to "LevelFailAds").
  std::string gameOverOverlay;
  /// Overlays shown in this visit of the level.
  int rewindCount = 0;
  /// When set, no overlay is created.
  ObjectRef gameOverCanvas;
  /// Scene loads this HUD asked for, last one ("" for none).
  std::string requestedScene;

  template <class R>
  static void reflect(R& r) {
    r.field("hit", &ScreensInput::hit);
    r.field("hit2", &ScreensInput::hit2);
    r.field("inputPos", &ScreensInput::inputPos);
    r.field("mousePos", &ScreensInput::mousePos);
    r.field("layerMask", &ScreensInput::layerMask);
    r.field("pimmask", &ScreensInput::pimmask);
    r.field("guiCamera", &ScreensInput::guiCamera);
    r.field("cross", &ScreensInput::cross);
    r.field("isCrossShow", &ScreensInput::isCrossShow);
    r.field("gameOverTimer", &ScreensInput::gameOverTimer);
    r.field("currentSkinNumber", &ScreensInput::currentSkinNumber);
    r.field("currentHatNumber", &ScreensInput::currentHatNumber);
    r.field("dangerMusic", &ScreensInput::dangerMusic);
    r.field("originalMusic", &ScreensInput::originalMusic);
    r.field("rewindMusic", &ScreensInput::rewindMusic);
    r.field("pauseBack", &ScreensInput::pauseBack);
    r.field("rewindBack", &ScreensInput::rewindBack);
    r.field("gamePaused", &ScreensInput::gamePaused);
    r.field("firstRewind", &ScreensInput::firstRewind);
    r.field("pauseTimer", &ScreensInput::pauseTimer);
    r.field("pauseAction", &ScreensInput::pauseAction);
    r.field("pauseSelection", &ScreensInput::pauseSelection);
    r.field("pim", &ScreensInput::pim);
    r.field("gameOverOverlay", &ScreensInput::gameOverOverlay);
    r.field("rewindCount", &ScreensInput::rewindCount);
    r.field("gameOverCanvas", &ScreensInput::gameOverCanvas);
    r.field("requestedScene", &ScreensInput::requestedScene);
    r.operation("PauseGame", &ScreensInput::PauseGame);
    r.operation("ChangeGameMusic", &ScreensInput::ChangeGameMusic);
    r.operation("SetRewindMusic", &ScreensInput::SetRewindMusic);
    r.operation("ReturnOriginalMusic", &ScreensInput::ReturnOriginalMusic);
    r.operation("StartRewind", &ScreensInput::StartRewind);
    r.operation("ShowRewardAd", &ScreensInput::ShowRewardAd);
    r.operation("RewardAdSuccess", &ScreensInput::RewardAdSuccess);
    r.operation("RewardAdFail", &ScreensInput::RewardAdFail);
    r.operation("changePimSkin", &ScreensInput::changePimSkin);
    r.operation("changePimHat", &ScreensInput::changePimHat);
    r.operation("HasInput", &ScreensInput::HasInput);
    r.operation("InputReleased", &ScreensInput::InputReleased);
    r.operation("GetInputPosition", &ScreensInput::GetInputPosition);
    r.operation("pressControl", &ScreensInput::pressControl);
    r.field("hiddenMoneyCount", &ScreensInput::hiddenMoneyCount);
    r.field("hiddenWithMoney", &ScreensInput::hiddenWithMoney);
    r.field("additionMoneyCozMap", &ScreensInput::additionMoneyCozMap);
    r.field("moneyNumbers", &ScreensInput::moneyNumbers);
    r.field("tempMoneyNumbers", &ScreensInput::tempMoneyNumbers);
    r.field("moneyNumbersShadowed", &ScreensInput::moneyNumbersShadowed);
    r.field("money_on_level", &ScreensInput::money_on_level);
    r.field("hiddenMoneyContainer", &ScreensInput::hiddenMoneyContainer);
    r.operation("removeFakeStashes", &ScreensInput::removeFakeStashes);
    r.operation("generateMoneyOnLevel", &ScreensInput::generateMoneyOnLevel);
    r.operation("GetRightMoneyIndex", &ScreensInput::GetRightMoneyIndex);
  }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- pause ----
  /// Shows the pause screen and freezes the game 0.3 s later.
  void PauseGame();
  /// The release of a press over the control `name` (what a tap on it does).
  void pressControl(std::string name);

  // ---- music ----
  void ChangeGameMusic();
  void SetRewindMusic();
  void ReturnOriginalMusic();

  // ---- the rewind screen ----
  void StartRewind();
  void ShowRewardAd();
  void RewardAdSuccess();
  void RewardAdFail();

  // ---- debug keys ----
  void changePimSkin();
  void changePimHat();

  // ---- the press ----
  /// A press began this frame.
  bool HasInput();
  /// A press ended this frame.
  bool InputReleased();
  /// The press position in screen pixels.
  pim::Vec2 GetInputPosition();

  /// Takes one empty stash out of play; the last stash takes over its number.
  void removeFakeStashes();
  /// Draws the stashes that hold money and fills them.
  void generateMoneyOnLevel();
  /// Index in `moneyNumbers` of the stash number `stash_number`; 0 when it is not there.
  int GetRightMoneyIndex(int stash_number);

  /// The per-scene replacement of a drawn fake-stash number (unlisted numbers stay).
  static int fakeStashReplacement(const std::string& scene, int number);

private:
  void levelStartBookkeeping();
  void runPauseAction();
  void readPress();
  void pauseKeys();
  void gameOverHandOff();
  /// Leaves the pause with `action` after `delay` seconds (restart, level map).
  void leavePause(const std::string& action, float delay);
  /// Time scale 1 and the master volume back (unless the player muted the game).
  void resumeTime();
  bool canPause() const;
  /// A lock window or the note is open (Escape is theirs then).
  bool windowOpen() const;
  void playMusic(const std::string& clip);
  void setPauseScreenShown(bool shown);
  void showSelection();
  void loadScene(const std::string& name);
  void subscribePauseButton();

  int pauseButtonHandler_ = 0;
  pim::ObjectRef pauseButtonObject_;

  /// Trophy effects, the global stash count, then the money.
  void spreadLevelLoot();
  /// Loot of the current level in the current season (0 outside 1 … 13 or another season).
  static int levelLoot();
};

}  // namespace pim::game
