/*
 * Holds the state that the show, hide and picture-change methods share, and registers the public
 * part of it for reflection. The two active flags decide whether the picture timer runs, which
 * picture set is used and whether the dark layer may go off after fading. The callback, event ids
 * and fading flags stay private and unreflected; they have meaning only while the component lives.
 */
#pragma once
// UpsellManager: the two locked-region popups of the global map. A popup tells how many levels
// of the previous region remain, slides between the region's pictures in its two picture
// frames, and offers a rewarded video that unlocks the region at once.
#include <functional>
#include <string>
#include <vector>

#include "game/ads/ad_type.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

class UpsellManager : public pim::Component {
  PIM_COMPONENT(UpsellManager)

public:
  pim::ObjectRef russiaUpsell, japanUpsell;
  // Each object needs a text renderer of its own; without one the info line is dropped.
  pim::ObjectRef russiaInfoText, japanInfoText;
  pim::ObjectRef russiaRewardedVideo, japanRewardedVideo;
  pim::ComponentRef<pim::render::SpriteRenderer> russiaPolaroidPicL, russiaPolaroidPicR;
  // The incoming picture fades in on the overlay. When the fade ends, the picture moves to the
  // frame and the overlay is left empty and transparent.
  pim::ComponentRef<pim::render::SpriteRenderer> russiaWhiteOverlayPolaroidL, russiaWhiteOverlayPolaroidR;
  pim::ComponentRef<pim::render::SpriteRenderer> japanPolaroidPicL, japanPolaroidPicR;
  pim::ComponentRef<pim::render::SpriteRenderer> japanWhiteOverlayPolaroidL, japanWhiteOverlayPolaroidR;
  // Sprite names. A change needs at least one that neither frame shows, so two pictures already on
  // display never swap.
  std::vector<std::string> russiaPictures, japanPictures;
  // Set at the start of a show and cleared at the start of a hide, so during the closing animation
  // a popup already counts as closed.
  bool russiaActive = false;
  bool japanActive = false;
  pim::ObjectRef blackFade;
  // Seconds until the next picture change; it runs down only while a popup is open.
  float timer = 0;
  float pictureInterval = 2.5f;
  // Takes "russia" or "japan"; for other text RewardAdSuccess logs a warning and opens nothing.
  std::string seasonVideoWatchRequested;
  /// True while a rewarded video can be shown (the video buttons take presses).
  bool videoButtonsInteractive = false;

  template <class R>
  static void reflect(R& r) {
    r.field("russiaUpsell", &UpsellManager::russiaUpsell);
    r.field("japanUpsell", &UpsellManager::japanUpsell);
    r.field("russiaInfoText", &UpsellManager::russiaInfoText);
    r.field("japanInfoText", &UpsellManager::japanInfoText);
    r.field("russiaRewardedVideo", &UpsellManager::russiaRewardedVideo);
    r.field("japanRewardedVideo", &UpsellManager::japanRewardedVideo);
    r.field("russiaPolaroidPicL", &UpsellManager::russiaPolaroidPicL);
    r.field("russiaPolaroidPicR", &UpsellManager::russiaPolaroidPicR);
    r.field("russiaWhiteOverlayPolaroidL", &UpsellManager::russiaWhiteOverlayPolaroidL);
    r.field("russiaWhiteOverlayPolaroidR", &UpsellManager::russiaWhiteOverlayPolaroidR);
    r.field("japanPolaroidPicL", &UpsellManager::japanPolaroidPicL);
    r.field("japanPolaroidPicR", &UpsellManager::japanPolaroidPicR);
    r.field("japanWhiteOverlayPolaroidL", &UpsellManager::japanWhiteOverlayPolaroidL);
    r.field("japanWhiteOverlayPolaroidR", &UpsellManager::japanWhiteOverlayPolaroidR);
    r.field("russiaPictures", &UpsellManager::russiaPictures);
    r.field("japanPictures", &UpsellManager::japanPictures);
    r.field("russiaActive", &UpsellManager::russiaActive);
    r.field("japanActive", &UpsellManager::japanActive);
    r.field("blackFade", &UpsellManager::blackFade);
    r.field("timer", &UpsellManager::timer);
    r.field("pictureInterval", &UpsellManager::pictureInterval);
    r.field("seasonVideoWatchRequested", &UpsellManager::seasonVideoWatchRequested);
    r.field("videoButtonsInteractive", &UpsellManager::videoButtonsInteractive);
    r.operation("ShowRussiaUpsell", &UpsellManager::ShowRussiaUpsell);
    r.operation("HideRussiaUpsell", &UpsellManager::HideRussiaUpsell);
    r.operation("ShowJapanUpsell", &UpsellManager::ShowJapanUpsell);
    r.operation("HideJapanUpsell", &UpsellManager::HideJapanUpsell);
    r.operation("ShowRewardAd", &UpsellManager::ShowRewardAd);
    r.operation("RewardAdSuccess", &UpsellManager::RewardAdSuccess);
    r.operation("SwitchPictures", &UpsellManager::SwitchPictures);
    r.operation("ShowFade", &UpsellManager::ShowFade);
    r.operation("HideFade", &UpsellManager::HideFade);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowRussiaUpsell();
  void HideRussiaUpsell();
  void ShowJapanUpsell();
  void HideJapanUpsell();
  /// Shows a rewarded video for `season`; after it was watched the season opens and `callback`
  /// runs.
  void ShowRewardedVideo(const std::string& season, std::function<void()> callback);
  // Asks for an ad for the season already stored; if no video is ready it returns without showing
  // one.
  void ShowRewardAd();
  void RewardAdSuccess();
  void SwitchPictures();
  void ShowFade();
  void HideFade();

  /// True while either popup is open.
  bool anyActive() const { return russiaActive || japanActive; }

private:
  void setVideoButtons(bool interactive);
  void scalePanel(pim::GameObject* panel, float to, bool showing);
  void OnAdAvailable(AdType type);
  void OnAdUnavailable(AdType type);

  // Kept after it has run, until the next ShowRewardedVideo replaces it.
  std::function<void()> rewardedCallback_;
  int availableHandler_ = 0;
  int unavailableHandler_ = 0;
  // While set, SwitchPictures leaves the left frame alone. The right flag blocks nothing: a new
  // right-hand picture starts its own fade.
  bool leftFading_ = false;
  bool rightFading_ = false;
};

}  // namespace pim::game
