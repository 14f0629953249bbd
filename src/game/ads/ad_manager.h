#pragma once
// AdManager: the game-wide ad front every screen calls. It follows the start-up order (the
// publisher SDK reports ready → the mediation service is initialised → the first banner is
// shown once the season initialisation has finished), passes the controller's ad-available and
// ad-unavailable events on, shows an interstitial when the publisher SDK asks for one, and
// forwards the show, preload and banner calls to the MediationAdController.
//
// Until the mediation service has initialised, the show and preload calls do nothing and call
// no action. Screens subscribe to OnAdAvailable / OnAdUnavailable when they start and
// unsubscribe when destroyed; actions they pass to ShowRewarded should be wrapped in
// WhileAlive(*this, …), so a video that ends after the screen is gone touches nothing.

#include <functional>
#include <string>
#include <utility>

#include "game/ads/ad_type.h"
#include "game/state/singleton_behaviour.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace pim::services {
class PublisherSdk;
}

namespace pim::game {

class MediationAdController;

class AdManager : public SingletonBehaviour<AdManager> {
  PIM_COMPONENT(AdManager)

public:
  using Action = std::function<void()>;

  // `Instance` (SingletonBehaviour): the first AdManager; later copies destroy themselves.
  static pim::Event<AdType> OnAdAvailable;
  static pim::Event<AdType> OnAdUnavailable;

  bool mediationInitialized = false;

  template <class R>
  static void reflect(R& r) {
    r.field("mediationInitialized", &AdManager::mediationInitialized);
  }

  /// Shows the first banner once the season initialisation has finished.
  void Update() override;

  /// The loaded flag of a rewarded video, interstitial or banner; other types log an error and
  /// give false.
  bool IsAdAvailable(AdType type) const;
  /// The displaying flag of a rewarded video, interstitial or banner; other types log an error
  /// and give false.
  bool IsAdDisplaying(AdType type) const;
  /// Loads a rewarded video or an interstitial (a banner: nothing).
  void PreloadAd(AdType type, Action onLoaded = nullptr, Action onFailed = nullptr);
  void ShowRewarded(Action onSuccess, Action onFailure = nullptr, Action onClose = nullptr,
                    Action onDisplayFailure = nullptr);
  void ShowInterstitial(Action onClose = nullptr, Action onDisplayFailure = nullptr);
  void ShowBanner(AdPosition position = AdPosition::Bottom);
  void HideBanner();

  /// `action` wrapped so that it does nothing once `owner` has been destroyed.
  static Action WhileAlive(const pim::Component& owner, Action action);

private:
  /// Subscribes to the publisher SDK and the controller, and hands the banner hooks to the state.
  void SingletonAwake() override;
  void SingletonDestroy() override;
  void OnPublisherInitialized();
  void OnPublisherAdRequested(const std::string& kind);
  void OnControllerInitialized();
  MediationAdController* Controller(const char* operation) const;

  pim::services::PublisherSdk* publisher_ = nullptr;
  int publisherInitializedHandler_ = 0;
  int publisherAdHandler_ = 0;
  int controllerInitializedHandler_ = 0;
  int controllerAvailableHandler_ = 0;
  int controllerUnavailableHandler_ = 0;
  bool firstBannerPending_ = false;
};

}  // namespace pim::game
