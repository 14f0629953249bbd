/*
 * Turns taps and key choices on a level map into scene changes, popups and a rewarded video.
 * Update finds the object under the pointer, or takes a name from MenuFocus, and hands the name to
 * press(), which decides by that name and by which popup is open. For a level, the number is
 * written to the shared GlobalGameSettings before its scene is loaded. The video's payout travels
 * through rewarded_money: the popup stores the amount and the ad's success callback pays it. Start
 * subscribes to the ad events, and OnDestroy has to end those subscriptions.
 */
#include "game/menus/map_input_manager_script.h"

#include <cstdlib>

#include "game/ads/ad_manager.h"
#include "game/state/global_game_settings.h"
#include "game/state/menu_focus.h"
#include "game/state/pointer_pick.h"
#include "game/state/publisher_tracking.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(MapInputManagerScript)

namespace {
const pim::Vec3 kMapView{0.0f, 0.0f, -10.0f};
const char* const kBuildingPrefix = "levelBuildNumber";
}  // namespace

MapInputManagerScript::MapInputManagerScript() : screen_(*this, "MapInputManagerScript") {}

std::string MapInputManagerScript::MapSceneFor(const std::string& season) {
  if (season == "russia") return "LevelMapRussia";
  if (season == "japan") return "LevelMapJapan";
  return "LevelMap";
}

std::string MapInputManagerScript::LevelSceneFor(const std::string& season, int n) {
  if (season == "russia") return "Russia" + std::to_string(n);
  if (season == "japan") return "Japan" + std::to_string(n);
  return "France" + std::to_string(n);
}

void MapInputManagerScript::Start() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  g.change_prices();
  g.currentGameScene = "map";
  // Update reloads the scene whenever this flag is set, so it starts out cleared.
  g.clearIsComplete = false;

  // References already set are kept; only empty ones are looked up by name.
  if (!guiCamera) guiCamera.set(screenCamera(engine(), "MainCamera"), "MainCamera");
  if (!MoneyCounter) MoneyCounter = screen_.named("MapMoneyCounter");
  if (!LoadingText) LoadingText = screen_.named("LoadingText");
  if (!LoadingBackground) LoadingBackground = screen_.named("LoadingBackground");
  if (!MoneyRewardPlate) MoneyRewardPlate = screen_.named("MoneyRewardPlate");
  if (!RewardedMoneyText) RewardedMoneyText = screen_.named("RewardedMoneyText");
  if (!watchAdButton) watchAdButton = screen_.named("watchAdButton");

  // The handlers capture `this`, so their ids are kept for OnDestroy.
  availableHandler_ = AdManager::OnAdAvailable.subscribe([this](AdType t) { OnAdAvailable(t); });
  unavailableHandler_ = AdManager::OnAdUnavailable.subscribe([this](AdType t) { OnAdNotAvailable(t); });
  if (AdManager::Instance != nullptr) {
    AdManager::Instance->PreloadAd(AdType::RewardedVideo);
    // The events report later changes only to a subscriber, so the state at this moment is asked
    // for once.
    watchAdButtonEnable = AdManager::Instance->IsAdAvailable(AdType::RewardedVideo);
  }

  // Until levels[0] is above 0, the room entrance is kept 20 units down, out of view.
  if (g.levels[0] == 0)
    if (pim::GameObject* room = screen_.optional("levelsSecretRoom")) room->transform().setLocalPosition({0, -20, 0});
  if (AdManager::Instance != nullptr && AdManager::Instance->IsAdAvailable(AdType::Banner)) g.ShowBanner();
  // No shop on the map yet: taps count from the start.
  allowInput = true;
  focus_ = gameObject().getComponent<MenuFocus>();
  // leave() has set the scene name to "load" by the time a load can fail. The callback puts "map"
  // back and makes the loading background transparent, so the map is usable again.
  screen_.onLoadFailed = [this] {
    GlobalGameSettings::SharedInstance().currentGameScene = "map";
    screen_.setColor("LoadingBackground", {0, 0, 0, 0});
  };
}

