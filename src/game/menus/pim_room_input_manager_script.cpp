/*
 * Runs the hero's room: Start() fills in references and subscribes to ad availability, Update()
 * turns a tap or a focus key into an object name, and press() acts on that name. A reward passes
 * from the watch button to the plate, then to ShowRewardAd() and its callbacks, with
 * rewarded_money carrying the amount between the steps. press() does nothing while changesShow is
 * set or a scene change is under way. OnDestroy() has to drop the subscriptions because they
 * capture this.
 */
#include "game/menus/pim_room_input_manager_script.h"

#include "game/ads/ad_manager.h"
#include "game/menus/map_input_manager_script.h"
#include "game/results/money_counter_script.h"
#include "game/state/analytics_events.h"
#include "game/state/global_game_settings.h"
#include "game/state/inventory.h"
#include "game/state/menu_focus.h"
#include "game/state/pointer_pick.h"
#include "game/state/publisher_tracking.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(PimRoomInputManagerScript)

namespace {
const pim::Vec3 kRoomView{0.0f, 0.0f, -10.0f};
constexpr int kCheatMoney = 10000;
const char* const kComingSoon = "Coming soon";
}  // namespace

PimRoomInputManagerScript::PimRoomInputManagerScript() : screen_(*this, "PimRoomInputManagerScript") {}

// The match is exact, so "japan" gives "PimsRoomJapan" while "Japan" falls through to "PimsRoom".
std::string PimRoomInputManagerScript::RoomSceneFor(const std::string& season) {
  if (season == "russia") return "PimsRoomRussia";
  if (season == "japan") return "PimsRoomJapan";
  return "PimsRoom";
}

void PimRoomInputManagerScript::Start() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  // References that are already set are kept; the lookup by name fills only the empty ones. The
  // costume window goes through optional(), so a scene without it logs nothing.
  if (!guiCamera) guiCamera.set(screenCamera(engine(), "MainCamera"), "MainCamera");
  if (!mapBack) mapBack = screen_.named("roomBackButton");
  if (!MainButtons) MainButtons = screen_.named("MainButtons");
  if (!newCostumeWindow) newCostumeWindow = screen_.optional("newCostumeWindow");
  if (!MoneyCounter) MoneyCounter = screen_.named("MoneyCounter");
  if (!MoneyRewardPlate) MoneyRewardPlate = screen_.named("MoneyRewardPlate");
  if (!RewardedMoneyText) RewardedMoneyText = screen_.named("RewardedMoneyText");
  if (!watchAdButton) watchAdButton = screen_.named("watchAdButton");
  if (!changeCostumeBut) changeCostumeBut = screen_.named("changeCostume");
  if (!manageTrophiesBut) manageTrophiesBut = screen_.named("manageTrophiesButton");
  if (!getGadgetBut) getGadgetBut = screen_.named("getGadget");

  // The buttons are moved out of view, not deactivated, for as long as the first level's entry is
  // 0 on entering the room.
  if (g.levels[0] == 0)
    if (pim::GameObject* buttons = MainButtons.get()) buttons->transform().setPosition(kHiddenAt);
  currentPosInCostumeList = 1;
  // Subscribing before PreloadAd() means that an availability event raised by the preload already
  // reaches the button.
  availableHandler_ = AdManager::OnAdAvailable.subscribe([this](AdType t) { OnAdAvailable(t); });
  unavailableHandler_ = AdManager::OnAdUnavailable.subscribe([this](AdType t) { OnAdNotAvailable(t); });
  if (AdManager::Instance != nullptr) {
    AdManager::Instance->PreloadAd(AdType::RewardedVideo);
    // The events only tell of changes, so the state at entry has to be asked for once.
    setWatchAd(AdManager::Instance->IsAdAvailable(AdType::RewardedVideo));
  } else {
    setWatchAd(false);
  }
  if (g.levels[2] == 0) screen_.pulse("roomBackButton", 0.0f);
  g.HideBanner();
  focus_ = gameObject().getComponent<MenuFocus>();
}

