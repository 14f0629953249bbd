/*
 * Connects the publisher SDK, the mediation controller and the game's banner hooks, and is the
 * entry point through which the game asks for ads. The publisher's completion event starts the
 * controller's ads, and the controller's own event then opens the gate mediationInitialized. Until
 * that gate is open, preload and show requests are dropped, not queued; the first banner alone is
 * remembered and shown from Update once the game settings are ready. The manager keeps no ad state
 * of its own and reads the loaded and displaying flags from the controller.
 */
#include "game/ads/ad_manager.h"

#include "game/ads/mediation_ad_controller.h"
#include "game/state/game_services.h"
#include "game/state/global_game_settings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/services/publisher_sdk.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(AdManager)

pim::Event<AdType> AdManager::OnAdAvailable;
pim::Event<AdType> AdManager::OnAdUnavailable;

// The views point to string literals and so never expire.
std::string_view AdTypeName(AdType type) {
  switch (type) {
    case AdType::RewardedVideo:
      return "RewardedVideo";
    case AdType::Interstitial:
      return "Interstitial";
    case AdType::MoreApps:
      return "MoreApps";
    case AdType::Banner:
      return "Banner";
    case AdType::Unknown:
      return "Unknown";
  }
  return "AdType(out of range)";
}

// Wraps an action so that it can be handed to something that may outlive the owner. The wrapper
// watches the owner's life token without keeping it alive; after the owner is gone, or with an
// empty action, calling it does nothing.
AdManager::Action AdManager::WhileAlive(const pim::Component& owner, Action action) {
  std::weak_ptr<void> alive = owner.lifeToken().watch();
  return [alive, action = std::move(action)] {
    if (!alive.expired() && action) action();
  };
}

void AdManager::SingletonAwake() {
  // Read once and kept, so the game's services must be set before this component awakes. A
  // publisher set later would not be noticed.
  publisher_ = GameServices::Get().publisher;
  if (publisher_ != nullptr) {
    // This handler and others below capture this, so their ids are kept and SingletonDestroy must
    // unsubscribe them.
    publisherInitializedHandler_ = publisher_->initializationCompleted.subscribe([this] { OnPublisherInitialized(); });
    publisherAdHandler_ =
        publisher_->adRequested.subscribe([this](const std::string& kind) { OnPublisherAdRequested(kind); });
  } else {
    log::warning("AdManager: no publisher SDK; ads will not start");
  }
  controllerInitializedHandler_ =
      MediationAdController::OnMediationInitialized.subscribe([this] { OnControllerInitialized(); });
  // Availability is passed on through the manager's own static events, so listeners need not know
  // the controller.
  controllerAvailableHandler_ =
      MediationAdController::OnAdAvailable.subscribe([](AdType t) { OnAdAvailable.invoke(t); });
  controllerUnavailableHandler_ =
      MediationAdController::OnAdUnavailable.subscribe([](AdType t) { OnAdUnavailable.invoke(t); });

  // The hooks look up Instance when called and capture nothing, so a call without a manager is
  // harmless.
  GlobalGameSettings::SharedInstance().setBannerHooks({[] {
                                                         if (Instance) Instance->ShowBanner(AdPosition::Bottom);
                                                       },
                                                       [] {
                                                         if (Instance) Instance->HideBanner();
                                                       }});
}

// Undoes SingletonAwake. The cached publisher is used here, so it must outlive the manager.
void AdManager::SingletonDestroy() {
  if (publisher_ != nullptr) {
    publisher_->initializationCompleted.unsubscribe(publisherInitializedHandler_);
    publisher_->adRequested.unsubscribe(publisherAdHandler_);
  }
  MediationAdController::OnMediationInitialized.unsubscribe(controllerInitializedHandler_);
  MediationAdController::OnAdAvailable.unsubscribe(controllerAvailableHandler_);
  MediationAdController::OnAdUnavailable.unsubscribe(controllerUnavailableHandler_);
  GlobalGameSettings::SharedInstance().setBannerHooks({});
}

void AdManager::Update() {
  // Polls for the moment the settings are ready. The flag is dropped before the call, so the
  // deferred banner is requested once.
  if (firstBannerPending_ && GlobalGameSettings::SharedInstance().initComplete) {
    firstBannerPending_ = false;
    ShowBanner(AdPosition::Bottom);
  }
}

void AdManager::OnPublisherInitialized() {
  log::info("Publisher SDK initialised");
  // The privacy value is handed over before the ads are initialised, and only when the user has
  // consented.
  if (publisher_->hasUserConsent()) publisher_->setPrivacy(3);
  if (MediationAdController* controller = Controller("start-up")) controller->InitializeAds();
}

