/*
 * Runs the two region popups: opening one marks it active, fades in the shared dark layer and
 * scales the panel up, and hiding reverses that. While a popup is active, Update counts a timer
 * down and has one of the two pictures changed when it runs out. Ad events switch the video
 * buttons of both popups together. A video request stores the season and callback first; the
 * success handler then reads them to open the season, hide the popup, save and call back.
 */
#include "game/menus/upsell_manager.h"

#include <algorithm>

#include "game/ads/ad_manager.h"
#include "game/menus/menu_screen.h"
#include "game/state/global_game_settings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/tween/tween_system.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(UpsellManager)

namespace {
constexpr float kShownScale = 0.75f;
constexpr float kPanelSeconds = 0.5f;
constexpr float kFadeAlpha = 0.3f;
constexpr float kFadeSeconds = 0.2f;
constexpr float kPictureFadeSeconds = 0.6f;

using SpriteRef = pim::ComponentRef<pim::render::SpriteRenderer>;

// The info line without its colour tags: our text renderer draws a text in one colour.
void setInfo(pim::GameObject* go, std::string text) {
  if (go == nullptr) return;
  // With 3 levels left the text ends up as "COMPLETE 3 MORE LEVELS IN FRANCE". The search restarts
  // from the beginning after each erase and ends because the text gets shorter every time.
  for (const char* tag : {"<color=white>", "</color>"})
    for (auto at = text.find(tag); at != std::string::npos; at = text.find(tag)) text.erase(at, std::string(tag).size());
  if (auto* t = go->getComponent<pim::render::TextRenderer>()) t->text = text;
}

// Alpha of the full-screen fade, whichever renderer draws it.
pim::Color* fadeColour(pim::GameObject* go) {
  if (go == nullptr) return nullptr;
  if (auto* s = go->getComponent<pim::render::ShapeRenderer>()) return &s->color;
  if (auto* s = go->getComponent<pim::render::SpriteRenderer>()) return &s->color;
  return nullptr;
}
}  // namespace

void UpsellManager::Awake() {
  timer = pictureInterval;
  if (AdManager::Instance != nullptr) AdManager::Instance->PreloadAd(AdType::RewardedVideo);
  // The ids are kept because OnDestroy needs them: both handlers capture this, and an event after
  // destruction would otherwise call into a dead component.
  availableHandler_ = AdManager::OnAdAvailable.subscribe([this](AdType t) { OnAdAvailable(t); });
  unavailableHandler_ = AdManager::OnAdUnavailable.subscribe([this](AdType t) { OnAdUnavailable(t); });
}

void UpsellManager::OnDestroy() {
  AdManager::OnAdAvailable.unsubscribe(availableHandler_);
  AdManager::OnAdUnavailable.unsubscribe(unavailableHandler_);
}

void UpsellManager::Start() {
  if (AdManager::Instance != nullptr) AdManager::Instance->ShowBanner();
  setVideoButtons(AdManager::Instance != nullptr && AdManager::Instance->IsAdAvailable(AdType::RewardedVideo));
}

void UpsellManager::OnAdAvailable(AdType type) {
  if (type == AdType::Banner && AdManager::Instance != nullptr) AdManager::Instance->ShowBanner();
  if (type == AdType::RewardedVideo) setVideoButtons(true);
}

void UpsellManager::OnAdUnavailable(AdType type) {
  if (type == AdType::Banner) {
    pim::log::info("hiding banner");
    if (AdManager::Instance != nullptr) AdManager::Instance->HideBanner();
  }
  if (type == AdType::RewardedVideo) setVideoButtons(false);
}

void UpsellManager::setVideoButtons(bool interactive) {
  videoButtonsInteractive = interactive;
  for (pim::GameObject* button : {russiaRewardedVideo.get(), japanRewardedVideo.get()}) {
    if (button == nullptr) continue;
    if (auto* s = button->getComponent<pim::render::SpriteRenderer>()) s->color.a = interactive ? 1.0f : 0.5f;
    for (auto* c : button->getComponents<pim::Collider2D>()) c->setEnabled(interactive);
  }
}

