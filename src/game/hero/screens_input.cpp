/*
 * Runs the HUD logic of a level from set-up to exit. Start resets the shared level state, then
 * lets trophies change the stash counts before it draws which stashes hold money. Update first
 * serves the pending pause action, then reads the pointer, the keys and the countdown after a
 * capture. Pointer releases, the top bar's button and the pause menu's confirm key meet in
 * pressControl, which acts at once or leaves an action in pauseAction and pauseTimer for a later
 * frame. The paused state is kept both here and in GlobalGameSettings, and the two flags must
 * change together.
 */
#include "game/hero/screens_input.h"

#include <algorithm>
#include <map>
#include <utility>

#include "game/ads/ad_manager.h"
#include "game/ads/audio_listener.h"
#include "game/hero/hidden_money_script.h"
#include "game/hero/level_calls.h"
#include "game/hero/pim_script.h"
#include "game/hero/top_bar.h"
#include "game/state/analytics_events.h"
#include "game/state/global_game_settings.h"
#include "game/state/money.h"
#include "game/state/progress_keys.h"
#include "game/state/publisher_tracking.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_event_system.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(ScreensInput)

namespace {

// Fake-stash numbers some scenes replace, so the stash taken away is one their layout can spare.
const std::map<std::string, std::map<int, int>>& fakeStashTables() {
  // Each scene maps a drawn number to the number taken instead: in Japan1 a drawn 8 becomes 4,
  // while 5 is not listed and stays 5.
  static const std::map<std::string, std::map<int, int>> tables{
      {"Japan1", {{3, 2}, {8, 4}, {6, 1}}},
      {"Japan3", {{10, 4}, {6, 2}, {3, 1}}},
      {"Japan4", {{12, 2}, {3, 1}}},
      {"Japan7", {{2, 2}, {6, 1}, {8, 3}, {10, 4}}},
      {"Japan10", {{4, 3}, {2, 1}}},
      {"Japan11", {{2, 1}, {7, 3}, {8, 4}, {16, 5}}},
      {"Japan12", {{4, 1}, {11, 2}, {19, 3}, {20, 5}}},
      {"Japan13", {{9, 3}, {1, 2}}},
  };
  return tables;
}

// The first stash some scenes always fill (an index into the number list).
int fixedFirstDraw(const std::string& scene) {
  // These are places counted from 0. At the first draw the list still holds 1, 2, 3 and so on, so
  // 4 fills stash 5 in Japan12 and 19 fills stash 20 in France13. The -1 below leaves the draw to
  // chance.
  if (scene == "Japan12") return 4;
  if (scene == "Japan7") return 6;
  if (scene == "France13") return 19;
  return -1;
}

// Integer share with the remainder dropped: 1000 over 3 gives 333. A level with no full stashes
// gives 0 instead of dividing by zero.
int divideOrZero(int a, int b) { return b == 0 ? 0 : a / b; }

}  // namespace

int ScreensInput::fakeStashReplacement(const std::string& scene, int number) {
  auto table = fakeStashTables().find(scene);
  if (table == fakeStashTables().end()) return number;
  auto entry = table->second.find(number);
  return entry == table->second.end() ? number : entry->second;
}

int ScreensInput::levelLoot() {
  const GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  // Levels count from 1 and the loot tables from 0, so level 13 reads entry 12. Level 0 gives
  // index -1 and no loot, which is why generateMoneyOnLevel takes trainingLevelLoot for it.
  const int index = g.currentLevelNumber - 1;
  if (index < 0 || index >= 13) return 0;
  const auto i = static_cast<size_t>(index);
  if (g.currentGameSeason == "france") return g.levelsLoot_france[i];
  if (g.currentGameSeason == "russia") return g.levelsLoot_russia[i];
  if (g.currentGameSeason == "japan") return g.levelsLoot_japan[i];
  return 0;
}

void ScreensInput::Start() {
  levelStartBookkeeping();
  if (!hiddenMoneyContainer) hiddenMoneyContainer = engine().find("HiddenMoney");
  spreadLevelLoot();
  GlobalGameSettings::SharedInstance().HideBanner();
  if (AdManager* ads = AdManager::Instance) ads->PreloadAd(AdType::RewardedVideo);
  subscribePauseButton();
}