// The events are static and outlive this component; a handler left subscribed would run on a
// destroyed object.
void MapInputManagerScript::OnDestroy() {
  AdManager::OnAdAvailable.unsubscribe(availableHandler_);
  AdManager::OnAdUnavailable.unsubscribe(unavailableHandler_);
}

void MapInputManagerScript::OnAdAvailable(AdType type) {
  if (type == AdType::RewardedVideo) watchAdButtonEnable = true;
  if (type == AdType::Banner) GlobalGameSettings::SharedInstance().HideBanner();
}

void MapInputManagerScript::OnAdNotAvailable(AdType type) {
  if (type == AdType::RewardedVideo) watchAdButtonEnable = false;
}

void MapInputManagerScript::showWallet() { MenuScreen::refreshWallet(MoneyCounter.get()); }

// The amount shown on the plate is kept, so that the video later pays what the popup offered.
void MapInputManagerScript::ShowRewardedVideoPopup() { rewarded_money = screen_.showRewardPlate(MoneyRewardPlate.get()); }

void MapInputManagerScript::CloseRewardMoney() { screen_.hideRewardPlate(MoneyRewardPlate.get()); }

// Does nothing when no video is ready. Of the two callbacks the first pays the reward, the second
// only refreshes the money counter.
void MapInputManagerScript::ShowRewardAd() {
  AdManager* ads = MenuScreen::rewardedVideoReady();
  if (ads == nullptr) return;
  ads->ShowRewarded(AdManager::WhileAlive(*this, [this] { RewardAdSuccess(); }),
                    AdManager::WhileAlive(*this, [this] { showWallet(); }));
}

// rewarded_money is zeroed once paid, so a repeated call would pass on 0 instead of the same
// amount.
void MapInputManagerScript::RewardAdSuccess() {
  rewardMoney_get = true;
  MenuScreen::payReward(rewarded_money, "", "MapInputManagerScript", MoneyCounter.get());
  rewarded_money = 0;
}

// The common part of leaving for a level or the hero's room; the caller loads the scene
// afterwards.
void MapInputManagerScript::leave() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  g.HideBanner();
  g.currentGameScene = "load";
  screen_.playClip("MapBuilds", button_click);
}

void MapInputManagerScript::startLevel(int n) {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  leave();
  g.currentLevelNumber = n;
  const std::string scene = LevelSceneFor(g.currentGameSeason, n);
  g.HideBanner();
  screen_.loadScene(scene, loadingView, "Loading...");
  tracking::levelStart(scene);
}