void UpsellManager::scalePanel(pim::GameObject* panel, float to, bool showing) {
  if (panel == nullptr) return;
  auto* tweens = engine().system<pim::tween::TweenSystem>();
  if (tweens == nullptr) {
    panel->transform().setLocalScale({to, to, 1});
    return;
  }
  // A popup closed within half a second of opening still has its opening tween; ending that first
  // keeps two tweens from pulling the scale in opposite directions.
  tweens->kill(*panel);
  tweens->scale(*panel, {to, to, 1}, kPanelSeconds)
      .setEase(showing ? pim::tween::Ease::OutBack : pim::tween::Ease::InBack);
}

void UpsellManager::ShowRussiaUpsell() {
  russiaActive = true;
  timer = pictureInterval;
  const int left = GlobalGameSettings::SharedInstance().GetLevelStatus("pim4_levels");
  setInfo(russiaInfoText.get(), "COMPLETE <color=white>" + std::to_string(left) + "</color> MORE LEVELS IN FRANCE");
  ShowFade();
  scalePanel(russiaUpsell.get(), kShownScale, true);
}

void UpsellManager::ShowJapanUpsell() {
  japanActive = true;
  timer = pictureInterval;
  const GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  // Index 1 is the flag that the russia reward sets. While it is not 1, the info text keeps what
  // it had.
  if (g.game_seasons[1] == 1) {
    const int left = g.GetLevelStatus("pim4_ru_levels");
    setInfo(japanInfoText.get(), "COMPLETE <color=white>" + std::to_string(left) + "</color> MORE LEVELS IN RUSSIA");
  }
  ShowFade();
  scalePanel(japanUpsell.get(), kShownScale, true);
}

void UpsellManager::HideRussiaUpsell() {
  // Cleared before HideFade, whose completion handler asks anyActive() whether the dark layer may
  // be switched off.
  russiaActive = false;
  HideFade();
  scalePanel(russiaUpsell.get(), 0.0f, false);
}

void UpsellManager::HideJapanUpsell() {
  japanActive = false;
  HideFade();
  scalePanel(japanUpsell.get(), 0.0f, false);
}

void UpsellManager::ShowFade() {
  pim::GameObject* fade = blackFade.get();
  if (fade == nullptr) return;
  fade->setActive(true);
  pim::Color* colour = fadeColour(fade);
  auto* tweens = engine().system<pim::tween::TweenSystem>();
  if (colour == nullptr) return;
  if (tweens == nullptr) {
    colour->a = kFadeAlpha;
    return;
  }
  // The tween outlives this call, so it holds a reference and looks the colour up at each step. If
  // no colour is found, the setter does nothing.
  pim::ObjectRef ref(fade);
  tweens->tweens()
      .fade([ref] { pim::Color* c = fadeColour(ref.get()); return c ? *c : pim::Color{}; },
            [ref](pim::Color c) { if (pim::Color* out = fadeColour(ref.get())) *out = c; }, kFadeAlpha, kFadeSeconds)
      .setTarget(fade);
}

void UpsellManager::HideFade() {
  pim::GameObject* fade = blackFade.get();
  if (fade == nullptr) return;
  auto* tweens = engine().system<pim::tween::TweenSystem>();
  if (tweens == nullptr) {
    if (pim::Color* c = fadeColour(fade)) c->a = 0;
    fade->setActive(false);
    return;
  }
  pim::ObjectRef ref(fade);
  tweens->tweens()
      .fade([ref] { pim::Color* c = fadeColour(ref.get()); return c ? *c : pim::Color{}; },
            [ref](pim::Color c) { if (pim::Color* out = fadeColour(ref.get())) *out = c; }, 0.0f, kFadeSeconds)
      .setTarget(fade)
      .onComplete([this, ref] {
        // Only when no popup opened again meanwhile.
        if (pim::GameObject* go = ref.get(); go != nullptr && !anyActive()) go->setActive(false);
      });
}

void UpsellManager::Update() {
  if (!anyActive()) return;
  timer -= engine().time().deltaTime();
  if (timer <= 0) {
    SwitchPictures();
    // Set back to the full interval instead of adding to the remainder, so a long frame causes one
    // change, not several in a row.
    timer = pictureInterval;
  }
}