void ScreensInput::levelStartBookkeeping() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  g.currentGameScene = "level_scene";
  g.level_progress = 0;
  g.lifetime_rounds_played += 1;
  g.saveParam(keys::kLifetimeRoundsPlayed, g.lifetime_rounds_played);
  analytics::sendLevelStart(g.currentLevelNumber, g.lifetime_rounds_played);
  // A flag left set by an earlier capture would start the game-over countdown at once and make
  // canPause refuse.
  g.gameover = false;
  g.gamePaused = false;
  if (!guiCamera) guiCamera = engine().find("MainCamera");
  // These two screens are searched among inactive objects as well. The lookup has to come before
  // setPauseScreenShown below, which switches pauseBack on and hides it by position.
  if (!pauseBack) pauseBack = engine().findIncludingInactive("pauseBack");
  if (!rewindBack) rewindBack = engine().findIncludingInactive("rewindBack");
  if (!cross) cross = engine().find("Cross");
  if (!pim) pim = engine().find("PimHero");
  if (!pauseBack) pim::log::warning("ScreensInput: no \"pauseBack\" in scene \"" + engine().activeSceneName() +
                                    "\"; the level cannot be paused");
  isCrossShow = false;
  gameOverTimer = 2;
  currentSkinNumber = 1;
  currentHatNumber = 1;
  gamePaused = false;
  setPauseScreenShown(false);
  if (GameObject* r = rewindBack.get()) r->transform().setLocalPosition({0, -20, 0});
  // The clip is remembered before ChangeGameMusic can replace it on the same source; otherwise
  // ReturnOriginalMusic would have nothing to go back to. A name given by the scene wins.
  if (originalMusic.empty())
    if (auto* source = gameObject().getComponent<audio::AudioSource>()) originalMusic = source->clip;
}

void ScreensInput::subscribePauseButton() {
  TopBar* bar = TopBar::Instance;
  // On each early return the handler id stays 0, which OnDestroy reads as nothing to undo.
  if (bar == nullptr || !bar->menuButtonRect) return;
  GameObject& button = bar->menuButtonRect->gameObject();
  auto* b = button.getComponent<ui::Button>();
  if (b == nullptr) return;
  // The handler captures this, so it must not outlive the HUD. The button's reference and the id
  // are kept for OnDestroy, which checks first whether the button still exists.
  pauseButtonObject_.set(&button, button.name());
  pauseButtonHandler_ = b->onClick.subscribe([this] { pressControl("pauseButton"); });
}

void ScreensInput::OnDestroy() {
  if (pauseButtonHandler_ == 0) return;
  if (GameObject* button = pauseButtonObject_.get())
    if (auto* b = button->getComponent<ui::Button>()) b->onClick.unsubscribe(pauseButtonHandler_);
  pauseButtonHandler_ = 0;
}

// ---- every frame ---------------------------------------------------------------------------------

void ScreensInput::Update() {
  // The timer is served before input is read, so an action requested in this frame starts counting
  // down in the next one.
  runPauseAction();
  readPress();
  pauseKeys();
  gameOverHandOff();
  if (const Input* in = engine().system<Input>()) {
    if (in->getKeyDown(Key::S)) changePimSkin();
    if (in->getKeyDown(Key::H)) changePimHat();
  }
}

