/*
 * Runs the region map: it resolves scene objects at start, draws two regions as open or locked,
 * and turns taps into scene changes, popups or an intro comic. A tap goes from Update to press,
 * which picks the action by object name; refreshRegion sets the icon names, so what is drawn and
 * what a tap does change together. The comic moves through two flags, startShowComix while the
 * picture brightens and showComix once it is fully lit, and leaveForSeason then loads the next
 * scene.
 */
#include "game/menus/global_map_manager_script.h"

#include "game/ads/ad_manager.h"
#include "game/menus/upsell_manager.h"
#include "game/state/global_game_settings.h"
#include "game/state/menu_focus.h"
#include "game/state/pointer_pick.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(GlobalMapManagerScript)

namespace {
// View passed along with scene loads that start from the map itself; leaving a comic passes
// comicView.
const pim::Vec3 kMapView{0.0f, 0.0f, -10.0f};

// A season other than "russia" or "japan", France included, leads to the plain "LevelMap".
std::string seasonMapScene(const std::string& season) {
  if (season == "russia") return "LevelMapRussia";
  if (season == "japan") return "LevelMapJapan";
  return "LevelMap";
}
}  // namespace

GlobalMapManagerScript::GlobalMapManagerScript() : screen_(*this, "GlobalMapManagerScript") {}

void GlobalMapManagerScript::Start() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  g.currentGameScene = "global_map";
  // References already set in the scene are kept; the lookups by name fill in the empty ones.
  if (!guiCamera) guiCamera.set(screenCamera(engine(), "MainCamera"), "MainCamera");
  if (!startComix)
    if (pim::GameObject* go = screen_.named("startComix"))
      startComix.set(go->getComponent<pim::render::SpriteRenderer>(), "startComix");
  if (!LoadingText) LoadingText = screen_.named("LoadingText");
  if (!france_icon) france_icon = screen_.named("france_icon");
  if (!russia_icon) russia_icon = screen_.named("russia_icon");
  if (!japan_icon) japan_icon = screen_.named("japan_icon");
  // Has to follow the lookups above, since it draws through russia_icon and japan_icon.
  CheckSeasonAvailability();
  if (AdManager::Instance != nullptr && AdManager::Instance->IsAdAvailable(AdType::Banner)) g.ShowBanner();
  if (g.levels[0] != 1) screen_.pulse("france_icon", 1.0f);
  // No shop on this map yet: taps count from the start.
  allowInput = true;
  focus_ = gameObject().getComponent<MenuFocus>();
  screen_.onLoadFailed = [this] {
    // Clearing both flags ends the comic state, so Update hands taps to press again. Left set,
    // they would make a tap try to leave the comic.
    startShowComix = false;
    showComix = false;
    if (auto* comic = startComix.get()) comic->color = {1, 1, 1, 1};
  };
}

// The position is the region's index in game_seasons, where a value above 0 means open. A season
// other than "russia" is drawn with the Japan icon and pictures.
void GlobalMapManagerScript::refreshRegion(const char* season, int position) {
  const GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  const std::string s = season;
  pim::GameObject* icon = s == "russia" ? russia_icon.get() : japan_icon.get();
  const bool open = g.game_seasons[static_cast<std::size_t>(position)] > 0;
  if (pim::GameObject* pin = screen_.named(s + "_pin"))
    if (auto* sprite = pin->getComponent<pim::render::SpriteRenderer>()) {
      const std::string& picture = s == "russia" ? (open ? russia_pin_open : russia_pin_close)
                                                 : (open ? japan_pin_open : japan_pin_close);
      // An empty picture name leaves the sprite as the scene has it.
      if (!picture.empty()) sprite->sprite = picture;
    }
  // The pin is handled before this test, so it is updated even when the icon is missing.
  if (icon == nullptr) return;
  if (auto* sprite = icon->getComponent<pim::render::SpriteRenderer>()) {
    const std::string& picture = s == "russia" ? russia_icon_open : japan_icon_open;
    if (!picture.empty()) sprite->sprite = picture;
    // A locked region is drawn dimmed behind its padlock.
    sprite->color = open ? pim::Color{1, 1, 1, 1} : pim::Color{0.55f, 0.55f, 0.6f, 1};
  }
  // The icon is reached through its stored reference, so a later call still finds it after the
  // rename.
  icon->setName(open ? s + "_icon" : s + "_icon_close");
  if (pim::GameObject* lock = screen_.optional(s + "_lock"))
    lock->transform().setLocalPosition(open ? kHiddenAt : pim::Vec3{0.0f, -0.15f, 0.0f});
}

void GlobalMapManagerScript::CheckSeasonAvailability() {
  refreshRegion("russia", 1);
  refreshRegion("japan", 2);
}

void GlobalMapManagerScript::ShowRewardedVideo(const std::string& season) {
  UpsellManager* popups = upsell.get();
  if (popups == nullptr) {
    pim::log::warning("GlobalMapManagerScript: no UpsellManager; the video for \"" + season + "\" is not offered");
    return;
  }
  // The callback redraws the regions first, which renames an unlocked icon so that the next tap
  // enters the region and does not open the popup.
  popups->ShowRewardedVideo(season, [this] {
    CheckSeasonAvailability();
    screen_.playClip("GlobalMapManager", regionUnlock);
  });
}

void GlobalMapManagerScript::startComic(const std::string& picture) {
  if (auto* comic = startComix.get()) {
    if (!picture.empty()) comic->sprite = picture;
    // The picture starts black because Update brightens it from its current red value.
    comic->color = {0, 0, 0, 1};
  }
  if (pim::GameObject* camera = screen_.optional("MainCamera")) camera->transform().setPosition(comicView);
  // Set even without a comic sprite; Update then moves straight on to the waiting state.
  startShowComix = true;
}

