/*
 * Carries ad requests to the mediation service and brings the answers back to the game thread. The
 * service's initialisation answer creates the two full-screen ad objects, which are kept and
 * reused for later loads and shows. A show loads first when nothing is ready, then a step
 * subscribes its handlers, clears the loaded flag and calls the service; the close or failure
 * action removes those handlers and loads again. Handlers reach the flags through a poster, whose
 * actions wait for Update. The banner has its own path, with a generation number that tells the
 * current view from replaced ones.
 */
#include "game/ads/mediation_ad_controller.h"

#include <atomic>
#include <chrono>
#include <ctime>

#include "game/ads/audio_listener.h"
#include "game/state/game_services.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(MediationAdController)

using pim::services::AdError;
using pim::services::FullScreenAd;

pim::Event<> MediationAdController::OnMediationInitialized;
pim::Event<AdType> MediationAdController::OnAdAvailable;
pim::Event<AdType> MediationAdController::OnAdUnavailable;

// Subscriptions of one show, read and written on the game thread only, except `reward`, which
// the opened handler sets on the service thread.
struct MediationAdController::ShowHandlers {
  int closed = 0;
  int opened = 0;
  int failed = 0;
  int clicked = 0;
  std::atomic<int> reward{0};
};

namespace {

std::string describe(const AdError& error) {
  return "code " + std::to_string(error.codeNumber()) + ", " + error.message;
}

std::string localDateTime() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}

// Calling an empty std::function throws, and callers may leave their actions out, so each one is
// tested first.
void run(const std::function<void()>& action) {
  if (action) action();
}

}  // namespace

void MediationAdController::Update() { queuedThreadAction->runAll(); }

void MediationAdController::SingletonDestroy() {
  // The ad objects go with the controller; their events stop at once.
  bannerView_.reset();
  interstitialAd_.reset();
  rewardedAd_.reset();
}

// The poster shares ownership of the queue but holds the controller only through a weak token, so
// a service handler can still post after the controller has gone. The token is tested when the
// action runs, not when it is posted, because the controller may be destroyed in between. Empty
// actions are dropped at the same point, which lets callers post an optional action unchecked.
MediationAdController::Poster MediationAdController::MakePoster() const {
  std::weak_ptr<void> alive = lifeToken().watch();
  std::shared_ptr<ThreadActionQueue> queue = queuedThreadAction;
  return [alive, queue](Action action) {
    queue->enqueue([alive, action = std::move(action)] {
      if (!alive.expired() && action) action();
    });
  };
}

void MediationAdController::Enqueue(Action action) { MakePoster()(std::move(action)); }

void MediationAdController::InitializeAds() {
  if (initializeRequested_) return;
  service_ = GameServices::Get().mediation;
  if (service_ == nullptr) {
    log::error("MediationAdController: no ad-mediation service; ads stay off");
    return;
  }
  // Set only once a service has been found, so a call made without one can be repeated later.
  initializeRequested_ = true;
  service_->initialize(appId, [this, post = MakePoster()](const pim::services::InitializationStatus& status) {
    // The status is copied into the action because the reference belongs to the callback, while
    // the action runs later in Update.
    post([this, status] { OnInitializationComplete(status); });
  });
}

void MediationAdController::OnInitializationComplete(const pim::services::InitializationStatus& status) {
  for (const auto& adapter : status.adapters)
    log::info("AdapterName: " + adapter.name + " AdapterStatus: " + std::string(adapter.stateName()) +
              " Description: " + adapter.description);
  log::info("AdSDK: Finished initialization.");
  // Set before the event is raised, so a listener can already show the banner. The full-screen ads
  // are created after the listeners return; a load or show of one from inside a listener finds no
  // ad object, logs an error and returns.
  initialized_ = true;
  OnMediationInitialized.invoke();
  interstitialAd_ = service_->createInterstitial(InterstitialAdUnit());
  rewardedAd_ = service_->createRewarded(RewardedAdUnit());
  // Only the rewarded video is loaded ahead here. The first interstitial is loaded when a load or
  // show call asks for it.
  LoadRewardedAd(nullptr, nullptr);
}