void ScreensInput::runPauseAction() {
  if (pauseAction != "setPause" && pauseAction != "restart" && pauseAction != "levelmap" &&
      pauseAction != "closePause")
    return;
  pauseTimer -= engine().time().deltaTime();
  if (pauseTimer > 0) return;
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  // The request is copied and cleared before it is carried out, so it runs once and not again on
  // the next frame.
  const std::string action = pauseAction;
  pauseAction = "none";
  if (action == "setPause") {
    engine().time().setTimeScale(0);
    AudioListener::Shared().setVolume(0);
  } else if (action == "restart" || action == "levelmap") {
    g.DestroyBanner();
    if (action == "levelmap") tracking::transitionToMenu();
    if (auto* hero = findComponentOn<PimScript>(pim.get())) hero->RestoreUsedGadgets(hero->startingGadgetsAmount);
    if (action == "restart") {
      // A restart uses reloadScene instead of the loadScene helper, so it has to note the
      // requested scene itself.
      requestedScene = engine().activeSceneName();
      engine().reloadScene();
    } else if (g.currentGameSeason == "russia") {
      loadScene("LevelMapRussia");
    } else if (g.currentGameSeason == "japan") {
      loadScene("LevelMapJapan");
    } else {
      loadScene("LevelMap");
    }
  } else {  // closePause
    gamePaused = false;
    g.gamePaused = false;
    setPauseScreenShown(false);
    g.HideBanner();
  }
}

void ScreensInput::readPress() {
  const Input* in = engine().system<Input>();
  if (in == nullptr) return;
  const Vec2 pixel = in->mousePosition();
  mousePos = {pixel.x, pixel.y, 0};
  const auto* camera = guiCamera ? guiCamera->getComponent<render::Camera>() : render::Camera::main(engine());
  if (camera == nullptr) return;
  const Vec2 world = camera->screenToWorld(pixel, in->screenSize());
  inputPos = {world.x, world.y, 0};
  // The positions above are refreshed on every frame, but picking happens on a release only. A
  // release the UI has taken must not also press a world control behind it. Until the next
  // accepted release, hit keeps its old value.
  if (!in->getMouseButtonUp(0) || ui::pressTakenByUi(engine())) return;
  hit.clear();
  auto* physics = engine().system<PhysicsWorld>();
  if (physics == nullptr) return;
  // The controls win over the level objects behind them (the pause screen covers the level).
  static const char* const kControls[] = {"pauseClose", "pauseRestart", "pauseLevelMap", "rewindClose",
                                          "rewindStart", "pauseButton"};
  // If several controls overlap, the one found last stays in hit. hit2 takes names only while no
  // control has been found, and it is not cleared between presses, so its value can come from an
  // earlier release.
  for (Collider2D* c : physics->overlapPointAll(world, static_cast<uint32_t>(layerMask))) {
    for (const char* control : kControls)
      if (c->name() == control) hit = control;
    if (hit.empty() && !c->name().empty() && c->gameObject().name() != "pauseBack") hit2 = c->name();
  }
  if (!hit.empty()) pressControl(hit);
}

// The three pause menu controls do nothing unless gamePaused is set, so calling them by name while
// the screen is hidden has no effect. Unknown names are ignored.
void ScreensInput::pressControl(std::string name) {
  if (name == "pauseButton") {
    if (canPause()) PauseGame();
  } else if (name == "pauseRestart") {
    if (gamePaused) leavePause("restart", 0.1f);
  } else if (name == "pauseLevelMap") {
    if (gamePaused) leavePause("levelmap", 0.2f);
  } else if (name == "pauseClose") {
    if (!gamePaused) return;
    // Time and sound come back now, but the screen and both paused flags stay until closePause
    // runs 0.2 s later, so canPause refuses a new pause meanwhile. There is room for one pending
    // action: resuming within the first 0.3 s replaces setPause, and the game never freezes.
    pauseTimer = 0.2f;
    resumeTime();
    pauseAction = "closePause";
    GlobalGameSettings::SharedInstance().HideBanner();
  } else if (name == "rewindClose") {
    if (GameObject* r = rewindBack.get()) r->transform().setLocalPosition({0, -20, 0});
    engine().time().setTimeScale(1);
    if (auto* hero = findComponentOn<PimScript>(pim.get())) hero->RestoreUsedGadgets(hero->startingGadgetsAmount);
    loadScene("LevelFailAds");
  } else if (name == "rewindStart") {
    // With no ad ready the press does nothing and the rewind screen stays up.
    if (AdManager* ads = AdManager::Instance; ads && ads->IsAdAvailable(AdType::RewardedVideo)) {
      GlobalGameSettings::SharedInstance().lastRewardedVideo = "Rewarded_Rewind";
      ShowRewardAd();
    }
  }
}

