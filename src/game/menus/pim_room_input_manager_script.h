#pragma once
// PimRoomInputManagerScript: a season's hero's room ("PimsRoom", "PimsRoomRussia",
// "PimsRoomJapan"). Its main buttons open the costume, gadget and trophy menus and the shop
// (those menus say "coming soon" until they are built); the room pays the daily trophy income
// and the money of a rewarded video, and leads back to the season's level map.
#include <string>

#include "game/ads/ad_type.h"
#include "game/menus/menu_screen.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/render/camera.h"

namespace pim::game {

class MenuFocus;

class PimRoomInputManagerScript : public pim::Component {
  PIM_COMPONENT(PimRoomInputManagerScript)

public:
  pim::ComponentRef<pim::render::Camera> guiCamera;
  pim::ObjectRef mapBack, MainButtons, Costumes, newCostumeWindow;
  pim::ObjectRef changeCostumeBut, manageTrophiesBut, getGadgetBut;
  pim::ObjectRef MoneyCounter, MoneyRewardPlate, RewardedMoneyText;
  int rewarded_money = 0;
  bool rewardMoney_get = false;
  pim::ObjectRef watchAdButton;
  int mask = -1;
  bool changesShow = false;
  bool confirmationShow = false;
  int currentPosInCostumeList = 1;
  std::string button_click = "button_click";
  /// True while a rewarded video can be shown.
  bool watchAdButtonEnable = false;

  template <class R>
  static void reflect(R& r) {
    r.field("guiCamera", &PimRoomInputManagerScript::guiCamera);
    r.field("mapBack", &PimRoomInputManagerScript::mapBack);
    r.field("MainButtons", &PimRoomInputManagerScript::MainButtons);
    r.field("Costumes", &PimRoomInputManagerScript::Costumes);
    r.field("newCostumeWindow", &PimRoomInputManagerScript::newCostumeWindow);
    r.field("changeCostumeBut", &PimRoomInputManagerScript::changeCostumeBut);
    r.field("manageTrophiesBut", &PimRoomInputManagerScript::manageTrophiesBut);
    r.field("getGadgetBut", &PimRoomInputManagerScript::getGadgetBut);
    r.field("MoneyCounter", &PimRoomInputManagerScript::MoneyCounter);
    r.field("MoneyRewardPlate", &PimRoomInputManagerScript::MoneyRewardPlate);
    r.field("RewardedMoneyText", &PimRoomInputManagerScript::RewardedMoneyText);
    r.field("rewarded_money", &PimRoomInputManagerScript::rewarded_money);
    r.field("rewardMoney_get", &PimRoomInputManagerScript::rewardMoney_get);
    r.field("watchAdButton", &PimRoomInputManagerScript::watchAdButton);
    r.field("mask", &PimRoomInputManagerScript::mask);
    r.field("changesShow", &PimRoomInputManagerScript::changesShow);
    r.field("confirmationShow", &PimRoomInputManagerScript::confirmationShow);
    r.field("currentPosInCostumeList", &PimRoomInputManagerScript::currentPosInCostumeList);
    r.field("button_click", &PimRoomInputManagerScript::button_click);
    r.field("watchAdButtonEnable", &PimRoomInputManagerScript::watchAdButtonEnable);
    r.operation("ShowRewardedVideoPopup", &PimRoomInputManagerScript::ShowRewardedVideoPopup);
    r.operation("ShowRewardAd", &PimRoomInputManagerScript::ShowRewardAd);
    r.operation("RewardAdSuccess", &PimRoomInputManagerScript::RewardAdSuccess);
    r.operation("CloseRewardMoney", &PimRoomInputManagerScript::CloseRewardMoney);
    r.operation("refreshMainButtons", &PimRoomInputManagerScript::refreshMainButtons);
    r.operation("CloseCostumeWindow", &PimRoomInputManagerScript::CloseCostumeWindow);
    r.operation("CloseTrophyWindow", &PimRoomInputManagerScript::CloseTrophyWindow);
    r.operation("RewardedVideoAdClosedEvent", &PimRoomInputManagerScript::RewardedVideoAdClosedEvent);
    r.operation("press", &PimRoomInputManagerScript::press);
  }

  PimRoomInputManagerScript();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowRewardedVideoPopup();
  void ShowRewardAd();
  void RewardAdSuccess();
  void CloseRewardMoney();
  /// Greys the three main buttons and takes their presses away while a menu is shown.
  void refreshMainButtons(bool showingMenu);
  void CloseCostumeWindow();
  void CloseTrophyWindow();
  void RewardedVideoAdClosedEvent();
  void OnAdAvailable(AdType type);
  void OnAdNotAvailable(AdType type);
  /// Acts as a tap on the object `name` would.
  void press(const std::string& name);

  /// The season's hero's room ("PimsRoom" for France and for an unknown season).
  static std::string RoomSceneFor(const std::string& season);

private:
  void showWallet();
  void setWatchAd(bool enabled);

  MenuScreen screen_;
  MenuFocus* focus_ = nullptr;
  int availableHandler_ = 0;
  int unavailableHandler_ = 0;
  bool storageShown_ = false;
};

}  // namespace pim::game