// Gives a reference so that LoadFullScreen can write either flag. Every type other than
// Interstitial maps to the rewarded flag, so pass only the two full-screen types.
bool& MediationAdController::LoadedFlag(AdType type) {
  return type == AdType::Interstitial ? interstitialAdLoaded : rewardedAdLoaded;
}

void MediationAdController::LoadRewardedAd(Action onLoaded, Action onFailed) {
  LoadFullScreen(rewardedAd_.get(), AdType::RewardedVideo, std::move(onLoaded), std::move(onFailed));
}

void MediationAdController::LoadInterstitialAd(Action onLoaded, Action onFailed) {
  LoadFullScreen(interstitialAd_.get(), AdType::Interstitial, std::move(onLoaded), std::move(onFailed));
}

void MediationAdController::LoadFullScreen(FullScreenAd* ad, AdType type, Action onLoaded, Action onFailed) {
  const std::string label = type == AdType::Interstitial ? "Interstitial" : "Rewarded";
  if (ad == nullptr) {
    log::error(label + " ad requested before the ad service has initialised");
    return;
  }
  struct LoadHandlers {
    int loaded = 0;
    int failed = 0;
  };
  // The handler ids are known only after subscribe returns, but both lambdas need them. Sharing
  // the struct lets them read the final ids, where a copy of the integers would still hold 0.
  auto handlers = std::make_shared<LoadHandlers>();
  // Either outcome removes both handlers; the ad object is reused, so a handler left behind would
  // answer the next load as well.
  auto finish = [ad, handlers] {
    ad->loaded.unsubscribe(handlers->loaded);
    ad->loadFailed.unsubscribe(handlers->failed);
  };
  const Poster post = MakePoster();
  // Three actions are queued in a fixed order: the flag, the caller's action, then the event. The
  // caller's action therefore finds the loaded flag already true.
  handlers->loaded = ad->loaded.subscribe([this, post, type, label, finish, onLoaded] {
    post([this, type, label, finish] {
      LoadedFlag(type) = true;
      finish();
      log::info(label + " ad succesfully preloaded");
    });
    post(onLoaded);
    post([type] { OnAdAvailable.invoke(type); });
  });
  handlers->failed = ad->loadFailed.subscribe([this, post, type, label, finish, onFailed](const AdError& error) {
    post([this, type, label, finish, error] {
      LoadedFlag(type) = false;
      finish();
      log::warning(label + " ad failed to load: " + describe(error));
    });
    post(onFailed);
    post([type] { OnAdUnavailable.invoke(type); });
  });
  // Called after both subscriptions, so an answer that comes at once is not missed.
  ad->load();
}

// Sound changes go through the queue too. A show enqueues this before it calls the service, so the
// restore that follows its close or failure comes later in the queue.
void MediationAdController::SoundOff() {
  Enqueue([] { AudioListener::Shared().setVolume(0.0f); });
}

void MediationAdController::SoundOn() {
  Enqueue([] { AudioListener::RestoreUnlessMuted(); });
}

void MediationAdController::ShowRewardedAd(Action onSuccess, Action onFailure, Action onClose,
                                           Action onDisplayFailure) {
  if (rewardedAd_ == nullptr) {
    log::error("Rewarded ad requested before the ad service has initialised");
    return;
  }
  if (rewardedAdLoaded) {
    ShowRewardedStep(std::move(onSuccess), std::move(onFailure), std::move(onClose), std::move(onDisplayFailure));
    return;
  }
  // The show step becomes the on-loaded action, so it runs from the queue after the loaded flag
  // has been set.
  LoadRewardedAd([this, onSuccess, onFailure, onClose,
                  onDisplayFailure] { ShowRewardedStep(onSuccess, onFailure, onClose, onDisplayFailure); },
                 nullptr);
}