bool ScreensInput::windowOpen() const {
  // The lock windows and the note close on Escape themselves.
  for (const char* window : {"Padlock", "CodePanel", "Wires", "HackerKit", "Computer", "Note"})
    if (engine().find(window) != nullptr) return true;
  return false;
}

bool ScreensInput::canPause() const {
  // A time scale of 0 set by another screen blocks pausing too, because leaving the pause sets the
  // scale to 1 and would end that screen's freeze.
  return !gamePaused && engine().time().timeScale() > 0 && !GlobalGameSettings::SharedInstance().gameover;
}

void ScreensInput::pauseKeys() {
  const Input* in = engine().system<Input>();
  if (in == nullptr) return;
  // Losing focus pauses even over an open lock window, unlike Escape. The return keeps keys of the
  // same frame from acting on the menu that has just opened.
  if (in->focusLost() && canPause()) {
    PauseGame();
    return;
  }
  if (!gamePaused) {
    if (in->getKeyDown(Key::Escape) && canPause() && !windowOpen()) PauseGame();
    return;
  }
  // The pause screen is up: choose with Left / Right, press with Up, Return or Space.
  if (in->getKeyDown(Key::Escape)) {
    pressControl("pauseClose");
    return;
  }
  // The choice stops at both ends and does not wrap around.
  if (in->getKeyDown(Key::LeftArrow) && pauseSelection > 0) {
    pauseSelection -= 1;
    showSelection();
  }
  if (in->getKeyDown(Key::RightArrow) && pauseSelection < 2) {
    pauseSelection += 1;
    showSelection();
  }
  if (in->getKeyDown(Key::UpArrow) || in->getKeyDown(Key::Return) || in->getKeyDown(Key::Space)) {
    // This order must match the list in showSelection, or the ring would mark one button while the
    // keys press another. The field is public, so the clamp keeps a stray value inside the array:
    // 5 acts as 2.
    static const char* const kButtons[] = {"pauseLevelMap", "pauseRestart", "pauseClose"};
    pressControl(kButtons[std::clamp(pauseSelection, 0, 2)]);
  }
}

void ScreensInput::gameOverHandOff() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  if (!g.gameover || engine().activeSceneName() == "Level0") return;
  gameOverTimer -= engine().time().deltaTime();
  if (gameOverTimer > 0) return;
  // Armed again so that another capture in the same visit also waits 2 s.
  gameOverTimer = 2;
  AdManager* ads = AdManager::Instance;
  if (ads == nullptr || !ads->IsAdAvailable(AdType::RewardedVideo)) {
    loadScene("LevelFailAds");
    return;
  }
  // Cleared whether an overlay or the end of the level follows; left set, it would run this
  // countdown again.
  g.gameover = false;
  GameObject* overlay = nullptr;
  // Counts 0, 1 and 2 pass, so a visit offers at most three overlays. After that, or when a canvas
  // is already set, the level ends.
  if (!gameOverCanvas && rewindCount < 3 && !gameOverOverlay.empty()) {
    overlay = engine().instantiate(gameOverOverlay);
    if (overlay == nullptr)
      pim::log::warning("ScreensInput: no game-over overlay \"" + gameOverOverlay + "\"; the level ends");
  }
  if (overlay != nullptr) {
    firstRewind = true;
    rewindCount += 1;
  } else {
    loadScene("LevelFailAds");
  }
  for (GameObject* go : engine().allObjects()) {
    Component* camera = go->isDestroyed() ? nullptr : go->getComponent("SecurityCameraScript");
    if (camera == nullptr) continue;
    Json off;
    // The camera script is reached by name, so its field is read through reflection. Only a
    // boolean true skips the camera; a missing field lets the reset go ahead.
    if (getField(camera->typeInfo(), camera, "deactivated", off) && off.is_boolean() && off.get<bool>()) continue;
    callLevelOperation("ScreensInput", go, go->name(), "SecurityCameraScript", "ResetCamera");
  }
}

// ---- pause ---------------------------------------------------------------------------------------

