#pragma once
// The local ad-mediation service: simulates banners, interstitials and rewarded videos for the
// game, the harness and tests, with the threads of a real mediation service. Loads take a
// configurable delay and fill always, never or with a probability; a shown full-screen ad puts
// an intermission on the AdScreen (a countdown and a close control) that ends as the player or
// the outcome setting decides; every event is raised on the service's own thread.
//
// With a manual ServiceClock (harness, tests) the service thread only runs jobs inside pump(),
// which the frame driver calls at the start of every frame after moving the clock on, so a run
// is reproducible; with the real clock it runs them as they fall due.
//
// Everything the service is asked and answers is appended to the ServiceRecorder (kind "ad").

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/ad_mediation_service.h"
#include "platform/services/ad_screen.h"
#include "platform/services/service_clock.h"
#include "platform/services/service_recorder.h"
#include "platform/services/service_settings.h"

namespace pim::services {

class AdMediationCore;

class LocalAdMediation final : public AdMediationService {
public:
  /// `clock` and `recorder` must outlive the service. The service thread starts here.
  LocalAdMediation(ServiceClock& clock, ServiceRecorder& recorder, AdSimulationSettings settings = {});
  /// Stops the service thread; ad objects still alive afterwards do nothing.
  ~LocalAdMediation() override;
  LocalAdMediation(const LocalAdMediation&) = delete;
  LocalAdMediation& operator=(const LocalAdMediation&) = delete;

  void initialize(std::string_view appId, InitializationCallback done) override;
  std::unique_ptr<BannerView> createBanner(std::string_view adUnitId, AdPosition position) override;
  std::unique_ptr<InterstitialAd> createInterstitial(std::string_view adUnitId) override;
  std::unique_ptr<RewardedAd> createRewarded(std::string_view adUnitId) override;

  /// New settings apply to the loads and shows that follow. Thread-safe.
  void setSettings(const AdSimulationSettings& settings);
  AdSimulationSettings settings() const;

  /// Manual clock: runs the jobs due by now on the service thread and waits until they are done.
  void pump();

  /// Called on the service thread when an interstitial or rewarded video has closed.
  void setAdFinishedListener(std::function<void(AdFormat)> listener);

  bool initialized() const;
  std::string appId() const;
  /// While held, banner loads stay unanswered; releasing answers the held loads at once (the
  /// harness's "bannerLoad" step). Thread-safe.
  void holdBannerLoads(bool hold);

  /// The banner and intermission on screen; shared so a scene object may keep it alive.
  std::shared_ptr<AdScreen> screen() const;

private:
  std::shared_ptr<AdMediationCore> core_;
};

}  // namespace pim::services