void MediationAdController::ShowRewardedStep(Action onSuccess, Action onFailure, Action onClose,
                                             Action onDisplayFailure) {
  pim::services::RewardedAd* ad = rewardedAd_.get();
  // Checked again because, after a load, this step runs later from the queue.
  if (ad == nullptr) return;
  SoundOff();
  rewardedAdDisplaying = true;
  auto h = std::make_shared<ShowHandlers>();
  // Removes this show's handlers. The same ad object serves the next show, and handlers left on it
  // would run this caller's actions again.
  auto release = [ad, h] {
    ad->closed.unsubscribe(h->closed);
    ad->opened.unsubscribe(h->opened);
    ad->showFailed.unsubscribe(h->failed);
    ad->clicked.unsubscribe(h->clicked);
    ad->rewardEarned.unsubscribe(h->reward.load());
  };
  const Poster post = MakePoster();
  h->closed = ad->closed.subscribe([this, post, release, onSuccess, onFailure, onClose] {
    post([this, release, onSuccess, onFailure, onClose] {
      // A reward raised before the close was queued first, so its flag is already set here: reward
      // then close runs on-success and on-close, while a close without a reward runs on-failure
      // and on-close.
      run(isRewardSuccess ? onSuccess : onFailure);
      run(onClose);
      release();
      SoundOn();
      rewardedAdDisplaying = false;
      LoadRewardedAd(nullptr, nullptr);
    });
  });
  // Subscribing to the reward here, on the service thread, means a reward raised right after
  // the ad appears cannot be missed; the handler itself only enqueues.
  h->opened = ad->opened.subscribe([this, post, ad, h] {
    h->reward = ad->rewardEarned.subscribe(
        [this, post](const pim::services::Reward&) { post([this] { isRewardSuccess = true; }); });
  });
  h->failed = ad->showFailed.subscribe([this, post, release, onDisplayFailure](const AdError& error) {
    post([this, release, onDisplayFailure, error] {
      run(onDisplayFailure);
      log::warning("Rewarded ad failed to show: " + describe(error));
      release();
      SoundOn();
      rewardedAdDisplaying = false;
      LoadRewardedAd(nullptr, nullptr);
    });
  });
  h->clicked = ad->clicked.subscribe([post] { post([] { log::info("Rewarded ad clicked"); }); });
  // The flag still holds the previous show's result; without this reset an old reward would count
  // for the new video.
  isRewardSuccess = false;
  rewardedAdLoaded = false;  // a shown video is used up
  ad->show();
}

void MediationAdController::ShowInterstitialAd(Action onClose, Action onDisplayFailure) {
  if (interstitialAd_ == nullptr) {
    log::error("Interstitial ad requested before the ad service has initialised");
    return;
  }
  // The step runs from the queue in both cases: enqueued directly when an interstitial is ready,
  // or posted as the on-loaded action after a load.
  auto step = [this, onClose, onDisplayFailure] { ShowInterstitialStep(onClose, onDisplayFailure); };
  if (interstitialAdLoaded)
    Enqueue(step);
  else
    LoadInterstitialAd(step, nullptr);
}

