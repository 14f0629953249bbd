#pragma once
// MediationAdController: the game's wrapper around the ad-mediation service. It creates,
// loads and shows the banner, the interstitial and the rewarded video, and turns the service's
// callbacks (raised on the service's own thread) into actions on `queuedThreadAction`, which it
// runs on the game thread at every Update, in the order the callbacks came.
//
// The loaded and displaying flags, `isRewardSuccess` and the handler subscriptions are only
// touched on the game thread: a service callback does nothing but enqueue. Every queued action
// checks that this controller still exists before it runs.
//
// A shown interstitial or rewarded video is used up (its loaded flag goes false) and the next
// one is loaded as soon as it closes or fails.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/ads/ad_type.h"
#include "game/ads/thread_action_queue.h"
#include "game/state/singleton_behaviour.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/services/ad_mediation_service.h"

namespace pim::game {

class MediationAdController : public SingletonBehaviour<MediationAdController> {
  PIM_COMPONENT(MediationAdController)

public:
  using Action = std::function<void()>;

  // `Instance` (SingletonBehaviour): the first controller; later copies destroy themselves.
  /// Raised on the game thread once the mediation service has initialised.
  static pim::Event<> OnMediationInitialized;
  static pim::Event<AdType> OnAdAvailable;
  static pim::Event<AdType> OnAdUnavailable;

  /// The mediation app identifier; the ad units are "/" + appId + "/banner", "/interstitial"
  /// and "/rewarded".
  std::string appId = "pim-local-ads";
  bool isRewardSuccess = false;
  bool bannerAdLoaded = false;
  bool interstitialAdLoaded = false;
  bool rewardedAdLoaded = false;
  bool bannerAdDisplaying = false;
  bool interstitialAdDisplaying = false;
  bool rewardedAdDisplaying = false;

  std::shared_ptr<ThreadActionQueue> queuedThreadAction = std::make_shared<ThreadActionQueue>();

  template <class R>
  static void reflect(R& r) {
    r.field("appId", &MediationAdController::appId);
    r.field("isRewardSuccess", &MediationAdController::isRewardSuccess);
    r.field("bannerAdLoaded", &MediationAdController::bannerAdLoaded);
    r.field("interstitialAdLoaded", &MediationAdController::interstitialAdLoaded);
    r.field("rewardedAdLoaded", &MediationAdController::rewardedAdLoaded);
    r.field("bannerAdDisplaying", &MediationAdController::bannerAdDisplaying);
    r.field("interstitialAdDisplaying", &MediationAdController::interstitialAdDisplaying);
    r.field("rewardedAdDisplaying", &MediationAdController::rewardedAdDisplaying);
  }

  /// Runs every queued action.
  void Update() override;

  /// Initialises the mediation service with `appId` (once); the rest of the start-up follows
  /// from the service's answer.
  void InitializeAds();
  bool IsInitialized() const { return initialized_; }

  void LoadRewardedAd(Action onLoaded, Action onFailed);
  void LoadInterstitialAd(Action onLoaded, Action onFailed);
  /// Shows the rewarded video (loading it first when needed). Exactly one of on-success and
  /// on-failure follows a close; on-display-failure replaces both when it cannot be shown.
  void ShowRewardedAd(Action onSuccess, Action onFailure, Action onClose, Action onDisplayFailure);
  void ShowInterstitialAd(Action onClose, Action onDisplayFailure);
  void ShowBannerAd(AdPosition position);
  /// Hides the banner; a banner still loading will not appear when it finishes.
  void HideBannerAd();

  std::string BannerAdUnit() const { return pim::services::adUnitFor(appId, pim::services::AdFormat::Banner); }
  std::string InterstitialAdUnit() const {
    return pim::services::adUnitFor(appId, pim::services::AdFormat::Interstitial);
  }
  std::string RewardedAdUnit() const { return pim::services::adUnitFor(appId, pim::services::AdFormat::Rewarded); }

private:
  /// The ad objects go with the registered controller.
  void SingletonDestroy() override;
  struct ShowHandlers;
  /// Enqueues an action that runs only while this controller exists; callable from any thread.
  using Poster = std::function<void(Action)>;

  /// Made on the game thread and handed to service handlers, which run on the service thread.
  Poster MakePoster() const;
  /// Enqueues from the game thread.
  void Enqueue(Action action);
  void OnInitializationComplete(const pim::services::InitializationStatus& status);
  void LoadFullScreen(pim::services::FullScreenAd* ad, AdType type, Action onLoaded, Action onFailed);
  void ShowRewardedStep(Action onSuccess, Action onFailure, Action onClose, Action onDisplayFailure);
  void ShowInterstitialStep(Action onClose, Action onDisplayFailure);
  void SoundOff();
  void SoundOn();
  bool& LoadedFlag(AdType type);

  pim::services::AdMediationService* service_ = nullptr;
  bool initializeRequested_ = false;
  bool initialized_ = false;
  std::unique_ptr<pim::services::BannerView> bannerView_;
  std::unique_ptr<pim::services::InterstitialAd> interstitialAd_;
  std::unique_ptr<pim::services::RewardedAd> rewardedAd_;
  std::uint64_t bannerGeneration_ = 0;
  int bannerLoadedHandler_ = 0;
  bool bannerHidden_ = false;
};

}  // namespace pim::game