void GlobalMapManagerScript::leaveForSeason() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  if (auto* comic = startComix.get()) comic->color = {0, 0, 0, 1};
  screen_.destroyNamed("skipButton");
  // Level0 is reached solely by France with levels[0] still 0. Japan with levels[0] at 0 goes to
  // "LevelMapJapan".
  if (g.levels[0] != 0 || g.currentGameSeason != "france") {
    screen_.loadScene(seasonMapScene(g.currentGameSeason), comicView, "Loading...");
  } else {
    g.currentLevelNumber = 0;
    screen_.loadScene("Level0", comicView, "Loading...");
  }
}

void GlobalMapManagerScript::press(const std::string& name) {
  // Pointer hits, focus keys and the reflected operation all come through here, so the guards sit
  // here and not in Update.
  if (screen_.leaving() || !allowInput) return;
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  UpsellManager* popups = upsell.get();
  const bool popupOpen = popups != nullptr && popups->anyActive();
  const bool confirmOpen = shownInView(engine(), "confirmProgressDialog");
  // A popup or the confirmation covers the map: only its own buttons act.
  if (popupOpen) {
    if (name == "russiaUpsellClose") popups->HideRussiaUpsell();
    else if (name == "japanUpsellClose") popups->HideJapanUpsell();
    else if (name == "russiaRewardedVideo") ShowRewardedVideo("russia");
    else if (name == "japanRewardedVideo") ShowRewardedVideo("japan");
    return;
  }
  if (confirmOpen) {
    if (name == "progressConfirmButton") {
      g.clearProgress("japan");
      g.clearProgress("russia");
      g.clearProgress("france");
      screen_.loadScene("MainMenu", kMapView, "Please wait...");
    } else if (name == "progressCloseButton") {
      screen_.placeAt("confirmProgressDialog", kHiddenAt);
    }
    return;
  }
  if (name == "france_icon") {
    // The settings are initialised for the region before levels[0] is tested.
    g.initVariables("france");
    comicPicture_ = franceComix;
    if (g.levels[0] != 0) screen_.loadScene("LevelMap", kMapView, "Loading...");
    else startComic(franceComix);
  } else if (name == "russia_icon") {
    g.initVariables_russia("russia");
    // Here a value of 1 brings the comic, whereas France shows it at 0.
    if (g.levels[0] == 1) startComic(russiaComix);
    else screen_.loadScene("LevelMapRussia", kMapView, "Loading...");
  } else if (name == "japan_icon") {
    g.initVariables_japan("japan");
    if (g.levels[0] == 1) startComic(japanComix);
    else screen_.loadScene("LevelMapJapan", kMapView, "Loading...");
  } else if (name == "russia_icon_close") {
    if (popups != nullptr) popups->ShowRussiaUpsell();
  } else if (name == "japan_icon_close") {
    if (popups != nullptr) popups->ShowJapanUpsell();
  } else if (name == "backToMainmenu") {
    screen_.loadScene("MainMenu", kMapView, "Loading...");
  } else if (name == "clearTheProgress") {
    screen_.placeAt("confirmProgressDialog", kShownAt);
  } else if (name == "shopButton") {
    screen_.notice("The shop opens soon");
  }
}

void GlobalMapManagerScript::Update() {
  screen_.tick(engine().time().deltaTime());
  const bool modal = (upsell && upsell->anyActive()) || shownInView(engine(), "confirmProgressDialog");
  // While something covers the map, the pick uses the popup mask, in line with the limits in
  // press. Otherwise the scene's mask applies; its default of -1 becomes 0xFFFFFFFF, with all bits
  // set.
  const PointerPick pick =
      pickAtPointer(engine(), guiCamera.get(), modal ? kPopupMask : static_cast<std::uint32_t>(mask));
  if (startShowComix) {
    if (pim::GameObject* shop = shopButton.get()) shop->transform().setPosition(kHiddenAt);
    if (auto* comic = startComix.get()) {
      // The step is per frame, not per second: from 0 with the default 0.01 it takes about 100
      // frames. The three channels are equal, so reading red is enough.
      const float c = std::min(1.0f, comic->color.r + colorSpeed);
      comic->color = {c, c, c, 1};
      if (c >= 1.0f) {
        comic->color = {1, 1, 1, 1};
        startShowComix = false;
        showComix = true;
      }
    } else {
      startShowComix = false;
      showComix = true;
    }
  }
  // The screen's tick and the brightening above go on while a scene change is under way; input
  // does not.
  if (screen_.leaving()) return;
  const bool pressed = pointerWentDown(engine());
  const auto* input = engine().system<pim::Input>();
  if (showComix || startShowComix) {
    const bool skipKey = input != nullptr && input->getKeyDown(pim::Key::Escape);
    const bool goKey = input != nullptr && (input->getKeyDown(pim::Key::Return) || input->getKeyDown(pim::Key::Space));
    const bool onSkip = pressed && pick.hit != nullptr && pick.hit->name() == "skipButton";
    // Skipping works during the brightening as well, while an ordinary press or key has to wait
    // for showComix.
    if (onSkip || skipKey) {
      startShowComix = false;
      showComix = true;
      if (auto* comic = startComix.get()) comic->color = {1, 1, 1, 1};
      leaveForSeason();
    } else if (showComix && (pressed || goKey)) {
      leaveForSeason();
    }
    // Without this return a tap on the comic would also reach press.
    return;
  }
  // The focus is polled even on frames with a press. A pointer hit then wins and the keyed name is
  // dropped.
  const std::string keyed = focus_ != nullptr ? focus_->poll() : "";
  if (pressed && pick.hit != nullptr) press(pick.hit->name());
  else if (!keyed.empty()) press(keyed);
}

}  // namespace pim::game