void PimRoomInputManagerScript::OnDestroy() {
  // The events are static members of AdManager and outlive this component; a handler left behind
  // would call into a destroyed object.
  AdManager::OnAdAvailable.unsubscribe(availableHandler_);
  AdManager::OnAdUnavailable.unsubscribe(unavailableHandler_);
}

// Keeps the flag and the button's look and colliders in step; the ad events and Start() both come
// through here.
void PimRoomInputManagerScript::setWatchAd(bool enabled) {
  watchAdButtonEnable = enabled;
  screen_.setPressable("watchAdButton", enabled);
}

void PimRoomInputManagerScript::OnAdAvailable(AdType type) {
  if (type == AdType::RewardedVideo) setWatchAd(true);
}

void PimRoomInputManagerScript::OnAdNotAvailable(AdType type) {
  if (type == AdType::RewardedVideo) setWatchAd(false);
}

void PimRoomInputManagerScript::showWallet() { MenuScreen::refreshWallet(MoneyCounter.get()); }

// The amount shown is kept in rewarded_money, because RewardAdSuccess() pays that sum and does not
// ask for it again.
void PimRoomInputManagerScript::ShowRewardedVideoPopup() { rewarded_money = screen_.showRewardPlate(MoneyRewardPlate.get()); }

void PimRoomInputManagerScript::CloseRewardMoney() { screen_.hideRewardPlate(MoneyRewardPlate.get()); }

void PimRoomInputManagerScript::ShowRewardAd() {
  AdManager* ads = MenuScreen::rewardedVideoReady();
  if (ads == nullptr) return;
  // Only the first callback pays. The second refreshes the counter, and the third refreshes it and
  // saves the progress.
  ads->ShowRewarded(AdManager::WhileAlive(*this, [this] { RewardAdSuccess(); }),
                    AdManager::WhileAlive(*this, [this] { showWallet(); }),
                    AdManager::WhileAlive(*this, [this] { RewardedVideoAdClosedEvent(); }));
}

void PimRoomInputManagerScript::RewardAdSuccess() {
  rewardMoney_get = true;
  MenuScreen::payReward(rewarded_money, "Rewarded Video", "PimRoomInputManagerScript", MoneyCounter.get());
  // Cleared after the payment, so a second success without a newly shown plate would pay 0.
  rewarded_money = 0;
}

void PimRoomInputManagerScript::RewardedVideoAdClosedEvent() {
  showWallet();
  GlobalGameSettings::SharedInstance().savePimsRoomProgress();
}

void PimRoomInputManagerScript::refreshMainButtons(bool showingMenu) {
  for (const pim::ObjectRef* ref : {&changeCostumeBut, &manageTrophiesBut, &getGadgetBut}) {
    pim::GameObject* button = ref->get();
    if (button == nullptr) continue;
    if (auto* sprite = button->getComponent<pim::render::SpriteRenderer>())
      sprite->color = showingMenu ? pim::Color{0.3f, 0.3f, 0.3f, 1} : pim::Color{1, 1, 1, 1};
    for (auto* c : button->getComponents<pim::Collider2D>()) c->setEnabled(!showingMenu);
  }
}

void PimRoomInputManagerScript::CloseCostumeWindow() {
  // press() ignores every name while this flag is set, so clearing it makes the room answer again.
  changesShow = false;
  refreshMainButtons(false);
  GlobalGameSettings::SharedInstance().savePimsRoomProgress();
}

void PimRoomInputManagerScript::CloseTrophyWindow() {
  CloseCostumeWindow();
  // The trophy display's pedestals and storage refresh with the trophy menu (not built yet).
}