void AdManager::OnPublisherAdRequested(const std::string& kind) {
  // Other kinds, "rewarded" among them, are just logged.
  if (kind != "interstitial") {
    log::debug("AdManager: publisher ad event \"" + kind + "\" ignored");
    return;
  }
  log::info("Showing an interstitial on the publisher's request");
  // If mediation has not initialised, this request is lost with a warning and is not repeated
  // later.
  ShowInterstitial(nullptr, nullptr);
}

void AdManager::OnControllerInitialized() {
  // Set first because ShowBanner returns at once while it is false.
  mediationInitialized = true;
  if (GlobalGameSettings::SharedInstance().initComplete)
    ShowBanner(AdPosition::Bottom);
  else
    firstBannerPending_ = true;
}

// Looks the controller up on each call, so nothing stale is kept. The operation name tells the log
// which request failed; callers must handle nullptr.
MediationAdController* AdManager::Controller(const char* operation) const {
  MediationAdController* controller = MediationAdController::Instance;
  if (controller == nullptr) log::error(std::string("AdManager: ") + operation + ": no MediationAdController");
  return controller;
}

bool AdManager::IsAdAvailable(AdType type) const {
  MediationAdController* c = Controller("IsAdAvailable");
  if (c == nullptr) return false;
  // Reads the controller's flags without checking mediationInitialized. MoreApps and Unknown have
  // no flag, so they log an error and count as not available.
  switch (type) {
    case AdType::RewardedVideo:
      return c->rewardedAdLoaded;
    case AdType::Interstitial:
      return c->interstitialAdLoaded;
    case AdType::Banner:
      return c->bannerAdLoaded;
    default:
      break;
  }
  log::error("IsAdAvailable: unsupported ad type " + std::string(AdTypeName(type)));
  return false;
}

bool AdManager::IsAdDisplaying(AdType type) const {
  MediationAdController* c = Controller("IsAdDisplaying");
  if (c == nullptr) return false;
  switch (type) {
    case AdType::RewardedVideo:
      return c->rewardedAdDisplaying;
    case AdType::Interstitial:
      return c->interstitialAdDisplaying;
    case AdType::Banner:
      return c->bannerAdDisplaying;
    default:
      break;
  }
  log::error("IsAdDisplaying: unsupported ad type " + std::string(AdTypeName(type)));
  return false;
}

void AdManager::PreloadAd(AdType type, Action onLoaded, Action onFailed) {
  // Returns silently, and neither callback is called, so a caller must not wait for one.
  if (!mediationInitialized) return;
  MediationAdController* c = Controller("PreloadAd");
  if (c == nullptr) return;
  switch (type) {
    case AdType::RewardedVideo:
      c->LoadRewardedAd(std::move(onLoaded), std::move(onFailed));
      return;
    case AdType::Interstitial:
      c->LoadInterstitialAd(std::move(onLoaded), std::move(onFailed));
      return;
    // Accepted without an error, but nothing is loaded and the callbacks are discarded.
    case AdType::Banner:
      return;
    default:
      break;
  }
  log::error("PreloadAd: unsupported ad type " + std::string(AdTypeName(type)));
}

void AdManager::ShowRewarded(Action onSuccess, Action onFailure, Action onClose, Action onDisplayFailure) {
  // None of the four callbacks runs in this case, so a caller that pauses the game should check
  // first.
  if (!mediationInitialized) {
    log::warning("ShowRewarded: the ad service has not initialised; nothing is shown");
    return;
  }
  if (MediationAdController* c = Controller("ShowRewarded"))
    c->ShowRewardedAd(std::move(onSuccess), std::move(onFailure), std::move(onClose), std::move(onDisplayFailure));
}

void AdManager::ShowInterstitial(Action onClose, Action onDisplayFailure) {
  if (!mediationInitialized) {
    log::warning("ShowInterstitial: the ad service has not initialised; nothing is shown");
    return;
  }
  if (MediationAdController* c = Controller("ShowInterstitial"))
    c->ShowInterstitialAd(std::move(onClose), std::move(onDisplayFailure));
}

void AdManager::ShowBanner(AdPosition position) {
  // Silent, unlike the other show methods; a banner skipped during start-up is picked up by
  // OnControllerInitialized.
  if (!mediationInitialized) return;
  if (MediationAdController* c = Controller("ShowBanner")) c->ShowBannerAd(position);
}

// Needs no initialised mediation, only a controller.
void AdManager::HideBanner() {
  if (MediationAdController* c = Controller("HideBanner")) c->HideBannerAd();
}

}  // namespace pim::game