// Changes one frame's picture: a random picture that neither frame shows goes onto the overlay,
// the overlay fades in, and at the end the frame takes the picture over. If both popups are
// active, the russia set is used.
void UpsellManager::SwitchPictures() {
  const float r = engine().random().value();
  const bool russia = russiaActive;
  const std::vector<std::string>& all = russia ? russiaPictures : japanPictures;
  SpriteRef left = russia ? russiaPolaroidPicL : japanPolaroidPicL;
  SpriteRef right = russia ? russiaPolaroidPicR : japanPolaroidPicR;
  SpriteRef overlayL = russia ? russiaWhiteOverlayPolaroidL : japanWhiteOverlayPolaroidL;
  SpriteRef overlayR = russia ? russiaWhiteOverlayPolaroidR : japanWhiteOverlayPolaroidR;
  std::vector<std::string> rest;
  // With pictures a, b, c, d and the frames showing a and b, rest holds c and d. An unset frame
  // excludes nothing.
  for (const auto& p : all)
    if ((!left || p != left->sprite) && (!right || p != right->sprite)) rest.push_back(p);
  if (rest.empty()) return;
  auto* tweens = engine().system<pim::tween::TweenSystem>();
  const bool onLeft = r > 0.5f;
  SpriteRef frame = onLeft ? left : right;
  SpriteRef overlay = onLeft ? overlayL : overlayR;
  if (!frame || !overlay) return;
  bool& fading = onLeft ? leftFading_ : rightFading_;
  if (onLeft && fading) return;  // the left picture is still coming in
  const int pick = std::min(static_cast<int>(rest.size()) - 1,
                            engine().random().range(0, std::max(1, static_cast<int>(rest.size()) - 1)));
  overlay->sprite = rest[static_cast<std::size_t>(pick)];
  // A right-hand fade still running is dropped here so the new one has the overlay to itself; the
  // left side never gets here while fading.
  if (!onLeft && tweens != nullptr) tweens->tweens().killByTarget(&overlay->gameObject());
  fading = true;
  // frame and overlay are copied, while fading refers to a member of this component, so the lambda
  // must not run after the component is gone; the alive token below ties the tween to that
  // lifetime.
  auto finish = [frame, overlay, &fading]() mutable {
    fading = false;
    if (!frame || !overlay) return;
    // The frame takes the picture before the overlay turns transparent, so the new picture stays
    // visible without a gap.
    frame->sprite = overlay->sprite;
    overlay->color = {1, 1, 1, 0};
    overlay->sprite.clear();
  };
  if (tweens == nullptr) {
    finish();
    return;
  }
  tweens->tweens()
      .fade([overlay] { return overlay ? overlay->color : pim::Color{}; },
            [overlay](pim::Color c) { if (overlay) overlay->color = c; }, 1.0f, kPictureFadeSeconds)
      .setTarget(&overlay->gameObject())
      .setAliveToken(lifeToken().watch())
      .onComplete(finish);
}

void UpsellManager::ShowRewardedVideo(const std::string& season, std::function<void()> callback) {
  setVideoButtons(false);
  seasonVideoWatchRequested = season;
  // Season and callback must be stored before the ad is asked for, because RewardAdSuccess takes
  // no arguments and reads them from here.
  rewardedCallback_ = std::move(callback);
  ShowRewardAd();
}

void UpsellManager::ShowRewardAd() {
  AdManager* ads = MenuScreen::rewardedVideoReady();
  if (ads == nullptr) return;
  ads->ShowRewarded(AdManager::WhileAlive(*this, [this] { RewardAdSuccess(); }));
}

void UpsellManager::RewardAdSuccess() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  if (seasonVideoWatchRequested == "russia") {
    g.game_seasons[1] = 1;
    HideRussiaUpsell();
  } else if (seasonVideoWatchRequested == "japan") {
    g.game_seasons[2] = 1;
    HideJapanUpsell();
  } else {
    pim::log::warning("UpsellManager: a video was watched for no region (\"" + seasonVideoWatchRequested + "\")");
    return;
  }
  // Saved before the callback, so the callback runs with the season already open.
  g.SaveChapterProgress();
  if (rewardedCallback_) rewardedCallback_();
}

}  // namespace pim::game
