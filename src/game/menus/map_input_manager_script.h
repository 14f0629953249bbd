#pragma once
// MapInputManagerScript: a season's level map ("LevelMap", "LevelMapRussia", "LevelMapJapan").
// Taps on an open building start its level; other objects lead to the training level, the
// season's hero's room, the global map and the progress clear. A rewarded video pays the
// hero's-room amount (the season's ad money at the highest open level) from the map's money
// popup.
#include <string>

#include "game/ads/ad_type.h"
#include "game/menus/base_map_manager.h"
#include "game/menus/menu_screen.h"
#include "platform/core/object_ref.h"
#include "platform/render/camera.h"

namespace pim::game {

class MenuFocus;

class MapInputManagerScript : public BaseMapManager {
  PIM_COMPONENT(MapInputManagerScript)

public:
  int mask = -1;
  pim::ComponentRef<pim::render::Camera> guiCamera;
  pim::ObjectRef MoneyCounter;
  std::string button_click = "button_click";
  pim::ObjectRef LoadingText, LoadingBackground;
  pim::ObjectRef clearProgressConfirm;
  pim::ObjectRef MoneyRewardPlate, RewardedMoneyText;
  int rewarded_money = 0;
  bool rewardMoney_get = false;
  pim::ObjectRef watchAdButton;
  bool watchAdButtonEnable = false;
  /// The view the camera moves to while the next scene loads.
  pim::Vec3 loadingView{14.0f, 0.0f, -10.0f};

  template <class R>
  static void reflect(R& r) {
    BaseMapManager::reflect(r);
    r.field("mask", &MapInputManagerScript::mask);
    r.field("guiCamera", &MapInputManagerScript::guiCamera);
    r.field("MoneyCounter", &MapInputManagerScript::MoneyCounter);
    r.field("button_click", &MapInputManagerScript::button_click);
    r.field("LoadingText", &MapInputManagerScript::LoadingText);
    r.field("LoadingBackground", &MapInputManagerScript::LoadingBackground);
    r.field("clearProgressConfirm", &MapInputManagerScript::clearProgressConfirm);
    r.field("MoneyRewardPlate", &MapInputManagerScript::MoneyRewardPlate);
    r.field("RewardedMoneyText", &MapInputManagerScript::RewardedMoneyText);
    r.field("rewarded_money", &MapInputManagerScript::rewarded_money);
    r.field("rewardMoney_get", &MapInputManagerScript::rewardMoney_get);
    r.field("watchAdButton", &MapInputManagerScript::watchAdButton);
    r.field("watchAdButtonEnable", &MapInputManagerScript::watchAdButtonEnable);
    r.field("loadingView", &MapInputManagerScript::loadingView);
    r.operation("ShowRewardAd", &MapInputManagerScript::ShowRewardAd);
    r.operation("RewardAdSuccess", &MapInputManagerScript::RewardAdSuccess);
    r.operation("CloseRewardMoney", &MapInputManagerScript::CloseRewardMoney);
    r.operation("ShowRewardedVideoPopup", &MapInputManagerScript::ShowRewardedVideoPopup);
    r.operation("press", &MapInputManagerScript::press);
  }

  MapInputManagerScript();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowRewardAd();
  void RewardAdSuccess();
  void CloseRewardMoney();
  /// The money popup with the amount a video pays now.
  void ShowRewardedVideoPopup();
  void OnAdAvailable(AdType type);
  void OnAdNotAvailable(AdType type);
  /// Acts as a tap on the object `name` would.
  void press(const std::string& name);

  /// The season's level map scene ("LevelMap" for France and for an unknown season).
  static std::string MapSceneFor(const std::string& season);
  /// The level scene of level `n` of `season` ("France" + n when the season is unknown).
  static std::string LevelSceneFor(const std::string& season, int n);

private:
  void leave();
  void startLevel(int n);
  void showWallet();

  MenuScreen screen_;
  MenuFocus* focus_ = nullptr;
  int availableHandler_ = 0;
  int unavailableHandler_ = 0;
};

}  // namespace pim::game