void ScreensInput::PauseGame() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  // The flags go up at once, so a second pause request fails straight away, while time and sound
  // run on until setPause is due.
  gamePaused = true;
  g.gamePaused = true;
  setPauseScreenShown(true);
  pauseSelection = 2;
  showSelection();
  pauseTimer = 0.3f;
  pauseAction = "setPause";
  g.ShowBanner();
}

void ScreensInput::leavePause(const std::string& action, float delay) {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  g.HideBanner();
  pauseTimer = delay;
  // Unlike pauseClose, this drops the flags and the screen immediately; only the scene change
  // waits for the delay.
  resumeTime();
  gamePaused = false;
  g.gamePaused = false;
  setPauseScreenShown(false);
  pauseAction = action;
}

void ScreensInput::resumeTime() {
  engine().time().setTimeScale(1);
  AudioListener::RestoreUnlessMuted();
}

void ScreensInput::setPauseScreenShown(bool shown) {
  if (GameObject* back = pauseBack.get()) {
    // The object is switched on here but never off: whether the screen is seen depends on its
    // height alone.
    if (!back->activeSelf()) back->setActive(true);
    back->transform().setLocalPosition({0, shown ? 0.0f : -20.0f, 0});
  }
}

void ScreensInput::showSelection() {
  GameObject* back = pauseBack.get();
  if (back == nullptr) return;
  static const char* const kButtons[] = {"pauseLevelMap", "pauseRestart", "pauseClose"};
  GameObject* ring = engine().findIncludingInactive("pauseSelect");
  GameObject* button = engine().findIncludingInactive(kButtons[std::clamp(pauseSelection, 0, 2)]);
  if (ring == nullptr || button == nullptr) return;
  // Local positions are copied, so the ring lands on the button only if both have the same parent
  // or equally placed ones.
  const Vec3 at = button->transform().localPosition();
  ring->transform().setLocalPosition({at.x, at.y, 0});
}

void ScreensInput::loadScene(const std::string& name) {
  requestedScene = name;
  engine().loadScene(name);
}

// ---- music ---------------------------------------------------------------------------------------

void ScreensInput::playMusic(const std::string& clip) {
  auto* source = gameObject().getComponent<audio::AudioSource>();
  if (source == nullptr) {
    pim::log::warning("ScreensInput: \"" + gameObject().name() + "\" has no AudioSource for the music \"" + clip + "\"");
    return;
  }
  // An empty name leaves the current music playing.
  if (clip.empty()) return;
  source->setClip(clip);
  source->setLoop(true);
  source->play();
}

void ScreensInput::ChangeGameMusic() { playMusic(dangerMusic); }
void ScreensInput::ReturnOriginalMusic() { playMusic(originalMusic); }
void ScreensInput::SetRewindMusic() { playMusic(rewindMusic); }

// ---- the rewind screen ---------------------------------------------------------------------------

void ScreensInput::ShowRewardAd() {
  AdManager* ads = AdManager::Instance;
  // Checked again because this operation can be called by name, without the test in pressControl.
  if (ads == nullptr || !ads->IsAdAvailable(AdType::RewardedVideo)) {
    pim::log::warning("Requested Rewarded ad which is not available!");
    return;
  }
  // The answer comes through callbacks that use this, so both are wrapped in WhileAlive, tied to
  // this component.
  ads->ShowRewarded(AdManager::WhileAlive(*this, [this] { RewardAdSuccess(); }),
                    AdManager::WhileAlive(*this, [this] { RewardAdFail(); }));
}

void ScreensInput::RewardAdSuccess() {
  // StartRewind makes the same test and then sets the scale to 1, so a repeated success does not
  // rewind twice.
  if (engine().time().timeScale() < 1) StartRewind();
}

void ScreensInput::StartRewind() {
  if (engine().time().timeScale() >= 1) return;
  if (GameObject* r = rewindBack.get()) r->transform().setLocalPosition({0, -20, 0});
  resumeTime();
  if (auto* hero = findComponentOn<PimScript>(pim.get())) hero->startRewind();
  analytics::sendRewindClick(GlobalGameSettings::SharedInstance().currentLevelNumber);
}