// Names arrive here from the pointer, from the keys and from the reflected operation "press". They
// are ignored once a scene change is under way, and an unknown name has no effect.
void MapInputManagerScript::press(const std::string& name) {
  if (screen_.leaving() || !allowInput) return;
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  const bool plateOpen = popupShown(MoneyRewardPlate.get());
  const bool confirmOpen = popupShown(clearProgressConfirm.get());
  // A popup covers the map: only its own buttons act.
  if (plateOpen) {
    if (name == "rewardMoneyCloseButton") CloseRewardMoney();
    if (name == "rewardMoneyConfirmButton") {
      // The offered amount is held across the closing of the plate and set again before the ad
      // starts, because RewardAdSuccess pays whatever rewarded_money holds when it is called.
      const int amount = rewarded_money;
      CloseRewardMoney();
      rewarded_money = amount;
      rewardMoney_get = false;
      ShowRewardAd();
      screen_.setPressable("watchAdButton", false);
    }
    return;
  }
  // Confirming clears only the current season, then loads that season's map anew so that its
  // buildings run Start on the cleared values.
  if (confirmOpen) {
    if (name == "progressConfirmButton") {
      if (pim::GameObject* dialog = clearProgressConfirm.get()) dialog->transform().setPosition(kHiddenAt);
      g.clearProgress(g.currentGameSeason);
      g.currentLevelNumber = 0;
      screen_.loadScene(MapSceneFor(g.currentGameSeason), loadingView, "Please wait...");
    }
    if (name == "progressCloseButton")
      if (pim::GameObject* dialog = clearProgressConfirm.get()) dialog->transform().setPosition(kHiddenAt);
    return;
  }
  if (name == "moneyPlus") screen_.notice("The shop opens soon");
  if (name == "watchAdButton") ShowRewardedVideoPopup();
  // Loads the global map with kMapView instead of loadingView. It sets "load" itself, without
  // leave(), so no click is played.
  if (name == "backToMainmenu") {
    g.currentGameScene = "load";
    tracking::transitionToMenu();
    screen_.loadScene("GlobalMap", kMapView, "Loading...");
    return;
  }
  // Only opens the dialog; the clearing waits for a later press, which then takes the confirmOpen
  // branch.
  if (name == "clearTheProgressFrance")
    if (pim::GameObject* dialog = clearProgressConfirm.get()) dialog->transform().setPosition(kShownAt);
  if (name == "levelsSecretRoom") {
    leave();
    const std::string room = g.currentGameSeason == "russia" ? "PimsRoomRussia"
                             : g.currentGameSeason == "japan" ? "PimsRoomJapan"
                                                              : "PimsRoom";
    screen_.loadScene(room, loadingView, "Loading...");
    return;
  }
  // The training level has one scene for all seasons, so it does not go through startLevel, where
  // LevelSceneFor would make "France0" of the number 0.
  if (name == "level0") {
    leave();
    g.currentLevelNumber = 0;
    g.HideBanner();
    screen_.loadScene("Level0", loadingView, "Loading...");
    tracking::levelStart("Tutorial");
    return;
  }
  if (name.find(kBuildingPrefix) != std::string::npos) {
    // The level number is the text after the last letter r ("levelBuildNumber12" → 12).
    const auto r = name.rfind('r');
    const std::string digits = r == std::string::npos ? "" : name.substr(r + 1);
    char* end = nullptr;
    const long n = std::strtol(digits.c_str(), &end, 10);
    // The whole rest of the name must be a number from 1 to 13. "levelBuildNumber" leaves no
    // digits, "levelBuildNumber12x" stops at the x and "levelBuildNumber14" is out of range, so
    // all three end in the warning.
    if (digits.empty() || end == nullptr || *end != '\0' || n < 1 || n > 13) {
      pim::log::warning("MapInputManagerScript: \"" + name + "\" names no level 1 … 13");
      return;
    }
    startLevel(static_cast<int>(n));
  }
}

void MapInputManagerScript::Update() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  screen_.tick(engine().time().deltaTime());
  // The ad events only change watchAdButtonEnable; the look and the colliders follow here each
  // frame. Half alpha and disabled colliders go together, so a dimmed button takes no tap.
  if (pim::GameObject* button = watchAdButton.get()) {
    if (auto* sprite = button->getComponent<pim::render::SpriteRenderer>()) sprite->color.a = watchAdButtonEnable ? 1.0f : 0.5f;
    for (auto* c : button->getComponents<pim::Collider2D>()) c->setEnabled(watchAdButtonEnable);
  }
  if (g.clearIsComplete) {
    g.HideBanner();
    // The flag lives in the shared settings and outlasts the scene, so it is cleared before the
    // reload; left set, it would call for another one.
    g.clearIsComplete = false;
    engine().reloadScene();
    return;
  }
  const bool modal = shownInView(engine(), "MoneyRewardPlate") ||
                     popupShown(clearProgressConfirm.get());
  // While a popup is up, the pick is limited to kPopupMask, so a building underneath cannot catch
  // the tap. Otherwise `mask` applies; its default of -1 becomes 4294967295, which has every layer
  // bit set.
  const PointerPick pick =
      pickAtPointer(engine(), guiCamera.get(), modal ? kPopupMask : static_cast<std::uint32_t>(mask));
  // The keys are polled on each frame that gets this far, but a pointer press on an object goes
  // first and the key choice of that frame is dropped. At most one press is handled per frame.
  const std::string keyed = focus_ != nullptr ? focus_->poll() : "";
  if (pointerWentDown(engine()) && pick.hit != nullptr) press(pick.hit->name());
  else if (!keyed.empty()) press(keyed);
}

}  // namespace pim::game
