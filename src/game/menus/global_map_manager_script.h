#pragma once
// GlobalMapManagerScript: the scene "GlobalMap" with France, Russia and Japan. An open region's
// icon enters the region (its intro comic first, the first time); a locked region's icon opens
// its popup (UpsellManager), whose video button unlocks the region. The map also clears all
// progress after a confirmation and leads back to the main menu.
#include <string>

#include "game/menus/base_map_manager.h"
#include "game/menus/menu_screen.h"
#include "platform/core/object_ref.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

class MenuFocus;
class UpsellManager;

class GlobalMapManagerScript : public BaseMapManager {
  PIM_COMPONENT(GlobalMapManagerScript)

public:
  pim::ComponentRef<pim::render::Camera> guiCamera;
  pim::ComponentRef<pim::render::SpriteRenderer> startComix;
  std::string franceComix, russiaComix, japanComix;
  pim::ObjectRef LoadingText;
  pim::ObjectRef france_icon, russia_icon, japan_icon;
  std::string russia_pin_open, russia_pin_close, japan_pin_open, japan_pin_close;
  std::string russia_icon_open, japan_icon_open;
  pim::ComponentRef<UpsellManager> upsell;
  pim::ObjectRef shopButton;
  std::string regionUnlock = "regionUnlock";
  float colorSpeed = 0.01f;
  bool showComix = false;
  bool startShowComix = false;
  int mask = -1;
  pim::Vec3 comicView{16.0f, 0.0f, -10.0f};

  template <class R>
  static void reflect(R& r) {
    BaseMapManager::reflect(r);
    r.field("guiCamera", &GlobalMapManagerScript::guiCamera);
    r.field("startComix", &GlobalMapManagerScript::startComix);
    r.field("franceComix", &GlobalMapManagerScript::franceComix);
    r.field("russiaComix", &GlobalMapManagerScript::russiaComix);
    r.field("japanComix", &GlobalMapManagerScript::japanComix);
    r.field("LoadingText", &GlobalMapManagerScript::LoadingText);
    r.field("france_icon", &GlobalMapManagerScript::france_icon);
    r.field("russia_icon", &GlobalMapManagerScript::russia_icon);
    r.field("japan_icon", &GlobalMapManagerScript::japan_icon);
    r.field("russia_pin_open", &GlobalMapManagerScript::russia_pin_open);
    r.field("russia_pin_close", &GlobalMapManagerScript::russia_pin_close);
    r.field("japan_pin_open", &GlobalMapManagerScript::japan_pin_open);
    r.field("japan_pin_close", &GlobalMapManagerScript::japan_pin_close);
    r.field("russia_icon_open", &GlobalMapManagerScript::russia_icon_open);
    r.field("japan_icon_open", &GlobalMapManagerScript::japan_icon_open);
    r.field("upsell", &GlobalMapManagerScript::upsell);
    r.field("shopButton", &GlobalMapManagerScript::shopButton);
    r.field("regionUnlock", &GlobalMapManagerScript::regionUnlock);
    r.field("colorSpeed", &GlobalMapManagerScript::colorSpeed);
    r.field("showComix", &GlobalMapManagerScript::showComix);
    r.field("startShowComix", &GlobalMapManagerScript::startShowComix);
    r.field("mask", &GlobalMapManagerScript::mask);
    r.field("comicView", &GlobalMapManagerScript::comicView);
    r.operation("CheckSeasonAvailability", &GlobalMapManagerScript::CheckSeasonAvailability);
    r.operation("ShowRewardedVideo", &GlobalMapManagerScript::ShowRewardedVideo);
    r.operation("press", &GlobalMapManagerScript::press);
  }

  GlobalMapManagerScript();

  void Start() override;
  void Update() override;

  /// Redraws the Russia and Japan pins and icons for their lock state and renames the icons
  /// ("russia_icon" open, "russia_icon_close" locked), which decides what a tap does.
  void CheckSeasonAvailability();
  /// The popup's video button: unlocks `season` after a watched video.
  void ShowRewardedVideo(const std::string& season);
  /// Acts as a tap on the object `name` would.
  void press(const std::string& name);

private:
  void startComic(const std::string& picture);
  void leaveForSeason();
  void refreshRegion(const char* season, int position);

  MenuScreen screen_;
  MenuFocus* focus_ = nullptr;
  std::string comicPicture_;
};

}  // namespace pim::game