void ScreensInput::RewardAdFail() {
  if (GameObject* r = rewindBack.get()) r->transform().setLocalPosition({0, -20, 0});
  engine().time().setTimeScale(1);
  if (auto* hero = findComponentOn<PimScript>(pim.get())) hero->RestoreUsedGadgets(hero->startingGadgetsAmount);
  // A failed ad leads to LevelFail, while closing the rewind screen leads to LevelFailAds.
  loadScene("LevelFail");
}

// ---- debug keys ----------------------------------------------------------------------------------

void ScreensInput::changePimSkin() {
  currentSkinNumber += 1;
  if (currentSkinNumber > 23) currentSkinNumber = 1;
  if (auto* hero = findComponentOn<PimScript>(pim.get())) hero->changeSkin(currentSkinNumber);
}

void ScreensInput::changePimHat() {
  // Hat 2 is skipped: the cycle runs 1, 3, 4 and on to 14, then back to 1.
  if (currentHatNumber == 1) currentHatNumber = 3;
  else currentHatNumber += 1;
  if (currentHatNumber >= 15) currentHatNumber = 1;
  if (auto* hero = findComponentOn<PimScript>(pim.get())) hero->changeHat(currentHatNumber);
}

// ---- the press -----------------------------------------------------------------------------------

bool ScreensInput::HasInput() {
  const Input* in = engine().system<Input>();
  return in != nullptr && in->getMouseButtonDown(0);
}

bool ScreensInput::InputReleased() {
  const Input* in = engine().system<Input>();
  return in != nullptr && in->getMouseButtonUp(0);
}

Vec2 ScreensInput::GetInputPosition() {
  const Input* in = engine().system<Input>();
  return in == nullptr ? Vec2{} : in->mousePosition();
}

void ScreensInput::spreadLevelLoot() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  const int loot = levelLoot();
  if (g.currentGameSeason == "france") {
    if (g.checkTrophyInSlots(2)) {
      // The extra loot is worked out before the count rises, so the added stash is worth as much
      // as the others. With loot 1000 and 4 stashes it is 250, and generateMoneyOnLevel later
      // shares 1250 over 5, again 250 each. The other seasons do the same with two or three
      // stashes.
      additionMoneyCozMap = divideOrZero(loot, hiddenWithMoney);
      hiddenWithMoney += 1;
    }
    if (g.checkTrophyInSlots(5)) removeFakeStashes();
  } else if (g.currentGameSeason == "russia") {
    if (g.checkTrophyInSlots(1)) {
      removeFakeStashes();
      removeFakeStashes();
    }
    if (g.checkTrophyInSlots(3)) {
      additionMoneyCozMap = divideOrZero(loot, hiddenWithMoney) * 2;
      hiddenWithMoney += 2;
    }
  } else if (g.currentGameSeason == "japan") {
    if (g.checkTrophyInSlots(9)) {
      // Each call lowers hiddenMoneyCount, so the draws narrow: from 10 stashes they reach up to
      // 8, then 7, then 6.
      removeFakeStashes();
      removeFakeStashes();
      removeFakeStashes();
    }
    if (g.checkTrophyInSlots(6)) {
      additionMoneyCozMap = divideOrZero(loot, hiddenWithMoney) * 3;
      hiddenWithMoney += 3;
    }
  }
  // This is the number wanted; generateMoneyOnLevel may fill fewer when the level has too few
  // stashes.
  g.hidden_stash = hiddenWithMoney;
  generateMoneyOnLevel();
}

void ScreensInput::removeFakeStashes() {
  // Draws a number from 1 to two below the count, both included: the last two stashes always
  // stay in play.
  if (hiddenMoneyCount < 3) {
    pim::log::warning("ScreensInput: " + std::to_string(hiddenMoneyCount) +
                      " stashes are too few to take a fake one out of play");
    return;
  }
  // The upper bound is not drawn itself: with 10 stashes, range(1, 9) gives 1 to 8.
  int a = engine().random().range(1, hiddenMoneyCount - 1);
  a = fakeStashReplacement(engine().activeSceneName(), a);
  if (GameObject* fake = engine().find("hm" + std::to_string(a))) {
    // The fake gives up its name before the last stash takes it, so two objects never share one.
    // With 10 stashes and number 4, hm4 becomes fake, hm10 becomes hm4 and the count drops to 9,
    // which keeps the numbers free of gaps for the draw.
    fake->setTag("Untagged");
    fake->setName("fake");
  } else {
    pim::log::warning("ScreensInput: no stash \"hm" + std::to_string(a) + "\" to take out of play");
  }
  if (GameObject* last = engine().find("hm" + std::to_string(hiddenMoneyCount)))
    last->setName("hm" + std::to_string(a));
  hiddenMoneyCount -= 1;
}