void MediationAdController::ShowInterstitialStep(Action onClose, Action onDisplayFailure) {
  pim::services::InterstitialAd* ad = interstitialAd_.get();
  if (ad == nullptr) return;
  SoundOff();
  interstitialAdDisplaying = true;
  auto h = std::make_shared<ShowHandlers>();
  auto release = [ad, h] {
    ad->closed.unsubscribe(h->closed);
    ad->opened.unsubscribe(h->opened);
    ad->showFailed.unsubscribe(h->failed);
    ad->clicked.unsubscribe(h->clicked);
  };
  const Poster post = MakePoster();
  h->opened = ad->opened.subscribe([post] { post([] { log::info("Interstitial ad shown"); }); });
  // A failed show runs on-display-failure and not on-close, then restores the sound and loads
  // again just as a close does.
  h->failed = ad->showFailed.subscribe([this, post, release, onDisplayFailure](const AdError& error) {
    post([this, release, onDisplayFailure, error] {
      run(onDisplayFailure);
      log::warning("Interstitial ad failed to show: " + describe(error));
      release();
      SoundOn();
      interstitialAdDisplaying = false;
      LoadInterstitialAd(nullptr, nullptr);
    });
  });
  h->clicked = ad->clicked.subscribe([post] { post([] { log::info("Interstitial ad clicked"); }); });
  h->closed = ad->closed.subscribe([this, post, release, onClose] {
    post([this, release, onClose] {
      run(onClose);
      release();
      SoundOn();
      interstitialAdDisplaying = false;
      log::info("Interstitial ad closed at " + localDateTime());
      LoadInterstitialAd(nullptr, nullptr);
    });
  });
  interstitialAdLoaded = false;  // a shown interstitial is used up
  ad->show();
}

// A loaded banner is simply shown again; one still loading or failed is replaced by a new view.
// The position is used only when a view is created.
void MediationAdController::ShowBannerAd(AdPosition position) {
  if (service_ == nullptr || !initialized_) {
    log::error("Banner requested before the ad service has initialised");
    return;
  }
  bannerHidden_ = false;
  if (bannerView_ && bannerAdLoaded) {
    bannerView_->show();
    return;
  }
  if (bannerView_) {
    // A banner hidden while loading also comes here: it has lost its loaded handler, so only a new
    // view can appear by itself.
    bannerView_.reset();  // still loading or failed: start again
    bannerLoadedHandler_ = 0;
  }
  bannerView_ = service_->createBanner(BannerAdUnit(), position);
  pim::services::BannerView* banner = bannerView_.get();
  const std::uint64_t generation = ++bannerGeneration_;
  // An action queued by a replaced view carries the old number. If view 1 is replaced by view 2,
  // the counter is 2 and a late action holding 1 does nothing. The null check covers a view that
  // has been reset.
  auto current = [this, generation] { return generation == bannerGeneration_ && bannerView_ != nullptr; };
  const Poster post = MakePoster();
  bannerLoadedHandler_ = banner->loaded.subscribe([this, post, current] {
    post([this, current] {
      // HideBanner may have removed this handler after it was raised; then the banner stays hidden.
      if (!current() || bannerLoadedHandler_ == 0) return;
      bannerAdLoaded = true;
      log::info("Banner ad loaded");
      bannerView_->show();
    });
  });
  banner->loadFailed.subscribe([this, post, current](const AdError& error) {
    post([this, current, error] {
      if (!current()) return;
      bannerAdLoaded = false;
      log::warning("Banner ad failed to load: " + describe(error));
    });
  });
  banner->refreshed.subscribe([post, this, current] {
    post([this, current] {
      if (!current() || bannerHidden_) return;
      bannerAdDisplaying = true;
      log::info("Ad Displayed");
    });
  });
  banner->refreshFailed.subscribe([this, post, current](const AdError& error) {
    post([this, current, error] {
      if (!current()) return;
      bannerAdDisplaying = false;
      log::warning("Banner ad refresh failed: " + describe(error));
    });
  });
  banner->load(pim::services::AdSize::standardBanner());
}

void MediationAdController::HideBannerAd() {
  if (!bannerView_) return;
  if (!bannerAdLoaded) {
    // Unsubscribing stops later events, and the 0 stops an action already queued: if the loaded
    // event is raised, then the banner is hidden, then Update runs, the action sees 0 and returns
    // before showing it.
    bannerView_->loaded.unsubscribe(bannerLoadedHandler_);
    bannerLoadedHandler_ = 0;
  }
  // Keeps a refresh action already in the queue from setting the displaying flag again; the next
  // ShowBannerAd that passes its initialisation check clears it.
  bannerHidden_ = true;
  bannerView_->hide();
  bannerAdDisplaying = false;
}

}  // namespace pim::game