// Taps and focus keys both end here, so the guards below hold for both. The names are those of the
// scene objects, and renaming one there cuts it off from its action.
void PimRoomInputManagerScript::press(const std::string& name) {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  if (screen_.leaving() || changesShow) return;
  const bool plateOpen = popupShown(MoneyRewardPlate.get());
  // With the plate open only its two buttons act. The pointer mask alone would not ensure this,
  // since names from the focus keys arrive without passing through it.
  if (plateOpen) {
    if (name == "rewardMoneyCloseButton") CloseRewardMoney();
    if (name == "rewardMoneyConfirmButton") {
      // Held across the closing of the plate so that the sum paid is the one the player saw, even
      // if closing came to clear the field.
      const int amount = rewarded_money;
      CloseRewardMoney();
      rewarded_money = amount;
      rewardMoney_get = false;
      ShowRewardAd();
      // Changes the look and colliders but not watchAdButtonEnable. The button stays off until
      // setWatchAd(true) runs again.
      screen_.setPressable("watchAdButton", false);
    }
    return;
  }
  if (name == "roomBackButton") {
    tracking::transitionToMenu();
    screen_.playClip("roomBackButton", button_click);
    // Saved before the scene change, as OnDestroy() does not save.
    g.savePimsRoomProgress();
    screen_.loadScene(MapInputManagerScript::MapSceneFor(g.currentGameSeason), kRoomView, "Loading...");
    return;
  }
  if (name == "watchAdButton") ShowRewardedVideoPopup();
  if (name == "roomMoneyPlus") screen_.notice(std::string(kComingSoon) + ": the shop");
  if (name == "changeCostume") {
    screen_.playClip("PimRoomInput", button_click);
    analytics::sendStoreClick("costume");
    screen_.notice(std::string(kComingSoon) + ": costumes");
  }
  if (name == "getGadget") {
    screen_.playClip("PimRoomInput", button_click);
    analytics::sendStoreClick("gadget");
    screen_.notice(std::string(kComingSoon) + ": gadgets");
  }
  if (name == "manageTrophiesButton") {
    analytics::sendStoreClick("trophies");
    screen_.notice(std::string(kComingSoon) + ": trophies");
  }
  if (name == "takeMoneyButton") {
    // Copied because the field is zeroed before the sound is chosen. With a bonus of 250 the
    // wallet gains 250, the storage shows 0 and "cash" plays; a second tap finds 0, leaves the
    // wallet alone and plays the click.
    const int bonus = g.dailyMoneyBonus;
    if (bonus > 0) {
      if (Inventory::Instance != nullptr) Inventory::Instance->ChangeMoneyInWallet(bonus, "", "");
      else pim::log::warning("PimRoomInputManagerScript: no Inventory; the daily income is not paid");
    }
    showWallet();
    g.dailyMoneyBonus = 0;
    if (pim::GameObject* storage = screen_.optional("StorageMoneyCounter"))
      if (auto* counter = storage->getComponent<MoneyCounterScript>()) counter->showScore(0);
    screen_.playClip("PimRoomInput", bonus > 0 ? "cash" : button_click);
  }
}

void PimRoomInputManagerScript::Update() {
  screen_.tick(engine().time().deltaTime());
  // Done once, on the first Update(); after that press() itself sets the storage counter to 0.
  if (!storageShown_) {
    // The storage's money of the day, once the counters have found their places.
    storageShown_ = true;
    if (pim::GameObject* storage = screen_.optional("StorageMoneyCounter"))
      if (auto* counter = storage->getComponent<MoneyCounterScript>())
        counter->showScore(GlobalGameSettings::SharedInstance().dailyMoneyBonus);
  }
  const auto* input = engine().system<pim::Input>();
  if (input != nullptr && input->getKeyDown(pim::Key::M) && Inventory::Instance != nullptr) {
    Inventory::Instance->ChangeMoneyInWallet(kCheatMoney, "Cheat", "Cheat");
    showWallet();
  }
  // Polled on every frame, even when the pointer goes down too. The tap then wins and the key's
  // choice is dropped, even if the tap hits nothing.
  const std::string keyed = focus_ != nullptr ? focus_->poll() : "";
  if (pointerWentDown(engine())) {
    const bool modal = shownInView(engine(), "MoneyRewardPlate");
    // kPopupMask is 1 << 5 = 32, which is layer 5 alone. The default mask of −1 becomes 0xFFFFFFFF
    // when cast, which is all 32 layers.
    const PointerPick pick =
        pickAtPointer(engine(), guiCamera.get(), modal ? kPopupMask : static_cast<std::uint32_t>(mask));
    if (pick.hit != nullptr) press(pick.hit->name());
    return;
  }
  if (!keyed.empty()) press(keyed);
}

}  // namespace pim::game