int ScreensInput::GetRightMoneyIndex(int stash_number) {
  auto it = std::find(moneyNumbers.begin(), moneyNumbers.end(), stash_number);
  // 0 is also a real place, so a shadowed number that is no longer in the list makes the caller
  // fill the first stash left.
  return it == moneyNumbers.end() ? 0 : static_cast<int>(it - moneyNumbers.begin());
}

void ScreensInput::generateMoneyOnLevel() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  money_on_level = 0;
  tempMoneyNumbers.clear();

  int perStash = 0;
  if (g.currentLevelNumber <= 0)
    perStash = divideOrZero(g.trainingLevelLoot + additionMoneyCozMap, hiddenWithMoney);
  else
    perStash = divideOrZero(levelLoot() + additionMoneyCozMap, hiddenWithMoney);

  const int index = g.currentLevelNumber - 1;
  // The range test guards the array access, so levels outside 1 to 13 keep the full share.
  if (g.currentLevelNumber != 0 && index >= 0 && index < 13 && g.levels[static_cast<size_t>(index)] == 2) {
    pim::log::info(
        "Level already completed, give out 30% of the money gained instead of the trophy, reduce it from the stashes");
    // The cut applies to the share of one stash, before that share is published and handed out.
    perStash -= roundMoney(static_cast<float>(perStash), 0.3f);
  }
  g.moneyInStashes_onLevel = perStash;

  for (int n = 1; n <= hiddenMoneyCount; ++n) moneyNumbers.push_back(n);

  const std::string scene = engine().activeSceneName();
  const bool shadowsFirst = g.skin15Ninja || g.checkTrophyInSlots(10);
  size_t k = 0;
  bool firstDraw = true;
  // Draws without putting back, so no stash is filled twice. With 5 stashes, index 3 takes stash 4
  // and leaves 1, 2, 3, 5, where index 3 then means stash 5.
  for (int i = hiddenWithMoney; i >= 1; --i) {
    if (moneyNumbers.empty()) {
      pim::log::warning("ScreensInput: " + std::to_string(hiddenWithMoney) + " full stashes wanted, only " +
                        std::to_string(tempMoneyNumbers.size()) + " stashes on the level");
      break;
    }
    int idx = engine().random().range(0, static_cast<int>(moneyNumbers.size()));
    if (firstDraw) {
      const int fixed = fixedFirstDraw(scene);
      // A fixed place beyond the end of a short list is ignored and the random one stands.
      if (fixed >= 0 && fixed < static_cast<int>(moneyNumbers.size())) idx = fixed;
      firstDraw = false;
    }
    // Shadowed stashes override both the random and the fixed place, one per round, until their
    // list is used up; the remaining rounds are random.
    if (shadowsFirst && k < moneyNumbersShadowed.size()) {
      idx = GetRightMoneyIndex(moneyNumbersShadowed[k]);
      k += 1;
    }
    tempMoneyNumbers.push_back(moneyNumbers[static_cast<size_t>(idx)]);
    moneyNumbers.erase(moneyNumbers.begin() + idx);
  }

  for (int n : tempMoneyNumbers) {
    GameObject* stash = engine().find("hm" + std::to_string(n));
    if (stash == nullptr) continue;  // a number without a stash adds nothing
    if (auto* money = stash->getComponent<HiddenMoneyScript>()) money->moneyAmount = perStash;
    // Only stashes that were found count: with three drawn at 250 each and one missing, the level
    // holds 500.
    money_on_level += perStash;
  }
}

}  // namespace pim::game
